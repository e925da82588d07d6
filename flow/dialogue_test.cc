/*
 * Runs the table computation with its progress lines on a bare TextConsole, without a display or
 * keys. One test fixes the text and the final cursor position, the other shows that reporting
 * progress leaves the computed table unchanged.
 */
#include "flow/dialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korumba {
namespace {

TEST(ComputeTableShowingProgress, PrintsOneProgressLinePerDayFromTheTop) {
  const PassValues values = MakePassValues(34.5f);
  SunPathTable table;
  TextConsole console;
  ComputeTableShowingProgress(values, table, console);
  // The 19 days run from 171 to 356 in equal steps of 185 / 18, about 10.28, so the second is
  // 181.28, shown as 181.3. On the tenth, 263.5, the declination is a little below zero and keeps
  // its sign as -0.0.
  const std::vector<std::string> lines = {
      "CALCULO DEL DIA  N° 171.0  (DECL =  23.4)", "CALCULO DEL DIA  N° 181.3  (DECL =  23.2)",
      "CALCULO DEL DIA  N° 191.6  (DECL =  22.2)", "CALCULO DEL DIA  N° 201.8  (DECL =  20.5)",
      "CALCULO DEL DIA  N° 212.1  (DECL =  18.1)", "CALCULO DEL DIA  N° 222.4  (DECL =  15.2)",
      "CALCULO DEL DIA  N° 232.7  (DECL =  11.9)", "CALCULO DEL DIA  N° 243.0  (DECL =   8.1)",
      "CALCULO DEL DIA  N° 253.2  (DECL =   4.1)", "CALCULO DEL DIA  N° 263.5  (DECL =  -0.0)",
      "CALCULO DEL DIA  N° 273.8  (DECL =  -4.1)", "CALCULO DEL DIA  N° 284.1  (DECL =  -8.1)",
      "CALCULO DEL DIA  N° 294.4  (DECL = -11.9)", "CALCULO DEL DIA  N° 304.6  (DECL = -15.3)",
      "CALCULO DEL DIA  N° 314.9  (DECL = -18.2)", "CALCULO DEL DIA  N° 325.2  (DECL = -20.5)",
      "CALCULO DEL DIA  N° 335.5  (DECL = -22.2)", "CALCULO DEL DIA  N° 345.8  (DECL = -23.2)",
      "CALCULO DEL DIA  N° 356.0  (DECL = -23.4)",
  };
  // 41 characters of text and 39 blanks; the degree sign is two bytes in UTF-8.
  for (int row = 1; row <= lastDayIndex; ++row) {
    EXPECT_EQ(lines[row - 1] + std::string(39, ' '), console.RowText(row)) << "row " << row;
  }
  // The last progress line ends with a line break, which leaves the cursor at the start of an
  // untouched row.
  EXPECT_EQ(std::string(consoleColumns, ' '), console.RowText(20));
  EXPECT_EQ(20, console.cursorRow());
  EXPECT_EQ(1, console.cursorColumn());
}

TEST(ComputeTableShowingProgress, FillsTheTableAsTheComputationAlone) {
  const PassValues values = MakePassValues(-61.25f);
  SunPathTable shown;
  TextConsole console;
  ComputeTableShowingProgress(values, shown, console);
  SunPathTable computed;
  ComputeSunPathTable(values, computed);
  // Compared without a tolerance: both runs must give the very same singles.
  EXPECT_EQ(computed.sunAltitude, shown.sunAltitude);
  EXPECT_EQ(computed.sunAzimuth, shown.sunAzimuth);
}

}  // namespace
}  // namespace korumba
