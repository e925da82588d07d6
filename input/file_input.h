// Files that the program reads: the skyline of the export, and the fonts of the labelled charts.
// A system error becomes a message here, as for the files that it writes.
#ifndef KORUMBA_INPUT_FILE_INPUT_H_
#define KORUMBA_INPUT_FILE_INPUT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.h"

namespace korumba {

// Reads all of path, which may be a pipe or a device as well as a file, but not more than
// largest bytes: a longer one is refused without being read further ("cielo.csv: el archivo
// pasa de 1048576 bytes"). A file that cannot be read gives the message of SystemErrorMessage
// ("no se pudo leer cielo.csv: no existe el archivo o la carpeta"). Returns the whole file.
Result<std::string> ReadFileUpTo(const std::string& path, size_t largest);

// Maps all of the regular file at path into memory, read-only, for the rest of the process, and
// returns its bytes: only the pages read are ever read from the file, and they are shared with
// every process that maps it. An empty file is an empty view. A file that cannot be opened or
// mapped gives the message of SystemErrorMessage ("no se pudo leer DejaVuSans.ttf: es una
// carpeta"); a pipe or a device, "tubo: no es un archivo común", unopened. The file must not
// shrink while it is mapped: a read past its new end would end the process (SIGBUS), as it would
// in any program that maps fonts.
Result<std::string_view> MapFileForever(const std::string& path);

}  // namespace korumba

#endif  // KORUMBA_INPUT_FILE_INPUT_H_
