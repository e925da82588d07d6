// The export of many latitudes in one run: each into a folder of its own, on all the cores.
#ifndef KORUMBA_EXPORT_EXPORT_RANGE_H_
#define KORUMBA_EXPORT_EXPORT_RANGE_H_

#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "export/export_charts.h"
#include "print/paper.h"
#include "sunpath/skyline.h"

namespace korumba {

// A latitude of a run and the name of its folder: the latitude as it is typed, normalised
// ("34.5", "-0.25", "90").
struct NamedLatitude {
  std::string name;
  float degrees;  // as the dialogue reads the name, -90 to 90
  bool operator==(const NamedLatitude&) const = default;
};

// Reads horizonFile, if given, then creates folder if it is missing (its parent must exist), and
// exports each latitude into folder/NAME as ExportCharts does, behind that skyline, with the files
// of formats, the PDFs on paper and the site's time: every
// subfolder holds its files whole, or is left as it was. The exports run side by side, one thread
// for each core of the machine. A horizon file that cannot be read or is wrong is a failure
// with nothing written.
//
// Fails with the Spanish message of the first failure; after a failure no further export is begun,
// and those already begun are finished. Ctrl-C, SIGTERM and SIGHUP are held back meanwhile: one of
// them lets the exports under way finish and begins no other, and then acts. A Fault or exception
// of an export passes through, after the others have finished.
Status ExportLatitudes(const std::vector<NamedLatitude>& latitudes, const std::string& folder,
                       const std::optional<std::string>& horizonFile = std::nullopt,
                       ExportFormats formats = {}, Paper paper = Paper::a4,
                       const SiteTime& time = {});

}  // namespace korumba

#endif  // KORUMBA_EXPORT_EXPORT_RANGE_H_
