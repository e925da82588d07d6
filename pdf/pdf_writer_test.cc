#include "pdf/pdf_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "fonts/font_files.h"
#include "tests/support/pdf_page.h"
#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

constexpr PageSize page{400, 300};

// A page with a bit of everything: a thick line across, kept off a box in its middle; a dot; a
// translucent square; a line of text in each face.
PageDrawing SamplePage() {
  PageDrawing drawing{page, {}};
  VectorPath line;
  line.MoveTo({50, 100});
  line.LineTo({350, 100});
  drawing.items.push_back(Clipped{{{180, 80, 220, 120}}, {StrokedPath{line, Grey(0), 4}}});
  VectorPath dot;
  AddCircle(dot, {100, 200}, 10);
  drawing.items.push_back(FilledPath{dot, Grey(0)});
  VectorPath square;
  square.MoveTo({250, 180});
  square.LineTo({290, 180});
  square.LineTo({290, 220});
  square.LineTo({250, 220});
  square.Close();
  drawing.items.push_back(FilledPath{square, {0, 0, 0, 0.5}});
  drawing.items.push_back(TextRun{"mediodía 34,5°", false, 12, {60, 260}, Grey(0)});
  drawing.items.push_back(TextRun{"Latitud", true, 10, {250, 40}, Grey(0)});
  return drawing;
}

std::string SamplePdf() {
  return WritePdf(SamplePage(), PrintFontFaces(), {"korumba test", "D:20251225000000Z"});
}

// The pixel of page point (x, y) at the tests' resolution.
int GreyAt(const GreyPage& picture, double x, double y) {
  return picture.At(static_cast<int>(x * pixelsPerPoint), static_cast<int>(y * pixelsPerPoint));
}

TEST(PdfWriterTest, DrawsThePathsWhereTheDrawingPutsThemAndKeepsOffTheHoles) {
  const TemporaryFolder folder;
  const GreyPage picture = Rasterize(folder, SamplePdf());
  EXPECT_EQ(picture.width, page.width * pixelsPerPoint);
  EXPECT_EQ(picture.height, page.height * pixelsPerPoint);
  for (const double x : {60.0, 150.0, 250.0, 340.0}) EXPECT_LT(GreyAt(picture, x, 100), 50) << x;
  for (const double y : {98.5, 101.5}) EXPECT_LT(GreyAt(picture, 120, y), 50) << y;
  EXPECT_GT(GreyAt(picture, 120, 96.5), 200);  // beyond the line's half width
  for (const double x : {185.0, 200.0, 215.0}) EXPECT_GT(GreyAt(picture, x, 100), 250) << x;
  EXPECT_LT(GreyAt(picture, 100, 200), 50);
  EXPECT_LT(GreyAt(picture, 108, 200), 50);
  EXPECT_GT(GreyAt(picture, 112, 200), 200);
  // Half black over white.
  EXPECT_NEAR(GreyAt(picture, 270, 200), 128, 8);
  EXPECT_GT(GreyAt(picture, 30, 30), 250);
}

// A dashed line is inked on its dashes and blank in its gaps, and the line after it is whole.
TEST(PdfWriterTest, DashesADashedLineAndOnlyIt) {
  PageDrawing drawing{page, {}};
  VectorPath dashed;
  dashed.MoveTo({20, 50});
  dashed.LineTo({380, 50});
  drawing.items.push_back(StrokedPath{dashed, Grey(0), 2, 10});
  VectorPath solid;
  solid.MoveTo({20, 150});
  solid.LineTo({380, 150});
  drawing.items.push_back(StrokedPath{solid, Grey(0), 2});
  const TemporaryFolder folder;
  const GreyPage picture =
      Rasterize(folder, WritePdf(drawing, PrintFontFaces(), {"korumba test", "D:20251225000000Z"}));
  for (const double x : {25.0, 45.0, 205.0}) EXPECT_LT(GreyAt(picture, x, 50), 80) << x;
  for (const double x : {35.0, 55.0, 215.0}) EXPECT_GT(GreyAt(picture, x, 50), 200) << x;
  for (const double x : {35.0, 55.0, 215.0}) EXPECT_LT(GreyAt(picture, x, 150), 80) << x;
}

TEST(PdfWriterTest, TextCanBeReadBackAtItsPlaceInItsEmbeddedFaces) {
  const TemporaryFolder folder;
  folder.Write("page.pdf", SamplePdf());
  EXPECT_EQ(
      RunCommand("pdftotext -layout " + folder.PathOf("page.pdf") + " - | tr -s ' \\n\\f' ' '"),
      " Latitud mediodía 34,5° ");
  const std::string boxes = RunCommand("pdftotext -bbox " + folder.PathOf("page.pdf") + " -");
  // The first word starts at the run's origin, and its box holds the baseline.
  const size_t word = boxes.find(">mediodía<");
  ASSERT_NE(word, std::string::npos) << boxes;
  const size_t line = boxes.rfind("<word", word);
  double xMin, yMin, xMax, yMax;
  ASSERT_EQ(
      std::sscanf(boxes.c_str() + line, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                  &xMin, &yMin, &xMax, &yMax),
      4);
  EXPECT_NEAR(xMin, 60, 0.01);
  EXPECT_LT(yMin, 260);
  EXPECT_GT(yMax, 260);
  EXPECT_NEAR(xMax - xMin, TextAdvance(PrintFontFace(false), "mediodía", 12), 0.01);
  const std::string fonts = RunCommand("pdffonts " + folder.PathOf("page.pdf"));
  for (const char* name : {"+DejaVuSans ", "+DejaVuSans-Bold "}) {
    const size_t at = fonts.find(name);
    ASSERT_NE(at, std::string::npos) << fonts;
    const std::string row = fonts.substr(at, fonts.find('\n', at) - at);
    EXPECT_NE(row.find("CID TrueType"), std::string::npos) << row;
    EXPECT_NE(row.find("yes yes yes"), std::string::npos) << row;  // embedded, subset, Unicode
  }
}

TEST(PdfWriterTest, SaysWhoMadeItAndWhenAndIsTheSameEveryTime) {
  const TemporaryFolder folder;
  const std::string pdf = SamplePdf();
  EXPECT_EQ(pdf, SamplePdf());
  folder.Write("page.pdf", pdf);
  const std::string info = RunCommand("pdfinfo -isodates " + folder.PathOf("page.pdf"));
  EXPECT_NE(info.find("Creator:         korumba test\n"), std::string::npos) << info;
  EXPECT_NE(info.find("CreationDate:    2025-12-25T00:00:00Z\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       400 x 300 pts"), std::string::npos) << info;
  const std::string undated = WritePdf(SamplePage(), PrintFontFaces(), {"korumba test", ""});
  EXPECT_EQ(undated.find("CreationDate"), std::string::npos);
  // No errors from poppler on the file as a whole.
  EXPECT_EQ(RunCommand("pdftoppm -r 10 " + folder.PathOf("page.pdf") + " " + folder.PathOf("tiny") +
                       " 2>&1"),
            "");
}

// The embedded font program of a PDF: the stream after /Length1.
std::string FontProgram(const std::string& pdf) {
  const size_t dictionary = pdf.find("/Length1");
  const size_t start = pdf.find("stream\n", dictionary) + 7;
  return pdf.substr(start, pdf.find("\nendstream", start) - start);
}

TEST(PdfWriterTest, PagesThatShowTheSameGlyphsEmbedTheSameSubset) {
  const auto pdfOf = [](const char* text) {
    PageDrawing drawing{page, {}};
    drawing.items.push_back(TextRun{text, false, 12, {60, 260}, Grey(0)});
    return WritePdf(drawing, PrintFontFaces(), {"korumba", ""});
  };
  const std::string first = pdfOf("10° abril");
  EXPECT_FALSE(FontProgram(first).empty());
  EXPECT_EQ(FontProgram(first), FontProgram(pdfOf("abril 01°")));
  EXPECT_NE(FontProgram(first), FontProgram(pdfOf("abril 02°")));
  const TemporaryFolder folder;
  folder.Write("page.pdf", pdfOf("abril 01°"));
  EXPECT_EQ(RunCommand("pdftotext " + folder.PathOf("page.pdf") + " - | tr -d '\\f\\n'"),
            "abril 01°");
}

// Clips nest, each ending with what it holds, and a text's opacity is honoured as a path's: the
// page's graphics states balance, which poppler checks as it draws.
TEST(PdfWriterTest, ClipsNestAndTranslucentTextIsHalfInked) {
  PageDrawing drawing{page, {}};
  VectorPath line;
  line.MoveTo({20, 100});
  line.LineTo({380, 100});
  const StrokedPath stroke{line, Grey(0), 6};
  drawing.items.push_back(
      Clipped{{{50, 90, 100, 110}}, {Clipped{{{150, 90, 200, 110}}, {stroke}}}});
  drawing.items.push_back(Clipped{{}, {}});
  // Across both holes again, after the clips have ended.
  VectorPath below;
  below.MoveTo({20, 150});
  below.LineTo({380, 150});
  drawing.items.push_back(StrokedPath{below, Grey(0), 6});
  drawing.items.push_back(TextRun{"\u2588", true, 80, {250, 280}, {0, 0, 0, 0.5}});
  const std::string pdf = WritePdf(drawing, PrintFontFaces(), {"korumba", ""});
  const TemporaryFolder folder;
  folder.Write("page.pdf", pdf);
  EXPECT_EQ(RunCommand("pdftoppm -r 10 " + folder.PathOf("page.pdf") + " " + folder.PathOf("tiny") +
                       " 2>&1"),
            "");
  const GreyPage picture = Rasterize(folder, pdf);
  EXPECT_LT(GreyAt(picture, 30, 100), 50);
  EXPECT_GT(GreyAt(picture, 75, 100), 250);   // the outer hole
  EXPECT_GT(GreyAt(picture, 175, 100), 250);  // the inner one
  EXPECT_LT(GreyAt(picture, 300, 100), 50);
  for (const double x : {30.0, 75.0, 175.0, 300.0}) EXPECT_LT(GreyAt(picture, x, 150), 50) << x;
  // The full block, half black over white.
  EXPECT_NEAR(GreyAt(picture, 270, 250), 128, 8);
}

TEST(PdfWriterTest, APageWithoutTextHasNoFonts) {
  PageDrawing drawing{page, {}};
  VectorPath line;
  line.MoveTo({0, 0});
  line.LineTo({10, 10});
  drawing.items.push_back(StrokedPath{line, Grey(0.5), 1});
  const std::string pdf = WritePdf(drawing, PrintFontFaces(), {"korumba", ""});
  EXPECT_EQ(pdf.find("/FontFile2"), std::string::npos);
  const TemporaryFolder folder;
  EXPECT_LT(GreyAt(Rasterize(folder, pdf), 5, 5), 200);
}

}  // namespace
}  // namespace korumba
