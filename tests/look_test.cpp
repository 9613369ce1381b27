// The same look on every machine: the forms are laid out to the measures of
// the Liberation fonts, which travel with the program (fonts/ beside it) and
// are drawn whatever Liberation the system has. The test runs itself three
// times as a child, each with a fontconfig file of its own (FONTCONFIG_FILE):
// on a machine whose only Liberation is the shipped version, on this machine
// as it is (with Liberation 2 beside it where fonts-liberation2 is installed,
// as on most desktops), and on one without any Liberation. Each child proves
// that every face it draws is the shipped file, and every form and printout
// is the same picture, pixel for pixel, on all three.
// With ZELVORA_PICTURES set to a folder the pictures are kept there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/ShippedFonts.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/SharedState.h"
#include "support/Fixture.h"
#include "support/Pdf.h"

namespace {

// Where the child run of this program writes its pictures; set only in the child.
constexpr const char* kChildFolder = "ZELVORA_LOOK_CHILD";
const QString kShippedFonts = QStringLiteral(ZELVORA_FONTS_DIR);
const char* const kFamilies[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};

QString pictureName(const std::string& form) {
    return QString::fromStdString(form) + QStringLiteral(".png");
}

// Shows every form of the program in turn and writes its picture into folder.
void pictureEveryForm(const QString& folder) {
    zeltest::ProgramFixture fixture;
    zel::App& app = *fixture.app;
    app.state.FormMode = 1;
    for (const std::string& name : app.formNames()) {
        // The charts come only after a calculator has handed over a result.
        if (name == zel::forms::Graphics) app.state.ChartKind = app.charts.kinds().front(), app.state.ResultRows = 1;
        app.show(name);
        fixture.settle();
        QWidget* window = platform::widgetOf(app.load(name).form());
        ASSERT_TRUE(window->grab().toImage().save(QDir(folder).filePath(pictureName(name)))) << name;
        app.unload(name);
        fixture.settle();
    }
}

// What of a caption does not fit its control, drawn in its own font: "" when all of it does.
std::string misfit(const QWidget* control) {
    const QFontMetrics metrics(control->font());
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        const QString text = label->text();
        if (text.trimmed().isEmpty()) return "";
        const QRect inside = label->contentsRect();
        // A label that wraps breaks its caption at its blanks and must hold all its lines.
        const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
        const QRect needed = metrics.boundingRect(QRect(0, 0, inside.width(), 100000), flags | Qt::AlignLeft, text);
        if (needed.width() > inside.width() || needed.height() > inside.height())
            return "label \"" + text.toStdString() + "\" needs " + std::to_string(needed.width()) + "x" +
                   std::to_string(needed.height()) + " in " + std::to_string(inside.width()) + "x" +
                   std::to_string(inside.height());
        return "";
    }
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    if (!button || button->text().isEmpty()) return "";
    QString text = button->text();
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    int room = button->width();
    QStyleOption option;
    option.initFrom(button);
    if (qobject_cast<const QPushButton*>(button)) {
        room -= 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    } else {
        const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
        room -= button->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                                             &option, button) +
                button->style()->pixelMetric(
                    radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, &option, button);
    }
    const int needed = metrics.horizontalAdvance(text);
    if (needed > room)
        return "button \"" + text.toStdString() + "\" needs " + std::to_string(needed) + " in " + std::to_string(room);
    return "";
}

// Every caption of every form fits its control in the font it is drawn in.
TEST(SameLook, EveryCaptionFitsItsControl) {
    if (!qgetenv(kChildFolder).isEmpty()) GTEST_SKIP();
    platform::useShippedFonts(ZELVORA_FONTS_DIR);  // as the program starts
    zeltest::ProgramFixture fixture;
    zel::App& app = *fixture.app;
    app.state.FormMode = 1;
    for (const std::string& name : app.formNames()) {
        if (name == zel::forms::Graphics) app.state.ChartKind = app.charts.kinds().front(), app.state.ResultRows = 1;
        app.show(name);
        fixture.settle();
        QWidget* window = platform::widgetOf(app.load(name).form());
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(window)) continue;
            const std::string fault = misfit(control);
            EXPECT_EQ(fault, "") << name << " " << control->objectName().toStdString();
        }
        app.unload(name);
        fixture.settle();
    }
}

// The faces of the Liberation families that Qt draws and that are not the
// shipped files (their "head" tables, which carry the version and the
// file's dates, differ), one a line: "" when every face is the shipped one.
QByteArray facesNotShipped() {
    struct Face {
        const char* file;
        bool bold, italic;
    };
    const Face faces[] = {
        {"Regular", false, false}, {"Bold", true, false}, {"Italic", false, true}, {"BoldItalic", true, true}};
    QByteArray others;
    for (const char* family : kFamilies) {
        for (const Face& face : faces) {
            const QString file = QStringLiteral("%1/%2-%3.ttf")
                                     .arg(kShippedFonts, QString::fromLatin1(family).remove(QLatin1Char(' ')),
                                          QString::fromLatin1(face.file));
            QFont font(QString::fromLatin1(family));
            font.setPointSizeF(12);
            font.setBold(face.bold);
            font.setItalic(face.italic);
            const QRawFont drawn = QRawFont::fromFont(font);
            const QRawFont shipped(file, 12);
            if (!shipped.isValid() || drawn.familyName() != shipped.familyName() ||
                drawn.fontTable("head") != shipped.fontTable("head"))
                others += QByteArray(family) + " " + face.file + " is drawn from another file (" +
                          drawn.familyName().toUtf8() + " " + drawn.styleName().toUtf8() + ")\n";
        }
    }
    return others;
}

// A printout in each face of the reports: sans, serif and monospace, plain and bold.
std::string printEveryFace(const QString& folder) {
    platform::Printer printer;
    printer.setPdfOnly(true);
    printer.setPdfFolder(QDir(folder).filePath(QStringLiteral("Printouts")).toStdString());
    for (const char* name : {"MS Sans Serif", "MS Serif", "Courier New"}) {
        for (bool bold : {false, true}) {
            printer.setFont({name, 11, bold});
            printer.printLine(std::string(name) + (bold ? " bold" : "") + ": 1,234.56 Investment Growth Qgjy");
        }
    }
    return printer.endDoc() ? printer.lastDestination() : std::string();
}

// The child run, on the machine its fontconfig file makes: the program's own start, then its pictures.
TEST(SameLook, Child) {
    const QByteArray folder = qgetenv(kChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "run by SameLook.FormsAndPrintoutsLookTheSameWhateverLiberationTheSystemHas";
    const QString out = QString::fromLocal8Bit(folder);
    const std::vector<std::string> taken = platform::useShippedFonts(ZELVORA_FONTS_DIR);
    QFile list(out + QStringLiteral("/taken.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    for (const std::string& family : taken) list.write(QByteArray::fromStdString(family + "\n"));
    list.close();
    QFile others(out + QStringLiteral("/others.txt"));
    ASSERT_TRUE(others.open(QIODevice::WriteOnly));
    others.write(facesNotShipped());
    others.close();
    std::string pdf;
    {
        const zeltest::MessageLog messages;  // the printout's message, answered
        pdf = printEveryFace(out);
    }
    ASSERT_FALSE(pdf.empty());
    ASSERT_TRUE(zeltest::pdfPageToPng(pdf, (out + QStringLiteral("/printout.png")).toStdString(), 100));
    pictureEveryForm(out);
}

// The version of the shipped Liberation Sans as fontconfig counts it: its
// "head" table's revision, a 16.16 fixed-point figure (70123 for 1.07).
int shippedVersion() {
    const QByteArray head =
        QRawFont(kShippedFonts + QStringLiteral("/LiberationSans-Regular.ttf"), 12).fontTable("head");
    EXPECT_GE(head.size(), 8);
    return head.size() < 8 ? 0 : qFromBigEndian<qint32>(head.constData() + 4);
}

// The fontconfig file of the machine that runs the test.
QByteArray systemConfiguration() {
    const QByteArray own = qgetenv("FONTCONFIG_FILE");
    return own.isEmpty() ? QByteArray("/etc/fonts/fonts.conf")
                         : QFileInfo(QString::fromLocal8Bit(own)).absoluteFilePath().toUtf8();
}

// A fontconfig file: the system's own configuration, without any Liberation
// face when `hideLiberation`, and with the faces of `folder` when one is named.
QByteArray fontconfigFile(bool hideLiberation, const QString& folder) {
    QByteArray text =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        "  <include ignore_missing=\"yes\">" +
        systemConfiguration() + "</include>\n";
    if (!folder.isEmpty()) text += "  <dir>" + folder.toUtf8() + "</dir>\n";
    if (hideLiberation) {
        text += "  <selectfont>\n";
        for (const char* family : kFamilies) {
            const QByteArray named = QByteArray("<patelt name=\"family\"><string>") + family + "</string></patelt>";
            // The shipped version stays, the system's copy of it included.
            if (!folder.isEmpty())
                text += "    <acceptfont><pattern>" + named + "<patelt name=\"fontversion\"><int>" +
                        QByteArray::number(shippedVersion()) + "</int></patelt></pattern></acceptfont>\n";
            text += "    <rejectfont><pattern>" + named + "</pattern></rejectfont>\n";
        }
        text += "  </selectfont>\n";
    }
    return text + "</fontconfig>\n";
}

// The versions of Liberation that fontconfig offers under a configuration,
// each once: "2.1" and "1.07" on a machine with both packages; empty with none.
std::set<std::string> liberationVersions(const QString& configuration) {
    std::set<std::string> versions;
    for (const char* family : kFamilies) {
        QProcess list;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), configuration);
        list.setProcessEnvironment(environment);
        list.start(QStringLiteral("fc-list"),
                   {QStringLiteral("--format=%{fontversion}\\n"), QString::fromLatin1(family)});
        EXPECT_TRUE(list.waitForFinished(60000) && list.exitCode() == 0) << "fc-list (package fontconfig) failed";
        for (const QByteArray& line : list.readAllStandardOutput().split('\n')) {
            // A 16.16 fixed-point figure: 70123 is 1.07, 137625 is 2.1.
            bool read = false;
            const int fixed = line.trimmed().toInt(&read);
            if (read) versions.insert(QString::number(fixed / 65536.0, 'f', 2).toStdString());
        }
    }
    return versions;
}

TEST(SameLook, FormsAndPrintoutsLookTheSameWhateverLiberationTheSystemHas) {
    if (!qgetenv(kChildFolder).isEmpty()) GTEST_SKIP();
    struct Machine {
        const char* name;
        bool hideLiberation;
        QString folder;  // fonts the machine has besides the system's
    };
    const Machine machines[] = {
        {"only-the-shipped-version", true, kShippedFonts},
        {"as-this-machine-has-them", false, QString()},
        {"without-liberation", true, QString()},
    };
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    for (const Machine& machine : machines) {
        SCOPED_TRACE(machine.name);
        const QString folder = work.filePath(QString::fromLatin1(machine.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile config(folder + QStringLiteral(".conf"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(fontconfigFile(machine.hideLiberation, machine.folder));
        config.close();
        // The machine is what it claims to be.
        const std::set<std::string> versions = liberationVersions(config.fileName());
        if (machine.hideLiberation)
            EXPECT_EQ(versions.size(), machine.folder.isEmpty() ? 0u : 1u);
        else if (versions.size() < 2)
            std::cout << "note: this machine has one version of Liberation only (fonts-liberation2, which puts 2.1 "
                         "beside 1.07, is not installed)\n";
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
        environment.insert(QString::fromLatin1(kChildFolder), folder);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.setWorkingDirectory(work.path());
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SameLook.Child")});
        ASSERT_TRUE(child.waitForFinished(120000));
        const std::string output = QString::fromLocal8Bit(child.readAll()).toStdString();
        ASSERT_EQ(child.exitCode(), 0) << output;
        // Every family came whole from beside the program, and every face drawn is the shipped file.
        QFile taken(folder + QStringLiteral("/taken.txt")), others(folder + QStringLiteral("/others.txt"));
        ASSERT_TRUE(taken.open(QIODevice::ReadOnly) && others.open(QIODevice::ReadOnly)) << output;
        EXPECT_EQ(taken.readAll(), QByteArray("Liberation Sans\nLiberation Serif\nLiberation Mono\n"));
        EXPECT_EQ(others.readAll().toStdString(), "");
    }

    const QByteArray kept = qgetenv("ZELVORA_PICTURES");
    std::vector<QString> pictures = {QStringLiteral("printout.png")};
    for (const std::string& name : zeltest::ProgramFixture().app->formNames()) pictures.push_back(pictureName(name));
    const QString reference = work.filePath(QString::fromLatin1(machines[0].name));
    for (const QString& picture : pictures) {
        const QImage first(QDir(reference).filePath(picture));
        EXPECT_FALSE(first.isNull()) << picture.toStdString();
        for (const Machine& machine : machines) {
            const QString folder = work.filePath(QString::fromLatin1(machine.name));
            const QImage image(QDir(folder).filePath(picture));
            EXPECT_TRUE(image == first) << picture.toStdString() << " looks otherwise on a machine " << machine.name;
            if (!kept.isEmpty()) {
                QDir().mkpath(QString::fromLocal8Bit(kept));
                image.save(QString::fromLocal8Bit(kept) + "/" + machine.name + "-" + picture);
            }
        }
    }
}

}  // namespace
