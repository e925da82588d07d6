#include "sunpath/window_sun.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/angles.h"
#include "sunpath/dated_sun.h"

namespace korumba {
namespace {

// The sky turns about the celestial pole at 15.04 degrees an hour, and the sun with it; its own
// motion along the ecliptic is a thousandth of that.
constexpr double turnPerHour = 15.041 * degree;
// The sun's apparent motion leaves the sky's turn by refraction, which changes with its height:
// near the horizon by up to a quarter of the turn's own motion, above 20 degrees by far less.
constexpr double lowRefractionDrift = 0.25;
constexpr double highRefractionDrift = 0.03;
constexpr double highAltitude = 20;
// In altitude the sun moves no faster than the sky turns, and refraction, which lessens as it
// rises, only slows it: in an hour it moves less than this, in degrees.
constexpr double degreesPerHour = 15.6;
// The sun is first looked at every three hours; where that cannot settle it, closer and closer,
// and a change is found within the last gap of less than a minute to a second.
constexpr double firstStepHours = 3;
constexpr double finestStepHours = 1.0 / 60;
constexpr int halvings = 5;

enum class OnWindow { none, lit, shaded };

// What the window gets from the sun at one position, and for how long at least, in hours, it gets
// the same after that moment and before it.
struct Reading {
  OnWindow onWindow;
  double forward;
  double backward;
};

// A direction of the sky, as (east, north, up).
struct Direction {
  double east;
  double north;
  double up;
};

double Dot(const Direction& a, const Direction& b) {
  return a.east * b.east + a.north * b.north + a.up * b.up;
}

// How long a side of a plane, along whose normal the sun's direction is along, at rate an hour,
// is kept for certain forward: while the sun, turning with the sky, whose motion bends from its
// tangent by at most its square of the turn and drifts by drift of it, cannot reach the plane.
double HoursOnItsSide(double along, double rate, double drift) {
  const double away = along >= 0 ? rate : -rate;  // the rate of growth of the distance
  const double margin = std::abs(along);
  const double bend = turnPerHour * turnPerHour;
  const double speed = away - drift * turnPerHour;
  return (speed + std::sqrt(speed * speed + 2 * bend * margin)) / bend;
}

// The shortest of a plane's time on its side forward and backward, for the drift of refraction at
// altitude: the drift of a high sun until it may come down to highAltitude, or the low sun's.
struct Reach {
  double forward;
  double backward;
};

Reach ReachOfPlane(double along, double rate, double altitude) {
  const auto sure = [&](double directedRate) {
    const double low = HoursOnItsSide(along, directedRate, lowRefractionDrift);
    if (altitude < highAltitude) return low;
    const double high = std::min(HoursOnItsSide(along, directedRate, highRefractionDrift),
                                 (altitude - highAltitude) * degree / turnPerHour);
    return std::max(low, high);
  };
  return {sure(rate), sure(-rate)};
}

Reach Least(Reach a, Reach b) {
  return {std::min(a.forward, b.forward), std::min(a.backward, b.backward)};
}

Reach Most(Reach a, Reach b) {
  return {std::max(a.forward, b.forward), std::max(a.backward, b.backward)};
}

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
  WindowReader(double northLatitudeDegrees, const Skyline& skyline, const Facade& facade)
      : pole_{0, std::cos(northLatitudeDegrees * degree), std::sin(northLatitudeDegrees * degree)},
        skyline_(skyline),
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

  // The same, with how long it stays so for certain.
  Reading Read(const SkyPoint& sun) const {
    const double upperEdge = sun.altitude + sunSemidiameterDegrees;
    const bool aboveSkyline = SeenAboveSkyline(skyline_, {upperEdge, sun.bearing});
    const double sinAltitude = std::sin(sun.altitude * degree);
    const double cosAltitude = std::cos(sun.altitude * degree);
    const Horizontal toSun = HorizontalOf(sun.bearing);
    const ShadowAngles angles =
        ShadowAnglesOf(facade_.bearing, sun.bearing, sinAltitude, cosAltitude,
                       toSun.east * normal_.east + toSun.north * normal_.north);
    const bool inFront = InFrontOfFacade(angles);
    const bool shaded = ShadedByDevices(facade_, angles);
    const Reaches reaches =
        ReachesOf({cosAltitude * toSun.east, cosAltitude * toSun.north, sinAltitude}, sun.altitude,
                  upperEdge);
    if (!aboveSkyline || !inFront) {
      const Reach none = Most(aboveSkyline ? Reach{0, 0} : reaches.skyline,
                              inFront ? Reach{0, 0} : reaches.facade);
      return {OnWindow::none, none.forward, none.backward};
    }
    const Reach reach =
        Least(Least(reaches.skyline, reaches.facade), shaded ? reaches.shading : reaches.devices);
    return {shaded ? OnWindow::shaded : OnWindow::lit, reach.forward, reach.backward};
  }

 private:
  struct Reaches {
    Reach skyline;  // of the skyline, within whose band refraction's step at the horizon counts
    Reach facade;   // of the façade's plane
    Reach devices;  // of the nearest plane of a device's full shade
    Reach shading;  // of the farthest such plane of the devices whose shade it is in
  };

  // How long the sun, in the direction at and at altitude with its upper edge at upperEdge,
  // stays on its side of the planes of the façade and its devices, and of the band of altitudes
  // within which the skyline lies. The sun's direction turns with the sky about
  // the celestial pole, so its rate along a plane's normal is the normal's along the pole's
  // cross product with it.
  Reaches ReachesOf(const Direction& at, double altitude, double upperEdge) const {
    // The sky turns westward: the sun's velocity is the turn about the pole, backward.
    const Direction velocity{-turnPerHour * (pole_.north * at.up - pole_.up * at.north),
                             -turnPerHour * (pole_.up * at.east),
                             turnPerHour * (pole_.north * at.east)};
    const auto plane = [&](const Direction& normal) {
      return ReachOfPlane(Dot(normal, at), Dot(normal, velocity), altitude);
    };
    const Direction out{normal_.east, normal_.north, 0};
    const Direction right{rightHand_.east, rightHand_.north, 0};
    const double skylineHours = SkylineMargin(upperEdge) / degreesPerHour;
    Reaches reaches{{skylineHours, skylineHours}, plane(out), {24, 24}, {0, 0}};
    const auto device = [&](std::optional<double> angle, const Direction& normal, bool beyond) {
      if (!angle) return;
      const Reach reach = plane(normal);
      reaches.devices = Least(reaches.devices, reach);
      if (beyond) reaches.shading = Most(reaches.shading, reach);
    };
    // The overhang's plane holds the façade's horizontal and rises at its angle over the normal;
    // each fin's plane is upright, turned from the normal by its angle to its side.
    const Direction overhang{-out.east * overhang_.sine, -out.north * overhang_.sine,
                             overhang_.cosine};
    device(facade_.overhang, overhang, Dot(overhang, at) > 0);
    const Direction leftFin{right.east * leftFin_.cosine + out.east * leftFin_.sine,
                            right.north * leftFin_.cosine + out.north * leftFin_.sine, 0};
    device(facade_.leftFin, leftFin, Dot(leftFin, at) < 0);
    const Direction rightFin{right.east * rightFin_.cosine - out.east * rightFin_.sine,
                             right.north * rightFin_.cosine - out.north * rightFin_.sine, 0};
    device(facade_.rightFin, rightFin, Dot(rightFin, at) > 0);
    return reaches;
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

  Direction pole_;  // the celestial pole's direction, above the horizon in the north's hemisphere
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
    const double gapBegins = std::min(to.hour, from.hour + from.reading.forward);
    const double gapEnds = std::max(from.hour, to.hour - to.reading.backward);
    if (same && gapBegins >= gapEnds) return;
    if (gapEnds - gapBegins <= finestStepHours) {
      // A gap shorter than that holds no stretch that begins and ends in it; one that ends in it
      // can give way to another, as the upper edge's sun to the overhang's shade.
      if (same) return;
      const Bracket change = BracketOfChange(std::min(gapBegins, gapEnds),
                                             std::max(gapBegins, gapEnds), from.reading.onWindow);
      const double middle = (change.before + change.after) / 2;
      if (change.afterGets == to.reading.onWindow) {
        changes.push_back({middle, to.reading.onWindow});
        return;
      }
      const Sample next = At(change.after);
      changes.push_back({middle, next.reading.onWindow});
      if (next.reading.onWindow != to.reading.onWindow) Scan(next, to, changes);
      return;
    }
    const Sample middle = At((gapBegins + gapEnds) / 2);
    Scan(from, middle, changes);
    Scan(middle, to, changes);
  }

 private:
  // The second around the moment between before and after when the window stops getting what it
  // gets at before, first; and what it gets at the second's end, where that was looked at.
  struct Bracket {
    double before;
    double after;
    std::optional<OnWindow> afterGets;
  };
  Bracket BracketOfChange(double before, double after, OnWindow first) const {
    std::optional<OnWindow> afterGets;
    for (int step = 0; step < halvings; ++step) {
      const double middle = (before + after) / 2;
      const OnWindow gets = reader_.Classify(sun_(middle));
      if (gets == first) {
        before = middle;
      } else {
        after = middle;
        afterGets = gets;
      }
    }
    return {before, after, afterGets};
  }

  const SunAtHour& sun_;
  const WindowReader& reader_;
};

}  // namespace

WindowSun ComputeWindowSun(const SunAtHour& sun, double northLatitudeDegrees,
                           const Skyline& skyline, const Facade& facade) {
  const WindowReader reader(northLatitudeDegrees, skyline, facade);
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
