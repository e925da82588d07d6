// The skyline of a site as a file: a CSV with the header "bearing_deg,altitude_deg" and one point
// per line, the compass bearing (0 to 360, from true north, clockwise) and the skyline's
// altitude there (0 to 90), in degrees with a decimal point. Blank lines and lines that begin
// with "#" are comments.
#ifndef KORUMBA_EXPORT_HORIZON_FILE_H_
#define KORUMBA_EXPORT_HORIZON_FILE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.h"
#include "sunpath/skyline.h"

namespace korumba {

constexpr size_t largestHorizonFile = 1 << 20;  // bytes
constexpr int mostHorizonPoints = 10000;

// Parses text, the contents of the file fileName. Spaces and tabs around a value, a carriage
// return at the end of a line and a UTF-8 byte order mark at the start are allowed. A bearing of
// 360 is north, the same as 0. Any mistake is an error naming the file, the line and what is
// wrong, one line in Spanish ("cielo.csv:4: altitude_deg fuera de 0 a 90: 95"): a missing or wrong
// header, a line without exactly two values, a value that is not a number or is out of range, a
// bearing repeated, more than mostHorizonPoints points, no point at all. Messages show fileName and
// the file's text through Printable.
Result<Skyline> ParseHorizonFile(std::string_view text, std::string_view fileName);

// Reads path with ReadFileUpTo (no more than largestHorizonFile bytes) and parses it.
Result<Skyline> ReadHorizonFile(const std::string& path);

}  // namespace korumba

#endif  // KORUMBA_EXPORT_HORIZON_FILE_H_
