// Text from outside (an argument, a file name, a line of a file) as a message may show it.
#ifndef KORUMBA_BASE_PRINTABLE_H_
#define KORUMBA_BASE_PRINTABLE_H_

#include <string>
#include <string_view>

namespace korumba {

// text with every control character written out, so that it can neither break a message's one
// line nor reach the terminal as a command: \n, \t, and \xHH for the others (DEL included).
// Other bytes, UTF-8 among them, are kept as they are.
std::string Printable(std::string_view text);

}  // namespace korumba

#endif  // KORUMBA_BASE_PRINTABLE_H_
