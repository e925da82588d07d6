#include "sunpath/window_sun.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "sunpath/dated_sun.h"

namespace korumba {
namespace {

constexpr double degree = std::numbers::pi / 180;

// The sun's own path crosses the sky at 15 degrees an hour at most; refraction near the horizon
// can add a quarter to its apparent speed. So in a minute it moves less than this, in degrees.
constexpr double degreesPerMinute = 0.35;
// The sun is first looked at every two hours; where that cannot settle it, every 56 seconds and
// then to the second (two hours halved 7 and then 6 more times).
constexpr double firstStepHours = 2;
constexpr double finestStepHours = firstStepHours / 128;
constexpr int halvings = 6;

enum class OnWindow { none, lit, shaded };

// What the window gets from the sun at one position, and how far, in degrees of arc, the sun must
// move before that can change: while it stays closer than that, the window gets the same.
struct Reading {
  OnWindow onWindow;
  double margin;
};

// A horizontal direction on the compass, as (east, north).
struct Horizontal {
  double east;
  double north;
};

Horizontal HorizontalOf(double bearing) {
  return {std::sin(bearing * degree), std::cos(bearing * degree)};
}

// Reads the window of a façade behind a skyline.
class WindowReader {
 public:
  WindowReader(const Skyline& skyline, const Facade& facade)
      : skyline_(skyline),
        facade_(facade),
        normal_(HorizontalOf(facade.bearing)),
        rightHand_(HorizontalOf(facade.bearing + 90)) {
    for (const SkylinePoint& point : skyline.points()) {
      lowest_ = std::min(lowest_, point.altitude);
      highest_ = std::max(highest_, point.altitude);
    }
    if (skyline.points().empty()) lowest_ = highest_ = 0;
  }

  Reading Read(const SkyPoint& sun) const {
    const double upperEdge = sun.altitude + sunSemidiameterDegrees;
    const bool aboveSkyline = SeenAboveSkyline(skyline_, {upperEdge, sun.bearing});
    const ShadowAngles angles = ShadowAnglesOf(facade_.bearing, sun);
    const bool inFront = InFrontOfFacade(angles);
    const bool shaded = ShadedByDevices(facade_, angles);
    const Margins margins = MarginsOf(sun, upperEdge);
    if (!aboveSkyline || !inFront) {
      return {OnWindow::none,
              std::max(aboveSkyline ? 0 : margins.skyline, inFront ? 0 : margins.facade)};
    }
    const double reach = std::min(margins.skyline, margins.facade);
    return shaded ? Reading{OnWindow::shaded, std::min(reach, margins.shading)}
                  : Reading{OnWindow::lit, std::min(reach, margins.devices)};
  }

 private:
  struct Margins {
    double skyline;  // from the skyline, within which refraction's step at the horizon counts
    double facade;   // from the façade's plane
    double devices;  // from the nearest plane of a device's full shade
    double shading;  // from the farthest such plane of the devices whose shade it is in
  };

  // The distances, in degrees of arc, from the sun to the planes of the façade and its devices,
  // and to the band of altitudes within which the skyline lies; a distance from a plane is the
  // arc sine of the sun's direction along the plane's normal.
  Margins MarginsOf(const SkyPoint& sun, double upperEdge) const {
    const double cosAltitude = std::cos(sun.altitude * degree);
    const double up = std::sin(sun.altitude * degree);
    const Horizontal toSun = HorizontalOf(sun.bearing);
    const double out = cosAltitude * (toSun.east * normal_.east + toSun.north * normal_.north);
    const double right =
        cosAltitude * (toSun.east * rightHand_.east + toSun.north * rightHand_.north);
    const auto arc = [](double along) {
      return std::asin(std::min(1.0, std::abs(along))) / degree;
    };
    Margins margins{SkylineMargin(upperEdge), arc(out), 180, 0};
    const auto device = [&](std::optional<double> angle, double along, bool beyond) {
      if (!angle) return;
      margins.devices = std::min(margins.devices, arc(along));
      if (beyond) margins.shading = std::max(margins.shading, arc(along));
    };
    // The overhang's plane holds the façade's horizontal and rises at its angle over the normal;
    // each fin's plane is upright, turned from the normal by its angle to its side.
    if (facade_.overhang) {
      const double sine = std::sin(*facade_.overhang * degree);
      const double cosine = std::cos(*facade_.overhang * degree);
      device(facade_.overhang, up * cosine - out * sine, up * cosine - out * sine > 0);
    }
    if (facade_.leftFin) {
      const double along =
          right * std::cos(*facade_.leftFin * degree) + out * std::sin(*facade_.leftFin * degree);
      device(facade_.leftFin, along, along < 0);
    }
    if (facade_.rightFin) {
      const double along =
          right * std::cos(*facade_.rightFin * degree) - out * std::sin(*facade_.rightFin * degree);
      device(facade_.rightFin, along, along > 0);
    }
    return margins;
  }

  // Above every point of the skyline or below all of them, the distance to the nearest; in
  // between, none. Refraction stops below the horizon, and the sun's apparent height jumps there
  // by up to 0.62 degrees: a tenth of a degree more above, 0.7 more below, cover it.
  double SkylineMargin(double upperEdge) const {
    if (upperEdge > highest_) return std::max(0.0, upperEdge - highest_ - 0.1);
    if (upperEdge < lowest_) return std::max(0.0, lowest_ - 0.7 - upperEdge);
    return 0;
  }

  const Skyline& skyline_;
  const Facade& facade_;
  Horizontal normal_;
  Horizontal rightHand_;
  double lowest_ = 90;
  double highest_ = 0;
};

struct Sample {
  double hour;
  Reading reading;
};

// A change of what the window gets, at hour.
struct Change {
  double hour;
  OnWindow to;
};

class DayScan {
 public:
  DayScan(const SunAtHour& sun, const WindowReader& reader) : sun_(sun), reader_(reader) {}

  Sample At(double hour) const { return {hour, reader_.Read(sun_(hour))}; }

  // The changes between from and to, in the order of the day. The window gets the same all
  // through an interval when it gets the same at both ends and the sun, moving from the nearer
  // end, cannot reach a boundary within it.
  void Scan(const Sample& from, const Sample& to, std::vector<Change>& changes) const {
    const double hours = to.hour - from.hour;
    const bool same = from.reading.onWindow == to.reading.onWindow;
    const double reach = degreesPerMinute * hours * 60 / 2;
    if (same && std::min(from.reading.margin, to.reading.margin) > reach) return;
    if (hours <= finestStepHours * 1.001) {
      if (!same) changes.push_back({MomentOfChange(from, to), to.reading.onWindow});
      return;
    }
    const Sample middle = At((from.hour + to.hour) / 2);
    Scan(from, middle, changes);
    Scan(middle, to, changes);
  }

 private:
  // The moment within the interval when the window stops getting what it gets at its start.
  double MomentOfChange(const Sample& from, const Sample& to) const {
    double before = from.hour;
    double after = to.hour;
    for (int step = 0; step < halvings; ++step) {
      const double middle = (before + after) / 2;
      (reader_.Read(sun_(middle)).onWindow == from.reading.onWindow ? before : after) = middle;
    }
    return (before + after) / 2;
  }

  const SunAtHour& sun_;
  const WindowReader& reader_;
};

}  // namespace

WindowSun ComputeWindowSun(const SunAtHour& sun, const Skyline& skyline, const Facade& facade) {
  const WindowReader reader(skyline, facade);
  const DayScan scan(sun, reader);
  std::vector<Change> changes;
  Sample previous = scan.At(0);
  const OnWindow atMidnight = previous.reading.onWindow;
  for (double hour = firstStepHours; hour <= 24; hour += firstStepHours) {
    const Sample next = scan.At(hour);
    scan.Scan(previous, next, changes);
    previous = next;
  }
  WindowSun window;
  OnWindow now = atMidnight;
  double since = 0;
  const auto add = [&](double until) {
    if (now == OnWindow::lit) window.sunHours += until - since;
    if (now == OnWindow::shaded) window.shadedHours += until - since;
  };
  for (const Change& change : changes) {
    add(change.hour);
    if (change.to == OnWindow::lit && !window.firstSunHour) window.firstSunHour = change.hour;
    if (now == OnWindow::lit) window.lastSunHour = change.hour;
    now = change.to;
    since = change.hour;
  }
  add(24);
  return window;
}

}  // namespace korumba
