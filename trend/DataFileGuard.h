// The database's own file on the disk: the lock that tells other copies of
// the program it is open here, the stamp that shows a change made on the
// disk behind the program's back, and the questions asked before a file
// another copy holds, one changed on the disk, a read-only one, or one a
// sheet would leave without its database, is opened or written over. Each
// of these questions keeps the file on Enter and on Escape. It knows no form
// but the database menu, which its questions stand over.
#pragma once

#include <memory>
#include <string>

#include "platform/FileLock.h"
#include "shell/App.h"

namespace zel {

using namespace values;

// Whether the path names the file the database in memory was read from or
// last written to, by any of its names: the same path, or the same device
// and inode (a hard link).
bool isHeldFile(const SharedState& state, const std::string& path);

// The lock of a file about to be opened, taken before it is read, so that of
// two copies opening it at once one always learns of the other.
struct OpenGuard {
    bool goOn = false;  // no other copy holds the file, or the user said to open it all the same
    std::shared_ptr<platform::FileLock> lock;
    std::string noLockReason;  // why no lock file could be written, when no other copy holds it
};
// Takes the lock; where another copy holds the file, asks whether to open it
// all the same.
OpenGuard guardOpen(App& app, const std::string& path);

// Whether a save may put the database in the file: asks first when the file
// is the one opened or saved here and has changed on the disk since, when
// another copy holds it, and when it has no write bit (read-only, whoever
// may write it all the same).
bool mayWriteOver(App& app, const std::string& path);

// Whether the records may go into the file as a sheet: asks first when the
// sheet would leave out what the database holds besides its records (a
// title that is not a file's name, earnings, an earnings factor not a new
// database's) or when the file holds a database now.
bool maySaveAsSheet(App& app, const std::string& path);

// The database in memory is now the file's, as the disk holds it now or held
// it at the stamp given, under the lock given (or, with none given, the lock
// taken now).
void holdDataFile(SharedState& state, const std::string& path, const platform::FileStamp& stamp,
                  std::shared_ptr<platform::FileLock> lock);
void holdDataFile(SharedState& state, const std::string& path, const platform::FileStamp& stamp);

// After an open: says once that the file is open without a lock, where no
// lock could be written beside a file this program may write.
void tellOpenWithoutLock(App& app, const std::string& path, const OpenGuard& guard);

}  // namespace zel
