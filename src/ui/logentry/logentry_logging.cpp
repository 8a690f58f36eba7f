// Logging a contact and looking the station up: Log It, Save Log and Auto Log,
// the previous-contacts list, the Call field, auto-fill and the member checks.
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

#include "app/globals.h"
#include "app/settings.h"
#include "logstore/adif_writer.h"
#include "logstore/backups.h"
#include "logstore/contact_row.h"
#include "logstore/previous_contacts.h"
#include "loglist/log_list.h"
#include "membership/field_rules.h"
#include "membership/form_gate.h"
#include "membership/member_lookup.h"
#include "platform/prompts.h"
#include "ui/logentry/entry_text.h"
#include "ui/logentry/logentry.h"
#include "ui/logentry/logentry_services.h"
#include "ui/logentry/member_fill.h"
#include "ui/logentry/member_records.h"

namespace logentry {

namespace {
// Codes 3 and 13 count as Enter/Return, matching the other handlers.
bool isEnterOrReturn(const QString& key) { return key == QChar(3) || key == QChar(13); }
// This is the fill colour that LogEntry_ListBox_CellBackgroundPaint uses for selected rows.
const QColor kSelectedRowColor{0xFF, 0x9F, 0x9F};
}  // namespace

// ---------------------------------------------------------------------------
// Log It

void LogEntry::LogEntry_PushButton_Log_It_Action() {
    using namespace Globals;
    // Nothing is stored unless the gate passes and a log database with a file name is open. In
    // either failure case, every field keeps its text.
    if (!formGate()) return;
    if (!G_Log_DB || G_Log_File_Name.isEmpty()) {
        platform::message(QStringLiteral("You MUST Create a Log File before you can log QSOs"));
        return;
    }
    // This runs before the form is read, so that an automatic end time is part of the stored row.
    // The button writes only while QSO_Start_Time_Set is true.
    if (c_.TimeEndWhenLogged->isChecked() && c_.Time_Off->text().trimmed().isEmpty()) c_.TimeEndNow->click();

    logstore::ContactForm form;
    form.date = c_.Date->text();
    form.time = c_.Time->text();
    form.timeOff = c_.Time_Off->text();
    form.freq = c_.Freq->text();
    form.band = c_.Band->text();
    form.call = c_.Call->text();
    form.name = c_.Name->text();
    form.trelk = c_.TRELK->text();
    form.city = c_.City->text();
    form.state = c_.State->text();
    form.country = c_.Country->text();
    form.rst1 = c_.RST_1->text();
    form.rst2 = c_.RST_2->text();
    form.txPwr = c_.TX_Pwr->text();
    form.rxPwr = c_.RX_Pwr->text();
    form.grid = c_.GridSquare->text();
    form.comment = c_.Comment->text();
    form.runMode = runMode();

    const QString routine = QStringLiteral("LogEntry.LogEntry_PushButton_Log_It.Action: ");
    // The row is built under the current G_Log_DB_DB_Key; that key is advanced only after a
    // successful store.
    std::optional<logstore::LogRow> row = logstore::buildContactRow(form, G_Log_DB_DB_Key);
    if (!row) {
        // The form gate reads dates and times with the same rules, so this is a
        // safeguard: a contact is never stored under a date it does not have.
        platform::message(routine + QStringLiteral("Invalid QSO Date or Time: ") + form.date + u' ' + form.time);
        return;
    }
    // Once stored, the log store announces the row: the score takes it in and
    // the Save Log buttons come on.
    const logstore::StoreOutcome stored = logstore::storeContactRow(G_Log_DB, *row);
    // On failure, the message names the store stage and its error. The form is left untouched, so
    // the contact can be logged again.
    if (!stored.ok) {
        platform::message(routine + QStringLiteral("Log DB ") + stored.stage + QStringLiteral(" Error: ") +
                          stored.error);
        return;
    }
    // A backup is taken after every stored contact, before the list is updated.
    BackupLogDB();

    using logstore::Col;
    // The list buffer is filled before AddRecordToListBox is called. Most values come from the
    // stored row, with absent columns becoming empty. State and date are taken from the form text
    // as typed, the mode is fixed at CW and both QSL fields are emptied.
    loglist::LogRowBuffer& b = loglist::rowBuffer();
    auto value = [&row](Col c) { return (*row)[c].value_or(QString()); };
    b.Log_DB_Key = QString::number(G_Log_DB_DB_Key);
    b.Log_BAND = value(logstore::BAND);
    b.Log_CALL = value(logstore::CALL);
    b.Log_COMMENT = value(logstore::COMMENT);
    b.Log_COUNTRY = value(logstore::COUNTRY);
    b.Log_FREQ = value(logstore::FREQ);
    b.Log_GRIDSQUARE = value(logstore::GRIDSQUARE);
    b.Log_NAME = value(logstore::NAME);
    b.Log_TRELK = value(logstore::TRELK);
    b.Log_RX_PWR = value(logstore::RX_PWR);
    b.Log_TX_PWR = value(logstore::TX_PWR);
    b.Log_QTH = value(logstore::QTH);
    b.Log_STATE = form.state;
    b.Log_MODE = QStringLiteral("CW");
    b.Log_QSL_RCVD.clear();
    b.Log_QSL_SENT.clear();
    b.Log_QSO_DATE = form.date;
    b.Log_RST_SENT = value(logstore::RST_SENT);
    b.Log_RST_RCVD = value(logstore::RST_RCVD);
    b.Log_TIME_ON = value(logstore::TIME_ON);
    b.Log_TIME_OFF = value(logstore::TIME_OFF);
    AddRecordToListBox();

    // For example, a contact stored under key 41 leaves 42 for the next one.
    G_Log_DB_DB_Key += 1;
    G_Row_Count += 1;

    // The list is re-sorted first, so that the last row shown is correct after the new contact is
    // added.
    loglist::model().resort();
    loglist::showLastRowDeselected();

    // Date, Time, Freq and Band are kept for the next contact. Unlike Clear All, this leaves
    // QSYFreq and the field backgrounds alone.
    for (QLineEdit* f : {c_.Call, c_.Name, c_.TRELK, c_.City, c_.State, c_.Country, c_.RST_1, c_.RST_2, c_.TX_Pwr,
                         c_.RX_Pwr, c_.GridSquare, c_.Comment, c_.Time_Off})
        f->clear();
    clearPreviousContacts();

    // Log It stays disabled until the gate enables it again. Clearing the flag lets the clock
    // resume filling Date and Time.
    setCommitDefault(false);
    c_.Log_It->setEnabled(false);
    QSO_Start_Time_Set = false;
    setNotesBold(false);
    c_.Call->setFocus(Qt::OtherFocusReason);
}

// Save Log works on the mouse press itself; it has no Action handler here.
bool LogEntry::LogEntry_PushButton_SaveLog_MouseDown(qint64, qint64) {
    storeLastFocus(c_.SaveLog);
    Globals::SaveLogFile();
    giveFocusBack();
    return false;
}

bool LogEntry::LogEntry_CheckBox_AutoLog_MouseDown(qint64, qint64) {
    storeLastFocus(c_.AutoLog);
    return false;
}

void LogEntry::LogEntry_CheckBox_AutoLog_Action() {
    Globals::G_AutoLog_Option = c_.AutoLog->isChecked();
    Globals::SaveIniFile();
    giveFocusBack();
}

// ---------------------------------------------------------------------------
// Previous contacts

void LogEntry::LogEntry_ListBox_Open() {
    applyFont(c_.List);
    // One line per contact, so that the short list shows as many as it can.
    c_.List->verticalHeader()->setDefaultSectionSize(c_.List->fontMetrics().height() + 4);
}

// The arguments are remembered in listed_ so the listing can be rebuilt later. The table is
// emptied each time, and listShowsContacts_ is set only for the contacts shape. That lets
// DoubleClick know whether column 0 holds keys.
void LogEntry::ListMatchingLogEntries(const QString& call, const QString& band, bool partial) {
    QTableWidget* list = c_.List;
    listed_ = Listing{call, band, partial};
    using logstore::PreviousContactsListing;
    const PreviousContactsListing listing = logstore::listPreviousContacts(Globals::G_Log_DB, call, band, partial);
    list->clearSelection();
    list->setRowCount(0);
    listShowsContacts_ = false;
    switch (listing.shape) {
    case PreviousContactsListing::Shape::Cleared:
        list->horizontalHeader()->setVisible(false);
        return;
    case PreviousContactsListing::Shape::Notice: {
        // A notice shows as one centred cell spanning the viewport, without a header or grid.
        list->setColumnCount(1);
        list->horizontalHeader()->setVisible(false);
        list->setShowGrid(false);
        // Column 0 holds the hidden keys in the contacts shape; the notice is its text.
        list->setColumnHidden(0, false);
        list->setColumnWidth(0, list->viewport()->width());
        list->setRowCount(1);
        auto* item = new QTableWidgetItem(noticeText(listing.baseCall));
        item->setTextAlignment(Qt::AlignCenter);
        list->setItem(0, 0, item);
        return;
    }
    case PreviousContactsListing::Shape::Contacts: break;
    }
    listShowsContacts_ = true;
    // There are seven columns: a hidden fixed-width key in column 0, then Dupe, Date, Time, Call,
    // TRELK and Band. Only the first six get widths, because the last section stretches to fill
    // the rest.
    list->setColumnCount(7);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QHeaderView* header = list->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setVisible(true);
    list->setHorizontalHeaderLabels({QString(), QStringLiteral("Dupe"), QStringLiteral("Date"), QStringLiteral("Time"),
                                     QStringLiteral("Call"), QStringLiteral("TRELK"), QStringLiteral("Band")});
    header->setMinimumSectionSize(0);
    const int widths[] = {0, 70, 90, 90, 90, 90};
    for (int c = 0; c < 6; ++c) list->setColumnWidth(c, widths[c]);
    header->setStretchLastSection(true);
    list->setColumnHidden(0, true);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    list->setShowGrid(true);
    list->setRowCount(static_cast<int>(listing.contacts.size()));
    int r = 0;
    for (const logstore::PreviousContact& pc : listing.contacts) {
        // The cell order matches the header labels, and column 0 carries the database key used by
        // DoubleClick.
        const QString cells[] = {QString::number(pc.key), pc.dupe ? QStringLiteral("DUPE") : QString(),
                                 pc.date, pc.time, pc.call, pc.trelk, pc.band};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0) item->setTextAlignment(Qt::AlignCenter);
            if (pc.dupe && c > 0) {
                QFont f = list->font();
                f.setBold(true);
                item->setFont(f);
            }
            list->setItem(r, c, item);
        }
        // Only exact-call listings preselect duplicate rows, which then paint in
        // kSelectedRowColor. Partial listings, made while typing, leave the rows unselected.
        if (pc.dupe && !partial)
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ++r;
    }
    // A bold date must not be cut: the date column widens when its texts need it.
    const int dateWidth = list->columnWidth(2);
    // For example, a 90-pixel column whose texts need 104 pixels becomes 104 wide. If the texts
    // need only 80, it stays at 90.
    list->resizeColumnToContents(2);
    list->setColumnWidth(2, std::max(dateWidth, list->columnWidth(2)));
}

// listed_ is copied first because ListMatchingLogEntries reassigns it. Passing references into
// listed_ would let that reassignment read from the object being replaced.
void LogEntry::relistPreviousContacts() {
    if (closing_ || !listed_) return;
    const Listing again = *listed_;
    ListMatchingLogEntries(again.call, again.band, again.partial);
}

// Returns true only for selected rows, after filling them; a null painter still returns true.
// Unselected rows return false.
bool LogEntry::LogEntry_ListBox_CellBackgroundPaint(QPainter* g, qint64 row, qint64, const QRect& cell) {
    const QItemSelectionModel* sel = c_.List->selectionModel();
    if (!sel || !sel->isRowSelected(static_cast<int>(row), QModelIndex())) return false;
    if (g) g->fillRect(cell, kSelectedRowColor);
    return true;
}

// This does nothing while the edit window is open. Keys come from the hidden column 0 of the
// selected rows. Exactly one key opens the editor for that row through G_Edit_Row_DB_Key.
void LogEntry::LogEntry_ListBox_DoubleClick() {
    if (Globals::G_LogEdit_Window_Open) return;
    QVector<qint64> keys;
    // The notice row carries no key: only listed contacts can be opened.
    if (listShowsContacts_) {
        for (int r = 0; r < c_.List->rowCount(); ++r)
            if (c_.List->selectionModel()->isRowSelected(r, QModelIndex()))
                if (QTableWidgetItem* item = c_.List->item(r, 0)) keys << item->text().toLongLong();
    }
    if (keys.isEmpty()) {
        platform::message(QStringLiteral("Error: No Rows Selected"));
    } else if (keys.size() > 1) {
        platform::message(QStringLiteral(
            "Multiple Rows Selected: Use \"Edit Row(s)\" Button to Edit Multiple Rows as a Batch."));
    } else {
        Globals::G_Edit_Row_DB_Key = keys.front();
        showLogEditWindow();
    }
}

bool LogEntry::LogEntry_CheckBox_ShowPartialMatches_MouseDown(qint64, qint64) {
    storeLastFocus(c_.ShowPartialMatches);
    return false;
}

// The choice is saved to the settings file. Partial listings are then made from
// LogEntry_TextField_Call_TextChange while the box is checked.
void LogEntry::LogEntry_CheckBox_ShowPartialMatches_Action() {
    Globals::G_List_Partial_Call_Matches = c_.ShowPartialMatches->isChecked();
    Globals::SaveIniFile();
    giveFocusBack();
}

// ---------------------------------------------------------------------------
// Call field

bool LogEntry::LogEntry_TextField_Call_KeyDown(const QString& key) {
    // Before the gate runs, the clock and the radio frequency are refreshed. At this point the
    // start time is not yet frozen, because Call_LostFocus sets the flag afterwards.
    if (!isEnterOrReturn(key) && key != QChar(9)) return false;
    if (c_.TimeAuto->isChecked()) SetDateTimeTextField();
    if (c_.FreqAuto->isChecked()) GetFreqFromRadio();
    QString call = c_.Call->text().trimmed().toUpper();
    c_.Call->setText(call);
    // With Auto Fill on, GetMemberCall may replace the typed call. The fields are then filled from
    // the returned call.
    if (!call.isEmpty() && c_.AutoFill->isChecked()) {
        QString mbrNr;
        call = Globals::GetMemberCall(call, mbrNr);
        c_.Call->setText(call);
        AutoFillFromCall(call);
    }
    const bool ok = formGate();
    // Enter logs when the gate passes and Auto Log is on; otherwise it moves to TRELK. Tab also
    // moves to TRELK but returns false.
    if (isEnterOrReturn(key)) {
        if (ok && Globals::G_AutoLog_Option)
            LogEntry_PushButton_Log_It_Action();
        else
            c_.TRELK->setFocus(Qt::TabFocusReason);
        return true;
    }
    c_.TRELK->setFocus(Qt::TabFocusReason);
    return false;
}

void LogEntry::LogEntry_TextField_Call_LostFocus() {
    const QString call = c_.Call->text().trimmed().toUpper();
    c_.Call->setText(call);
    ListMatchingLogEntries(call, c_.Band->text(), false);
    formGate();
    // The first non-empty call freezes the start date and time against the clock timer.
    if (!call.isEmpty() && !QSO_Start_Time_Set) QSO_Start_Time_Set = true;
}

void LogEntry::LogEntry_TextField_Call_GotFocus() { selectAllOnFocus(c_.Call); }

// The gate runs on every keystroke. A partial listing is redone only when the text differs from
// Last_Call ignoring case, so upper-casing the call does not query again.
void LogEntry::LogEntry_TextField_Call_TextChange() {
    formGate();
    if (!c_.ShowPartialMatches->isChecked()) return;
    const QString text = c_.Call->text();
    if (text.compare(Last_Call(), Qt::CaseInsensitive) == 0) return;
    Last_Call() = text;
    ListMatchingLogEntries(text.trimmed().toUpper(), c_.Band->text(), true);
}

void LogEntry::LogEntry_TextField_Call_Open() { applyFont(c_.Call); }

// ---------------------------------------------------------------------------
// Auto-fill

void LogEntry::AutoFillComment() {
    // Empty fields get placeholders. For example, member number 1234 with no name gives "TRELK:
    // 1234 - NoName - " followed by the ComputeSPC text.
    if (!Globals::G_CopyTRELKNrToComment || !c_.AutoFill->isChecked()) return;
    const QString name = c_.Name->text().isEmpty() ? QStringLiteral("NoName") : c_.Name->text();
    const QString number = c_.TRELK->text().isEmpty() ? QStringLiteral("NoTRELK") : c_.TRELK->text();
    const QString spc = Globals::ComputeSPC(c_.State->text(), c_.Country->text());
    c_.Comment->setText(QStringLiteral("TRELK: ") + number + QStringLiteral(" - ") + name + QStringLiteral(" - ") + spc);
}

void LogEntry::AutoFillFromCall(const QString& call) {
    // chooseFillMode looks at the contact fields to decide how far filling may go. With Leave,
    // nothing is touched.
    const ui::FillMode mode = ui::chooseFillMode(
        {c_.Name, c_.City, c_.State, c_.Country, c_.RST_1, c_.RST_2, c_.TX_Pwr, c_.Comment});
    if (mode == ui::FillMode::Leave) return;

    // Member fields are looked up only while the member database is open. The RST and power
    // defaults below apply either way.
    if (!call.isEmpty() && Globals::G_TRELKData_DB) {
        if (const std::optional<MemberRecord> m = memberByCall(Globals::G_TRELKData_DB, call)) {
            fillMemberFields(*m, {c_.TRELK, c_.Name, c_.City, c_.State, c_.Country}, mode);
            if (c_.Comment->text().isEmpty() || mode == ui::FillMode::Overwrite) AutoFillComment();
        } else if (mode == ui::FillMode::Overwrite) {
            for (QLineEdit* f : {c_.TRELK, c_.Name, c_.City, c_.State, c_.Country, c_.Comment}) f->clear();
        }
    }
    const bool run = runMode();
    // The defaults follow the RST captions. In Run, RST 1 gets the default sent report; in S&P, it
    // gets the default received one.
    ui::fill(c_.RST_1, run ? Globals::G_Default_RST_Sent : Globals::G_Default_RST_Rcvd, mode);
    ui::fill(c_.RST_2, run ? Globals::G_Default_RST_Rcvd : Globals::G_Default_RST_Sent, mode);
    ui::fill(c_.TX_Pwr, Globals::G_Default_TX_Pwr, mode);
}

bool LogEntry::LogEntry_CheckBox_AutoFill_MouseDown(qint64, qint64) {
    storeLastFocus(c_.AutoFill);
    return false;
}

// Turning Auto Fill on fills the fields only when the call resolves to a member number. Turning it
// off changes no field.
void LogEntry::LogEntry_CheckBox_AutoFill_Action() {
    if (c_.AutoFill->isChecked()) {
        QString call = c_.Call->text().trimmed().toUpper();
        c_.Call->setText(call);
        if (!call.isEmpty()) {
            QString mbrNr;
            call = Globals::GetMemberCall(call, mbrNr);
            c_.Call->setText(call);
            if (!mbrNr.isEmpty()) AutoFillFromCall(call);
        }
    }
    giveFocusBack();
}

// ---------------------------------------------------------------------------
// Member checks

void LogEntry::LogEntry_PushButton_Check_Call_Action() {
    const QString call = c_.Call->text().toUpper().trimmed();
    c_.Call->setText(call);
    if (call.isEmpty()) return;
    QString mbrNr;
    const QString found = Globals::GetMemberCall(call, mbrNr);
    // A call with no member number only gets "NONE" in TRELK. The list and the gate are left as
    // they were.
    if (mbrNr.isEmpty()) {
        c_.TRELK->setText(QStringLiteral("NONE"));
        return;
    }
    c_.Call->setText(found);
    AutoFillFromCall(found);
    ListMatchingLogEntries(found, c_.Band->text(), false);
    formGate();
}

bool LogEntry::LogEntry_PushButton_Check_TRELK_MouseDown(qint64, qint64) {
    storeLastFocus(c_.Check_TRELK);
    return false;
}

// This is a reverse lookup from member number to calls. When the number or the member database is
// missing, focus is handed back without any change.
void LogEntry::LogEntry_PushButton_Check_TRELK_Action() {
    const QString number = c_.TRELK->text().toUpper().trimmed();
    c_.TRELK->setText(number);
    if (number.isEmpty() || !Globals::G_TRELKData_DB) {
        giveFocusBack();
        return;
    }
    const QStringList calls = callsByNumber(Globals::G_TRELKData_DB, number);
    // When no call is found, TRELK shows "NONE" and Call is emptied. With one call, the form is
    // filled and listed. With several, they are joined into Call as, for example, "A / B", so the
    // user can pick one.
    if (calls.isEmpty()) {
        c_.TRELK->setText(QStringLiteral("NONE"));
        c_.Call->clear();
    } else if (calls.size() == 1) {
        c_.Call->setText(calls.front().toUpper());
        AutoFillFromCall(c_.Call->text());
        ListMatchingLogEntries(c_.Call->text(), c_.Band->text(), false);
        formGate();
    } else {
        platform::message(QStringLiteral("Multiple Callsigns Found - Pick one"));
        c_.Call->setText(calls.join(QStringLiteral(" / ")));
    }
    c_.Call->setFocus(Qt::OtherFocusReason);
}

}  // namespace logentry
