// The notes window: file choice and load on opening, the six buttons, the close
// dialogs and the release of the one-notes-window marker on every close.
#include "ui/tools/notes_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <sqlite3.h>

#include "app/file_types.h"
#include "app/globals.h"
#include "membership/field_rules.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "ui/common/program_font.h"
#include "ui/common/window_place.h"
#include "ui/tools/notes_file.h"

namespace tools {

namespace {
// The window last registered by instance(); the QPointer turns null once that window is deleted on
// close, so the next instance() call builds a new one.
QPointer<NotesWindow>& theWindow() {
    static QPointer<NotesWindow> w;
    return w;
}

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// The member number as the membership database holds it, or nothing.
QString memberNumberInDatabase(const QString& number) {
    // With no open membership database there is nothing to look up, and the label falls back on
    // the number from the notes choice.
    if (!Globals::G_TRELKData_DB) return {};
    sqlite3_stmt* stmt = nullptr;
    QString out;
    // Returns the column text of the first matching row, or an empty string when the statement
    // does not prepare or no row matches.
    if (sqlite3_prepare_v2(Globals::G_TRELKData_DB, "SELECT Mbr_TRELK FROM TRELKData_DB WHERE Mbr_TRELK = ?1", -1,
                           &stmt, nullptr) == SQLITE_OK) {
        const QByteArray n = number.toUtf8();
        // SQLITE_TRANSIENT makes SQLite keep its own copy of the bytes, so the local UTF-8 buffer
        // need not outlive the step.
        sqlite3_bind_text(stmt, 1, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    // Runs on every path, including a failed prepare where stmt is still nullptr, which
    // sqlite3_finalize accepts.
    sqlite3_finalize(stmt);
    return out;
}
}  // namespace

NotesWindow* NotesWindow::instance() {
    if (!theWindow()) {
        auto* w = new NotesWindow();
        // Event_Open chooses and loads the file before the window is registered or shown, so a
        // failed choice never becomes the current window.
        if (!w->Event_Open()) {
            w->close();  // passes the close request and the closing steps, which free the marker
            return nullptr;
        }
        theWindow() = w;
        w->show();
    }
    return theWindow();
}

NotesWindow* NotesWindow::existing() { return theWindow(); }

NotesWindow::NotesWindow() : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
    // Closing deletes the window, which turns the QPointer above null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("QSO Notes"));
    resize(600, 330);
    setMinimumSize(600, 250);
    setMaximumSize(32000, 32000);

    NotesTextArea = new QTextEdit(this);
    NotesTextArea->setGeometry(20, 50, 560, 180);
    NotesTextArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PB_Save = new QPushButton(QStringLiteral("Save"), this);
    PB_Save->setGeometry(165, 245, 125, 25);
    Label1 = new QLabel(QStringLiteral("Notes for: "), this);
    Label1->setGeometry(20, 20, 535, 25);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    PB_Save_Close = new QPushButton(QStringLiteral("Save && Close"), this);
    PB_Save_Close->setGeometry(20, 245, 125, 25);
    PB_Close = new QPushButton(QStringLiteral("Close"), this);
    PB_Close->setGeometry(310, 245, 125, 25);
    PB_Delete = new QPushButton(QStringLiteral("Delete"), this);
    PB_Delete->setGeometry(455, 245, 125, 25);
    PB_Open_Folder = new QPushButton(QStringLiteral("Open Notes Folder"), this);
    PB_Open_Folder->setGeometry(430, 285, 150, 25);
    PB_Insert_DTG = new QPushButton(QStringLiteral("Insert Date && Time"), this);
    PB_Insert_DTG->setGeometry(20, 285, 150, 25);
    setTabOrder(NotesTextArea, PB_Save);
    setTabOrder(PB_Save, PB_Save_Close);
    setTabOrder(PB_Save_Close, PB_Close);
    setTabOrder(PB_Close, PB_Delete);
    setTabOrder(PB_Delete, PB_Open_Folder);
    setTabOrder(PB_Open_Folder, PB_Insert_DTG);

    connect(NotesTextArea, &QTextEdit::textChanged, this, &NotesWindow::NotesTextArea_TextChange);
    connect(PB_Save, &QPushButton::clicked, this, &NotesWindow::PB_Save_Action);
    connect(PB_Save_Close, &QPushButton::clicked, this, &NotesWindow::PB_Save_Close_Action);
    connect(PB_Close, &QPushButton::clicked, this, &NotesWindow::PB_Close_Action);
    connect(PB_Delete, &QPushButton::clicked, this, &NotesWindow::PB_Delete_Action);
    connect(PB_Open_Folder, &QPushButton::clicked, this, &NotesWindow::PB_Open_Folder_Action);
    connect(PB_Insert_DTG, &QPushButton::clicked, this, &NotesWindow::PB_Insert_DTG_Action);
}

// The widgets follow the window's size: the text area on all four sides, the
// buttons on the left and bottom, the label on the left, top and right.
void NotesWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Offsets from the 600 by 330 design size: at 700 by 400, dw is 100 and dh 70, so the text
    // area becomes 660 by 250 and the first button row moves to y 315.
    const int dw = width() - 600, dh = height() - 330;
    NotesTextArea->setGeometry(20, 50, 560 + dw, 180 + dh);
    Label1->setGeometry(20, 20, 535 + dw, 25);
    PB_Save->move(165, 245 + dh);
    PB_Save_Close->move(20, 245 + dh);
    PB_Close->move(310, 245 + dh);
    PB_Delete->move(455, 245 + dh);
    PB_Open_Folder->move(430, 285 + dh);
    PB_Insert_DTG->move(20, 285 + dh);
}

bool NotesWindow::Event_Open() {
    // The choice starts from the callsign and member number that the opener put in the globals
    // before calling instance().
    const notes::Choice choice = notes::chooseNotesFile(Globals::G_Notes_Callsign, Globals::G_Notes_TRELK);
    if (!choice.ok) {
        // A blocked folder gives no message here; any other failure is reported.
        if (!choice.folderBlocked) platform::message(QStringLiteral("Failed to obtain Notes File"));
        return false;
    }
    Notes_Callsign = choice.callsign;
    Notes_TRELK = choice.memberNumber;
    Notes_File = choice.filePath;
    // LoadText clears TextChanged, so a window closed right after opening asks nothing.
    LoadText();
    QString label = QStringLiteral("Notes for:  ") + Notes_Callsign;
    if (Notes_TRELK.isEmpty()) {
        label += QStringLiteral(" - No TRELK Number");
    } else {
        // Shows the number as the database holds it when a row is found, otherwise the number from
        // the choice.
        const QString inDb = memberNumberInDatabase(Notes_TRELK);
        label += QStringLiteral(" - TRELK #") + (inDb.isEmpty() ? Notes_TRELK : inDb);
    }
    Label1->setText(label);
    ui::applyProgramFont(NotesTextArea);
    ui::applyRememberedBox(this, Globals::G_NotesWindow_TLHW, ui::BoxUse::CornerAndHeight);
    return true;
}

void NotesWindow::LoadText() {
    if (Notes_File.isEmpty()) return;
    // A path with no file yet leaves the area empty, so new notes start blank and the file is only
    // created by a save.
    if (QFileInfo::exists(Notes_File)) {
        QString text, error;
        // readNotes also records the file's line ends in Notes_LineEnds, which SaveText passes
        // back so a save keeps them.
        if (notes::readNotes(Notes_File, &text, &Notes_LineEnds, &error)) NotesTextArea->setPlainText(text);
        else platform::message(QStringLiteral("Error: Failed to Open Notes File Input Stream"));
    }
    QTextCursor c = NotesTextArea->textCursor();
    c.movePosition(QTextCursor::End);
    NotesTextArea->setTextCursor(c);
    // Must follow setPlainText, whose textChanged signal sets the flag to true through
    // NotesTextArea_TextChange.
    TextChanged = false;
}

bool NotesWindow::SaveText() {
    // Read first so the caret can be put back after the write and any message dialog.
    const int caret = NotesTextArea->textCursor().position();
    if (Notes_File.isEmpty()) return false;
    QString error;
    const bool saved = notes::writeNotes(Notes_File, NotesTextArea->toPlainText(), Notes_LineEnds, &error);
    // On failure the flag stays set, so a later close still asks whether to save.
    if (saved) TextChanged = false;
    else platform::message(QStringLiteral("Error: Failed to create Notes File") + QStringLiteral("\n") +
                           QDir::toNativeSeparators(Notes_File) + QStringLiteral("\n") + error);
    QTextCursor c = NotesTextArea->textCursor();
    // Clamped to the text length: a caret at 120 in an 80-character text goes to 80.
    c.setPosition(std::min(caret, static_cast<int>(NotesTextArea->toPlainText().size())));
    NotesTextArea->setTextCursor(c);
    NotesTextArea->setFocus();
    return saved;
}

void NotesWindow::NotesTextArea_TextChange() { TextChanged = true; }

void NotesWindow::PB_Save_Action() { SaveText(); }

void NotesWindow::PB_Save_Close_Action() {
    if (SaveText()) close();
}

namespace {
// A caution dialog whose first button is the default and whose last one cancels.
int askCaution(const QString& title, const QString& text, const QString& explanation, const QStringList& buttons) {
    platform::Prompt p;
    p.title = title;
    p.icon = platform::Icon::Caution;
    p.text = text;
    p.explanation = explanation;
    p.buttons = buttons;
    p.defaultButton = 0;
    // The last button cancels: with three buttons that is index 2, with two it is index 1.
    p.cancelButton = static_cast<int>(buttons.size()) - 1;
    return platform::ask(p);
}
}  // namespace

int NotesWindow::askCloseChoice() {
    return askCaution(QStringLiteral("Confirm Notes Close"), QStringLiteral("The text has been changed"),
                      QStringLiteral("Do you want to save the changes ?"),
                      {QStringLiteral("Save and Close"), QStringLiteral("Close without Saving"), QStringLiteral("Cancel")});
}

void NotesWindow::PB_Close_Action() {
    if (TextChanged) {
        // Saving or clearing the flag before close() means Event_CancelClose finds TextChanged
        // false and does not ask a second time.
        switch (askCloseChoice()) {
        case 0:
            if (!SaveText()) return;
            break;
        case 1: TextChanged = false; break;
        default: return;
        }
    }
    close();
}

void NotesWindow::PB_Delete_Action() {
    if (askCaution(QStringLiteral("Confirm Notes Deletion"), QStringLiteral("You have selected to delete a Notes File"),
                   QStringLiteral("Please select either 'Delete' or 'Cancel'"),
                   {QStringLiteral("Delete"), QStringLiteral("Cancel")}) != 0)
        return;
    // A file that was never saved counts as deleted; only a failed removal of an existing file
    // stops the close.
    if (QFileInfo::exists(Notes_File) && !QFile::remove(Notes_File)) {
        platform::message(QStringLiteral("Error: Failed to delete Notes File\n") + QDir::toNativeSeparators(Notes_File),
                          platform::Icon::Stop);
        return;
    }
    // Cleared so the close does not offer to save the text, which would write the deleted file
    // back.
    TextChanged = false;
    close();
}

void NotesWindow::PB_Open_Folder_Action() {
    if (!notes::ensureNotesFolder()) return;
    const QString chosen = platform::chooseOpenFile(QStringLiteral("Current QSO Notes Files"), notes::notesFolderPath(),
                                                    FileTypes::FilterOf(FileTypes::Text()));
    // An empty path means the file dialog was cancelled.
    if (!chosen.isEmpty()) platform::openFileOrSay(chosen);
}

QString NotesWindow::dateTimeStamp() {
    // The stamp is in UTC, hence the Z; at 9:05:03 it reads " <date> at 09:05:03Z ".
    const QDateTime now = platform::utcNow();
    const QTime t = now.time();
    return QLatin1Char(' ') + membership::formatShownDate(now.date()) + QStringLiteral(" at ") + two(t.hour()) +
           QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') + two(t.second()) + QStringLiteral("Z ");
}

void NotesWindow::PB_Insert_DTG_Action() {
    const QString stamp = dateTimeStamp();
    QTextCursor c = NotesTextArea->textCursor();
    // Taken before insertText, which removes any selected text.
    const int start = c.selectionStart();
    if (QClipboard* clip = QApplication::clipboard()) clip->setText(stamp);
    c.insertText(stamp);  // replaces the selection, as a paste would
    // The caret ends just after the stamp: a selection starting at 10 with a 25-character stamp
    // leaves it at 35.
    c.setPosition(start + static_cast<int>(stamp.size()));
    NotesTextArea->setTextCursor(c);
    NotesTextArea->setFocus();
}

bool NotesWindow::Event_CancelClose() {
    if (!TextChanged) return false;
    switch (askCloseChoice()) {
    // Any answer other than 0 and 1 refuses the close.
    case 0: return !SaveText();  // a failed save keeps the window and its text
    case 1: return false;
    default: return true;
    }
}

void NotesWindow::Event_Close() {
    // The normal geometry is what gets remembered, not the minimized or maximized one.
    if (isMinimized() || isMaximized()) showNormal();
    Globals::G_NotesWindow_TLHW = ui::windowBox(this);
    // Frees the one-notes-window marker so a later opener may create another window.
    Globals::G_Notes_Window_Open.clear();
}

void NotesWindow::closeEvent(QCloseEvent* event) {
    if (Event_CancelClose()) {
        // An ignored event keeps the window open and, with WA_DeleteOnClose, not deleted.
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
    // Only the registered window clears the pointer; a window closed inside instance() was never
    // registered.
    if (theWindow() == this) theWindow() = nullptr;
}

}  // namespace tools
