#include "tests/support/csv_rows.h"

#include <sstream>

namespace korumba {

std::vector<CsvRow> CsvRows(const std::string& csv) {
  std::vector<CsvRow> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    CsvRow row;
    std::istringstream fields(line + ",");  // so that an empty last field is kept
    for (std::string field; std::getline(fields, field, ',');) row.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace korumba
