// A run of independent items shared among a few threads: the year's days of the sun, the
// almanac's dates behind a skyline, the page's quarter hours.
#ifndef KORUMBA_BASE_WORK_IN_PARTS_H_
#define KORUMBA_BASE_WORK_IN_PARTS_H_

#include <cstddef>
#include <functional>

namespace korumba {

// Splits the items [0, count) into at most parts runs of nearly equal length, fewer where the
// machine has fewer cores, and calls work(part, begin, end) once for each run, part 0 on the
// calling thread, and returns once every run is done. A run whose thread cannot be started is
// done on the calling thread, so the work is done whatever the machine allows. work must be safe
// to run at once on different runs; an exception from a run on the calling thread is passed on
// once the other runs are done, and one from another thread ends the program, as from any
// thread: work that may throw catches its own.
void WorkInParts(
    std::size_t count, std::size_t parts,
    const std::function<void(std::size_t part, std::size_t begin, std::size_t end)>& work);

}  // namespace korumba

#endif  // KORUMBA_BASE_WORK_IN_PARTS_H_
