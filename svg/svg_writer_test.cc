/*
 * Builds small drawings by hand, writes them through WriteSvg with fake font faces and reads the
 * result back, so that most checks compare elements and numbers instead of raw text. The fixture
 * turns a list of items into a document on one page size. ReadSvg parses it, Drawn picks out the
 * paths that stand for drawing items, and ReadPathData turns path data back into a VectorPath that
 * ExpectSamePath holds against the expected one. The elements are expected in document order, with
 * parents given as indices, and several tests rely on this to tell nesting and numbering.
 */
#include "svg/svg_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fake_font_face.h"
#include "tests/support/svg_document.h"

namespace korumba {
namespace {

// A4 on its side. Neither length fits three decimals, so the page's own size tests the rounding
// too: the writer gives 841.89 and 595.276.
constexpr PageSize a4{841.8897637795, 595.2755905512};
// How far a written coordinate may stand from the drawing's: half of its last written digit, and
// the error of the double that stands for a tie.
constexpr double writtenPrecision = 0.0005 + 1e-9;

// A path's data read back: "M x y", "L x y", "C x y x y x y" and "Z", absolute.
VectorPath ReadPathData(const std::string& data) {
  // The stream splits at blanks, so this reads the data only while the writer puts a blank after
  // each letter and between numbers: "M1 2" would come out as the unknown verb "M1". Empty data
  // gives an empty path.
  std::istringstream in(data);
  VectorPath path;
  const auto point = [&in] {
    PagePoint p{};
    in >> p.x >> p.y;
    return p;
  };
  for (std::string verb; in >> verb;) {
    if (verb == "M") {
      path.MoveTo(point());
    } else if (verb == "L") {
      path.LineTo(point());
    } else if (verb == "C") {
      // The control points are read into locals first, because C++ leaves the order in which
      // arguments are evaluated open: three point() calls inside one CurveTo could take the pairs
      // from the stream in any order.
      const PagePoint first = point();
      const PagePoint second = point();
      path.CurveTo(first, second, point());
    } else if (verb == "Z") {
      path.Close();
    } else {
      // ADD_FAILURE records the failure and goes on, which suits a function that returns a value:
      // gtest's fatal assertions need one that returns void. The break keeps one bad verb from
      // setting off a failure for every number behind it.
      ADD_FAILURE() << "unknown verb " << verb << " in " << data;
      break;
    }
  }
  // Running out of data sets both fail and eof, which is the normal end. A point that meets
  // something other than a number sets fail alone; the next verb cannot be read then, the loop
  // ends and the data is reported here.
  EXPECT_FALSE(in.fail() && !in.eof()) << data;
  return path;
}

// The verbs of a path of any units, as numbers.
template <typename Point>
std::vector<int> VerbsOf(const BezierPath<Point>& path) {
  // Plain numbers let a path in page points be compared with one in font units, and gtest can
  // print them when they differ.
  std::vector<int> verbs;
  for (const auto verb : path.verbs()) verbs.push_back(static_cast<int>(verb));
  return verbs;
}

// Compares verbs before points, and with ASSERT, since the loop below indexes both point lists by
// one size. A failed ASSERT leaves this function only; the calling test runs on. No units are
// converted: a glyph's outline is expected in font units exactly as the font gives it.
template <typename Point>
void ExpectSamePath(const std::string& data, const BezierPath<Point>& expected) {
  const VectorPath written = ReadPathData(data);
  ASSERT_EQ(VerbsOf(written), VerbsOf(expected)) << data;
  ASSERT_EQ(written.points().size(), expected.points().size());
  for (size_t i = 0; i < expected.points().size(); ++i) {
    EXPECT_NEAR(written.points()[i].x, expected.points()[i].x, writtenPrecision) << i;
    EXPECT_NEAR(written.points()[i].y, expected.points()[i].y, writtenPrecision) << i;
  }
}

// Needs at least one point, as it takes the front unchecked. The line stays open: there is no
// Close.
VectorPath Polyline(std::vector<PagePoint> points) {
  VectorPath path;
  path.MoveTo(points.front());
  for (size_t i = 1; i < points.size(); ++i) path.LineTo(points[i]);
  return path;
}

// Has to name the corners in the same order as the writer's PageWithHoles, clockwise on the page
// from the top left, because ExpectSamePath compares point by point and would reject the same box
// begun at another corner.
void AddBox(VectorPath& path, const Box& box) {
  path.MoveTo({box.left, box.top});
  path.LineTo({box.right, box.top});
  path.LineTo({box.right, box.bottom});
  path.LineTo({box.left, box.bottom});
  path.Close();
}

class SvgWriterTest : public testing::Test {
 protected:
  std::string Write(const std::vector<DrawingItem>& items) const {
    return WriteSvg({a4, items}, faces_);
  }
  // The elements that the drawing's items are written as, in order.
  static std::vector<const Element*> Drawn(const SvgDocument& document) {
    // The pointers lead into the document's own elements, so the document must outlive the result
    // and stay unchanged.
    std::vector<const Element*> drawn;
    for (const Element& element : document.elements) {
      // Paths inside a symbol or a clipPath are definitions and are passed over. The page's
      // background is a rect and a placed glyph is a use, so what remains are the stroked and
      // filled paths. Testing the name first means that ParentOf is not asked about the root.
      if (element.name == "path" && document.ParentOf(element).name != "symbol" &&
          document.ParentOf(element).name != "clipPath") {
        drawn.push_back(&element);
      }
    }
    return drawn;
  }

  const FakeFontFace regular_{false};
  const FakeFontFace bold_{true};
  // Stands after the two faces it is built from, since members are initialised in the order of
  // their declaration.
  const FontFaces faces_{regular_, bold_};
};

TEST_F(SvgWriterTest, GivesThePageInPointsAndPaintsItWhiteFirst) {
  const std::string svg = Write({StrokedPath{Polyline({{1, 2}, {3, 4}}), Grey(0), 1}});
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u) << svg;
  const SvgDocument document = ReadSvg(svg);
  ASSERT_EQ(document.error, "");
  const Element& root = document.elements.at(0);
  EXPECT_EQ(root.name, "svg");
  EXPECT_EQ(root.Attribute("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(root.Attribute("xmlns:xlink"), "http://www.w3.org/1999/xlink");
  EXPECT_EQ(root.Attribute("width"), "841.89pt");
  EXPECT_EQ(root.Attribute("height"), "595.276pt");
  EXPECT_EQ(root.Attribute("viewBox"), "0 0 841.89 595.276");
  EXPECT_EQ(root.Attribute("version"), "1.1");
  std::vector<const Element*> children;
  for (const Element& element : document.elements) {
    // A parent is an index into elements and the root has index 0, so these are the root's direct
    // children, without what the groups and definitions hold.
    if (element.parent == 0) children.push_back(&element);
  }
  ASSERT_EQ(children.size(), 4u);  // defs, the page, the path, the text layer
  EXPECT_EQ(children[0]->name, "defs");
  const Element& page = *children[1];
  EXPECT_EQ(page.name, "rect");
  // Comparing the whole map also catches an attribute too many, which looking them up one by one
  // would miss.
  EXPECT_EQ(page.attributes, (std::map<std::string, std::string>{{"x", "0"},
                                                                 {"y", "0"},
                                                                 {"width", "841.89"},
                                                                 {"height", "595.276"},
                                                                 {"fill", "rgb(100%,100%,100%)"}}));
  EXPECT_EQ(children[2]->name, "path");
}

TEST_F(SvgWriterTest, PathsGiveBackTheirPointsAndTheirPaint) {
  VectorPath mixed;
  // Coordinates that three decimals cannot hold, among them a tiny negative and 1e-9, must come
  // back within writtenPrecision. The second MoveTo opens another subpath after the Close and
  // leaves it open, so a Z in the middle of the data is covered as well.
  mixed.MoveTo({12.3456789, 500.0004});
  mixed.LineTo({-0.0001, 841.8897});
  mixed.CurveTo({100.25, 0.5}, {200.125, 300.0625}, {1e-9, 595.2756});
  mixed.Close();
  mixed.MoveTo({1, 1});
  mixed.LineTo({2, 2});
  VectorPath circle;
  AddCircle(circle, {300.1234, 200.9876}, 1.4);
  struct Case {
    DrawingItem item;
    const VectorPath* path;
    std::map<std::string, std::string> attributes;  // all but d
  };
  // Each map is the complete set besides d, so it also states what must be left out: an opacity of
  // 1, a dash of 0 and evenOdd when false. Colours are rounded as percentages: 0.123456 becomes
  // 12.3456 and is written as 12.346%.
  const Case cases[] = {
      {StrokedPath{mixed, Grey(0.2), 0.75},
       &mixed,
       {{"fill", "none"},
        {"stroke-width", "0.75"},
        {"stroke-linecap", "round"},
        {"stroke-linejoin", "round"},
        {"stroke", "rgb(20%,20%,20%)"}}},
      {StrokedPath{circle, {1, 0.5, 0.123456, 0.5}, 1.2},
       &circle,
       {{"fill", "none"},
        {"stroke-width", "1.2"},
        {"stroke-linecap", "round"},
        {"stroke-linejoin", "round"},
        {"stroke", "rgb(100%,50%,12.346%)"},
        {"stroke-opacity", "0.5"}}},
      {StrokedPath{mixed, Grey(0.2), 0.75, 2.5},
       &mixed,
       {{"fill", "none"},
        {"stroke-width", "0.75"},
        {"stroke-linecap", "round"},
        {"stroke-linejoin", "round"},
        {"stroke", "rgb(20%,20%,20%)"},
        {"stroke-dasharray", "2.5 2.5"}}},
      {FilledPath{circle, Grey(0), false}, &circle, {{"fill", "rgb(0%,0%,0%)"}}},
      {FilledPath{mixed, {0.9, 0.8, 0.7, 0.25}, true},
       &mixed,
       {{"fill", "rgb(90%,80%,70%)"}, {"fill-opacity", "0.25"}, {"fill-rule", "evenodd"}}},
  };
  std::vector<DrawingItem> items;
  for (const Case& c : cases) items.push_back(c.item);
  // Nothing to draw, nothing written.
  items.push_back(StrokedPath{VectorPath(), Grey(0), 1});
  const SvgDocument document = ReadSvg(Write(items));
  ASSERT_EQ(document.error, "");
  const std::vector<const Element*> drawn = Drawn(document);
  // The empty path added last would make the count one too high if it were written.
  ASSERT_EQ(drawn.size(), std::size(cases));
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(i);
    // A copy, because d is compared by its numbers and then removed before the rest is compared as
    // text.
    std::map<std::string, std::string> attributes = drawn[i]->attributes;
    ExpectSamePath(attributes["d"], *cases[i].path);
    attributes.erase("d");
    EXPECT_EQ(attributes, cases[i].attributes);
  }
}

TEST_F(SvgWriterTest, ClipsAreThePageLessTheHolesAndNest) {
  const Box a{10, 20, 30.5, 40.25};
  const Box b{100, 100, 150, 110};
  const Box c{120.125, 105, 200, 130};  // overlapping b
  const StrokedPath line{Polyline({{0, 0}, {800, 500}}), Grey(0), 1};
  const SvgDocument document = ReadSvg(
      Write({Clipped{{a}, {line, Clipped{{b, c}, {line}}, line}}, line, Clipped{{}, {line}}}));
  ASSERT_EQ(document.error, "");
  // Definitions are numbered by first use, a clip before the clips inside it: {a} is 1, the nested
  // {b, c} is 2. The clip without holes still gets a definition, number 3.
  const std::vector<std::vector<Box>> holes = {{a}, {b, c}, {}};
  const std::vector<const Element*> clips = document.Named("clipPath");
  ASSERT_EQ(clips.size(), holes.size());
  for (size_t i = 0; i < clips.size(); ++i) {
    EXPECT_EQ(clips[i]->Attribute("id"), "clip" + std::to_string(i + 1));
    EXPECT_EQ(document.ParentOf(*clips[i]).name, "defs");
  }
  const std::vector<const Element*> clipOutlines = [&] {
    std::vector<const Element*> found;
    for (const Element* path : document.Named("path")) {
      if (document.ParentOf(*path).name == "clipPath") found.push_back(path);
    }
    return found;
  }();
  ASSERT_EQ(clipOutlines.size(), holes.size());
  for (size_t i = 0; i < holes.size(); ++i) {
    SCOPED_TRACE(i);
    // The holes are already cut away by splitting the page into boxes, so the path needs no fill
    // rule to leave them out.
    EXPECT_FALSE(clipOutlines[i]->Has("clip-rule"));
    VectorPath expected;
    // The boxes come from ClipRegion, as they do in the writer, so this compares how they are
    // written: their order, corners and numbers.
    for (const Box& box : ClipRegion(a4, holes[i])) AddBox(expected, box);
    ExpectSamePath(clipOutlines[i]->Attribute("d"), expected);
  }
  // One entry for each drawn line, outermost clip first: before the nested clip, inside it, after
  // it but still in the first clip, between the two outer clips, and in the clip without holes.
  const std::vector<std::vector<std::string>> expectedClips = {
      {"url(#clip1)"}, {"url(#clip1)", "url(#clip2)"}, {"url(#clip1)"}, {}, {"url(#clip3)"}};
  const std::vector<const Element*> drawn = Drawn(document);
  ASSERT_EQ(drawn.size(), expectedClips.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(document.ClipsRound(*drawn[i]), expectedClips[i]) << i;
  }
}

TEST_F(SvgWriterTest, ClipsOfTheSameHolesShareOneDefinition) {
  const Box a{10, 20, 30.5, 40.25};
  const Box b{100, 100, 150, 110};
  const StrokedPath line{Polyline({{0, 0}, {800, 500}}), Grey(0), 1};
  const SvgDocument document =
      ReadSvg(Write({Clipped{{a, b}, {line}}, Clipped{{b}, {line}}, Clipped{{a, b}, {line}}}));
  ASSERT_EQ(document.error, "");
  // Three clips need two definitions, as sharing goes by the whole set of holes: {a, b} is 1, {b}
  // is 2 although b also occurs in the first, and the second {a, b} goes back to 1.
  EXPECT_EQ(document.Named("clipPath").size(), 2u);
  const std::vector<const Element*> drawn = Drawn(document);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(document.ClipsRound(*drawn[0]), std::vector<std::string>{"url(#clip1)"});
  EXPECT_EQ(document.ClipsRound(*drawn[1]), std::vector<std::string>{"url(#clip2)"});
  EXPECT_EQ(document.ClipsRound(*drawn[2]), std::vector<std::string>{"url(#clip1)"});
}

// A clip ends with what it holds: what follows it is drawn outside it.
TEST_F(SvgWriterTest, ClipsEndWithWhatTheyHold) {
  const StrokedPath line{Polyline({{0, 0}, {800, 500}}), Grey(0), 1};
  const SvgDocument document =
      ReadSvg(Write({line, Clipped{{{1, 1, 2, 2}}, {line, Clipped{{}, {line}}}}, line}));
  ASSERT_EQ(document.error, "");
  // The last line must have no clips at all, which shows that both groups were closed before it.
  const std::vector<std::vector<std::string>> expectedClips = {
      {}, {"url(#clip1)"}, {"url(#clip1)", "url(#clip2)"}, {}};
  const std::vector<const Element*> drawn = Drawn(document);
  ASSERT_EQ(drawn.size(), expectedClips.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(document.ClipsRound(*drawn[i]), expectedClips[i]) << i;
  }
  // The text layer stands outside every clip.
  const std::vector<const Element*> groups = document.Named("g");
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups.back()->Attribute("fill-opacity"), "0");
  EXPECT_EQ(groups.back()->parent, 0);
}

// The six numbers of "matrix(a,b,c,d,e,f)".
std::vector<double> MatrixOf(const std::string& transform) {
  std::vector<double> numbers;
  // Anything else gives an empty list, which the caller's check for six numbers reports. An empty
  // string fails the first test, so back() is not reached for it.
  if (transform.rfind("matrix(", 0) != 0 || transform.back() != ')') return numbers;
  // Drops the 7 characters of "matrix(" and the closing bracket, 8 in all: "matrix(1,0)" has 11
  // characters and leaves the 3 of "1,0".
  std::istringstream in(transform.substr(7, transform.size() - 8));
  for (std::string number; std::getline(in, number, ',');) numbers.push_back(std::stod(number));
  return numbers;
}

TEST_F(SvgWriterTest, GlyphsAreDefinedOnceAndPlacedWhereTheirLayoutPutsThem) {
  // Both letters occur in both faces, a letter repeats within and across runs, one run holds
  // nothing but spaces, and 10.0004 is an origin that rounding moves to 10.
  const std::vector<TextRun> runs = {{"ab a", false, 10, {100, 50}, Grey(0)},
                                     {"ba", true, 12.5, {200.25, 80.125}, {1, 0, 0, 0.5}},
                                     {"   ", false, 9, {1, 1}, Grey(0)},
                                     {"aab", false, 7.3, {10.0004, 500}, Grey(0.5)}};
  const SvgDocument document = ReadSvg(Write({runs.begin(), runs.end()}));
  ASSERT_EQ(document.error, "");

  // Every glyph with an outline, in the order placed, and the symbols they need in the order of
  // their first use.
  struct Use {
    std::string id;
    const TextRun* run;
    PlacedGlyph placed;
  };
  std::vector<Use> uses;
  std::vector<std::string> symbolIds;
  for (const TextRun& run : runs) {
    for (const PlacedGlyph& placed :
         LayOutGlyphs(faces_.Face(run.bold), run.text, run.size, run.origin.x)) {
      if (placed.glyph == fakeSpaceGlyph) continue;
      const std::string id = (run.bold ? "glyph1-" : "glyph0-") + std::to_string(placed.glyph);
      uses.push_back({id, &run, placed});
      // A linear search in a vector keeps the order of first use, which is the order the symbols
      // must have; a set would lose it.
      if (std::find(symbolIds.begin(), symbolIds.end(), id) == symbolIds.end())
        symbolIds.push_back(id);
    }
  }
  // Guards the test's own data: a and b in each of the two faces. The last run adds none, as its
  // glyphs are known from the first.
  ASSERT_EQ(symbolIds.size(), 4u);

  const std::vector<const Element*> symbols = document.Named("symbol");
  ASSERT_EQ(symbols.size(), symbolIds.size());
  for (size_t i = 0; i < symbols.size(); ++i) {
    SCOPED_TRACE(symbolIds[i]);
    EXPECT_EQ(symbols[i]->Attribute("id"), symbolIds[i]);
    EXPECT_EQ(symbols[i]->Attribute("overflow"), "visible");
    EXPECT_EQ(document.ParentOf(*symbols[i]).name, "defs");
    const Use& first = *std::find_if(uses.begin(), uses.end(),
                                     [&](const Use& use) { return use.id == symbolIds[i]; });
    // A symbol's path is its first child and so the next element in document order. The distance
    // from the start of the array gives the symbol's index.
    const Element& outline = document.elements.at(
        static_cast<size_t>(std::distance(document.elements.data(), symbols[i])) + 1);
    ASSERT_EQ(outline.name, "path");
    ExpectSamePath(outline.Attribute("d"),
                   faces_.Face(first.run->bold).OutlineOf(first.placed.glyph));
  }

  const std::vector<const Element*> written = document.Named("use");
  ASSERT_EQ(written.size(), uses.size());
  for (size_t i = 0; i < uses.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(written[i]->Attribute("xlink:href"), "#" + uses[i].id);
    // The group's matrix takes the glyph's x, in font units, to its place on the page.
    const Element& group = document.ParentOf(*written[i]);
    const std::vector<double> matrix = MatrixOf(group.Attribute("transform"));
    ASSERT_EQ(matrix.size(), 6u) << group.Attribute("transform");
    // 2048 has to match the fake faces' UnitsPerEm, by which the writer divides the size. For size
    // 10 the scale is 0.0048828125; rounded like a coordinate it would be 0.005, over 2% off,
    // which the relative tolerance below rules out.
    const double scale = uses[i].run->size / 2048;
    EXPECT_NEAR(matrix[0], scale, scale * 1e-12);
    EXPECT_EQ(matrix[1], 0);
    EXPECT_EQ(matrix[2], 0);
    EXPECT_NEAR(matrix[3], -scale, scale * 1e-12);
    // The writer leaves x out when the advance is zero, as for a glyph standing at the run's
    // origin.
    const double x = written[i]->Has("x") ? std::stod(written[i]->Attribute("x")) : 0;
    EXPECT_NEAR(matrix[4] + x * matrix[0], uses[i].placed.x, writtenPrecision);
    EXPECT_NEAR(matrix[5], uses[i].run->origin.y, writtenPrecision);
    EXPECT_FALSE(written[i]->Has("transform"));
    EXPECT_EQ(group.Attribute("fill"), uses[i].run == &runs[1]   ? "rgb(100%,0%,0%)"
                                       : uses[i].run == &runs[3] ? "rgb(50%,50%,50%)"
                                                                 : "rgb(0%,0%,0%)");
    EXPECT_EQ(group.Attribute("fill-opacity"), uses[i].run == &runs[1] ? "0.5" : "");
  }
  // One group for each text with ink, and none for the spaces.
  std::set<int> groups;
  // Uses of one run share their parent, so the distinct parent indices count the groups: three for
  // four runs, the run of spaces having none.
  for (const Element* use : written) groups.insert(use->parent);
  EXPECT_EQ(groups.size(), 3u);
}

TEST_F(SvgWriterTest, TextLayerHoldsEveryTextEscapedAfterTheDrawing) {
  // The third text holds a control character and a stray byte, each of which must become one
  // U+FFFD. The empty text still gets its element, and the path between the texts must not break
  // up the layer.
  const std::vector<DrawingItem> items = {
      TextRun{"a & b", false, 7, {1.5, 2.25}, Grey(0)},
      StrokedPath{Polyline({{0, 0}, {1, 1}}), Grey(0), 1},
      TextRun{"<10°> \"ok\"", true, 7.5, {300.1234, 400}, Grey(0)},
      TextRun{"x\x01y\xFF", false, 7, {0, 0}, Grey(0)},
      TextRun{"", false, 7, {5, 5}, Grey(0)},
  };
  const std::string svg = Write(items);
  // Escapes are looked for in the raw bytes, because the parsed text compared below has them
  // resolved.
  EXPECT_NE(svg.find("a &amp; b"), std::string::npos);
  EXPECT_NE(svg.find("&lt;10°&gt;"), std::string::npos);
  const SvgDocument document = ReadSvg(svg);
  ASSERT_EQ(document.error, "");
  const struct {
    std::string text, x, y, size;
    bool bold;
  } expected[] = {{"a & b", "1.5", "2.25", "7", false},
                  {"<10°> \"ok\"", "300.123", "400", "7.5", true},
                  {"x\uFFFDy\uFFFD", "0", "0", "7", false},
                  {"", "5", "5", "7", false}};
  const std::vector<const Element*> texts = document.Named("text");
  ASSERT_EQ(texts.size(), std::size(expected));
  const Element& layer = document.ParentOf(*texts[0]);
  EXPECT_EQ(layer.Attribute("fill-opacity"), "0");
  EXPECT_EQ(layer.Attribute("font-family"), "DejaVu Sans");
  // Text elements have no children, so if the layer is the last thing in the document it stands
  // just before its texts, at the size less their number less one.
  EXPECT_EQ(&layer, &document.elements[document.elements.size() - texts.size() - 1]);
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(&document.ParentOf(*texts[i]), &layer);
    EXPECT_EQ(texts[i]->text, expected[i].text);
    EXPECT_EQ(texts[i]->Attribute("x"), expected[i].x);
    EXPECT_EQ(texts[i]->Attribute("y"), expected[i].y);
    EXPECT_EQ(texts[i]->Attribute("font-size"), expected[i].size);
    EXPECT_EQ(texts[i]->Attribute("font-weight"), expected[i].bold ? "bold" : "");
  }
}

TEST_F(SvgWriterTest, TheSameDrawingIsTheSameBytesWhateverWasWrittenBefore) {
  VectorPath circle;
  AddCircle(circle, {400, 300}, 200);
  const std::vector<DrawingItem> chart = {
      Clipped{{{10, 10, 50, 20}, {60, 10, 90, 20}}, {StrokedPath{circle, Grey(0.8), 0.4}}},
      TextRun{"12 h", true, 7.5, {100, 100}, Grey(0)},
      Clipped{{{100, 90, 130, 102}}, {FilledPath{circle, Grey(0.9), true}}},
      TextRun{"21 jun · 22 dic", false, 7, {200, 100}, Grey(0)},
  };
  const std::string first = Write(chart);
  // Writes a different glyph and clip in between: a glyph list or clip counter that outlived a
  // call would change the ids or definitions of the second chart.
  const std::string other = Write({TextRun{"zzz", true, 9, {1, 1}, Grey(0)}, Clipped{}});
  EXPECT_NE(other, first);
  EXPECT_EQ(Write(chart), first);
}

}  // namespace
}  // namespace korumba
