#include "fonts/font_subset.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace korumba {
namespace {

constexpr uint32_t Tag(std::string_view name) {
  return static_cast<uint32_t>(name[0]) << 24 | static_cast<uint32_t>(name[1]) << 16 |
         static_cast<uint32_t>(name[2]) << 8 | static_cast<uint32_t>(name[3]);
}

constexpr uint32_t trueTypeVersion = 0x00010000;
// The whole file's checksum, once head's checkSumAdjustment is in.
constexpr uint32_t fileChecksum = 0xB1B0AFBA;
constexpr uint32_t headMagic = 0x5F0F3CF5;
constexpr size_t headSize = 54;
constexpr size_t headAdjustmentAt = 8;
constexpr size_t headMagicAt = 12;
constexpr size_t headLocaFormatAt = 50;
constexpr size_t hheaSize = 36;
constexpr size_t hheaMetricCountAt = 34;
constexpr size_t maxpGlyphCountAt = 4;
constexpr size_t postSize = 32;
// A format 3 post table keeps the italic angle, the underline and the pitch of the original.
constexpr size_t postKeptSize = 16;
constexpr size_t glyphHeaderSize = 10;
// The largest glyf table whose offsets, halved, fit the short loca format.
constexpr size_t largestShortGlyf = 0x1FFFE;
constexpr uint16_t absent = 0xFFFF;

// The flags of a component of a composite glyph that say how long its record is.
constexpr uint16_t argumentsAreWords = 0x0001;
constexpr uint16_t hasScale = 0x0008;
constexpr uint16_t moreComponents = 0x0020;
constexpr uint16_t hasXAndYScales = 0x0040;
constexpr uint16_t hasTwoByTwo = 0x0080;

// Reads big-endian numbers out of bytes. A read that does not fit gives 0 and is remembered, so
// that a series of reads is checked once, after it.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  uint16_t U16(size_t at) { return static_cast<uint16_t>(Number(at, 2)); }
  uint32_t U32(size_t at) { return static_cast<uint32_t>(Number(at, 4)); }
  std::string_view Bytes(size_t at, size_t size) {
    if (!Fits(at, size)) return {};
    return bytes_.substr(at, size);
  }
  bool failed() const { return failed_; }

 private:
  bool Fits(size_t at, size_t size) {
    if (at > bytes_.size() || size > bytes_.size() - at) failed_ = true;
    return !failed_;
  }
  uint32_t Number(size_t at, size_t size) {
    if (!Fits(at, size)) return 0;
    uint32_t number = 0;
    for (size_t i = 0; i < size; ++i) number = number << 8 | static_cast<uint8_t>(bytes_[at + i]);
    return number;
  }

  std::string_view bytes_;
  bool failed_ = false;
};

void AppendU16(std::string& bytes, uint32_t number) {
  bytes.push_back(static_cast<char>(number >> 8 & 0xFF));
  bytes.push_back(static_cast<char>(number & 0xFF));
}

void AppendU32(std::string& bytes, uint32_t number) {
  AppendU16(bytes, number >> 16);
  AppendU16(bytes, number & 0xFFFF);
}

void PutU16(std::string& bytes, size_t at, uint32_t number) {
  bytes[at] = static_cast<char>(number >> 8 & 0xFF);
  bytes[at + 1] = static_cast<char>(number & 0xFF);
}

void PutU32(std::string& bytes, size_t at, uint32_t number) {
  PutU16(bytes, at, number >> 16);
  PutU16(bytes, at + 2, number & 0xFFFF);
}

Failure NotTrueType() { return {"la letra no es TrueType con contornos glyf"}; }

Failure Damaged(const std::string& what) { return {"la letra TrueType está dañada: " + what}; }

struct Table {
  uint32_t tag;
  std::string_view bytes;
};

// The tables of a font file, as its table directory places them.
Result<std::vector<Table>> ReadTables(std::string_view file) {
  Reader reader(file);
  const uint32_t version = reader.U32(0);
  const unsigned count = reader.U16(4);
  if (reader.failed() || (version != trueTypeVersion && version != Tag("true"))) {
    return NotTrueType();
  }
  std::vector<Table> tables;
  for (unsigned i = 0; i < count; ++i) {
    const size_t record = 12 + 16 * size_t{i};
    const uint32_t tag = reader.U32(record);
    const std::string_view bytes = reader.Bytes(reader.U32(record + 8), reader.U32(record + 12));
    if (reader.failed()) return Damaged("una tabla se sale del archivo");
    tables.push_back({tag, bytes});
  }
  return tables;
}

std::optional<std::string_view> Find(const std::vector<Table>& tables, uint32_t tag) {
  for (const Table& table : tables) {
    if (table.tag == tag) return table.bytes;
  }
  return std::nullopt;
}

// The tables of the original font that the subset reads or copies, and the numbers it goes by.
struct SourceFont {
  std::string_view head, hhea, maxp, loca, glyf, hmtx, post, cvt, fpgm, prep;
  unsigned glyphCount = 0;
  unsigned metricCount = 0;
  bool longOffsets = false;
};

// Finds the tables of source in tables; fails when one that a subset needs is missing.
Status FindSourceTables(const std::vector<Table>& tables, SourceFont& source) {
  const std::optional<std::string_view> glyf = Find(tables, Tag("glyf"));
  const std::optional<std::string_view> loca = Find(tables, Tag("loca"));
  if (!glyf || !loca) return NotTrueType();
  source.glyf = *glyf;
  source.loca = *loca;
  for (auto [tag, view] : {std::pair{"head", &source.head}, std::pair{"hhea", &source.hhea},
                           std::pair{"maxp", &source.maxp}, std::pair{"hmtx", &source.hmtx}}) {
    const std::optional<std::string_view> table = Find(tables, Tag(tag));
    if (!table) return Damaged(std::string("le falta la tabla ") + tag);
    *view = *table;
  }
  source.post = Find(tables, Tag("post")).value_or("");
  source.cvt = Find(tables, Tag("cvt ")).value_or("");
  source.fpgm = Find(tables, Tag("fpgm")).value_or("");
  source.prep = Find(tables, Tag("prep")).value_or("");
  return {};
}

// Reads the numbers of source out of its head, hhea and maxp; fails when they do not hold
// together.
Status ReadSourceNumbers(SourceFont& source) {
  Reader head(source.head);
  Reader hhea(source.hhea);
  Reader maxp(source.maxp);
  const uint32_t magic = head.U32(headMagicAt);
  const unsigned locaFormat = head.U16(headLocaFormatAt);
  source.metricCount = hhea.U16(hheaMetricCountAt);
  source.glyphCount = maxp.U16(maxpGlyphCountAt);
  if (head.failed() || source.head.size() < headSize || magic != headMagic ||
      source.hhea.size() < hheaSize || maxp.failed()) {
    return Damaged("sus tablas head, hhea o maxp son cortas o no son tales");
  }
  if (locaFormat > 1) return Damaged("su tabla head no dice cómo es su tabla loca");
  source.longOffsets = locaFormat == 1;
  if (source.glyphCount == 0) return Damaged("no tiene ningún glifo");
  if (source.metricCount == 0) return Damaged("su tabla hhea no da ninguna medida");
  const size_t locaEntry = source.longOffsets ? 4 : 2;
  if (source.loca.size() / locaEntry < size_t{source.glyphCount} + 1) {
    return Damaged("su tabla loca es más corta que sus glifos");
  }
  return {};
}

Result<SourceFont> ReadSourceFont(std::string_view file) {
  const Result<std::vector<Table>> tables = ReadTables(file);
  if (!tables) return Failure{tables.error()};
  SourceFont source;
  if (Status found = FindSourceTables(*tables, source); !found) return Failure{found.error()};
  if (Status read = ReadSourceNumbers(source); !read) return Failure{read.error()};
  return source;
}

// The data of glyph in source's glyf table, or nothing when its loca entries place it outside.
std::optional<std::string_view> GlyphData(const SourceFont& source, unsigned glyph) {
  Reader loca(source.loca);
  size_t start = 0;
  size_t end = 0;
  if (source.longOffsets) {
    start = loca.U32(4 * size_t{glyph});
    end = loca.U32(4 * size_t{glyph} + 4);
  } else {
    start = 2 * size_t{loca.U16(2 * size_t{glyph})};
    end = 2 * size_t{loca.U16(2 * size_t{glyph} + 2)};
  }
  if (loca.failed() || start > end || end > source.glyf.size()) return std::nullopt;
  return source.glyf.substr(start, end - start);
}

size_t ComponentSize(uint16_t flags) {
  size_t size = 4 + ((flags & argumentsAreWords) ? 4 : 2);
  if (flags & hasScale) size += 2;
  if (flags & hasXAndYScales) size += 4;
  if (flags & hasTwoByTwo) size += 8;
  return size;
}

// Calls visit(at, part) for each component of glyph, when it is composite, with the place in
// glyph of the component's glyph number and that number. Returns false when glyph ends within its
// header or its components, or when visit returns false.
template <typename Visit>
bool ForEachComponent(std::string_view glyph, Visit visit) {
  if (glyph.empty()) return true;
  if (glyph.size() < glyphHeaderSize) return false;
  Reader reader(glyph);
  if (static_cast<int16_t>(reader.U16(0)) >= 0) return true;
  size_t at = glyphHeaderSize;
  for (;;) {
    const uint16_t flags = reader.U16(at);
    const unsigned part = reader.U16(at + 2);
    reader.Bytes(at, ComponentSize(flags));
    if (reader.failed() || !visit(at + 2, part)) return false;
    if (!(flags & moreComponents)) return true;
    at += ComponentSize(flags);
  }
}

// The subset's glyphs in their order, and the subset's number of each glyph of the font.
class GlyphNumbering {
 public:
  explicit GlyphNumbering(unsigned glyphCount) : numbers_(glyphCount, absent) { Add(0); }

  // Adds glyph, which is below the font's glyph count, unless the subset has it already.
  void Add(unsigned glyph) {
    if (numbers_[glyph] != absent) return;
    numbers_[glyph] = static_cast<uint16_t>(glyphs_.size());
    glyphs_.push_back(glyph);
  }
  unsigned NumberOf(unsigned glyph) const { return numbers_[glyph]; }
  const std::vector<unsigned>& glyphs() const { return glyphs_; }

 private:
  std::vector<uint16_t> numbers_;
  std::vector<unsigned> glyphs_;
};

// The subset's glyf table, and the start of each glyph in it followed by its end.
struct GlyphTable {
  std::string glyf;
  std::vector<uint32_t> offsets;
};

// Copies each glyph of numbering into a glyf table, adding to numbering the parts of composites
// and renumbering them there; each glyph starts at an even offset, as the short loca needs.
Result<GlyphTable> CopyGlyphs(const SourceFont& source, GlyphNumbering& numbering) {
  GlyphTable table;
  size_t copied = 0;
  // The numbering grows while it is walked: the parts of composites are added at its end.
  for (size_t i = 0; i < numbering.glyphs().size(); ++i) {
    const std::optional<std::string_view> data = GlyphData(source, numbering.glyphs()[i]);
    if (!data) return Damaged("su tabla loca pone un glifo fuera de la tabla glyf");
    // The glyphs of a sound font do not overlap, so their data add up to no more than glyf;
    // glyphs that did could make a subset many times as large as the font.
    copied += data->size();
    if (copied > source.glyf.size()) return Damaged("sus glifos se solapan en la tabla glyf");
    const size_t start = table.glyf.size();
    table.offsets.push_back(static_cast<uint32_t>(start));
    table.glyf.append(*data);
    const bool whole = ForEachComponent(*data, [&](size_t at, unsigned part) {
      if (part >= source.glyphCount) return false;
      numbering.Add(part);
      PutU16(table.glyf, start + at, numbering.NumberOf(part));
      return true;
    });
    if (!whole) return Damaged("un glifo compuesto se sale de sí mismo o de la letra");
    if (table.glyf.size() % 2 != 0) table.glyf.push_back('\0');
  }
  table.offsets.push_back(static_cast<uint32_t>(table.glyf.size()));
  return table;
}

std::string LocaTable(const GlyphTable& glyphs, bool longOffsets) {
  std::string loca;
  for (uint32_t offset : glyphs.offsets) {
    if (longOffsets) {
      AppendU32(loca, offset);
    } else {
      AppendU16(loca, offset / 2);
    }
  }
  return loca;
}

// Each glyph's advance and left side bearing as the original has them: glyphs past its last
// full metric share that metric's advance and have their bearings in a list after the metrics.
Result<std::string> HmtxTable(const SourceFont& source, const std::vector<unsigned>& glyphs) {
  Reader hmtx(source.hmtx);
  const size_t metrics = source.metricCount;
  std::string table;
  for (unsigned glyph : glyphs) {
    if (glyph < metrics) {
      AppendU16(table, hmtx.U16(4 * size_t{glyph}));
      AppendU16(table, hmtx.U16(4 * size_t{glyph} + 2));
    } else {
      AppendU16(table, hmtx.U16(4 * (metrics - 1)));
      AppendU16(table, hmtx.U16(4 * metrics + 2 * (glyph - metrics)));
    }
  }
  if (hmtx.failed()) return Damaged("su tabla hmtx es más corta que sus glifos");
  return table;
}

std::string PostTable(std::string_view original) {
  std::string post;
  AppendU32(post, 0x00030000);
  if (original.size() >= postKeptSize) post.append(original.substr(4, postKeptSize - 4));
  post.resize(postSize, '\0');
  return post;
}

uint32_t Checksum(std::string_view bytes) {
  uint32_t sum = 0;
  size_t at = 0;
  for (; at + 4 <= bytes.size(); at += 4) {
    sum += static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
  }
  // The last word is padded with zeros.
  for (int shift = 24; at < bytes.size(); ++at, shift -= 8) {
    sum += static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << shift;
  }
  return sum;
}

// A font file of tables (head among them, its checkSumAdjustment 0): the table directory sorted
// by tag, each table's checksum, each table padded to 4 bytes, and head's checkSumAdjustment set
// so that the whole file sums to fileChecksum.
std::string WriteFontFile(std::vector<Table> tables) {
  std::sort(tables.begin(), tables.end(),
            [](const Table& a, const Table& b) { return a.tag < b.tag; });
  const auto count = static_cast<uint32_t>(tables.size());
  uint32_t power = 1;
  uint32_t log = 0;
  while (power * 2 <= count) power *= 2, ++log;
  std::string file;
  AppendU32(file, trueTypeVersion);
  for (uint32_t number : {count, power * 16, log, count * 16 - power * 16}) {
    AppendU16(file, number);
  }
  size_t offset = file.size() + 16 * tables.size();
  size_t headAt = 0;
  for (const Table& table : tables) {
    if (table.tag == Tag("head")) headAt = offset;
    for (uint32_t number : {table.tag, Checksum(table.bytes), static_cast<uint32_t>(offset),
                            static_cast<uint32_t>(table.bytes.size())}) {
      AppendU32(file, number);
    }
    offset += (table.bytes.size() + 3) / 4 * 4;
  }
  for (const Table& table : tables) {
    file.append(table.bytes);
    file.resize((file.size() + 3) / 4 * 4, '\0');
  }
  PutU32(file, headAt + headAdjustmentAt, fileChecksum - Checksum(file));
  return file;
}

// The subset's font file: its glyphs and metrics, the original's head, hhea and maxp with the
// subset's numbers, and the original's hinting programs.
std::string WriteSubset(const SourceFont& source, const GlyphTable& glyphs, std::string_view hmtx,
                        size_t glyphCount) {
  const bool longOffsets = glyphs.glyf.size() > largestShortGlyf;
  std::string head(source.head);
  PutU32(head, headAdjustmentAt, 0);
  PutU16(head, headLocaFormatAt, longOffsets ? 1 : 0);
  std::string hhea(source.hhea);
  PutU16(hhea, hheaMetricCountAt, static_cast<uint32_t>(glyphCount));
  std::string maxp(source.maxp);
  PutU16(maxp, maxpGlyphCountAt, static_cast<uint32_t>(glyphCount));
  const std::string loca = LocaTable(glyphs, longOffsets);
  const std::string post = PostTable(source.post);
  std::vector<Table> tables = {{Tag("head"), head}, {Tag("hhea"), hhea},        {Tag("maxp"), maxp},
                               {Tag("loca"), loca}, {Tag("glyf"), glyphs.glyf}, {Tag("hmtx"), hmtx},
                               {Tag("post"), post}};
  for (auto [tag, bytes] : {std::pair{Tag("cvt "), source.cvt}, std::pair{Tag("fpgm"), source.fpgm},
                            std::pair{Tag("prep"), source.prep}}) {
    if (!bytes.empty()) tables.push_back({tag, bytes});
  }
  return WriteFontFile(std::move(tables));
}

}  // namespace

Result<FontSubset> SubsetTrueTypeFont(std::string_view file, const std::vector<unsigned>& wanted) {
  const Result<SourceFont> source = ReadSourceFont(file);
  if (!source) return Failure{source.error()};
  GlyphNumbering numbering(source->glyphCount);
  for (unsigned glyph : wanted) {
    if (glyph >= source->glyphCount) {
      return Failure{"la letra no tiene el glifo " + std::to_string(glyph) + ": tiene " +
                     std::to_string(source->glyphCount)};
    }
    numbering.Add(glyph);
  }
  const Result<GlyphTable> glyphs = CopyGlyphs(*source, numbering);
  if (!glyphs) return Failure{glyphs.error()};
  const Result<std::string> hmtx = HmtxTable(*source, numbering.glyphs());
  if (!hmtx) return Failure{hmtx.error()};
  return FontSubset{WriteSubset(*source, *glyphs, *hmtx, numbering.glyphs().size()),
                    numbering.glyphs()};
}

}  // namespace korumba
