// The labelled charts for print: the layout of one chart with its labels placed in solar time,
// both charts of Buenos Aires drawn in its clock time, the layout drawn into PDF and into SVG, the
// subset of the charts' font that a PDF embeds, and a drawing of a chart's size written as SVG; the
// outlines of the glyphs of a chart's labels, decomposed by a face just opened and kept by one that
// has.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "fonts/font_files.h"
#include "fonts/font_subset.h"
#include "fonts/freetype_face.h"
#include "labelled_charts/chart_labels.h"
#include "labelled_charts/labelled_charts.h"
#include "svg/svg_writer.h"
#include "tests/support/chart_pass.h"
#include "tests/support/fake_font_face.h"
#include "tests/support/font_files.h"
#include "tests/support/printed_charts.h"

namespace korumba {
namespace {

void BM_LayOutPrintedChart(benchmark::State& state) {
  const ChartPass pass = ComputeChartPass(exampleLatitude);
  const auto kind = static_cast<PrintedChartKind>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(LayOutChart(kind, exampleLatitude, pass, Paper::a4));
  }
}
BENCHMARK(BM_LayOutPrintedChart)
    ->Arg(static_cast<int>(PrintedChartKind::orthographic))
    ->Arg(static_cast<int>(PrintedChartKind::rectangular))
    ->Unit(benchmark::kMillisecond);

// Both charts of a site, as an export draws them: the clock's hour lines worked out once.
void BM_DrawLabelledChartsInClockTime(benchmark::State& state) {
  const ChartPass pass = ComputeChartPass(34.6f);
  const ClockYear clock{{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2026)}, 2026};
  const Site site = MakeSite(34.6f, clock);
  for (auto _ : state) benchmark::DoNotOptimize(DrawLabelledCharts(site, pass.table, Paper::a4));
}
BENCHMARK(BM_DrawLabelledChartsInClockTime)->Unit(benchmark::kMillisecond);

void BM_RenderPrintedChart(benchmark::State& state) {
  const ChartPass pass = ComputeChartPass(exampleLatitude);
  const PrintedChart chart =
      LayOutChart(PrintedChartKind::orthographic, exampleLatitude, pass, Paper::a4);
  const auto format = static_cast<PrintFormat>(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) bytes = RenderPrintedChart(chart, format).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderPrintedChart)
    ->Arg(static_cast<int>(PrintFormat::pdf))
    ->Arg(static_cast<int>(PrintFormat::svg))
    ->Unit(benchmark::kMillisecond);

// DejaVu Sans cut down to the glyphs of about 60 characters a chart may write, accented letters
// (composite glyphs) among them.
void BM_SubsetTrueTypeFont(benchmark::State& state) {
  const std::string font = DejaVuSansFile(false);
  if (font.empty()) {
    state.SkipWithError("DejaVu Sans is not installed");
    return;
  }
  const std::vector<unsigned> glyphs =
      FreeTypeFace(font).GlyphsOf(U"0123456789 abcdefghijklmnopqrstuvwxyz NSEOLHJ ,.:°−() áéíóúñ");
  size_t bytes = 0;
  for (auto _ : state) bytes = SubsetTrueTypeFont(font, glyphs)->file.size();
  state.counters["wanted"] = static_cast<double>(glyphs.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SubsetTrueTypeFont)->Unit(benchmark::kMicrosecond);
// A drawing of about a orthographic chart's size: 3,800 points of lines and circles, 50 labels,
// and a clip with a hole for each.
PageDrawing ChartSizedDrawing() {
  PageDrawing drawing{PageSizeOf(Paper::a4), {}};
  const PagePoint centre{420.945, 297.637};
  std::vector<Box> holes;
  std::vector<TextRun> texts;
  for (int label = 0; label < 50; ++label) {
    const PagePoint origin{200 + 8.7 * label, 100 + 7.3 * label};
    texts.push_back({label % 2 ? "22 abr · 21 ago" : "13", label % 2 == 0, 7.5, origin, Grey(0)});
    holes.push_back({origin.x - 1, origin.y - 8, origin.x + 60, origin.y + 3});
  }
  VectorPath grid;
  for (int ring = 1; ring < 9; ++ring) AddCircle(grid, centre, 24.63 * ring);
  VectorPath hourLines;
  for (int line = 0; line < 19; ++line) {
    hourLines.MoveTo(centre);
    for (int point = 1; point < 100; ++point) {
      hourLines.LineTo({centre.x + 2.2 * point * std::cos(line * 0.3 + point * 0.001),
                        centre.y + 2.2 * point * std::sin(line * 0.3 + point * 0.001)});
    }
  }
  drawing.items.push_back(
      Clipped{holes, {StrokedPath{grid, Grey(0.8), 0.4}, StrokedPath{hourLines, Grey(0.2), 0.75}}});
  VectorPath dayCurves;
  for (int curve = 0; curve < 7; ++curve) {
    dayCurves.MoveTo({200, 300.0 + curve});
    for (int point = 1; point < 230; ++point) {
      dayCurves.LineTo({200 + point * 1.9317, 300 + curve * 20 - 150 * std::sin(point / 73.0)});
    }
  }
  drawing.items.push_back(StrokedPath{dayCurves, Grey(0), 1.2});
  for (TextRun& text : texts) drawing.items.push_back(std::move(text));
  return drawing;
}

void BM_WriteSvg(benchmark::State& state) {
  const FakeFontFace regular(false);
  const FakeFontFace bold(true);
  const PageDrawing drawing = ChartSizedDrawing();
  size_t bytes = 0;
  for (auto _ : state) bytes = WriteSvg(drawing, {regular, bold}).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteSvg)->Unit(benchmark::kMicrosecond);

// The glyphs of the labels of the orthographic chart of the example latitude, each once: bold or
// not, and its index.
std::vector<std::pair<bool, unsigned>> LabelGlyphs() {
  const ChartPass pass = ComputeChartPass(exampleLatitude);
  const PrintedChart chart =
      LayOutChart(PrintedChartKind::orthographic, exampleLatitude, pass, Paper::a4);
  std::set<std::pair<bool, unsigned>> glyphs;
  for (const PlacedLabel& label : chart.labels) {
    const bool bold = FontOf(label.kind).bold;
    size_t at = 0;
    while (at < label.text.size()) {
      const std::optional<char32_t> code = DecodeUtf8(label.text, at);
      glyphs.insert({bold, PrintFontFace(bold).GlyphOf(code.value_or(0xFFFD))});
    }
  }
  return {glyphs.begin(), glyphs.end()};
}

// Sums the number of points of the outlines of glyphs in faces.
size_t OutlinePoints(const FontFaces& faces, const std::vector<std::pair<bool, unsigned>>& glyphs) {
  size_t points = 0;
  for (const auto& [bold, glyph] : glyphs)
    points += faces.Face(bold).OutlineOf(glyph).points().size();
  return points;
}

std::unique_ptr<FontFace> OpenedAgain(bool bold) {
  return std::move(*OpenFreeTypeFace(PrintFontFace(bold).FileBytes(), "DejaVuSans"));
}

void BM_LabelOutlinesFirst(benchmark::State& state) {
  const std::vector<std::pair<bool, unsigned>> glyphs = LabelGlyphs();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<FontFace> regular = OpenedAgain(false), bold = OpenedAgain(true);
    state.ResumeTiming();
    benchmark::DoNotOptimize(OutlinePoints({*regular, *bold}, glyphs));
    state.PauseTiming();
    regular.reset();
    bold.reset();
    state.ResumeTiming();
  }
  state.counters["glyphs"] = static_cast<double>(glyphs.size());
}
BENCHMARK(BM_LabelOutlinesFirst)->Unit(benchmark::kMicrosecond);

void BM_LabelOutlinesKept(benchmark::State& state) {
  const std::vector<std::pair<bool, unsigned>> glyphs = LabelGlyphs();
  const FontFaces faces = PrintFontFaces();
  OutlinePoints(faces, glyphs);
  for (auto _ : state) benchmark::DoNotOptimize(OutlinePoints(faces, glyphs));
  state.counters["glyphs"] = static_cast<double>(glyphs.size());
}
BENCHMARK(BM_LabelOutlinesKept)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korumba
