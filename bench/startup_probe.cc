// Times the program's start-up: from the fork to the first frame that shows the latitude prompt,
// on a terminal of 80x25 cells of its own (a pseudo-terminal). The probe answers the device
// attributes query as a terminal without images does, so that the program goes all the way
// through its start: the graphics query, the answer, braille. Each run ends with Ctrl-C.
//
//   korumba_startup_probe PROGRAM [RUNS]
//
// Prints the fastest, the median and the slowest run in milliseconds.
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const std::string latitudePrompt = "LATITUD " + std::string(50, '.') + ":?";
constexpr std::string_view attributesQuery = "\x1b[c";
constexpr std::string_view attributesAnswer = "\x1b[?62;22c";  // a VT220 without sixel
constexpr int giveUpMilliseconds = 5000;

// Reads what the program writes to the terminal, within the time left; false at its end.
bool ReadSome(int terminal, std::string& output, int milliseconds) {
  pollfd watched{terminal, POLLIN, 0};
  if (poll(&watched, 1, milliseconds) <= 0) return false;
  char buffer[65536];
  const ssize_t count = read(terminal, buffer, sizeof buffer);
  if (count <= 0) return false;
  output.append(buffer, static_cast<size_t>(count));
  return true;
}

void Write(int terminal, std::string_view bytes) {
  if (write(terminal, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    std::perror("write");
  }
}

// One start of program: the time to the prompt, or nullopt when it did not come.
std::optional<double> TimeOneStart(const char* program) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  int terminal = -1;
  const Clock::time_point start = Clock::now();
  const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
  if (child < 0) return std::nullopt;
  if (child == 0) {
    for (const char* name : {"TMUX", "STY", "KORUMBA_GRAPHICS"}) unsetenv(name);
    setenv("TERM", "xterm-256color", 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string output;
  bool answered = false;
  std::optional<double> milliseconds;
  while (ReadSome(terminal, output, giveUpMilliseconds)) {
    if (!answered && output.find(attributesQuery) != std::string::npos) {
      Write(terminal, attributesAnswer);
      answered = true;
    }
    if (output.find(latitudePrompt) != std::string::npos) {
      milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
  }
  Write(terminal, "\x03");
  while (ReadSome(terminal, output, giveUpMilliseconds)) {
  }
  close(terminal);
  waitpid(child, nullptr, 0);
  return milliseconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s PROGRAM [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 20;
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const std::optional<double> time = TimeOneStart(argv[1]);
    if (!time) {
      std::fprintf(stderr, "%s did not show the latitude prompt\n", argv[1]);
      return 1;
    }
    times.push_back(*time);
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "start-up to the title screen, %d runs: fastest %.2f ms, median %.2f ms, slowest %.2f ms\n",
      runs, times.front(), times[times.size() / 2], times.back());
  return 0;
}
