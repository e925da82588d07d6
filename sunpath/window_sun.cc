#include "sunpath/window_sun.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "sunpath/dated_sun.h"

namespace korumba {
namespace {

constexpr double degree = std::numbers::pi / 180;

// The sun's own path crosses the sky at 15.04 degrees an hour at most; refraction, which lessens
// as the sun rises, slows its apparent rise near the horizon, and the rest of its moves are far
// smaller. So in a minute it moves less than this, in degrees.
constexpr double degreesPerMinute = 0.26;
// The sun is first looked at every two hours; where that cannot settle it, closer and closer, and a
// change is found within the last gap of less than a minute to a second.
constexpr double firstStepHours = 2;
constexpr double finestStepHours = 1.0 / 60;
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

  // What the window gets from the sun at sun.
  OnWindow Classify(const SkyPoint& sun) const {
    if (!SeenAboveSkyline(skyline_, {sun.altitude + sunSemidiameterDegrees, sun.bearing})) {
      return OnWindow::none;
    }
    const ShadowAngles angles = ShadowAnglesOf(facade_.bearing, sun);
    if (!InFrontOfFacade(angles)) return OnWindow::none;
    return ShadedByDevices(facade_, angles) ? OnWindow::shaded : OnWindow::lit;
  }

  // The same, with how far the sun is from changing it.
  Reading Read(const SkyPoint& sun) const {
    const double upperEdge = sun.altitude + sunSemidiameterDegrees;
    const bool aboveSkyline = SeenAboveSkyline(skyline_, {upperEdge, sun.bearing});
    const ShadowAngles angles = ShadowAnglesOf(facade_.bearing, sun);
    const bool inFront = InFrontOfFacade(angles);
    const bool shaded = ShadedByDevices(facade_, angles);
    const Margins margins = MarginsOf(sun, upperEdge);
    const auto arc = [](double sine) { return std::asin(std::min(1.0, sine)) / degree; };
    if (!aboveSkyline || !inFront) {
      return {OnWindow::none,
              arc(std::max(aboveSkyline ? 0 : margins.skyline, inFront ? 0 : margins.facade))};
    }
    const double reach = std::min(margins.skyline, margins.facade);
    return shaded ? Reading{OnWindow::shaded, arc(std::min(reach, margins.shading))}
                  : Reading{OnWindow::lit, arc(std::min(reach, margins.devices))};
  }

 private:
  struct Margins {
    double skyline;  // from the skyline, within which refraction's step at the horizon counts
    double facade;   // from the façade's plane
    double devices;  // from the nearest plane of a device's full shade
    double shading;  // from the farthest such plane of the devices whose shade it is in
  };

  // The sines of the distances from the sun to the planes of the façade and its devices, and to
  // the band of altitudes within which the skyline lies: the sine of the distance from a plane is
  // the sun's direction along the plane's normal.
  Margins MarginsOf(const SkyPoint& sun, double upperEdge) const {
    const double cosAltitude = std::cos(sun.altitude * degree);
    const double up = std::sin(sun.altitude * degree);
    const Horizontal toSun = HorizontalOf(sun.bearing);
    const double out = cosAltitude * (toSun.east * normal_.east + toSun.north * normal_.north);
    const double right =
        cosAltitude * (toSun.east * rightHand_.east + toSun.north * rightHand_.north);
    Margins margins{std::sin(std::min(90.0, SkylineMargin(upperEdge)) * degree), std::abs(out), 1,
                    0};
    const auto device = [&](std::optional<double> angle, double along, bool beyond) {
      if (!angle) return;
      margins.devices = std::min(margins.devices, std::abs(along));
      if (beyond) margins.shading = std::max(margins.shading, std::abs(along));
    };
    // The overhang's plane holds the façade's horizontal and rises at its angle over the normal;
    // each fin's plane is upright, turned from the normal by its angle to its side.
    const double aboveOverhang = up * overhang_.cosine - out * overhang_.sine;
    device(facade_.overhang, aboveOverhang, aboveOverhang > 0);
    const double pastLeftFin = right * leftFin_.cosine + out * leftFin_.sine;
    device(facade_.leftFin, pastLeftFin, pastLeftFin < 0);
    const double pastRightFin = right * rightFin_.cosine - out * rightFin_.sine;
    device(facade_.rightFin, pastRightFin, pastRightFin > 0);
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

  // The sine and cosine of a device's angle.
  struct Turn {
    double sine;
    double cosine;
  };
  static Turn TurnOf(std::optional<double> angle) {
    return {std::sin(angle.value_or(0) * degree), std::cos(angle.value_or(0) * degree)};
  }

  const Skyline& skyline_;
  const Facade& facade_;
  Horizontal normal_;
  Horizontal rightHand_;
  Turn overhang_ = TurnOf(facade_.overhang);
  Turn leftFin_ = TurnOf(facade_.leftFin);
  Turn rightFin_ = TurnOf(facade_.rightFin);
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

  // The changes between from and to, in the order of the day. Near each end the window gets
  // what it gets there for as long as the sun, at its greatest speed, cannot reach a boundary;
  // only the gap between those two reaches is looked into.
  void Scan(const Sample& from, const Sample& to, std::vector<Change>& changes) const {
    const bool same = from.reading.onWindow == to.reading.onWindow;
    const double gapBegins = std::min(to.hour, from.hour + HoursToReach(from.reading.margin));
    const double gapEnds = std::max(from.hour, to.hour - HoursToReach(to.reading.margin));
    if (same && gapBegins >= gapEnds) return;
    if (gapEnds - gapBegins <= finestStepHours) {
      // A gap shorter than that holds no stretch that begins and ends in it; one that ends in it
      // can give way to another, as the upper edge's sun to the overhang's shade.
      if (same) return;
      const Bracket change = BracketOfChange(std::min(gapBegins, gapEnds),
                                             std::max(gapBegins, gapEnds), from.reading.onWindow);
      const Sample next = At(change.after);
      changes.push_back({(change.before + change.after) / 2, next.reading.onWindow});
      if (next.reading.onWindow != to.reading.onWindow) Scan(next, to, changes);
      return;
    }
    const Sample middle = At((gapBegins + gapEnds) / 2);
    Scan(from, middle, changes);
    Scan(middle, to, changes);
  }

 private:
  static double HoursToReach(double margin) { return margin / degreesPerMinute / 60; }

  // The second around the moment between before and after when the window stops getting what it
  // gets at before, first.
  struct Bracket {
    double before;
    double after;
  };
  Bracket BracketOfChange(double before, double after, OnWindow first) const {
    for (int step = 0; step < halvings; ++step) {
      const double middle = (before + after) / 2;
      (reader_.Classify(sun_(middle)) == first ? before : after) = middle;
    }
    return {before, after};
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
