/*
 * Builds a PDF in memory as one growing string. Object numbers are reserved first, so that objects
 * can refer to one another before they are written, in whatever order; Begin notes the byte offset
 * where each starts. Finish turns those offsets into the cross-reference table, so nothing may be
 * inserted before bytes already written.
 */
#include "pdf/pdf_file.h"

#include <zlib.h>

#include <cerrno>
#include <utility>

#include "base/system_error.h"
#include "page/page_drawing.h"

namespace korumba {
namespace {

// zlib's fastest level takes a fraction of the time of its default for a few per cent more bytes.
constexpr int compressionLevel = Z_BEST_SPEED;

}  // namespace

PdfFile::PdfFile() : bytes_("%PDF-1.5\n%\xB5\xED\xAE\xFB\n") {}

// The offset stays 0 until Begin sets it; the size after the push is the number, so the first
// object is 1.
int PdfFile::Reserve() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size());
}

void PdfFile::Object(int number, std::string_view body) {
  Begin(number);
  bytes_ += body;
  bytes_ += "\nendobj\n";
}

void PdfFile::Stream(int number, std::string_view data, const std::string& dictionary) {
  CompressedStream(number, CompressedPdfStream(data), dictionary);
}

void PdfFile::CompressedStream(int number, std::string_view compressed,
                               const std::string& dictionary) {
  Begin(number);
  // Length counts the compressed bytes alone, not the line break before endstream.
  bytes_ += "<< /Length " + std::to_string(compressed.size()) + " /Filter /FlateDecode";
  bytes_ += dictionary;
  bytes_ += " >>\nstream\n";
  bytes_ += compressed;
  bytes_ += "\nendstream\nendobj\n";
}

void PdfFile::PlainStream(int number, std::string_view data) {
  Begin(number);
  bytes_ += "<< /Length " + std::to_string(data.size()) + " >>\nstream\n";
  bytes_ += data;
  bytes_ += "\nendstream\nendobj\n";
}

std::string PdfFile::Finish(int root, int info) {
  const size_t table = bytes_.size();
  // One more than the objects, for entry 0, the head of the free list.
  bytes_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
  for (const size_t offset : offsets_) {
    const std::string entry = std::to_string(offset);
    // Readers rely on entries of exactly 20 bytes, hence the zeros and the blank before the line
    // break: offset 17 becomes 0000000017.
    bytes_ += std::string(10 - entry.size(), '0') + entry + " 00000 n \n";
  }
  bytes_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " +
            Reference(root) + " /Info " + Reference(info) + " >>\nstartxref\n" +
            std::to_string(table) + "\n%%EOF\n";
  // Moves the bytes out, so the PdfFile is spent after this call.
  return std::move(bytes_);
}

std::string PdfFile::Reference(int number) { return std::to_string(number) + " 0 R"; }

void PdfFile::Begin(int number) {
  offsets_[number - 1] = bytes_.size();
  bytes_ += std::to_string(number) + " 0 obj\n";
}

std::string CompressedPdfStream(std::string_view data) {
  uLongf size = compressBound(data.size());
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), data.size(),
                compressionLevel) != Z_OK) {
    throw SystemError(SystemErrorMessage("dibujar", "la carta", ENOMEM));
  }
  // compress2 has lowered size from the worst case to the bytes it wrote.
  out.resize(size);
  return out;
}

void AppendPdfNumber(std::string& out, double value) {
  AppendCoordinate(out, value);
  out += ' ';
}

void AppendHex4(std::string& out, unsigned value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  // Goes from the highest four bits down, so 0x1A2 gives 01A2.
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(value >> shift) & 0xF];
}

std::string PdfString(std::string_view text) {
  std::string out = "(";
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

}  // namespace korumba
