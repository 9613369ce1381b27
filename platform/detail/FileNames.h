// Inside the platform layer only: file names between the bytes the folders
// hold and the text Qt shows. A name that is not UTF-8 ("F\xe9.zlv", written
// by a program of another code page) is shown with U+FFFD in place of what
// does not decode, and Qt's way back (QFile::encodeName) gives the bytes of
// U+FFFD, another name. So a name chosen in a dialog is found again by what
// it shows among the names the folder holds.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace platform::detail {

// A path as Qt shows it.
QString shownPath(const std::string& bytes);

// The path a dialog gives, as the bytes its names have on the disk: each name
// is the entry of its folder that shows as it does (the paths offered to the
// dialog first, so that a name offered and taken as it stands is itself);
// a name no entry shows, such as a new name typed, is its UTF-8.
std::string pathBytes(const QString& shown, const std::vector<std::string>& offered);

// Whether something is at the path (a link counts, wherever it leads).
bool existsAt(const std::string& bytes);

}  // namespace platform::detail
