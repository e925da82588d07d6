// The two faces of DejaVu Sans that the labelled charts are drawn in, loaded from their font files
// through FreeType: a chart needs no font configuration, which would cost more than the drawing.
#ifndef KORUMBA_FONTS_FONT_FILES_H_
#define KORUMBA_FONTS_FONT_FILES_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "fonts/font_face.h"

namespace korumba {

// Loads DejaVu Sans and DejaVu Sans Bold once per process; later calls hand back the first
// outcome at once. Safe to call from several threads. Each face is the first sound file
// (CheckChartFont) of its name in FontFolders (FindFontFiles), else the one fontconfig knows; a
// file that is not sound is passed over (PassedOverPrintFonts). Fails with one line in Spanish
// when no file is left for a face: naming the files tried, or the missing file, and the package
// that holds the font.
Status LoadPrintFonts();

// One line in Spanish for each font file that LoadPrintFonts passed over, naming it and saying
// what is wrong with it, in the order they were tried; loads the fonts first.
std::vector<std::string> PassedOverPrintFonts();

// The face loaded by LoadPrintFonts, regular or bold, loading it first; both of them. Throw
// SystemError with LoadPrintFonts's message when it failed. The faces live as long as the process.
const FontFace& PrintFontFace(bool bold);
FontFaces PrintFontFaces();

// The folders that may hold fonts, most personal first: $XDG_DATA_HOME/fonts (~/.local/share/fonts
// when it is unset), ~/.fonts, and fonts/ in each folder of $XDG_DATA_DIRS (/usr/local/share and
// /usr/share when it is unset).
std::vector<std::string> FontFolders();

// The paths of the regular files called fileName in folders, in the order of folders, under each
// where the common distributions install DejaVu (truetype/dejavu/, dejavu/, TTF/,
// dejavu-sans-fonts/, or the folder itself, in that order). Empty when there is none.
std::vector<std::string> FindFontFiles(const std::string& fileName,
                                       const std::vector<std::string>& folders);

// The first of FindFontFiles. Fails with one line in Spanish, naming the file and its package,
// when there is none.
Result<std::string> FindFontFile(const std::string& fileName,
                                 const std::vector<std::string>& folders);

// Every character that the labelled charts and the protractor may show: printable ASCII (the
// figures, the months, the names of time zones), and "°", "·", "á", "í", "ó" and "−".
const std::u32string& ChartCharacters();

// Checks that bytes are a font file that the labelled charts can be drawn in: one TrueType font
// (not OpenType with CFF outlines, not a collection) that FreeType reads, of DejaVu Sans regular
// or bold as bold says, with a glyph for each of ChartCharacters whose outline loads and, but for
// the space's, is not empty, and which the PDF's subset can be cut from. Fails with one line in
// Spanish that says what is wrong, without naming the file.
Status CheckChartFont(std::string_view bytes, bool bold);

}  // namespace korumba

#endif  // KORUMBA_FONTS_FONT_FILES_H_
