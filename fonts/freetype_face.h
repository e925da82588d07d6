// A face of a font file read through FreeType.
#ifndef KORUMBA_FONTS_FREETYPE_FACE_H_
#define KORUMBA_FONTS_FREETYPE_FACE_H_

#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"
#include "fonts/font_face.h"

namespace korumba {

// Opens the face that bytes, the whole of a TrueType or OpenType file, hold, through FreeType.
// The bytes must outlive the face. Fails with one line in Spanish naming fileName when FreeType
// does not take them for a scalable face. The face decomposes each glyph's outline once.
Result<std::unique_ptr<FontFace>> OpenFreeTypeFace(std::string_view bytes,
                                                   const std::string& fileName);

}  // namespace korumba

#endif  // KORUMBA_FONTS_FREETYPE_FACE_H_
