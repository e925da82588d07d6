// Times the program in a terminal of its own (a pseudo-terminal): its start-up, from the fork to
// the first frame that shows the latitude prompt, and the first chart, from the Enter after a
// typed latitude to the first byte of the chart's frame. The probe answers the graphics query as
// a terminal without images does, so that the program goes all the way through its start (the
// query, the answer, braille), or with "sixel" as a VT340 with 8x16 cells does. Each run ends
// with Ctrl-C.
//
//   korumba_startup_probe PROGRAM [RUNS [braille|sixel [COLUMNS ROWS]]]
//
// Prints the fastest, the median and the slowest run of each in milliseconds.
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
constexpr std::string_view typedLatitude = "34.5";
constexpr std::string_view attributesQuery = "\x1b[c";
constexpr int giveUpMilliseconds = 5000;
// Long enough a silence that the program has written all it had to.
constexpr int quietMilliseconds = 30;

// What the probe plays.
struct TerminalKind {
  bool sixel = false;
  unsigned short columns = 80;
  unsigned short rows = 25;
};

// The answers to the graphics query: the text area in pixels, then the device attributes.
std::string GraphicsAnswer(const TerminalKind& kind) {
  if (!kind.sixel) return "\x1b[?62;22c";  // a VT220 without sixel
  return "\x1b[4;" + std::to_string(kind.rows * 16) + ";" + std::to_string(kind.columns * 8) +
         "t\x1b[?62;4;22c";
}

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

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What one run measures: the start-up, and with a chart the time from Enter to its first byte.
struct Run {
  double startup;
  double enterToChart;
};

// Reads until output holds text; false when it does not come.
bool ReadUntil(int terminal, std::string& output, std::string_view text) {
  while (output.find(text) == std::string::npos) {
    if (!ReadSome(terminal, output, giveUpMilliseconds)) return false;
  }
  return true;
}

// One run, ended by Ctrl-C at the prompt, or with toChart at the first chart; nullopt when the
// prompt or the chart did not come.
std::optional<Run> TimeOneRun(const char* program, const TerminalKind& kind, bool toChart) {
  winsize size{};
  size.ws_col = kind.columns;
  size.ws_row = kind.rows;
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
  std::optional<Run> run;
  if (ReadUntil(terminal, output, attributesQuery)) {
    Write(terminal, GraphicsAnswer(kind));
    if (ReadUntil(terminal, output, latitudePrompt)) {
      const double startup = MillisecondsSince(start);
      if (!toChart) run = Run{startup, 0};
      if (toChart) Write(terminal, typedLatitude);
      // The echo of the line, then silence: nothing the program writes later is left over.
      if (toChart &&
          ReadUntil(terminal, output, latitudePrompt + " " + std::string(typedLatitude))) {
        while (ReadSome(terminal, output, quietMilliseconds)) {
        }
        const Clock::time_point enter = Clock::now();
        Write(terminal, "\r");
        if (ReadSome(terminal, output, giveUpMilliseconds))
          run = Run{startup, MillisecondsSince(enter)};
      }
    }
  }
  Write(terminal, "\x03");
  while (ReadSome(terminal, output, giveUpMilliseconds)) {
  }
  close(terminal);
  waitpid(child, nullptr, 0);
  return run;
}

void PrintFigure(const char* what, int runs, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%s, %d runs: fastest %.2f ms, median %.2f ms, slowest %.2f ms\n", what, runs,
              times.front(), times[times.size() / 2], times.back());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 6 || argc == 5) {
    std::fprintf(stderr, "usage: %s PROGRAM [RUNS [braille|sixel [COLUMNS ROWS]]]\n", argv[0]);
    return 2;
  }
  const int runs = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 20;
  TerminalKind kind;
  kind.sixel = argc >= 4 && std::string_view(argv[3]) == "sixel";
  if (argc == 6) {
    kind.columns = static_cast<unsigned short>(std::atoi(argv[4]));
    kind.rows = static_cast<unsigned short>(std::atoi(argv[5]));
  }
  // The start-ups from runs that end at the prompt, as a user who only looks would; then the
  // charts, from runs of their own.
  std::vector<double> startups;
  std::vector<double> charts;
  for (bool toChart : {false, true}) {
    for (int run = 0; run < runs; ++run) {
      const std::optional<Run> times = TimeOneRun(argv[1], kind, toChart);
      if (!times) {
        std::fprintf(stderr, "%s did not show the latitude prompt or the chart\n", argv[1]);
        return 1;
      }
      (toChart ? charts : startups).push_back(toChart ? times->enterToChart : times->startup);
    }
  }
  const std::string window = std::to_string(kind.columns) + "x" + std::to_string(kind.rows);
  const std::string terminalName = (kind.sixel ? "sixel " : "braille ") + window;
  PrintFigure(("start-up to the title screen (" + terminalName + ")").c_str(), runs, startups);
  PrintFigure(("Enter to the first byte of the first chart (" + terminalName + ")").c_str(), runs,
              charts);
  return 0;
}
