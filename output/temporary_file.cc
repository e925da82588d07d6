#include "output/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <memory>

#include "output/descriptor_io.h"

namespace korumba {
namespace {

// What follows the final name in a temporary name, before the process and the number. It marks
// the file as ours, so that the clean-up never takes a file of the user's that merely looks
// like one.
constexpr std::string_view marker = ".korumba-";

// Enough numbers to pass the names of any number of earlier failed runs of the same process.
constexpr int attempts = 100;

// The temporary name for finalPath, up to the number.
std::string TemporaryPrefix(const std::string& finalPath) {
  const size_t slash = finalPath.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return finalPath.substr(0, nameStart) + "." + finalPath.substr(nameStart) + std::string(marker) +
         std::to_string(getpid()) + "-";
}

// The process that made the temporary file called entry for one of names, or 0 when entry is not
// such a temporary name.
pid_t ProcessOfTemporary(std::string_view entry, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::string prefix = "." + name + std::string(marker);
    if (!entry.starts_with(prefix)) continue;
    const char* const end = entry.data() + entry.size();
    pid_t process = 0;
    const auto afterProcess = std::from_chars(entry.data() + prefix.size(), end, process);
    if (afterProcess.ec != std::errc() || afterProcess.ptr == end || *afterProcess.ptr != '-') {
      continue;
    }
    int number = 0;
    const auto afterNumber = std::from_chars(afterProcess.ptr + 1, end, number);
    if (afterNumber.ec != std::errc() || afterNumber.ptr != end || number < 0) continue;
    if (process > 0) return process;
  }
  return 0;
}

bool ProcessIsGone(pid_t process) { return kill(process, 0) != 0 && errno == ESRCH; }

}  // namespace

TemporaryFile::TemporaryFile(const std::string& finalPath) {
  const std::string prefix = TemporaryPrefix(finalPath);
  // Not mkstemp: it creates the file with mode 0600, and a finished chart should get the usual
  // permissions that the umask leaves, as any other new file does. O_EXCL gives the same
  // guarantee that no other file is opened; a name left by an earlier failure is skipped.
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::string candidate = prefix + std::to_string(attempt);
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
  if (const int errorNumber = WriteAll(fd_, bytes); errorNumber != 0) return errorNumber;
  // No fsync: the point is that no reader ever sees half a file, and that a failure leaves
  // nothing behind, not that the file survives a power cut. A chart is made again in a moment,
  // and an fsync would cost far more than the whole export on a real disk.
  const int closed = close(fd_);
  fd_ = -1;
  // On Linux the descriptor is gone even when close reports EINTR; the data was written.
  if (closed != 0 && errno != EINTR) return errno;
  return 0;
}

std::string LinkTemporaryName(const std::string& path) {
  const std::string prefix = TemporaryPrefix(path);
  // Number 0 is most often the temporary file that is about to be renamed over path.
  for (int attempt = 1; attempt < attempts; ++attempt) {
    std::string candidate = prefix + std::to_string(attempt);
    // link does not follow a symbolic link: the second name is for the link itself.
    if (link(path.c_str(), candidate.c_str()) == 0) return candidate;
    if (errno != EEXIST) break;
  }
  return "";
}

void RemoveStaleTemporaries(const std::string& folder, const std::vector<std::string>& names) {
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(folder.c_str()), closedir);
  if (!entries) return;
  const int folderFd = dirfd(entries.get());
  // Removing entries while reading the folder is allowed; an entry may then be read or skipped
  // once more, and a second unlink of it fails harmlessly.
  while (const dirent* entry = readdir(entries.get())) {
    const pid_t process = ProcessOfTemporary(entry->d_name, names);
    // A folder with such a name fails with EISDIR and stays.
    if (process != 0 && ProcessIsGone(process)) unlinkat(folderFd, entry->d_name, 0);
  }
}

}  // namespace korumba
