// The interactive page of a site: diagrama.html, one file that opens from disk with nothing else.
// It holds the two labelled charts as their SVG drawings, the sun's position every quarter hour
// of the clock through the year, the almanac's rows and the charts' projections, and a script that
// reads them: pointing at the sky says when the sun stands there, and a date and an hour move a
// marker of the sun over both charts. The script computes no sun: it interpolates and searches
// what the program put in the page, so that its numbers are those of the other files.
#ifndef KORUMBA_EXPORT_HTML_PAGE_H_
#define KORUMBA_EXPORT_HTML_PAGE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "labelled_charts/chart_geometry.h"
#include "labelled_charts/page_curves.h"
#include "sunpath/shadow_angles.h"
#include "sunpath/site_clock.h"
#include "sunpath/skyline.h"
#include "sunpath/solar_position.h"

namespace korumba {

// A labelled chart as the page shows it: where it puts the sky, its curves as drawn, the label of
// each day curve (DayCurveText) and the chart written as SVG (WriteLabelledChart).
struct HtmlPageChart {
  ChartGeometry geometry;
  PageCurves curves;
  std::vector<std::string> dayCurveNames;  // one for each of curves.dayCurves
  std::string svg;
};

// The site of a page: its typed latitude (positive for the south), the year of its dates, its
// clock (none for true solar time), its skyline (flat when empty), the charts' title and the
// window's façade with its devices, if there is one.
struct HtmlPageSite {
  float latitudeDegrees;
  int year;  // firstClockYear to lastClockYear
  std::optional<SiteClock> clock;
  Skyline skyline;
  std::string title;
  std::optional<Facade> facade = std::nullopt;
};

// The sun's positions that the page holds.
struct PageSunSamples {
  // For each date of site.year in order, for each quarter hour from 00:00 to 23:45 of the date's
  // clock (a time that the clock skips or shows twice read with the offset before the change), or
  // of true solar time at the prime meridian without a clock (within a few thousandths of a
  // degree, the sun of each quarter hour of UTC seen from the longitude whose mean time is then
  // that true solar time): the real sun's apparent altitude
  // and its azimuth from true north, clockwise, in hundredths of a degree, rounded, as
  // little-endian 16-bit numbers, the altitude signed and the azimuth from 0 to 35999 unsigned.
  std::string quarters;
  // For each quarter hour from which the sun's course to the next one passes through the lowest
  // degree of the sky, where the refraction begins and bends it (from -0.8333 to 1 degree): its
  // index among the quarters as a little-endian 32-bit number, then the sun at each of the 14
  // minutes up to the next, as the quarters hold it.
  std::string minutes;
};

// Works out the samples of site, on a few threads of its own; a clock's zone must hold the
// offsets of site.year. Does not fail.
PageSunSamples SunSamples(const HtmlPageSite& site);
// The same from sun, the geocentric sun of site.year as SunOfAlmanacYear gives it.
PageSunSamples SunSamples(const HtmlPageSite& site, const SunOverDays& sun);

// Returns the page of site with its polar and rectangular charts, almanacCsv, the site's
// almanaque.csv of the same year and clock (AlmanacCsv), whose row of a date the page shows for
// it, facadeCsv, the fachada.csv of site's façade likewise (FacadeCsv; empty without one), and
// the sun's samples of the site (SunSamples). With a façade, the page says at each moment
// whether the sun is on the window, and what keeps it off. Every id of an SVG is made the
// chart's own, so that the two drawings share none. Does not fail.
std::string HtmlPage(const HtmlPageSite& site, const HtmlPageChart& polar,
                     const HtmlPageChart& rectangular, std::string_view almanacCsv,
                     std::string_view facadeCsv, const PageSunSamples& samples);

}  // namespace korumba

#endif  // KORUMBA_EXPORT_HTML_PAGE_H_
