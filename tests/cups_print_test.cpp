// The real print path: a report goes to the system's default printer, here a
// private print server of the test's own (cupsd with its own configuration in
// a temporary folder, reached through CUPS_SERVER) whose default queue is a
// cups-pdf printer. The job must reach the queue and come out as a PDF with
// as many sheets as the report's transcript has pages.
//
// cups-pdf reads its settings from the system's folder only, and Debian's
// settings put a job's PDF into the folder "PDF" in its user's home folder;
// the test takes it from there and removes it. The scheduler runs the
// cups-pdf backend only as root, so the test is skipped for other users.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calculators/growth/GrowthReports.h"
#include "calculators/growth/InvestmentGrowth.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "shell/SharedState.h"
#include "values/Values.h"

namespace {

constexpr int kWaitMs = 20000;  // the longest wait for the server or a job
const QString kQueue = QStringLiteral("ZelvoraPDF");

struct Outcome {
    bool ok = false;
    QString output;
};

// Runs a client command of the print server, bounded in time.
Outcome run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Their answers are read in English ("scheduler is running"), whatever the language of the run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Outcome result;
    if (!process.waitForFinished(kWaitMs)) {
        process.kill();
        process.waitForFinished(1000);
        result.output = program + QStringLiteral(" did not finish");
        return result;
    }
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

// Polls until the condition holds or the wait is over.
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > kWaitMs) return false;
        QThread::msleep(50);
    }
    return true;
}

bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The private scheduler: started in its own folder, ended when the suite ends.
class PrintServer {
public:
    // Empty when it runs; otherwise what went wrong.
    std::string start() {
        if (!folder_.isValid()) return "no temporary folder";
        root_ = folder_.path();
        // The filters run as the scheduler's user "lp": it must reach the folder and write its temporary files.
        QFile::setPermissions(root_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther);
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "home"})
            if (!QDir(root_).mkpath(QString::fromLatin1(sub))) return "cannot make the server's folders";
        if (::chmod(QFile::encodeName(root_ + "/tmp").constData(), 01777) != 0) return "cannot open tmp to lp";
        socket_ = root_ + "/cups.sock";
        const QByteArray server = QStringLiteral(
                                      "Listen %1\n"
                                      "LogLevel info\n"
                                      "Browsing Off\n"
                                      "WebInterface No\n"
                                      "DefaultAuthType None\n"
                                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n"
                                      "  </Limit>\n</Policy>\n")
                                      .arg(socket_)
                                      .toUtf8();
        const QByteArray files = QStringLiteral(
                                     "ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                     "TempDir %1/tmp\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                     "PageLog %1/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                     "SystemGroup root\nSandboxing Relaxed\n")
                                     .arg(root_)
                                     .toUtf8();
        // Job numbers of this run's own, so that the PDFs of two runs never share a name.
        const QByteArray jobs = QStringLiteral("NextJobId %1\n").arg(1000 + (::getpid() % 1000000) * 10).toUtf8();
        if (!writeFile(root_ + "/cupsd.conf", server) || !writeFile(root_ + "/cups-files.conf", files) ||
            !writeFile(root_ + "/spool/job.cache", jobs))
            return "cannot write the server's configuration";

        // Every client, this process included, asks the private server and
        // reads no user's or system's printer defaults.
        qputenv("CUPS_SERVER", QFile::encodeName(socket_));
        qputenv("CUPS_SERVERROOT", QFile::encodeName(root_));
        qputenv("HOME", QFile::encodeName(root_ + "/home"));
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");

        daemon_ = std::make_unique<QProcess>();
        daemon_->setProcessChannelMode(QProcess::MergedChannels);
        daemon_->start(QStringLiteral("cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), root_ + "/cupsd.conf",
                                                 QStringLiteral("-s"), root_ + "/cups-files.conf"});
        if (!daemon_->waitForStarted(kWaitMs)) return "cupsd could not be started";
        if (!waitFor([this] {
                return daemon_->state() != QProcess::Running ||
                       run(QStringLiteral("lpstat"), {"-r"}).output.startsWith(QStringLiteral("scheduler is running"));
            }) ||
            daemon_->state() != QProcess::Running)
            return "cupsd did not come up: " + QString::fromLocal8Bit(daemon_->readAll()).toStdString() + log();

        const Outcome added = run(QStringLiteral("lpadmin"), {"-p", kQueue, "-E", "-v", "cups-pdf:/", "-P",
                                                              "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"});
        if (!added.ok) return "lpadmin: " + added.output.toStdString();
        const Outcome chosen = run(QStringLiteral("lpoptions"), {"-d", kQueue});
        if (!chosen.ok) return "lpoptions: " + chosen.output.toStdString();
        return "";
    }

    void stop() {
        if (!daemon_) return;
        daemon_->terminate();
        if (!daemon_->waitForFinished(5000)) {
            daemon_->kill();
            daemon_->waitForFinished(1000);
        }
        daemon_.reset();
    }

    std::string log() const {
        QFile file(root_ + "/log/error_log");
        return file.open(QIODevice::ReadOnly) ? "\nerror_log:\n" + file.readAll().right(4000).toStdString() : "";
    }

    ~PrintServer() { stop(); }

private:
    QTemporaryDir folder_;
    QString root_, socket_;
    std::unique_ptr<QProcess> daemon_;
};

// The folder where cups-pdf puts the PDFs of this process's jobs.
QString pdfFolderOfUser() {
    const passwd* user = ::getpwuid(::geteuid());
    return user ? QString::fromLocal8Bit(user->pw_dir) + "/PDF" : QString();
}

class CupsPrint : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (::geteuid() != 0) return;
        server = new PrintServer;
        problem = server->start();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "the scheduler runs the cups-pdf backend only as root";
        for (const char* tool : {"cupsd", "lpadmin", "lpstat", "pdfinfo"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                << tool << " is missing: scripts/setup.sh installs it";
        ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")))
            << "cups-pdf is missing: scripts/setup.sh installs it";
        ASSERT_EQ(problem, "");
        platform::setMessageHandler([this](const platform::MessageRecord& message) {
            messages.push_back(message);
            return platform::MsgResult::OK;
        });
    }
    void TearDown() override {
        platform::setMessageHandler(nullptr);
        for (const QString& path : made) QFile::remove(path);
    }

    // The PDF that cups-pdf made of the last completed job, once it is there.
    QString outputOfLastJob() {
        static int seen = 0;  // the last job taken
        QString job;
        waitFor([&] {
            const Outcome done = run(QStringLiteral("lpstat"), {"-W", "completed", "-o", kQueue});
            int last = 0;
            auto matches = QRegularExpression(kQueue + QStringLiteral("-(\\d+)\\s")).globalMatch(done.output);
            while (matches.hasNext()) last = std::max(last, matches.next().captured(1).toInt());
            if (last > seen) job = QString::number(last);
            return !job.isEmpty();
        });
        if (job.isEmpty()) return {};
        seen = job.toInt();
        QString path;
        waitFor([&] {
            const QStringList names =
                QDir(pdfFolderOfUser()).entryList({QStringLiteral("*job_%1.pdf").arg(job)}, QDir::Files);
            if (!names.isEmpty()) path = pdfFolderOfUser() + "/" + names.first();
            return !path.isEmpty();
        });
        if (!path.isEmpty()) made.push_back(path);
        return path;
    }

    // A field of pdfinfo's answer ("Pages", "Page size").
    static std::string pdfInfo(const QString& pdf, const QString& field) {
        const Outcome info = run(QStringLiteral("pdfinfo"), {pdf});
        const auto match =
            QRegularExpression("^" + field + ":\\s+(.*)$", QRegularExpression::MultilineOption).match(info.output);
        return match.hasMatch() ? match.captured(1).trimmed().toStdString() : "";
    }

    static PrintServer* server;
    static std::string problem;
    std::vector<platform::MessageRecord> messages;
    std::vector<QString> made;
};

PrintServer* CupsPrint::server = nullptr;
std::string CupsPrint::problem;

TEST_F(CupsPrint, AReportGoesToTheDefaultQueueAndComesOutWithItsPages) {
    // A growth report over 50 years, the most a calculation takes, runs onto a second sheet.
    zel::SharedState state;
    state.CurrencySymbol = "$";
    state.InputValues.dim(0, 8);
    state.TrendData.dim(0, 5, 0, 101);
    state.GridTitles.dim(0, 3);
    state.ReportTitles.dim(0, 2);
    state.InputValues(2) = zel::toCurrency(1000.0);
    state.InputValues(3) = zel::toCurrency(8.0);
    state.InputValues(4) = zel::toCurrency(50.0);
    ASSERT_FALSE(zel::calculateGrowth(state).yearsLimit);

    platform::Printer& printer = platform::printer();
    printer.setPdfOnly(false);
    zel::printGrowthReport(state);

    for (const auto& message : messages) ADD_FAILURE() << message.title << ": " << message.text;
    EXPECT_EQ(printer.lastDestination(), kQueue.toStdString());
    const auto pages = static_cast<int>(printer.lastTranscript().size());
    ASSERT_EQ(pages, 2);

    const QString pdf = outputOfLastJob();
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF came out of the queue" << server->log();
    EXPECT_EQ(pdfInfo(pdf, "Pages"), std::to_string(pages));
    // The job is named for the report; the queue names its PDF after the job.
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QStringLiteral("Investment_Growth_Calculation")))
        << QFileInfo(pdf).fileName().toStdString();
    // The queue's own default paper (A4 for this one), whatever the locale says.
    EXPECT_EQ(pdfInfo(pdf, "Page size"), "595 x 842 pts (A4)");
    // The queue turns the job into PostScript and back, so its PDF holds the
    // text as pictures of glyphs and cannot be searched: only the sheets count.
}

// The job takes the paper the queue is set to, not one the program forces.
TEST_F(CupsPrint, TheJobComesOutOnTheQueuesDefaultPaper) {
    const struct {
        const char* pageSize;
        const char* locale;  // the other paper, so that the locale's cannot be what came out
        const char* expected;
    } cases[] = {{"Letter", "de_DE.UTF-8", "612 x 792 pts (letter)"}, {"A4", "en_US.UTF-8", "595 x 842 pts (A4)"}};
    const QByteArray paper = qgetenv("LC_PAPER");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageSize);
        ASSERT_TRUE(
            run(QStringLiteral("lpadmin"), {"-p", kQueue, "-o", QStringLiteral("PageSize=%1").arg(c.pageSize)}).ok);
        qputenv("LC_PAPER", c.locale);
        platform::Printer& printer = platform::printer();
        printer.setPdfOnly(false);
        printer.printLine("on the queue's paper");
        EXPECT_TRUE(printer.endDoc());
        EXPECT_EQ(pdfInfo(outputOfLastJob(), "Page size"), c.expected);
    }
    if (paper.isNull())
        qunsetenv("LC_PAPER");
    else
        qputenv("LC_PAPER", paper);
    ASSERT_TRUE(run(QStringLiteral("lpadmin"), {"-p", kQueue, "-o", QStringLiteral("PageSize=A4")}).ok);
}

// A queue that takes no jobs is a printer failure: reported under "Printer",
// the document discarded, the program going on.
TEST_F(CupsPrint, AQueueThatRefusesTheJobIsReported) {
    ASSERT_TRUE(run(QStringLiteral("cupsreject"), {kQueue}).ok);
    platform::Printer& printer = platform::printer();
    printer.setPdfOnly(false);
    printer.printLine("refused");
    EXPECT_FALSE(printer.endDoc());
    ASSERT_TRUE(run(QStringLiteral("cupsaccept"), {kQueue}).ok);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Printer");
    EXPECT_EQ(printer.lastDestination(), "");

    printer.printLine("accepted again");
    EXPECT_TRUE(printer.endDoc());
    EXPECT_EQ(printer.lastDestination(), kQueue.toStdString());
    EXPECT_EQ(pdfInfo(outputOfLastJob(), "Pages"), "1");
}

}  // namespace
