// The same look on every machine: the forms are laid out to the measures of
// the Liberation fonts, which travel with the program (fonts/ beside it). On a
// system whose own Liberation fonts are hidden (a fontconfig file that rejects
// their folder, through FONTCONFIG_FILE), the program takes the shipped copies,
// and every form is the same picture, pixel for pixel, as with the system's.
// With ZELVORA_PICTURES set to a folder the pictures are kept there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/ShippedFonts.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/SharedState.h"
#include "support/Fixture.h"

namespace {

// Where the child run of this program writes its pictures; set only in the child.
constexpr const char* kChildFolder = "ZELVORA_LOOK_CHILD";
const QString kSystemFonts = QStringLiteral("/usr/share/fonts/truetype/liberation");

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

// The child run: the system's Liberation fonts are hidden from it.
TEST(SameLook, Child) {
    const QByteArray folder = qgetenv(kChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "run by SameLook.FormsLookAsWithTheSystemsFonts";
    const std::vector<std::string> taken = platform::useShippedFonts(ZELVORA_FONTS_DIR);
    QFile list(QString::fromLocal8Bit(folder) + QStringLiteral("/taken.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    for (const std::string& family : taken) list.write(QByteArray::fromStdString(family + "\n"));
    list.close();
    pictureEveryForm(QString::fromLocal8Bit(folder));
}

TEST(SameLook, FormsLookAsWithTheSystemsFonts) {
    if (!qgetenv(kChildFolder).isEmpty()) GTEST_SKIP();
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
        << "the system's Liberation fonts are missing (package fonts-liberation)";
    // With the system's fonts the shipped copies are not needed.
    EXPECT_TRUE(platform::useShippedFonts(ZELVORA_FONTS_DIR).empty());
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString withFonts = work.filePath(QStringLiteral("with")), without = work.filePath(QStringLiteral("without"));
    QDir().mkpath(withFonts);
    QDir().mkpath(without);
    pictureEveryForm(withFonts);

    // The system's fonts as they are, less the Liberation folder.
    QFile config(work.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
        "  <selectfont><rejectfont><glob>" +
        kSystemFonts.toUtf8() + "/*</glob></rejectfont></selectfont>\n</fontconfig>\n");
    config.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
    environment.insert(QString::fromLatin1(kChildFolder), without);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setWorkingDirectory(work.path());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SameLook.Child")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_EQ(child.exitCode(), 0) << output.toStdString();

    // The child had to take all three families from beside the program.
    QFile list(QDir(without).filePath(QStringLiteral("taken.txt")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly)) << output.toStdString();
    EXPECT_EQ(list.readAll(), QByteArray("Liberation Sans\nLiberation Serif\nLiberation Mono\n"));

    const QByteArray kept = qgetenv("ZELVORA_PICTURES");
    for (const std::string& name : zeltest::ProgramFixture().app->formNames()) {
        const QImage with(QDir(withFonts).filePath(pictureName(name)));
        const QImage alone(QDir(without).filePath(pictureName(name)));
        EXPECT_FALSE(with.isNull()) << name;
        EXPECT_TRUE(with == alone) << name << " looks otherwise without the system's Liberation fonts";
        if (!kept.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(kept));
            with.save(QString::fromLocal8Bit(kept) + "/" + QString::fromStdString(name) + "-with.png");
            alone.save(QString::fromLocal8Bit(kept) + "/" + QString::fromStdString(name) + "-without.png");
        }
    }
}

}  // namespace
