// The bones of a PDF file, as the PDF writer builds one: numbered objects, compressed streams and
// the table of where each object begins; and the small pieces of PDF's syntax that its parts share.
#ifndef KORUMBA_PDF_PDF_FILE_H_
#define KORUMBA_PDF_PDF_FILE_H_

#include <string>
#include <string_view>
#include <vector>

namespace korumba {

// A PDF file being written: its objects, numbered from 1, and where each begins.
class PdfFile {
 public:
  PdfFile();

  // Returns the number of a new object, to be written later with Object or a stream.
  int Reserve();
  // Writes object number, reserved, as body (a dictionary, an array...).
  void Object(int number, std::string_view body);
  // Writes object number as a stream of data, compressed (CompressedPdfStream); dictionary holds
  // its other entries, each after a blank.
  void Stream(int number, std::string_view data, const std::string& dictionary = "");
  // The same for data that CompressedPdfStream has compressed already.
  void CompressedStream(int number, std::string_view compressed, const std::string& dictionary);
  // Writes object number as a stream of data as it is.
  void PlainStream(int number, std::string_view data);
  // Returns the file, ended by its table of objects and a trailer naming the catalog (root) and
  // the document's information (info). Every reserved object must have been written.
  std::string Finish(int root, int info);

  // "12 0 R", a reference to object number.
  static std::string Reference(int number);

 private:
  void Begin(int number);

  std::string bytes_;
  std::vector<size_t> offsets_;
};

// Returns data compressed as a PDF stream's FlateDecode filter reads it, at zlib's fastest level.
// Throws SystemError when zlib has no memory for it.
std::string CompressedPdfStream(std::string_view data);

// Appends value as a coordinate (AppendCoordinate) and a blank.
void AppendPdfNumber(std::string& out, double value);

// Appends value, below 0x10000, as four hexadecimal digits.
void AppendHex4(std::string& out, unsigned value);

// Returns a PDF string of text in parentheses, its delimiters and backslashes escaped.
std::string PdfString(std::string_view text);

}  // namespace korumba

#endif  // KORUMBA_PDF_PDF_FILE_H_
