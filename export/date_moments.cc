#include "export/date_moments.h"

#include <cmath>

namespace korumba {
namespace {

// The hour (any number, the day before or after included) as "HH:MM" of its own day, rounded to
// the nearest minute.
std::string ClockText(double hour) {
  constexpr int minutesInDay = 24 * 60;
  int minutes = static_cast<int>(std::lround(hour * 60)) % minutesInDay;
  if (minutes < 0) minutes += minutesInDay;
  const int hours = minutes / 60;
  minutes %= 60;
  return {char('0' + hours / 10), char('0' + hours % 10), ':', char('0' + minutes / 10),
          char('0' + minutes % 10)};
}

}  // namespace

void AppendCsvMoment(std::string& text, std::optional<double> hour) {
  text += ',';
  if (hour) text += ClockText(*hour);
}

}  // namespace korumba
