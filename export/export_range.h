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

// Prepares request (PrepareExport), creates folder if it is missing (its parent must exist), and
// exports each latitude into folder/NAME as ExportCharts does, in worker processes, one for each
// core, forked once the fonts are loaded so that no two share their state: each subfolder holds
// byte for byte the files of its latitude exported alone, or is left as it was. Needs the calling
// process to have one thread.
//
// The first failing export ends the run: no further one begins, those under way finish, and a
// folder that the run created goes with the files it wrote (RemoveWrittenFolder). Its Failure is
// the run's; its Fault or exception is thrown again, and a worker that died is a SystemError.
// Every signal that would end the process is held back meanwhile (SignalsHeldBack): one lets the
// exports under way finish, begins no other, and acts once the run is over.
Status ExportLatitudes(const std::vector<NamedLatitude>& latitudes, const std::string& folder,
                       const ExportRequest& request = {});

}  // namespace korumba

#endif  // KORUMBA_EXPORT_EXPORT_RANGE_H_
