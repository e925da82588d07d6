// A scripted terminal for tests: keys come from a script, shows are counted and the last display
// shown is kept.
#ifndef KORUMBA_TESTS_SUPPORT_FAKE_TERMINAL_H_
#define KORUMBA_TESTS_SUPPORT_FAKE_TERMINAL_H_

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "display/display.h"
#include "display/terminal.h"

namespace korumba {

class FakeTerminal : public Terminal {
 public:
  // Queues one key for every character of text ("34,5\r" is five keys).
  void TypeKeys(std::string_view text);
  // Queues one key as it stands, such as leftArrowKey or "ñ".
  void PressKey(std::string_view key);
  // Called with the display at every read, before the key is taken: lets a test look at the
  // screen at each wait.
  void OnRead(std::function<void(const Display&)> look) { onRead_ = std::move(look); }

  void Show(const Display& display) override;
  // Throws Interruption{SIGHUP} once the script has run out, as a terminal that went away.
  std::string ReadKey() override;
  void EndProgram(std::string_view lastLine) override;

  int shows() const { return shows_; }
  int reads() const { return reads_; }
  bool ended() const { return ended_; }
  const std::string& lastLine() const { return lastLine_; }
  size_t keysLeft() const { return keys_.size(); }

 private:
  std::deque<std::string> keys_;
  std::function<void(const Display&)> onRead_;
  const Display* shown_ = nullptr;
  int shows_ = 0;
  int reads_ = 0;
  bool ended_ = false;
  std::string lastLine_;
};

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_FAKE_TERMINAL_H_
