#include "export/export_charts.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/arithmetic.h"
#include "charts/orthographic_diagram.h"
#include "charts/rectangular_diagram.h"
#include "display/graphics_screen.h"
#include "image/png_image.h"
#include "output/file_output.h"
#include "sunpath/site.h"
#include "sunpath/solar_geometry.h"

namespace korumba {
namespace {

constexpr std::string_view csvHeader =
    "quarter_index,day_index,clock_hour,day_number,altitude_rad,azimuth_rad,date,altitude_deg,"
    "bearing_deg\n";
// The longest line: two indices of two digits, four singles of at most 15 characters
// ("-1.23456789e-05"), the date, two angles of 6 characters ("359.99"), eight commas and the new
// line.
constexpr size_t longestCsvLine = 2 * 2 + 4 * 15 + 5 + 2 * 6 + 8 + 1;

// Appends a single as printf's "%.9g" writes it: 9 significant digits are enough to tell any two
// singles apart.
void AppendSingle(std::string& text, float value) {
  std::array<char, 32> digits;
  const auto result =
      std::to_chars(digits.begin(), digits.end(), value, std::chars_format::general, 9);
  text.append(digits.data(), result.ptr);
}

// Appends degrees with 2 decimals.
void AppendDegrees(std::string& text, double value) {
  std::array<char, 32> digits;
  const auto result =
      std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, 2);
  text.append(digits.data(), result.ptr);
}

void AppendIndex(std::string& text, int index) {
  std::array<char, 8> digits;
  text.append(digits.data(), std::to_chars(digits.begin(), digits.end(), index).ptr);
}

// A file of the export, with its contents ready before anything is written.
struct ExportFile {
  std::string_view name;
  std::string bytes;
};

std::array<ExportFile, 3> MakeExportFiles(float latitudeDegrees) {
  const PassValues values = MakePassValues(latitudeDegrees);
  SunPathTable table;
  ComputeSunPathTable(values, table);
  // Each chart on a blank screen without a world window, as the dialogue shows it.
  GraphicsScreen polar;
  DrawOrthographicDiagram(table, values, polar);
  GraphicsScreen rectangular;
  DrawRectangularDiagram(table, values, rectangular);
  return {{{"ortografica.png", EncodePng(polar)},
           {"rectangular.png", EncodePng(rectangular)},
           {"tabla.csv", SunPathTableCsv(table, values)}}};
}

// Undoes a failed export: the files written so far, then the folder if the export made it.
void RemoveExport(const std::vector<std::string>& written, const std::string& folder,
                  bool folderExisted) {
  for (const std::string& path : written) unlink(path.c_str());
  // rmdir leaves a folder that someone else has put something in meanwhile.
  if (!folderExisted) rmdir(folder.c_str());
}

// Appends ",altitude,bearing" in degrees with 2 decimals, or ",," for an entry without sun.
void AppendPosition(std::string& text, float altitude, float azimuth, float radToDeg) {
  text += ',';
  if (altitude == belowHorizon) {
    text += ',';
    return;
  }
  AppendDegrees(text, double{Single(double{radToDeg} * altitude)});
  text += ',';
  // A bearing a little short of 360 would print as 360.00: it is north, 0.00.
  const double bearing = CompassBearing(azimuth, radToDeg);
  AppendDegrees(text, bearing >= 359.995 ? 0 : bearing);
}

}  // namespace

std::string SunPathTableCsv(const SunPathTable& table, const PassValues& values) {
  // Every line repeats one of 96 clock hours and one of 19 days, and most values are
  // belowHorizon: each of those is formatted once, and only the positions of the sun one by one.
  std::array<std::string, lastQuarterIndex + 1> quarterFields;    // "q,"
  std::array<std::string, lastQuarterIndex + 1> clockHourFields;  // ",clock_hour,"
  for (int q = 1; q <= lastQuarterIndex; ++q) {
    AppendIndex(quarterFields[q], q);
    quarterFields[q] += ',';
    clockHourFields[q] += ',';
    AppendSingle(clockHourFields[q], ClockHourOf(static_cast<float>(q)));
    clockHourFields[q] += ',';
  }
  std::array<std::string, lastDayIndex + 1> dayIndexFields;   // "d"
  std::array<std::string, lastDayIndex + 1> dayNumberFields;  // "day_number,"
  std::array<std::string, lastDayIndex + 1> dateFields;       // ",date"
  for (int d = 1; d <= lastDayIndex; ++d) {
    AppendIndex(dayIndexFields[d], d);
    AppendSingle(dayNumberFields[d], ComputeSunDay(values, static_cast<float>(d)).dayNumber);
    dayNumberFields[d] += ',';
    dateFields[d] = ',' + MonthDayText(CalendarDateOf(SiteDayNumber(static_cast<float>(d))));
  }
  std::string belowHorizonField;
  AppendSingle(belowHorizonField, belowHorizon);

  std::string text(csvHeader);
  text.reserve(csvHeader.size() + lastQuarterIndex * lastDayIndex * longestCsvLine);
  auto appendValue = [&](float value) {
    if (value == belowHorizon) {
      text += belowHorizonField;
    } else {
      AppendSingle(text, value);
    }
  };
  for (int q = 1; q <= lastQuarterIndex; ++q) {
    for (int d = 1; d <= lastDayIndex; ++d) {
      const float altitude = table.sunAltitude[q][d];
      const float azimuth = table.sunAzimuth[q][d];
      text += quarterFields[q];
      text += dayIndexFields[d];
      text += clockHourFields[q];
      text += dayNumberFields[d];
      appendValue(altitude);
      text += ',';
      appendValue(azimuth);
      text += dateFields[d];
      AppendPosition(text, altitude, azimuth, values.radToDeg);
      text += '\n';
    }
  }
  return text;
}

namespace {

// Holds back Ctrl-C, SIGTERM and SIGHUP while it lives, so that an export is not cut off
// between its temporary file and its rename, or between its three files; a signal that came
// meanwhile acts when it ends.
class SignalsHeldBack {
 public:
  SignalsHeldBack() {
    sigset_t held;
    sigemptyset(&held);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signalNumber);
    sigprocmask(SIG_BLOCK, &held, &saved_);
  }
  ~SignalsHeldBack() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace

std::optional<std::string> ExportCharts(float latitudeDegrees, const std::string& folder) {
  const std::array<ExportFile, 3> files = MakeExportFiles(latitudeDegrees);
  const SignalsHeldBack heldBack;
  std::error_code ignored;
  const bool folderExisted = std::filesystem::is_directory(folder, ignored);
  if (std::optional<std::string> error = MakeFolder(folder)) return error;
  std::vector<std::string> written;
  for (const ExportFile& file : files) {
    const std::string path = (std::filesystem::path(folder) / file.name).string();
    if (std::optional<std::string> error = WriteFileWhole(path, file.bytes)) {
      RemoveExport(written, folder, folderExisted);
      return error;
    }
    written.push_back(path);
  }
  return std::nullopt;
}

}  // namespace korumba
