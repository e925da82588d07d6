// A page of a PDF read back as the tests see it, through poppler's pdftoppm and independently of
// the program, which wrote it: grey pixels and a tiny language to look at them, InkNear(x, y, r);
// or the page in colour as a PNG file, for the README's pictures.
#ifndef KORUMBA_TESTS_SUPPORT_PDF_PAGE_H_
#define KORUMBA_TESTS_SUPPORT_PDF_PAGE_H_

#include <string>

#include "tests/support/temporary_folder.h"

namespace korumba {

// The resolution at which the PDFs are read back: 2 pixels a point.
constexpr int dotsPerInch = 144;
constexpr double pixelsPerPoint = dotsPerInch / 72.0;
// A pixel darker than this is ink of the curves, the frame or a text; the light grid is not.
constexpr int inkLevel = 128;

// The standard output of a shell command; a test failure when it does not succeed.
std::string RunCommand(const std::string& command);

// A grey picture of a page, 0 black to 255 white.
struct GreyPage {
  int width = 0;
  int height = 0;
  std::string pixels;
  // The grey at pixel (x, y); white off the page.
  int At(int x, int y) const;
  // Whether some pixel within radius pixels of (x, y) is ink.
  bool InkNear(double x, double y, double radius) const;
};

// The first page of pdf, written into folder and rasterized there at dotsPerInch.
GreyPage Rasterize(const TemporaryFolder& folder, const std::string& pdf);

// The first page of pdf as a PNG file in colour, at pixelsPerPoint, drawn by pdftoppm in folder.
std::string RasterizeToPng(const TemporaryFolder& folder, const std::string& pdf,
                           double pixelsPerPoint);

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_PDF_PAGE_H_
