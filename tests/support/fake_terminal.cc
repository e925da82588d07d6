/*
 * Plays a terminal from a queue of keys: the typing calls append, ReadKey takes from the front.
 * Show keeps a pointer, not a copy, so with a look set the display must outlive the reads that
 * follow.
 */
#include "tests/support/fake_terminal.h"

#include <csignal>

namespace korumba {

void FakeTerminal::TypeKeys(std::string_view text) {
  for (char c : text) keys_.emplace_back(1, c);
}

void FakeTerminal::PressKey(std::string_view key) { keys_.emplace_back(key); }

void FakeTerminal::Show(const Display& display) {
  shown_ = &display;
  ++shows_;
}

std::string FakeTerminal::ReadKey() {
  ++reads_;
  if (onRead_ && shown_ != nullptr) onRead_(*shown_);
  if (keys_.empty()) throw Interruption{SIGHUP};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void FakeTerminal::EndProgram(std::string_view lastLine) {
  ended_ = true;
  lastLine_ = lastLine;
}

}  // namespace korumba
