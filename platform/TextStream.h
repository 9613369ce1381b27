// A text file read piece by piece into UTF-8, decoded as readTextFile decodes
// it, so that a long file is never held whole. No Qt type shows here.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/TextFiles.h"

namespace platform {

class TextFileStream {
public:
    // The bytes read from the file at a time.
    static constexpr std::size_t kPieceBytes = 64 * 1024;

    explicit TextFileStream(std::size_t pieceBytes = kPieceBytes);
    ~TextFileStream();
    TextFileStream(const TextFileStream&) = delete;
    TextFileStream& operator=(const TextFileStream&) = delete;

    // Opens the file with readTextFile's checks (a regular file of at most
    // maxBytes) and finds its encoding as readTextFile does: a byte-order mark
    // says it at once; without one a first pass over the bytes tells UTF-8
    // from Windows-1252. On failure (text empty) the reason and tooLarge say
    // why, and nothing can be read.
    TextFileRead open(const std::string& path, long long maxBytes);

    // Appends the next piece of the text (in UTF-8, the byte-order mark left
    // out) to out; false at the end of the text, with nothing appended. A failure on the way (a read error, the file grown past the
    // limit) ends the text too: failure() then gives the reason.
    bool read(std::string& out);
    // Back to the start of the text.
    void rewind();
    // Why the text ended before the end of the file; "" when it did not.
    const std::string& failure() const;

private:
    struct State;
    std::size_t pieceBytes_;
    std::unique_ptr<State> state_;
};

}  // namespace platform
