/*
 * Run edges come from one proportional formula, so neighbouring runs always meet without gap or
 * overlap.
 */
#include "base/work_in_parts.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace korumba {

void WorkInParts(
    std::size_t count, std::size_t parts,
    const std::function<void(std::size_t part, std::size_t begin, std::size_t end)>& work) {
  const std::size_t cores = std::max(std::thread::hardware_concurrency(), 1u);
  // With count 0 the upper bound stays 1, so work still gets one empty run.
  parts = std::clamp<std::size_t>(std::min(parts, cores), 1, std::max<std::size_t>(count, 1));
  const auto begin = [&](std::size_t part) { return count * part / parts; };
  // The jthread destructors join on return and also when run 0 throws.
  std::vector<std::jthread> threads;
  std::size_t started = 1;
  for (; started < parts; ++started) {
    try {
      threads.emplace_back(work, started, begin(started), begin(started + 1));
    } catch (const std::system_error&) {
      break;
    }
  }
  work(0, 0, begin(1));
  // The runs no thread could take.
  for (std::size_t part = started; part < parts; ++part) work(part, begin(part), begin(part + 1));
}

}  // namespace korumba
