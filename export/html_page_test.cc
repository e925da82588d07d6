#include "export/html_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "export/export_charts.h"
#include "sunpath/solar_position.h"
#include "sunpath/time_zone.h"
#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

// The sun of sample index (date index * 96 + quarter), in degrees.
struct Sample {
  double altitude;
  double azimuth;
};
Sample SampleAt(const std::string& samples, int index) {
  const auto word = [&](int at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(samples[at]) |
                                      static_cast<unsigned char>(samples[at + 1]) << 8);
  };
  return {static_cast<std::int16_t>(word(4 * index)) / 100.0, word(4 * index + 2) / 100.0};
}

// The little-endian 32-bit number at byte at.
int Uint32At(const std::string& bytes, size_t at) {
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
  return static_cast<int>(value);
}

// The sun at a moment of UTC, by the full algorithm rather than the page's interpolated day.
SolarPosition SunAtUtc(int year, int month, int day, double utcHour, double northLatitude,
                       double eastLongitude) {
  return ComputeSolarPosition(JulianDayOfDate(year, month, day) + utcHour / 24,
                              SolarSite{northLatitude, eastLongitude});
}

TEST(HtmlPageTest, HoldsTheSunOfEachQuarterHourOfTheClock) {
  struct Case {
    const char* zone;
    float typedLatitude;
    double longitude;
    int dayOfYear;  // of 2027
    int quarter;    // of the clock's day
    double utcHour;
  };
  const Case cases[] = {
      // Buenos Aires, three hours behind UTC all year.
      {"America/Argentina/Buenos_Aires", 34.6f, -58.38, 172, 62, 18.5},
      {"America/Argentina/Buenos_Aires", 34.6f, -58.38, 1, 0, 3},
      // Madrid on the morning that skips 02:00 to 03:00 (28 March): 01:45 is UTC+1, 02:30 does
      // not happen and is read with the offset before it, 03:00 is UTC+2.
      {"Europe/Madrid", -40.4f, -3.7, 87, 7, 0.75},
      {"Europe/Madrid", -40.4f, -3.7, 87, 10, 1.5},
      {"Europe/Madrid", -40.4f, -3.7, 87, 12, 1},
      // And on the one that shows 02:00 to 03:00 twice (31 October): the first time, in summer.
      {"Europe/Madrid", -40.4f, -3.7, 304, 10, 0.5},
      {"Europe/Madrid", -40.4f, -3.7, 304, 13, 2.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " day " + std::to_string(c.dayOfYear) + " quarter " +
                 std::to_string(c.quarter));
    const std::optional<TimeZone> zone = TimeZone::Named(c.zone, 2027);
    ASSERT_TRUE(zone);
    const HtmlPageSite site{c.typedLatitude, 2027, SiteClock{c.longitude, *zone}, Skyline(), ""};
    const std::string samples = SunSamples(site).quarters;
    ASSERT_EQ(samples.size(), 365u * 96 * 4);
    const YearDate date = DateInYear(2027, c.dayOfYear);
    const SolarPosition sun =
        SunAtUtc(2027, date.month, date.day, c.utcHour, -c.typedLatitude, c.longitude);
    const Sample sample = SampleAt(samples, (c.dayOfYear - 1) * 96 + c.quarter);
    EXPECT_NEAR(sample.altitude, sun.altitudeDegrees, 0.0051);
    EXPECT_NEAR(sample.azimuth, sun.azimuthDegrees, 0.0051);
  }
}

TEST(HtmlPageTest, WithoutAClockHoldsTrueSolarTimeAtThePrimeMeridian) {
  // At 40° N the sun of 12:00 solar time stands due south, as high as it gets that day.
  const HtmlPageSite site{-40, 2027, std::nullopt, Skyline(), ""};
  const std::string samples = SunSamples(site).quarters;
  for (const int dayOfYear : {1, 80, 172, 300}) {
    SCOPED_TRACE(dayOfYear);
    const int noon = (dayOfYear - 1) * 96 + 48;
    EXPECT_NEAR(SampleAt(samples, noon).azimuth, 180, 0.05);
    EXPECT_GT(SampleAt(samples, noon).altitude, SampleAt(samples, noon - 1).altitude);
    EXPECT_GT(SampleAt(samples, noon).altitude, SampleAt(samples, noon + 1).altitude);
  }
}

TEST(HtmlPageTest, HoldsTheSunEveryMinuteWhereItCrossesTheHorizon) {
  // Buenos Aires on 10 March 2027: sunrise at 06:48, sunset at 19:19, by the clock.
  const HtmlPageSite site{
      34.6f, 2027, SiteClock{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2027)},
      Skyline(), ""};
  const PageSunSamples samples = SunSamples(site);
  std::set<int> records;
  constexpr size_t recordSize = 4 + 14 * 4;
  ASSERT_EQ(samples.minutes.size() % recordSize, 0u);
  for (size_t at = 0; at < samples.minutes.size(); at += recordSize) {
    const int index = Uint32At(samples.minutes, at);
    records.insert(index);
    // Each record's course passes through the lowest degree of the sky.
    const double altitude = SampleAt(samples.quarters, index).altitude;
    const double next = SampleAt(samples.quarters, index + 1).altitude;
    EXPECT_TRUE(std::min(altitude, next) < 1.01 && std::max(altitude, next) > -0.84) << index;
  }
  const int morning = 68 * 96 + 27;  // 06:45
  ASSERT_TRUE(records.contains(morning));
  ASSERT_TRUE(records.contains(68 * 96 + 77));   // 19:15
  EXPECT_FALSE(records.contains(68 * 96 + 48));  // noon
  const size_t at = static_cast<size_t>(std::distance(records.begin(), records.find(morning)));
  for (const int minute : {1, 3, 14}) {
    const Sample sample = SampleAt(samples.minutes, static_cast<int>(at * 15 + minute));
    const SolarPosition sun = SunAtUtc(2027, 3, 10, 9.75 + minute / 60.0, -34.6, -58.38);
    EXPECT_NEAR(sample.altitude, sun.altitudeDegrees, 0.0051) << minute;
    EXPECT_NEAR(sample.azimuth, sun.azimuthDegrees, 0.0051) << minute;
  }
}

// A chart of the page with a drawing of its own.
HtmlPageChart ChartOf(PrintedChartKind kind, std::string svg) {
  return {MakeChartGeometry(kind, MakeSite(34.5f), Paper::a4), {}, {}, std::move(svg)};
}

TEST(HtmlPageTest, GivesEachChartItsOwnIdsAndKeepsTheDataInItsScript) {
  const std::string svg =
      "<?xml version=\"1.0\"?>\n<svg viewBox=\"0 0 10 10\"><defs><symbol id=\"glyph1-4\"/>"
      "</defs><use xlink:href=\"#glyph1-4\"/><g clip-path=\"url(#clip1)\"/></svg>";
  const HtmlPageSite site{34.5f, 2027, std::nullopt, Skyline(), "Latitud </script><b>"};
  const std::string page = HtmlPage(site, ChartOf(PrintedChartKind::orthographic, svg),
                                    ChartOf(PrintedChartKind::rectangular, svg),
                                    "date\n2027-01-01\n", "", PageSunSamples{});
  EXPECT_EQ(page.find("<?xml"), std::string::npos);
  for (const char* mark :
       {"id=\"polar-glyph1-4\"", "xlink:href=\"#polar-glyph1-4\"", "url(#polar-clip1)",
        "id=\"rectangular-glyph1-4\"", "url(#rectangular-clip1)"}) {
    EXPECT_NE(page.find(mark), std::string::npos) << mark;
  }
  // The title can neither close the data's script nor open an element of its own.
  EXPECT_EQ(page.find("</script><b>"), std::string::npos);
  EXPECT_NE(page.find("Latitud &lt;/script>&lt;b>"), std::string::npos);
  EXPECT_NE(page.find("Latitud <\\/script><b>"), std::string::npos);
  EXPECT_EQ(page.find("korumba:"), std::string::npos);
}

// The heaviest page there is: a site in clock time behind a skyline, with a window whose façade has
// an overhang and fins.
TEST(HtmlPageTest, TheExportOfASiteInClockTimeBehindASkylineIsOneOfflineFileUnderAMegabyte) {
  TemporaryFolder folder;
  ExportRequest request;
  request.formats = {.png = false, .csv = false, .almanac = true, .facade = true, .html = true};
  request.facade = Facade{20, 40, 30, 15};
  const std::string horizonFile = (std::filesystem::path(__FILE__).parent_path().parent_path() /
                                   "docs" / "horizonte-ejemplo.csv")
                                      .string();
  request.horizonFile = horizonFile;
  request.time = {SiteClock{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2027)},
                  2027};
  ASSERT_TRUE(ExportCharts(34.6f, folder.PathOf("sitio"), request));
  const std::string page = folder.Read("sitio/diagrama.html");
  EXPECT_LT(page.size(), 1u << 20);
  EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                      "'none';"),
            std::string::npos);
  // Nothing it names lies outside it: every reference is to an id of its own or to data.
  const std::regex reference("(?:href|src)=\"([^\"]*)\"");
  std::set<std::string> ids;
  const std::regex id(" id=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), id); it != std::sregex_iterator();
       ++it) {
    EXPECT_TRUE(ids.insert((*it)[1]).second) << "id repeated: " << (*it)[1];
  }
  int references = 0;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), reference);
       it != std::sregex_iterator(); ++it, ++references) {
    const std::string target = (*it)[1];
    EXPECT_TRUE(target.starts_with("data:") || ids.contains(target.substr(1))) << target;
  }
  EXPECT_GT(references, 100);
  // The almanac of the page is the almanac's file, written beside it.
  const std::string almanac = folder.Read("sitio/almanaque.csv");
  ASSERT_GT(almanac.size(), 365u * 40);
  const size_t row = almanac.find("2027-06-21");
  const std::string rowText = almanac.substr(row, almanac.find('\n', row) - row);
  EXPECT_NE(page.find("\\n" + rowText + "\\n"), std::string::npos) << rowText;
  // So are the window's rows and its façade.
  const std::string window = folder.Read("sitio/fachada.csv");
  const size_t windowRow = window.find("2027-06-21");
  ASSERT_NE(windowRow, std::string::npos);
  const std::string windowText = window.substr(windowRow, window.find('\n', windowRow) - windowRow);
  EXPECT_NE(page.find("\\n" + windowText + "\\n"), std::string::npos) << windowText;
  EXPECT_NE(page.find("\"fachada\":{\"rumbo\":20,\"alero\":40,\"aletas\":[30,15]}"),
            std::string::npos);
}

}  // namespace
}  // namespace korumba
