// The database's own file on the disk: the lock that tells other copies of
// the program it is open here, the stamp that shows a change made on the
// disk behind the program's back, and the questions asked before a file
// another copy holds, or one changed on the disk, is opened or written over.
// It knows no form but the database menu, which its questions stand over.
#pragma once

#include <string>

#include "platform/FileLock.h"
#include "shell/App.h"

namespace zel {

using namespace values;

// Whether to go on where another copy of the program holds the file: true
// when none does, else the user's answer to the question (harmless: No).
bool goOnThoughHeld(App& app, const std::string& path, const char* question);

// Whether a save may put the database in the file: asks first when the file
// is the one opened or saved here and has changed on the disk since, or when
// another copy holds it.
bool mayWriteOver(App& app, const std::string& path);

// The database in memory is now the file's, as the disk holds it now or held
// it at the stamp given: its lock is taken and its stamp kept.
void holdDataFile(SharedState& state, const std::string& path, const platform::FileStamp& stamp);

}  // namespace zel
