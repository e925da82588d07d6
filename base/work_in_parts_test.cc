/*
 * Records what the callback receives: one test counts the visits to each item and chains the runs
 * end to end, the other throws from run 0 and counts the runs that still finish.
 */
#include "base/work_in_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

namespace korumba {
namespace {

struct Split {
  std::size_t count;
  std::size_t parts;
};

class WorkInPartsTest : public ::testing::TestWithParam<Split> {};

TEST_P(WorkInPartsTest, EveryItemIsDoneOnceInRunsThatJoinEndToEnd) {
  const Split split = GetParam();
  std::vector<std::atomic<int>> done(split.count);
  std::mutex mutex;
  // Ordered by part number first, so the loop below meets the runs in that order however the
  // threads interleave.
  std::set<std::tuple<std::size_t, std::size_t, std::size_t>> runs;
  WorkInParts(split.count, split.parts, [&](std::size_t part, std::size_t begin, std::size_t end) {
    for (std::size_t item = begin; item < end; ++item) ++done[item];
    const std::lock_guard lock(mutex);
    runs.emplace(part, begin, end);
  });
  for (std::size_t item = 0; item < split.count; ++item) EXPECT_EQ(done[item], 1) << item;
  // The runs are numbered from 0 in the order of their items, and none is empty unless there
  // is nothing to do.
  std::size_t next = 0;
  std::size_t part = 0;
  for (const auto& [number, begin, end] : runs) {
    EXPECT_EQ(number, part++);
    EXPECT_EQ(begin, next);
    EXPECT_TRUE(end > begin || split.count == 0);
    next = end;
  }
  EXPECT_EQ(next, split.count);
  // An upper bound only, since fewer cores give fewer runs; asking for 0 parts still gives one.
  EXPECT_LE(runs.size(), std::max<std::size_t>(split.parts, 1));
}

// No items, fewer items than parts, zero parts, and uneven splits: 367 in 8 parts, given eight
// cores, makes runs of 45 or 46.
INSTANTIATE_TEST_SUITE_P(Splits, WorkInPartsTest,
                         ::testing::Values(Split{0, 4}, Split{1, 8}, Split{3, 8}, Split{365, 0},
                                           Split{365, 1}, Split{366, 4}, Split{367, 8}));

TEST(WorkInParts, AnExceptionOfTheCallingThreadsRunComesOutOnceTheOthersAreDone) {
  std::atomic<int> finished = 0;
  EXPECT_THROW(WorkInParts(8, 4,
                           [&](std::size_t part, std::size_t, std::size_t) {
                             if (part == 0) throw std::runtime_error("run 0");
                             ++finished;
                           }),
               std::runtime_error);
  // Every other run, each on a thread of its own here, finished before the call returned.
  const int cores = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
  // Run 0 throws before counting, so four or more cores leave 3 and a single core leaves 0.
  EXPECT_EQ(finished, std::min(4, cores) - 1);
}

}  // namespace
}  // namespace korumba
