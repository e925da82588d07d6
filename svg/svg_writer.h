// The labelled charts as SVG, written from a page's drawing without a graphics library: the
// paths in page points as they stand in the drawing, each clip as a clip path of the boxes of the
// page less its holes (ClipRegion), translucent colours by their opacity,
// each text as the outlines of its glyphs (each glyph defined once and placed wherever it
// stands), and every text once more as invisible text elements, so that the picture can be
// searched and its texts read.
#ifndef KORUMBA_SVG_SVG_WRITER_H_
#define KORUMBA_SVG_SVG_WRITER_H_

#include <string>

#include "fonts/font_face.h"
#include "page/page_drawing.h"

namespace korumba {

// Returns the SVG document of drawing, its texts in faces. The same drawing always gives the same
// bytes: every id is numbered within the document. Malformed UTF-8 and characters that XML does
// not allow are written into the text elements as U+FFFD, so that the document is always
// well-formed XML. Throws only when memory runs out.
std::string WriteSvg(const PageDrawing& drawing, const FontFaces& faces);

}  // namespace korumba

#endif  // KORUMBA_SVG_SVG_WRITER_H_
