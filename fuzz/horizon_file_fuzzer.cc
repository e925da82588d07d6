// Any bytes as a horizon file: the parser never fails, and what it returns is whole: either one
// line that names the file, without control characters, or a skyline of 1 to 10000 points with
// bearings from 0 up to 360, all different and sorted, and altitudes from 0 to 90, between which
// the skyline stays.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "export/horizon_file.h"
#include "fuzz/fuzz_checks.h"

namespace korumba {
namespace {

void CheckError(const std::string& error) {
  Check(error.starts_with("f.csv"));
  for (unsigned char c : error) Check(c >= 0x20 && c != 0x7f);
}

void CheckSkyline(const Skyline& skyline) {
  const auto& points = skyline.points();
  Check(!points.empty() && points.size() <= static_cast<size_t>(mostHorizonPoints));
  for (size_t i = 0; i < points.size(); ++i) {
    Check(points[i].bearing >= 0 && points[i].bearing < 360);
    Check(points[i].altitude >= 0 && points[i].altitude <= 90);
    if (i > 0) Check(points[i - 1].bearing < points[i].bearing);
  }
  for (double bearing = -90; bearing <= 450; bearing += 7.25) {
    const double altitude = skyline.AltitudeAt(bearing);
    Check(altitude >= 0 && altitude <= 90);
  }
}

}  // namespace
}  // namespace korumba

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korumba;
  const Result<Skyline> file =
      ParseHorizonFile({reinterpret_cast<const char*>(data), size}, "f.csv");
  if (file) {
    CheckSkyline(*file);
  } else {
    CheckError(file.error());
  }
  return 0;
}
