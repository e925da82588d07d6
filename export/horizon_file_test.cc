/*
 * Feeds horizon files as text to ParseHorizonFile and as real files to ReadHorizonFile, and checks
 * the points or the exact message. The accepted inputs cover the freedoms of the format and its
 * edge values. A table holds the mistakes, each with the message expected for it, so a change of
 * wording or of line counting shows up here. The last tests cover the size limit and paths that
 * cannot be read.
 */
#include "export/horizon_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

constexpr char header[] = "bearing_deg,altitude_deg\n";

// Lines with bearings 0.03 apart, cut to six characters, which is enough for their two decimals.
// For 10000 lines the last bearing is 9999 * 0.03 = 299.97, so none repeats and all stay below
// 360.
std::string PointLines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += std::to_string(i * 0.03).substr(0, 6) + ",5\n";
  return lines;
}

TEST(HorizonFileTest, ReadsPointsAroundCommentsBlanksAndLineEnds) {
  const Result<Skyline> file = ParseHorizonFile(
      "\xEF\xBB\xBF# surveyed in May\r\n"
      "\r\n"
      " bearing_deg , altitude_deg\r\n"
      "  # the school\n"
      "90.5,\t30\n"
      "+120 , 12.25\r\n"
      "360,0.5\n"
      "\n"
      "-0.0,.5",  // the last line without its new line; 360 went before
      "cielo.csv");
  // -0.0 and 360 are both north: the second one is refused.
  EXPECT_EQ(
      "cielo.csv:9: bearing_deg repetido: \"-0.0\" ya está en la línea 7 (0 y 360 son el norte)",
      file.error());

  const Result<Skyline> good = ParseHorizonFile(
      "# surveyed in May\n\nbearing_deg,altitude_deg\n90.5,30\n+120 , 12.25\r\n360,0.5\n", "c");
  ASSERT_TRUE(good.ok()) << good.error();
  // The points come in order of bearing and not of the file: 360 was the last line, but is kept as
  // 0 and comes first.
  const std::vector<SkylinePoint> expected{{0, 0.5}, {90.5, 30}, {120, 12.25}};
  EXPECT_EQ(expected, good->points());
}

TEST(HorizonFileTest, OnePointIsAConstantSkyline) {
  const Result<Skyline> file = ParseHorizonFile("bearing_deg,altitude_deg\n200,7.5\n", "uno.csv");
  ASSERT_TRUE(file.ok()) << file.error();
  // The bearing 13 is far from the one point, at 200, and still has its altitude.
  EXPECT_EQ(7.5, file->AltitudeAt(13));
}

// As a latitude is: a value too near to zero for a double is 0.
TEST(HorizonFileTest, AValueThatUnderflowsIsZero) {
  // The first digit other than zero comes 400 places after the point, which from_chars reports as
  // out of range. With no such digit before the point the parser takes the value as 0, and the
  // minus sign does not push the altitude below its range.
  const Result<Skyline> file =
      ParseHorizonFile("bearing_deg,altitude_deg\n0." + std::string(400, '0') + "1,-0." +
                           std::string(400, '0') + "1\n",
                       "c");
  ASSERT_TRUE(file.ok()) << file.error();
  EXPECT_EQ(file->points(), (std::vector<SkylinePoint>{{0, 0}}));
}

TEST(HorizonFileTest, EachMistakeNamesTheFileTheLineAndWhatIsWrong) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"", "h.csv: el archivo está vacío: falta la cabecera bearing_deg,altitude_deg"},
      {"# only a comment\n\n",
       "h.csv: el archivo está vacío: falta la cabecera bearing_deg,altitude_deg"},
      {"# c\nbearing_deg,altitude_deg\n# none\n", "h.csv:2: no hay ningún punto tras la cabecera"},
      {"10,20\n", "h.csv:1: falta la cabecera bearing_deg,altitude_deg antes de los puntos"},
      {"azimuth,altitude\n10,20\n", "h.csv:1: la cabecera debe ser bearing_deg,altitude_deg"},
      {"altitude_deg,bearing_deg\n", "h.csv:1: la cabecera debe ser bearing_deg,altitude_deg"},
      {std::string(header) + "10,20,30\n",
       "h.csv:2: se esperaban 2 valores, bearing_deg,altitude_deg, y hay 3 (los decimales van con "
       "punto)"},
      {std::string(header) + "\n12,5\n\n10\n",
       "h.csv:5: se esperaban 2 valores, bearing_deg,altitude_deg, y hay 1 (los decimales van con "
       "punto)"},
      {std::string(header) + "abc,20\n",
       "h.csv:2: bearing_deg no es un número con punto decimal: \"abc\""},
      {std::string(header) + "10,\n",
       "h.csv:2: altitude_deg no es un número con punto decimal: \"\""},
      {std::string(header) + "1e2,20\n",
       "h.csv:2: bearing_deg no es un número con punto decimal: \"1e2\""},
      {std::string(header) + "inf,20\n",
       "h.csv:2: bearing_deg no es un número con punto decimal: \"inf\""},
      {std::string(header) + "10,nan\n",
       "h.csv:2: altitude_deg no es un número con punto decimal: \"nan\""},
      {std::string(header) + "1.2.3,20\n",
       "h.csv:2: bearing_deg no es un número con punto decimal: \"1.2.3\""},
      {std::string(header) + "+-5,20\n",
       "h.csv:2: bearing_deg no es un número con punto decimal: \"+-5\""},
      {std::string(header) + "10,\x1b[2J\n",
       "h.csv:2: altitude_deg no es un número con punto decimal: \"\\x1b[2J\""},
      {std::string(header) + "10,20\n360.5,20\n",
       "h.csv:3: bearing_deg fuera de 0 a 360: \"360.5\""},
      {std::string(header) + "-1,20\n", "h.csv:2: bearing_deg fuera de 0 a 360: \"-1\""},
      {std::string(header) + "10,90.01\n", "h.csv:2: altitude_deg fuera de 0 a 90: \"90.01\""},
      {std::string(header) + "10,-0.5\n", "h.csv:2: altitude_deg fuera de 0 a 90: \"-0.5\""},
      {std::string(header) + "10,20\n# c\n10.0,30\n",
       "h.csv:4: bearing_deg repetido: \"10.0\" ya está en la línea 2"},
      {std::string(header) + "0,20\n360,30\n",
       "h.csv:3: bearing_deg repetido: \"360\" ya está en la línea 2 (0 y 360 son el norte)"},
      {std::string(header) + std::string(60, '7') + ",1\n",
       "h.csv:2: bearing_deg fuera de 0 a 360: \"" + std::string(40, '7') + "...\""},
      {std::string(header) + PointLines(10000) + "359.9,1\n", "h.csv:10002: más de 10000 puntos"},
      // Too large for a double, and so beyond the range all the same.
      {std::string(header) + "10," + std::string(400, '9') + "\n",
       "h.csv:2: altitude_deg fuera de 0 a 90: \"" + std::string(40, '9') + "...\""},
      {std::string(header) + "-" + std::string(400, '9') + ".5,1\n",
       "h.csv:2: bearing_deg fuera de 0 a 360: \"-" + std::string(39, '9') + "...\""},
  };
  for (const Case& c : cases) {
    const Result<Skyline> file = ParseHorizonFile(c.text, "h.csv");
    // Shows the first 80 characters of the text, since some cases are thousands of lines long.
    EXPECT_FALSE(file.ok()) << c.text.substr(0, 80);
    EXPECT_EQ(c.error, file.error()) << c.text.substr(0, 80);
  }
  // The limit itself is allowed: 10000 points pass, and one more was refused above.
  EXPECT_EQ("", ParseHorizonFile(std::string(header) + PointLines(10000), "h.csv").error());
  // A line break in the file name is shown as a backslash and an n, so that the message stays on
  // one line.
  EXPECT_EQ("a\\nb.csv:1: la cabecera debe ser bearing_deg,altitude_deg",
            ParseHorizonFile("x\n", "a\nb.csv").error());
}

TEST(HorizonFileTest, ReadsAFileOfUpToOneMegabyte) {
  const TemporaryFolder folder;
  // Exactly the limit: the header, one point, and a comment that fills the rest.
  std::string text = std::string(header) + "10,20\n#";
  // The 1 leaves room for the last line break. The text so far has 25 + 7 = 32 bytes, so 1048576 -
  // 32 - 1 = 1048543 letters follow.
  text += std::string(largestHorizonFile - text.size() - 1, 'x') + "\n";
  ASSERT_EQ(largestHorizonFile, text.size());
  folder.Write("limit.csv", text);
  EXPECT_EQ("", ReadHorizonFile(folder.PathOf("limit.csv")).error());
  // The extra byte is a blank line, which the parser would skip, so the size is the one reason to
  // refuse the file.
  folder.Write("over.csv", text + "\n");
  EXPECT_EQ(folder.PathOf("over.csv") + ": el archivo pasa de 1048576 bytes",
            ReadHorizonFile(folder.PathOf("over.csv")).error());
  // An endless device is refused at the limit, not read for ever.
  EXPECT_EQ("/dev/zero: el archivo pasa de 1048576 bytes", ReadHorizonFile("/dev/zero").error());
}

TEST(HorizonFileTest, AFileThatCannotBeReadSaysWhy) {
  const TemporaryFolder folder;
  EXPECT_EQ(
      "no se pudo leer " + folder.PathOf("missing.csv") + ": no existe el archivo o la carpeta",
      ReadHorizonFile(folder.PathOf("missing.csv")).error());
  // A folder in place of a file has a message of its own.
  EXPECT_EQ("no se pudo leer " + folder.path() + ": es una carpeta",
            ReadHorizonFile(folder.path()).error());
  folder.Write("good.csv", "bearing_deg,altitude_deg\n90,45\n");
  // Shows that the same route succeeds for a good file; its single point at 90 also gives the
  // altitude at 0.
  EXPECT_EQ(45, ReadHorizonFile(folder.PathOf("good.csv"))->AltitudeAt(0));
}

}  // namespace
}  // namespace korumba
