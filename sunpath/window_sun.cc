#include "sunpath/window_sun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "base/angles.h"
#include "sunpath/sun_over_skyline.h"

namespace korumba {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double minute = 1.0 / 60;  // in hours
// A crossing found on the real sun is settled within this, in hours: half a second.
constexpr double tolerance = 0.5 / 3600;
// A step of Newton's shorter than this, in hours, is the last: the rate it is taken with, the
// circle's or the secant's, is the real sun's within a tenth or so (refraction slows the sun's
// rise by that near the horizon), so that the crossing it leaves is within a fraction of a second.
constexpr double lastStep = 3.0 / 3600;
// The daily circle is taken at the declination of the day's middle: over half a day the
// declination moves by up to 0.2 degrees, which moves the sun by 0.0035 of a radian, and the
// parallax moves it by 8.8″ more. Farther than this from a plane, on the circle, the real sun is
// on the same side of it.
constexpr double circleError = 0.004;
// Refraction lifts the sun by up to 0.62 degrees at the horizon, less than this up to a radian.
constexpr double greatestRefraction = 0.0123;
// A plane that the circle keeps as close as its error all day is followed on the real sun, looked
// at this often: as at a pole, where the sun's height changes only with its declination.
constexpr double flatStep = 5 * minute;

// How far refraction can lift the sun, in radians, at altitude in degrees on the daily circle:
// more than the standard atmosphere's at any height, 0.62 degrees at the horizon, and nothing
// where the sun's upper edge is well below it.
double RefractionBound(double altitude) {
  if (altitude < -2) return 0;
  return 0.7 * degree / (1 + std::max(0.0, altitude) / 1.7);
}

enum class OnWindow { none, lit, shaded };

// The sides of the boundaries that decide what the window gets: the sun over the skyline, in
// front of the façade, and in the full shade of each device.
enum Boundary { skylineSide, facadeSide, overhangSide, leftFinSide, rightFinSide, boundaryCount };

using Sides = std::array<bool, boundaryCount>;

OnWindow OnWindowOf(const Sides& on) {
  if (!on[skylineSide] || !on[facadeSide]) return OnWindow::none;
  return on[overhangSide] || on[leftFinSide] || on[rightFinSide] ? OnWindow::shaded : OnWindow::lit;
}

// A direction of the sky, as (east, north, up).
struct Direction {
  double east;
  double north;
  double up;
};

double Dot(const Direction& a, const Direction& b) {
  return a.east * b.east + a.north * b.north + a.up * b.up;
}

// The side of a plane through the site, or of a cone about the zenith, on which the sun in
// direction s stands while Dot(normal, s) > offset.
struct Side {
  Direction normal;
  double offset;
  bool used;
};

// A moment when the sun crosses a boundary: found on the real sun (exact), or on the daily
// circle, from which the real crossing lies less than window hours away; slope is the rate at
// which the sun goes over to the side, an hour.
struct Crossing {
  double hour;
  Boundary boundary;
  bool exact;
  double window;
  double slope;
};

// The real sun at one moment, on each side: how far over it, as Side measures it, and whether.
struct Look {
  std::array<double, boundaryCount> over;
  Sides on;
};

class WindowDay {
 public:
  WindowDay(const DatedSun& sun, const Skyline& skyline, const Facade& facade)
      : sun_(sun), skyline_(skyline) {
    const double latitude = sun.NorthLatitudeDegrees() * degree;
    sinLatitude_ = std::sin(latitude);
    cosLatitude_ = std::cos(latitude);
    const Skyline::Range range = skyline.RangeOver(0, 360);
    lowestShowing_ = TrueAltitudeShowingOver(range.lowest);
    highestShowing_ = TrueAltitudeShowingOver(range.highest);
    level_ = range.lowest == range.highest;
    const auto horizontal = [](double bearing) {
      return Direction{std::sin(bearing * degree), std::cos(bearing * degree), 0};
    };
    const Direction out = horizontal(facade.bearing);
    const Direction right = horizontal(facade.bearing + 90);
    const auto turned = [](const Direction& a, double weightA, const Direction& b, double weightB) {
      return Direction{a.east * weightA + b.east * weightB, a.north * weightA + b.north * weightB,
                       a.up * weightA + b.up * weightB};
    };
    const Direction zenith{0, 0, 1};
    sides_[skylineSide] = {zenith, std::sin(lowestShowing_ * degree), true};
    sides_[facadeSide] = {out, 0, true};
    // The overhang's plane holds the façade's horizontal and rises at its angle over the normal;
    // each fin's plane is upright, turned from the normal by its angle to its side.
    const double overhang = facade.overhang.value_or(0) * degree;
    sides_[overhangSide] = {turned(out, -std::sin(overhang), zenith, std::cos(overhang)), 0,
                            facade.overhang.has_value()};
    const double left = facade.leftFin.value_or(0) * degree;
    sides_[leftFinSide] = {turned(right, -std::cos(left), out, -std::sin(left)), 0,
                           facade.leftFin.has_value()};
    const double rightFin = facade.rightFin.value_or(0) * degree;
    sides_[rightFinSide] = {turned(right, std::cos(rightFin), out, -std::sin(rightFin)), 0,
                            facade.rightFin.has_value()};
    // The hour angle goes round evenly with the hours of the date, to a few seconds.
    firstHourAngle_ = sun.EquatorialAt(0).hourAngle;
    degreesPerHour_ =
        (360 + std::remainder(sun.EquatorialAt(24).hourAngle - firstHourAngle_, 360.0)) / 24;
    const double declination = sun.EquatorialAt(12).declination * degree;
    sinDeclination_ = std::sin(declination);
    cosDeclination_ = std::cos(declination);
  }

  WindowSun Compute() const {
    std::vector<Crossing> crossings;
    for (int boundary = 0; boundary < boundaryCount; ++boundary) {
      if (!sides_[boundary].used) continue;
      if (boundary == skylineSide && !level_) {
        SkylineCrossings(crossings);
      } else {
        PlaneCrossings(static_cast<Boundary>(boundary), crossings);
      }
    }
    const Sides atMidnight = LookAt(0).on;
    Settle(atMidnight, crossings);
    return Tally(atMidnight, crossings);
  }

 private:
  // The real sun at hour.
  Look LookAt(double hour) const {
    const SolarPosition position = sun_.Locate(hour);
    const double altitude = position.altitudeDegrees * degree;
    const double bearing = position.azimuthDegrees * degree;
    const double cosAltitude = std::cos(altitude);
    const Direction apparent{cosAltitude * std::sin(bearing), cosAltitude * std::cos(bearing),
                             std::sin(altitude)};
    Look look{};
    // Over a level skyline the rule is its one height; over a drawn one, its height at the
    // sun's bearing, and there only whether the sun shows counts.
    look.over[skylineSide] =
        std::sin(position.trueAltitudeDegrees * degree) - sides_[skylineSide].offset;
    look.on[skylineSide] =
        level_ ? position.trueAltitudeDegrees > lowestShowing_
               : ShowsOverSkyline(skyline_, position.trueAltitudeDegrees, position.azimuthDegrees);
    for (int boundary = facadeSide; boundary < boundaryCount; ++boundary) {
      const Side& side = sides_[boundary];
      look.over[boundary] = Dot(side.normal, apparent) - side.offset;
      look.on[boundary] = side.used && look.over[boundary] > 0;
    }
    return look;
  }

  double HourOf(double hourAngleDegrees) const {
    return (hourAngleDegrees - firstHourAngle_) / degreesPerHour_;
  }

  // The hours from from to to at which the hour angle is angle (in degrees) or a whole turn from
  // it.
  template <typename Each>
  void EachHourOf(double angle, double from, double to, const Each& each) const {
    const double first = std::ceil((firstHourAngle_ + from * degreesPerHour_ - angle) / 360);
    const double last = std::floor((firstHourAngle_ + to * degreesPerHour_ - angle) / 360);
    for (double turn = first; turn <= last; ++turn) each(HourOf(angle + 360 * turn));
  }

  // The sun's direction on the daily circle at hour angle (radians): its height, the up of it.
  double UpOnCircle(double hourAngle) const {
    return sinDeclination_ * sinLatitude_ + cosDeclination_ * cosLatitude_ * std::cos(hourAngle);
  }

  // How far the circle may lie from the real sun, over a side, at a height of up.
  double ErrorOf(Boundary boundary, double up) const {
    if (boundary != overhangSide) return circleError;
    return circleError + RefractionBound(std::asin(std::clamp(up, -1.0, 1.0)) / degree);
  }

  // The crossings of a plane's side, or of the level skyline's cone: on the daily circle the
  // sun is over it by a cos H + b sin H + c at the hour angle H, so that it crosses it twice a
  // day at most, in closed form. Where the circle's nearest or farthest point from the plane is
  // within the circle's error of it, the real sun may cross it where the circle does not, or
  // not where it does: there it is looked at every minute.
  void PlaneCrossings(Boundary boundary, std::vector<Crossing>& crossings) const {
    const Side& side = sides_[boundary];
    const Direction& n = side.normal;
    const double a = cosDeclination_ * (n.up * cosLatitude_ - n.north * sinLatitude_);
    const double b = -n.east * cosDeclination_;
    const double c = sinDeclination_ * (n.north * cosLatitude_ + n.up * sinLatitude_) - side.offset;
    const double reach = std::hypot(a, b);
    if (reach < 2 * (circleError + greatestRefraction)) {
      LookEvery(boundary, 0, 24, flatStep, crossings);
      return;
    }
    // The hour angle of the circle's point farthest over the side.
    const double farthestOver = std::atan2(b, a);
    const double radiansPerHour = degreesPerHour_ * degree;
    bool grazes[2];
    for (int end = 0; end < 2; ++end) {
      const double at = farthestOver + end * pi;
      const double over = end == 0 ? c + reach : c - reach;
      const double error = ErrorOf(boundary, UpOnCircle(at));
      grazes[end] = std::abs(over) < error;
      if (!grazes[end]) continue;
      // Out to where the circle, curving away at reach times the turn's square, is beyond its
      // error from the plane.
      const double half =
          std::min(6.0, std::sqrt(2 * (error + std::abs(over)) / reach) / radiansPerHour + minute);
      EachHourOf(at / degree, -half, 24 + half, [&](double hour) {
        LookEvery(boundary, std::max(0.0, hour - half), std::min(24.0, hour + half), minute,
                  crossings);
      });
    }
    if (std::abs(c) >= reach) return;
    const double apart = std::acos(-c / reach);
    for (const double angle : {farthestOver - apart, farthestOver + apart}) {
      if (grazes[apart < pi / 2 ? 0 : 1]) continue;
      const double slope = (b * std::cos(angle) - a * std::sin(angle)) * radiansPerHour;
      const double window = std::min(1.0, ErrorOf(boundary, UpOnCircle(angle)) / std::abs(slope));
      EachHourOf(angle / degree, -window - minute, 24 + window + minute, [&](double hour) {
        crossings.push_back({hour, boundary, false, window, slope});
      });
    }
  }

  // The crossings of a drawn skyline: looked for every minute while the sun's height on the
  // circle is within its error of the skyline's heights, where its cosine of the hour angle is
  // from low to high; elsewhere it is over all of them or under.
  void SkylineCrossings(std::vector<Crossing>& crossings) const {
    const double swing = cosDeclination_ * cosLatitude_;
    const double middle = sinDeclination_ * sinLatitude_;
    const double lowest = std::sin(lowestShowing_ * degree) - circleError;
    const double highest = std::sin(highestShowing_ * degree) + circleError;
    if (swing < circleError) {
      if (middle + swing > lowest && middle - swing < highest) {
        LookEvery(skylineSide, 0, 24, minute, crossings);
      }
      return;
    }
    const double low = (lowest - middle) / swing;
    const double high = (highest - middle) / swing;
    if (low > 1 || high < -1) return;
    const double farthest = std::acos(std::max(low, -1.0)) / degree;
    const double nearest = std::acos(std::min(high, 1.0)) / degree;
    for (const double from : {nearest, -farthest}) {
      const double width = farthest - nearest;
      // Each turn of the arc of hour angles from from through width that the date reaches.
      const double firstTurn = std::floor((firstHourAngle_ - from - width) / 360);
      for (double turn = firstTurn; from + 360 * turn <= firstHourAngle_ + 24 * degreesPerHour_;
           ++turn) {
        const double begin = std::max(0.0, HourOf(from + 360 * turn));
        const double end = std::min(24.0, HourOf(from + 360 * turn + width));
        if (begin < end) LookEvery(skylineSide, begin, end, minute, crossings);
      }
    }
  }

  // The crossings of boundary from from to to, the real sun looked at every step at most, each
  // found to the tolerance by halving.
  void LookEvery(Boundary boundary, double from, double to, double step,
                 std::vector<Crossing>& crossings) const {
    if (to <= from) return;
    const int steps = static_cast<int>(std::ceil((to - from) / step));
    const double each = (to - from) / steps;
    bool before = LookAt(from).on[boundary];
    for (int k = 1; k <= steps; ++k) {
      double after = from + k * each;
      const bool now = LookAt(after).on[boundary];
      if (now == before) continue;
      double earlier = after - each;
      while (after - earlier > 2 * tolerance) {
        const double middle = (earlier + after) / 2;
        (LookAt(middle).on[boundary] == before ? earlier : after) = middle;
      }
      crossings.push_back({(earlier + after) / 2, boundary, true, 0, 0});
      before = now;
    }
  }

  // The hour at which the sun, on the circle of its own declination at the crossing's hour,
  // crosses its plane: one step of Newton's there, which leaves the real sun's parallax and
  // refraction.
  double OnItsOwnCircle(const Crossing& crossing) const {
    const DatedSun::Equatorial circle = sun_.EquatorialAt(crossing.hour);
    const double hourAngle = circle.hourAngle * degree;
    const double declination = circle.declination * degree;
    const double sinDeclination = std::sin(declination);
    const double cosDeclination = std::cos(declination);
    const Direction sun{
        -cosDeclination * std::sin(hourAngle),
        sinDeclination * cosLatitude_ - cosDeclination * std::cos(hourAngle) * sinLatitude_,
        sinDeclination * sinLatitude_ + cosDeclination * std::cos(hourAngle) * cosLatitude_};
    const Side& side = sides_[crossing.boundary];
    return crossing.hour - (Dot(side.normal, sun) - side.offset) / crossing.slope;
  }

  // The real crossing near a crossing of the circle: Newton's steps on the real sun, with the
  // circle's rate and then the secant's, kept within the moments known to lie on either side.
  double Refine(const Crossing& crossing) const {
    const double rising = crossing.slope > 0 ? 1 : -1;
    double before = -std::numeric_limits<double>::infinity();
    double after = std::numeric_limits<double>::infinity();
    double slope = crossing.slope;
    double hour = OnItsOwnCircle(crossing);
    double lastHour = hour;
    double lastOver = 0;
    constexpr int steps = 24;
    for (int step = 0; step < steps; ++step) {
      const double over = LookAt(hour).over[crossing.boundary];
      if (over * rising > 0) {
        after = std::min(after, hour);
      } else {
        before = std::max(before, hour);
      }
      if (step > 0 && hour != lastHour) {
        const double secant = (over - lastOver) / (hour - lastHour);
        if (secant * rising > 0) slope = secant;
      }
      lastHour = hour;
      lastOver = over;
      double next = hour - over / slope;
      if (std::abs(next - hour) < lastStep) return next;
      if (after - before < 2 * tolerance) return (before + after) / 2;
      if (!(next > before && next < after)) {
        next = std::isfinite(before) && std::isfinite(after) ? (before + after) / 2
                                                             : std::clamp(next, hour - 1, hour + 1);
      }
      hour = next;
    }
    return hour;
  }

  // Each crossing of the circle that may change what the window gets, or may lie near another
  // crossing or beyond the date's ends, is found on the real sun; the others, which change one
  // side of a boundary that does not count then, stay where the circle puts them. Those that are
  // not within the date go.
  void Settle(const Sides& atMidnight, std::vector<Crossing>& crossings) const {
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.hour < b.hour; });
    const auto uncertain = [&](const Crossing& crossing) {
      const double reach = crossing.window + minute;
      if (crossing.hour < reach || crossing.hour > 24 - reach) return true;
      return std::any_of(crossings.begin(), crossings.end(), [&](const Crossing& other) {
        return &other != &crossing && std::abs(other.hour - crossing.hour) < reach + other.window;
      });
    };
    Sides on = atMidnight;
    std::vector<Crossing> within;
    for (Crossing& crossing : crossings) {
      if (!crossing.exact) {
        Sides crossed = on;
        crossed[crossing.boundary] = !crossed[crossing.boundary];
        if (OnWindowOf(crossed) != OnWindowOf(on) || uncertain(crossing)) {
          crossing.hour = Refine(crossing);
          crossing.exact = true;
        }
      }
      if (crossing.hour < 0 || crossing.hour > 24) continue;
      on[crossing.boundary] = !on[crossing.boundary];
      within.push_back(crossing);
    }
    std::sort(within.begin(), within.end(),
              [](const Crossing& a, const Crossing& b) { return a.hour < b.hour; });
    crossings = std::move(within);
  }

  static WindowSun Tally(const Sides& atMidnight, const std::vector<Crossing>& crossings) {
    WindowSun window;
    Sides on = atMidnight;
    OnWindow now = OnWindowOf(on);
    double since = 0;
    const auto add = [&](double until) {
      if (now == OnWindow::lit) window.sunHours += until - since;
      if (now == OnWindow::shaded) window.shadedHours += until - since;
    };
    // Crossings within the tolerance of each other are one: two planes that are one, as fins of
    // 0 on either side of the normal, are crossed at once, not with a sliver of sun between.
    for (auto crossing = crossings.begin(); crossing != crossings.end();) {
      const double hour = crossing->hour;
      for (; crossing != crossings.end() && crossing->hour - hour < 2 * tolerance; ++crossing) {
        on[crossing->boundary] = !on[crossing->boundary];
      }
      const OnWindow next = OnWindowOf(on);
      if (next == now) continue;
      add(hour);
      if (next == OnWindow::lit && !window.firstSunHour) window.firstSunHour = hour;
      if (now == OnWindow::lit) window.lastSunHour = hour;
      now = next;
      since = hour;
    }
    add(24);
    return window;
  }

  const DatedSun& sun_;
  const Skyline& skyline_;
  std::array<Side, boundaryCount> sides_{};
  double sinLatitude_;
  double cosLatitude_;
  double lowestShowing_;   // the true altitudes at which the sun shows over the skyline's lowest
  double highestShowing_;  // point and its highest
  bool level_;
  double firstHourAngle_;  // at the date's hour 0, in degrees
  double degreesPerHour_;
  double sinDeclination_;  // of the daily circle
  double cosDeclination_;
};

}  // namespace

WindowSun ComputeWindowSun(const DatedSun& sun, const Skyline& skyline, const Facade& facade) {
  return WindowDay(sun, skyline, facade).Compute();
}

}  // namespace korumba
