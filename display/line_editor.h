// The line editor of the console: line input and key reads. Each shows the display
// through the terminal before it waits, so the user always sees the screen as it stands.
#ifndef KORUMBA_DISPLAY_LINE_EDITOR_H_
#define KORUMBA_DISPLAY_LINE_EDITOR_H_

#include <optional>
#include <string>
#include <string_view>

#include "display/display.h"
#include "display/terminal.h"

namespace korumba {

// The longest line that InputLine keeps.
constexpr int maximumLineLength = 255;

class LineEditor {
 public:
  LineEditor(Display& display, Terminal& terminal) : display_(display), terminal_(terminal) {}

  // Writes prompt and "? ", reads a line and ends it. Characters 32 to 126 are echoed and kept,
  // at most 255; Backspace or Left arrow deletes the last one, Esc all of them; Enter ends the
  // line; other keys do nothing. Returns the line as typed. Throws Interruption as ReadKey.
  std::string InputLine(std::string_view prompt);

  // Reads a line as InputLine does and returns it from its first non-blank to its first comma or
  // its end, trailing blanks kept.
  std::string InputText(std::string_view prompt);

  // Shows the display and waits for a key. Throws Interruption.
  std::string ReadKey();

  // Gives the terminal back (see Terminal::EndProgram).
  void EndProgram(std::string_view lastLine = {}) { terminal_.EndProgram(lastLine); }

 private:
  Display& display_;
  Terminal& terminal_;
};

// Reads the whole of text as one finite number, blanks around it allowed: sign, digits, a point
// or a decimal comma, digits (at least one digit in all), and an exponent (E or D in either case,
// sign, at least one digit). Returns nullopt for anything else, and for a value too large for a
// double (1e999). A value nearer to zero than any double (1e-400) is zero, with its sign.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace korumba

#endif  // KORUMBA_DISPLAY_LINE_EDITOR_H_
