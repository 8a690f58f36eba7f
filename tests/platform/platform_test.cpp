// The desktop seams: clock offsets, scripted prompts, what is said when the desktop
// cannot open an address or a file, whole-file writes, and the instance lock.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>
#include <cerrno>
#include <signal.h>
#include <sys/stat.h>
#include <utility>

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

// A scripted answer the box has no button for is the test's mistake: it fails the
// test instead of passing for the default button.
TEST(Prompts, AnAnswerThatIsNoButtonOfTheBoxFailsTheTest) {
    testenv::ScriptedPrompts prompts;
    prompts.answer("Yse");
    platform::Prompt box;
    box.title = "Recover Last Log";
    box.text = "Do you want recover the last log used ?";
    box.buttons = {"Yes", "No"};
    box.defaultButton = 1;
    int chosen = -1;
    EXPECT_NONFATAL_FAILURE(chosen = platform::ask(box),
                            "the scripted answer \"Yse\" is no button of the box \"Recover Last Log\" (Yes, No)");
    EXPECT_EQ(chosen, 1);
}

// A move never replaces a file, by whatever way the file system lets it go: a
// free name takes the file, a taken one leaves both files as they were, and a
// rename that fails after the name was reserved leaves no reservation behind.
TEST(SaveFile, AMoveNeverReplacesAFileByAnyWay) {
    struct Way {
        const char* name;
        bool plainRenameOnly;  // the file system has neither no-replace rename nor hard links
        int (*move)(const QString&, const QString&);
        bool reserves;  // the name is reserved before the rename
    };
    const Way ways[] = {
        {"this machine's file system", false, platform::moveWithoutReplacing, false},
        {"a plain rename alone", true, platform::moveWithoutReplacing, true},
        {"the reservation called directly", false, platform::moveByReservation, true},
    };
    auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const testenv::PlainRenameFileSystem fileSystem(way.plainRenameOnly);
        QTemporaryDir dir;
        const QString from = dir.filePath("new"), taken = dir.filePath("taken"), free = dir.filePath("free");
        for (const auto& [path, bytes] :
             {std::pair{from, QByteArray("new copy")}, std::pair{taken, QByteArray("kept")}})
            ASSERT_EQ(platform::writeWholeFile(path, bytes), platform::WriteOutcome::Written);

        EXPECT_EQ(way.move(from, taken), EEXIST);
        EXPECT_EQ(bytesOf(taken), "kept");
        EXPECT_EQ(bytesOf(from), "new copy");

        EXPECT_EQ(way.move(from, free), 0);
        EXPECT_EQ(bytesOf(free), "new copy");
        EXPECT_FALSE(QFile::exists(from));

        // The rename itself fails: the source is gone, or (where the name is
        // reserved first) a folder, which cannot take a file's name.
        EXPECT_EQ(way.move(dir.filePath("gone"), dir.filePath("target of gone")), ENOENT);
        EXPECT_FALSE(QFile::exists(dir.filePath("target of gone")));
        if (way.reserves) {
            ASSERT_TRUE(QDir(dir.path()).mkpath("folder/inside"));
            EXPECT_EQ(way.move(dir.filePath("folder"), dir.filePath("target of folder")), ENOTDIR);
            EXPECT_FALSE(QFile::exists(dir.filePath("target of folder")));
            EXPECT_TRUE(QFileInfo(dir.filePath("folder/inside")).isDir());
        }
        QStringList left = {"free", "taken"};
        if (way.reserves) left.prepend("folder");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), left);
    }
}

// A new file has the mode every new file gets under the umask, and a name of its
// own: two made from one stem are two files.
TEST(SaveFile, ANewFileHasTheModeOfTheUmaskAndANameOfItsOwn) {
    QTemporaryDir dir;
    for (const auto& [mask, mode] : {std::pair{022u, 0644u}, std::pair{027u, 0640u}, std::pair{077u, 0600u}}) {
        const testenv::Umask umask(mask);
        const QString a = platform::createNewFile(dir.filePath("copy.rsd"), ".tmp");
        const QString b = platform::createNewFile(dir.filePath("copy.rsd"), ".tmp");
        ASSERT_FALSE(a.isEmpty());
        ASSERT_FALSE(b.isEmpty());
        EXPECT_NE(a, b);
        EXPECT_TRUE(QFileInfo(a).fileName().startsWith("copy.rsd."));
        EXPECT_TRUE(a.endsWith(".tmp"));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(a).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, mode) << std::oct << mask;
        EXPECT_EQ(QFileInfo(a).size(), 0);
    }
    QString why;
    EXPECT_TRUE(platform::createNewFile(dir.filePath("no such folder/copy.rsd"), ".tmp", &why).isEmpty());
    EXPECT_EQ(why, qt_error_string(ENOENT));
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

// Works the desktop's own save dialog as the operator does: each time it is shown,
// the next name is typed and accepted; with no name left, it is cancelled. Anything
// else on top fails the test and is closed, so no dialog or box waits for a person.
class SaveDialogOperator : public QObject {
public:
    explicit SaveDialogOperator(QStringList names) : names_(std::move(names)) {
        QTimer::singleShot(0, this, [this] { work(); });
    }
    int showings() const { return showings_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) QTimer::singleShot(0, this, [this] { work(); });
        return false;
    }

private:
    void work() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // An assertion here would only leave this function, with the dialog
            // waiting for a person: the test fails and whatever is up is closed.
            ADD_FAILURE() << "no file dialog is on top";
            closeEveryDialog();
            return;
        }
        if (showings_++ == 0) dialog->installEventFilter(this);  // its next showings
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) ADD_FAILURE() << "the dialog has no file name field";
        if (!name || names_.isEmpty()) {
            dialog->reject();
            return;
        }
        name->setText(names_.takeFirst());
        // A box of the dialog's own, over it, is no question the program asked.
        QTimer::singleShot(0, this, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the dialog asked itself: " << box->text().toStdString();
                box->reject();
            }
        });
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog did not take the name";
            dialog->reject();
        }
    }

    QStringList names_;
    int showings_ = 0;
};
}  // namespace

// The desktop's own save dialog, worked as the operator does: the question before
// a file is replaced names the file that will be written, with its type's
// extension, and No goes back to the dialog.
TEST(Desktop, SaveDialogAsksBeforeReplacingTheFileWithItsTypesExtension) {
    const struct Case {
        const char* label;
        const char* existing;   // the file already in the folder
        QStringList typed;      // the names typed, one per showing of the dialog
        QStringList answers;    // to the questions asked, in turn
        const char* chosen;     // the file chosen, in the folder; empty: none
        QStringList asked;      // the questions' texts
        int showings;
    } cases[] = {
        {"typed without the extension, over the file with it", "sprint.adi", {"sprint"}, {"Yes"}, "sprint.adi",
         {"sprint.adi already exists.\nDo you want to replace it?"}, 1},
        {"a dot in the name, beside a file of the name as typed", "Sprint 12.12", {"Sprint 12.12"}, {},
         "Sprint 12.12.adi", {}, 1},
        {"a dot in the name, over the file with the extension; No, then another name", "Sprint 12.12.adi",
         {"Sprint 12.12", "Sprint 13"}, {"No"}, "Sprint 13.adi",
         {"Sprint 12.12.adi already exists.\nDo you want to replace it?"}, 2},
        {"the extension in capitals, over that file; No, then Cancel", "copy.ADI", {"copy.ADI"}, {"No"}, "",
         {"copy.ADI already exists.\nDo you want to replace it?"}, 2},
    };
    // The real dialog while the test runs, and the quiet scripted one after it.
    struct RealDialog {
        RealDialog() { platform::setFileDialogResponder(nullptr); }
        ~RealDialog() { platform::setFileDialogResponder([](const platform::FileDialogRequest&) { return QString(); }); }
    } realDialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        QFile existing(QDir(dir.path()).filePath(QString::fromUtf8(c.existing)));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.close();
        testenv::ScriptedPrompts prompts;
        for (const QString& answer : c.answers) prompts.answer(answer);
        QString chosen;
        int showings = 0;
        {
            SaveDialogOperator worker(c.typed);
            chosen = platform::chooseSaveFile(QStringLiteral("Create New ADIF Log File"), dir.path(),
                                              QStringLiteral("ADIF (*.adi)"));
            showings = worker.showings();
        }
        EXPECT_EQ(chosen.toStdString(),
                  *c.chosen ? QDir(dir.path()).filePath(QString::fromUtf8(c.chosen)).toStdString() : std::string());
        EXPECT_EQ(prompts.texts().join(u'|').toStdString(), c.asked.join(u'|').toStdString());
        for (const platform::Prompt& p : prompts.shown()) {
            EXPECT_EQ(p.title, QStringLiteral("Create New ADIF Log File"));
            EXPECT_EQ(p.buttons, (QStringList{"Yes", "No"}));
            EXPECT_EQ(p.buttons.value(p.defaultButton), QStringLiteral("No"));
        }
        EXPECT_EQ(showings, c.showings);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QString::fromUtf8(c.existing)});
    }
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
