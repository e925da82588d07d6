/*
 * Builds the Spanish error messages. Both overloads of SystemErrorMessage find a reason, from
 * errno through ReasonFor or from a library's text, and Message joins it to the action and the
 * subject. A lack of memory gets the same words on either path.
 */
#include "base/system_error.h"

#include <cerrno>
#include <cstring>

#include "base/printable.h"

namespace korumba {
namespace {

const char* ReasonFor(int errorNumber) {
  switch (errorNumber) {
    case EACCES:
    case EPERM:
      return "permiso denegado";
    case ENOENT:
      return "no existe el archivo o la carpeta";
    case ENOTDIR:
      return "no es una carpeta";
    case EISDIR:
      return "es una carpeta";
    case EEXIST:
      return "ya existe";
    case ENOSPC:
      return "no queda espacio en el disco";
    case EDQUOT:
      return "se ha superado la cuota de disco";
    case EROFS:
      return "el sistema de archivos es de solo lectura";
    case ENAMETOOLONG:
      return "el nombre es demasiado largo";
    case ELOOP:
      return "demasiados enlaces simbólicos";
    case EMFILE:
    case ENFILE:
      return "demasiados archivos abiertos";
    case EFBIG:
      return "el archivo es demasiado grande";
    case EIO:
      return "error de entrada/salida";
    case ENOMEM:
      return "no queda memoria";
    case ENOTTY:
      return "no es un terminal";
    default:
      // strerror may reuse its buffer on a later call; Message copies the text before returning.
      return std::strerror(errorNumber);
  }
}

std::string Message(std::string_view action, std::string_view subject, std::string_view reason) {
  std::string message = "no se pudo ";
  message.append(action);
  // Only the subject passes through Printable; an empty one adds no blank, so the colon follows
  // the action directly.
  if (!subject.empty()) message.append(" ").append(Printable(subject));
  return message.append(": ").append(reason);
}

}  // namespace

std::string SystemErrorMessage(std::string_view action, std::string_view subject, int errorNumber) {
  return Message(action, subject, ReasonFor(errorNumber));
}

// The search for "memory" is case-sensitive and matches anywhere in the text; such a text is
// replaced whole.
std::string SystemErrorMessage(std::string_view action, std::string_view subject,
                               std::string_view libraryText) {
  // Libraries say "out of memory", "Insufficient memory", ...
  if (libraryText.find("memory") != std::string_view::npos) {
    return Message(action, subject, ReasonFor(ENOMEM));
  }
  return Message(action, subject, "error de la biblioteca: " + std::string(libraryText));
}

}  // namespace korumba
