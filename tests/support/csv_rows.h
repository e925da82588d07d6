// A CSV text read back as rows of fields, for tests of the files the export writes.
#ifndef KORUMBA_TESTS_SUPPORT_CSV_ROWS_H_
#define KORUMBA_TESTS_SUPPORT_CSV_ROWS_H_

#include <string>
#include <vector>

namespace korumba {

using CsvRow = std::vector<std::string>;

// Splits csv into its lines and each line at its commas; an empty last field is kept. The files
// quote nothing, so neither does this.
std::vector<CsvRow> CsvRows(const std::string& csv);

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_CSV_ROWS_H_
