// System errors as the user reads them: the one place where errno, or the error text of a
// library (FreeType), becomes a Spanish message with its context.
#ifndef KORUMBA_BASE_SYSTEM_ERROR_H_
#define KORUMBA_BASE_SYSTEM_ERROR_H_

#include <stdexcept>
#include <string>
#include <string_view>

namespace korumba {

// The Spanish message for a failed system call: what the program was doing (action:
// "escribir", "crear la carpeta", "leer el modo de"), what it was done to (subject: a path,
// Printable, so that its control characters are written out; may be empty) and errno: "no se pudo
// escribir korumba-1.png: permiso denegado". The common reasons are in Spanish; a rare one is the C
// library's text.
std::string SystemErrorMessage(std::string_view action, std::string_view subject, int errorNumber);

// The same for a library that tells its error as text, such as FreeType: "no se pudo dibujar la
// carta: no queda memoria". A lack of memory is said in Spanish; another reason keeps the
// library's own words after "error de la biblioteca: ".
std::string SystemErrorMessage(std::string_view action, std::string_view subject,
                               std::string_view libraryText);

// Thrown where a system error cannot be handed back as a Result: from a constructor, or from
// deep inside the drawing of a frame. what() is the message of SystemErrorMessage.
class SystemError : public std::runtime_error {
 public:
  explicit SystemError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace korumba

#endif  // KORUMBA_BASE_SYSTEM_ERROR_H_
