// korumba: sun-path diagrams in the terminal.
#include <cstdio>

#include "display/posix_terminal.h"
#include "display/terminal.h"
#include "flow/run_program.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    std::fprintf(stderr, "korumba: opción desconocida: %s\n", argv[1]);
    return 2;
  }
  if (!korumba::StandardStreamsAreTerminals()) {
    std::fputs("korumba: la entrada y la salida estándar deben ser una terminal\n", stderr);
    return 2;
  }
  try {
    korumba::PosixTerminal terminal;
    return korumba::RunProgram(terminal);
  } catch (const korumba::Interruption& interruption) {
    return 128 + interruption.signalNumber;
  }
}
