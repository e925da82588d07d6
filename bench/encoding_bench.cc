// One chart as the terminal receives it, in each method, and as a PNG file. The counter "bytes"
// is the size of what is written: the whole frame for a terminal, the file for PNG.
#include <benchmark/benchmark.h>

#include <string>

#include "image/kitty.h"
#include "image/one_bit_image.h"
#include "image/png_image.h"
#include "image/sixel.h"
#include "terminal/frame.h"
#include "tests/support/chart_pass.h"
#include "tests/support/chart_screen.h"

namespace korumba {
namespace {

// A common cell size in pixels: in a window of 120x40 such cells the chart is shown pixel for
// pixel, in one of 80x25 it is shrunk to 512x384.
constexpr PixelSize benchCell{8, 16};

void SetBytes(benchmark::State& state, size_t bytes) {
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The frame that PosixTerminal writes to show the chart, with the picture's memory kept from
// frame to frame as the terminal keeps it.
void BM_ChartFrame(benchmark::State& state, GraphicsMethod method, CellSize window) {
  const auto display = DrawChart(Chart::orthographic, exampleLatitude);
  OneBitImage picture;
  const FrameOptions options{method, benchCell, {}, &picture};
  std::string frame;
  for (auto _ : state) {
    frame = BuildFrame(display, window, options);
    benchmark::DoNotOptimize(frame.data());
  }
  SetBytes(state, frame.size());
}
BENCHMARK_CAPTURE(BM_ChartFrame, braille_80x25, GraphicsMethod::braille, CellSize{80, 25});
BENCHMARK_CAPTURE(BM_ChartFrame, braille_120x40, GraphicsMethod::braille, CellSize{120, 40});
BENCHMARK_CAPTURE(BM_ChartFrame, sixel_80x25, GraphicsMethod::sixel, CellSize{80, 25});
BENCHMARK_CAPTURE(BM_ChartFrame, sixel_120x40, GraphicsMethod::sixel, CellSize{120, 40});
BENCHMARK_CAPTURE(BM_ChartFrame, kitty_80x25, GraphicsMethod::kitty, CellSize{80, 25});
BENCHMARK_CAPTURE(BM_ChartFrame, kitty_120x40, GraphicsMethod::kitty, CellSize{120, 40});

// The encoders alone, on the chart's own 640x480 pixels.
void BM_EncodeSixel(benchmark::State& state) {
  const OneBitImage image =
      ImageOfScreen(DrawChart(Chart::orthographic, exampleLatitude).graphics());
  std::string sixel;
  for (auto _ : state) {
    sixel = EncodeSixel(image);
    benchmark::DoNotOptimize(sixel.data());
  }
  SetBytes(state, sixel.size());
}
BENCHMARK(BM_EncodeSixel);

void BM_KittyShowImage(benchmark::State& state) {
  const OneBitImage image =
      ImageOfScreen(DrawChart(Chart::orthographic, exampleLatitude).graphics());
  std::string kitty;
  for (auto _ : state) {
    kitty = KittyShowImage(image, kittyPictureId, {80, 30});
    benchmark::DoNotOptimize(kitty.data());
  }
  SetBytes(state, kitty.size());
}
BENCHMARK(BM_KittyShowImage);

void BM_EncodePng(benchmark::State& state) {
  const auto display = DrawChart(Chart::orthographic, exampleLatitude);
  std::string png;
  for (auto _ : state) {
    png = EncodePng(display.graphics());
    benchmark::DoNotOptimize(png.data());
  }
  SetBytes(state, png.size());
}
BENCHMARK(BM_EncodePng);

}  // namespace
}  // namespace korumba
