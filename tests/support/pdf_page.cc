/*
 * Hands a PDF to pdftoppm through the shell and reads the picture back from the temporary folder.
 * Both rasterizers write chart.pdf before running the tool, so another call with the same folder
 * replaces the earlier files. GreyPage then answers questions about the grey pixels.
 */
#include "tests/support/pdf_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <sstream>

namespace korumba {

std::string RunCommand(const std::string& command) {
  // The deleter closes the pipe if an append throws; otherwise release() hands it to the pclose
  // that checks the exit status, so it is closed once.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return "";
  std::string output;
  char buffer[4096];
  for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
    output.append(buffer, read);
  }
  EXPECT_EQ(pclose(pipe.release()), 0) << command;
  return output;
}

int GreyPage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 255;
  return static_cast<unsigned char>(pixels[static_cast<size_t>(y) * width + x]);
}

bool GreyPage::InkNear(double x, double y, double radius) const {
  // Whole-pixel offsets in a disc: radius 1.5 tries -1 to 1 each way and keeps (1, 1), as 2 <=
  // 2.25.
  for (int dy = -static_cast<int>(radius); dy <= radius; ++dy) {
    for (int dx = -static_cast<int>(radius); dx <= radius; ++dx) {
      if (dx * dx + dy * dy <= radius * radius &&
          At(static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy) <
              inkLevel) {
        return true;
      }
    }
  }
  return false;
}

GreyPage Rasterize(const TemporaryFolder& folder, const std::string& pdf) {
  folder.Write("chart.pdf", pdf);
  RunCommand("pdftoppm -r " + std::to_string(dotsPerInch) + " -gray -singlefile " +
             folder.PathOf("chart.pdf") + " " + folder.PathOf("page"));
  std::istringstream pgm(folder.Read("page.pgm"));
  std::string magic;
  int maximum = 0;
  GreyPage page;
  pgm >> magic >> page.width >> page.height >> maximum;
  // Drops the one whitespace byte after the maximum, which would otherwise count as the first
  // pixel.
  pgm.get();
  EXPECT_EQ(magic, "P5");
  EXPECT_EQ(maximum, 255);
  page.pixels.assign(std::istreambuf_iterator<char>(pgm), {});
  EXPECT_EQ(page.pixels.size(), static_cast<size_t>(page.width) * page.height);
  return page;
}

std::string RasterizeToPng(const TemporaryFolder& folder, const std::string& pdf,
                           double pixelsPerPoint) {
  folder.Write("chart.pdf", pdf);
  RunCommand("pdftoppm -r " + std::to_string(72 * pixelsPerPoint) + " -png -singlefile " +
             folder.PathOf("chart.pdf") + " " + folder.PathOf("picture"));
  return folder.Read("picture.png");
}

}  // namespace korumba
