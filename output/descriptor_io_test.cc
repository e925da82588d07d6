/*
 * Runs WriteAll and ReadAll over real pipes, once with a large transfer and once with failing
 * descriptors.
 */
#include "output/descriptor_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

namespace korumba {
namespace {

TEST(DescriptorIoTest, WritesAndReadsMoreThanAPipeHoldsAtOnce) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::string bytes(1 << 20, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  // Writing needs its own thread: a full pipe blocks the writer until ReadAll drains it.
  std::thread writer([&] {
    EXPECT_EQ(WriteAll(ends[1], bytes), 0);
    // ReadAll returns only once the write end is closed.
    close(ends[1]);
  });
  std::string read = "before ";
  EXPECT_EQ(ReadAll(ends[0], read), 0);
  writer.join();
  close(ends[0]);
  EXPECT_EQ(read, "before " + bytes);
}

TEST(DescriptorIoTest, AFailureIsItsErrorNumber) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  // Unless ignored, SIGPIPE would kill the test before write could return EPIPE.
  const sighandler_t previous = signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(WriteAll(ends[1], "x"), EPIPE);
  signal(SIGPIPE, previous);
  close(ends[1]);
  std::string read;
  EXPECT_EQ(ReadAll(ends[1], read), EBADF);
  EXPECT_EQ(read, "");
}

}  // namespace
}  // namespace korumba
