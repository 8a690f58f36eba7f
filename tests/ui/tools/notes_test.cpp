// Station notes files and the notes window: naming table, the move to the
// member-number name, names that must never leave the Notes folder, and the
// window's close dialogs, Delete, save failures and the date-time stamp.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "membership/field_rules.h"
#include "tools_fixture.h"
#include "ui/tools/notes_file.h"
#include "ui/tools/notes_window.h"

using namespace tools_test;
using tools::NotesWindow;
namespace notes = tools::notes;

namespace {
QString notesDir() { return notes::notesFolderPath(); }
// QDir::Hidden is included so names beginning with a dot, such as ".txt" or "...txt" from the
// naming table, are listed too.
QStringList notesFiles() { return QDir(notesDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// Sets the three globals the notes window reads when it is built, then opens it. instance()
// returns nullptr when no notes file can be used, and G_Notes_Window_Open is emptied again when
// the window closes.
NotesWindow* openNotes(const QString& call, const QString& number, const QString& opener = QStringLiteral("LogEntry")) {
    Globals::G_Notes_Callsign = call;
    Globals::G_Notes_TRELK = number;
    Globals::G_Notes_Window_Open = opener;
    return NotesWindow::instance();
}
}  // namespace

// The call is split at '/'; of two parts the first is used, of three the middle one. A member
// number names the file: the call's only number when the normalised number is empty, or a given
// number that is one of the call's numbers. The callsign then keeps the whole call; otherwise the
// chosen part names the file and becomes the callsign. A backslash or line break makes no name
// possible.
TEST_F(ToolsTest, NotesFileNaming) {
    members({{123, "ABC"}, {77, "K1AB"}, {78, "K1AB"}, {900, "VE3XYZ"}});
    struct Case {
        const char* call;
        const char* number;
        const char* file;     // "" = no file can be named
        const char* callsign; // Notes_Callsign afterwards
    };
    const std::vector<Case> cases{
        {"W1AW", "", "W1AW.txt", "W1AW"},
        {"AB/CDE/F", "", "CDE.txt", "CDE"},
        {"AB/CD", "", "AB.txt", "AB"},
        {"XYZ/", "NONE", "XYZ.txt", "XYZ"},
        {"ABC/", "NONE", "123.txt", "ABC/"},  // its part ABC is member 123
        {"//", "", ".txt", ""},
        {"NONE", "", "NONE.txt", "NONE"},
        {"abc", "NONE", "123.txt", "abc"},   // the call's one number, letter case ignored
        {"ABC", "0123", "123.txt", "ABC"},
        {"ABC", "124", "ABC.txt", "ABC"},    // not one of the call's numbers
        {"K1AB", "", "K1AB.txt", "K1AB"},    // two numbers: named after the call
        {"K1AB", "78", "78.txt", "K1AB"},
        {"VE3/VE3XYZ/P", "", "900.txt", "VE3/VE3XYZ/P"},
        {"../../X", "", "...txt", ".."},     // a part, never a path
        {"A\\B", "", "", "A\\B"},
        {"A\nB", "", "", "A\nB"},
    };
    for (const auto& c : cases) {
        const notes::Choice ch = notes::chooseNotesFile(QString::fromUtf8(c.call), QString::fromUtf8(c.number));
        // ok is false exactly where the table lists no file name.
        EXPECT_EQ(ch.ok, *c.file != 0) << c.call;
        EXPECT_EQ(ch.callsign, QString::fromUtf8(c.callsign)) << c.call;
        if (*c.file) {
            EXPECT_EQ(ch.filePath, QDir(notesDir()).filePath(QString::fromUtf8(c.file))) << c.call;
        }
    }
    EXPECT_TRUE(notesFiles().isEmpty());  // choosing never creates a file
}

// "NONE", empty and zero all give no number; leading zeros and blanks are dropped, and digits stop
// at the first non-digit.
TEST_F(ToolsTest, MemberNumberNormalisation) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"NONE", ""}, {"", ""}, {"0", ""}, {"07", "7"}, {"123abc", "123"}, {" 45", "45"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(notes::normaliseMemberNumber(in), QString::fromUtf8(out)) << in;
}

// Opening a call-named file for a member renames it to the number name. Its CR LF line ends reach
// the editor as '\n' without marking the text changed.
TEST_F(ToolsTest, CallNamedFileMovesToNumberNameWithoutLosingText) {
    members({{123, "ABC"}, {456, "DEF"}});
    QDir().mkpath(notesDir());
    writeFile(notesDir() + "/ABC.txt", "old notes\r\nline 2");
    NotesWindow* w = openNotes("ABC", "123");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(notesFiles(), QStringList{"123.txt"});
    EXPECT_EQ(w->NotesTextArea->toPlainText(), "old notes\nline 2");
    EXPECT_FALSE(w->TextChanged);
    EXPECT_EQ(w->Label1->text(), "Notes for:  ABC - TRELK #123");
    w->close();

    // The number-named file exists already: both stay, the window edits the number file.
    writeFile(notesDir() + "/DEF.txt", "call notes");
    writeFile(notesDir() + "/456.txt", "number notes");
    // No number is passed; DEF's one member number 456 still selects the number file.
    w = openNotes("DEF", "");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->NotesTextArea->toPlainText(), "number notes");
    EXPECT_EQ(readFile(notesDir() + "/DEF.txt"), "call notes");
    w->close();
}

// Each case saves after appending one line, so the expected files show which line end the save
// writes. It is the first one found in the old file, applied to every line, e.g. CR LF throughout
// for the mixed case.
TEST_F(ToolsTest, SaveKeepsTheLineEndsTheFileHad) {
    struct Case {
        const char* file;   // on disk before the window opens; nullptr: no file yet
        const char* saved;  // on disk after a line was added and saved
    };
    const std::vector<Case> cases{
        {"first\r\nsecond\r\n", "first\r\nsecond\r\nadded\r\n"},
        {"first\nsecond\n", "first\nsecond\nadded\n"},
        {"first\rsecond\r", "first\rsecond\radded\r"},
        {"first\r\nsecond\nthird", "first\r\nsecond\r\nthirdadded\r\n"},  // the first line end rules
        {"one line", "one lineadded\n"},                                        // no line end: the platform's
        {nullptr, "added\n"},
    };
    QDir().mkpath(notesDir());
    for (const Case& c : cases) {
        const QString path = notesDir() + "/W1AW.txt";
        // Removed first so a case never sees the previous case's saved file.
        QFile::remove(path);
        if (c.file) writeFile(path, c.file);
        NotesWindow* w = openNotes("W1AW", "");
        ASSERT_NE(w, nullptr);
        if (c.file) {
            EXPECT_FALSE(w->NotesTextArea->toPlainText().contains('\r')) << c.file;
        }
        // The appended "\n" is what becomes the saved line end at the end of the file.
        w->NotesTextArea->setPlainText(w->NotesTextArea->toPlainText() + "added\n");
        w->PB_Save->click();
        w->close();
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), QByteArray(c.saved)) << (c.file ? c.file : "(new file)");
    }
}

// Member 5 has the call "../../X". For each call the window either refuses to open or edits a file
// directly in the Notes folder. The file outside keeps its text, and the open marker is empty
// afterwards.
TEST_F(ToolsTest, CallsWithPathCharactersNeverTouchFilesOutsideNotes) {
    members({{5, "../../X"}});
    const QString outside = data.file("X.txt");
    writeFile(outside, "not a notes file");
    QDir().mkpath(notesDir());
    for (const char* call : {"../../X", "../X", "/etc/passwd"}) {
        NotesWindow* w = openNotes(QString::fromUtf8(call), "");
        // instance() may return nullptr for these calls, so only an opened window is saved and
        // closed.
        if (w) {
            EXPECT_TRUE(QFileInfo(w->Notes_File).absolutePath() == QDir(notesDir()).absolutePath()) << call;
            w->PB_Save->click();
            w->close();
        }
    }
    EXPECT_EQ(readFile(outside), "not a notes file");
    EXPECT_TRUE(Globals::G_Notes_Window_Open.isEmpty());
    for (const QString& f : notesFiles()) EXPECT_FALSE(f.contains('/')) << f.toStdString();
}

// Both the Close button and close() must show the same single dialog. Only "Save and Close" writes
// the file; "Cancel" keeps the window, the marker and the changed flag.
TEST_F(ToolsTest, CloseDialogAnswers) {
    struct Case {
        const char* answer;
        bool closes;
        const char* file;  // content afterwards
    };
    const std::vector<Case> cases{{"Save and Close", true, "typed"},
                                  {"Close without Saving", true, "<missing>"},
                                  {"Cancel", false, "<missing>"}};
    for (bool viaButton : {true, false}) {
        for (const auto& c : cases) {
            QFile::remove(notesDir() + "/W1AW.txt");
            prompts.clear();
            NotesWindow* w = openNotes("W1AW", "");
            ASSERT_NE(w, nullptr);
            w->NotesTextArea->setPlainText("typed");
            EXPECT_TRUE(w->TextChanged);
            prompts.answer(c.answer);
            if (viaButton) w->PB_Close->click();
            else w->close();
            ASSERT_EQ(prompts.shown().size(), 1u) << c.answer;  // one dialog only
            const auto& p = prompts.shown()[0];
            EXPECT_EQ(p.title, "Confirm Notes Close");
            EXPECT_EQ(p.text, "The text has been changed");
            EXPECT_EQ(p.explanation, "Do you want to save the changes ?");
            EXPECT_EQ(NotesWindow::existing() == nullptr, c.closes) << c.answer;
            EXPECT_EQ(Globals::G_Notes_Window_Open.isEmpty(), c.closes) << c.answer;
            EXPECT_EQ(readFile(notesDir() + "/W1AW.txt"), c.file) << c.answer;
            if (!c.closes) {
                EXPECT_TRUE(w->TextChanged);
                // The flag is cleared by hand so this close() passes without another dialog.
                w->TextChanged = false;
                w->close();
            }
        }
    }
}

TEST_F(ToolsTest, SaveThenCloseAsksNothingAndFailedSaveKeepsTheWindow) {
    NotesWindow* w = openNotes("W1AW", "");
    w->NotesTextArea->setPlainText("line one\nline two");
    w->PB_Save->click();
    EXPECT_FALSE(w->TextChanged);
    EXPECT_EQ(readFile(notesDir() + "/W1AW.txt"), "line one\nline two");
    // Saved text leaves TextChanged false, so Close shows no dialog.
    w->PB_Close->click();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(NotesWindow::existing(), nullptr);

    // A folder stands where the file belongs: the save fails, nothing is lost.
    QDir().mkpath(notesDir() + "/K1AB.txt/x");
    // K1AB.txt is now a folder with content, so the file cannot be written. Save and Close reports
    // the error, keeps the window and the text, and leaves the changed flag set.
    w = openNotes("K1AB", "");
    w->NotesTextArea->setPlainText("precious");
    w->PB_Save_Close->click();
    ASSERT_FALSE(prompts.texts().isEmpty());
    EXPECT_TRUE(prompts.texts().last().startsWith("Error: Failed to create Notes File")) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(NotesWindow::existing(), w);
    EXPECT_TRUE(w->TextChanged);
    EXPECT_EQ(w->NotesTextArea->toPlainText(), "precious");
    // Answered ahead so the final close() can finish despite the unsaved text.
    prompts.answer("Close without Saving");
    w->close();
}

// Appended text sets the changed flag. Cancel in the deletion dialog keeps both the file and the
// flag, while Delete removes the file and closes the window, so two dialogs were shown.
TEST_F(ToolsTest, DeleteRemovesTheFileOrSaysWhyNot) {
    QDir().mkpath(notesDir());
    writeFile(notesDir() + "/W1AW.txt", "notes");
    NotesWindow* w = openNotes("W1AW", "");
    w->NotesTextArea->append("unsaved");
    prompts.answer("Cancel");
    w->PB_Delete->click();
    EXPECT_TRUE(QFile::exists(notesDir() + "/W1AW.txt"));
    EXPECT_TRUE(w->TextChanged);
    prompts.answer("Delete");
    w->PB_Delete->click();
    EXPECT_FALSE(QFile::exists(notesDir() + "/W1AW.txt")) << prompts.texts().join('|').toStdString() << w->Notes_File.toStdString();
    EXPECT_EQ(NotesWindow::existing(), nullptr);
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[1].title, "Confirm Notes Deletion");
    EXPECT_EQ(prompts.shown()[1].buttons, (QStringList{"Delete", "Cancel"}));

    // A removal that fails is reported and the window stays.
    QDir().mkpath(notesDir() + "/K1AB.txt/x");
    prompts.clear();
    // The folder left at K1AB.txt cannot be removed as a file, so the error is shown and the
    // window stays.
    w = openNotes("K1AB", "");
    prompts.answer("Delete");
    w->PB_Delete->click();
    ASSERT_FALSE(prompts.texts().isEmpty());
    EXPECT_TRUE(prompts.texts().last().startsWith("Error: Failed to delete Notes File")) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(NotesWindow::existing(), w);
    w->close();
}

// A plain file where the Notes folder belongs makes opening fail without a message. A name the
// rules cannot form gives "Failed to obtain Notes File". Both leave G_Notes_Window_Open empty.
TEST_F(ToolsTest, NotesFolderBlockedOrNameImpossibleClosesAtOnceAndFreesTheMarker) {
    writeFile(notesDir(), "a file named Notes");
    EXPECT_EQ(openNotes("W1AW", ""), nullptr);
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_TRUE(Globals::G_Notes_Window_Open.isEmpty());
    QFile::remove(notesDir());
    EXPECT_EQ(openNotes("A\\B", ""), nullptr);
    EXPECT_EQ(prompts.texts(), QStringList{"Failed to obtain Notes File"});
    EXPECT_TRUE(Globals::G_Notes_Window_Open.isEmpty());
}

// The selection "XYZ" at positions 3 to 6 is replaced by a stamp: a blank, the shown date, " at ",
// the time with Z, and a trailing blank. The cursor ends just after the stamp, the same text goes
// to the clipboard, and the text counts as changed.
TEST_F(ToolsTest, InsertDateTimeReplacesSelectionAndGoesThroughTheClipboard) {
    NotesWindow* w = openNotes("W1AW", "");
    w->NotesTextArea->setPlainText("abcXYZdef");
    QTextCursor c = w->NotesTextArea->textCursor();
    c.setPosition(3);
    c.setPosition(6, QTextCursor::KeepAnchor);
    w->NotesTextArea->setTextCursor(c);
    w->TextChanged = false;
    w->PB_Insert_DTG->click();
    const QString stamp = " " + membership::formatShownDate(QDate(2019, 8, 24)) + " at 05:07:09Z ";
    EXPECT_EQ(w->NotesTextArea->toPlainText(), "abc" + stamp + "def");
    EXPECT_EQ(w->NotesTextArea->textCursor().position(), 3 + stamp.size());
    EXPECT_TRUE(w->TextChanged);
    EXPECT_EQ(QApplication::clipboard()->text(), stamp);
    // Cleared so close() shows no save dialog.
    w->TextChanged = false;
    w->close();
}

// The file dialog starts in the Notes folder, compared after cleanPath() to ignore a trailing
// separator or dots, and the file picked is opened.
TEST_F(ToolsTest, OpenNotesFolderOpensTheChosenFile) {
    NotesWindow* w = openNotes("W1AW", "");
    desktop.choosePath(notesDir() + "/K1AB.txt");
    w->PB_Open_Folder->click();
    ASSERT_EQ(desktop.dialogs().size(), 1u);
    EXPECT_EQ(desktop.dialogs()[0].caption, "Current QSO Notes Files");
    EXPECT_EQ(QDir::cleanPath(desktop.dialogs()[0].suggestedPath), notesDir());
    ASSERT_EQ(desktop.opened().size(), 1u);
    EXPECT_EQ(desktop.opened()[0].toLocalFile(), notesDir() + "/K1AB.txt");
    w->close();
}

// Either name counts: 123.txt for member call ABC and CDE.txt for the middle part of AB/CDE/F.
// Calls that would reach outside the folder, an empty call and "//" all give false, even though a
// file named ".txt" exists.
TEST_F(ToolsTest, NotesCheckFindsEitherNameAndNeverLooksOutside) {
    members({{123, "ABC"}});
    QDir().mkpath(notesDir());
    writeFile(notesDir() + "/123.txt", "x");
    writeFile(notesDir() + "/CDE.txt", "x");
    writeFile(data.file("X.txt"), "outside");
    writeFile(notesDir() + "/.txt", "nobody's");
    EXPECT_TRUE(notes::notesFileExists("ABC", ""));
    EXPECT_TRUE(notes::notesFileExists("AB/CDE/F", ""));
    EXPECT_FALSE(notes::notesFileExists("W1AW", ""));
    EXPECT_FALSE(notes::notesFileExists("../X", ""));
    EXPECT_FALSE(notes::notesFileExists("..\\X", ""));
    EXPECT_FALSE(notes::notesFileExists("", ""));
    EXPECT_FALSE(notes::notesFileExists("//", "NONE"));
}
