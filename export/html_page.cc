#include "export/html_page.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "export/html_page_asset.h"
#include "image/base64.h"
#include "labelled_charts/chart_labels.h"
#include "sunpath/solar_position.h"

namespace korumba {
namespace {

constexpr int quartersInDay = 96;
constexpr double secondsInDay = 86400;
constexpr double quarterSeconds = 900;

// A 16-bit number, little-endian, as the script reads it back (a DataView).
void AppendInt16(std::string& bytes, int value) {
  const auto word = static_cast<std::uint16_t>(value);
  bytes += static_cast<char>(word & 0xff);
  bytes += static_cast<char>(word >> 8);
}

// The moment, in seconds since 1970-01-01 00:00 UT, at which the site's clock shows localSeconds
// (the clock's reading counted as if it were UT). Where the clock jumps, a time that it skips or
// shows twice is read with the offset in force before the jump.
double UtcOfClock(const SiteClock& clock, double localSeconds) {
  const auto local = static_cast<std::int64_t>(std::floor(localSeconds));
  const TimeZone& zone = clock.zone;
  const int before = zone.OffsetAt(local - zone.OffsetAt(local) - 3 * 3600);
  if (zone.OffsetAt(local - before) == before) return localSeconds - before;
  const int after = zone.OffsetAt(local - before);
  return localSeconds - (zone.OffsetAt(local - after) == after ? after : before);
}

// Where the page's sun stands at a moment of a date's clock, or of true solar time at the prime
// meridian without a clock (the date's sun within a fifth of a degree of any longitude's). The
// sun of a quarter hour of UTC is the positions file's own, worked out through its day of UTC
// (LocateThroughDay); any other moment's is interpolated within its day of UTC likewise.
class PageSun {
 public:
  explicit PageSun(const HtmlPageSite& site)
      : site_(site),
        // A clock is at most 14 hours from UTC: the year's moments lie in its days and the one
        // on either side.
        firstDay_(UnixDayOf({site.year, 1, 1}) - 1),
        sun_(firstDay_, UnixDayOf({site.year + 1, 1, 1})),
        seen_(SolarSite{NorthLatitudeOfTyped(site.latitudeDegrees),
                        site.clock ? site.clock->longitudeDegrees : 0.0}),
        quarters_(static_cast<size_t>(UnixDayOf({site.year + 1, 1, 1}) - firstDay_ + 1)) {
    for (size_t day = 0; day < quarters_.size(); ++day) {
      seen_.LocateThroughDay(sun_.Around(firstDay_ + static_cast<long>(day)), quarters_[day]);
    }
  }

  // The sun at seconds after the midnight that begins day (counted from 1970-01-01).
  SolarPosition At(long day, double seconds) const {
    const double local = static_cast<double>(day) * secondsInDay + seconds;
    const double utc = site_.clock ? UtcOfClock(*site_.clock, local)
                                   : local - sun_.Around(day).At(0.5).equationOfTimeMinutes * 60;
    const auto utcDay = static_cast<long>(std::floor(utc / secondsInDay));
    const double secondOfDay = utc - static_cast<double>(utcDay) * secondsInDay;
    if (std::fmod(secondOfDay, quarterSeconds) == 0) {
      return quarters_[static_cast<size_t>(utcDay - firstDay_)]
                      [static_cast<size_t>(secondOfDay / quarterSeconds)];
    }
    return seen_.Locate(sun_.Around(utcDay).At(secondOfDay / secondsInDay));
  }

 private:
  const HtmlPageSite& site_;
  long firstDay_;
  SunOverDays sun_;
  SunSeenFrom seen_;
  std::vector<std::array<SolarPosition, quartersInDay>> quarters_;
};

void AppendPosition(std::string& bytes, const SolarPosition& position) {
  AppendInt16(bytes, static_cast<int>(std::lround(position.altitudeDegrees * 100)));
  AppendInt16(bytes, static_cast<int>(std::lround(position.azimuthDegrees * 100)) % 36000);
}

// Whether the sun's course from a quarter hour to the next is far from the arc between them: where
// the refraction begins, which lifts the sun's centre by more than half a degree as its upper edge
// reaches the horizon and not at all a little lower (riseAltitudeDegrees, seen without the
// refraction), and within a degree of the horizon above it, where the refraction is largest.
bool NearTheHorizon(double altitude, double nextAltitude) {
  return std::min(altitude, nextAltitude) < 1 &&
         std::max(altitude, nextAltitude) > riseAltitudeDegrees;
}

// A number as JSON, the shortest text that reads back to the same double, which the 32 bytes hold.
void AppendNumber(std::string& text, double value) {
  char digits[32];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, value + 0.0).ptr);
}

// A JSON string, with "</" written "<\/" so that it cannot end the page's script element.
void AppendJsonString(std::string& text, std::string_view value) {
  text += '"';
  char previous = 0;
  for (const char c : value) {
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (c == '/' && previous == '<') {
      text += "\\/";
    } else if (c == '\n') {
      text += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr char hex[] = "0123456789abcdef";
      text += "\\u00";
      text += hex[c >> 4];
      text += hex[c & 15];
    } else {
      text += c;
    }
    previous = c;
  }
  text += '"';
}

// A curve's pieces, each as base64 of its points in tenths of a page point, x then y, as signed
// 16-bit numbers: fine enough to find the curve under a finger or a mouse.
void AppendPieces(std::string& text, const PageCurve& pieces) {
  text += '[';
  for (const std::vector<PagePoint>& piece : pieces) {
    if (text.back() != '[') text += ',';
    std::string bytes;
    for (const PagePoint& point : piece) {
      AppendInt16(bytes, static_cast<int>(std::lround(point.x * 10)));
      AppendInt16(bytes, static_cast<int>(std::lround(point.y * 10)));
    }
    AppendJsonString(text, EncodeBase64(bytes));
  }
  text += ']';
}

void AppendCurve(std::string& text, std::string_view kind, std::string_view name,
                 const PageCurve& pieces) {
  if (text.back() != '[') text += ',';
  text += "{\"tipo\":";
  AppendJsonString(text, kind);
  text += ",\"nombre\":";
  AppendJsonString(text, name);
  text += ",\"trozos\":";
  AppendPieces(text, pieces);
  text += '}';
}

// The chart's projection (SkyToPage) as its numbers, and its curves with their names.
void AppendChart(std::string& text, const HtmlPageChart& chart) {
  const ChartGeometry& geometry = chart.geometry;
  text += "{\"tipo\":";
  AppendJsonString(text, geometry.kind == PrintedChartKind::orthographic ? "polar" : "rectangular");
  text += ",\"girada\":";
  text += geometry.facing == PanoramaFacing::south ? "true" : "false";
  for (const auto& [name, value] : {std::pair{"ox", geometry.origin.x},
                                    {"oy", geometry.origin.y},
                                    {"ex", geometry.xScale},
                                    {"ey", geometry.yScale},
                                    {"ancho", geometry.page.width},
                                    {"alto", geometry.page.height}}) {
    text += ",\"";
    text += name;
    text += "\":";
    AppendNumber(text, value);
  }
  text += ",\"curvas\":[";
  for (size_t index = 0; index < chart.curves.dayCurves.size(); ++index) {
    AppendCurve(text, "dia", DayCurveText(static_cast<int>(1 + 3 * index)),
                chart.curves.dayCurves[index]);
  }
  for (const PageHourLine& line : chart.curves.hourLines) {
    AppendCurve(text, line.clockTime ? "reloj" : "solar", std::to_string(line.hour), line.pieces);
  }
  text += "]}";
}

std::string PageData(const HtmlPageSite& site, const HtmlPageChart& polar,
                     const HtmlPageChart& rectangular, std::string_view almanacCsv) {
  std::string text = "{\"anio\":";
  text += std::to_string(site.year);
  text += ",\"reloj\":";
  text += site.clock ? "true" : "false";
  text += ",\"titulo\":";
  AppendJsonString(text, site.title);
  text += ",\"horizonte\":[";
  for (const SkylinePoint& point : site.skyline.points()) {
    if (text.back() != '[') text += ',';
    text += '[';
    AppendNumber(text, point.bearing);
    text += ',';
    AppendNumber(text, point.altitude);
    text += ']';
  }
  text += "],\"cartas\":[";
  AppendChart(text, polar);
  text += ',';
  AppendChart(text, rectangular);
  text += "],\"almanaque\":";
  AppendJsonString(text, almanacCsv);
  const PageSunSamples samples = SunSamples(site);
  text += ",\"sol\":";
  AppendJsonString(text, EncodeBase64(samples.quarters));
  text += ",\"minutos\":";
  AppendJsonString(text, EncodeBase64(samples.minutes));
  text += '}';
  return text;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The SVG document as an element of the page: without its XML declaration, and every id and
// reference to one given prefix, so that the glyphs and clips of one chart are never the other's.
// One pass over the drawing: a replace for each id would move the rest of it each time.
std::string InlineSvg(std::string_view svg, std::string_view prefix) {
  if (svg.starts_with("<?xml")) svg.remove_prefix(svg.find('\n') + 1);
  std::string inlined;
  inlined.reserve(svg.size() + svg.size() / 8);
  constexpr std::string_view marks[] = {"id=\"", "href=\"#", "url(#"};
  size_t done = 0;
  for (size_t at = svg.find_first_of("idhu"); at != std::string_view::npos;
       at = svg.find_first_of("idhu", at + 1)) {
    for (const std::string_view mark : marks) {
      if (svg.compare(at, mark.size(), mark) != 0) continue;
      at += mark.size();
      inlined.append(svg.substr(done, at - done));
      inlined.append(prefix);
      inlined += '-';
      done = at;
      break;
    }
  }
  inlined.append(svg.substr(done));
  return inlined;
}

std::string HtmlText(std::string_view text) {
  std::string html;
  for (const char c : text) {
    if (c == '<') {
      html += "&lt;";
    } else if (c == '&') {
      html += "&amp;";
    } else {
      html += c;
    }
  }
  return html;
}

}  // namespace

PageSunSamples SunSamples(const HtmlPageSite& site) {
  const PageSun sun(site);
  const int days = DaysInYear(site.year);
  const long newYear = UnixDayOf({site.year, 1, 1});
  PageSunSamples samples;
  samples.quarters.reserve(static_cast<size_t>(days) * quartersInDay * 4);
  std::vector<double> altitudes;
  altitudes.reserve(static_cast<size_t>(days) * quartersInDay);
  for (long day = newYear; day < newYear + days; ++day) {
    for (int quarter = 0; quarter < quartersInDay; ++quarter) {
      const SolarPosition position = sun.At(day, quarter * quarterSeconds);
      AppendPosition(samples.quarters, position);
      altitudes.push_back(position.altitudeDegrees);
    }
  }
  for (size_t index = 0; index + 1 < altitudes.size(); ++index) {
    if (!NearTheHorizon(altitudes[index], altitudes[index + 1])) continue;
    const auto word = static_cast<std::uint32_t>(index);
    AppendInt16(samples.minutes, static_cast<int>(word & 0xffff));
    AppendInt16(samples.minutes, static_cast<int>(word >> 16));
    const long day = newYear + static_cast<long>(index / quartersInDay);
    const double start = static_cast<double>(index % quartersInDay) * quarterSeconds;
    for (int minute = 1; minute < 15; ++minute) {
      AppendPosition(samples.minutes, sun.At(day, start + minute * 60.0));
    }
  }
  return samples;
}

std::string HtmlPage(const HtmlPageSite& site, const HtmlPageChart& polar,
                     const HtmlPageChart& rectangular, std::string_view almanacCsv) {
  std::string page(HtmlPageAsset());
  // The data first: the drawings and the title hold no marker of the template.
  ReplaceAll(page, "/*korumba:datos*/", PageData(site, polar, rectangular, almanacCsv));
  ReplaceAll(page, "<!--korumba:titulo-->", HtmlText(site.title));
  ReplaceAll(page, "<!--korumba:polar-->", InlineSvg(polar.svg, "polar"));
  ReplaceAll(page, "<!--korumba:rectangular-->", InlineSvg(rectangular.svg, "rectangular"));
  return page;
}

}  // namespace korumba
