// Files of the program's own state between runs: written for the user alone
// and durably, and claimed by the process that keeps them, so that another
// copy of the program knows whether the copy that wrote one still runs. No
// Qt type shows here.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/TextFiles.h"

namespace platform {

// A claim this process holds on a file while it runs: the system lets it go
// when the process ends in any way, a kill or a crash included, so a claim
// that can be taken is one whose holder has ended.
class FileClaim {
public:
    ~FileClaim();  // lets the claim go; the file stays
    FileClaim(const FileClaim&) = delete;
    FileClaim& operator=(const FileClaim&) = delete;
    const std::string& path() const { return path_; }
    // Removes the file, still holding the claim, and then lets it go.
    void removeFile();

private:
    friend std::unique_ptr<FileClaim> claimFile(const std::string&, std::string*);
    FileClaim(std::string path, int descriptor) : path_(std::move(path)), descriptor_(descriptor) {}
    std::string path_;
    int descriptor_;
};

// Claims the file for this process, making it (empty, for the user alone)
// when it is not there. Nothing when another running process holds it, or
// when it cannot be made or claimed; the reason then goes to *reason
// ("" for another holder).
std::unique_ptr<FileClaim> claimFile(const std::string& path, std::string* reason = nullptr);

// Writes the bytes in place of the file, for the user alone: a temporary file
// beside it, synced to the disk, renamed over the file, and the folder synced,
// so that after a power cut the file is the old one or the new one, whole.
// The path is taken as it stands (a link in its place is replaced, never
// followed). On failure the old file stays and the reason is given.
FileResult writePrivateFile(const std::string& path, std::string_view bytes);

// Puts the file under a new name in the same folder, only where that name is
// free, and syncs the folder.
FileResult renameToFreeName(const std::string& from, const std::string& to);

}  // namespace platform
