#include "svg/svg_writer.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <variant>
#include <vector>

#include "base/utf8.h"

namespace korumba {
namespace {

// Bytes reserved ahead for each part of the document: a little more than they usually take, so
// that the document is written without growing its string.
constexpr size_t bytesPerPoint = 20;
constexpr size_t bytesPerVerb = 2;
constexpr size_t bytesPerElement = 200;
constexpr size_t bytesPerHole = 100;
constexpr size_t bytesPerGlyphUse = 100;

// A glyph of one of the two faces, as its symbol's id names it: glyph0-G or glyph1-G.
struct GlyphKey {
  bool bold;
  unsigned glyph;
  unsigned long long Packed() const { return 2ull * glyph + (bold ? 1 : 0); }
};

template <typename Point>
void AppendPoint(std::string& out, Point point) {
  AppendCoordinate(out, point.x);
  out += ' ';
  AppendCoordinate(out, point.y);
}

// Writes the segments of a path as SVG's path data, one verb and its points after another.
template <typename Point>
class PathDataWriter {
 public:
  explicit PathDataWriter(std::string& out) : out_(out) {}
  void Move(Point to) { Segment("M ", {to}); }
  void Line(Point to) { Segment("L ", {to}); }
  void Curve(Point first, Point second, Point to) { Segment("C ", {first, second, to}); }
  void Close() { Segment("Z", {}); }

 private:
  void Segment(const char* verb, std::initializer_list<Point> points) {
    if (!first_) out_ += ' ';
    first_ = false;
    out_ += verb;
    bool firstPoint = true;
    for (const Point& point : points) {
      if (!firstPoint) out_ += ' ';
      firstPoint = false;
      AppendPoint(out_, point);
    }
  }

  std::string& out_;
  bool first_ = true;
};

template <typename Point>
void AppendPathData(std::string& out, const BezierPath<Point>& path) {
  WalkPath(path, PathDataWriter<Point>(out));
}

template <typename Point>
size_t PathBytes(const BezierPath<Point>& path) {
  return bytesPerElement + path.points().size() * bytesPerPoint +
         path.verbs().size() * bytesPerVerb;
}
void AppendColour(std::string& out, const Colour& colour) {
  out += "rgb(";
  AppendCoordinate(out, 100 * colour.red);
  out += "%,";
  AppendCoordinate(out, 100 * colour.green);
  out += "%,";
  AppendCoordinate(out, 100 * colour.blue);
  out += "%)";
}

// An opacity of 1 is SVG's default and is left out.
void AppendOpacity(std::string& out, std::string_view attribute, double opacity) {
  if (opacity >= 1) return;
  out += ' ';
  out += attribute;
  out += "=\"";
  AppendCoordinate(out, opacity);
  out += '"';
}

// The scale of a glyph's outline from font units to points is a few thousandths, which a
// coordinate's thousandth would round by a tenth: it is written as the shortest decimal that reads
// back as the same double.
void AppendScale(std::string& out, double scale) {
  char digits[64];
  const auto result =
      std::to_chars(digits, digits + sizeof digits, scale, std::chars_format::fixed);
  out.append(digits, result.ptr);
}

void AppendUnsigned(std::string& out, size_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

void AppendGlyphId(std::string& out, GlyphKey key) {
  out += key.bold ? "glyph1-" : "glyph0-";
  AppendUnsigned(out, key.glyph);
}

bool IsXmlCharacter(char32_t code) {
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Appends text as the content of an element: its markup characters escaped, and whatever XML
// cannot hold (malformed bytes, most control characters) as U+FFFD.
void AppendEscaped(std::string& out, std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = at;
    const std::optional<char32_t> code = DecodeUtf8(text, at);
    if (!code || !IsXmlCharacter(*code)) {
      AppendUtf8(replacementCharacter, out);
    } else if (*code == '&') {
      out += "&amp;";
    } else if (*code == '<') {
      out += "&lt;";
    } else if (*code == '>') {
      out += "&gt;";
    } else {
      out.append(text.substr(start, at - start));
    }
  }
}

// The page less the holes, as boxes (ClipRegion): renderers that mishandle a clip path with holes
// or its clip-rule clip plain boxes alike.
VectorPath PageWithHoles(const PageSize& page, const std::vector<Box>& holes) {
  VectorPath path;
  for (const Box& box : ClipRegion(page, holes)) {
    path.MoveTo({box.left, box.top});
    path.LineTo({box.right, box.top});
    path.LineTo({box.right, box.bottom});
    path.LineTo({box.left, box.bottom});
    path.Close();
  }
  return path;
}

// Writes one document. The drawing is read twice: first for what the definitions hold (the
// glyphs in the order of their first use, the clips) and for the size to reserve, then item by
// item in the order drawn.
class SvgWriter {
 public:
  SvgWriter(const PageDrawing& drawing, const FontFaces& faces)
      : drawing_(drawing), faces_(faces) {}

  std::string Write() {
    const size_t bytes = Survey();
    out_.reserve(bytes);
    WriteHeader();
    WriteDefinitions();
    out_ += "<rect x=\"0\" y=\"0\" width=\"";
    AppendCoordinate(out_, drawing_.page.width);
    out_ += "\" height=\"";
    AppendCoordinate(out_, drawing_.page.height);
    out_ += "\" fill=\"rgb(100%,100%,100%)\"/>\n";
    for (const DrawingItem& item : drawing_.items) std::visit(*this, item);
    WriteTextLayer();
    out_ += "</svg>\n";
    return std::move(out_);
  }

  void operator()(const StrokedPath& stroked) {
    if (stroked.path.empty()) return;
    out_ += "<path fill=\"none\" stroke-width=\"";
    AppendCoordinate(out_, stroked.width);
    out_ += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke=\"";
    AppendColour(out_, stroked.colour);
    out_ += '"';
    AppendOpacity(out_, "stroke-opacity", stroked.colour.opacity);
    if (stroked.dash > 0) {
      out_ += " stroke-dasharray=\"";
      AppendCoordinate(out_, stroked.dash);
      out_ += ' ';
      AppendCoordinate(out_, stroked.dash);
      out_ += '"';
    }
    WritePathData(stroked.path);
  }

  void operator()(const FilledPath& filled) {
    if (filled.path.empty()) return;
    out_ += "<path fill=\"";
    AppendColour(out_, filled.colour);
    out_ += '"';
    AppendOpacity(out_, "fill-opacity", filled.colour.opacity);
    if (filled.evenOdd) out_ += " fill-rule=\"evenodd\"";
    WritePathData(filled.path);
  }

  void operator()(const Clipped& clipped) {
    out_ += "<g clip-path=\"url(#clip";
    AppendUnsigned(out_, clipNumbers_[clipsBegun_++]);
    out_ += ")\">\n";
    for (const DrawingItem& item : clipped.items) std::visit(*this, item);
    out_ += "</g>\n";
  }

  void operator()(const TextRun& run) {
    const std::vector<PlacedGlyph>& glyphs = layouts_[textsWritten_++];
    const FontFace& face = faces_.Face(run.bold);
    const double scale = run.size / face.UnitsPerEm();
    bool opened = false;
    // The group scales and flips the font's units onto the page at the run's origin; each glyph
    // stands at its advance from there, in font units.
    for (const PlacedGlyph& placed : glyphs) {
      if (face.OutlineOf(placed.glyph).empty()) continue;
      if (!opened) {
        out_ += "<g fill=\"";
        AppendColour(out_, run.colour);
        out_ += '"';
        AppendOpacity(out_, "fill-opacity", run.colour.opacity);
        out_ += " transform=\"matrix(";
        AppendScale(out_, scale);
        out_ += ",0,0,";
        AppendScale(out_, -scale);
        out_ += ',';
        AppendCoordinate(out_, run.origin.x);
        out_ += ',';
        AppendCoordinate(out_, run.origin.y);
        out_ += ")\">\n";
        opened = true;
      }
      out_ += "<use xlink:href=\"#";
      AppendGlyphId(out_, {run.bold, placed.glyph});
      out_ += '"';
      if (const double advance = (placed.x - run.origin.x) / scale; advance != 0) {
        out_ += " x=\"";
        AppendCoordinate(out_, advance);
        out_ += '"';
      }
      out_ += "/>\n";
    }
    if (opened) out_ += "</g>\n";
  }

 private:
  // Lays out every text, gathers the glyphs and the clips, and returns the bytes to reserve.
  size_t Survey() {
    std::unordered_set<unsigned long long> seen;
    return 2 * bytesPerElement + Survey(drawing_.items, seen);
  }

  // The items in the order they are drawn, those a clip holds after the clip.
  size_t Survey(const std::vector<DrawingItem>& items,
                std::unordered_set<unsigned long long>& seen) {
    size_t bytes = 0;
    for (const DrawingItem& item : items) {
      if (const auto* clipped = std::get_if<Clipped>(&item)) {
        bytes += SurveyClip(*clipped) + Survey(clipped->items, seen);
      } else if (const auto* run = std::get_if<TextRun>(&item)) {
        bytes += SurveyText(*run, seen);
      } else if (const auto* stroked = std::get_if<StrokedPath>(&item)) {
        bytes += PathBytes(stroked->path);
      } else if (const auto* filled = std::get_if<FilledPath>(&item)) {
        bytes += PathBytes(filled->path);
      }
    }
    return bytes;
  }

  // Clips of the same holes (the grid's and the hour lines') share one definition.
  size_t SurveyClip(const Clipped& clipped) {
    const auto same = std::find_if(clips_.begin(), clips_.end(), [&](const Clipped* known) {
      return SameBoxes(known->holes, clipped.holes);
    });
    clipNumbers_.push_back(same - clips_.begin() + 1);
    if (same != clips_.end()) return 0;
    clips_.push_back(&clipped);
    return 2 * bytesPerElement + clipped.holes.size() * bytesPerHole;
  }

  size_t SurveyText(const TextRun& run, std::unordered_set<unsigned long long>& seen) {
    const FontFace& face = faces_.Face(run.bold);
    layouts_.push_back(LayOutGlyphs(face, run.text, run.size, run.origin.x));
    size_t bytes = 2 * bytesPerElement + 2 * run.text.size();
    for (const PlacedGlyph& placed : layouts_.back()) {
      bytes += bytesPerGlyphUse;
      const GlyphKey key{run.bold, placed.glyph};
      const GlyphOutline& outline = face.OutlineOf(placed.glyph);
      if (!outline.empty() && seen.insert(key.Packed()).second) {
        glyphs_.push_back(key);
        bytes += PathBytes(outline);
      }
    }
    return bytes;
  }

  void WriteHeader() {
    out_ +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"";
    AppendCoordinate(out_, drawing_.page.width);
    out_ += "pt\" height=\"";
    AppendCoordinate(out_, drawing_.page.height);
    out_ += "pt\" viewBox=\"0 0 ";
    AppendCoordinate(out_, drawing_.page.width);
    out_ += ' ';
    AppendCoordinate(out_, drawing_.page.height);
    out_ += "\" version=\"1.1\">\n";
  }

  // The glyphs' outlines stay in font units, y up as the font has them: each use scales and
  // flips its glyph onto the page.
  void WriteDefinitions() {
    out_ += "<defs>\n";
    for (const GlyphKey key : glyphs_) {
      out_ += "<symbol overflow=\"visible\" id=\"";
      AppendGlyphId(out_, key);
      out_ += "\"><path d=\"";
      AppendPathData(out_, faces_.Face(key.bold).OutlineOf(key.glyph));
      out_ += "\"/></symbol>\n";
    }
    for (size_t i = 0; i < clips_.size(); ++i) {
      out_ += "<clipPath id=\"clip";
      AppendUnsigned(out_, i + 1);
      out_ += "\"><path d=\"";
      AppendPathData(out_, PageWithHoles(drawing_.page, clips_[i]->holes));
      out_ += "\"/></clipPath>\n";
    }
    out_ += "</defs>\n";
  }

  void WritePathData(const VectorPath& path) {
    out_ += " d=\"";
    AppendPathData(out_, path);
    out_ += "\"/>\n";
  }

  // The glyphs are outlines, which no reader takes for text: the texts go in once more as text
  // elements without ink.
  void WriteTextLayer() {
    out_ += "<g fill-opacity=\"0\" font-family=\"DejaVu Sans\">\n";
    ForEachText(drawing_.items, [&](const TextRun& run) {
      out_ += "<text x=\"";
      AppendCoordinate(out_, run.origin.x);
      out_ += "\" y=\"";
      AppendCoordinate(out_, run.origin.y);
      out_ += "\" font-size=\"";
      AppendCoordinate(out_, run.size);
      out_ += run.bold ? "\" font-weight=\"bold\">" : "\">";
      AppendEscaped(out_, run.text);
      out_ += "</text>\n";
    });
    out_ += "</g>\n";
  }

  const PageDrawing& drawing_;
  const FontFaces& faces_;
  std::string out_;
  std::vector<GlyphKey> glyphs_;
  std::vector<const Clipped*> clips_;  // each set of holes once
  std::vector<size_t> clipNumbers_;    // the number of each clip's definition, in drawing order
  std::vector<std::vector<PlacedGlyph>> layouts_;
  size_t clipsBegun_ = 0;
  size_t textsWritten_ = 0;
};

}  // namespace

std::string WriteSvg(const PageDrawing& drawing, const FontFaces& faces) {
  return SvgWriter(drawing, faces).Write();
}

}  // namespace korumba
