/*
 * Cuts DejaVu Sans and its bold down with SubsetTrueTypeFont and compares each subset with the
 * whole font in three ways. A small big-endian reader (Number, Directory, TableOf) looks at the
 * raw tables, FreeType loads outlines and composite parts, and poppler draws both fonts on a
 * generated PDF page. The fixture reads the two fonts once and the tests share them without
 * changing them. FontSubset::glyphs ties the sides together, since it turns a glyph number of the
 * subset into one of the original. The last test damages copies of the font and expects an exact
 * message for each.
 */
#include "fonts/font_subset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <utility>

#include "tests/support/font_files.h"
#include "tests/support/pdf_page.h"
#include "tests/support/temporary_folder.h"
#include FT_OUTLINE_H

namespace korumba {
namespace {

// A chart's texts, with the accented letters that DejaVu Sans builds as composite glyphs.
constexpr std::u32string_view chartText =
    U"Latitud −34,5° Sur. Hora solar: 6 7 8 9 10 11 12 h ÁÉÍÓÚ áéíóú ñÑü ¿? 21 de junio";

// Reads size bytes from at as a big-endian number, as TrueType stores them: 01 02 gives 0x0102, or
// 258. With size above 4 the high bytes would be shifted out. A read past the end throws from
// at(), so a short table fails the test instead of giving a stray value.
uint32_t Number(std::string_view bytes, size_t at, size_t size) {
  uint32_t number = 0;
  for (size_t i = 0; i < size; ++i) number = number << 8 | static_cast<uint8_t>(bytes.at(at + i));
  return number;
}

// Sums the bytes as big-endian 32-bit words, wrapping modulo 2^32. The last word is filled up with
// zeros first: 5 bytes are padded to (5 + 3) / 4 * 4 = 8 and read as two words.
uint32_t Checksum(std::string_view bytes) {
  std::string padded(bytes);
  padded.resize((padded.size() + 3) / 4 * 4, '\0');
  uint32_t sum = 0;
  for (size_t at = 0; at < padded.size(); at += 4) sum += Number(padded, at, 4);
  return sum;
}

// One entry of the directory. The checksum is the one the file states, not one computed here, and
// bytes is a view into the file, which must outlive the record.
struct TableRecord {
  uint32_t checksum;
  uint32_t offset;
  std::string_view bytes;
};

// The tables of a font file by tag, in the order of its directory.
std::vector<std::pair<std::string, TableRecord>> Directory(std::string_view file) {
  std::vector<std::pair<std::string, TableRecord>> tables;
  for (uint32_t i = 0; i < Number(file, 4, 2); ++i) {
    // The header takes 12 bytes and each record 16, so the third record starts at 44. Within a
    // record the tag comes first, then the checksum at 4, the offset from the start of the file at
    // 8 and the length at 12.
    const size_t record = 12 + 16 * i;
    const uint32_t offset = Number(file, record + 8, 4);
    tables.push_back(
        {std::string(file.substr(record, 4)),
         {Number(file, record + 4, 4), offset, file.substr(offset, Number(file, record + 12, 4))}});
  }
  return tables;
}

// Gives an empty view when the font has no such table. Two fonts that both lack a table therefore
// compare equal, and reading a number from a missing one throws.
std::string_view TableOf(std::string_view file, const std::string& tag) {
  for (const auto& [name, table] : Directory(file)) {
    if (name == tag) return table.bytes;
  }
  return {};
}

// The left side bearing of glyph in hmtx, read as the font's hhea says.
int LeftSideBearing(std::string_view file, unsigned glyph) {
  const unsigned metrics = Number(TableOf(file, "hhea"), 34, 2);
  const std::string_view hmtx = TableOf(file, "hmtx");
  // The first glyphs have 4 bytes each, advance then bearing; those from metrics on have only a
  // 2-byte bearing. With 10 metrics, glyph 3 has its bearing at 14 and glyph 12 at 40 + 2 * 2 =
  // 44.
  const size_t at = glyph < metrics ? 4 * glyph + 2 : 4 * metrics + 2 * (glyph - metrics);
  // Bearings are signed: the cast turns 0xFFFF into -1.
  return static_cast<int16_t>(Number(hmtx, at, 2));
}

// A glyph's outline and advance in font units, as FreeType loads it without hinting.
struct GlyphShape {
  long advance = 0;
  std::vector<std::pair<long, long>> points;
  std::string tags;
  std::vector<short> contourEnds;
  bool operator==(const GlyphShape&) const = default;
};

// Copies the shape out of the face's slot, which the next load overwrites. A composite glyph comes
// back as one merged outline, so its parts need PartsOf. When loading fails the shape is empty,
// and the recorded failure keeps two empty shapes from passing as equal.
GlyphShape ShapeOf(FT_Face face, unsigned glyph) {
  GlyphShape shape;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) {
    ADD_FAILURE() << "FreeType cannot load glyph " << glyph;
    return shape;
  }
  const FT_Outline& outline = face->glyph->outline;
  shape.advance = face->glyph->metrics.horiAdvance;
  for (int i = 0; i < outline.n_points; ++i) {
    shape.points.push_back({outline.points[i].x, outline.points[i].y});
    shape.tags.push_back(outline.tags[i]);
  }
  shape.contourEnds.assign(outline.contours, outline.contours + outline.n_contours);
  return shape;
}

// The glyphs that glyph is built from, when it is composite.
std::vector<unsigned> PartsOf(FT_Face face, unsigned glyph) {
  std::vector<unsigned> parts;
  // FT_LOAD_NO_RECURSE leaves a composite glyph as a list of its direct parts instead of merging
  // them; parts of parts need a call of their own. A glyph that cannot be loaded gives an empty
  // list, just as a simple one does.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE) != 0) return parts;
  if (face->glyph->format != FT_GLYPH_FORMAT_COMPOSITE) return parts;
  for (FT_UInt i = 0; i < face->glyph->num_subglyphs; ++i) {
    FT_Int part = 0;
    FT_UInt flags = 0;
    FT_Int argument1 = 0, argument2 = 0;
    FT_Matrix transform;
    // FreeType fills in the flags, placement and transform as well, but only the part's number is
    // used.
    FT_Get_SubGlyph_Info(face->glyph, i, &part, &flags, &argument1, &argument2, &transform);
    parts.push_back(static_cast<unsigned>(part));
  }
  return parts;
}

class FontSubsetTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    regular_ = new std::string(DejaVuSansFile(false));
    bold_ = new std::string(DejaVuSansFile(true));
  }
  static void TearDownTestSuite() {
    delete regular_;
    delete bold_;
  }
  void SetUp() override {
    // A fatal failure here keeps the test's body from running, so the tests can rely on both fonts
    // having bytes.
    ASSERT_FALSE(regular_->empty()) << "DejaVu Sans is not installed";
    ASSERT_FALSE(bold_->empty()) << "DejaVu Sans Bold is not installed";
  }
  static const std::string& Font(bool bold) { return bold ? *bold_ : *regular_; }

  static std::string* regular_;
  static std::string* bold_;
};

// Null until SetUpTestSuite runs, so Font may be called only from within the suite's tests.
std::string* FontSubsetTest::regular_ = nullptr;
std::string* FontSubsetTest::bold_ = nullptr;

TEST_F(FontSubsetTest, HoldsNotdefThenTheWantedOnceThenTheirParts) {
  const FreeTypeFace original(Font(false));
  const std::vector<unsigned> letters = original.GlyphsOf(U"íaé");
  ASSERT_FALSE(PartsOf(original.face(), letters[0]).empty()) << "í is not composite";
  ASSERT_FALSE(PartsOf(original.face(), letters[2]).empty()) << "é is not composite";
  // The letter a is wanted twice and .notdef last, yet the subset must begin 0, í, a, é.
  const Result<FontSubset> subset =
      SubsetTrueTypeFont(Font(false), {letters[0], letters[1], letters[2], letters[1], 0});
  ASSERT_TRUE(subset) << subset.error();
  const std::vector<unsigned>& glyphs = subset->glyphs;
  // Guards the begin() + 4 below, and shows that at least one part was added after the wanted
  // glyphs.
  ASSERT_GT(glyphs.size(), 4u);
  EXPECT_EQ(std::vector<unsigned>(glyphs.begin(), glyphs.begin() + 4),
            (std::vector<unsigned>{0, letters[0], letters[1], letters[2]}));
  EXPECT_EQ(std::set<unsigned>(glyphs.begin(), glyphs.end()).size(), glyphs.size());
  // The glyphs after the wanted ones are the parts of the glyphs before them, and nothing else.
  std::set<unsigned> parts;
  // PartsOf goes one level down, but the loop also visits the parts already in the subset, so
  // nested parts are gathered too.
  for (unsigned glyph : glyphs) {
    for (unsigned part : PartsOf(original.face(), glyph)) parts.insert(part);
  }
  for (size_t i = 4; i < glyphs.size(); ++i) EXPECT_TRUE(parts.count(glyphs[i])) << glyphs[i];
  for (unsigned part : parts)
    EXPECT_NE(std::find(glyphs.begin(), glyphs.end(), part), glyphs.end());
  const FreeTypeFace loaded(subset->file);
  ASSERT_NE(loaded.face(), nullptr);
  EXPECT_EQ(loaded.face()->num_glyphs, static_cast<long>(glyphs.size()));
}

// Each glyph of the subset as the original glyph: outline, advance, bearing, and parts that are
// the subset's glyphs of the original's parts. The text's glyphs give a short loca, the whole
// font a long one; the font's last glyphs have no advance of their own in hmtx.
TEST_F(FontSubsetTest, EachGlyphIsTheOriginalGlyph) {
  for (bool bold : {false, true}) {
    const FreeTypeFace original(Font(bold));
    const unsigned count = static_cast<unsigned>(original.face()->num_glyphs);
    std::vector<unsigned> textGlyphs = original.GlyphsOf(chartText);
    textGlyphs.insert(textGlyphs.end(), {count - 1, count - 2});
    std::vector<unsigned> allGlyphs(count);
    // The whole font in reverse: the last glyph becomes 1 and glyph g becomes count - g, while
    // .notdef, wanted last, must still come first. Nearly every part number in a composite glyph
    // thus has to change.
    for (unsigned glyph = 0; glyph < count; ++glyph) allGlyphs[glyph] = count - 1 - glyph;
    for (const std::vector<unsigned>& wanted : {textGlyphs, allGlyphs}) {
      const Result<FontSubset> subset = SubsetTrueTypeFont(Font(bold), wanted);
      ASSERT_TRUE(subset) << subset.error();
      const FreeTypeFace loaded(subset->file);
      ASSERT_NE(loaded.face(), nullptr);
      ASSERT_EQ(loaded.face()->num_glyphs, static_cast<long>(subset->glyphs.size()));
      // The field at 50 in head is loca's format: 0 for 16-bit entries that hold half the offset,
      // 1 for 32-bit ones. The short form reaches only 131070 bytes into glyf.
      EXPECT_EQ(Number(TableOf(subset->file, "head"), 50, 2), wanted.size() == count ? 1u : 0u);
      for (unsigned glyph = 0; glyph < subset->glyphs.size(); ++glyph) {
        const unsigned source = subset->glyphs[glyph];
        ASSERT_EQ(ShapeOf(loaded.face(), glyph), ShapeOf(original.face(), source)) << source;
        EXPECT_EQ(LeftSideBearing(subset->file, glyph), LeftSideBearing(Font(bold), source));
        std::vector<unsigned> parts = PartsOf(loaded.face(), glyph);
        // Turns the subset's numbers back into the original's, so that the lists can be compared;
        // at() throws if a part points beyond the subset.
        for (unsigned& part : parts) part = subset->glyphs.at(part);
        EXPECT_EQ(parts, PartsOf(original.face(), source)) << source;
      }
    }
  }
}

TEST_F(FontSubsetTest, FileHasTheTablesOfASubsetSortedPaddedAndSummed) {
  const FreeTypeFace original(Font(true));
  const Result<FontSubset> subset = SubsetTrueTypeFont(Font(true), original.GlyphsOf(chartText));
  ASSERT_TRUE(subset) << subset.error();
  const std::string& file = subset->file;
  std::vector<std::string> tags;
  for (const auto& [tag, table] : Directory(file)) {
    tags.push_back(tag);
    EXPECT_EQ(table.offset % 4, 0u) << tag;
    // head's checksum is that of the table with a checkSumAdjustment of 0.
    std::string bytes(table.bytes);
    // The adjustment is derived from the sum of the whole file, which includes this checksum, so
    // it has to count as zero here.
    if (tag == "head") bytes.replace(8, 4, 4, '\0');
    EXPECT_EQ(table.checksum, Checksum(bytes)) << tag;
  }
  // Comparing the whole list checks both that no table is missing or extra and that the directory
  // is sorted by tag, as the format requires. Tags have four bytes, hence the space in "cvt ".
  EXPECT_EQ(tags, (std::vector<std::string>{"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca",
                                            "maxp", "post", "prep"}));
  // The adjustment in head is chosen so that the whole file, summed with it in place, gives this
  // constant of the TrueType format.
  EXPECT_EQ(Checksum(file), 0xB1B0AFBAu);
  EXPECT_EQ(file.size() % 4, 0u);
  const size_t count = subset->glyphs.size();
  EXPECT_EQ(Number(TableOf(file, "maxp"), 4, 2), count);
  // Each glyph has a full metric of its own, so hmtx takes 4 bytes a glyph. The short loca takes 2
  // bytes an entry and has one entry more than there are glyphs, for the end of the last: 50
  // glyphs would give 200 and 102 bytes.
  EXPECT_EQ(Number(TableOf(file, "hhea"), 34, 2), count);
  EXPECT_EQ(TableOf(file, "hmtx").size(), 4 * count);
  EXPECT_EQ(TableOf(file, "loca").size(), 2 * (count + 1));
  EXPECT_EQ(TableOf(file, "post").size(), 32u);
  EXPECT_EQ(Number(TableOf(file, "post"), 0, 4), 0x00030000u);
  for (const std::string tag : {"cvt ", "fpgm", "prep"}) {
    EXPECT_EQ(TableOf(file, tag), TableOf(Font(true), tag)) << tag;
  }
  const Result<FontSubset> again = SubsetTrueTypeFont(Font(true), original.GlyphsOf(chartText));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->file, file);
}

// A PDF page of 600 by 200 points that shows glyphs of font at 60 points, as a CIDFontType2
// whose codes are its glyphs (CIDToGIDMap /Identity), 50 points apart.
std::string PdfShowing(const std::string& font, const std::vector<unsigned>& glyphs) {
  std::ostringstream codes;
  codes << std::hex;
  // Identity-H reads two bytes a code, so each glyph needs exactly four hex digits: 0x1a3 is
  // written 01a3. Glyph numbers must stay below 65536.
  for (unsigned glyph : glyphs)
    codes << (glyph >> 12) << (glyph >> 8 & 15) << (glyph >> 4 & 15) << (glyph & 15);
  // No widths are given for single glyphs, so each advances by the default /DW: 833 / 1000 * 60 is
  // about 50 points. The spacing thus does not depend on the font embedded.
  const std::string content = "BT /F 60 Tf 20 70 Td <" + codes.str() + "> Tj ET";
  // The object at index i gets the number i + 1, and references such as 5 0 R rely on that order.
  // The font's bytes, zeros included, go into the last stream unchanged.
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 200] /Contents 4 0 R "
      "/Resources << /Font << /F 5 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H "
      "/DescendantFonts [6 0 R] >>",
      "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans /CIDToGIDMap /Identity "
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /DW 833 "
      "/FontDescriptor 7 0 R >>",
      "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-2090 -948 3673 2524] "
      "/ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 8 0 R >>",
      "<< /Length " + std::to_string(font.size()) + " >>\nstream\n" + font + "\nendstream"};
  std::string pdf = "%PDF-1.4\n";
  std::ostringstream xref;
  xref << "xref\n0 " << std::size(objects) + 1 << "\n0000000000 65535 f \n";
  for (size_t i = 0; i < std::size(objects); ++i) {
    // Taken before the object is appended, so it is the object's own offset. The first one follows
    // the 9 bytes of the header and is written 0000000009; entries must be exactly 20 bytes long,
    // hence the zeros and the space before the line break.
    xref << std::string(10 - std::to_string(pdf.size()).size(), '0') << pdf.size() << " 00000 n \n";
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xrefAt = pdf.size();
  return pdf + xref.str() + "trailer\n<< /Size " + std::to_string(std::size(objects) + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
}

// poppler draws the subset's glyphs as it draws the same glyphs of the whole font, hinted alike.
TEST_F(FontSubsetTest, PopplerDrawsTheSubsetAsTheWholeFont) {
  const FreeTypeFace original(Font(false));
  const std::vector<unsigned> wanted = original.GlyphsOf(U"Sí, 34°é");
  const Result<FontSubset> subset = SubsetTrueTypeFont(Font(false), wanted);
  ASSERT_TRUE(subset) << subset.error();
  std::vector<unsigned> subsetGlyphs;
  for (unsigned glyph : wanted) {
    // A glyph's place in the list is its number in the subset, which is the code the second page
    // must show: S, wanted first, comes after .notdef and is 1.
    subsetGlyphs.push_back(static_cast<unsigned>(
        std::find(subset->glyphs.begin(), subset->glyphs.end(), glyph) - subset->glyphs.begin()));
  }
  TemporaryFolder folder;
  const GreyPage whole = Rasterize(folder, PdfShowing(Font(false), wanted));
  const GreyPage cut = Rasterize(folder, PdfShowing(subset->file, subsetGlyphs));
  // Two blank pages would compare equal, so the whole font must first leave more than 1000 dark
  // pixels. The cast matters where char is signed: a grey of 200 would be -56 and count as ink.
  EXPECT_TRUE(std::count_if(whole.pixels.begin(), whole.pixels.end(), [](char grey) {
                return static_cast<uint8_t>(grey) < inkLevel;
              }) > 1000);
  EXPECT_EQ(cut.width, whole.width);
  EXPECT_TRUE(cut.pixels == whole.pixels);
}

// The font with its bytes from at on replaced by bytes.
std::string Patched(std::string font, size_t at, std::string_view bytes) {
  // Replaces as many bytes as it puts in, so the font keeps its size and its offsets as long as
  // the patch ends within it. The font is taken by value, leaving the shared one whole.
  font.replace(at, bytes.size(), bytes);
  return font;
}

TEST_F(FontSubsetTest, BrokenFontOrMissingGlyphIsOneSpanishLine) {
  const std::string& font = Font(false);
  const FreeTypeFace original(font);
  const unsigned count = static_cast<unsigned>(original.face()->num_glyphs);
  const unsigned acute = original.GlyphsOf(U"í")[0];
  // Where the glyph í starts in glyf, from the long loca; its first part's number is 12 on.
  const size_t locaAt = TableOf(font, "loca").data() - font.data();
  // TableOf returns views into font itself, so the difference of the pointers is the table's
  // offset in the file.
  const size_t glyfAt = TableOf(font, "glyf").data() - font.data();
  const size_t acuteAt = glyfAt + Number(font, locaAt + 4 * acute, 4);
  std::string random(4000, '\0');
  // The fixed seed gives the same bytes in each run.
  std::mt19937 generator(21);
  for (char& byte : random) byte = static_cast<char>(generator());
  struct Case {
    const char* name;
    std::string file;
    unsigned glyph;
    std::string error;
  };
  // The cuts fall at chosen places: 5 bytes end in the middle of the table count at 4, and 100
  // bytes hold five whole records, up to 12 + 16 * 5 = 92, and part of the sixth. The patches to
  // loca change where a glyph ends, through the entry after its own, or where the last glyph
  // starts.
  const Case cases[] = {
      {"empty", "", 1, "la letra no es TrueType con contornos glyf"},
      {"OpenType with CFF outlines", Patched(font, 0, "OTTO"), 1,
       "la letra no es TrueType con contornos glyf"},
      {"random bytes", random, 1, "la letra no es TrueType con contornos glyf"},
      {"cut in its header", font.substr(0, 5), 1, "la letra no es TrueType con contornos glyf"},
      {"cut in its directory", font.substr(0, 100), 1,
       "la letra TrueType está dañada: una tabla se sale del archivo"},
      {"cut in half", font.substr(0, font.size() / 2), 1,
       "la letra TrueType está dañada: una tabla se sale del archivo"},
      {"a part beyond the last glyph", Patched(font, acuteAt + 12, "\xff\xfe"), acute,
       "la letra TrueType está dañada: un glifo compuesto se sale de sí mismo o de la letra"},
      {"a glyph beyond glyf", Patched(font, locaAt + 4 * acute + 4, "\x7f\xff\xff\xff"), acute,
       "la letra TrueType está dañada: su tabla loca pone un glifo fuera de la tabla glyf"},
      {"a glyph over all the others", Patched(font, locaAt + 4 * (count - 1), {"\0\0\0\0", 4}),
       count - 1, "la letra TrueType está dañada: sus glifos se solapan en la tabla glyf"},
      {"a glyph beyond the last", font, count,
       ("la letra no tiene el glifo " + std::to_string(count) + ": tiene " +
        std::to_string(count))},
  };
  for (const Case& c : cases) {
    const Result<FontSubset> subset = SubsetTrueTypeFont(c.file, {1, c.glyph});
    // Stops before error() is asked of a result that holds a subset.
    ASSERT_FALSE(subset) << c.name;
    EXPECT_EQ(subset.error(), c.error) << c.name;
  }
}

}  // namespace
}  // namespace korumba
