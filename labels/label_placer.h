// The placing of a chart's labels: each label goes to the cheapest of the free places it is
// offered, or nowhere. A place is free when its box is on the page, clear of the labels placed
// before and of every day curve, and on its side of the chart's frame; for the figure of an hour
// line, when its own line is the nearest. The lines that may run under a label (hour lines, grid,
// meridian) stop short at its box when drawn (labelCutMargin), and a place costs by the hour
// lines and the points of hour lines that are cut. What the labels say and where they are
// offered to go is the caller's: the placer knows the page, its curves and a text measure only.
#ifndef KORUMBA_LABELS_LABEL_PLACER_H_
#define KORUMBA_LABELS_LABEL_PLACER_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "labels/segment_index.h"
#include "page/page_geometry.h"

namespace korumba {

enum class LabelKind {
  title,    // the site and the time: "Latitud 34,5° S · hora solar verdadera"
  caption,  // the line under the title that says how the chart is read
  footer,   // the program's name and version
  figure,   // a figure of the azimuth or altitude graduations: "30°"
  compass,  // N, E, S or O
  hour,     // the hour of an hour line: "12", or the meridian's "mediodía solar"
  date,     // the dates of a day curve: "20 dic", "22 may · 21 jul"
  ownDate,  // the date of one line of a two-date curve, beside it where the two part: "23 oct"
};

// The size of a text in its font, in points: its advance and the font's ascent and descent.
struct TextSize {
  double width;
  double ascent;
  double descent;
};
using MeasureText = std::function<TextSize(const std::string& text, LabelKind kind)>;

// A label as placed: its text starts at origin (on the baseline) and lies within box.
struct PlacedLabel {
  LabelKind kind;
  std::string text;  // UTF-8
  PagePoint origin;
  Box box;
};

// Returns whether two boxes share any point.
bool BoxesMeet(const Box& a, const Box& b);

// Returns the distance between two page points.
double Distance(PagePoint a, PagePoint b);

// Returns the segments of every piece of curves, each with the index of its curve in that list.
std::vector<CurveSegment> SegmentsOf(const std::vector<const PageCurve*>& curves);

// Returns the distance between segment and box: 0 where they meet.
double DistanceFromBox(const CurveSegment& segment, const Box& box);

// Returns the box of a text of size centred on centre, as the placer puts a label's.
Box BoxCentredOn(const TextSize& size, PagePoint centre);

// Returns box grown by `by` on every side.
Box Grown(const Box& box, double by);

// How far around a label's box the lines that may run under it are cut when drawn, in points.
constexpr double labelCutMargin = 1;
// How far every day curve keeps from a label's box, in points: beyond the cut, so that every
// point of a day curve keeps its ink.
constexpr double dayCurveClearance = 1.5;
// How far from a label's box a point of an hour line keeps its ink.
constexpr double hourPointClearance = labelCutMargin + 0.5;

// Where a box lies with respect to the chart's frame (the horizon circle, or the rectangle).
enum class FrameSide {
  inside,   // within the frame, more than a point from it
  outside,  // beyond the frame's ticks, by more than a point
  across,   // on the frame or its ticks, or too close to them
};

// Where a chart's labels may go: within a box of the page, and on one side or the other of the
// chart's frame, a circle or a rectangle with its ticks outward.
struct LabelArea {
  Box usable;  // every label's box lies within it
  enum class FrameShape { circle, rectangle } frameShape;
  Box frame;         // the rectangle, or the circle's bounding box
  PagePoint centre;  // of the circle
  double tickLength;
};

// Tells on which side of the area's frame box lies. The placer puts a label only where this
// gives the side it asks for, so that no placed label is ever across.
FrameSide SideOfFrame(const LabelArea& area, const Box& box);

// The curve a label names, by its index in the placer's day curves or hour lines.
struct NamedCurve {
  enum Kind { dayCurve, hourLine } kind;
  size_t index;
};

// Places labels one after the other in the area of a chart with day curves and hour lines, each
// where it costs least. Keeps its own copy of area and of the curves' segments, and a reference
// to measure, which must outlive it.
class LabelPlacer {
 public:
  LabelPlacer(const LabelArea& area, const std::vector<const PageCurve*>& dayCurves,
              const std::vector<const PageCurve*>& hourLines, const MeasureText& measure);

  // Returns the size of text in the font of kind, as measure gives it.
  TextSize Measure(const std::string& text, LabelKind kind) const { return measure_(text, kind); }

  // Places text with its box centred on the cheapest free place among centres on side of the
  // frame (see the top of this file); a free place costs by the hour lines its box crosses and
  // by its rank among centres. The label of a curve (named) goes where its box is nearer to that
  // curve than to any other of its kind by more than a point; where none of centres is free,
  // the centres that wider gives are tried. Where none of those is free either, the label of a
  // day curve is placed without that rule, and any other label is left out. Returns whether the
  // label was placed.
  bool Place(LabelKind kind, const std::string& text, const std::vector<PagePoint>& centres,
             FrameSide side, std::optional<NamedCurve> named = std::nullopt,
             const std::function<std::vector<PagePoint>()>& wider = nullptr);

  // Places text with its baseline starting at origin, wherever that is.
  void PlaceAt(LabelKind kind, const std::string& text, PagePoint origin);

  // The labels placed so far, in the order they were placed.
  const std::vector<PlacedLabel>& Placed() const { return placed_; }

  // Hands over the labels placed so far, in the order they were placed.
  std::vector<PlacedLabel> TakeLabels() {
    placedBoxes_.clear();
    return std::move(placed_);
  }

 private:
  // The cheapest free place nearest to the label's curve (any free place where it names none),
  // and the cheapest free place of all.
  struct Choice {
    std::optional<PlacedLabel> nearest;
    std::optional<PlacedLabel> any;
  };

  Choice Cheapest(LabelKind kind, const std::string& text, const TextSize& size,
                  const std::vector<PagePoint>& centres, FrameSide side,
                  std::optional<NamedCurve> named) const;
  bool IsFree(const Box& box, FrameSide side) const;
  bool IsNearest(NamedCurve named, const Box& box) const;
  bool MeetsAnotherLabel(const Box& box) const;
  bool MeetsADayCurve(const Box& box) const;
  double HourLineCost(const Box& box) const;
  void AddPlaced(PlacedLabel label);

  const LabelArea area_;
  const MeasureText& measure_;
  const SegmentIndex daySegments_;
  const SegmentIndex hourSegments_;
  // The points of the hour lines, each as a segment from and to itself.
  const SegmentIndex hourPoints_;
  std::vector<PlacedLabel> placed_;
  // The boxes of placed_ again, close together for the test of every place.
  std::vector<Box> placedBoxes_;
};

}  // namespace korumba

#endif  // KORUMBA_LABELS_LABEL_PLACER_H_
