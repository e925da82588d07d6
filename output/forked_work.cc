/*
 * Runs make in a forked child, which sends the size and then the bytes of its result through a
 * pipe. Take reads to the end of the pipe before it waits for the child, since a child with more
 * to send than the pipe holds could not end otherwise.
 */
#include "output/forked_work.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "output/descriptor_io.h"

namespace korumba {

ForkedWork::ForkedWork(std::function<std::string()> make) : make_(std::move(make)) {
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) return;
  const pid_t child = fork();
  if (child < 0) {
    close(channel[0]);
    close(channel[1]);
    return;
  }
  if (child == 0) {
    close(channel[0]);
    const std::string made = make_();
    // The size first, so that the parent tells a whole result from a cut one.
    const std::uint64_t size = made.size();
    const bool sent =
        WriteAll(channel[1], {reinterpret_cast<const char*>(&size), sizeof size}) == 0 &&
        WriteAll(channel[1], made) == 0;
    _exit(sent ? 0 : 1);
  }
  // While the parent kept this end open, ReadAll would never see the end of the pipe.
  close(channel[1]);
  child_ = child;
  fd_ = channel[0];
}

ForkedWork::~ForkedWork() {
  // Closed before the wait: a child blocked on a full pipe then fails in its write and ends, where
  // waiting first would hang.
  if (fd_ >= 0) close(fd_);
  if (child_ > 0) {
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

std::optional<std::string> ForkedWork::Take() {
  if (child_ < 0) return make_();
  std::string received;
  // A failed read shows as a result cut short.
  ReadAll(fd_, received);
  close(fd_);
  fd_ = -1;
  int status = 0;
  while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  std::uint64_t size = 0;
  if (received.size() >= sizeof size) std::memcpy(&size, received.data(), sizeof size);
  // For "abc" the pipe must have brought 8 + 3 = 11 bytes.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && received.size() == sizeof size + size) {
    return received.substr(sizeof size);
  }
  endedBy_ = WIFSIGNALED(status) ? WTERMSIG(status) : 128 + WEXITSTATUS(status);
  return std::nullopt;
}

}  // namespace korumba
