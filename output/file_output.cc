#include "output/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/printable.h"
#include "base/system_error.h"
#include "output/temporary_file.h"

namespace korumba {
Result<std::string> SaveNumberedFile(const std::string& folder, std::string_view stem,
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
    return Failure{
        SystemErrorMessage("escribir", numberedPath(std::to_string(number)), errorNumber)};
  }
  // link, unlike rename, fails with EEXIST rather than replace a file that is there, and the new
  // name appears with the whole file at once. The temporary name goes with the TemporaryFile.
  for (long number = 1;; ++number) {
    const std::string candidate = numberedPath(std::to_string(number));
    if (link(file.path().c_str(), candidate.c_str()) == 0) return candidate;
    if (errno != EEXIST) return Failure{SystemErrorMessage("escribir", candidate, errno)};
  }
}

Status MakeFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0777) == 0) return {};
  int errorNumber = errno;
  if (errorNumber == EEXIST) {
    struct stat status;
    const int followed = stat(folder.c_str(), &status) == 0 ? 0 : errno;
    if (followed == 0 && S_ISDIR(status.st_mode)) return {};
    if (followed == ENOENT && lstat(folder.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
      return Failure{"no se pudo crear la carpeta " + Printable(folder) +
                     ": es un enlace simbólico roto, a algo que no existe"};
    }
    errorNumber = ENOTDIR;
  }
  return Failure{SystemErrorMessage("crear la carpeta", folder, errorNumber)};
}

bool FolderExists(const std::string& folder) {
  struct stat status;
  return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void RemoveWrittenFolder(const std::string& folder, const std::vector<std::string>& subfolders,
                         const std::vector<std::string>& names) {
  const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folderFd < 0) return;
  // Through descriptors opened without following links: a link put in meanwhile leads nowhere.
  for (const std::string& subfolder : subfolders) {
    const int fd =
        openat(folderFd, subfolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    for (const std::string& name : names) unlinkat(fd, name.c_str(), 0);
    close(fd);
    unlinkat(folderFd, subfolder.c_str(), AT_REMOVEDIR);
  }
  close(folderFd);
  rmdir(folder.c_str());
}

}  // namespace korumba
