#include "labelled_charts/page_curves.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "charts/curve.h"

namespace korumba {
namespace {

constexpr int quartersPerHour = 4;

// Records the pieces of a curve as the curve rule breaks it, each entry where the chart puts
// it (EntryToPage): the rule's own points are singles, which only its break tests look at.
class PieceRecorder : public CurveCanvas {
 public:
  PieceRecorder(const ChartGeometry& geometry, float radToDeg)
      : geometry_(geometry), radToDeg_(radToDeg) {}
  void PlotPoint(ChartPoint, SkyEntry entry) override { pieces_.push_back({PageOf(entry)}); }
  void DrawLine(ChartPoint, ChartPoint, SkyEntry entry) override {
    pieces_.back().push_back(PageOf(entry));
  }
  PageCurve TakeCurve() { return std::exchange(pieces_, {}); }

 protected:
  PagePoint PageOf(SkyEntry entry) const {
    return EntryToPage(geometry_, entry.altitude, entry.azimuth, radToDeg_);
  }

  // Adds to the last piece the points strictly between a and b, at from and to along the line
  // (a moment, or a declination), that the step between them needs: the step is halved at the
  // sun of its middle (sunAt, none where the sun is not up) while that middle stands more than
  // dayCurveChordTolerance off the step's chord, at most deepestHalving times.
  template <typename SunAt>
  void Halve(const SunAt& sunAt, double from, PagePoint a, double to, PagePoint b, int depth = 0);

  const ChartGeometry& geometry_;
  const float radToDeg_;
  PageCurve pieces_;
};

// How far, in points, the second date of a curve may stand from the first before its own path is
// drawn: 0.16 mm, which with the chords' 0.07 keeps it within a quarter of a millimetre of the
// first date's line.
constexpr double secondPathBeyond = 0.45;

// How many times a step of a curve may be halved: a day curve's to under a quarter of a minute.
constexpr int deepestHalving = 6;

// The point of the step from a to b nearest to p.
PagePoint NearestOnStep(PagePoint p, PagePoint a, PagePoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t =
      length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
  return {a.x + t * dx, a.y + t * dy};
}

double DistanceToChord(PagePoint p, PagePoint a, PagePoint b) {
  const PagePoint nearest = NearestOnStep(p, a, b);
  return std::hypot(p.x - nearest.x, p.y - nearest.y);
}

template <typename SunAt>
void PieceRecorder::Halve(const SunAt& sunAt, double from, PagePoint a, double to, PagePoint b,
                          int depth) {
  if (depth == deepestHalving) return;
  const double middle = (from + to) / 2;
  const std::optional<TableSkyPoint> sun = sunAt(middle);
  if (!sun) return;
  const PagePoint m = SkyToPage(geometry_, sun->altitude, sun->azimuth);
  // A middle across the rectangular chart from its ends has wrapped round an edge: the step
  // stays the chord that the curve rule joined.
  if (std::fabs(m.x - (a.x + b.x) / 2) > geometry_.frame.Width() / 2) return;
  if (DistanceToChord(m, a, b) <= dayCurveChordTolerance) return;
  Halve(sunAt, from, a, middle, m, depth + 1);
  pieces_.back().push_back(m);
  Halve(sunAt, middle, m, to, b, depth + 1);
}

// Records a day curve as PieceRecorder does, each joined step halved at the sun of its middle
// moment while that middle stands off the step's chord. The curve rule gives every entry that
// is not missing, in the order of the quarters, so that the quarter of each is the next one of
// the day's column that is not missing.
class DayCurveRecorder : public PieceRecorder {
 public:
  DayCurveRecorder(const ChartGeometry& geometry, float radToDeg, const SunPathTable& table,
                   const DatedDaySky& sky, CurveSun sun)
      : PieceRecorder(geometry, radToDeg), table_(table), sky_(sky), sun_(sun) {}

  void StartDay(int dayIndex) {
    day_ = dayIndex;
    quarter_ = 0;
  }

  // Where the sun is up at midnight and at the first quarter after it, and the curve rule would
  // join the two, joins the day's last piece round midnight to its first: the quarter hour that
  // the rule, which starts a day after midnight, leaves out of a day of midnight sun.
  void CloseRoundMidnight(const CurveStyle& style) {
    constexpr int first = 1;
    if (pieces_.empty() || quarter_ != lastQuarterIndex || !HasSun(first)) return;
    const float radToDeg = radToDeg_;
    const auto chartPoint = [&](int q) {
      return style.project(table_.sunAltitude[q][day_], table_.sunAzimuth[q][day_], radToDeg);
    };
    if (style.breaksDayCurve(chartPoint(lastQuarterIndex), chartPoint(first))) return;
    std::vector<PagePoint>& last = pieces_.back();
    const PagePoint start = pieces_.front().front();
    HalveQuarters(lastQuarterIndex, last.back(), lastQuarterIndex + first, start);
    if (pieces_.size() == 1) {
      last.push_back(start);
      return;
    }
    last.insert(last.end(), pieces_.front().begin(), pieces_.front().end());
    pieces_.front() = std::move(last);
    pieces_.pop_back();
  }
  void PlotPoint(ChartPoint point, SkyEntry entry) override {
    NextQuarter();
    PieceRecorder::PlotPoint(point, entry);
    beforeQuarter_ = -1;
  }
  void DrawLine(ChartPoint, ChartPoint, SkyEntry entry) override {
    const int from = quarter_;
    const PagePoint start = pieces_.back().back();
    NextQuarter();
    const PagePoint end = PageOf(entry);
    if (MayBend(from, start, end)) HalveQuarters(from, start, quarter_, end);
    pieces_.back().push_back(end);
    beforeQuarter_ = from;
    before_ = start;
  }

 private:
  bool HasSun(int quarter) const { return korumba::HasSun(table_, quarter, day_); }

  void NextQuarter() {
    do {
      ++quarter_;
    } while (!HasSun(quarter_));
  }

  // Whether the step from start, at quarter from, to the current quarter's end may leave the
  // sun's path by more than the tolerance: the parabola through the quarter before, start and end
  // leaves the chord by an eighth of their second difference, and the sun is looked at in the
  // middle (which costs more than the rest of the step) where that is over the tolerance,
  // or where the quarters are not three in a row.
  bool MayBend(int from, PagePoint start, PagePoint end) const {
    if (beforeQuarter_ != from - 1 || quarter_ != from + 1) return true;
    const double secondX = before_.x - 2 * start.x + end.x;
    const double secondY = before_.y - 2 * start.y + end.y;
    return std::hypot(secondX, secondY) / 8 > dayCurveChordTolerance;
  }

  // Adds the points strictly between a and b, at quarters from and to, that the step needs.
  void HalveQuarters(double from, PagePoint a, double to, PagePoint b) {
    Halve([&](double quarter) { return sky_.At(day_, quarter, sun_); }, from, a, to, b);
  }

  const SunPathTable& table_;
  const DatedDaySky& sky_;
  const CurveSun sun_;
  int day_ = 0;
  int quarter_ = 0;
  // The quarter before the last drawn one in the same piece, and its point; -1 where there is none.
  int beforeQuarter_ = -1;
  PagePoint before_{};
};

// Records a true solar hour line as PieceRecorder does, each joined step halved at the sun of
// its middle declination while that middle stands off the step's chord (near the horizon at high
// latitudes the line bends between the days), and with the own sun at the hour of the dates that
// a day names where the day's one declination would miss it: at a day curve of two dates both,
// so that the line meets each date's line where it is drawn, and at the ends of the line's pieces
// the date beyond the day's declination, whose sun stands past the last one's (nearer the
// horizon). All stand on the hour's line, in the order of their declinations as the days run.
// The curve rule gives every entry that is not missing, in the order of the days. Without a sky,
// the line is the entries' alone.
class SolarHourRecorder : public PieceRecorder {
 public:
  SolarHourRecorder(const ChartGeometry& geometry, float radToDeg, const SunPathTable& table,
                    const DatedCurveSky* sky)
      : PieceRecorder(geometry, radToDeg), table_(table), sky_(sky) {}

  void StartHour(int quarterIndex) {
    quarter_ = quarterIndex;
    day_ = 0;
    if (sky_) {
      rising_ = sky_->sky.Declination(lastDayIndex, quarter_) > sky_->sky.Declination(1, quarter_);
    }
  }
  void PlotPoint(ChartPoint, SkyEntry entry) override {
    EndPiece();
    NextDay();
    pieces_.emplace_back();
    last_.reset();
    lastButOne_.reset();
    AddSun(entry, true);
  }
  void DrawLine(ChartPoint, ChartPoint, SkyEntry entry) override {
    NextDay();
    AddSun(entry, false);
  }
  PageCurve TakeLine() {
    EndPiece();
    return TakeCurve();
  }

 private:
  // A point of the line and the declination of its sun.
  struct LinePoint {
    PagePoint page;
    double declination;
  };

  void NextDay() {
    do {
      ++day_;
    } while (!HasSun(table_, quarter_, day_));
  }

  bool DayCurve() const { return (day_ - firstDayCurve) % dayCurveStep == 0; }

  // Whether a comes before b along the line.
  bool Before(double a, double b) const { return rising_ ? a < b : a > b; }

  void AddSun(SkyEntry entry, bool startsPiece) {
    if (!sky_) {
      pieces_.back().push_back(PageOf(entry));
      return;
    }
    dayEnd_.reset();
    const LinePoint day{PageOf(entry), sky_->sky.Declination(day_, quarter_)};
    if (!sky_->sky.Paired(day_)) {
      Add(day);
      return;
    }
    std::vector<LinePoint> dates = DatesOfDay(day);
    if (DayCurve()) {
      if (dates.empty()) Add(day);
      for (const LinePoint& date : dates) Add(date);
      return;
    }
    if (startsPiece && !dates.empty() && Before(dates.front().declination, day.declination)) {
      Add(dates.front());
    }
    Add(day);
    if (!dates.empty() && Before(day.declination, dates.back().declination)) {
      dayEnd_ = dates.back();
    }
  }

  // Where the piece ends at a day whose last date stands beyond the day's declination, adds it.
  void EndPiece() {
    if (dayEnd_) Add(*dayEnd_);
    dayEnd_.reset();
  }

  // The suns of the current day's two dates at the hour that stand above the horizon, in the
  // line's order: for a day curve as its tables hold them, for another day located.
  std::vector<LinePoint> DatesOfDay(const LinePoint& day) const {
    std::vector<LinePoint> dates;
    for (const CurveSun date : {CurveSun::firstDate, CurveSun::secondDate}) {
      std::optional<PagePoint> point;
      if (DayCurve()) {
        const SunPathTable& own =
            date == CurveSun::firstDate ? sky_->firstDates : sky_->secondDates;
        if (HasSun(own, quarter_, day_)) {
          point = EntryToPage(geometry_, own.sunAltitude[quarter_][day_],
                              own.sunAzimuth[quarter_][day_], radToDeg_);
        }
      } else if (const std::optional<TableSkyPoint> sun = sky_->sky.At(day_, quarter_, date)) {
        point = SkyToPage(geometry_, sun->altitude, sun->azimuth);
      }
      // A date's sun across the rectangular chart from the day's has wrapped round an edge.
      if (!point || std::fabs(point->x - day.page.x) > geometry_.frame.Width() / 2) continue;
      dates.push_back({*point, sky_->sky.Declination(day_, quarter_, date)});
    }
    if (dates.size() == 2 && Before(dates[1].declination, dates[0].declination)) {
      std::swap(dates[0], dates[1]);
    }
    return dates;
  }

  void Add(const LinePoint& point) {
    if (last_ && MayBend(point)) {
      Halve([&](double declination) { return sky_->sky.AtDeclination(declination, quarter_); },
            last_->declination, last_->page, point.declination, point.page);
    }
    pieces_.back().push_back(point.page);
    lastButOne_ = std::exchange(last_, point);
  }

  // Whether the step from the last point to point may leave the hour's line by more than the
  // tolerance: the parabola through the point before the last, the last and point, by their
  // declinations, leaves the chord by an eighth of its second derivative times the step's
  // square, and the sun is looked at in the middle where that is over half the tolerance, or
  // where there is no point before the last in the piece.
  bool MayBend(const LinePoint& point) const {
    if (!lastButOne_) return true;
    const LinePoint& a = *lastButOne_;
    const LinePoint& b = *last_;
    const double first = b.declination - a.declination;
    const double second = point.declination - b.declination;
    constexpr double tooClose = 1e-6;
    if (std::fabs(first) < tooClose || std::fabs(second) < tooClose) return true;
    const double bendX =
        2 * ((point.page.x - b.page.x) / second - (b.page.x - a.page.x) / first) / (first + second);
    const double bendY =
        2 * ((point.page.y - b.page.y) / second - (b.page.y - a.page.y) / first) / (first + second);
    return std::hypot(bendX, bendY) * second * second / 8 > dayCurveChordTolerance / 2;
  }

  const SunPathTable& table_;
  const DatedCurveSky* const sky_;
  int quarter_ = 0;
  int day_ = 0;
  bool rising_ = false;                  // whether the declination rises along the line
  std::optional<LinePoint> last_;        // in the last piece
  std::optional<LinePoint> lastButOne_;  // before last_ in the last piece
  std::optional<LinePoint> dayEnd_;      // the current day's date beyond it, where the piece ends
};

// The steps of a line, piece after piece (a piece of one point is a step from and to it), and
// the nearest of them to points that move along the line: both dates' lines run the same way
// through the day, so that the nearest step to the next point is looked for among the few around
// the last one's, and among all of them only at the start of each piece.
class StepsOfLine {
 public:
  explicit StepsOfLine(const PageCurve& line) {
    for (const std::vector<PagePoint>& piece : line) {
      if (piece.size() == 1) steps_.push_back({piece[0], piece[0]});
      for (size_t i = 0; i + 1 < piece.size(); ++i) steps_.push_back({piece[i], piece[i + 1]});
    }
  }

  // The nearest point of the line to p (with nearby true, among the steps around the last
  // answer's); none where the line has no step.
  std::optional<PagePoint> Nearest(PagePoint p, bool nearby) {
    constexpr size_t around = 2;
    const size_t from = nearby && last_ > around ? last_ - around : 0;
    const size_t to = nearby ? std::min(steps_.size(), last_ + around + 1) : steps_.size();
    std::optional<PagePoint> best;
    double bestSquare = 0;
    for (size_t k = from; k < to; ++k) {
      const PagePoint on = NearestOnStep(p, steps_[k].first, steps_[k].second);
      const double square = (p.x - on.x) * (p.x - on.x) + (p.y - on.y) * (p.y - on.y);
      if (!best || square < bestSquare) {
        best = on;
        bestSquare = square;
        last_ = k;
      }
    }
    return best;
  }

 private:
  std::vector<std::pair<PagePoint, PagePoint>> steps_;
  size_t last_ = 0;
};

// The pieces of the second date's own path (second) that stand apart from the first date's line
// (first): each run of points more than secondPathBeyond from it, with the point on either side of
// the run, so that the strand leaves the first date's line and comes back to it; the rest of the
// path lies within secondPathBeyond of the first's line. Where the two stand datesToldApart or more
// apart and still beside each other (within twice as much again of the lines' width), the
// second's point and the first's line's nearest go into apart, farthest first.
PageCurve PartFromFirstDate(const PageCurve& first, const PageCurve& second,
                            std::vector<DatesApart>& apartOnPage) {
  constexpr double besideEachOther = 6 * datesToldApart;
  StepsOfLine firstLine(first);
  PageCurve parting;
  std::vector<std::pair<double, DatesApart>> toldApart;
  for (const std::vector<PagePoint>& points : second) {
    std::vector<bool> apart(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      const std::optional<PagePoint> there = firstLine.Nearest(points[i], i > 0);
      if (!there) {
        apart[i] = true;
        continue;
      }
      const double distance = std::hypot(there->x - points[i].x, there->y - points[i].y);
      apart[i] = distance > secondPathBeyond;
      if (distance >= datesToldApart && distance <= besideEachOther) {
        toldApart.push_back({distance, {*there, points[i]}});
      }
    }
    for (size_t i = 0; i < points.size();) {
      if (!apart[i]) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < points.size() && apart[end]) ++end;
      const size_t from = i > 0 ? i - 1 : i;
      const size_t to = end < points.size() ? end + 1 : end;
      parting.emplace_back(points.begin() + static_cast<std::ptrdiff_t>(from),
                           points.begin() + static_cast<std::ptrdiff_t>(to));
      i = end;
    }
  }
  std::stable_sort(toldApart.begin(), toldApart.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, moment] : toldApart) apartOnPage.push_back(moment);
  return parting;
}

}  // namespace

DatedCurveSky ComputeDatedCurveSky(const PassValues& values,
                                   const std::vector<DayCurveDates>& dates) {
  DatedDaySky sky(values, dates);
  std::vector<int> paired;
  for (int d = firstDayCurve; d <= lastDayIndex; d += dayCurveStep) {
    if (sky.Paired(d)) paired.push_back(d);
  }
  SunPathTable first = ComputeDatedSunPathTable(sky, values.radToDeg, CurveSun::firstDate, paired);
  SunPathTable second =
      ComputeDatedSunPathTable(sky, values.radToDeg, CurveSun::secondDate, paired);
  return {std::move(sky), first, second};
}

PageDayCurves DayCurvesOnPage(const ChartGeometry& geometry, const SunPathTable& table,
                              float radToDeg, const DatedCurveSky* sky) {
  const CurveStyle style = PrintedCurveStyle(geometry.kind, geometry.facing);
  PageDayCurves drawn;
  std::vector<PageCurve>& curves = drawn.curves;
  if (!sky) {
    PieceRecorder recorder(geometry, radToDeg);
    for (int d = firstDayCurve; d <= lastDayIndex; d += dayCurveStep) {
      DrawDayCurve(table, d, style, radToDeg, recorder);
      curves.push_back(recorder.TakeCurve());
      drawn.apart.emplace_back();
    }
    return drawn;
  }
  const DatedDaySky& daySky = sky->sky;
  const SunPathTable& firstTable = sky->firstDates;
  const SunPathTable& secondTable = sky->secondDates;
  DayCurveRecorder mean(geometry, radToDeg, table, daySky, CurveSun::mean);
  // A curve of two dates is the first date's own path, and the second's where the two part.
  DayCurveRecorder first(geometry, radToDeg, firstTable, daySky, CurveSun::firstDate);
  DayCurveRecorder second(geometry, radToDeg, secondTable, daySky, CurveSun::secondDate);
  const auto record = [&](DayCurveRecorder& recorder, const SunPathTable& from, int d) {
    recorder.StartDay(d);
    DrawDayCurve(from, d, style, radToDeg, recorder);
    recorder.CloseRoundMidnight(style);
    return recorder.TakeCurve();
  };
  for (int d = firstDayCurve; d <= lastDayIndex; d += dayCurveStep) {
    drawn.apart.emplace_back();
    if (!daySky.Paired(d)) {
      curves.push_back(record(mean, table, d));
      continue;
    }
    PageCurve curve = record(first, firstTable, d);
    const PageCurve secondPath = record(second, secondTable, d);
    for (std::vector<PagePoint>& piece : PartFromFirstDate(curve, secondPath, drawn.apart.back())) {
      curve.push_back(std::move(piece));
    }
    curves.push_back(std::move(curve));
  }
  return drawn;
}

PageHourLine SolarHourLineOnPage(const ChartGeometry& geometry, const SunPathTable& table,
                                 float radToDeg, const DatedCurveSky* sky, int hour) {
  const int q = hour * quartersPerHour;
  SolarHourRecorder recorder(geometry, radToDeg, table, sky);
  recorder.StartHour(q);
  DrawHourLine(table, q, PrintedCurveStyle(geometry.kind, geometry.facing), radToDeg, recorder);
  return {hour, recorder.TakeLine()};
}

std::vector<PageHourLine> SolarHourLinesOnPage(const ChartGeometry& geometry,
                                               const SunPathTable& table, float radToDeg,
                                               const DatedCurveSky* sky) {
  std::vector<PageHourLine> lines;
  for (int hour = 1; hour <= lastQuarterIndex / quartersPerHour; ++hour) {
    lines.push_back(SolarHourLineOnPage(geometry, table, radToDeg, sky, hour));
  }
  return lines;
}

std::vector<const PageCurve*> DayCurvePieces(const PageCurves& curves) {
  std::vector<const PageCurve*> pieces;
  for (const PageCurve& curve : curves.dayCurves) pieces.push_back(&curve);
  return pieces;
}

std::vector<const PageCurve*> HourLinePieces(const PageCurves& curves) {
  std::vector<const PageCurve*> pieces;
  for (const PageHourLine& line : curves.hourLines) pieces.push_back(&line.pieces);
  return pieces;
}

std::vector<const PageCurve*> HourLinePieces(const PageCurves& curves, bool otherOffset) {
  std::vector<const PageCurve*> pieces;
  for (const PageHourLine& line : curves.hourLines) {
    if (line.otherOffset == otherOffset) pieces.push_back(&line.pieces);
  }
  return pieces;
}

}  // namespace korumba
