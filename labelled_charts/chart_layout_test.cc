#include "labelled_charts/chart_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "charts/curve.h"
#include "labelled_charts/labelled_charts.h"
#include "labelled_charts/shading_mask_drawing.h"
#include "sunpath/site.h"
#include "tests/support/chart_pass.h"
#include "tests/support/docs_picture.h"
#include "tests/support/expected_sky_point.h"
#include "tests/support/pdf_page.h"
#include "tests/support/printed_charts.h"
#include "tests/support/svg_document.h"
#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double pointsPerMillimetre = 72 / 25.4;

// Where an entry must be on the page, worked out here from the chart's frame alone: on the
// orthographic chart, a plan, at the zenith distance from the centre, north (azimuth 0) straight up
// and east (azimuth -90 degrees) to the right; on the rectangular chart, a panorama, the bearing
// rising to the right from north in the middle (from south for a northern site), and the
// altitude up.
PagePoint ExpectedPoint(const ChartGeometry& geometry, float altitude, float azimuth,
                        bool northern) {
  const Box& frame = geometry.frame;
  const double altitudeDegrees = altitude * 180 / pi;
  if (geometry.kind == PrintedChartKind::orthographic) {
    const double radius = frame.Width() / 2;
    const double distance = (90 - altitudeDegrees) / 90 * radius;
    return {(frame.left + frame.right) / 2 - distance * std::sin(azimuth),
            (frame.top + frame.bottom) / 2 - distance * std::cos(azimuth)};
  }
  double bearing = -azimuth * 180 / pi;  // -180 to 180, east positive
  if (northern) bearing += bearing < 0 ? 180 : -180;
  return {(frame.left + frame.right) / 2 + bearing / 360 * frame.Width(),
          frame.bottom - altitudeDegrees / 90 * frame.Height()};
}

struct DrawnEntry {
  PagePoint point;
  int q;
  int d;
};

// The entries that the curves pass through: every entry with sun of the seven day curves and of
// the 24 hour lines.
std::vector<DrawnEntry> DrawnEntries(const ChartGeometry& geometry, const SunPathTable& table,
                                     bool northern) {
  std::vector<DrawnEntry> entries;
  for (int q = 1; q <= 96; ++q) {
    for (int d = 1; d <= 19; ++d) {
      if ((d % 3 == 1 || q % 4 == 0) && HasSun(table, q, d)) {
        entries.push_back(
            {ExpectedPoint(geometry, table.sunAltitude[q][d], table.sunAzimuth[q][d], northern), q,
             d});
      }
    }
  }
  return entries;
}

// Calls check with both charts of a temperate latitude of each sign, a tropical one and a polar
// one of each sign, each with its PDF page as pdftoppm draws it.
void ForEachChartPage(
    const std::function<void(float latitude, const ChartPass& pass, const PrintedChart& chart,
                             const GreyPage& page)>& check) {
  TemporaryFolder folder;
  for (float latitude : {34.5f, -34.5f, 10.0f, 70.0f, -70.0f}) {
    const ChartPass pass = ComputeChartPass(latitude);
    for (PrintedChartKind kind : {PrintedChartKind::orthographic, PrintedChartKind::rectangular}) {
      SCOPED_TRACE("latitude " + std::to_string(latitude) +
                   (kind == PrintedChartKind::orthographic ? " orthographic" : " rectangular"));
      const PrintedChart chart = LayOutChart(kind, latitude, pass, Paper::a4);
      check(latitude, pass, chart, Rasterize(folder, RenderPrintedChart(chart, PrintFormat::pdf)));
    }
  }
}

// Whether a label's box, with the margin at which the lines under it stop short, holds point.
bool UnderALabel(const PrintedChart& chart, PagePoint point) {
  return std::any_of(chart.labels.begin(), chart.labels.end(), [&](const PlacedLabel& label) {
    const Box box = Grown(label.box, labelCutMargin + 0.5);
    return point.x >= box.left && point.x <= box.right && point.y >= box.top &&
           point.y <= box.bottom;
  });
}

// Every position of the table that a curve passes through is on ink within half a millimetre,
// on the page as another program draws it: every one of the day curves, and every one of the
// hour lines but where a line stops short at a label.
TEST(PrintedChartTest, EveryTablePositionIsOnInk) {
  ForEachChartPage(
      [](float latitude, const ChartPass& pass, const PrintedChart& chart, const GreyPage& page) {
        ASSERT_EQ(page.width, std::lround(chart.geometry.page.width * pixelsPerPoint));
        int missed = 0;
        int underLabels = 0;
        for (const DrawnEntry& entry : DrawnEntries(chart.geometry, pass.table, latitude < 0)) {
          if (entry.d % 3 != 1 && UnderALabel(chart, entry.point)) {
            ++underLabels;
            continue;
          }
          if (!page.InkNear(entry.point.x * pixelsPerPoint, entry.point.y * pixelsPerPoint,
                            0.5 * pointsPerMillimetre * pixelsPerPoint) &&
              ++missed <= 5) {
            ADD_FAILURE() << "no ink at q " << entry.q << " d " << entry.d << " (" << entry.point.x
                          << ", " << entry.point.y << ")";
          }
        }
        EXPECT_EQ(missed, 0);
        EXPECT_LT(underLabels, 12);
      });
}

// The segments between the drawn entries that follow each other along a day curve or an hour
// line, joined or not, and a dot for each entry: every place where a curve may have ink.
std::vector<std::pair<PagePoint, PagePoint>> CurveSegments(const std::vector<DrawnEntry>& entries) {
  std::map<std::pair<int, int>, PagePoint> at;
  for (const DrawnEntry& entry : entries) at[{entry.q, entry.d}] = entry.point;
  std::vector<std::pair<PagePoint, PagePoint>> segments;
  for (const DrawnEntry& entry : entries) {
    segments.push_back({entry.point, entry.point});
    const auto later = at.find({entry.q + 1, entry.d});
    if (entry.d % 3 == 1 && later != at.end()) segments.push_back({entry.point, later->second});
    const auto nextDay = at.find({entry.q, entry.d + 1});
    if (entry.q % 4 == 0 && nextDay != at.end()) segments.push_back({entry.point, nextDay->second});
  }
  return segments;
}

// The sky more than 2 mm away from every curve, every label and the altitude scale has no ink:
// nothing is drawn where the table has no sun.
TEST(PrintedChartTest, BlankSkyStaysBlank) {
  ForEachChartPage([](float latitude, const ChartPass& pass, const PrintedChart& chart,
                      const GreyPage& page) {
    const ChartGeometry& geometry = chart.geometry;
    const PrintedChartKind kind = geometry.kind;
    const auto segments = CurveSegments(DrawnEntries(geometry, pass.table, latitude < 0));
    const double clearance = 2 * pointsPerMillimetre;
    const Box& frame = geometry.frame;
    const PagePoint centre{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    int blankPoints = 0;
    int inked = 0;
    for (double y = frame.top + clearance; y <= frame.bottom - clearance; y += 5) {
      for (double x = frame.left + clearance; x <= frame.right - clearance; x += 5) {
        const PagePoint p{x, y};
        if (kind == PrintedChartKind::orthographic &&
            (std::hypot(x - centre.x, y - centre.y) > frame.Width() / 2 - clearance ||
             std::fabs(x - centre.x) < clearance)) {
          continue;  // beyond the horizon, or on the altitude scale
        }
        bool nearSomething = false;
        for (const auto& [a, b] : segments) {
          if (DistanceToSegment(p, a, b) < clearance) {
            nearSomething = true;
            break;
          }
        }
        for (const PlacedLabel& label : chart.labels) {
          const Box& box = label.box;
          nearSomething = nearSomething || (x > box.left - clearance && x < box.right + clearance &&
                                            y > box.top - clearance && y < box.bottom + clearance);
        }
        if (nearSomething) continue;
        ++blankPoints;
        if (page.InkNear(x * pixelsPerPoint, y * pixelsPerPoint, 1) && ++inked <= 5) {
          ADD_FAILURE() << "ink at (" << x << ", " << y << ")";
        }
      }
    }
    EXPECT_EQ(inked, 0);
    EXPECT_GT(blankPoints, 500);
  });
}

// A word of a PDF as pdftotext reads it back, with its box.
struct PdfWord {
  std::string text;
  Box box;
};

std::vector<PdfWord> ReadWords(const TemporaryFolder& folder, const std::string& pdf) {
  folder.Write("words.pdf", pdf);
  const std::string html = RunCommand("pdftotext -bbox " + folder.PathOf("words.pdf") + " -");
  std::vector<PdfWord> words;
  const std::string open = "<word ";
  for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
    auto attribute = [&](const std::string& name) {
      return std::stod(html.substr(html.find(name + "=\"", at) + name.size() + 2));
    };
    const size_t start = html.find('>', at) + 1;
    const size_t end = html.find("</word>", start);
    words.push_back({html.substr(start, end - start),
                     {attribute("xMin"), attribute("yMin"), attribute("xMax"), attribute("yMax")}});
  }
  return words;
}

std::multiset<std::string> Texts(const std::vector<PdfWord>& words) {
  std::multiset<std::string> texts;
  for (const PdfWord& word : words) texts.insert(word.text);
  return texts;
}

// The words of the labels, as the PDF holds them.
std::multiset<std::string> LabelWords(const std::vector<PlacedLabel>& labels) {
  std::multiset<std::string> words;
  for (const PlacedLabel& label : labels) {
    std::istringstream text(label.text);
    for (std::string word; text >> word;) words.insert(word);
  }
  return words;
}

TEST(PrintedChartTest, PdfSaysTheSiteTheDirectionsTheHoursAndTheDates) {
  TemporaryFolder folder;
  struct Case {
    float latitude;
    const char* site;
    const char* highestDate;  // the month of the highest day curve's label
    const char* lowestDate;
  };
  const Case cases[] = {{34.5f, "34,5° S", "dic", "jun"}, {-34.5f, "34,5° N", "jun", "dic"}};
  for (const Case& c : cases) {
    const ChartPass pass = ComputeChartPass(c.latitude);
    for (PrintedChartKind kind : {PrintedChartKind::orthographic, PrintedChartKind::rectangular}) {
      SCOPED_TRACE("latitude " + std::to_string(c.latitude) +
                   (kind == PrintedChartKind::orthographic ? " orthographic" : " rectangular"));
      const PrintedChart chart = LayOutChart(kind, c.latitude, pass, Paper::a4);
      const std::vector<PdfWord> words =
          ReadWords(folder, RenderPrintedChart(chart, PrintFormat::pdf));
      std::string all;
      for (const PdfWord& word : words) all += word.text + " ";
      EXPECT_NE(all.find(std::string("Latitud ") + c.site), std::string::npos) << all;
      EXPECT_NE(all.find("hora solar verdadera"), std::string::npos) << all;
      EXPECT_NE(all.find("korumba " KORUMBA_VERSION), std::string::npos) << all;
      const std::multiset<std::string> texts = Texts(words);
      for (const char* word : {"N", "E", "S", "O", "30°", "60°", "10°", "80°"}) {
        EXPECT_GT(texts.count(word), 0u) << word;
      }
      // The hours 5 to 19 have sun at 34.5 degrees on some day; 1 to 4 have none (and no date
      // is one of them).
      for (int hour = 5; hour <= 19; ++hour) {
        EXPECT_GT(texts.count(std::to_string(hour)), 0u) << hour;
      }
      for (const char* hour : {"1", "2", "3", "4"}) EXPECT_EQ(texts.count(hour), 0u) << hour;
      for (const char* date :
           {"dic", "ene", "nov", "feb", "oct", "mar", "sep", "abr", "ago", "may", "jul", "jun"}) {
        EXPECT_EQ(texts.count(date), 1u) << date;
      }
      EXPECT_EQ(texts, LabelWords(chart.labels));
      if (kind == PrintedChartKind::rectangular) {
        // The highest curve's label stands highest on the page.
        auto topOf = [&](const char* text) {
          for (const PdfWord& word : words) {
            if (word.text == text) return word.box.top;
          }
          return -1.0;
        };
        EXPECT_LT(topOf(c.highestDate), topOf(c.lowestDate));
        for (const char* month : {"ene", "feb", "mar", "abr", "may"}) {
          EXPECT_LT(topOf(c.highestDate), topOf(month)) << month;
          EXPECT_GT(topOf(c.lowestDate), topOf(month)) << month;
        }
      }
    }
  }
}

// In the site's clock time the PDF names the site and its time, the clock's hours and the solar
// noon, and reads back as the labels placed.
TEST(PrintedChartTest, PdfInClockTimeSaysTheSitesTimeAndTheClocksHours) {
  TemporaryFolder folder;
  const ClockYear buenosAires{{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2026)},
                              2026};
  const ChartPass pass = ComputeChartPass(34.6f);
  for (PrintedChartKind kind : {PrintedChartKind::orthographic, PrintedChartKind::rectangular}) {
    SCOPED_TRACE(kind == PrintedChartKind::orthographic ? "orthographic" : "rectangular");
    const PrintedChart chart = LayOutChart(kind, 34.6f, pass, Paper::a4, buenosAires);
    const std::vector<PdfWord> words =
        ReadWords(folder, RenderPrintedChart(chart, PrintFormat::pdf));
    std::string all;
    for (const PdfWord& word : words) all += word.text + " ";
    // The rectangular chart has the room for the whole title on one line; the orthographic chart
    // puts the site's time on the line under it.
    EXPECT_NE(all.find("Latitud 34,6° S · Longitud 58,38° O "), std::string::npos) << all;
    EXPECT_NE(all.find("hora oficial de America/Argentina/Buenos_Aires (UTC−3) "),
              std::string::npos)
        << all;
    if (kind == PrintedChartKind::rectangular) {
      EXPECT_NE(all.find("Latitud 34,6° S · Longitud 58,38° O · hora oficial de "
                         "America/Argentina/Buenos_Aires (UTC−3) "),
                std::string::npos)
          << all;
    }
    EXPECT_EQ(all.find("hora solar verdadera"), std::string::npos) << all;
    // The clock's hours with sun at Buenos Aires, 6 to 20, and the meridian.
    std::multiset<std::string> hours;
    for (const PlacedLabel& label : chart.labels) {
      if (label.kind == LabelKind::hour) hours.insert(label.text);
    }
    std::multiset<std::string> expected{"mediodía solar"};
    for (int hour = 6; hour <= 20; ++hour) expected.insert(std::to_string(hour));
    EXPECT_EQ(hours, expected);
    const std::multiset<std::string> texts = Texts(words);
    EXPECT_EQ(texts.count("mediodía"), 1u);
    EXPECT_EQ(texts, LabelWords(chart.labels));
  }
}

std::string WordAt(const PdfWord& word) {
  return "\"" + word.text + "\" from (" + std::to_string(word.box.left) + ", " +
         std::to_string(word.box.top) + ") to (" + std::to_string(word.box.right) + ", " +
         std::to_string(word.box.bottom) + ")";
}

// The words as another program reads them from the PDF, with the boxes of the glyphs as they are
// drawn, whatever the labels were measured to be: each word is one of the labels' (two labels
// run together would read as one word), no two of them overlap, and none crosses the frame or
// leaves the page. Every 5 degrees, and where the sky changes its shape or a label once ran into
// another.
TEST(PrintedChartTest, DrawnWordsOverlapNeitherEachOtherNorTheFrame) {
  std::vector<float> latitudes = {-84.5f, -66.55f, 66.55f, -66.56f, 66.56f, -23.44f,
                                  23.44f, -89.9f,  89.9f,  0.001f,  -0.001f};
  for (int latitude = -90; latitude <= 90; latitude += 5) {
    latitudes.push_back(static_cast<float>(latitude));
  }
  TemporaryFolder folder;
  ForEachPrintedChart(
      latitudes, [&](const std::string& name, const ChartPass&, const PrintedChart& chart) {
        SCOPED_TRACE(name);
        const std::vector<PdfWord> words =
            ReadWords(folder, RenderPrintedChart(chart, PrintFormat::pdf));
        EXPECT_EQ(Texts(words), LabelWords(chart.labels));
        const PageSize& page = chart.geometry.page;
        for (size_t i = 0; i < words.size(); ++i) {
          const Box& box = words[i].box;
          EXPECT_NE(SideOfFrame(LabelAreaOf(chart.geometry), box), FrameSide::across)
              << WordAt(words[i]);
          EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= page.width &&
                      box.bottom <= page.height)
              << WordAt(words[i]);
          for (size_t j = i + 1; j < words.size(); ++j) {
            const Box& other = words[j].box;
            EXPECT_FALSE(box.left < other.right && other.left < box.right &&
                         box.top < other.bottom && other.top < box.bottom)
                << WordAt(words[i]) << " " << WordAt(words[j]);
          }
        }
      });
}

// The same in the site's clock time, with summer time, every 10 degrees.
TEST(PrintedChartTest, DrawnWordsInClockTimeOverlapNeitherEachOtherNorTheFrame) {
  std::vector<float> latitudes = {-66.56f, 66.56f, -89.9f, 89.9f};
  for (int latitude = -90; latitude <= 90; latitude += 10) {
    latitudes.push_back(static_cast<float>(latitude));
  }
  TemporaryFolder folder;
  const ClockYear santiago{{-70.67, *TimeZone::Named("America/Santiago", 2026)}, 2026};
  ForEachPrintedChart(
      latitudes,
      [&](const std::string& name, const ChartPass&, const PrintedChart& chart) {
        SCOPED_TRACE(name);
        const std::vector<PdfWord> words =
            ReadWords(folder, RenderPrintedChart(chart, PrintFormat::pdf));
        // pdftotext splits "(UTC−4" after its minus sign in some places: the labels' characters
        // are what must read back, whatever words they fall into.
        const auto characters = [](const std::multiset<std::string>& texts) {
          std::string all;
          for (const std::string& text : texts) all += text;
          std::sort(all.begin(), all.end());
          return all;
        };
        EXPECT_EQ(characters(Texts(words)), characters(LabelWords(chart.labels)));
        for (size_t i = 0; i < words.size(); ++i) {
          const Box& box = words[i].box;
          EXPECT_NE(SideOfFrame(LabelAreaOf(chart.geometry), box), FrameSide::across)
              << WordAt(words[i]);
          for (size_t j = i + 1; j < words.size(); ++j) {
            const Box& other = words[j].box;
            EXPECT_FALSE(box.left < other.right && other.left < box.right &&
                         box.top < other.bottom && other.top < box.bottom)
                << WordAt(words[i]) << " " << WordAt(words[j]);
          }
        }
      },
      santiago);
}

// Every 5 degrees, and near the poles and the equator.
std::vector<float> OrientationLatitudes() {
  std::vector<float> latitudes = {89.99f, -89.99f, 0.001f, -0.001f, 23.44f, -23.44f};
  for (int latitude = -90; latitude <= 90; latitude += 5) {
    latitudes.push_back(static_cast<float>(latitude));
  }
  return latitudes;
}

const PlacedLabel* FindLabel(const PrintedChart& chart, LabelKind kind, const std::string& text) {
  for (const PlacedLabel& label : chart.labels) {
    if (label.kind == kind && label.text == text) return &label;
  }
  return nullptr;
}

PagePoint CentreOf(const Box& box) {
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// The orthographic print is a plan: north up, east right, south down, west left, whatever the
// hemisphere; the sun of the morning (the hours before noon) stands east of the meridian, on the
// right, and that of the afternoon on the left.
TEST(PrintedChartTest, OrthographicPrintIsAPlanWithNorthUpAndTheMorningOnTheRight) {
  ForEachPrintedChart(OrientationLatitudes(), [](const std::string& name, const ChartPass&,
                                                 const PrintedChart& chart) {
    if (chart.geometry.kind != PrintedChartKind::orthographic) return;
    SCOPED_TRACE(name);
    const PagePoint zenith = chart.geometry.origin;
    struct Letter {
      const char* text;
      double dx;
      double dy;
    };
    for (const Letter& letter :
         {Letter{"N", 0, -1}, Letter{"E", 1, 0}, Letter{"S", 0, 1}, Letter{"O", -1, 0}}) {
      const PlacedLabel* label = FindLabel(chart, LabelKind::compass, letter.text);
      ASSERT_NE(label, nullptr) << letter.text;
      const PagePoint at = CentreOf(label->box);
      EXPECT_GT((at.x - zenith.x) * letter.dx + (at.y - zenith.y) * letter.dy,
                chart.geometry.frame.Width() / 2)
          << letter.text;
    }
    for (const PageHourLine& line : chart.curves.hourLines) {
      if (line.hour == 12 || line.hour == 24) continue;
      for (const auto& piece : line.pieces) {
        for (const PagePoint& point : piece) {
          if (line.hour < 12) {
            EXPECT_GT(point.x, zenith.x) << "hour " << line.hour;
          } else {
            EXPECT_LT(point.x, zenith.x) << "hour " << line.hour;
          }
        }
      }
    }
  });
}

// The rectangular print is a panorama: the bearing figures rise from left to right, by 30
// degrees, round through north; the sun of the morning stands left of the noon line at a northern
// site, which faces south, and right of it at a southern site or on the equator, which face north.
TEST(PrintedChartTest, RectangularPrintIsAPanoramaWithTheBearingsRisingToTheRight) {
  ForEachPrintedChart(OrientationLatitudes(), [](const std::string& name, const ChartPass& pass,
                                                 const PrintedChart& chart) {
    const ChartGeometry& geometry = chart.geometry;
    if (geometry.kind != PrintedChartKind::rectangular) return;
    SCOPED_TRACE(name);
    std::vector<std::pair<double, int>> bearings;  // page x, figure
    for (const PlacedLabel& label : chart.labels) {
      if (label.kind == LabelKind::figure && label.box.top > geometry.frame.bottom) {
        bearings.push_back({CentreOf(label.box).x, std::stoi(label.text)});
      }
    }
    std::sort(bearings.begin(), bearings.end());
    ASSERT_EQ(bearings.size(), 13u);
    for (size_t i = 1; i < bearings.size(); ++i) {
      EXPECT_EQ((bearings[i].second - bearings[i - 1].second + 360) % 360, 30)
          << bearings[i - 1].second << " then " << bearings[i].second;
    }
    const bool northern = pass.values.latitude < 0;
    const double noonLine = geometry.origin.x;
    for (const PageHourLine& line : chart.curves.hourLines) {
      if (line.hour >= 12) continue;
      for (const auto& piece : line.pieces) {
        for (const PagePoint& point : piece) {
          if (northern) {
            EXPECT_LT(point.x, noonLine) << "hour " << line.hour;
          } else {
            EXPECT_GT(point.x, noonLine) << "hour " << line.hour;
          }
        }
      }
    }
  });
}

// A copy of chart whose labels keep their boxes but say nothing.
PrintedChart WithoutTexts(PrintedChart chart) {
  for (PlacedLabel& label : chart.labels) label.text.clear();
  return chart;
}

// No drawn line runs through a label: with the texts left out, the page is white within every
// label's box, whatever passes near it (curves, hour lines, the meridian's scale, the rings, the
// grid, the frame).
TEST(PrintedChartTest, NoDrawnLineCrossesALabel) {
  std::vector<float> latitudes = {34.5f, -34.5f, 0.0f, 10.0f, -10.0f, 89.99f, -89.99f, 66.55f};
  for (int latitude = -80; latitude <= 80; latitude += 20) latitudes.push_back(latitude);
  TemporaryFolder folder;
  ForEachPrintedChart(
      latitudes, [&](const std::string& name, const ChartPass&, const PrintedChart& chart) {
        if (name.find("letter") != std::string::npos) return;
        SCOPED_TRACE(name);
        const GreyPage page =
            Rasterize(folder, RenderPrintedChart(WithoutTexts(chart), PrintFormat::pdf));
        for (const PlacedLabel& label : chart.labels) {
          const Box within = Grown(label.box, -0.5);
          int inked = 0;
          for (double y = within.top; y <= within.bottom; y += 1 / pixelsPerPoint) {
            for (double x = within.left; x <= within.right; x += 1 / pixelsPerPoint) {
              inked += page.At(static_cast<int>(std::lround(x * pixelsPerPoint)),
                               static_cast<int>(std::lround(y * pixelsPerPoint))) < 250;
            }
          }
          EXPECT_EQ(inked, 0) << "\"" << label.text << "\" at (" << label.box.left << ", "
                              << label.box.top << ")";
        }
      });
}

// The rectangular chart of a northern site faces south, so that its day curves are whole: one
// piece each, with the noon point on the centre line.
TEST(PrintedChartTest, NorthernRectangularChartIsOnePieceAboutTheCentreLine) {
  // Beyond the tropic: closer to it, the sun passes near the zenith, where the day curves break
  // as on the screen.
  for (float latitude : {-30.0f, -34.5f, -45.0f, -60.0f, -66.0f}) {
    SCOPED_TRACE("latitude " + std::to_string(latitude));
    const ChartPass pass = ComputeChartPass(latitude);
    const PrintedChart chart =
        LayOutChart(PrintedChartKind::rectangular, latitude, pass, Paper::a4);
    const double centreLine = (chart.geometry.frame.left + chart.geometry.frame.right) / 2;
    for (const auto& curve : chart.curves.dayCurves) EXPECT_EQ(curve.size(), 1u);
    const auto& noon = chart.curves.hourLines[11].pieces;
    ASSERT_EQ(noon.size(), 1u);
    EXPECT_EQ(noon[0].size(), 19u);
    for (const PagePoint& point : noon[0]) EXPECT_NEAR(point.x, centreLine, 1e-3);
  }
  // Facing north, the same site's chart would be cut at its edges.
  const ChartPass pass = ComputeChartPass(-34.5f);
  PrintedChart southern = LayOutChart(PrintedChartKind::rectangular, 34.5f, pass, Paper::a4);
  southern.curves = ComputePageCurves(southern.geometry, MakeSite(-34.5f), pass.table, nullptr);
  EXPECT_GT(southern.curves.dayCurves[0].size(), 1u);
}

TEST(PrintedChartTest, SvgIsWellFormedAndHasThePdfsLabels) {
  TemporaryFolder folder;
  for (float latitude : {34.5f, -90.0f}) {
    const ChartPass pass = ComputeChartPass(latitude);
    for (PrintedChartKind kind : {PrintedChartKind::orthographic, PrintedChartKind::rectangular}) {
      SCOPED_TRACE("latitude " + std::to_string(latitude));
      const PrintedChart chart = LayOutChart(kind, latitude, pass, Paper::letter);
      const SvgDocument document = ReadSvg(RenderPrintedChart(chart, PrintFormat::svg));
      ASSERT_EQ(document.error, "");
      EXPECT_EQ(document.Named("svg").at(0)->Attribute("width"), "792pt");  // 11 inches
      const std::vector<const Element*> texts = document.Named("text");
      std::multiset<std::string> svgWords;
      for (const Element* text : texts) {
        std::istringstream words(text->text);
        for (std::string word; words >> word;) svgWords.insert(word);
      }
      EXPECT_EQ(svgWords, Texts(ReadWords(folder, RenderPrintedChart(chart, PrintFormat::pdf))));
      EXPECT_EQ(texts.size(), chart.labels.size());
    }
  }
}

TEST(PrintedChartTest, PaperSetsTheLandscapePage) {
  TemporaryFolder folder;
  const ChartPass pass = ComputeChartPass(34.5f);
  struct Case {
    Paper paper;
    const char* size;
  };
  for (const Case& c : {Case{Paper::a4, "841.89 x 595.276 pts (A4)"},
                        Case{Paper::letter, "792 x 612 pts (letter)"}}) {
    const PrintedChart chart = LayOutChart(PrintedChartKind::orthographic, 34.5f, pass, c.paper);
    folder.Write("page.pdf", RenderPrintedChart(chart, PrintFormat::pdf));
    const std::string info = RunCommand("pdfinfo " + folder.PathOf("page.pdf"));
    EXPECT_NE(info.find(c.size), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  }
}

// The README shows the labelled charts of 34.5 as this drawing makes them, in PNG. After an
// intended change to the drawing, rewrite them, then look at them before committing:
//   KORUMBA_UPDATE_GOLDEN=1 build/korumba_tests --gtest_filter='PrintedChartTest.Readme*'
TEST(PrintedChartTest, ReadmePicturesAreTheDrawingOfTheTitleScreensLatitude) {
  const TemporaryFolder folder;
  const ChartPass pass = ComputeChartPass(34.5f);
  for (const auto& [kind, name] :
       {std::pair{PrintedChartKind::orthographic, "impresa-ortografica-34.5.png"},
        std::pair{PrintedChartKind::rectangular, "impresa-rectangular-34.5.png"}}) {
    const PrintedChart chart = LayOutChart(kind, 34.5f, pass, Paper::a4);
    ExpectDocsPicture(name, RasterizeToPng(folder, RenderPrintedChart(chart, PrintFormat::pdf),
                                           docsPixelsPerPoint));
  }
}

// The README's worked example: the rectangular chart of Buenos Aires in the time of its clocks,
// as the export of its README command draws it.
TEST(PrintedChartTest, ReadmePictureIsTheChartOfBuenosAiresInClockTime) {
  const ChartPass pass = ComputeChartPass(34.6f);
  const ClockYear buenosAires{{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2026)},
                              2026};
  const PrintedChart chart =
      LayOutChart(PrintedChartKind::rectangular, 34.6f, pass, Paper::a4, buenosAires, 2026);
  ExpectDocsPicture("impresa-rectangular-reloj-34.6.png",
                    RasterizeToPng(TemporaryFolder(), RenderPrintedChart(chart, PrintFormat::pdf),
                                   docsPixelsPerPoint));
}

}  // namespace
}  // namespace korumba

namespace korumba {
namespace {

// The drawing of a chart of latitude 34.5 as format, after it was drawn in the other format.
std::string DrawnAgain(PrintFormat format) {
  const ChartPass pass = ComputeChartPass(34.5f);
  const PrintedChart chart = LayOutChart(PrintedChartKind::orthographic, 34.5f, pass, Paper::a4);
  RenderPrintedChart(chart, format == PrintFormat::pdf ? PrintFormat::svg : PrintFormat::pdf);
  return RenderPrintedChart(chart, format);
}

TEST(PrintedChartTest, SameChartIsTheSameBytesWhateverWasDrawnBefore) {
  for (PrintFormat format : {PrintFormat::pdf, PrintFormat::svg}) {
    const std::string first = DrawnAgain(format);
    EXPECT_EQ(first, DrawnAgain(format));
    EXPECT_EQ(first.find("CreationDate"), std::string::npos);
  }
}

TEST(PrintedChartTest, PdfCreationDateIsSourceDateEpochWhenItIsAWholeNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "/CreationDate (D:19700101000000Z)"},
      {"1766620800", "/CreationDate (D:20251225000000Z)"},
      {"-1", nullptr},
      {"12x", nullptr},
      {"", nullptr},
  };
  for (const auto& [epoch, date] : cases) {
    setenv("SOURCE_DATE_EPOCH", epoch, 1);
    const std::string pdf = DrawnAgain(PrintFormat::pdf);
    if (date) {
      EXPECT_NE(pdf.find(date), std::string::npos) << epoch;
    } else {
      EXPECT_EQ(pdf.find("CreationDate"), std::string::npos) << epoch;
    }
  }
  unsetenv("SOURCE_DATE_EPOCH");
}

// With a window's masks and their legend, and under the laws whose rings crowd at one end, the
// words still overlap neither each other nor the frame: every 10 degrees.
TEST(PrintedChartTest, DrawnWordsWithAWindowsLegendOverlapNeitherEachOtherNorTheFrame) {
  TemporaryFolder folder;
  for (int latitude = -90; latitude <= 90; latitude += 10) {
    for (const PolarProjection projection :
         {PolarProjection::stereographic, PolarProjection::orthographic}) {
      Site site = MakeSite(static_cast<float>(latitude));
      site.facade = Facade{135, 40, 25, 50};
      site.projection = projection;
      const ChartPass pass = ComputeChartPass(static_cast<float>(latitude));
      for (const PrintedChartKind kind :
           {PrintedChartKind::orthographic, PrintedChartKind::rectangular}) {
        SCOPED_TRACE(std::to_string(latitude) + " kind " + std::to_string(static_cast<int>(kind)));
        const PrintedChart chart = LayOutPrintedChart(kind, site, pass.table, Paper::a4, nullptr);
        const std::vector<PdfWord> words = ReadWords(
            folder, WriteLabelledChart(
                        DrawPrintedChart(chart,
                                         [&](PageDrawing& drawing, const ChartGeometry& geometry) {
                                           DrawShadingMasks(drawing, geometry, *site.facade);
                                         }),
                        PrintFormat::pdf));
        EXPECT_EQ(Texts(words), LabelWords(chart.labels));
        for (size_t i = 0; i < words.size(); ++i) {
          EXPECT_NE(SideOfFrame(LabelAreaOf(chart.geometry), words[i].box), FrameSide::across)
              << WordAt(words[i]);
          for (size_t j = i + 1; j < words.size(); ++j) {
            const Box& box = words[i].box;
            const Box& other = words[j].box;
            EXPECT_FALSE(box.left < other.right && other.left < box.right &&
                         box.top < other.bottom && other.top < box.bottom)
                << WordAt(words[i]) << " " << WordAt(words[j]);
          }
        }
      }
    }
  }
}

// Under each law the orthographic chart's rings, read back from the rasterized page along a
// bearing where nothing else is drawn, and the points of its curves stand where the law's own
// formula puts them, within a quarter of a millimetre.
TEST(PrintedChartTest, EachLawPutsTheRingsAndTheCurvesWhereItsFormulaDoes) {
  TemporaryFolder folder;
  constexpr double tolerance = 0.25 * pointsPerMillimetre;
  const std::optional<PolarProjection> projections[] = {
      std::nullopt, PolarProjection::equidistant, PolarProjection::stereographic,
      PolarProjection::equalArea, PolarProjection::orthographic};
  for (const std::optional<PolarProjection> projection : projections) {
    // A northern site, whose sun never stands to the north-east of the sky's middle.
    Site site = MakeSite(-40);
    site.projection = projection;
    const ChartPass pass = ComputeChartPass(-40);
    const std::vector<LabelledChart> charts = DrawLabelledCharts(site, pass.table, Paper::a4);
    const ChartGeometry geometry =
        MakeChartGeometry(PrintedChartKind::orthographic, site, Paper::a4);
    const GreyPage page =
        Rasterize(folder, WriteLabelledChart(charts[0].drawing, PrintFormat::pdf));
    const double radius = geometry.frame.Width() / 2;
    const PagePoint centre{(geometry.frame.left + geometry.frame.right) / 2,
                           (geometry.frame.top + geometry.frame.bottom) / 2};
    const double across = std::sin(45 * pi / 180);
    // The middles of the runs of grey along the bearing of 45 degrees, as distances from the
    // centre in points.
    std::vector<double> lines;
    double runStart = -1;
    for (double distance = 4; distance < radius - 2; distance += 0.125) {
      const bool grey =
          page.At(static_cast<int>(std::lround((centre.x + distance * across) * pixelsPerPoint)),
                  static_cast<int>(std::lround((centre.y - distance * across) * pixelsPerPoint))) <
          250;
      if (grey && runStart < 0) runStart = distance;
      if (!grey && runStart >= 0) {
        lines.push_back((runStart + distance) / 2);
        runStart = -1;
      }
    }
    for (int altitude = 10; altitude < 90; altitude += 10) {
      const double expected = ShareOfRadius(projection, 90 - altitude) * radius;
      const bool found = std::any_of(lines.begin(), lines.end(), [&](double line) {
        return std::abs(line - expected) <= tolerance;
      });
      EXPECT_TRUE(found) << "ring " << altitude << " expected at " << expected;
    }
    EXPECT_EQ(lines.size(), 8u);
    for (int d = 1; d <= lastDayIndex; d += 3) {
      for (int q = 1; q <= lastQuarterIndex; q += 3) {
        if (!HasSun(pass.table, q, d)) continue;
        const PagePoint point =
            ExpectedSkyPoint(geometry, projection, pass.table.sunAltitude[q][d] * 180 / pi,
                             CompassBearing(pass.table.sunAzimuth[q][d], pass.values.radToDeg));
        EXPECT_TRUE(page.InkNear(point.x * pixelsPerPoint, point.y * pixelsPerPoint,
                                 tolerance * pixelsPerPoint))
            << "day " << d << " quarter " << q;
      }
    }
  }
}

}  // namespace
}  // namespace korumba
