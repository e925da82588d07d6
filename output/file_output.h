// Files that the program writes: the numbered screen prints, the folder of an export, and the
// one place where a system error becomes a message for the user. Each file is written whole or
// not at all (TemporaryFile); the export's files are written as a set (file_set.h).
#ifndef KORUMBA_OUTPUT_FILE_OUTPUT_H_
#define KORUMBA_OUTPUT_FILE_OUTPUT_H_

#include <optional>
#include <string>
#include <string_view>

namespace korumba {

// The outcome of SaveNumberedFile: the name written, or the reason it was not.
struct SavedFile {
  std::string path;   // "korumba-3.png" on success, empty on failure
  std::string error;  // empty on success, else the Spanish message
};

// Writes bytes whole under the first free name folder/stem-N.extension, N = 1, 2, ..., never
// replacing an existing file, even one that appears meanwhile; an empty folder is the current
// folder, and the name is then stem-N.extension alone. Needs a file system with hard links. A
// failure to write the file at all names in the message the first name that is not taken.
SavedFile SaveNumberedFile(const std::string& folder, std::string_view stem,
                           std::string_view extension, std::string_view bytes);

// Creates folder if it is missing (its parent must exist). nullopt on success, also when the
// folder is there already; else the Spanish message, also when folder is a file.
std::optional<std::string> MakeFolder(const std::string& folder);

// The Spanish message for a failed system call: action ("escribir", "crear la carpeta"), the
// path it concerned (Printable: its control characters written out) and errno: "no se pudo
// escribir korumba-1.png: permiso denegado". The
// common reasons are in Spanish; a rare one is the C library's text.
std::string SystemErrorMessage(std::string_view action, std::string_view path, int errorNumber);

}  // namespace korumba

#endif  // KORUMBA_OUTPUT_FILE_OUTPUT_H_
