// The desktop seams: clock offsets, scripted prompts, what is said when the desktop
// cannot open an address or a file, whole-file writes, and the instance lock.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>
#include <signal.h>

#include "app/globals.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/instancelock.h"
#include "platform/prompts.h"
#include "platform/save_file.h"
#include "support/fake_opener.h"
#include "support/file_size_limit.h"
#include "support/test_env.h"

TEST(Clock, UtcNowFollowsGmtCorrection) {
    testenv::TempDataFolder folder;
    testenv::FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(0, 30, 0), Qt::UTC));
    struct Case { double correction; QString expected; };
    for (const Case& c : {Case{0.0, "2026-03-01 00:30:00"}, Case{-5.0, "2026-02-28 19:30:00"},
                          Case{5.5, "2026-03-01 06:00:00"}}) {
        Globals::G_GMT_Correction = c.correction;
        EXPECT_EQ(platform::utcNow().toString("yyyy-MM-dd HH:mm:ss"), c.expected) << c.correction;
    }
}

TEST(Prompts, ScriptedAnswersAndRecordedTexts) {
    testenv::ScriptedPrompts prompts;
    prompts.answer("Cancel");
    EXPECT_FALSE(platform::confirm("Really?"));
    EXPECT_TRUE(platform::confirm("Again?"));  // empty queue: default button (OK)
    platform::message("Done");
    EXPECT_EQ(prompts.texts(), (QStringList{"Really?", "Again?", "Done"}));
}

TEST(Desktop, WhatTheDesktopCannotOpenIsNamedAndAFileJustWrittenSaysWhereItIs) {
    struct Case {
        const char* label;
        bool refused;
        std::function<void()> open;
        QStringList said;
    };
    const std::vector<Case> cases{
        {"address", true, [] { platform::openUrlOrSay(QUrl("http://lookup.example.net/db/W1AW")); },
         {"Unable to open http://lookup.example.net/db/W1AW"}},
        {"empty address", true, [] { platform::openUrlOrSay(QUrl()); }, {}},
        {"file", true, [] { platform::openFileOrSay("/data/Notes/W1AW.txt"); },
         {"Unable to open /data/Notes/W1AW.txt"}},
        {"file just written", true,
         [] { platform::openFileOrSay("/data/logs/sprint_report.txt", platform::FileOrigin::JustWritten); },
         {"Unable to open sprint_report.txt\nThe file was saved as /data/logs/sprint_report.txt"}},
        {"address opened", false, [] { platform::openUrlOrSay(QUrl("http://lookup.example.net/")); }, {}},
        {"file opened", false,
         [] { platform::openFileOrSay("/data/logs/a.txt", platform::FileOrigin::JustWritten); }, {}},
    };
    for (const Case& c : cases) {
        testenv::ScriptedPrompts prompts;
        testenv::ScriptedDesktop desktop;
        QSignalSpy ended(&platform::DesktopOpener::instance(), &platform::DesktopOpener::openingEnded);
        if (c.refused) desktop.refuseToOpen();
        c.open();
        ASSERT_EQ(ended.size(), 1) << c.label;
        EXPECT_EQ(ended[0][1].toBool(), !c.refused) << c.label;
        EXPECT_EQ(desktop.opened().size(), 1u) << c.label;
        EXPECT_EQ(prompts.texts(), c.said) << c.label;
    }
}

// The desktop's own opener runs beside the program: a request returns at once, and
// the failure is said when the opener could not start or exits with a failure.
TEST(Desktop, TheDesktopsOpenerIsHeardWhenItEnds) {
    using Kind = testenv::FakeDesktopOpener::Kind;
    for (const Kind kind : {Kind::Opens, Kind::Fails, Kind::Missing}) {
        SCOPED_TRACE(testenv::kindName(kind));
        testenv::ScriptedPrompts prompts;
        testenv::FakeDesktopOpener opener(kind);
        opener.hold();
        platform::openUrlOrSay(QUrl("http://lookup.example.net/db/Q1ABC%3FX%23Y"));
        if (kind != Kind::Missing) {
            EXPECT_EQ(opener.openingsEnded(), 0) << "the request does not wait for the opener";
            EXPECT_TRUE(prompts.texts().isEmpty());
        }
        opener.release();
        platform::openFileOrSay("/data/logs/sprint report.txt", platform::FileOrigin::JustWritten);
        platform::openFileOrSay("/data/Notes/W1AW.txt");
        ASSERT_TRUE(opener.waitForOpenings(3));

        // The three openers run side by side and may end in any order.
        QStringList said = prompts.texts();
        said.sort();
        const QStringList failures{
            "Unable to open /data/Notes/W1AW.txt", "Unable to open http://lookup.example.net/db/Q1ABC%3FX%23Y",
            "Unable to open sprint report.txt\nThe file was saved as /data/logs/sprint report.txt"};
        EXPECT_EQ(said, kind == Kind::Opens ? QStringList() : failures);
        QStringList handed = opener.handed();
        handed.sort();
        EXPECT_EQ(handed, kind == Kind::Missing ? QStringList()
                                                : QStringList({"/data/Notes/W1AW.txt", "/data/logs/sprint report.txt",
                                                               "http://lookup.example.net/db/Q1ABC%3FX%23Y"}));
        // The program ignores SIGXFSZ for itself only: what the opener starts gets the default.
        EXPECT_EQ(opener.startedIgnoring(SIGXFSZ), std::optional<int>(0));
    }
}

namespace {
// Closes every dialog up, so a modal call that a test cannot work returns.
void closeEveryDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
}
}  // namespace

// The desktop's own save dialog, worked as the operator does: a name typed without
// the extension of the one file type offered, over a file that has it.
TEST(Desktop, SaveDialogAsksBeforeReplacingTheFileWithItsTypesExtension) {
    QTemporaryDir dir;
    QFile existing(QDir(dir.path()).filePath("sprint.adi"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    platform::setFileDialogResponder(nullptr);  // the real dialog
    QString asked;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // An assertion here would only leave this function, with the dialog
            // waiting for a person: the test fails and whatever is up is closed.
            ADD_FAILURE() << "no file dialog is on top";
            closeEveryDialog();
            return;
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            ADD_FAILURE() << "the dialog has no file name field";
            dialog->reject();
            return;
        }
        name->setText(QStringLiteral("sprint"));
        // The dialog's question, answered Yes once read.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        // Whatever the dialog made of it, it is not left open.
        if (dialog->isVisible()) dialog->reject();
    });
    const QString chosen =
        platform::chooseSaveFile(QStringLiteral("Create New ADIF Log File"), dir.path(), QStringLiteral("ADIF (*.adi)"));
    platform::setFileDialogResponder([](const platform::FileDialogRequest&) { return QString(); });
    EXPECT_EQ(chosen.toStdString(), QDir(dir.path()).filePath("sprint.adi").toStdString());
    EXPECT_TRUE(asked.startsWith(QStringLiteral("sprint.adi already exists."))) << asked.toStdString();
}

TEST(InstanceLock, SecondHolderIsRefusedUntilRelease) {
    platform::InstanceLock first, second;
    const QString name = QStringLiteral("trelk-test-%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(first.tryLock(name));
    EXPECT_FALSE(second.tryLock(name));
    first.release();
    EXPECT_TRUE(second.tryLock(name));
}

// A whole-file write either replaces the target with every new byte or leaves it
// as it was, with no temporary file left beside it.
TEST(SaveFile, WritesWholeOrKeepsTheOldFile) {
    const QByteArray big(64 * 1024, 'n');  // far past the buffer QSaveFile holds back
    const struct Case {
        const char* label;
        bool oldFile;
        bool fullDisk;
        const char* path;  // inside the test's folder
        platform::WriteOutcome outcome;
        const char* reason;  // the system's, as the error says it
    } cases[] = {
        {"new file", false, false, "log.adi", platform::WriteOutcome::Written, ""},
        {"over an old file", true, false, "log.adi", platform::WriteOutcome::Written, ""},
        {"disk fills, old file", true, true, "log.adi", platform::WriteOutcome::NotWritten, "File too large"},
        {"disk fills, no old file", false, true, "log.adi", platform::WriteOutcome::NotWritten, "File too large"},
        {"folder is a file", false, false, "plain/log.adi", platform::WriteOutcome::NotOpened, "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QFile plain(dir.filePath("plain"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString path = dir.filePath(c.path);
        if (c.oldFile) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old log");
        }
        QString error;
        platform::WriteOutcome outcome;
        {
            std::optional<testenv::FileSizeLimit> limit;
            if (c.fullDisk) limit.emplace(1024);
            outcome = platform::writeWholeFile(path, QByteArrayList{"head ", big}, &error);
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(error, QString::fromUtf8(c.reason));
        QFile written(path);
        const bool exists = written.open(QIODevice::ReadOnly);
        const QByteArray expected = c.outcome == platform::WriteOutcome::Written ? "head " + big
                                    : c.oldFile                                  ? QByteArray("old log")
                                                                                 : QByteArray();
        EXPECT_EQ(exists, !expected.isEmpty());
        if (exists) {
            EXPECT_EQ(written.readAll(), expected);
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1 + (exists ? 1 : 0));
    }
}
