#include "output/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace korumba {
namespace {

// A file that only this process has opened, under a hidden name in the folder of the file it
// stands in for. It is removed at destruction, unless Forget says that a rename has taken it.
class TemporaryFile {
 public:
  // Creates the temporary file for finalPath; a failure shows in Fill.
  explicit TemporaryFile(const std::string& finalPath);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }

  // Writes all of bytes and closes the file: 0, or the errno of the step that failed, the
  // creation included.
  int Fill(std::string_view bytes);
  // For after a rename: the temporary name is gone, and the destructor must not remove a file
  // that someone else may create under it later.
  void Forget() { path_.clear(); }

 private:
  std::string path_;
  int fd_ = -1;
  int creationError_ = 0;
};

TemporaryFile::TemporaryFile(const std::string& finalPath) {
  const size_t slash = finalPath.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::string prefix = finalPath.substr(0, nameStart) + "." + finalPath.substr(nameStart) +
                             "." + std::to_string(getpid()) + ".";
  // Not mkstemp: it creates the file with mode 0600, and a finished chart should get the usual
  // permissions that the umask leaves, as any other new file does. O_EXCL gives the same
  // guarantee that no other file is opened; a name left by a crashed run is skipped.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = prefix + std::to_string(attempt);
    fd_ = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      path_ = candidate;
      return;
    }
    if (errno != EEXIST) break;
  }
  creationError_ = errno;
}

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) close(fd_);
  if (!path_.empty()) unlink(path_.c_str());
}

int TemporaryFile::Fill(std::string_view bytes) {
  if (fd_ < 0) return creationError_;
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return errno;
    if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
  }
  // No fsync: the point is that no reader ever sees half a file, and that a failure leaves
  // nothing behind, not that the file survives a power cut. A chart is made again in a moment,
  // and an fsync would cost far more than the whole export on a real disk.
  const int closed = close(fd_);
  fd_ = -1;
  // On Linux the descriptor is gone even when close reports EINTR; the data was written.
  if (closed != 0 && errno != EINTR) return errno;
  return 0;
}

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

std::optional<std::string> WriteFileWhole(const std::string& path, std::string_view bytes) {
  TemporaryFile file(path);
  int errorNumber = file.Fill(bytes);
  if (errorNumber == 0) {
    if (rename(file.path().c_str(), path.c_str()) == 0) {
      file.Forget();
      return std::nullopt;
    }
    errorNumber = errno;
  }
  return SystemErrorMessage("escribir", path, errorNumber);
}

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
  message.append(action).append(" ").append(path).append(": ");
  return message.append(ReasonFor(errorNumber));
}

}  // namespace korumba
