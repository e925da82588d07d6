// Numbers as the export's CSV files write them: exactly the text of printf's "%.9g" for a single
// and "%.2f" for degrees, made without printf's general machinery, which would take most of the
// time of a table.
#ifndef KORUMBA_EXPORT_DECIMAL_FORMAT_H_
#define KORUMBA_EXPORT_DECIMAL_FORMAT_H_

#include <string>

namespace korumba {

// Appends value as printf's "%.9g" writes it (9 significant digits, enough to tell any two
// singles apart; trailing zeros dropped): "0.25", "-9", "1.57079601", "1.23456791e-05".
void AppendSingle(std::string& text, float value);

// Appends value as printf's "%.2f" writes it: "12.30", "-0.00", "359.99".
void AppendFixed2(std::string& text, double value);

}  // namespace korumba

#endif  // KORUMBA_EXPORT_DECIMAL_FORMAT_H_
