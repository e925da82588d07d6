#include "labelled_charts/clock_hour_lines.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "labelled_charts/clock_texts.h"
#include "sunpath/site.h"
#include "sunpath/solar_position.h"

namespace korumba {
namespace {

constexpr int hoursInDay = 24;
constexpr std::int64_t secondsInDay = 86400;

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
        offsets_.push_back(sun->offsetSeconds);
      }
      pieces_.back().push_back(ToPage(geometry_, sun->point));
      last_ = sun;
    }
    if (days_ == 0) first_ = sun;
    ++days_;
  }

  // The pieces at mainOffset and those at other offsets, the last joined to the first where the
  // year closes on itself.
  std::pair<PageCurve, PageCurve> Close(int mainOffset) {
    if (first_ && last_ && last_->offsetSeconds == first_->offsetSeconds &&
        !style_.breaksDayCurve(last_->point, first_->point)) {
      if (pieces_.size() == 1) {
        pieces_.front().push_back(pieces_.front().front());
      } else {
        std::vector<PagePoint>& lastPiece = pieces_.back();
        lastPiece.insert(lastPiece.end(), pieces_.front().begin(), pieces_.front().end());
        pieces_.front() = std::move(lastPiece);
        pieces_.pop_back();
        offsets_.pop_back();
      }
    }
    std::pair<PageCurve, PageCurve> split;
    for (size_t i = 0; i < pieces_.size(); ++i) {
      (offsets_[i] == mainOffset ? split.first : split.second).push_back(std::move(pieces_[i]));
    }
    return split;
  }

 private:
  const ChartGeometry& geometry_;
  const CurveStyle& style_;
  PageCurve pieces_;
  std::vector<int> offsets_;  // of each piece
  std::optional<ProjectedSun> first_;
  std::optional<ProjectedSun> last_;
  int days_ = 0;
};

}  // namespace

ClockSky ComputeClockSky(const Site& site) {
  const ClockYear& clockYear = site.clock.value();
  const SiteClock& clock = clockYear.clock;
  const float radToDeg = site.values.radToDeg;
  const int days = DaysInYear(clockYear.year);
  const long newYear = UnixDayOf({clockYear.year, 1, 1});
  // The clock's hours of the year fall within a day of its dates in UT.
  const SunOverDays sun(newYear - 1, newYear + days);
  const SunSeenFrom seen(
      SolarSite{NorthLatitudeOfTyped(site.latitudeDegrees), clock.longitudeDegrees});
  ClockSky sky{std::vector<std::vector<std::optional<ClockSun>>>(hoursInDay),
               MainOffsetOfYear(clockYear)};
  for (int hour = 1; hour <= hoursInDay; ++hour) {
    std::vector<std::optional<ClockSun>>& suns = sky.hours[hour - 1];
    suns.reserve(days);
    for (int day = 0; day < days; ++day) {
      // The offset in force at a reading of the clock is the offset at the moment that reading
      // less that offset names: two rounds settle it, except across a jump of the clock.
      const std::int64_t reading = (std::int64_t{newYear} + day) * secondsInDay + hour * 3600;
      int offset = clock.zone.OffsetAt(reading);
      offset = clock.zone.OffsetAt(reading - offset);
      const std::int64_t utc = reading - offset;
      const long utDay = static_cast<long>(utc / secondsInDay);
      const SolarPosition position =
          seen.Locate(sun.Around(utDay).At(static_cast<double>(utc % secondsInDay) / secondsInDay));
      if (position.altitudeDegrees <= 0) {
        suns.push_back(std::nullopt);
        continue;
      }
      suns.push_back(ClockSun{
          static_cast<float>(position.altitudeDegrees / radToDeg),
          static_cast<float>(TableAzimuthDegrees(position.azimuthDegrees) / radToDeg), offset});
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
    auto [main, other] = builder.Close(sky.mainOffsetSeconds);
    if (!main.empty()) lines.push_back({static_cast<int>(hour), std::move(main), true});
    if (!other.empty()) lines.push_back({static_cast<int>(hour), std::move(other), true, true});
  }
  return lines;
}

}  // namespace korumba
