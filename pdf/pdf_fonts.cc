#include "pdf/pdf_fonts.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "base/system_error.h"
#include "fonts/font_subset.h"

namespace korumba {
namespace {

// Six capitals that name a subset by its glyphs, as PDF asks of an embedded subset's name.
std::string SubsetTag(const std::vector<unsigned>& glyphs) {
  uint64_t hash = 14695981039346656037u;
  for (const unsigned glyph : glyphs) hash = (hash ^ glyph) * 1099511628211u;
  std::string tag;
  for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
  return tag;
}

// Numbers each glyph that the page uses as the subset numbers it: its place in glyphs.
void NumberSubset(PdfFaceGlyphs& used, const std::vector<unsigned>& glyphs) {
  for (size_t number = 0; number < glyphs.size(); ++number) {
    used.subsetNumber[glyphs[number]] = static_cast<unsigned>(number);
  }
}

// The map from the subset's numbers back to the characters they show.
std::string ToUnicodeMap(const PdfFaceGlyphs& used) {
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
  std::shared_ptr<const EmbeddedSubset> SubsetFor(const FontFace& face, PdfFaceGlyphs& used) {
    Key key{&face, used.glyphs, used.codes};
    if (const auto found = subsets_.find(key); found != subsets_.end()) return found->second;
    const std::shared_ptr<const EmbeddedSubset> subset = Embed(face, used);
    // A bound on what is kept, far above what the charts of any latitude and zone need.
    if (subsets_.size() >= 256) subsets_.clear();
    subsets_.emplace(std::move(key), subset);
    return subset;
  }

 private:
  using Key = std::tuple<const FontFace*, std::vector<unsigned>, std::vector<char32_t>>;

  static std::shared_ptr<const EmbeddedSubset> Embed(const FontFace& face, PdfFaceGlyphs& used) {
    Result<FontSubset> subset = SubsetTrueTypeFont(face.FileBytes(), used.glyphs);
    if (!subset) {
      throw SystemError("no se pudo incrustar la letra " + face.PostScriptName() + ": " +
                        subset.error());
    }
    NumberSubset(used, subset->glyphs);
    return std::make_shared<const EmbeddedSubset>(
        EmbeddedSubset{subset->glyphs, subset->file.size(), CompressedPdfStream(subset->file),
                       CompressedPdfStream(ToUnicodeMap(used))});
  }

  std::map<Key, std::shared_ptr<const EmbeddedSubset>> subsets_;
};

}  // namespace

void PdfFaceGlyphs::SortByNumber() {
  std::vector<std::pair<unsigned, char32_t>> pairs;
  for (size_t i = 0; i < glyphs.size(); ++i) pairs.push_back({glyphs[i], codes[i]});
  std::sort(pairs.begin(), pairs.end());
  for (size_t i = 0; i < pairs.size(); ++i) std::tie(glyphs[i], codes[i]) = pairs[i];
}

int WritePdfFont(PdfFile& file, const FontFace& face, PdfFaceGlyphs& used) {
  static EmbeddedSubsets embedded;
  const std::shared_ptr<const EmbeddedSubset> subset = embedded.SubsetFor(face, used);
  NumberSubset(used, subset->glyphs);
  const double perThousand = 1000.0 / face.UnitsPerEm();
  const std::string name = "/" + SubsetTag(used.glyphs) + "+" + face.PostScriptName();
  const int font = file.Reserve(), cidFont = file.Reserve(), descriptor = file.Reserve(),
            program = file.Reserve(), toUnicode = file.Reserve();
  file.Object(font, "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                        " /Encoding /Identity-H /DescendantFonts [" + PdfFile::Reference(cidFont) +
                        "] /ToUnicode " + PdfFile::Reference(toUnicode) + " >>");
  std::string widths = "[0 [";
  for (const unsigned glyph : subset->glyphs) AppendPdfNumber(widths, face.AdvanceOf(glyph) * 1000);
  widths += "]]";
  file.Object(cidFont,
              "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                  " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                  " /FontDescriptor " +
                  PdfFile::Reference(descriptor) + " /W " + widths + " /CIDToGIDMap /Identity >>");
  std::string box;
  for (const int edge : face.BoundingBox()) AppendPdfNumber(box, edge * perThousand);
  std::string ascent;
  AppendPdfNumber(ascent, face.Ascent() * 1000);
  std::string descent;
  AppendPdfNumber(descent, -face.Descent() * 1000);
  file.Object(descriptor, "<< /Type /FontDescriptor /FontName " + name + " /Flags 32 /FontBBox [" +
                              box + "] /ItalicAngle 0 /Ascent " + ascent + "/Descent " + descent +
                              "/CapHeight " + ascent + "/StemV 80 /FontFile2 " +
                              PdfFile::Reference(program) + " >>");
  file.CompressedStream(program, subset->file, " /Length1 " + std::to_string(subset->fileSize));
  file.CompressedStream(toUnicode, subset->toUnicode, "");
  return font;
}

}  // namespace korumba
