// The moments of a date as the CSV files of a year write them: by the site's clock when it has
// one, else in true solar time.
#ifndef KORUMBA_EXPORT_DATE_MOMENTS_H_
#define KORUMBA_EXPORT_DATE_MOMENTS_H_

#include <optional>
#include <string>

#include "sunpath/site_clock.h"

namespace korumba {

// Appends a comma and hour (any number, the day before or after included) as "HH:MM" of its own
// day, rounded to the nearest minute; only the comma when there is no hour.
void AppendCsvMoment(std::string& text, std::optional<double> hour);

// The moments of one date, by clock when there is one.
class DateMoments {
 public:
  // clock must outlive this.
  DateMoments(const std::optional<SiteClock>& clock, YearDate date) : clock_(clock), date_(date) {}

  // Appends a comma and the moment at solarHour (true solar time on the date) as "HH:MM", rounded
  // to the nearest minute, of the clock's own day: a moment that the clock puts on the day before
  // or after is written as that day's hour. Only the comma when there is no moment.
  void AppendMoment(std::string& text, std::optional<double> solarHour) const;

  // Appends a comma and the zone's offset at the solar noon ("-03:00"); only the comma without a
  // clock.
  void AppendNoonOffset(std::string& text) const;

 private:
  const std::optional<SiteClock>& clock_;
  YearDate date_;
};

}  // namespace korumba

#endif  // KORUMBA_EXPORT_DATE_MOMENTS_H_
