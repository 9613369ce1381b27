/*
 * Writes the database in memory as journal text and reads such text back into a KeptRecords.
 * journalText puts a first line, the file's path, its stamp and a blank line before what
 * writeTrendFile gives; readJournalText takes those parts off in turn and hands the rest to
 * readTrendFile. The helpers work in pairs, encoded with decoded and stampWords with readStamp, so
 * a change to one half needs the same change in the other. keptName and setAsideName work on the
 * result alone.
 */
#include "trend/JournalText.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <utility>
#include <vector>

#include "trend/Database.h"
#include "trend/TrendFile.h"

namespace zel {

using namespace values;

namespace {

// readJournalText compares this with the whole first line, so a journal written with other words
// here is refused.
constexpr std::string_view kFirstLine = "Zelvora 95 recovery journal";
// Room left in a file name of 255 bytes for a counter and the ending.
constexpr std::size_t kLongestSetAsideStem = 200;

// Bytes outside printable ASCII, and the blank and "%" themselves, as %XX:
// a path of any bytes stays one word of one line.
std::string encoded(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char byte : bytes) {
        // Unsigned first: a byte above 0x7F may be negative as a char, and the shift below would
        // then index before kHex.
        const auto c = static_cast<unsigned char>(byte);
        // "My Fund" becomes "My%20Fund", and a "ü" in UTF-8 (C3 BC) becomes "%C3%BC".
        if (c > 0x20 && c < 0x7F && c != '%') {
            out += byte;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes encoded, and also takes small hex digits and bytes that were not encoded. On false, out
// holds what was read up to the bad "%".
bool decoded(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: for "%4" the size is 2, so at i = 0 the test 2 >= 2 refuses
        // it, while "%41" passes.
        if (i + 2 >= text.size()) return false;
        const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// The order of these six numbers is the order readStamp takes them in.
std::string stampWords(const platform::FileStamp& stamp) {
    return std::to_string(stamp.exists ? 1 : 0) + " " + std::to_string(stamp.size) + " " +
           std::to_string(stamp.modifiedNanoseconds) + " " + std::to_string(stamp.device) + " " +
           std::to_string(stamp.inode) + " " + std::to_string(stamp.contentHash);
}

bool readStamp(const std::string& words, platform::FileStamp& stamp) {
    std::istringstream in(words);
    int exists = -1;
    in >> exists >> stamp.size >> stamp.modifiedNanoseconds >> stamp.device >> stamp.inode >> stamp.contentHash;
    stamp.exists = exists == 1;
    // Reading the last number runs into the end of the text, which sets eof but not fail; testing
    // fail accepts that and still catches a missing or malformed number.
    return !in.fail() && (exists == 0 || exists == 1);
}

// A name part for a file name: what a name cannot hold (the slash, control
// characters) becomes "-", and a long one is cut where no character of
// several bytes is split.
std::string nameStem(std::string text) {
    for (char& c : text)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20) c = '-';
    // If a two-byte character lies at bytes 199 and 200, byte 200 is a continuation byte, so the
    // cut steps back to 199 and the whole character goes.
    if (text.size() > kLongestSetAsideStem) {
        std::size_t cut = kLongestSetAsideStem;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
    }
    // An emptied name lets setAsideName fall back to "Untitled".
    if (text == "." || text == "..") text.clear();
    return text;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

// ---------------------------------------------------------------- the text

std::string journalText(const SharedState& state) {
    const platform::HeldFile* file = state.databaseFile.get();
    std::string text(kFirstLine);
    text += "\nfile";
    if (file) text += " " + encoded(file->path);
    // With no file the stamp line is still written, from a default FileStamp, because
    // readJournalText refuses a header without one. The second line break makes the blank line
    // that ends the header.
    text += "\nstamp " + stampWords(file ? file->stamp : platform::FileStamp{}) + "\n\n";
    text += writeTrendFile(state, WrittenAs::HeldInMemory);
    return text;
}

// Any failure is told in problem, and what was read before it stays in the result. journalPath and
// claim are not set here.
KeptRecords readJournalText(std::string_view text) {
    KeptRecords kept;
    // The header's lines, up to the blank line that ends it.
    std::vector<std::string_view> lines;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // Header lines that end in CR LF read the same; the database text after them is left as it
        // is.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (at == 0 && line != kFirstLine) {
            kept.problem = text.empty() ? "it is empty" : "its first line is not a journal's";
            return kept;
        }
        // A line without a line break means the text stops before the blank line, so the header is
        // not whole.
        if (end == std::string_view::npos) {
            kept.problem = "it ends inside its first lines";
            return kept;
        }
        at = end + 1;
        // The first line can't get here empty, as it has already matched kFirstLine. What follows
        // the blank line is left in text as the database.
        if (line.empty()) {
            text.remove_prefix(at);
            break;
        }
        lines.push_back(line);
    }
    bool named = false, stamped = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // "file" alone counts as named and leaves dataFile empty, which the functions below take
        // as a database never saved. Lines that start with other words are passed over.
        if (line == "file" || line.substr(0, 5) == "file ") {
            named = line == "file" || decoded(line.substr(5), kept.dataFile);
        } else if (line.substr(0, 6) == "stamp ") {
            stamped = readStamp(std::string(line.substr(6)), kept.stamp);
        }
    }
    if (!named || !stamped) {
        kept.problem = "its first lines do not say which file the records belong to";
        return kept;
    }
    // Stored before the parse, so the text is still there for the caller when readTrendFile
    // throws.
    kept.databaseText = std::string(text);
    try {
        readTrendFile(kept.databaseText, kept.database);
    } catch (const RuntimeError& error) {
        kept.problem = notADataFileReason(kept.databaseText, error.kind());
        // The reason is a sentence of its own; here it follows a colon.
        if (!kept.problem.empty()) kept.problem[0] = static_cast<char>(std::tolower(kept.problem[0]));
        if (!kept.problem.empty() && kept.problem.back() == '.') kept.problem.pop_back();
    }
    return kept;
}

std::string keptName(const KeptRecords& kept) {
    if (!kept.dataFile.empty()) return fileNamePart(kept.dataFile);
    const std::string title = trimmed(kept.database.DatabaseTitle);
    return title.empty() ? std::string("an untitled database") : "\"" + title + "\"";
}

// For a dataFile of "/home/ann/Fund.ZLV" the stem "Fund.ZLV" loses its ending, whatever its case,
// and the name becomes "Fund.recovered.zlv". Another ending stays part of the stem.
std::string setAsideName(const KeptRecords& kept) {
    std::string stem;
    if (!kept.dataFile.empty()) {
        stem = fileNamePart(kept.dataFile);
        const std::string ending = stem.size() >= 4 ? stem.substr(stem.size() - 4) : std::string();
        std::string lower = ending;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == ".zlv") stem.resize(stem.size() - 4);
    } else {
        stem = trimmed(kept.database.DatabaseTitle);
    }
    // Runs before the test for an empty stem, since nameStem can itself empty one.
    stem = nameStem(stem);
    if (stem.empty()) stem = "Untitled";
    return stem + std::string(kSetAsideEnding);
}

}  // namespace zel
