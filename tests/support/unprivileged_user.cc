#include "tests/support/unprivileged_user.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace korumba {

namespace {

// The exit status of the child that could not become the user nobody or start the program.
constexpr int couldNotStart = 77;

void Skip(const std::string& reason) {
  // GTEST_SKIP returns from the function it stands in; the lambda keeps that function this one.
  [&] { GTEST_SKIP() << reason; }();
}

}  // namespace

bool RanAsUnprivilegedUser() {
  if (geteuid() != 0) return false;
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) {
    Skip("there is no user nobody to run this test as");
    return true;
  }
  const uid_t user = nobody->pw_uid;
  const gid_t group = nobody->pw_gid;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter =
      std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  std::string name = "korumba_tests";
  // The program is opened here, as root, and started through its descriptor: the user nobody
  // needs no way through the folders that lead to it (a clone under /root works too), only
  // permission to execute the file itself.
  const int program = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (program < 0) {
    ADD_FAILURE() << "cannot open the test program";
    return true;
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    char* argv[] = {name.data(), filter.data(), nullptr};
    if (chdir("/") == 0 && setgroups(0, nullptr) == 0 && setgid(group) == 0 && setuid(user) == 0) {
      fexecve(program, argv, environ);
    }
    std::perror("korumba_tests as nobody");
    _exit(couldNotStart);
  }
  close(program);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) {
    ADD_FAILURE() << "cannot run the test as the user nobody";
    return true;
  }
  // Where root may not change its user (a container without the capability), the test cannot
  // show anything, as before.
  if (WIFEXITED(status) && WEXITSTATUS(status) == couldNotStart) {
    Skip("root cannot run this test as the user nobody here");
    return true;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the test failed as the user nobody (status " << status << "); its output is above";
  return true;
}

}  // namespace korumba
