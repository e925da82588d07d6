/*
 * Appends the two sequences that carry values, cursor moves and SGR, to the caller's string
 * without clearing it first.
 */
#include "terminal/escape_sequence.h"

namespace korumba {

void AppendCursorMove(int row, int column, std::string& out) {
  out += "\x1b[";
  out += std::to_string(row);
  out += ';';
  out += std::to_string(column);
  out += 'H';
}

void AppendGraphicRendition(std::string_view parameters, std::string& out) {
  out += "\x1b[";
  out += parameters;
  out += 'm';
}

}  // namespace korumba
