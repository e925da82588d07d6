#include "input/file_input.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/printable.h"
#include "base/system_error.h"

namespace korumba {
namespace {

// Closes a descriptor when it goes.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

Result<std::string> ReadFileUpTo(const std::string& path, size_t largest) {
  const OpenFile file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.fd() < 0) return Failure{SystemErrorMessage("leer", path, errno)};
  std::string bytes;
  // One byte more than the limit tells a file of exactly the limit from a longer one, and the
  // reading stops there, even on an endless device.
  bytes.resize(largest + 1);
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count = read(file.fd(), bytes.data() + filled, bytes.size() - filled);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return Failure{SystemErrorMessage("leer", path, errno)};
    }
    filled += static_cast<size_t>(count);
  }
  if (filled > largest) {
    return Failure{Printable(path) + ": el archivo pasa de " + std::to_string(largest) + " bytes"};
  }
  bytes.resize(filled);
  return bytes;
}

Result<std::string_view> MapFileForever(const std::string& path) {
  // Without O_NONBLOCK, the opening of a named pipe would wait for a writer.
  const OpenFile file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.fd() < 0) return Failure{SystemErrorMessage("leer", path, errno)};
  struct stat status;
  if (fstat(file.fd(), &status) != 0) return Failure{SystemErrorMessage("leer", path, errno)};
  if (S_ISDIR(status.st_mode)) return Failure{SystemErrorMessage("leer", path, EISDIR)};
  if (!S_ISREG(status.st_mode)) return Failure{Printable(path) + ": no es un archivo común"};
  // mmap refuses a length of 0.
  if (status.st_size == 0) return std::string_view();
  const size_t size = static_cast<size_t>(status.st_size);
  // The mapping outlives the descriptor, and is never unmapped.
  void* bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd(), 0);
  if (bytes == MAP_FAILED) return Failure{SystemErrorMessage("leer", path, errno)};
  return std::string_view(static_cast<const char*>(bytes), size);
}

}  // namespace korumba
