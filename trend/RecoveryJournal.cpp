#include "trend/RecoveryJournal.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

#include "trend/Database.h"
#include "trend/TrendFile.h"

namespace zel {

using namespace values;

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFirstLine = "Zelvora 95 recovery journal";
constexpr std::string_view kJournalPrefix = "recovery-";
constexpr std::string_view kJournalEnding = ".journal";
constexpr std::string_view kClaimEnding = ".claim";
constexpr std::string_view kSetAsideEnding = ".recovered.zlv";
// A journal is a data file and a few lines more.
constexpr long long kLargestJournal = platform::kMaxTextFileBytes + 65536;
// Room left in a file name of 255 bytes for a counter and the ending.
constexpr std::size_t kLongestSetAsideStem = 200;

// Bytes outside printable ASCII, and the blank and "%" themselves, as %XX:
// a path of any bytes stays one word of one line.
std::string encoded(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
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

bool decoded(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return false;
        const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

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
    return !in.fail() && (exists == 0 || exists == 1);
}

bool endsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

std::string claimPathOf(const std::string& journal) {
    return journal.substr(0, journal.size() - kJournalEnding.size()) + std::string(kClaimEnding);
}

// A name part for a file name: what a name cannot hold (the slash, control
// characters) becomes "-", and a long one is cut where no character of
// several bytes is split.
std::string nameStem(std::string text) {
    for (char& c : text)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20) c = '-';
    if (text.size() > kLongestSetAsideStem) {
        std::size_t cut = kLongestSetAsideStem;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
    }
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
    text += "\nstamp " + stampWords(file ? file->stamp : platform::FileStamp{}) + "\n\n";
    text += writeTrendFile(state, WrittenAs::HeldInMemory);
    return text;
}

KeptRecords readJournalText(std::string_view text) {
    KeptRecords kept;
    // The header's lines, up to the blank line that ends it.
    std::vector<std::string_view> lines;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (at == 0 && line != kFirstLine) {
            kept.problem = text.empty() ? "it is empty" : "its first line is not a journal's";
            return kept;
        }
        if (end == std::string_view::npos) {
            kept.problem = "it ends inside its first lines";
            return kept;
        }
        at = end + 1;
        if (line.empty()) {
            text.remove_prefix(at);
            break;
        }
        lines.push_back(line);
    }
    bool named = false, stamped = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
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
    stem = nameStem(stem);
    if (stem.empty()) stem = "Untitled";
    return stem + std::string(kSetAsideEnding);
}

// ---------------------------------------------------------------- this run's journal

RecoveryJournal::RecoveryJournal(std::string folder, FailureTeller tellFailure)
    : folder_(std::move(folder)), tellFailure_(std::move(tellFailure)) {}

RecoveryJournal::~RecoveryJournal() {
    if (claim_ && !written_) claim_->removeFile();
}

void RecoveryJournal::changed(const SharedState& state) {
    if (frozen_) return;
    // A database without records holds nothing the way out asks about.
    if (state.DataChanged != 1 || state.RecordCount == 0) {
        nothingUnsaved();
        return;
    }
    write(state);
}

void RecoveryJournal::nothingUnsaved() {
    if (frozen_ || !written_) return;
    std::error_code ignored;
    fs::remove(path_, ignored);
    written_ = false;
}

void RecoveryJournal::keepNow(const SharedState& state) {
    // Written again whatever was written before: a sort changes the order
    // and is no change the database is told of.
    changed(state);
}

void RecoveryJournal::keepForNextStart(const SharedState& state) {
    keepNow(state);
    frozen_ = true;
}

bool RecoveryJournal::claimOwnJournal() {
    if (claim_) return true;
    std::error_code error;
    fs::create_directories(folder_, error);
    const auto started = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    const std::string base = (fs::path(folder_) / (std::string(kJournalPrefix) + std::to_string(::getpid()) + "-" +
                                                   std::to_string(started)))
                                 .string();
    std::string reason;
    claim_ = platform::claimFile(base + std::string(kClaimEnding), &reason);
    if (!claim_) {
        failed(reason.empty() ? std::string("its name is taken") : reason);
        return false;
    }
    path_ = base + std::string(kJournalEnding);
    return true;
}

void RecoveryJournal::write(const SharedState& state) {
    if (!claimOwnJournal()) return;
    std::string text;
    try {
        text = journalText(state);
    } catch (const RuntimeError&) {
        failed("the database holds a figure too large to be written");
        return;
    }
    const platform::FileResult result = platform::writePrivateFile(path_, text);
    if (!result) {
        failed(result.reason);
        return;
    }
    written_ = true;
}

void RecoveryJournal::failed(const std::string& reason) {
    if (failureTold_) return;
    failureTold_ = true;
    if (tellFailure_)
        tellFailure_("The records typed cannot be kept for a recovery in " + folder_ + " (" + reason +
                     "). Save the database to keep them: should the program end before, what was typed since "
                     "the last save is lost.");
}

// ---------------------------------------------------------------- journals of runs that ended

std::vector<KeptRecords> RecoveryJournal::keptByEndedRuns() {
    struct Found {
        std::string path;
        fs::file_time_type time;
    };
    std::vector<Found> found;
    std::vector<std::string> claims;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kJournalPrefix, 0) != 0) continue;
        const std::string path = it->path().string();
        if (endsWith(name, kClaimEnding)) claims.push_back(path);
        if (!endsWith(name, kJournalEnding) || path == path_) continue;
        std::error_code ignored;
        found.push_back({path, fs::last_write_time(path, ignored)});
    }
    // A run that ended with nothing unsaved, by a kill, left its claim (and
    // perhaps a journal it was writing) and nothing to offer: they go.
    for (const std::string& claimPath : claims) {
        const std::string journal = claimPath.substr(0, claimPath.size() - kClaimEnding.size()) +
                                    std::string(kJournalEnding);
        if (fs::exists(fs::symlink_status(journal, error))) continue;
        std::unique_ptr<platform::FileClaim> claim = platform::claimFile(claimPath);
        if (!claim || fs::exists(fs::symlink_status(journal, error))) continue;
        std::error_code ignored;
        fs::remove(journal + ".new", ignored);
        claim->removeFile();
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.time > b.time; });

    std::vector<KeptRecords> kept;
    for (const Found& journal : found) {
        // A claim that cannot be taken is held by a copy that still runs.
        std::unique_ptr<platform::FileClaim> claim = platform::claimFile(claimPathOf(journal.path));
        if (!claim) continue;
        const platform::TextFileRead read = platform::readTextFile(journal.path, kLargestJournal);
        if (!read && !fs::exists(fs::symlink_status(journal.path, error))) {
            // Gone meanwhile: another copy dealt with it.
            claim->removeFile();
            continue;
        }
        KeptRecords records = read ? readJournalText(read.text) : KeptRecords{};
        if (!read) records.problem = read.reason;
        records.journalPath = journal.path;
        records.claim = std::move(claim);
        kept.push_back(std::move(records));
    }
    return kept;
}

void RecoveryJournal::adopt(KeptRecords&& kept) {
    if (claim_) {
        if (written_) nothingUnsaved();
        claim_->removeFile();
    }
    claim_ = std::move(kept.claim);
    path_ = kept.journalPath;
    written_ = true;
}

RecoveryJournal::SetAside RecoveryJournal::setAside(KeptRecords&& kept) {
    SetAside result;
    const std::string name = setAsideName(kept);
    const std::string stem = name.substr(0, name.size() - kSetAsideEnding.size());
    // A journal that reads is put aside as the data file it holds, which opens
    // as any other; one that does not goes aside as it stands.
    std::string source = kept.journalPath;
    if (kept.problem.empty()) {
        source = kept.journalPath + ".aside";
        const platform::FileResult written = platform::writePrivateFile(source, kept.databaseText);
        if (!written) {
            result.reason = written.reason;
            return result;
        }
    }
    for (int counter = 1; counter <= 1000 && !result.ok; ++counter) {
        const std::string candidate =
            (fs::path(folder_) / (counter == 1 ? name : stem + " (" + std::to_string(counter) + ")" +
                                                            std::string(kSetAsideEnding)))
                .string();
        std::error_code error;
        if (fs::exists(fs::symlink_status(candidate, error))) continue;
        const platform::FileResult moved = platform::renameToFreeName(source, candidate);
        if (moved) {
            result.ok = true;
            result.path = candidate;
        } else {
            result.reason = moved.reason;
            if (moved.reason != std::strerror(EEXIST)) break;
        }
    }
    std::error_code ignored;
    if (!result.ok) {
        if (source != kept.journalPath) fs::remove(source, ignored);
        if (result.reason.empty()) result.reason = "every name for it is taken";
        return result;
    }
    if (source != kept.journalPath) fs::remove(kept.journalPath, ignored);
    fs::remove(kept.journalPath + ".new", ignored);
    if (kept.claim) kept.claim->removeFile();
    kept.claim.reset();
    return result;
}

}  // namespace zel
