// A moment of a date as the CSV files of a year write it, "HH:MM".
#ifndef KORUMBA_EXPORT_DATE_MOMENTS_H_
#define KORUMBA_EXPORT_DATE_MOMENTS_H_

#include <optional>
#include <string>

namespace korumba {

// Appends a comma and hour (any number, the day before or after included) as "HH:MM" of its own
// day, rounded to the nearest minute; only the comma when there is no hour.
void AppendCsvMoment(std::string& text, std::optional<double> hour);

}  // namespace korumba

#endif  // KORUMBA_EXPORT_DATE_MOMENTS_H_
