#include "export/sun_path_table_csv.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "base/arithmetic.h"
#include "export/decimal_format.h"
#include "sunpath/site.h"
#include "sunpath/solar_geometry.h"

namespace korumba {
namespace {

constexpr std::string_view csvHeader =
    "quarter_index,day_index,clock_hour,day_number,altitude_rad,azimuth_rad,date,altitude_deg,"
    "bearing_deg\n";

// A piece of a line of tabla.csv that repeats from line to line, formatted once. Each is copied
// as its whole array, which the compiler does in a few moves, and the line goes on after its
// length. The pieces are a few characters and a single at most.
constexpr int pieceRoom = 32;
struct CsvPiece {
  std::array<char, pieceRoom> text{};
  int length = 0;

  CsvPiece& operator<<(std::string_view more) {
    if (length + more.size() > text.size()) throw std::length_error("CsvPiece");
    std::memcpy(text.data() + length, more.data(), more.size());
    length += static_cast<int>(more.size());
    return *this;
  }
  CsvPiece& operator<<(float value) {
    if (length + longestSingle > pieceRoom) throw std::length_error("CsvPiece");
    length = static_cast<int>(WriteSingle(value, text.data() + length) - text.data());
    return *this;
  }
  std::string_view view() const { return {text.data(), static_cast<size_t>(length)}; }
};

char* Write(char* out, const CsvPiece& piece) {
  std::memcpy(out, piece.text.data(), piece.text.size());
  return out + piece.length;
}

// Writes ",altitude,bearing\n" in degrees with 2 decimals.
char* WritePosition(char* out, float altitude, float azimuth, float radToDeg) {
  *out++ = ',';
  out = WriteFixed2(double{RoundToSingle(double{radToDeg} * double{altitude})}, out);
  *out++ = ',';
  // A bearing a little short of 360 would print as 360.00: it is north, 0.00.
  const double bearing = CompassBearing(azimuth, radToDeg);
  out = WriteFixed2(bearing >= 359.995 ? 0 : bearing, out);
  *out++ = '\n';
  return out;
}

// Every line repeats one of 96 clock hours and one of 19 days, and most lines are of the sun
// below the horizon: those pieces are formatted once, and only the positions of the sun one by
// one.
struct CsvPieces {
  std::array<CsvPiece, lastQuarterIndex + 1> quarter;    // "q,"
  std::array<CsvPiece, lastQuarterIndex + 1> clockHour;  // "clock_hour,"
  std::array<CsvPiece, lastDayIndex + 1> dayIndex;       // "d,"
  std::array<CsvPiece, lastDayIndex + 1> dayNumber;      // "day_number,"
  std::array<CsvPiece, lastDayIndex + 1> date;           // ",date"
  std::array<CsvPiece, lastDayIndex + 1> noSun;          // "-9,-9,date,,\n"
};

CsvPieces MakeCsvPieces(const PassValues& values) {
  CsvPieces pieces;
  for (int q = 1; q <= lastQuarterIndex; ++q) {
    pieces.quarter[q] << std::to_string(q) << ",";
    pieces.clockHour[q] << ClockHourOf(static_cast<float>(q)) << ",";
  }
  for (int d = 1; d <= lastDayIndex; ++d) {
    pieces.dayIndex[d] << std::to_string(d) << ",";
    pieces.dayNumber[d] << ComputeSunDay(values, static_cast<float>(d)).dayNumber << ",";
    pieces.date[d] << "," << MonthDayText(CalendarDateOf(SiteDayNumber(static_cast<float>(d))));
    pieces.noSun[d] << belowHorizon << "," << belowHorizon << pieces.date[d].view() << ",,\n";
  }
  return pieces;
}

// The longest line that WriteCsvLine can write, with the room that its pieces are copied in.
constexpr int longestCsvLine = 5 * pieceRoom + 2 * longestSingle + 2 * longestFixed2 + 4;

// The line of quarter q and day d at out; returns its end.
char* WriteCsvLine(char* out, const CsvPieces& pieces, int q, int d, const SunPathTable& table,
                   float radToDeg) {
  const float altitude = table.sunAltitude[q][d];
  const float azimuth = table.sunAzimuth[q][d];
  out = Write(out, pieces.quarter[q]);
  out = Write(out, pieces.dayIndex[d]);
  out = Write(out, pieces.clockHour[q]);
  out = Write(out, pieces.dayNumber[d]);
  if (altitude == belowHorizon) return Write(out, pieces.noSun[d]);
  out = WriteSingle(altitude, out);
  *out++ = ',';
  out = WriteSingle(azimuth, out);
  out = Write(out, pieces.date[d]);
  return WritePosition(out, altitude, azimuth, radToDeg);
}

// How long the table's lines come to, at most: each as long as its pieces, and the sun's
// position at most two singles, a comma, the date and the degrees of a table's angles
// (",-90.00,359.99\n").
size_t CsvLinesLength(const CsvPieces& pieces, const SunPathTable& table) {
  constexpr int longestSunTail = 2 * longestSingle + 1 + 6 + 15;
  size_t length = 0;
  for (int q = 1; q <= lastQuarterIndex; ++q) {
    for (int d = 1; d <= lastDayIndex; ++d) {
      length += pieces.quarter[q].length + pieces.dayIndex[d].length + pieces.clockHour[q].length +
                pieces.dayNumber[d].length +
                (table.sunAltitude[q][d] == belowHorizon ? pieces.noSun[d].length : longestSunTail);
    }
  }
  return length;
}

}  // namespace

std::string SunPathTableCsv(const SunPathTable& table, const PassValues& values) {
  const CsvPieces pieces = MakeCsvPieces(values);
  // The lines are written straight into the text, which is made long enough for them once and
  // never moved; it grows only for a table whose angles have more digits than the sky's.
  std::string text(csvHeader.size() + CsvLinesLength(pieces, table) + longestCsvLine, '\0');
  std::memcpy(text.data(), csvHeader.data(), csvHeader.size());
  size_t used = csvHeader.size();
  for (int q = 1; q <= lastQuarterIndex; ++q) {
    for (int d = 1; d <= lastDayIndex; ++d) {
      if (text.size() - used < longestCsvLine) text.resize(2 * text.size());
      used = WriteCsvLine(text.data() + used, pieces, q, d, table, values.radToDeg) - text.data();
    }
  }
  text.resize(used);
  return text;
}

}  // namespace korumba
