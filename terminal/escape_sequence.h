// The escape sequences (ECMA-48 and the DEC private modes) that the terminal is sent, in one
// place: the frames, the pictures and the terminal's own set-up all write them from here.
#ifndef KORUMBA_TERMINAL_ESCAPE_SEQUENCE_H_
#define KORUMBA_TERMINAL_ESCAPE_SEQUENCE_H_

#include <string>
#include <string_view>

namespace korumba {

inline constexpr std::string_view hideCursor = "\x1b[?25l";
inline constexpr std::string_view showCursor = "\x1b[?25h";
inline constexpr std::string_view clearWindow = "\x1b[2J";
inline constexpr std::string_view resetAttributes = "\x1b[0m";
inline constexpr std::string_view alternateScreenOn = "\x1b[?1049h";
inline constexpr std::string_view alternateScreenOff = "\x1b[?1049l";
inline constexpr std::string_view bracketedPasteOn = "\x1b[?2004h";
inline constexpr std::string_view bracketedPasteOff = "\x1b[?2004l";
// Synchronized output (mode 2026): the terminal shows what comes between as one update.
inline constexpr std::string_view updateBegin = "\x1b[?2026h";
inline constexpr std::string_view updateEnd = "\x1b[?2026l";

// Appends the move of the cursor to row and column of the window, both from 1 (CUP).
void AppendCursorMove(int row, int column, std::string& out);

// Appends the SGR sequence of parameters ("31;44"), which select colours and blinking.
void AppendGraphicRendition(std::string_view parameters, std::string& out);

}  // namespace korumba

#endif  // KORUMBA_TERMINAL_ESCAPE_SEQUENCE_H_
