#include "pdf/pdf_file.h"

#include <libdeflate.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "base/system_error.h"
#include "base/utf8.h"
#include "page/page_drawing.h"

namespace korumba {
namespace {

// libdeflate's fastest level compresses a chart's page to a third, in a third of the time of
// zlib's fastest, which made a larger file.
constexpr int compressionLevel = 1;

// Where the header's minor version stands: "%PDF-1.2".
constexpr size_t minorVersionAt = 7;

struct CompressorFree {
  void operator()(libdeflate_compressor* compressor) const {
    libdeflate_free_compressor(compressor);
  }
};

// One compressor for each thread, made once: making one costs more than compressing a page.
libdeflate_compressor* Compressor() {
  thread_local const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
      libdeflate_alloc_compressor(compressionLevel));
  if (!compressor) throw SystemError(SystemErrorMessage("dibujar", "la carta", ENOMEM));
  return compressor.get();
}

// Two 64-bit hashes of bytes, eight bytes at a time, as a PDF string of 32 hexadecimal digits:
// FNV-1a's step on words, from two bases.
std::string HashString(std::string_view bytes) {
  uint64_t hashes[2] = {14695981039346656037u, 1099511628211u * 31};
  size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    for (uint64_t& hash : hashes) hash = (hash ^ word) * 1099511628211u;
  }
  for (; at < bytes.size(); ++at) {
    for (uint64_t& hash : hashes) hash = (hash ^ static_cast<uint8_t>(bytes[at])) * 1099511628211u;
  }
  std::string hex = "<";
  for (const uint64_t hash : hashes) {
    for (int shift = 48; shift >= 0; shift -= 16) {
      AppendHex4(hex, static_cast<unsigned>(hash >> shift & 0xFFFF));
    }
  }
  return hex + ">";
}

}  // namespace

PdfFile::PdfFile() : bytes_("%PDF-1.2\n%\xB5\xED\xAE\xFB\n") {}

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
  bytes_ += "<< /Length " + std::to_string(compressed.size()) + " /Filter /FlateDecode";
  bytes_ += dictionary;
  bytes_ += " >>\nstream\n";
  bytes_ += compressed;
  bytes_ += "\nendstream\nendobj\n";
}

void PdfFile::RequireVersion(int minor) {
  const char digit = static_cast<char>('0' + minor);
  if (bytes_[minorVersionAt] < digit) bytes_[minorVersionAt] = digit;
}

std::string PdfFile::Finish(int root, int info) {
  const size_t table = bytes_.size();
  const std::string identifier = HashString(bytes_);
  bytes_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
  for (const size_t offset : offsets_) {
    const std::string entry = std::to_string(offset);
    bytes_ += std::string(10 - entry.size(), '0') + entry + " 00000 n \n";
  }
  bytes_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " +
            Reference(root) + " /Info " + Reference(info) + " /ID [" + identifier + " " +
            identifier + "] >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
  return std::move(bytes_);
}

std::string PdfFile::Reference(int number) { return std::to_string(number) + " 0 R"; }

void PdfFile::Begin(int number) {
  offsets_[number - 1] = bytes_.size();
  bytes_ += std::to_string(number) + " 0 obj\n";
}

std::string CompressedPdfStream(std::string_view data) {
  libdeflate_compressor* compressor = Compressor();
  std::string out(libdeflate_zlib_compress_bound(compressor, data.size()), '\0');
  // The bound is never too small, so a size of 0 does not happen.
  out.resize(
      libdeflate_zlib_compress(compressor, data.data(), data.size(), out.data(), out.size()));
  return out;
}

void AppendPdfNumber(std::string& out, double value) {
  AppendCoordinate(out, value);
  out += ' ';
}

void AppendHex4(std::string& out, unsigned value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(value >> shift) & 0xF];
}

void AppendUtf16Hex(std::string& out, char32_t code) {
  if (code > 0xFFFF) {
    AppendHex4(out, 0xD800 + ((code - 0x10000) >> 10));
    AppendHex4(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    AppendHex4(out, code);
  }
}

std::string PdfString(std::string_view text) {
  std::string out = "(";
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

std::string PdfTextString(std::string_view text) {
  const bool plain =
      std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
  if (plain) return PdfString(text);
  std::string out = "<FEFF";
  size_t at = 0;
  while (at < text.size()) {
    AppendUtf16Hex(out, DecodeUtf8(text, at).value_or(replacementCharacter));
  }
  return out + ">";
}

}  // namespace korumba
