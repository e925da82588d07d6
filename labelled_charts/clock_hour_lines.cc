#include "labelled_charts/clock_hour_lines.h"

#include <cmath>
#include <optional>

#include "sunpath/site.h"
#include "sunpath/sun_course.h"

namespace korumba {
namespace {

constexpr int hoursInDay = 24;

// The sun of one date at one hour of the clock, where it is above the horizon.
struct ClockSun {
  ChartPoint point;
  int offsetSeconds;
};

// The pieces of one hour line, built day by day.
class LineBuilder {
 public:
  LineBuilder(const ChartGeometry& geometry, const CurveStyle& style)
      : geometry_(geometry), style_(style) {}

  void Add(const std::optional<ClockSun>& sun) {
    if (!sun) {
      last_.reset();
    } else {
      if (!last_ || last_->offsetSeconds != sun->offsetSeconds ||
          style_.breaksDayCurve(last_->point, sun->point)) {
        pieces_.emplace_back();
      }
      pieces_.back().push_back(ToPage(geometry_, sun->point));
      last_ = sun;
    }
    if (days_ == 0) first_ = sun;
    ++days_;
  }

  // The pieces, the last joined to the first where the year closes on itself.
  PageCurve Close() {
    if (first_ && last_ && last_->offsetSeconds == first_->offsetSeconds &&
        !style_.breaksDayCurve(last_->point, first_->point)) {
      if (pieces_.size() == 1) {
        pieces_.front().push_back(pieces_.front().front());
      } else {
        std::vector<PagePoint>& lastPiece = pieces_.back();
        lastPiece.insert(lastPiece.end(), pieces_.front().begin(), pieces_.front().end());
        pieces_.front() = std::move(lastPiece);
        pieces_.pop_back();
      }
    }
    return std::move(pieces_);
  }

 private:
  const ChartGeometry& geometry_;
  const CurveStyle& style_;
  PageCurve pieces_;
  std::optional<ClockSun> first_;
  std::optional<ClockSun> last_;
  int days_ = 0;
};

}  // namespace

std::vector<PageHourLine> ClockHourLinesOnPage(const ChartGeometry& geometry, float latitudeDegrees,
                                               float radToDeg, const ClockYear& clockYear) {
  const CurveStyle style = PrintedCurveStyle(geometry.kind, geometry.turned);
  const int days = DaysInYear(clockYear.year);
  std::vector<SunCourse> courses;
  courses.reserve(days);
  for (int day = 1; day <= days; ++day) {
    const double siteDay = SiteDayNumberOf(DateInYear(clockYear.year, day));
    courses.emplace_back(latitudeDegrees, TableDayNumberOfSite(siteDay));
  }
  std::vector<PageHourLine> lines;
  for (int hour = 1; hour <= hoursInDay; ++hour) {
    LineBuilder builder(geometry, style);
    for (int day = 1; day <= days; ++day) {
      const YearDate date = DateInYear(clockYear.year, day);
      const SolarReading reading = SolarTimeOf(clockYear.clock, date, hour);
      // The solar hour of the clock's midnight hours falls on the day before or after; the sun
      // stands there as at the same hour of this day.
      double solarHour = std::fmod(reading.solarHour, hoursInDay);
      if (solarHour < 0) solarHour += hoursInDay;
      const SkyPoint sky = courses[day - 1].At(solarHour);
      if (sky.altitude <= 0) {
        builder.Add(std::nullopt);
        continue;
      }
      const float altitude = static_cast<float>(sky.altitude / radToDeg);
      const float azimuth = static_cast<float>(TableAzimuthDegrees(sky.bearing) / radToDeg);
      builder.Add(ClockSun{style.project(altitude, azimuth, radToDeg), reading.offsetSeconds});
    }
    PageCurve pieces = builder.Close();
    if (!pieces.empty()) lines.push_back({hour, std::move(pieces), true});
  }
  return lines;
}

}  // namespace korumba
