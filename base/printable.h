// Text from outside (an argument, a file name, a line of a file) as a message may show it.
#ifndef KORUMBA_BASE_PRINTABLE_H_
#define KORUMBA_BASE_PRINTABLE_H_

#include <string>
#include <string_view>

namespace korumba {

// Returns text with every control character written out, so that it can neither break a message's
// one line nor reach the terminal as a command: \n, \t, and \xHH for each byte of the others (DEL
// and the C1 controls U+0080 to U+009F included), and of malformed UTF-8. Every other character
// is kept as it is.
std::string Printable(std::string_view text);

}  // namespace korumba

#endif  // KORUMBA_BASE_PRINTABLE_H_
