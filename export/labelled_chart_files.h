// A labelled chart's drawing written as the file of a format: the export's one writer of PDF and
// SVG files.
#ifndef KORUMBA_EXPORT_LABELLED_CHART_FILES_H_
#define KORUMBA_EXPORT_LABELLED_CHART_FILES_H_

#include <string>

#include "page/page_drawing.h"

namespace korumba {

enum class PrintFormat { pdf, svg };

// Returns drawing as a file: a PDF of one page of its size, or an SVG of that size in points
// (with the texts also as invisible text, so that they can be searched and read back), its texts
// in the charts' faces (PrintFontFaces). One drawing gives the same bytes whenever and after
// whatever it is written: the PDF has no creation date, unless SOURCE_DATE_EPOCH gives one.
// Throws SystemError when the fonts cannot be loaded (LoadPrintFonts).
std::string WriteLabelledChart(const PageDrawing& drawing, PrintFormat format);

}  // namespace korumba

#endif  // KORUMBA_EXPORT_LABELLED_CHART_FILES_H_
