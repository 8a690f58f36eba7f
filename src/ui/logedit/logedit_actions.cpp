// The log edit window's buttons and its previous-contacts list: Save Changes,
// the two member checks, the lookup site, the notes window.
#include <QCheckBox>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>

#include "app/globals.h"
#include "logstore/backups.h"
#include "logstore/edited_contact.h"
#include "logstore/previous_contacts.h"
#include "membership/field_rules.h"
#include "membership/member_lookup.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "ui/common/call_lookup.h"
#include "ui/common/program_font.h"
#include "ui/logedit/member_by_number.h"
#include "ui/logedit/logedit.h"
#include "ui/logentry/entry_text.h"
#include "ui/logentry/member_fill.h"
#include "ui/logentry/member_records.h"
#include "ui/tools/notes_window.h"

namespace logedit {

namespace {

// Shows a stop-icon prompt whose only button is Okay. It is used for both refusals of the QSO
// Notes button.
void notesError(const QString& text, const QString& explanation) {
    platform::Prompt p;
    p.title = QStringLiteral("QSO Notes Error");
    p.icon = platform::Icon::Stop;
    p.text = text;
    p.explanation = explanation;
    p.buttons = {QStringLiteral("Okay")};
    platform::ask(p);
}

}  // namespace


// Collects the text of every field and both QSL boxes, and lets logstore::buildEditedRow turn them
// into a row. replaceContact then puts that row in place of the contact keyed by
// G_Edit_Row_DB_Key. Setting saved_, disabling the button, the backup, the key step and the close
// happen only after that succeeds.
void LogEdit::LogEdit_PushButton_Save_Changes_Action() {
    using namespace Globals;
    // Saving twice would store the contact twice: its old row is already gone.
    if (saved_) {
        platform::message(QStringLiteral("This contact has already been saved."));
        return;
    }
    if (!loaded_) {
        platform::message(QStringLiteral("No contact was loaded into the Log Edit window: there is nothing to save."));
        return;
    }
    using logstore::QslBox;
    logstore::ContactTexts t;
    t.date = c_.LogEdit_TextField_Date->text();
    t.time = c_.LogEdit_TextField_Time->text();
    t.timeOff = c_.LogEdit_TextField_Time_Off->text();
    t.freq = c_.LogEdit_TextField_Freq->text();
    t.band = c_.LogEdit_TextField_Band->text();
    t.call = c_.LogEdit_TextField_Call->text();
    t.name = c_.LogEdit_TextField_Name->text();
    t.trelk = c_.LogEdit_TextField_TRELK->text();
    t.city = c_.LogEdit_TextField_City->text();
    t.state = c_.LogEdit_TextField_State->text();
    t.country = c_.LogEdit_TextField_Country->text();
    t.rstSent = c_.LogEdit_TextField_RST_Sent->text();
    t.rstRcvd = c_.LogEdit_TextField_RST_Rcvd->text();
    t.txPwr = c_.LogEdit_TextField_TX_Pwr->text();
    t.rxPwr = c_.LogEdit_TextField_RX_Pwr->text();
    t.grid = c_.LogEdit_TextField_GridSquare->text();
    t.comment = c_.LogEdit_TextField_Comment->text();
    t.stationCall = c_.LogEdit_TextField_Station_Call->text();
    t.operatorCall = c_.LogEdit_TextField_Operator_Call->text();
    t.contestId = c_.LogEdit_TextField_ContestID->text();
    // Only Qt::Checked counts as ticked; any other state is saved as Cleared.
    t.qslRcvd = c_.LogEdit_CheckBox_QSL_Rcvd->checkState() == Qt::Checked ? QslBox::Ticked : QslBox::Cleared;
    t.qslSent = c_.LogEdit_CheckBox_QSL_Sent->checkState() == Qt::Checked ? QslBox::Ticked : QslBox::Cleared;

    QString problem;
    // The new row takes the current G_Log_DB_DB_Key. A failed build returns no row and a problem
    // text, which is shown as is, and nothing is stored.
    std::optional<logstore::LogRow> row = logstore::buildEditedRow(t, G_Log_DB_DB_Key, &problem);
    if (!row) {
        platform::message(problem);
        return;
    }
    // Once replaced, the log store announces it: the main list is filled afresh
    // and the Save Log buttons come on.
    const logstore::SaveOutcome outcome = logstore::replaceContact(G_Log_DB, *row, G_Edit_Row_DB_Key);
    if (!outcome.ok) {
        // Nothing of the save is left in the log; the edits stay in the form.
        platform::message(outcome.message);
        return;
    }
    // Set before closing so that, if the close is refused and the window stays open, a second
    // press is refused instead of replacing a row that is already gone.
    saved_ = true;
    c_.LogEdit_PushButton_Save_Changes->setEnabled(false);
    BackupLogDB();
    // Advanced only after a successful replace, so a failed save leaves the key for the next
    // attempt. For example, a row saved with key 41 moves the counter to 42.
    G_Log_DB_DB_Key += 1;
    close();
}

// The call is uppercased and trimmed first. With an empty call or no member data open, nothing
// else happens, not even a refresh of the previous-contacts table.
void LogEdit::LogEdit_PushButton_Check_Call_Action() {
    QLineEdit* call = c_.LogEdit_TextField_Call;
    call->setText(call->text().toUpper().trimmed());
    if (call->text().isEmpty() || !Globals::G_TRELKData_DB) return;
    QString number;
    // The call field takes whatever GetMemberCall returns, and number is filled by it. An empty
    // number means no member, so TRELK becomes NONE and no other field is touched.
    call->setText(Globals::GetMemberCall(call->text(), number));
    if (number.isEmpty()) {
        c_.LogEdit_TextField_TRELK->setText(QStringLiteral("NONE"));
    } else {
        // chooseFillMode decides from these five fields how their existing text is treated; Leave
        // means none of them is changed.
        const ui::FillMode mode =
            ui::chooseFillMode({c_.LogEdit_TextField_TRELK, c_.LogEdit_TextField_Name, c_.LogEdit_TextField_City,
                                c_.LogEdit_TextField_Country, c_.LogEdit_TextField_State});
        if (mode != ui::FillMode::Leave) {
            // The record of the whole call, else of the first "/" part that is a
            // member's call (the part through which the member was recognised).
            std::optional<logentry::MemberRecord> rec = logentry::memberByCall(Globals::G_TRELKData_DB, call->text());
            // For example, for AB1CD/M with no record for the whole call, AB1CD is tried and then
            // M, stopping at the first hit.
            if (!rec && call->text().contains(u'/'))
                for (const QString& part : call->text().split(u'/', Qt::SkipEmptyParts))
                    if ((rec = logentry::memberByCall(Globals::G_TRELKData_DB, part))) break;
            if (rec) {
                // The member number is uppercased before filling, so the TRELK field shows it in
                // capitals.
                rec->number = rec->number.toUpper();
                logentry::fillMemberFields(*rec,
                                           {c_.LogEdit_TextField_TRELK, c_.LogEdit_TextField_Name,
                                            c_.LogEdit_TextField_City, c_.LogEdit_TextField_State,
                                            c_.LogEdit_TextField_Country},
                                           mode);
            }
        }
    }
    ListMatchingLogEntries(call->text(), c_.LogEdit_TextField_Band->text());
}

void LogEdit::LogEdit_PushButton_Check_TRELK_Action() {
    QLineEdit* trelk = c_.LogEdit_TextField_TRELK;
    trelk->setText(trelk->text().toUpper().trimmed());
    const QString number = trelk->text();
    if (number.isEmpty() || !Globals::G_TRELKData_DB) return;
    const std::optional<MemberByNumber> rec = memberByNumber(Globals::G_TRELKData_DB, number);
    // An unknown number replaces the field with NONE, and the table is still rebuilt for the
    // current call.
    if (!rec) {
        trelk->setText(QStringLiteral("NONE"));
    } else {
        trelk->setText(number);
        // Unlike Check Call, a found member's qth goes into City and its spc, uppercased, into
        // State, and Country is never filled.
        const ui::FillMode mode = ui::chooseFillMode({c_.LogEdit_TextField_Call, c_.LogEdit_TextField_Name,
                                                      c_.LogEdit_TextField_City, c_.LogEdit_TextField_State});
        if (mode != ui::FillMode::Leave) {
            ui::fill(c_.LogEdit_TextField_Call, rec->call.toUpper(), mode);
            ui::fill(c_.LogEdit_TextField_Name, rec->name, mode);
            ui::fill(c_.LogEdit_TextField_City, rec->qth, mode);
            ui::fill(c_.LogEdit_TextField_State, rec->spc.toUpper(), mode);
        }
    }
    // Uses the call as it stands after any fill, so a found member's call drives the table.
    ListMatchingLogEntries(c_.LogEdit_TextField_Call->text(), c_.LogEdit_TextField_Band->text());
}

void LogEdit::LogEdit_PushButton_QRZ_Action() {
    const QUrl url = ui::callLookupUrl(c_.LogEdit_TextField_Call->text());
    // An empty URL from callLookupUrl opens and shows nothing.
    if (!url.isEmpty()) platform::openUrlOrSay(url);
}

void LogEdit::LogEdit_PushButton_QSO_Notes_Action() {
    using namespace Globals;
    // A non-empty G_Notes_Window_Open means a notes window is already open, whichever window
    // opened it.
    if (!G_Notes_Window_Open.isEmpty()) {
        notesError(QStringLiteral("Error - QSO Notes Window is Already Open"),
                   QStringLiteral("Only One QSO Notes Window is Allowed"));
        return;
    }
    if (c_.LogEdit_TextField_Call->text().isEmpty()) {
        notesError(QStringLiteral("Error - No Callsign Entered"),
                   QStringLiteral("Please Enter a Callsign and TRELK Number, if any"));
        return;
    }
    G_Notes_Callsign = c_.LogEdit_TextField_Call->text();
    G_Notes_TRELK = c_.LogEdit_TextField_TRELK->text();
    // Naming this window as the opener is what lets Event_CancelClose refuse to close while those
    // notes are open.
    G_Notes_Window_Open = QStringLiteral("LogEdit");
    // A new notes window that finds no file to edit closes itself at once.
    if (tools::NotesWindow* notes = tools::NotesWindow::instance()) {
        notes->show();
        notes->raise();
    }
}

void LogEdit::LogEdit_ListBox_Open() {
    ui::applyProgramFont(c_.LogEdit_ListBox);
}

// Only the part before the first "/" is searched, so AB1CD/M becomes AB1CD. An empty call, or one
// starting with "/", returns at once and leaves the table as it was.
void LogEdit::ListMatchingLogEntries(const QString& call, const QString& band) {
    const QString leading = call.section(u'/', 0, 0);
    if (leading.isEmpty()) return;
    QTableWidget* list = c_.LogEdit_ListBox;
    // Cleared before the query so that rows from an earlier listing never mix with the new one.
    list->setRowCount(0);

    // The station's contacts: those whose call before its first "/" is the leading call.
    const logstore::PreviousContactsListing found =
        logstore::listPreviousContacts(Globals::G_Log_DB, leading, band, false);
    QVector<logstore::PreviousContact> others;
    // The edited contact itself is dropped by its key, so it never shows up as its own previous
    // contact.
    for (const logstore::PreviousContact& c : found.contacts)
        if (c.key != Globals::G_Edit_Row_DB_Key) others << c;

    // One column, a hidden header and no grid make the text read as a message rather than a row.
    // The six-column branch turns the header and grid back on.
    auto showMessage = [list](const QString& text) {
        list->setColumnCount(1);
        list->horizontalHeader()->hide();
        list->setShowGrid(false);
        list->setRowCount(1);
        list->setItem(0, 0, new QTableWidgetItem(text));
    };
    // Nothing fetched at all, or only longer calls and the edited contact itself.
    if (!found.fetchedAny) {
        showMessage(QStringLiteral("No Log entries for ") + leading);
        return;
    }
    if (others.isEmpty()) {
        showMessage(QStringLiteral("No Additional Log entries for ") + leading);
        return;
    }
    list->setColumnCount(6);
    list->setHorizontalHeaderLabels({QStringLiteral("Dupe"), QStringLiteral("Date"), QStringLiteral("Time"),
                                     QStringLiteral("Call"), QStringLiteral("TRELK"), QStringLiteral("Band")});
    list->horizontalHeader()->show();
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    list->setShowGrid(true);  // the thin lines at each cell's right and bottom edge
    // This is integer division: a 605-pixel viewport gives six 100-pixel columns and leaves 5
    // pixels unused. The columns stay resizable by hand.
    const int width = list->viewport()->width() / 6;
    for (int col = 0; col < 6; ++col) list->setColumnWidth(col, width);
    list->setRowCount(int(others.size()));
    for (int r = 0; r < others.size(); ++r) {
        const logstore::PreviousContact& c = others[r];
        // The stored eight digits, as the list shows dates here.
        const QString stored = membership::shownDateToStored(c.date);
        // An empty conversion falls back to the date as fetched. DUPE marks the first cell of a
        // dupe, and all of that row's cells are also bold.
        const QStringList cells = {c.dupe ? QStringLiteral("DUPE") : QString(), stored.isEmpty() ? c.date : stored,
                                   c.time.toUpper(), c.call, c.trelk.toUpper(), c.band};
        for (int col = 0; col < 6; ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            item->setTextAlignment(Qt::AlignCenter);
            if (c.dupe) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            list->setItem(r, col, item);
        }
    }
}

}  // namespace logedit
