/*
 * Forks real children to check the three ways a ForkedWork can go: a whole result, a child that
 * ends early, and a result nobody takes.
 */
#include "output/forked_work.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace korumba {
namespace {

TEST(ForkedWorkTest, HandsBackWhatTheChildMadeInAnotherProcess) {
  const std::string here = std::to_string(getpid());
  // More than a pipe holds at once.
  ForkedWork work([] { return std::to_string(getpid()) + std::string(300000, 'x'); });
  const std::optional<std::string> made = work.Take();
  ASSERT_TRUE(made);
  // The child's process id comes first, so the position of the first x is its number of digits.
  EXPECT_EQ(made->size(), made->find('x') + 300000);
  EXPECT_NE(made->substr(0, made->find('x')), here);
}

TEST(ForkedWorkTest, AChildThatEndsWithoutItsResultSaysHow) {
  ForkedWork killed([]() -> std::string {
    raise(SIGKILL);
    return "never";
  });
  EXPECT_EQ(killed.Take(), std::nullopt);
  EXPECT_EQ(killed.endedBy(), SIGKILL);

  ForkedWork exited([]() -> std::string { _exit(4); });
  EXPECT_EQ(exited.Take(), std::nullopt);
  EXPECT_EQ(exited.endedBy(), 128 + 4);
}

TEST(ForkedWorkTest, AnUntakenChildIsWaitedFor) {
  {
    // The result is too large for a default pipe, so the child may still be blocked writing when
    // the destructor runs.
    ForkedWork untaken([] { return std::string(300000, 'y'); });
  }
  // Reaped: no child is left to wait for.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

}  // namespace
}  // namespace korumba
