#include "export/export_charts.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/arithmetic.h"
#include "charts/orthographic_diagram.h"
#include "charts/rectangular_diagram.h"
#include "display/graphics_screen.h"
#include "export/almanac_csv.h"
#include "export/sun_hours_csv.h"
#include "export/sun_path_table_csv.h"
#include "labelled_charts/skyline_silhouette.h"
#include "sunpath/site.h"
#include "sunpath/skyline.h"
#include "sunpath/solar_geometry.h"
#include "tests/support/chart_pass.h"
#include "tests/support/png_decode.h"
#include "tests/support/printed_charts.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/unprivileged_user.h"

namespace korumba {
namespace {

// The files of an export, in the order it writes them.
const std::vector<std::string> exportNames = {"ortografica.png", "rectangular.png", "tabla.csv"};
const std::set<std::string> exportNameSet(exportNames.begin(), exportNames.end());

// The pixels of both charts for a latitude, drawn here as the dialogue draws them.
struct ChartPixels {
  std::vector<std::uint8_t> orthographic;
  std::vector<std::uint8_t> rectangular;
};

ChartPixels DrawCharts(float latitudeDegrees) {
  const ChartPass pass = ComputeChartPass(latitudeDegrees);
  GraphicsScreen orthographic;
  DrawOrthographicDiagram(pass.table, pass.values, orthographic);
  GraphicsScreen rectangular;
  DrawRectangularDiagram(pass.table, pass.values, rectangular);
  return {orthographic.pixels(), rectangular.pixels()};
}

std::vector<std::uint8_t> PixelsOfPng(const std::string& path) {
  const DecodedImage image = ReadPngFile(path);
  EXPECT_EQ(image.width, screenWidth) << path;
  EXPECT_EQ(image.height, screenHeight) << path;
  return image.pixels;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

// The fields of a CSV line, empty ones at the end included.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
    fields.push_back(line.substr(start, comma - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

// The single that field reads as, by strtof, which must take the whole field.
float ReadSingle(const std::string& field) {
  char* end = nullptr;
  const float value = std::strtof(field.c_str(), &end);
  EXPECT_TRUE(!field.empty() && *end == '\0') << "field \"" << field << "\"";
  return value;
}

// The degrees of a field written with 2 decimals, which must be all there is.
double ReadDegrees(const std::string& field) {
  const size_t point = field.find('.');
  EXPECT_TRUE(point != std::string::npos && point + 3 == field.size()) << "\"" << field << "\"";
  return ReadSingle(field);
}

// The last three fields: the date at the site, and the altitude and the bearing in degrees (the
// table's azimuth from north, negative towards the east, turned into a bearing clockwise from
// north), or nothing for an entry without sun.
void ExpectSiteColumns(const std::vector<std::string>& fields, const ChartPass& pass, int q,
                       int d) {
  // Half a year after the table's day number, 171 + 10.28 (d - 1), in days from 1 January.
  constexpr int monthStarts[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  const int dayOfYear = (static_cast<int>(std::lround(171 + 10.28 * (d - 1) + 182.5)) - 1) % 365;
  int month = 0;
  while (dayOfYear >= monthStarts[month + 1]) ++month;
  char date[16];
  std::snprintf(date, sizeof date, "%02d-%02d", month + 1, dayOfYear - monthStarts[month] + 1);
  EXPECT_EQ(fields[6], date) << "day index " << d;
  const float altitude = pass.table.sunAltitude[q][d];
  if (altitude == belowHorizon) {
    EXPECT_EQ(fields[7], "");
    EXPECT_EQ(fields[8], "");
    return;
  }
  constexpr double degreesPerRadian = 180 / 3.14159265358979323846;
  EXPECT_NEAR(ReadDegrees(fields[7]), altitude * degreesPerRadian, 0.006) << q << "," << d;
  const double bearing = ReadDegrees(fields[8]);
  EXPECT_GE(bearing, 0);
  EXPECT_LT(bearing, 360);
  const double turned = -pass.table.sunAzimuth[q][d] * degreesPerRadian - bearing;
  EXPECT_NEAR(std::remainder(turned, 360), 0, 0.006) << q << "," << d;
}

// Reads csv back and checks every line against the pass: the indices in order, quarter by
// quarter, and every single bit for bit.
void ExpectCsvHoldsTheTable(const std::string& csv, const ChartPass& pass) {
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(csv.back(), '\n');
  const std::vector<std::string> lines = Split(csv, '\n');
  ASSERT_EQ(lines.size(), 1u + lastQuarterIndex * lastDayIndex);
  EXPECT_EQ(lines[0],
            "quarter_index,day_index,clock_hour,day_number,altitude_rad,azimuth_rad,date,"
            "altitude_deg,bearing_deg");
  size_t line = 1;
  for (int q = 1; q <= lastQuarterIndex; ++q) {
    for (int d = 1; d <= lastDayIndex; ++d, ++line) {
      const std::vector<std::string> fields = SplitFields(lines[line]);
      ASSERT_EQ(fields.size(), 9u) << lines[line];
      EXPECT_EQ(fields[0], std::to_string(q));
      EXPECT_EQ(fields[1], std::to_string(d));
      const float expected[] = {static_cast<float>(q) / 4,
                                ComputeSunDay(pass.values, static_cast<float>(d)).dayNumber,
                                pass.table.sunAltitude[q][d], pass.table.sunAzimuth[q][d]};
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(ReadSingle(fields[2 + i])),
                  std::bit_cast<std::uint32_t>(expected[i]))
            << "line " << line << ": " << lines[line] << ", field " << 2 + i;
        // The digits of printf's "%.9g", exactly.
        std::array<char, 32> printed;
        std::snprintf(printed.data(), printed.size(), "%.9g", double{expected[i]});
        EXPECT_EQ(fields[2 + i], printed.data()) << "line " << line << ", field " << 2 + i;
      }
      ExpectSiteColumns(fields, pass, q, d);
    }
  }
}

TEST(SunPathTableCsvTest, ReadsBackToTheTableBitForBit) {
  for (float latitude : {34.5f, -34.5f, 0.0f, 23.44f, 66.55f, 80.0f, -90.0f}) {
    SCOPED_TRACE("latitude " + std::to_string(latitude));
    const ChartPass pass = ComputeChartPass(latitude);
    ExpectCsvHoldsTheTable(SunPathTableCsv(pass.table, pass.values), pass);
  }
}

TEST(SunPathTableCsvTest, WritesTheDayNumbersAndTheSunlessEntriesAsTheyAre) {
  const ChartPass pass = SunlessChartPass(34.5f);
  const std::vector<std::string> lines = Split(SunPathTableCsv(pass.table, pass.values), '\n');
  EXPECT_EQ(lines[1], "1,1,0.25,171,-9,-9,12-20,,");
  EXPECT_EQ(lines[10], "1,10,0.25,263.519989,-9,-9,03-22,,");
  EXPECT_EQ(lines.back(), "96,19,24,356.040009,-9,-9,06-23,,");
}

// A table is not bound to the sky's angles: positions whose degrees run to 39 digits make every
// line far longer than the text reserved for a table, which grows for them.
TEST(SunPathTableCsvTest, LinesLongerThanTheSkysAreWrittenWhole) {
  ChartPass pass = SunlessChartPass(34.5f);
  constexpr float huge = 5e36f;  // in degrees still a single
  for (auto& row : pass.table.sunAltitude) row.fill(huge);
  for (auto& row : pass.table.sunAzimuth) row.fill(huge);
  const std::vector<std::string> lines = Split(SunPathTableCsv(pass.table, pass.values), '\n');
  ASSERT_EQ(lines.size(), 1u + lastQuarterIndex * lastDayIndex);
  // A bearing of minus 2.9e38 degrees, which no sky has and the CSV writes as it is.
  char position[256];
  std::snprintf(position, sizeof position, "%.9g,%.9g,%%s,%.2f,%.2f", double{huge}, double{huge},
                double{RoundToSingle(double{pass.values.radToDeg} * huge)},
                CompassBearing(huge, pass.values.radToDeg));
  const auto expected = [&](const char* start, const char* date) {
    char line[512];
    std::snprintf(line, sizeof line, position, date);
    return std::string(start) + line;
  };
  EXPECT_GT(expected("", "").size(), 110u);
  EXPECT_EQ(lines[1], expected("1,1,0.25,171,", "12-20"));
  EXPECT_EQ(lines.back(), expected("96,19,24,356.040009,", "06-23"));
  for (const std::string& line : lines) EXPECT_EQ(SplitFields(line).size(), 9u) << line;
}

class ExportChartsTest : public ::testing::Test {
 protected:
  // Checks the three files in the folder out against the pass for latitude.
  void ExpectExportOf(float latitude, const std::string& out) {
    const ChartPixels charts = DrawCharts(latitude);
    EXPECT_EQ(PixelsOfPng(folder.PathOf(out + "/ortografica.png")), charts.orthographic);
    EXPECT_EQ(PixelsOfPng(folder.PathOf(out + "/rectangular.png")), charts.rectangular);
    ExpectCsvHoldsTheTable(folder.Read(out + "/tabla.csv"), ComputeChartPass(latitude));
  }

  TemporaryFolder folder;
};

TEST_F(ExportChartsTest, WritesTheChartsAndTheTableIntoAFolderItCreates) {
  ASSERT_EQ(ExportCharts(34.5f, folder.PathOf("out")).error(), "");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"out"});
  EXPECT_EQ(folder.Names("out"), exportNameSet);
  ExpectExportOf(34.5f, "out");
}

TEST_F(ExportChartsTest, ReplacesTheFilesOfAnEarlierExportAndLeavesOthers) {
  folder.Write("notes.txt", "not ours");
  ASSERT_EQ(ExportCharts(34.5f, folder.path()).error(), "");
  ASSERT_EQ(ExportCharts(-12.25f, folder.path() + "/").error(), "");
  std::set<std::string> names = exportNameSet;
  names.insert("notes.txt");
  EXPECT_EQ(folder.Names(), names);
  EXPECT_EQ(folder.Read("notes.txt"), "not ours");
  ExpectExportOf(-12.25f, ".");
}

TEST_F(ExportChartsTest, AHorizonFileAddsTheHoursOfSunBehindIt) {
  folder.Write("cielo.csv", "bearing_deg,altitude_deg\n90,30\n270,10\n");
  ASSERT_EQ(ExportCharts(34.5f, folder.PathOf("out"), {.horizonFile = folder.PathOf("cielo.csv")})
                .error(),
            "");
  std::set<std::string> names = exportNameSet;
  names.insert("horas.csv");
  EXPECT_EQ(folder.Names("out"), names);
  EXPECT_EQ(folder.Read("out/horas.csv"), SunHoursCsv(34.5f, Skyline({{90, 30}, {270, 10}})));
  ExpectExportOf(34.5f, "out");
}

TEST_F(ExportChartsTest, AnExportWithoutAHorizonTakesAwayTheHoursOfAnEarlierOne) {
  folder.Write("cielo.csv", "bearing_deg,altitude_deg\n90,30\n270,10\n");
  ASSERT_EQ(ExportCharts(10.0f, folder.PathOf("out"), {.horizonFile = folder.PathOf("cielo.csv")})
                .error(),
            "");
  ASSERT_EQ(ExportCharts(34.5f, folder.PathOf("out")).error(), "");
  EXPECT_EQ(folder.Names("out"), exportNameSet);
  ExpectExportOf(34.5f, "out");
}

TEST_F(ExportChartsTest, AWrongHorizonFileWritesNothing) {
  folder.Write("cielo.csv", "bearing_deg,altitude_deg\n90,30\n270,100\n");
  EXPECT_EQ(ExportCharts(34.5f, folder.PathOf("out"), {.horizonFile = folder.PathOf("cielo.csv")})
                .error(),
            folder.PathOf("cielo.csv") + ":3: altitude_deg fuera de 0 a 90: \"100\"");
  EXPECT_EQ(
      ExportCharts(34.5f, folder.PathOf("out"), {.horizonFile = folder.PathOf("missing.csv")})
          .error(),
      "no se pudo leer " + folder.PathOf("missing.csv") + ": no existe el archivo o la carpeta");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"cielo.csv"});
}

TEST_F(ExportChartsTest, AFolderThatCannotBeMadeLeavesNothingBehind) {
  folder.Write("plain", "a file, not a folder");
  struct Case {
    std::string out;
    std::string reason;
  };
  const Case cases[] = {
      {"plain", "no es una carpeta"},
      {"plain/out", "no es una carpeta"},
      {"missing/out", "no existe el archivo o la carpeta"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExportCharts(34.5f, folder.PathOf(c.out)).error(),
              "no se pudo crear la carpeta " + folder.PathOf(c.out) + ": " + c.reason);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"plain"}) << c.out;
    EXPECT_EQ(folder.Read("plain"), "a file, not a folder");
  }
}

TEST_F(ExportChartsTest, AFileThatCannotBeRenamedIntoPlaceLeavesTheFolderAsItWas) {
  // A folder in the way of a file makes its rename fail after the files before it have been
  // renamed into place; they are put back, and the earlier export is whole again.
  for (size_t blocked = 0; blocked < exportNames.size(); ++blocked) {
    SCOPED_TRACE(exportNames[blocked]);
    TemporaryFolder out;
    for (size_t i = 0; i < exportNames.size(); ++i) {
      if (i == blocked) {
        std::filesystem::create_directory(out.PathOf(exportNames[i]));
      } else {
        out.Write(exportNames[i], "earlier " + exportNames[i]);
      }
    }
    EXPECT_EQ(ExportCharts(34.5f, out.path()).error(),
              "no se pudo escribir " + out.PathOf(exportNames[blocked]) + ": es una carpeta");
    EXPECT_EQ(out.Names(), exportNameSet);
    for (size_t i = 0; i < exportNames.size(); ++i) {
      if (i != blocked) {
        EXPECT_EQ(out.Read(exportNames[i]), "earlier " + exportNames[i]);
      }
    }
    EXPECT_TRUE(std::filesystem::is_directory(out.PathOf(exportNames[blocked])));
  }
}

TEST_F(ExportChartsTest, AFullDiskLeavesTheEarlierExportWhole) {
  ASSERT_EQ(ExportCharts(10.0f, folder.path()).error(), "");
  const std::string earlierTable = folder.Read("tabla.csv");
  // A limit on the size of a file stands in for the full disk: both charts fit under it, the
  // table does not, so the failure comes after the new charts have been written.
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 20'000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const Status exported = ExportCharts(50.0f, folder.path());
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(exported.error(), "no se pudo escribir " + folder.PathOf("tabla.csv") +
                                  ": el archivo es demasiado grande");
  EXPECT_EQ(folder.Names(), exportNameSet);
  EXPECT_EQ(folder.Read("tabla.csv"), earlierTable);
  ExpectExportOf(10.0f, ".");
}

TEST_F(ExportChartsTest, AFolderItMadeButCannotWriteIsRemovedAgain) {
  if (RanAsUnprivilegedUser()) return;
  // The new folder comes without write permission for anyone.
  const mode_t savedMask = umask(0222);
  const Status exported = ExportCharts(34.5f, folder.PathOf("out"));
  umask(savedMask);
  EXPECT_EQ(exported.error(),
            "no se pudo escribir " + folder.PathOf("out/ortografica.png") + ": permiso denegado");
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(ExportChartsTest, WritesTheFormatsAskedForAndNoOthers) {
  struct Case {
    ExportFormats formats;
    std::set<std::string> names;
  };
  const Case cases[] = {
      {{false, false, true, false}, {"ortografica.pdf", "rectangular.pdf"}},
      {{false, false, false, true}, {"ortografica.svg", "rectangular.svg"}},
      {{false, true, true, true},
       {"tabla.csv", "ortografica.pdf", "rectangular.pdf", "ortografica.svg", "rectangular.svg"}},
      {{true, false, false, false}, {"ortografica.png", "rectangular.png"}},
  };
  for (const Case& c : cases) {
    TemporaryFolder out;
    ASSERT_EQ(ExportCharts(-34.5f, out.path(), {c.formats, Paper::letter}).error(), "");
    EXPECT_EQ(out.Names(), c.names);
    for (const std::string& name : c.names) {
      const std::string bytes = out.Read(name);
      if (name.ends_with(".pdf")) {
        EXPECT_TRUE(bytes.starts_with("%PDF-")) << name;
      }
      if (name.ends_with(".svg")) {
        EXPECT_NE(bytes.find("<svg"), std::string::npos) << name;
        EXPECT_TRUE(bytes.ends_with("</svg>\n")) << name;
      }
    }
  }
}

TEST_F(ExportChartsTest, TheHorasFormatWithoutAHorizonIsBehindAFlatSkyline) {
  ASSERT_EQ(ExportCharts(34.5f, folder.PathOf("out"), {{false, false, false, false, true}}).error(),
            "");
  EXPECT_EQ(folder.Names("out"), std::set<std::string>{"horas.csv"});
  EXPECT_EQ(folder.Read("out/horas.csv"), SunHoursCsv(34.5f, Skyline()));
}

// The almanac is the one file in clock time: the table and the hours of sun stay in true solar
// time, byte for byte, whatever clock the site is given.
TEST_F(ExportChartsTest, TheAlmanacIsInClockTimeAndTheOtherFilesStayInSolarTime) {
  folder.Write("cielo.csv", "bearing_deg,altitude_deg\n90,30\n270,10\n");
  const SiteTime time{SiteClock{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2024)},
                      2024};
  ASSERT_EQ(
      ExportCharts(
          34.6f, folder.PathOf("clock"),
          {{false, true, false, false, false, true}, Paper::a4, folder.PathOf("cielo.csv"), time})
          .error(),
      "");
  ASSERT_EQ(ExportCharts(
                34.6f, folder.PathOf("solar"),
                {{false, true, false, false, false, false}, Paper::a4, folder.PathOf("cielo.csv")})
                .error(),
            "");
  EXPECT_EQ(folder.Names("clock"),
            (std::set<std::string>{"almanaque.csv", "horas.csv", "tabla.csv"}));
  EXPECT_EQ(folder.Read("clock/almanaque.csv"),
            AlmanacCsv(34.6f, Skyline({{90, 30}, {270, 10}}), 2024, time.clock));
  EXPECT_EQ(folder.Read("clock/tabla.csv"), folder.Read("solar/tabla.csv"));
  EXPECT_EQ(folder.Read("clock/horas.csv"), folder.Read("solar/horas.csv"));
  // Exported again without the format, the folder loses the almanac of the run before.
  ASSERT_EQ(ExportCharts(34.6f, folder.PathOf("clock"),
                         {{false, true, false, false, false, false}, Paper::a4, std::nullopt, time})
                .error(),
            "");
  EXPECT_EQ(folder.Names("clock"), std::set<std::string>{"tabla.csv"});
}

// With a horizon file the labelled charts carry the skyline under their curves; the screen's
// pictures stay as they are.
TEST_F(ExportChartsTest, AHorizonFileDrawsTheSkylineOnTheLabelledCharts) {
  folder.Write("cielo.csv", "bearing_deg,altitude_deg\n90,30\n270,10\n");
  const Skyline skyline({{90, 30}, {270, 10}});
  ASSERT_EQ(ExportCharts(-34.5f, folder.PathOf("out"),
                         {{true, false, false, true, false}, Paper::a4, folder.PathOf("cielo.csv")})
                .error(),
            "");
  EXPECT_EQ(folder.Names("out"),
            (std::set<std::string>{"horas.csv", "ortografica.png", "ortografica.svg",
                                   "rectangular.png", "rectangular.svg"}));
  const ChartPixels charts = DrawCharts(-34.5f);
  EXPECT_EQ(PixelsOfPng(folder.PathOf("out/ortografica.png")), charts.orthographic);
  EXPECT_EQ(PixelsOfPng(folder.PathOf("out/rectangular.png")), charts.rectangular);
  const ChartPass pass = ComputeChartPass(-34.5f);
  for (const auto& [kind, name] :
       {std::pair{PrintedChartKind::orthographic, "out/ortografica.svg"},
        std::pair{PrintedChartKind::rectangular, "out/rectangular.svg"}}) {
    const PrintedChart chart =
        LayOutChart(kind, -34.5f, pass, Paper::a4, std::nullopt, CurrentLocalYear());
    const std::string withSkyline = RenderPrintedChart(
        chart, PrintFormat::svg, [&](PageDrawing& drawing, const ChartGeometry& geometry) {
          DrawSkylineSilhouette(drawing, geometry, skyline);
        });
    EXPECT_EQ(folder.Read(name), withSkyline) << name;
    EXPECT_NE(RenderPrintedChart(chart, PrintFormat::svg), withSkyline) << name;
  }
}

TEST_F(ExportChartsTest, APdfThatCannotBeWrittenLeavesNothingBehind) {
  // The rectangular chart's PDF comes after the screen's charts, the table and the orthographic
  // chart's PDF and SVG in the set: they are renamed into place first, and taken back when it
  // fails.
  std::filesystem::create_directory(folder.PathOf("rectangular.pdf"));
  EXPECT_EQ(ExportCharts(34.5f, folder.path(), {{true, true, true, true}}).error(),
            "no se pudo escribir " + folder.PathOf("rectangular.pdf") + ": es una carpeta");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"rectangular.pdf"});
}

}  // namespace
}  // namespace korumba
