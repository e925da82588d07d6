// Files that the program writes: the numbered screen prints and the folder of an export. Each
// file is written whole or not at all (TemporaryFile); the export's files are written as a set
// (file_set.h). A failure is the Spanish message of SystemErrorMessage.
#ifndef KORUMBA_OUTPUT_FILE_OUTPUT_H_
#define KORUMBA_OUTPUT_FILE_OUTPUT_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace korumba {

// Writes bytes whole under the first free name folder/stem-N.extension, N = 1, 2, ..., never
// replacing an existing file, even one that appears meanwhile; an empty folder is the current
// folder, and the name is then stem-N.extension alone. Needs a file system with hard links. A
// failure to write the file at all names in the message the first name that is not taken.
// Returns the name written ("korumba-3.png"), or the Failure.
Result<std::string> SaveNumberedFile(const std::string& folder, std::string_view stem,
                                     std::string_view extension, std::string_view bytes);

// Creates folder if it is missing (its parent must exist). Succeeds also when the folder is
// there already; fails also when folder is a file, or a symbolic link that leads nowhere, which
// the message says.
Status MakeFolder(const std::string& folder);

// Whether folder is there as a folder (or a symbolic link to one).
bool FolderExists(const std::string& folder);

// Removes the files called names from each of subfolders of folder, then each of those subfolders
// and folder itself, each only when that leaves it empty: anything else in them stays, with the
// folders that hold it. Errors are ignored.
void RemoveWrittenFolder(const std::string& folder, const std::vector<std::string>& subfolders,
                         const std::vector<std::string>& names);

}  // namespace korumba

#endif  // KORUMBA_OUTPUT_FILE_OUTPUT_H_
