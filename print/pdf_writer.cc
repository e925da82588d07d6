#include "print/pdf_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/system_error.h"
#include "base/utf8.h"
#include "print/font_subset.h"

namespace korumba {
namespace {

// The page's text, mostly numbers, and the fonts compress to about a third at zlib's fastest
// level, which takes a fraction of the time of its default for a few per cent more bytes.
constexpr int compressionLevel = Z_BEST_SPEED;

// The glyphs of one face that the page shows, with the character each first showed; then, once
// the face is cut down, the subset's number of each.
struct FaceGlyphs {
  std::vector<unsigned> glyphs;
  std::vector<char32_t> codes;
  std::unordered_map<unsigned, unsigned> subsetNumber;

  void Use(unsigned glyph, char32_t code) {
    if (subsetNumber.emplace(glyph, 0).second) {
      glyphs.push_back(glyph);
      codes.push_back(code);
    }
  }

  // Puts the glyphs in the order of their numbers: pages that show the same glyphs in another
  // order (the charts of two latitudes) embed the same subset, which is then cut only once.
  void SortByNumber() {
    std::vector<std::pair<unsigned, char32_t>> pairs;
    for (size_t i = 0; i < glyphs.size(); ++i) pairs.push_back({glyphs[i], codes[i]});
    std::sort(pairs.begin(), pairs.end());
    for (size_t i = 0; i < pairs.size(); ++i) std::tie(glyphs[i], codes[i]) = pairs[i];
  }
};

void AppendNumber(std::string& out, double value) {
  AppendCoordinate(out, value);
  out += ' ';
}

void AppendHex4(std::string& out, unsigned value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(value >> shift) & 0xF];
}

// A PDF string of text in parentheses, its delimiters and backslashes escaped.
std::string PdfString(std::string_view text) {
  std::string out = "(";
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

std::string Compressed(std::string_view data) {
  uLongf size = compressBound(data.size());
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), data.size(),
                compressionLevel) != Z_OK) {
    throw SystemError(SystemErrorMessage("dibujar", "la carta", ENOMEM));
  }
  out.resize(size);
  return out;
}

// The page's content: the operators that draw each item, in page points with y downward (the
// first operator turns PDF's upward y over).
class ContentWriter {
 public:
  ContentWriter(const PageSize& page, const PrintFaces& faces, std::vector<FaceGlyphs>& glyphs)
      : faces_(faces), glyphs_(glyphs) {
    out_ += "1 0 0 -1 0 ";
    AppendNumber(out_, page.height);
    out_ += "cm\n1 g 0 0 ";
    AppendNumber(out_, page.width);
    AppendNumber(out_, page.height);
    out_ += "re f\n1 J 1 j\n";
    page_ = page;
  }

  void operator()(const StrokedPath& item) {
    const bool translucent = Translucent(item.colour);
    AppendColour(item.colour, "RG\n");
    AppendNumber(out_, item.width);
    out_ += "w\n";
    AppendPath(item.path);
    out_ += "S\n";
    if (translucent) out_ += "Q\n";
  }

  void operator()(const FilledPath& item) {
    const bool translucent = Translucent(item.colour);
    AppendColour(item.colour, "rg\n");
    AppendPath(item.path);
    out_ += item.evenOdd ? "f*\n" : "f\n";
    if (translucent) out_ += "Q\n";
  }

  void operator()(const ClipBegin& clip) {
    out_ += "q\n";
    // The grid's and the hour lines' clips keep off the same holes.
    if (!lastClip_ || !SameBoxes(lastClip_->holes, clip.holes)) {
      lastRegion_ = ClipRegion(page_, clip.holes);
      lastClip_ = &clip;
    }
    for (const Box& box : lastRegion_) {
      AppendNumber(out_, box.left);
      AppendNumber(out_, box.top);
      AppendNumber(out_, box.Width());
      AppendNumber(out_, box.Height());
      out_ += "re\n";
    }
    out_ += "W n\n";
  }

  void operator()(const ClipEnd&) { out_ += "Q\n"; }

  void operator()(const TextRun& run) {
    const PrintFace& face = faces_.Of(run.bold);
    FaceGlyphs& used = glyphs_[run.bold];
    AppendColour(run.colour, "rg\n");
    out_ += run.bold ? "BT /F1 " : "BT /F0 ";
    AppendNumber(out_, run.size);
    out_ += "Tf 1 0 0 -1 ";
    AppendNumber(out_, run.origin.x);
    AppendNumber(out_, run.origin.y);
    out_ += "Tm <";
    for (const PlacedGlyph& glyph : LayOutGlyphs(face, run.text, run.size, run.origin)) {
      AppendHex4(out_, used.subsetNumber.at(glyph.glyph));
    }
    out_ += "> Tj ET\n";
  }

  // The opacities of the translucent items, each named /A and its index in the page's resources.
  const std::vector<double>& opacities() const { return opacities_; }
  const std::string& text() const { return out_; }

 private:
  // Saves the graphics state and sets the opacity of a translucent colour.
  bool Translucent(const Colour& colour) {
    if (colour.opacity >= 1) return false;
    // Equal opacities share a name: items of 0.5, 0.3 and 0.5 get /A0, /A1 and /A0. On true the
    // caller owes a Q.
    size_t index = 0;
    while (index < opacities_.size() && opacities_[index] != colour.opacity) ++index;
    if (index == opacities_.size()) opacities_.push_back(colour.opacity);
    out_ += "q /A" + std::to_string(index) + " gs\n";
    return true;
  }

  void AppendColour(const Colour& colour, const char* operation) {
    AppendNumber(out_, colour.red);
    AppendNumber(out_, colour.green);
    AppendNumber(out_, colour.blue);
    out_ += operation;
  }

  void AppendPath(const VectorPath& path) {
    const std::vector<PagePoint>& points = path.points();
    size_t next = 0;
    const auto point = [&] {
      AppendNumber(out_, points[next].x);
      AppendNumber(out_, points[next].y);
      ++next;
    };
    for (const VectorPath::Verb verb : path.verbs()) {
      switch (verb) {
        case VectorPath::Verb::move:
          point();
          out_ += "m\n";
          break;
        case VectorPath::Verb::line:
          point();
          out_ += "l\n";
          break;
        case VectorPath::Verb::curve:
          point();
          point();
          point();
          out_ += "c\n";
          break;
        case VectorPath::Verb::close:
          out_ += "h\n";
          break;
      }
    }
  }

  const PrintFaces& faces_;
  std::vector<FaceGlyphs>& glyphs_;
  PageSize page_;
  std::vector<double> opacities_;
  const ClipBegin* lastClip_ = nullptr;
  std::vector<Box> lastRegion_;
  std::string out_;
};

// A PDF file being written: its objects, numbered from 1, and where each begins.
class PdfFile {
 public:
  PdfFile() { bytes_ = "%PDF-1.5\n%\xB5\xED\xAE\xFB\n"; }

  // Returns the number of a new object, to be written later with Object or Stream.
  int Reserve() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size());
  }

  void Object(int number, std::string_view body) {
    Begin(number);
    bytes_ += body;
    bytes_ += "\nendobj\n";
  }

  // A stream of data, compressed; dictionary holds its other entries.
  void Stream(int number, std::string_view data, const std::string& dictionary = "") {
    CompressedStream(number, Compressed(data), dictionary);
  }

  void CompressedStream(int number, std::string_view compressed, const std::string& dictionary) {
    Begin(number);
    bytes_ += "<< /Length " + std::to_string(compressed.size()) + " /Filter /FlateDecode";
    bytes_ += dictionary;
    bytes_ += " >>\nstream\n";
    bytes_ += compressed;
    bytes_ += "\nendstream\nendobj\n";
  }

  std::string Finish(int root, int info) {
    const size_t table = bytes_.size();
    bytes_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets_) {
      std::string entry = std::to_string(offset);
      bytes_ += std::string(10 - entry.size(), '0') + entry + " 00000 n \n";
    }
    bytes_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " +
              Reference(root) + " /Info " + Reference(info) + " >>\nstartxref\n" +
              std::to_string(table) + "\n%%EOF\n";
    return std::move(bytes_);
  }

  static std::string Reference(int number) { return std::to_string(number) + " 0 R"; }

 private:
  void Begin(int number) {
    offsets_[number - 1] = bytes_.size();
    bytes_ += std::to_string(number) + " 0 obj\n";
  }

  std::string bytes_;
  std::vector<size_t> offsets_;
};

int16_t ReadInt16(std::string_view bytes, size_t at) {
  return static_cast<int16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                              static_cast<unsigned char>(bytes[at + 1]));
}

uint32_t ReadUint32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The font's box round all its glyphs (xMin, yMin, xMax, yMax of its head table), in font
// units; zeros when the file has no such table.
std::array<int, 4> FontBox(std::string_view font) {
  if (font.size() < 12) return {};
  const size_t tables = static_cast<size_t>(ReadInt16(font, 4)) & 0xFFFF;
  for (size_t entry = 12; entry + 16 <= font.size() && entry < 12 + 16 * tables; entry += 16) {
    if (font.substr(entry, 4) != "head") continue;
    const size_t head = ReadUint32(font, entry + 8);
    if (head + 44 > font.size()) return {};
    return {ReadInt16(font, head + 36), ReadInt16(font, head + 38), ReadInt16(font, head + 40),
            ReadInt16(font, head + 42)};
  }
  return {};
}

// Six capitals that name a subset by its glyphs, as PDF asks of an embedded subset's name.
std::string SubsetTag(const std::vector<unsigned>& glyphs) {
  uint64_t hash = 14695981039346656037u;
  for (const unsigned glyph : glyphs) hash = (hash ^ glyph) * 1099511628211u;
  std::string tag;
  for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
  return tag;
}

// Numbers each glyph that the page uses as the subset numbers it: its place in glyphs.
void NumberSubset(FaceGlyphs& used, const std::vector<unsigned>& glyphs) {
  for (size_t number = 0; number < glyphs.size(); ++number) {
    used.subsetNumber[glyphs[number]] = static_cast<unsigned>(number);
  }
}

// The map from the subset's numbers back to the characters they show.
std::string ToUnicodeMap(const FaceGlyphs& used) {
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // A block holds at most 100 entries.
  for (size_t first = 0; first < used.glyphs.size(); first += 100) {
    const size_t last = std::min(used.glyphs.size(), first + 100);
    map += std::to_string(last - first) + " beginbfchar\n";
    for (size_t i = first; i < last; ++i) {
      map += '<';
      AppendHex4(map, used.subsetNumber.at(used.glyphs[i]));
      map += "> <";
      const char32_t code = used.codes[i];
      if (code > 0xFFFF) {
        AppendHex4(map, 0xD800 + ((code - 0x10000) >> 10));
        AppendHex4(map, 0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        AppendHex4(map, code);
      }
      map += ">\n";
    }
    map += "endbfchar\n";
  }
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// A face's subset as a PDF embeds it: the subset's glyphs, its file compressed, and the map back
// to Unicode compressed.
struct EmbeddedSubset {
  std::vector<unsigned> glyphs;
  size_t fileSize;
  std::string file;
  std::string toUnicode;
};

// The subsets that this process has embedded, by face and glyphs: the charts of a range embed
// the same few again and again, and cutting and compressing them is most of a PDF's own work.
class EmbeddedSubsets {
 public:
  std::shared_ptr<const EmbeddedSubset> Of(const PrintFace& face, FaceGlyphs& used) {
    Key key{&face, used.glyphs, used.codes};
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (const auto found = subsets_.find(key); found != subsets_.end()) return found->second;
    }
    const std::shared_ptr<const EmbeddedSubset> subset = Embed(face, used);
    const std::lock_guard<std::mutex> lock(mutex_);
    // A bound on what is kept, far above what the charts of any latitude and zone need.
    if (subsets_.size() >= 256) subsets_.clear();
    subsets_.emplace(std::move(key), subset);
    return subset;
  }

 private:
  using Key = std::tuple<const PrintFace*, std::vector<unsigned>, std::vector<char32_t>>;

  static std::shared_ptr<const EmbeddedSubset> Embed(const PrintFace& face, FaceGlyphs& used) {
    Result<FontSubset> subset = SubsetTrueTypeFont(face.FileBytes(), used.glyphs);
    if (!subset) {
      throw SystemError("no se pudo incrustar la letra " + face.PostScriptName() + ": " +
                        subset.error());
    }
    NumberSubset(used, subset->glyphs);
    return std::make_shared<const EmbeddedSubset>(
        EmbeddedSubset{subset->glyphs, subset->file.size(), Compressed(subset->file),
                       Compressed(ToUnicodeMap(used))});
  }

  std::mutex mutex_;
  std::map<Key, std::shared_ptr<const EmbeddedSubset>> subsets_;
};

// Writes the face's subset and its dictionaries; returns the number of the font's object.
int WriteFont(PdfFile& file, const PrintFace& face, FaceGlyphs& used) {
  static EmbeddedSubsets embedded;
  const std::shared_ptr<const EmbeddedSubset> subset = embedded.Of(face, used);
  NumberSubset(used, subset->glyphs);
  const double perThousand = 1000.0 / face.UnitsPerEm();
  const std::string name = "/" + SubsetTag(used.glyphs) + "+" + face.PostScriptName();
  const int font = file.Reserve(), cidFont = file.Reserve(), descriptor = file.Reserve(),
            program = file.Reserve(), toUnicode = file.Reserve();
  file.Object(font, "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                        " /Encoding /Identity-H /DescendantFonts [" + PdfFile::Reference(cidFont) +
                        "] /ToUnicode " + PdfFile::Reference(toUnicode) + " >>");
  std::string widths = "[0 [";
  for (const unsigned glyph : subset->glyphs) AppendNumber(widths, face.AdvanceOf(glyph) * 1000);
  widths += "]]";
  file.Object(cidFont,
              "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                  " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                  " /FontDescriptor " +
                  PdfFile::Reference(descriptor) + " /W " + widths + " /CIDToGIDMap /Identity >>");
  std::string box;
  for (const int edge : FontBox(face.FileBytes())) AppendNumber(box, edge * perThousand);
  std::string ascent;
  AppendNumber(ascent, face.Ascent() * 1000);
  std::string descent;
  AppendNumber(descent, -face.Descent() * 1000);
  file.Object(descriptor, "<< /Type /FontDescriptor /FontName " + name + " /Flags 32 /FontBBox [" +
                              box + "] /ItalicAngle 0 /Ascent " + ascent + "/Descent " + descent +
                              "/CapHeight " + ascent + "/StemV 80 /FontFile2 " +
                              PdfFile::Reference(program) + " >>");
  file.CompressedStream(program, subset->file, " /Length1 " + std::to_string(subset->fileSize));
  file.CompressedStream(toUnicode, subset->toUnicode, "");
  return font;
}

}  // namespace

std::string WritePdf(const PageDrawing& drawing, const PrintFaces& faces,
                     const PdfMetadata& metadata) {
  std::vector<FaceGlyphs> glyphs(2);
  for (const DrawingItem& item : drawing.items) {
    const TextRun* run = std::get_if<TextRun>(&item);
    if (!run) continue;
    for (const PlacedGlyph& glyph : LayOutGlyphs(faces.Of(run->bold), run->text, 0, {})) {
      glyphs[run->bold].Use(glyph.glyph, glyph.code);
    }
  }
  for (FaceGlyphs& used : glyphs) used.SortByNumber();
  PdfFile file;
  const int catalog = file.Reserve(), pages = file.Reserve(), page = file.Reserve(),
            content = file.Reserve(), info = file.Reserve();
  std::string fonts;
  for (const bool bold : {false, true}) {
    if (glyphs[bold].glyphs.empty()) continue;
    fonts += bold ? " /F1 " : " /F0 ";
    fonts += PdfFile::Reference(WriteFont(file, faces.Of(bold), glyphs[bold]));
  }
  ContentWriter writer(drawing.page, faces, glyphs);
  for (const DrawingItem& item : drawing.items) std::visit(writer, item);
  file.Stream(content, writer.text());
  std::string states;
  for (size_t i = 0; i < writer.opacities().size(); ++i) {
    states += " /A" + std::to_string(i) + " << /ca ";
    AppendNumber(states, writer.opacities()[i]);
    states += "/CA ";
    AppendNumber(states, writer.opacities()[i]);
    states += ">>";
  }
  std::string size = "[0 0 ";
  AppendNumber(size, drawing.page.width);
  AppendNumber(size, drawing.page.height);
  file.Object(catalog, "<< /Type /Catalog /Pages " + PdfFile::Reference(pages) + " >>");
  file.Object(pages, "<< /Type /Pages /Kids [" + PdfFile::Reference(page) + "] /Count 1 >>");
  file.Object(page, "<< /Type /Page /Parent " + PdfFile::Reference(pages) + " /MediaBox " + size +
                        "] /Resources << /Font <<" + fonts + " >> /ExtGState <<" + states +
                        " >> >> /Contents " + PdfFile::Reference(content) + " >>");
  std::string infoDictionary = "<< /Creator " + PdfString(metadata.creator);
  if (!metadata.creationDate.empty()) {
    infoDictionary += " /CreationDate " + PdfString(metadata.creationDate);
  }
  file.Object(info, infoDictionary + " >>");
  return file.Finish(catalog, info);
}

}  // namespace korumba
