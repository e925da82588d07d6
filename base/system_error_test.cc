/*
 * Compares whole messages, blanks and punctuation included, for both overloads of
 * SystemErrorMessage: errno values, a path with control characters, library texts and an empty
 * subject.
 */
#include "base/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace korumba {
namespace {

TEST(SystemErrorMessageTest, NamesTheActionThePathAndTheReasonInSpanish) {
  struct Case {
    int errorNumber;
    std::string reason;
  };
  // EACCES and EPERM share one reason; EXDEV has no case of its own in ReasonFor and shows the
  // fallback to strerror.
  const Case cases[] = {
      {EACCES, "permiso denegado"},
      {EPERM, "permiso denegado"},
      {ENOENT, "no existe el archivo o la carpeta"},
      {ENOTDIR, "no es una carpeta"},
      {EISDIR, "es una carpeta"},
      {EEXIST, "ya existe"},
      {ENOSPC, "no queda espacio en el disco"},
      {EDQUOT, "se ha superado la cuota de disco"},
      {EROFS, "el sistema de archivos es de solo lectura"},
      {ENAMETOOLONG, "el nombre es demasiado largo"},
      {ENOTTY, "no es un terminal"},
      {EXDEV, std::strerror(EXDEV)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemErrorMessage("escribir", "korumba-1.png", c.errorNumber),
              "no se pudo escribir korumba-1.png: " + c.reason);
  }
}

TEST(SystemErrorMessageTest, WritesOutTheControlCharactersOfAPath) {
  // The newline becomes a backslash and an n, ESC becomes \x1b and BEL \x07, while the printable
  // characters between them stay.
  EXPECT_EQ(SystemErrorMessage("crear la carpeta", "/proc/no\nwhere\x1b]2;PWNED\a", ENOENT),
            "no se pudo crear la carpeta /proc/no\\nwhere\\x1b]2;PWNED\\x07: no existe el "
            "archivo o la carpeta");
}

TEST(SystemErrorMessageTest, ALibrarysTextIsSpanishForMemoryAndKeptOtherwise) {
  EXPECT_EQ(SystemErrorMessage("codificar", "la imagen PNG", "out of memory"),
            "no se pudo codificar la imagen PNG: no queda memoria");
  // This text does not contain "memory", so it is kept word for word after the prefix.
  EXPECT_EQ(
      SystemErrorMessage("codificar", "la imagen PNG", "Invalid image width in IHDR"),
      "no se pudo codificar la imagen PNG: error de la biblioteca: Invalid image width in IHDR");
}

TEST(SystemErrorMessageTest, AnEmptySubjectLeavesNoDoubleBlank) {
  // With no subject the colon comes right after "directo".
  EXPECT_EQ(SystemErrorMessage("poner en modo directo", "", ENOTTY),
            "no se pudo poner en modo directo: no es un terminal");
}

}  // namespace
}  // namespace korumba
