/*
 * Checks ExportLatitudes against ExportCharts: each subfolder of a run is compared with what the
 * same latitude gives when it is exported alone in the test process. The fixture keeps the two
 * sides apart, the run's output in folder and the single exports and horizon files in reference,
 * so that a listing of folder is not mixed with files made for comparison. The failing cases look
 * at the message and at what is left on disk.
 */
#include "export/export_range.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "export/export_charts.h"
#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

// ExportedAlone and FilesIn both read in this order, so their vectors compare file by file.
const std::vector<std::string> exportNames = {"ortografica.png", "rectangular.png", "tabla.csv"};
// Both signs, the equator and a pole. Each value is exact as a float, so name and degrees are the
// same number.
const std::vector<NamedLatitude> someLatitudes = {
    {"-34.5", -34.5f}, {"0", 0.0f}, {"10.25", 10.25f}, {"34.5", 34.5f}, {"90", 90.0f}};

class ExportLatitudesTest : public ::testing::Test {
 protected:
  // The files of latitude exported alone, in order of exportNames.
  std::vector<std::string> ExportedAlone(float latitude) {
    // to_string writes six decimals, so 10.25 goes into "alone-10.250000" and each latitude
    // compared has a folder of its own.
    const std::string out = "alone-" + std::to_string(latitude);
    // EXPECT, because ASSERT_EQ needs a function that returns void. Comparing error() with ""
    // instead of testing ok() prints the message when the export fails.
    EXPECT_EQ(ExportCharts(latitude, reference.PathOf(out)).error(), "");
    std::vector<std::string> files;
    for (const std::string& name : exportNames) files.push_back(reference.Read(out + "/" + name));
    return files;
  }

  std::vector<std::string> FilesIn(const std::string& out) {
    std::vector<std::string> files;
    for (const std::string& name : exportNames) files.push_back(folder.Read(out + "/" + name));
    return files;
  }

  TemporaryFolder folder;
  TemporaryFolder reference;
};

TEST_F(ExportLatitudesTest, EachLatitudeGoesIntoItsFolderAsAnExportOfItAlone) {
  ASSERT_EQ(ExportLatitudes(someLatitudes, folder.PathOf("out")).error(), "");
  std::set<std::string> names;
  for (const NamedLatitude& latitude : someLatitudes) names.insert(latitude.name);
  // Equality of whole sets, so an extra entry fails the test just as a missing one does.
  EXPECT_EQ(folder.Names("out"), names);
  for (const NamedLatitude& latitude : someLatitudes) {
    SCOPED_TRACE(latitude.name);
    EXPECT_EQ(folder.Names("out/" + latitude.name),
              std::set<std::string>(exportNames.begin(), exportNames.end()));
    EXPECT_EQ(FilesIn("out/" + latitude.name), ExportedAlone(latitude.degrees));
  }
}

// The site's clock applies to every latitude of a range, each written on its own thread with the
// same zone.
TEST_F(ExportLatitudesTest, TheSitesClockAppliesToEveryLatitude) {
  // The year is given, so ExportLatitudes does not fill in the current one and the dates of the
  // almanac stay the same whenever the test runs.
  const SiteTime time{SiteClock{-3.7, *TimeZone::Named("Europe/Madrid", 2024)}, 2024};
  // The flags go by position: the sixth alone asks for almanaque.csv, so a field put before it in
  // ExportFormats would change this request.
  const ExportFormats formats{false, false, false, false, false, true};
  ASSERT_EQ(
      ExportLatitudes(someLatitudes, folder.PathOf("out"), {formats, Paper::a4, std::nullopt, time})
          .error(),
      "");
  for (const NamedLatitude& latitude : someLatitudes) {
    SCOPED_TRACE(latitude.name);
    const std::string alone = "alone-" + latitude.name;
    ASSERT_EQ(ExportCharts(latitude.degrees, reference.PathOf(alone),
                           {formats, Paper::a4, std::nullopt, time})
                  .error(),
              "");
    EXPECT_EQ(folder.Names("out/" + latitude.name), std::set<std::string>{"almanaque.csv"});
    EXPECT_EQ(folder.Read("out/" + latitude.name + "/almanaque.csv"),
              reference.Read(alone + "/almanaque.csv"));
  }
  // Two exports with the same wrong offset would still agree with each other, so one row is
  // checked against a known fact: Madrid is at +02:00 in July. The leading "\n" ties the date to
  // the start of a line.
  EXPECT_NE(folder.Read("out/34.5/almanaque.csv").find("\n2024-07-01,+02:00,"), std::string::npos);
}

// Many more latitudes than cores: every one is taken, by exactly one thread.
TEST_F(ExportLatitudesTest, ManyMoreLatitudesThanCoresAreAllWritten) {
  std::vector<NamedLatitude> many;
  // The names are distinct, as the folders must be, while the degrees repeat to stay within 0 to
  // 89: i = 199 gives folder "199" at 199 % 90 = 19 degrees, the value compared below.
  for (int i = 0; i < 200; ++i) many.push_back({std::to_string(i), static_cast<float>(i % 90)});
  ASSERT_EQ(ExportLatitudes(many, folder.path()).error(), "");
  EXPECT_EQ(folder.Names().size(), 200u);
  EXPECT_EQ(FilesIn("199"), ExportedAlone(19.0f));
}

TEST_F(ExportLatitudesTest, AFailureIsTheMessageAndEveryFolderWrittenIsWhole) {
  // Made beforehand, so the failing run leaves it in place and the subfolders already written can
  // be examined.
  std::filesystem::create_directory(folder.PathOf("out"));
  folder.Write("out/10.25", "a file where a folder should go");
  const Status exported = ExportLatitudes(someLatitudes, folder.PathOf("out"));
  EXPECT_EQ(exported.error(),
            "no se pudo crear la carpeta " + folder.PathOf("out/10.25") + ": no es una carpeta");
  EXPECT_EQ(folder.Read("out/10.25"), "a file where a folder should go");
  for (const NamedLatitude& latitude : someLatitudes) {
    // How many exports had begun when the failure was reported depends on the cores and on timing,
    // so a latitude without a folder is accepted; one that has a folder must have it complete.
    if (latitude.name == "10.25" || !folder.Names("out").contains(latitude.name)) continue;
    SCOPED_TRACE(latitude.name);
    EXPECT_EQ(FilesIn("out/" + latitude.name), ExportedAlone(latitude.degrees));
  }
}

TEST_F(ExportLatitudesTest, EveryFolderHasTheHoursBehindTheOneSkyline) {
  reference.Write("cielo.csv", "bearing_deg,altitude_deg\n90,30\n270,10\n");
  const std::string horizon = reference.PathOf("cielo.csv");
  ASSERT_EQ(ExportLatitudes(someLatitudes, folder.PathOf("out"), {.horizonFile = horizon}).error(),
            "");
  for (const NamedLatitude& latitude : someLatitudes) {
    SCOPED_TRACE(latitude.name);
    const std::string alone = reference.PathOf("alone-" + latitude.name);
    ASSERT_EQ(ExportCharts(latitude.degrees, alone, {.horizonFile = horizon}).error(), "");
    EXPECT_EQ(folder.Read("out/" + latitude.name + "/horas.csv"),
              reference.Read("alone-" + latitude.name + "/horas.csv"));
  }
}

TEST_F(ExportLatitudesTest, AWrongHorizonFileIsAMessageAndNothingIsWritten) {
  reference.Write("cielo.csv", "bearing_deg,altitude_deg\n90,95\n");
  const Status exported = ExportLatitudes(someLatitudes, folder.PathOf("out"),
                                          {.horizonFile = reference.PathOf("cielo.csv")});
  ASSERT_FALSE(exported.ok());
  EXPECT_NE(exported.error().find("cielo.csv:2:"), std::string::npos) << exported.error();
  // The request is prepared before the folder is made, so a failure there leaves not even an empty
  // "out".
  EXPECT_EQ(folder.Names(), std::set<std::string>{});
}

TEST_F(ExportLatitudesTest, AFolderWhoseParentIsMissingIsAMessageAndNothingIsWritten) {
  // The run makes the last folder of the path but not its parents, and it stops there before any
  // worker starts.
  const Status exported = ExportLatitudes(someLatitudes, folder.PathOf("missing/out"));
  ASSERT_FALSE(exported.ok());
  EXPECT_TRUE(
      exported.error().starts_with("no se pudo crear la carpeta " + folder.PathOf("missing/out")))
      << exported.error();
  EXPECT_EQ(folder.Names(), std::set<std::string>{});
}

// Every format, the labelled charts behind a skyline and in the site's clock time included, drawn
// in the workers after other charts: each folder is byte for byte its latitude exported alone here,
// and a second run is the first one again.
TEST_F(ExportLatitudesTest, EveryFormatIsByteForByteTheExportAloneAndTheSameInASecondRun) {
  reference.Write("cielo.csv", "bearing_deg,altitude_deg\n90,30\n270,10\n");
  const ExportRequest request{{true, true, true, true, true, true, true, true, true, true},
                              Paper::letter,
                              reference.PathOf("cielo.csv"),
                              {SiteClock{-3.7, *TimeZone::Named("Europe/Madrid", 2024)}, 2024},
                              Facade{160, 50, 20, 20}};
  ASSERT_EQ(ExportLatitudes(someLatitudes, folder.PathOf("first"), request).error(), "");
  // This run forks from a process that has already done one, so state left behind by the first
  // could show here as different bytes.
  ASSERT_EQ(ExportLatitudes(someLatitudes, folder.PathOf("second"), request).error(), "");
  for (const NamedLatitude& latitude : someLatitudes) {
    SCOPED_TRACE(latitude.name);
    const std::string alone = "alone-" + latitude.name;
    ASSERT_EQ(ExportCharts(latitude.degrees, reference.PathOf(alone), request).error(), "");
    const std::set<std::string> names(ExportFileNames().begin(), ExportFileNames().end());
    EXPECT_EQ(folder.Names("first/" + latitude.name), names);
    for (const std::string& name : ExportFileNames()) {
      const std::string bytes = reference.Read(alone + "/" + name);
      EXPECT_EQ(folder.Read("first/" + latitude.name + "/" + name), bytes) << name;
      EXPECT_EQ(folder.Read("second/" + latitude.name + "/" + name), bytes) << name;
    }
  }
}

// A latitude whose folder cannot be made fails the run: the folder that the run made goes, with
// every file it wrote; a folder that was there stays.
TEST_F(ExportLatitudesTest, AFailedRangeRemovesTheFolderItMadeAndNothingElse) {
  std::vector<NamedLatitude> failing = someLatitudes;
  // The slash puts this subfolder inside "made/missing", which nobody creates, so making it fails
  // whatever the other exports do.
  failing.push_back({"missing/0", 0.0f});
  const Status failed = ExportLatitudes(failing, folder.PathOf("made"), {{true, true, true}});
  EXPECT_EQ(failed.error(), "no se pudo crear la carpeta " + folder.PathOf("made/missing/0") +
                                ": no existe el archivo o la carpeta");
  EXPECT_EQ(folder.Names(), std::set<std::string>{});

  // Here the folder exists before the run, so ExportLatitudes skips RemoveWrittenFolder after the
  // same failure.
  std::filesystem::create_directory(folder.PathOf("kept"));
  EXPECT_FALSE(ExportLatitudes(failing, folder.PathOf("kept")).ok());
  EXPECT_TRUE(folder.Names().contains("kept"));
}

}  // namespace
}  // namespace korumba
