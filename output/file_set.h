// Files that belong together, such as the charts and the table of one export, written into a
// folder as one set: a reader of the folder finds either the whole earlier set or the whole new
// one, and two writers into one folder take turns.
#ifndef KORUMBA_OUTPUT_FILE_SET_H_
#define KORUMBA_OUTPUT_FILE_SET_H_

#include <string>
#include <vector>

#include "base/result.h"

namespace korumba {

// One file of a set: its name in the folder and all of its bytes; nullopt for a file that
// belongs to the set but is not part of it this time, so that one left there by an earlier set
// goes (the hours of sun of an export that had a skyline, when the next one has none).
struct NamedContents {
  std::string name;
  std::optional<std::string> bytes;
};

// Writes files into folder, which is created if it is missing (its parent must exist), and
// replaces files of those names, or removes them for a file without bytes; other files stay. Every
// file is first written whole under a temporary name (TemporaryFile), and only when all are written
// are they renamed into place.
//
// The folder is locked meanwhile (flock on the folder itself): a second writer into the same
// folder waits until the first has finished, so each leaves a whole set.
// Once it holds the lock, it removes the temporary files for the set's names that killed
// processes left in the folder (RemoveStaleTemporaries). The signals that would end the process
// are held back (SignalsHeldBack) from then until the set is in place and act afterwards; while it
// waits for the lock, they end the process with nothing written.
//
// Fails with the Spanish message of the first failure ("no se pudo escribir out/tabla.csv: no
// queda espacio en el disco"). A failure leaves the folder as it
// was: the temporary files are removed, a rename or removal that fails puts back the files
// renamed or removed before it (the earlier ones through second names, so the file system must
// allow hard links for that), and a folder that was made for the set is removed while it is empty.
// A new file gets the permissions that the umask leaves. Nothing is forced to the disk (no fsync).
//
// After a kill -9, no final name ever holds part of a file: each holds its earlier file or its
// new one, and only while the renames were under way are the two mixed. The temporary files
// left behind go with the next call for that folder.
Status WriteFileSet(const std::string& folder, const std::vector<NamedContents>& files);

}  // namespace korumba

#endif  // KORUMBA_OUTPUT_FILE_SET_H_
