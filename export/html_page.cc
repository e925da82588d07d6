#include "export/html_page.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "base/work_in_parts.h"
#include "export/html_page_asset.h"
#include "image/base64.h"
#include "sunpath/civil_almanac.h"
#include "sunpath/polar_projection.h"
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

// Where the page's sun stands at a moment of a date's clock, or of true solar time without a
// clock. The sun of a quarter hour of UTC is the positions file's own, worked out through its day
// of UTC (LocateThroughDay); any other moment's is interpolated within its day of UTC likewise.
// True solar time at the prime meridian is the mean time, and so the quarter hours of UTC, of the
// longitude a quarter of a degree east for each minute by which the equation of time is behind,
// on each date: the sun seen from there at a quarter hour of UTC is the sun of that true solar
// time at the prime meridian, as it was some minutes earlier or later, within a few thousandths
// of a degree.
class PageSun {
 public:
  // The sun of the dates from firstDay to lastDay (counted from 1970-01-01), within sun's days.
  PageSun(const HtmlPageSite& site, const SunOverDays& sun, long firstDay, long lastDay)
      : site_(site),
        sun_(sun),
        // A clock is at most 14 hours from UTC: the dates' moments lie in their days of UTC and
        // the one on either side.
        firstUtcDay_(firstDay - 1),
        quarters_(static_cast<size_t>(lastDay - firstDay + 3)) {
    const double latitude = NorthLatitudeOfTyped(site.latitudeDegrees);
    for (size_t day = 0; day < quarters_.size(); ++day) {
      const SunAroundDay days = sun_.Around(firstUtcDay_ + static_cast<long>(day));
      const double longitude =
          site.clock ? site.clock->longitudeDegrees : -days.At(0.5).equationOfTimeMinutes / 4;
      seen_.emplace_back(SolarSite{latitude, longitude});
      seen_.back().LocateThroughDay(days, quarters_[day]);
    }
  }

  // The sun at seconds after the midnight that begins day.
  SolarPosition At(long day, double seconds) const {
    const auto [utcDay, secondOfDay] = UtcOf(day, seconds);
    const auto index = static_cast<size_t>(utcDay - firstUtcDay_);
    if (std::fmod(secondOfDay, quarterSeconds) == 0) {
      return quarters_[index][static_cast<size_t>(secondOfDay / quarterSeconds)];
    }
    return seen_[index].Locate(sun_.Around(utcDay).At(secondOfDay / secondsInDay));
  }

  // The sun at each minute after seconds after the midnight that begins day, one for each of
  // positions, all within one offset of the clock (no clock changes its offset within a quarter
  // hour): as At gives them, stepped through the minutes at once.
  void EveryMinuteAfter(long day, double seconds, std::span<SolarPosition> positions) const {
    const auto [utcDay, secondOfDay] = UtcOf(day, seconds);
    seen_[static_cast<size_t>(utcDay - firstUtcDay_)].LocateAtSteps(
        sun_.Around(utcDay), secondOfDay / secondsInDay + 60 / secondsInDay, 60 / secondsInDay,
        positions);
  }

 private:
  // The day of UTC, and the second within it, of seconds after the midnight that begins day of
  // the site's time.
  std::pair<long, double> UtcOf(long day, double seconds) const {
    const double local = static_cast<double>(day) * secondsInDay + seconds;
    const double utc = site_.clock ? UtcOfClock(*site_.clock, local) : local;
    const auto utcDay = static_cast<long>(std::floor(utc / secondsInDay));
    return {utcDay, utc - static_cast<double>(utcDay) * secondsInDay};
  }

  const HtmlPageSite& site_;
  const SunOverDays& sun_;
  long firstUtcDay_;
  std::vector<SunSeenFrom> seen_;  // by day of UTC from firstUtcDay_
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

// The samples of the dates from firstDay to lastDay (counted from 1970-01-01) of the year that
// begins on newYear and ends before nextNewYear, as SunSamples gives them.
PageSunSamples SamplesOfDays(const HtmlPageSite& site, const SunOverDays& sun, long newYear,
                             long firstDay, long lastDay, long nextNewYear) {
  const PageSun pageSun(site, sun, firstDay, lastDay);
  PageSunSamples samples;
  samples.quarters.reserve(static_cast<size_t>(lastDay - firstDay + 1) * quartersInDay * 4);
  std::vector<double> altitudes;
  for (long day = firstDay; day <= lastDay; ++day) {
    for (int quarter = 0; quarter < quartersInDay; ++quarter) {
      const SolarPosition position = pageSun.At(day, quarter * quarterSeconds);
      AppendPosition(samples.quarters, position);
      altitudes.push_back(position.altitudeDegrees);
    }
  }
  // The step from the last quarter hour to the next date's first, if the year has it.
  if (lastDay + 1 < nextNewYear) altitudes.push_back(pageSun.At(lastDay + 1, 0).altitudeDegrees);
  const auto firstIndex = static_cast<std::uint32_t>((firstDay - newYear) * quartersInDay);
  for (size_t index = 0; index + 1 < altitudes.size(); ++index) {
    if (!NearTheHorizon(altitudes[index], altitudes[index + 1])) continue;
    const std::uint32_t word = firstIndex + static_cast<std::uint32_t>(index);
    AppendInt16(samples.minutes, static_cast<int>(word & 0xffff));
    AppendInt16(samples.minutes, static_cast<int>(word >> 16));
    const long day = firstDay + static_cast<long>(index / quartersInDay);
    std::array<SolarPosition, 14> minutes;
    pageSun.EveryMinuteAfter(day, static_cast<double>(index % quartersInDay) * quarterSeconds,
                             minutes);
    for (const SolarPosition& position : minutes) AppendPosition(samples.minutes, position);
  }
  return samples;
}

// A number as JSON, the shortest text that reads back to the same double, which the 32 bytes hold.
void AppendNumber(std::string& text, double value) {
  char digits[32];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, value + 0.0).ptr);
}

// A JSON string, with "</" written <\/ so that it cannot end the page's script element. The
// runs between the characters to escape are appended whole: most of the page's data is base64.
void AppendJsonString(std::string& text, std::string_view value) {
  text += '"';
  size_t done = 0;
  for (size_t at = 0; at < value.size(); ++at) {
    const char c = value[at];
    if (c != '"' && c != '\\' && c != '/' && static_cast<unsigned char>(c) >= 0x20) continue;
    text.append(value.substr(done, at - done));
    done = at + 1;
    if (c == '/') {
      text += at > 0 && value[at - 1] == '<' ? "\\/" : "/";
    } else if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (c == '\n') {
      text += "\\n";
    } else {
      constexpr char hex[] = "0123456789abcdef";
      text += "\\u00";
      text += hex[c >> 4];
      text += hex[c & 15];
    }
  }
  text.append(value.substr(done));
  text += '"';
}

// Bytes as a JSON string of their base64, which holds none of the characters that the string
// would escape.
void AppendBase64String(std::string& text, std::string_view bytes) {
  text += '"';
  AppendBase64(text, bytes);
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
    AppendBase64String(text, bytes);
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

// The chart's projection (SkyToPage) as its numbers, its law, and its curves with their names.
void AppendChart(std::string& text, const HtmlPageChart& chart) {
  const ChartGeometry& geometry = chart.geometry;
  text += "{\"tipo\":";
  AppendJsonString(text, geometry.kind == PrintedChartKind::orthographic ? "polar" : "rectangular");
  text += ",\"ley\":";
  // The page's script reads the law by the name the command line takes.
  AppendJsonString(text, PolarProjectionName(geometry.projection));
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
    AppendCurve(text, "dia", chart.dayCurveNames[index], chart.curves.dayCurves[index]);
  }
  for (const PageHourLine& line : chart.curves.hourLines) {
    AppendCurve(text, line.clockTime ? "reloj" : "solar", std::to_string(line.hour), line.pieces);
  }
  text += "]}";
}

// A device's shadow angle as JSON, null without the device.
void AppendAngle(std::string& text, const std::optional<double>& angle) {
  if (angle) {
    AppendNumber(text, *angle);
  } else {
    text += "null";
  }
}

// The façade as the page's script reads it: its bearing and its devices' shadow angles, the fins
// left then right; null without one.
void AppendFacade(std::string& text, const std::optional<Facade>& facade) {
  text += ",\"fachada\":";
  if (!facade) {
    text += "null";
    return;
  }
  text += "{\"rumbo\":";
  AppendNumber(text, facade->bearing);
  text += ",\"alero\":";
  AppendAngle(text, facade->overhang);
  text += ",\"aletas\":[";
  AppendAngle(text, facade->leftFin);
  text += ',';
  AppendAngle(text, facade->rightFin);
  text += "]}";
}

// Appends what the page's script is given, as JSON.
void AppendPageData(std::string& text, const HtmlPageSite& site, const HtmlPageChart& polar,
                    const HtmlPageChart& rectangular, std::string_view almanacCsv,
                    std::string_view facadeCsv, const PageSunSamples& samples) {
  text += "{\"anio\":";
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
  AppendFacade(text, site.facade);
  text += ",\"ventana\":";
  AppendJsonString(text, facadeCsv);
  text += ",\"sol\":";
  AppendBase64String(text, samples.quarters);
  text += ",\"minutos\":";
  AppendBase64String(text, samples.minutes);
  text += '}';
}

// The SVG document as an element of the page: without its XML declaration, and every id and
// reference to one given prefix, so that the glyphs and clips of one chart are never the other's.
// One pass over the drawing: a replace for each id would move the rest of it each time.
void AppendInlineSvg(std::string& inlined, std::string_view svg, std::string_view prefix) {
  if (svg.starts_with("<?xml")) svg.remove_prefix(svg.find('\n') + 1);
  // Each mark is found at its '=' or '(', which the drawing's numbers hold none of, each character
  // tested against the two (find_first_of would look each up in its set, several times slower).
  constexpr std::string_view marks[] = {"id=\"", "href=\"#", "url(#"};
  const auto nextSign = [svg](size_t from) {
    const auto sign = std::find_if(svg.begin() + static_cast<std::ptrdiff_t>(from), svg.end(),
                                   [](char c) { return c == '=' || c == '('; });
    return sign == svg.end() ? std::string_view::npos : static_cast<size_t>(sign - svg.begin());
  };
  size_t done = 0;
  for (size_t at = nextSign(0); at != std::string_view::npos; at = nextSign(at + 1)) {
    for (const std::string_view mark : marks) {
      const size_t sign = mark.find_first_of("=(");
      if (at < sign || svg.compare(at - sign, mark.size(), mark) != 0) continue;
      const size_t end = at - sign + mark.size();
      inlined.append(svg.substr(done, end - done));
      inlined.append(prefix);
      inlined += '-';
      done = end;
      break;
    }
  }
  inlined.append(svg.substr(done));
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
  return SunSamples(site, SunOfAlmanacYear(site.year));
}

PageSunSamples SunSamples(const HtmlPageSite& site, const SunOverDays& sun) {
  const long newYear = UnixDayOf({site.year, 1, 1});
  const long nextNewYear = UnixDayOf({site.year + 1, 1, 1});
  // A year of the sun is some 35,000 positions, a quarter of a millisecond a thousand: the dates
  // are shared among a few threads, each with its own part of the samples, joined in order.
  const long days = nextNewYear - newYear;
  constexpr size_t parts = 8;
  std::vector<PageSunSamples> partSamples(parts);
  WorkInParts(static_cast<size_t>(days), parts, [&](size_t part, size_t begin, size_t end) {
    partSamples[part] = SamplesOfDays(site, sun, newYear, newYear + static_cast<long>(begin),
                                      newYear + static_cast<long>(end) - 1, nextNewYear);
  });
  PageSunSamples samples;
  for (const PageSunSamples& part : partSamples) {
    samples.quarters += part.quarters;
    samples.minutes += part.minutes;
  }
  return samples;
}

std::string HtmlPage(const HtmlPageSite& site, const HtmlPageChart& polar,
                     const HtmlPageChart& rectangular, std::string_view almanacCsv,
                     std::string_view facadeCsv, const PageSunSamples& samples) {
  const std::string_view asset = HtmlPageAsset();
  std::string page;
  page.reserve(asset.size() + polar.svg.size() * 9 / 8 + rectangular.svg.size() * 9 / 8 +
               (samples.quarters.size() + samples.minutes.size()) * 4 / 3 + almanacCsv.size() +
               facadeCsv.size() + (256 << 10));
  // Each marker of the template where it stands, in order (the title's twice: in the page's
  // title and over the charts); the page is written in one pass.
  const std::pair<std::string_view, std::function<void()>> pieces[] = {
      {"<!--korumba:titulo-->", [&] { page += HtmlText(site.title); }},
      {"<!--korumba:titulo-->", [&] { page += HtmlText(site.title); }},
      {"<!--korumba:polar-->", [&] { AppendInlineSvg(page, polar.svg, "polar"); }},
      {"<!--korumba:rectangular-->",
       [&] { AppendInlineSvg(page, rectangular.svg, "rectangular"); }},
      {"/*korumba:datos*/",
       [&] { AppendPageData(page, site, polar, rectangular, almanacCsv, facadeCsv, samples); }},
  };
  size_t done = 0;
  for (const auto& [marker, append] : pieces) {
    const size_t at = asset.find(marker, done);
    page.append(asset.substr(done, at - done));
    append();
    done = at + marker.size();
  }
  page.append(asset.substr(done));
  return page;
}

}  // namespace korumba
