#include "output/file_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/printable.h"
#include "output/temporary_file.h"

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
    default:
      return std::strerror(errorNumber);
  }
}

}  // namespace

SavedFile SaveNumberedFile(const std::string& folder, std::string_view stem,
                           std::string_view extension, std::string_view bytes) {
  const auto numberedPath = [&](const std::string& number) {
    const std::string name = std::string(stem) + "-" + number + "." + std::string(extension);
    return (std::filesystem::path(folder) / name).string();
  };
  TemporaryFile file(numberedPath("N"));
  if (const int errorNumber = file.Fill(bytes); errorNumber != 0) {
    // The message names the file the user would have got: the first name not taken.
    long number = 1;
    struct stat status;
    while (lstat(numberedPath(std::to_string(number)).c_str(), &status) == 0) ++number;
    return {"", SystemErrorMessage("escribir", numberedPath(std::to_string(number)), errorNumber)};
  }
  // link, unlike rename, fails with EEXIST rather than replace a file that is there, and the new
  // name appears with the whole file at once. The temporary name goes with the TemporaryFile.
  for (long number = 1;; ++number) {
    const std::string candidate = numberedPath(std::to_string(number));
    if (link(file.path().c_str(), candidate.c_str()) == 0) return {candidate, ""};
    if (errno != EEXIST) return {"", SystemErrorMessage("escribir", candidate, errno)};
  }
}

std::optional<std::string> MakeFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0777) == 0) return std::nullopt;
  int errorNumber = errno;
  if (errorNumber == EEXIST) {
    struct stat status;
    if (stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return std::nullopt;
    errorNumber = ENOTDIR;
  }
  return SystemErrorMessage("crear la carpeta", folder, errorNumber);
}

std::string SystemErrorMessage(std::string_view action, std::string_view path, int errorNumber) {
  std::string message = "no se pudo ";
  message.append(action).append(" ").append(Printable(path)).append(": ");
  return message.append(ReasonFor(errorNumber));
}

}  // namespace korumba
