// Formatted numbers in the manner of PRINT USING.
#ifndef KORUMBA_DISPLAY_PRINT_USING_H_
#define KORUMBA_DISPLAY_PRINT_USING_H_

#include <string>
#include <string_view>

namespace korumba {

// Sets value into the one numeric field of format, a run of '#' with at most one '.'
// ("###.#"), and returns the whole text. The value is rounded half away from zero to the
// field's decimals and right-aligned with blanks; a negative value has a '-' in front, which
// takes a position, even when it rounds to zero ("-0.0"). The zero before the point is left
// out when only that makes the value fit (".5" in ".#"). A value too wide for the field is
// written as '%' and the value with the field's decimals. A format without a field is returned
// unchanged, followed by the value in its shortest form.
std::string FormatUsing(std::string_view format, double value);

}  // namespace korumba

#endif  // KORUMBA_DISPLAY_PRINT_USING_H_
