/*
 * Runs the whole program inside a test, against a throwaway folder, with message boxes answered
 * from a script and printouts sent to PDF files. The message handler, the Shift query and the
 * printer's PDF folder are shared by the process, so logs and folders are kept on stacks, and the
 * innermost fixture is the one in effect. Constructors push and destructors hand back to the
 * fixture outside, so fixtures must end in the reverse order of their creation.
 */
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "FormRegistry.h"
#include "platform/Printer.h"
#include "shell/FormNames.h"

namespace zeltest {

using namespace values;

const std::string kExampleDatabase =
    "3,2,\"Growth Fund\",10\r\n"
    "1996,1.25\r\n"
    "1995,1.1\r\n"
    "1,#1996-03-15#,12.5\r\n"
    "2,#1996-03-08#,12.25\r\n"
    "3,#1996-03-01#,12\r\n";

TempFolder::TempFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("zelvora-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

// A test may have taken write permission from the folder, which would block the removal, so it is
// given back first. The error codes keep a failed clean-up from throwing out of a destructor.
TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& content) const {
    std::ofstream out(file(name), std::ios::binary);
    out << content;
}

// A missing file reads as an empty string, just like an empty one.
std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

namespace {
// Fixtures may nest (a test starts a second program): the innermost one
// answers, and the outer one takes over again when it ends.
std::vector<MessageLog*> activeLogs;
std::vector<std::string> pdfFolders;

void installTopLog();
}  // namespace

MessageLog::MessageLog() {
    activeLogs.push_back(this);
    installTopLog();
}

MessageLog::~MessageLog() {
    std::erase(activeLogs, this);
    installTopLog();
}

// A box with only OK uses up no scripted answer, so a script lists replies to questions alone.
platform::MsgResult MessageLog::handle(const platform::MessageRecord& record) {
    asked_.push_back(record);
    if (record.buttons == platform::MsgButtons::OK) return platform::MsgResult::OK;
    if (answers_.empty()) return platform::MsgResult::No;
    const Answer next = answers_.front();
    answers_.pop_front();
    switch (next.key) {
    case Key::Escape:
        return record.escape;
    case Key::Enter:
        return record.enter;
    case Key::None:
        break;
    }
    return next.result;
}

namespace {
void installTopLog() {
    if (activeLogs.empty()) {
        platform::setMessageHandler(nullptr);
        return;
    }
    // The handler keeps a bare pointer to the log, so it must be replaced whenever that log ends.
    MessageLog* top = activeLogs.back();
    platform::setMessageHandler([top](const platform::MessageRecord& record) { return top->handle(record); });
}
}  // namespace

ProgramFixture::ProgramFixture() : app(std::make_unique<zel::App>(folder.path().string())) {
    platform::printer().setPdfOnly(true);
    pdfFolders.push_back((folder.path() / "Printouts").string());
    platform::printer().setPdfFolder(pdfFolders.back());
    zel::registerProgramForms(*app);
    // A form shown by a name nobody registered fails the test, even when a
    // handler's guard has turned the error into a message.
    app->onUnknownForm = [](const std::string& name) { ADD_FAILURE() << "no form is registered as " << name; };
    platform::setShiftKeyQuery([this] { return shiftHeld; });
}

ProgramFixture::~ProgramFixture() {
    // The query holds this fixture's address. The App then goes while the folder and the log still
    // exist, since closing forms may need both.
    platform::setShiftKeyQuery(nullptr);
    app.reset();
    settle();
    pdfFolders.pop_back();
    if (!pdfFolders.empty()) platform::printer().setPdfFolder(pdfFolders.back());
}

void ProgramFixture::start() {
    app->show(zel::forms::mainmenu);
}

void ProgramFixture::settle() {
    // Several passes, because handling one event can queue another.
    for (int i = 0; i < 3; ++i) platform::processEvents();
}

}  // namespace zeltest
