/*
 * Runs ParseFacadeOptions over two tables: values it accepts, with the façade each gives, and
 * values it refuses, with the message each gives. Messages are compared whole, so a change to the
 * parser's Spanish wording has to be made here as well. A new case is one more row in the table it
 * belongs to.
 */
#include "command_line/facade_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korumba {
namespace {

TEST(FacadeOptionsTest, TheFacadeAndItsDevicesAsTyped) {
  struct Case {
    FacadeValues values;
    std::optional<Facade> facade;
  };
  const std::optional<std::string> none;
  const std::vector<Case> cases = {
      {{none, none, none}, std::nullopt},
      {{"180", none, none}, Facade{180, std::nullopt, std::nullopt, std::nullopt}},
      // 360 is north, as 0; the dialogue's decimal comma is taken for one number.
      {{"360", none, none}, Facade{0, std::nullopt, std::nullopt, std::nullopt}},
      {{"-0", none, none}, Facade{0, std::nullopt, std::nullopt, std::nullopt}},
      {{"22,5", "0", none}, Facade{22.5, 0, std::nullopt, std::nullopt}},
      {{" 90 ", "90", "0"}, Facade{90, 90, 0, 0}},
      // One fin angle is both; in a list the comma parts them and decimals take a point.
      {{"0", none, "30"}, Facade{0, std::nullopt, 30, 30}},
      {{"0", none, "30,5"}, Facade{0, std::nullopt, 30, 5}},
      {{"0", "45.25", "12.5,90"}, Facade{0, 45.25, 12.5, 90}},
  };
  for (const Case& c : cases) {
    const Result<std::optional<Facade>> facade = ParseFacadeOptions(c.values);
    // Ends the test on a refused value, because the next line dereferences the result, which holds
    // a value only on success.
    ASSERT_TRUE(facade) << facade.error();
    // The typed bearing labels a mismatch, with "-" standing for the row that has none.
    EXPECT_EQ(*facade, c.facade) << c.values.facade.value_or("-");
  }
}

TEST(FacadeOptionsTest, AWrongValueIsOneLineThatNamesIt) {
  // This text and the two after it start at the colon, since the option and its value differ from
  // row to row and are put in front in the table.
  const std::string bearing =
      ": se acepta el rumbo hacia el que mira la fachada, de 0 a 360 grados desde el norte en el "
      "sentido de las agujas del reloj (Ej: 180)";
  const std::string overhang =
      ": se acepta el ángulo de sombra vertical del alero, de 0 a 90 grados (Ej: 60)";
  const std::string fins =
      ": se aceptan los ángulos de sombra horizontal de las aletas izquierda y derecha vistas "
      "desde dentro, de 0 a 90 grados, separados por una coma, o uno para las dos (Ej: 30,45 o "
      "30)";
  const std::optional<std::string> none;
  struct Case {
    FacadeValues values;
    std::string message;
  };
  // In the row with ",30" twice, the bearing passes as one number, 0.3, but in --fins the comma
  // leaves the left angle empty, so the message names --fins. "1e3" is a well-formed number, 1000,
  // refused for being above 90.
  const std::vector<Case> cases = {
      {{"360.001", none, none}, "--facade 360.001" + bearing},
      {{"-1", none, none}, "--facade -1" + bearing},
      {{"S", none, none}, "--facade S" + bearing},
      {{"nan", none, none}, "--facade nan" + bearing},
      {{"180", "90.5", none}, "--overhang 90.5" + overhang},
      {{"180", "-0.1", none}, "--overhang -0.1" + overhang},
      {{"180", "1e3", none}, "--overhang 1e3" + overhang},
      {{"180", none, "91"}, "--fins 91" + fins},
      {{"180", none, "30,"}, "--fins 30," + fins},
      {{",30", none, ",30"}, "--fins ,30" + fins},
      {{"180", none, "30,40,50"}, "--fins 30,40,50" + fins},
      {{"180", none, "30;40"}, "--fins 30;40" + fins},
      {{"180", none, "30,-5"}, "--fins 30,-5" + fins},
      // A control character is shown, not sent to the terminal.
      {{"18\x1b", none, none}, "--facade 18\\x1b" + bearing},
      {{none, "45", none}, "--overhang necesita también --facade (vea korumba --help)"},
      {{none, none, "45"}, "--fins necesita también --facade (vea korumba --help)"},
  };
  for (const Case& c : cases) {
    const Result<std::optional<Facade>> facade = ParseFacadeOptions(c.values);
    // Stops before error() is read from a success, and prints the expected message to show which
    // row was wrongly accepted.
    ASSERT_FALSE(facade) << c.message;
    EXPECT_EQ(facade.error(), c.message);
  }
}

}  // namespace
}  // namespace korumba
