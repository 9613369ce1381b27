// The text of a price history as it is read: from memory, or from its file
// piece by piece, so that a long file is never held whole; the start of it
// that the search for its table reads; and what the database menu's Open
// reads of a file before it knows what the file holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/TextFiles.h"
#include "platform/TextStream.h"
#include "trend/PriceTable.h"

namespace zel {

// The largest price history read: only the newest 1000 weeks are kept, so a
// long daily history (60 years of trading days in a broker's columns is over
// 1 MB) fits many times over.
inline constexpr long long kMaxPriceFileBytes = 64LL << 20;

class PriceText {
public:
    virtual ~PriceText() = default;
    // Back to the start of the text.
    virtual void rewind() = 0;
    // Appends the next piece of the text to out; false at its end, with
    // nothing appended. A file that cannot be read on to its end raises
    // Device I/O error.
    virtual bool more(std::string& out) = 0;
};

// A text in memory, given in pieces of at most pieceBytes (those of a file
// unless told), so that its reading holds no second copy of it.
class PriceTextInMemory final : public PriceText {
public:
    explicit PriceTextInMemory(std::string_view text, std::size_t pieceBytes = platform::TextFileStream::kPieceBytes)
        : text_(text), pieceBytes_(pieceBytes) {}
    void rewind() override { at_ = 0; }
    bool more(std::string& out) override;

private:
    std::string_view text_;
    std::size_t pieceBytes_;
    std::size_t at_ = 0;
};

// A price file (of at most kMaxPriceFileBytes) read piece by piece in the
// encoding readTextFile reads it in.
class PriceFile final : public PriceText {
public:
    explicit PriceFile(const std::string& path);
    // Whether the file opened, and the reason when it did not (it then gives no text).
    const platform::TextFileRead& opened() const { return opened_; }
    void rewind() override { stream_.rewind(); }
    bool more(std::string& out) override;
    // Why the text ended before the end of the file; "" when it did not.
    const std::string& failure() const { return stream_.failure(); }

private:
    platform::TextFileStream stream_;
    platform::TextFileRead opened_;
};

// The start of the text, read from its start: as much as priceTableOf reads
// of the whole text, and as firstRowsOf reads of `rows` rows after it (the
// whole text when it is shorter), so that both give on it what they give on
// the whole.
std::string priceTextStart(PriceText& text, int rows = kGuessRows);

// What the database menu's Open reads of a file before it knows whether it
// holds a database or a price history: the whole text (whole) when the file
// may hold a database (decoded, it may have up to platform::kMaxTextFileBytes),
// else its start (priceTextStart), the reason when it cannot be read
// (readTextFile's reasons, within the limit of a price history).
struct FileStart : platform::TextFileRead {
    bool whole = true;
    long long size = 0;  // the length of the text when whole, else the file's bytes
};
FileStart readFileStart(const std::string& path);

}  // namespace zel
