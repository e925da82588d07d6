/*
 * Two passes over the drawing make the page. The first gathers the glyphs of its texts, so that
 * each face can be cut to a subset and its glyphs numbered; the second writes the drawing
 * operators, which show text by those numbers. ContentWriter is the visitor of the second pass: a
 * clip hands its own items back to it, and all output goes to the end of one string. It collects
 * opacities on the way, so the resources that define them are written after the content.
 */
#include "pdf/pdf_writer.h"

#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "pdf/pdf_file.h"
#include "pdf/pdf_fonts.h"

namespace korumba {
namespace {

// The page's content: the operators that draw each item, in page points with y downward (the
// first operator turns PDF's upward y over).
class ContentWriter {
 public:
  ContentWriter(const PageSize& page, const FontFaces& faces, PdfPageGlyphs& glyphs)
      : faces_(faces), glyphs_(glyphs) {
    // A page 300 high gets the matrix 1 0 0 -1 0 300, which puts y = 0 at the top edge. The round
    // caps and joins set after the white background hold for every later stroke.
    out_ += "1 0 0 -1 0 ";
    AppendPdfNumber(out_, page.height);
    out_ += "cm\n1 g 0 0 ";
    AppendPdfNumber(out_, page.width);
    AppendPdfNumber(out_, page.height);
    out_ += "re f\n1 J 1 j\n";
    page_ = page;
  }

  void operator()(const StrokedPath& item) {
    // Comes before the colour, width and dash, so that the closing Q undoes them together with the
    // opacity.
    const bool translucent = Translucent(item.colour);
    AppendColour(item.colour, "RG\n");
    AppendPdfNumber(out_, item.width);
    out_ += "w\n";
    // Dash and gap have the same length: with 10, a line from x = 20 is inked to 30 and blank to
    // 40, less the round caps, which lengthen each dash by half the width at both ends.
    if (item.dash > 0) {
      out_ += '[';
      AppendPdfNumber(out_, item.dash);
      AppendPdfNumber(out_, item.dash);
      out_ += "] 0 d\n";
    }
    AppendPath(item.path);
    out_ += "S\n";
    // An opaque item has no Q to restore the solid line, so the dash is cleared by hand.
    if (item.dash > 0) out_ += "[] 0 d\n";
    if (translucent) out_ += "Q\n";
  }

  void operator()(const FilledPath& item) {
    const bool translucent = Translucent(item.colour);
    AppendColour(item.colour, "rg\n");
    AppendPath(item.path);
    out_ += item.evenOdd ? "f*\n" : "f\n";
    if (translucent) out_ += "Q\n";
  }

  void operator()(const Clipped& clipped) {
    out_ += "q\n";
    // The grid's and the hour lines' clips keep off the same holes.
    if (!lastHoles_ || !SameBoxes(*lastHoles_, clipped.holes)) {
      // A nested clip may replace this region, which does no harm: the boxes are written out below
      // before the items are visited.
      lastRegion_ = ClipRegion(page_, clipped.holes);
      lastHoles_ = &clipped.holes;
    }
    for (const Box& box : lastRegion_) {
      AppendPdfNumber(out_, box.left);
      AppendPdfNumber(out_, box.top);
      AppendPdfNumber(out_, box.Width());
      AppendPdfNumber(out_, box.Height());
      out_ += "re\n";
    }
    // Clips to the boxes without painting them. A nested clip narrows this one further, until its
    // own Q.
    out_ += "W n\n";
    for (const DrawingItem& item : clipped.items) std::visit(*this, item);
    out_ += "Q\n";
  }

  void operator()(const TextRun& run) {
    const FontFace& face = faces_.Face(run.bold);
    PdfFaceGlyphs& used = glyphs_.Face(run.bold);
    const bool translucent = Translucent(run.colour);
    AppendColour(run.colour, "rg\n");
    out_ += run.bold ? "BT /F1 " : "BT /F0 ";
    AppendPdfNumber(out_, run.size);
    // The -1 turns the glyphs upright again, since the page's matrix has turned y over.
    out_ += "Tf 1 0 0 -1 ";
    AppendPdfNumber(out_, run.origin.x);
    AppendPdfNumber(out_, run.origin.y);
    out_ += "Tm <";
    for (const PlacedGlyph& glyph : LayOutGlyphs(face, run.text, run.size, run.origin.x)) {
      // Throws if the first pass did not add this glyph. Four hex digits make the two-byte codes
      // that Identity-H reads; the spacing comes from the font's widths, not from the layout's
      // positions.
      AppendHex4(out_, used.subsetNumber.at(glyph.glyph));
    }
    out_ += "> Tj ET\n";
    if (translucent) out_ += "Q\n";
  }

  // The opacities of the translucent items, each named /A and its index in the page's resources.
  const std::vector<double>& opacities() const { return opacities_; }
  const std::string& text() const { return out_; }

 private:
  // Saves the graphics state and sets the opacity of a translucent colour.
  bool Translucent(const Colour& colour) {
    // No q is written here, so callers write Q only when this returns true.
    if (colour.opacity >= 1) return false;
    size_t index = 0;
    while (index < opacities_.size() && opacities_[index] != colour.opacity) ++index;
    // Opacities 0.5, 0.25 and 0.5 again give /A0, /A1 and /A0. Entries must keep their places, for
    // the names are already in the content.
    if (index == opacities_.size()) opacities_.push_back(colour.opacity);
    out_ += "q /A" + std::to_string(index) + " gs\n";
    return true;
  }

  void AppendColour(const Colour& colour, const char* operation) {
    AppendPdfNumber(out_, colour.red);
    AppendPdfNumber(out_, colour.green);
    AppendPdfNumber(out_, colour.blue);
    out_ += operation;
  }

  void AppendPath(const VectorPath& path) { WalkPath(path, PathWriter{out_}); }

  // Writes the segments of a path as PDF's operators, each after its points.
  struct PathWriter {
    std::string& out;
    void Move(PagePoint to) { Segment({to}, "m\n"); }
    void Line(PagePoint to) { Segment({to}, "l\n"); }
    void Curve(PagePoint first, PagePoint second, PagePoint to) {
      Segment({first, second, to}, "c\n");
    }
    void Close() { out += "h\n"; }
    void Segment(std::initializer_list<PagePoint> points, const char* operation) {
      for (const PagePoint& point : points) {
        AppendPdfNumber(out, point.x);
        AppendPdfNumber(out, point.y);
      }
      out += operation;
    }
  };

  const FontFaces& faces_;
  PdfPageGlyphs& glyphs_;
  PageSize page_;
  std::vector<double> opacities_;
  // Points into the drawing, which must outlive the writer; null until the first clip.
  const std::vector<Box>* lastHoles_ = nullptr;
  std::vector<Box> lastRegion_;
  std::string out_;
};

}  // namespace

std::string WritePdf(const PageDrawing& drawing, const FontFaces& faces,
                     const PdfMetadata& metadata) {
  PdfPageGlyphs glyphs;
  // Only the glyphs matter here, so size and origin are 0. The face must be chosen as
  // ContentWriter chooses it, or its lookup of the numbers fails.
  ForEachText(drawing.items, [&](const TextRun& run) {
    for (const PlacedGlyph& glyph : LayOutGlyphs(faces.Face(run.bold), run.text, 0, 0)) {
      glyphs.Face(run.bold).Add(glyph.glyph, glyph.code);
    }
  });
  glyphs.regular.SortByNumber();
  glyphs.bold.SortByNumber();
  PdfFile file;
  // Numbers are taken before any object is written because objects name each other: pages lists
  // page, and page names pages as its parent.
  const int catalog = file.Reserve(), pages = file.Reserve(), page = file.Reserve(),
            content = file.Reserve(), info = file.Reserve();
  std::string fonts;
  for (const bool bold : {false, true}) {
    if (glyphs.Face(bold).glyphs.empty()) continue;
    fonts += bold ? " /F1 " : " /F0 ";
    // Fills in the subset's numbers, which are all 0 until now, so it must run before the content
    // is written.
    fonts += PdfFile::Reference(WritePdfFont(file, faces.Face(bold), glyphs.Face(bold)));
  }
  ContentWriter writer(drawing.page, faces, glyphs);
  // The writer is passed as an lvalue, so its text and opacities build up from item to item.
  for (const DrawingItem& item : drawing.items) std::visit(writer, item);
  file.Stream(content, writer.text());
  // Constant opacity came with PDF 1.4.
  if (!writer.opacities().empty()) file.RequireVersion(4);
  std::string states;
  for (size_t i = 0; i < writer.opacities().size(); ++i) {
    // The same opacity goes to fills (ca) and strokes (CA), so one state serves paths and texts
    // alike.
    states += " /A" + std::to_string(i) + " << /ca ";
    AppendPdfNumber(states, writer.opacities()[i]);
    states += "/CA ";
    AppendPdfNumber(states, writer.opacities()[i]);
    states += ">>";
  }
  // The bracket is closed where the page's dictionary is put together.
  std::string size = "[0 0 ";
  AppendPdfNumber(size, drawing.page.width);
  AppendPdfNumber(size, drawing.page.height);
  file.Object(catalog, "<< /Type /Catalog /Pages " + PdfFile::Reference(pages) + " >>");
  file.Object(pages, "<< /Type /Pages /Kids [" + PdfFile::Reference(page) + "] /Count 1 >>");
  file.Object(page, "<< /Type /Page /Parent " + PdfFile::Reference(pages) + " /MediaBox " + size +
                        "] /Resources << /Font <<" + fonts + " >> /ExtGState <<" + states +
                        " >> >> /Contents " + PdfFile::Reference(content) + " >>");
  std::string infoDictionary = "<<";
  if (!drawing.title.empty()) infoDictionary += " /Title " + PdfTextString(drawing.title);
  const std::string creator = PdfString(metadata.creator);
  infoDictionary += " /Creator " + creator + " /Producer " + creator;
  if (!metadata.creationDate.empty()) {
    infoDictionary += " /CreationDate " + PdfString(metadata.creationDate);
  }
  file.Object(info, infoDictionary + " >>");
  return file.Finish(catalog, info);
}

}  // namespace korumba
