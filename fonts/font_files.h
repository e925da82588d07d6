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

// Loads DejaVu Sans and DejaVu Sans Bold once per process, from the first of FontFolders that
// holds their files, else from where fontconfig knows them; later calls hand back the first
// outcome at once. Safe to call from several threads. Fails with one line in Spanish naming the
// file and the package that holds it when a face cannot be found or read.
Status LoadPrintFonts();

// The face loaded by LoadPrintFonts, regular or bold, loading it first; both of them. Throw
// SystemError with LoadPrintFonts's message when it failed. The faces live as long as the process.
const FontFace& PrintFontFace(bool bold);
FontFaces PrintFontFaces();

// The folders that may hold fonts, most personal first: $XDG_DATA_HOME/fonts (~/.local/share/fonts
// when it is unset), ~/.fonts, and fonts/ in each folder of $XDG_DATA_DIRS (/usr/local/share and
// /usr/share when it is unset).
std::vector<std::string> FontFolders();

// The path of the regular file called fileName in the first of folders that holds one where the
// common distributions install DejaVu (truetype/dejavu/, dejavu/, TTF/, dejavu-sans-fonts/, or the
// folder itself). Fails with one line in Spanish, naming the file and its package, when none does.
Result<std::string> FindFontFile(const std::string& fileName,
                                 const std::vector<std::string>& folders);

}  // namespace korumba

#endif  // KORUMBA_FONTS_FONT_FILES_H_
