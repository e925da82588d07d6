// Files that the program reads: the skyline of the export. A system error becomes a message
// here, as for the files that it writes.
#ifndef KORUMBA_OUTPUT_FILE_INPUT_H_
#define KORUMBA_OUTPUT_FILE_INPUT_H_

#include <cstddef>
#include <string>

#include "base/result.h"

namespace korumba {

// Reads all of path, which may be a pipe or a device as well as a file, but not more than
// largest bytes: a longer one is refused without being read further ("cielo.csv: el archivo
// pasa de 1048576 bytes"). A file that cannot be read gives the message of SystemErrorMessage
// ("no se pudo leer cielo.csv: no existe el archivo o la carpeta"). Returns the whole file.
Result<std::string> ReadFileUpTo(const std::string& path, size_t largest);

}  // namespace korumba

#endif  // KORUMBA_OUTPUT_FILE_INPUT_H_
