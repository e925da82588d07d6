// Work done in a child process forked for it while the caller goes on with its own: for work that
// must not share a library's state with the caller's (the fonts' faces, which a lock guards) and
// should use another core.
#ifndef KORUMBA_OUTPUT_FORKED_WORK_H_
#define KORUMBA_OUTPUT_FORKED_WORK_H_

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace korumba {

class ForkedWork {
 public:
  // Starts make in a child process forked from this one, which needs to have one thread; where no
  // child can be had, make runs here when Take is called. make must not throw.
  explicit ForkedWork(std::function<std::string()> make);
  // Waits for the child if Take has not.
  ~ForkedWork();
  ForkedWork(const ForkedWork&) = delete;
  ForkedWork& operator=(const ForkedWork&) = delete;

  // What make returned, once the child has ended; nullopt when the child ended without handing
  // all of it back (killed by a signal, out of memory), and how it ended is then in endedBy: the
  // signal, or 128 plus its exit status. Call it once.
  std::optional<std::string> Take();
  int endedBy() const { return endedBy_; }

 private:
  std::function<std::string()> make_;
  pid_t child_ = -1;
  int fd_ = -1;
  int endedBy_ = 0;
};

}  // namespace korumba

#endif  // KORUMBA_OUTPUT_FORKED_WORK_H_
