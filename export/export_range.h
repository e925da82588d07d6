// The export of many latitudes in one run: each into a folder of its own, on all the cores.
#ifndef KORUMBA_EXPORT_EXPORT_RANGE_H_
#define KORUMBA_EXPORT_EXPORT_RANGE_H_

#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "export/export_charts.h"

namespace korumba {

// A latitude of a run and the name of its folder: the latitude as it is typed, normalised
// ("34.5", "-0.25", "90").
struct NamedLatitude {
  std::string name;
  float degrees;  // as the dialogue reads the name, -90 to 90
  bool operator==(const NamedLatitude&) const = default;
};

// Prepares request (PrepareExport), then creates folder if it is missing (its parent must exist),
// and exports each latitude into folder/NAME as ExportCharts does: every subfolder holds its files
// whole, or is left as it was, byte for byte the files of that latitude exported alone. The
// exports run side by side in worker processes, one for each core of the machine, forked once the
// fonts are loaded, so that no two share cairo's state. A request that cannot be prepared is a
// failure with nothing written.
//
// Fails with the Spanish message of the first failure, of whatever kind (a Fault's report, a
// SystemError, a worker that died); after a failure no further export is begun, those already
// begun are finished, and a folder that this run created is removed with the files it wrote in
// it, and nothing else. Every signal that would end the process is held back meanwhile
// (SignalsHeldBack): one lets the exports under way finish and begins no other, and then acts.
Status ExportLatitudes(const std::vector<NamedLatitude>& latitudes, const std::string& folder,
                       const ExportRequest& request = {});

}  // namespace korumba

#endif  // KORUMBA_EXPORT_EXPORT_RANGE_H_
