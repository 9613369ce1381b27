// What the form tests share: a temporary program folder, a scripted message
// box, and an App with the program's forms registered.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "shell/App.h"

namespace zeltest {

using namespace values;

// A currency amount written as a number, as the tests write their figures.
inline zel::Currency cur(double v) {
    return zel::Currency::fromDouble(v);
}

// A data file of three weekly records and two earnings rows, titled "Growth Fund".
extern const std::string kExampleDatabase;

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// The names of the entries of a folder: a test sees that no temporary file was left behind.
std::set<std::string> namesIn(const std::filesystem::path& folder);

// Answers message boxes from a script (OK, or the next scripted answer for a
// question, No when none is left) and keeps what was asked.
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    void answer(platform::MsgResult result) { answers_.push_back({Key::None, result}); }
    // The next question is left by Escape or its close box: it gives the answer it names as harmless.
    void escape() { answers_.push_back({Key::Escape, platform::MsgResult::No}); }
    // The next question is answered by Enter: it gives its default button.
    void enter() { answers_.push_back({Key::Enter, platform::MsgResult::No}); }
    const std::vector<platform::MessageRecord>& asked() const { return asked_; }
    void clear() { asked_.clear(); }
    // The last message, or an empty record.
    platform::MessageRecord last() const { return asked_.empty() ? platform::MessageRecord{} : asked_.back(); }
    platform::MsgResult handle(const platform::MessageRecord& record);

private:
    enum class Key { None, Escape, Enter };
    struct Answer {
        Key key;
        platform::MsgResult result;  // when no key gives it
    };
    std::vector<platform::MessageRecord> asked_;
    std::deque<Answer> answers_;
};

// An App over a temporary program folder, with every form of the program
// registered, printing to PDFs in that folder.
class ProgramFixture {
public:
    ProgramFixture();
    ~ProgramFixture();
    TempFolder folder;
    MessageLog messages;
    std::unique_ptr<zel::App> app;
    // The Shift key as the program finds it when it asks (platform::shiftKeyHeld): up unless a test holds it.
    bool shiftHeld = false;
    // Starts the program as the executable does: the main menu loads and shows.
    void start();
    // Lets deferred work (forms that unloaded themselves) finish.
    static void settle();
};

}  // namespace zeltest
