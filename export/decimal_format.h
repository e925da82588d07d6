// Numbers as the export's CSV files write them: exactly the text of printf's "%.9g" for a single
// and "%.2f" for degrees, made by std::to_chars, without printf's format parsing and locale,
// which would take most of the time of a table.
#ifndef KORUMBA_EXPORT_DECIMAL_FORMAT_H_
#define KORUMBA_EXPORT_DECIMAL_FORMAT_H_

#include <optional>
#include <string>

namespace korumba {

// The most characters that WriteSingle writes: "-1.23456789e-05".
inline constexpr int longestSingle = 15;
// The most characters that WriteFixed2 writes: a sign, the 309 digits of the largest double, the
// point and two decimals.
inline constexpr int longestFixed2 = 313;

// Writes value at out as printf's "%.9g" writes it (9 significant digits, enough to tell any two
// singles apart; trailing zeros dropped): "0.25", "-9", "1.57079601", "1.23456791e-05". out has
// room for longestSingle characters; returns the end of those written.
char* WriteSingle(float value, char* out);

// Writes value at out as printf's "%.2f" writes it: "12.30", "-0.00", "359.99". out has room for
// longestFixed2 characters; returns the end of those written.
char* WriteFixed2(double value, char* out);

// Appends to a line of CSV a comma and hours with two decimals ("12.30"), a value that rounds to
// zero as "0.00" whatever its sign; only the comma when there are no hours.
void AppendCsvHours(std::string& text, std::optional<double> hours);

}  // namespace korumba

#endif  // KORUMBA_EXPORT_DECIMAL_FORMAT_H_
