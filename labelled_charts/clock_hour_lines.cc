#include "labelled_charts/clock_hour_lines.h"

#include <cmath>
#include <optional>

#include "sunpath/site.h"
#include "sunpath/sun_course.h"

namespace korumba {
namespace {

constexpr int hoursInDay = 24;

// The sun of one date at one hour of the clock, where it is above the horizon, on the chart.
struct ProjectedSun {
  ChartPoint point;
  int offsetSeconds;
};

// The pieces of one hour line, built day by day.
class LineBuilder {
 public:
  LineBuilder(const ChartGeometry& geometry, const CurveStyle& style)
      : geometry_(geometry), style_(style) {}

  void Add(const std::optional<ProjectedSun>& sun) {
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
  std::optional<ProjectedSun> first_;
  std::optional<ProjectedSun> last_;
  int days_ = 0;
};

}  // namespace

ClockSky ComputeClockSky(const Site& site) {
  const ClockYear& clockYear = site.clock.value();
  const float radToDeg = site.values.radToDeg;
  const int days = DaysInYear(clockYear.year);
  std::vector<SunCourse> courses;
  courses.reserve(days);
  for (int day = 1; day <= days; ++day) {
    const double siteDay = SiteDayNumberOf(DateInYear(clockYear.year, day));
    courses.emplace_back(site.latitudeDegrees, TableDayNumberOfSite(siteDay));
  }
  ClockSky sky{std::vector<std::vector<std::optional<ClockSun>>>(hoursInDay)};
  for (int hour = 1; hour <= hoursInDay; ++hour) {
    std::vector<std::optional<ClockSun>>& suns = sky.hours[hour - 1];
    suns.reserve(days);
    for (int day = 1; day <= days; ++day) {
      const YearDate date = DateInYear(clockYear.year, day);
      const SolarReading reading = SolarTimeOf(clockYear.clock, date, hour);
      // The solar hour of the clock's midnight hours falls on the day before or after; the sun
      // stands there as at the same hour of this day.
      double solarHour = std::fmod(reading.solarHour, hoursInDay);
      if (solarHour < 0) solarHour += hoursInDay;
      const SkyPoint point = courses[day - 1].At(solarHour);
      if (point.altitude <= 0) {
        suns.push_back(std::nullopt);
        continue;
      }
      suns.push_back(ClockSun{static_cast<float>(point.altitude / radToDeg),
                              static_cast<float>(TableAzimuthDegrees(point.bearing) / radToDeg),
                              reading.offsetSeconds});
    }
  }
  return sky;
}

std::vector<PageHourLine> ClockHourLinesOnPage(const ChartGeometry& geometry, const ClockSky& sky,
                                               float radToDeg) {
  const CurveStyle style = PrintedCurveStyle(geometry.kind, geometry.facing);
  std::vector<PageHourLine> lines;
  for (size_t hour = 1; hour <= sky.hours.size(); ++hour) {
    LineBuilder builder(geometry, style);
    for (const std::optional<ClockSun>& sun : sky.hours[hour - 1]) {
      if (!sun) {
        builder.Add(std::nullopt);
        continue;
      }
      builder.Add(
          ProjectedSun{style.project(sun->altitude, sun->azimuth, radToDeg), sun->offsetSeconds});
    }
    PageCurve pieces = builder.Close();
    if (!pieces.empty()) lines.push_back({static_cast<int>(hour), std::move(pieces), true});
  }
  return lines;
}

}  // namespace korumba
