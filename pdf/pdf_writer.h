// A page's drawing as a PDF file of one page, written by the program: the paths as PDF's own
// operators, each clip as the boxes of the page less its holes (ClipRegion), translucent colours
// through graphics states of their opacity, and the texts in the charts' font, embedded
// as a TrueType subset of each face used (only its glyphs), with a map back to Unicode so that
// the page can be searched and its text copied.
#ifndef KORUMBA_PDF_PDF_WRITER_H_
#define KORUMBA_PDF_PDF_WRITER_H_

#include <string>

#include "fonts/font_face.h"
#include "page/page_drawing.h"

namespace korumba {

// What the PDF says of itself: the program that made it, and when ("D:20251225000000Z"), or
// nothing when the date is empty.
struct PdfMetadata {
  std::string creator;
  std::string creationDate;
};

// Returns drawing as a PDF of one page of its size, its texts in faces. The same drawing gives
// the same bytes. Throws SystemError when a face's file cannot be cut down to a subset.
std::string WritePdf(const PageDrawing& drawing, const FontFaces& faces,
                     const PdfMetadata& metadata);

}  // namespace korumba

#endif  // KORUMBA_PDF_PDF_WRITER_H_
