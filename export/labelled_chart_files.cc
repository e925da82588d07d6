#include "export/labelled_chart_files.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "fonts/font_files.h"
#include "pdf/pdf_writer.h"
#include "svg/svg_writer.h"

namespace korumba {
namespace {

// The PDF's creation date: SOURCE_DATE_EPOCH in UTC when it holds a whole number of seconds from
// 1970 to 9999, as reproducible builds set it; else none, so that the same chart is the same file
// whenever it is made.
std::string PdfCreationDate() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (!epoch || !*epoch) return "";
  const std::string_view text = epoch;
  long long seconds = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || seconds < 0 ||
      seconds > 253402300799) {
    return "";
  }
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm calendar;
  gmtime_r(&time, &calendar);
  std::array<char, 32> date;
  std::strftime(date.data(), date.size(), "D:%Y%m%d%H%M%SZ", &calendar);
  return date.data();
}

}  // namespace

std::string WriteLabelledChart(const PageDrawing& drawing, PrintFormat format) {
  const FontFaces faces = PrintFontFaces();
  if (format == PrintFormat::svg) return WriteSvg(drawing, faces);
  return WritePdf(drawing, faces, {"korumba " KORUMBA_VERSION, PdfCreationDate()});
}

}  // namespace korumba
