// The built program as scripts call it: its exit status, its two output streams and the files
// it leaves, with no terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <set>
#include <string>

#include "tests/e2e/tmux_session.h"
#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

struct Outcome {
  int status;
  std::string standardOutput;
  std::string standardError;
};

class ExportE2eTest : public ::testing::Test {
 protected:
  // Runs korumba with arguments (already quoted for the shell), standard input from /dev/null.
  Outcome Run(const std::string& arguments) {
    const std::string out = streams_.PathOf("out");
    const std::string err = streams_.PathOf("err");
    const int status = std::system(
        (KorumbaCommand() + " " + arguments + " >" + out + " 2>" + err + " </dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(status)) << arguments;
    return {WEXITSTATUS(status), ReadFileText(out), ReadFileText(err)};
  }

  TemporaryFolder folder;

 private:
  TemporaryFolder streams_;
};

TEST_F(ExportE2eTest, AnExportPrintsNothingAndExitsZero) {
  const Outcome outcome = Run("--latitude 34,5 --output " + folder.PathOf("out"));
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.standardOutput, "");
  EXPECT_EQ(outcome.standardError, "");
  EXPECT_EQ(folder.Names("out"),
            (std::set<std::string>{"ortografica.png", "rectangular.png", "tabla.csv"}));
}

TEST_F(ExportE2eTest, HelpAndVersionGoToStandardOutputWithStatusZero) {
  struct Case {
    std::string arguments;
    std::string start;
  };
  const Case cases[] = {
      {"--help", "Uso: korumba [--latitude GRADOS --output CARPETA]\n"},
      {"-h", "Uso: korumba [--latitude GRADOS --output CARPETA]\n"},
      {"--version", "korumba " KORUMBA_VERSION "\nLicencia MIT: "},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, 0) << c.arguments;
    EXPECT_EQ(outcome.standardOutput.rfind(c.start, 0), 0u) << outcome.standardOutput;
    EXPECT_TRUE(outcome.standardOutput.ends_with('\n'));
    EXPECT_EQ(outcome.standardError, "") << c.arguments;
  }
}

TEST_F(ExportE2eTest, AnythingWrongIsOneLineOnStandardErrorStatusTwoAndNoFile) {
  folder.Write("plain", "a file, not a folder");
  struct Case {
    std::string arguments;
    std::string error;
  };
  const Case cases[] = {
      {"--latitude 100 --output " + folder.PathOf("out"),
       "--latitude 100: Latitud no válida: escriba un número entre -90 y 90 (Ej: 34.5)"},
      {"--bogus", "opción desconocida: --bogus (vea korumba --help)"},
      {"--latitude 34.5", "--latitude necesita también --output (vea korumba --help)"},
      {"--latitude 34.5 --output " + folder.PathOf("plain/out"),
       "no se pudo crear la carpeta " + folder.PathOf("plain/out") + ": no es una carpeta"},
      // The dialogue needs a terminal.
      {"",
       "la entrada y la salida estándar deben ser una terminal; para escribir los "
       "diagramas en archivos, use --latitude GRADOS --output CARPETA"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.arguments;
    EXPECT_EQ(outcome.standardOutput, "") << c.arguments;
    EXPECT_EQ(outcome.standardError, "korumba: " + c.error + "\n");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"plain"}) << c.arguments;
  }
}

}  // namespace
}  // namespace korumba
