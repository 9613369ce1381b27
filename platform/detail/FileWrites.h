// The plain system calls under the program's durable writes (the safe write of
// a file, the small state files): every byte written, and a rename made to
// last by syncing the folder it happened in.
#pragma once

#include <string>
#include <string_view>

namespace platform::detail {

// Writes every byte at the descriptor's offset; false (errno set) when that
// fails. A write the disk takes none of is a full disk.
bool writeAll(int fd, std::string_view bytes);

// Syncs the folder that holds the path, so that a rename in it survives a
// power cut. A folder that cannot be synced is left as it is.
void syncFolderOf(const std::string& path);

}  // namespace platform::detail
