// The program options window's field rules, its "Yes" boxes, the snapshot taken
// when it opens, and Save, Cancel and Update Membership Data.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cmath>

#include "app/recent_logs.h"
#include "app/settings.h"
#include "membership/field_rules.h"
#include "membership/numbers.h"
#include "platform/prompts.h"
#include "ui/common/window_place.h"
#include "ui/main/navigator.h"
#include "ui/settings/program_options.h"
#include "ui/settings/settings_support.h"

using namespace Globals;

namespace {

// The field's text without blanks at either end, written back into the field.
QString trimmedBack(QLineEdit* field) {
    // Control characters are removed before trimming. The result is written back so the field
    // shows exactly the value that gets stored.
    const QString text = settings::withoutControlCharacters(field->text()).trimmed();
    field->setText(text);
    return text;
}

// A typed number read the way the other field checks read numbers.
std::optional<double> numberIn(const QString& text) {
    // Returns nullopt for text that does not parse and for infinite or NaN results, so callers
    // only ever see finite numbers.
    const auto value = membership::parseDecimal(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// Truncated toward zero and held inside the 64-bit range.
Integer truncated(double value) {
    // ±9e18 lies inside the signed 64-bit range, so the casts below cannot overflow. Within range,
    // 3.9 gives 3 and −2.7 gives −2.
    constexpr double limit = 9.0e18;
    if (value >= limit) return static_cast<Integer>(limit);
    if (value <= -limit) return -static_cast<Integer>(limit);
    return static_cast<Integer>(std::trunc(value));
}

}  // namespace

// Writes straight into the referenced Globals value, so the change takes effect before Save.
void ProgramOptions::trimFieldInto(QLineEdit* field, QString& property) { property = trimmedBack(field); }

// RST values are only trimmed. Any text, including empty, is accepted.
void ProgramOptions::ProgramOptions_TextField_RST_Rcvd_LostFocus() {
    trimFieldInto(ProgramOptions_TextField_RST_Rcvd, G_Default_RST_Rcvd);
}

void ProgramOptions::ProgramOptions_TextField_RST_Sent_LostFocus() {
    trimFieldInto(ProgramOptions_TextField_RST_Sent, G_Default_RST_Sent);
}

void ProgramOptions::ProgramOptions_TextField_Contest_ID_LostFocus() {
    trimFieldInto(ProgramOptions_TextField_Contest_ID, G_Contest_ID);
}

// Text that fails Valid_TX_Pwr clears both the field and the default. The earlier value is not put
// back.
void ProgramOptions::ProgramOptions_TextField_TX_Pwr_LostFocus() {
    const QString text = trimmedBack(ProgramOptions_TextField_TX_Pwr);
    if (Globals::Valid_TX_Pwr(text)) {
        G_Default_TX_Pwr = text;
    } else {
        ProgramOptions_TextField_TX_Pwr->clear();
        G_Default_TX_Pwr.clear();
    }
}

void ProgramOptions::ProgramOptions_TextField_Op_Callsign_LostFocus() {
    // Upper-cased after trimming, and the field shows the upper-cased form.
    const QString text = trimmedBack(ProgramOptions_TextField_Op_Callsign).toUpper();
    ProgramOptions_TextField_Op_Callsign->setText(text);
    G_Op_Callsign = text;
}

void ProgramOptions::ProgramOptions_TextField_My_Callsign_LostFocus() {
    // The previous callsign is kept so the no-database branch can tell whether the call changed.
    const QString before = G_My_Callsign;
    const QString call = trimmedBack(ProgramOptions_TextField_My_Callsign).toUpper();
    ProgramOptions_TextField_My_Callsign->setText(call);
    G_My_Callsign = call;

    // An empty call also clears the member number, because nothing can be looked up.
    if (call.isEmpty()) {
        platform::message(
            QStringLiteral("Note: You will not be able to create an Emberpoint Report without a callsign"));
        G_My_TRELK_Nr.clear();
        return;
    }
    if (!G_TRELKData_DB) {
        platform::message(QStringLiteral("Note: The Membership Database has not been downloaded yet\n\n"
                                         "Please Update the Membership Database First"));
        // A number that belonged to another callsign must not stay with this one.
        if (call != before) G_My_TRELK_Nr.clear();
        return;
    }
    // With the database present, a found call sets the number. A call that is not found clears it
    // after the message.
    if (const auto number = settings::memberNumberOfCall(call)) {
        G_My_TRELK_Nr = *number;
        return;
    }
    platform::message(QStringLiteral(
        "Note: The Callsign you entered was not found in your local copy of the membership database.\n\n"
        "You may want to download a fresh copy.\n\n"
        "Enter your Callsign Exactly as it appears in the online Membership Records."));
    G_My_TRELK_Nr.clear();
}

void ProgramOptions::ProgramOptions_TextField_MaxRecent_LostFocus() {
    const QString text = trimmedBack(ProgramOptions_TextField_MaxRecent);
    const auto value = numberIn(text);
    // The value is truncated before the range check. For example, "7.9" becomes 7 and is accepted,
    // while "1.5" becomes 1 and is rejected. Rejected text leaves G_Max_Recent_Logs unchanged, and
    // the field shows it again.
    const Integer n = value ? truncated(*value) : 0;
    if (!value || n < 2 || n > 25) {
        platform::message(QStringLiteral("Invalid Value: Please enter a value between 2 and 25"));
        ProgramOptions_TextField_MaxRecent->setText(QString::number(G_Max_Recent_Logs));
        return;
    }
    // Lowering the count removes recent-log entries from the end at once. Cancel restores the
    // count but not the removed entries.
    if (n < G_Max_Recent_Logs) {
        while (app::RecentLogCount() > n) app::RemoveRecentLogAt(app::RecentLogCount() - 1);
    }
    G_Max_Recent_Logs = n;
}

void ProgramOptions::ProgramOptions_TextField_MbrFileAge_LostFocus() {
    QString text = trimmedBack(ProgramOptions_TextField_MbrFileAge);
    // Text that is not a number becomes "1". Because of that, the numberIn result below is always
    // present.
    if (!numberIn(text)) {
        text = QStringLiteral("1");
        ProgramOptions_TextField_MbrFileAge->setText(text);
    }
    G_Mbr_File_Reminder = truncated(*numberIn(text));
    // Any value below 1 after truncation is stored as 0. For example, "0.5" or "−3" gives 0, and
    // "30" gives 30.
    if (G_Mbr_File_Reminder < 1) {
        G_Mbr_File_Reminder = 0;
        ProgramOptions_TextField_MbrFileAge->setText(QStringLiteral("0"));
    }
}

void ProgramOptions::ProgramOptions_CheckBox_CopyTRELK_Action() {
    // Each "Yes" box writes its global as soon as it is clicked, not on Save.
    G_CopyTRELKNrToComment = ProgramOptions_CheckBox_CopyTRELK->isChecked();
}

void ProgramOptions::ProgramOptions_CheckBox_RefillLog_Action() {
    G_RefillLogAfterWindowResize = ProgramOptions_CheckBox_RefillLog->isChecked();
}

void ProgramOptions::ProgramOptions_CheckBox_RememberWindowPositions_Action() {
    G_RememberWindowPositions = ProgramOptions_CheckBox_RememberWindowPositions->isChecked();
}

void ProgramOptions::Event_Open() {
    // The fields are filled from Globals first; the PO_ snapshot below is what Cancel later
    // restores.
    ProgramOptions_TextField_RST_Rcvd->setText(G_Default_RST_Rcvd);
    ProgramOptions_TextField_RST_Sent->setText(G_Default_RST_Sent);
    ProgramOptions_TextField_TX_Pwr->setText(G_Default_TX_Pwr);
    ProgramOptions_TextField_Contest_ID->setText(G_Contest_ID);
    ProgramOptions_TextField_My_Callsign->setText(G_My_Callsign);
    ProgramOptions_TextField_Op_Callsign->setText(G_Op_Callsign);
    ProgramOptions_TextField_MbrFileAge->setText(QString::number(G_Mbr_File_Reminder));
    ProgramOptions_CheckBox_CopyTRELK->setChecked(G_CopyTRELKNrToComment);
    ProgramOptions_CheckBox_RefillLog->setChecked(G_RefillLogAfterWindowResize);
    ProgramOptions_CheckBox_RememberWindowPositions->setChecked(G_RememberWindowPositions);
    ProgramOptions_TextField_MaxRecent->setText(QString::number(G_Max_Recent_Logs));

    PO_Default_RST_Rcvd = G_Default_RST_Rcvd;
    PO_Default_RST_Sent = G_Default_RST_Sent;
    PO_Default_TX_Pwr = G_Default_TX_Pwr;
    PO_My_Callsign = G_My_Callsign;
    PO_CopyTRELKNrToComment = G_CopyTRELKNrToComment;
    PO_RefillLogAfterWindowResize = G_RefillLogAfterWindowResize;
    PO_RememberWindowPositions = G_RememberWindowPositions;
    PO_Max_Recent_Logs = G_Max_Recent_Logs;
    // G_Font and G_My_TRELK_Nr have no field here, but are snapshotted so that Cancel can undo
    // changes made by the font step and the callsign rule.
    PO_Font = G_Font;
    PO_My_TRELK_Nr = G_My_TRELK_Nr;
    PO_Op_Callsign = G_Op_Callsign;
    PO_Mbr_File_Reminder = G_Mbr_File_Reminder;
    PO_Contest_ID = G_Contest_ID;

    // Only the remembered corner is applied, because the window size is fixed.
    ui::applyRememberedBox(this, G_ProgramOptions_TLHW, ui::BoxUse::Corner);
}

void ProgramOptions::Event_Close() {
    // The window is un-minimised before its box is read, so the stored box is its normal
    // placement.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    G_ProgramOptions_TLHW = ui::windowBox(this);
    G_Program_Options_Window_Open = false;
}

// Restores every snapshotted global and then closes. Column visibility already sent through
// logListColumnWidthChosen, and recent logs already removed, are not undone.
void ProgramOptions::ProgramOptions_PushButton_Cancel_Action() {
    G_CopyTRELKNrToComment = PO_CopyTRELKNrToComment;
    G_Default_RST_Rcvd = PO_Default_RST_Rcvd;
    G_Default_RST_Sent = PO_Default_RST_Sent;
    G_Default_TX_Pwr = PO_Default_TX_Pwr;
    G_Contest_ID = PO_Contest_ID;
    G_Font = PO_Font;
    G_Max_Recent_Logs = PO_Max_Recent_Logs;
    G_Mbr_File_Reminder = PO_Mbr_File_Reminder;
    G_My_Callsign = PO_My_Callsign;
    G_Op_Callsign = PO_Op_Callsign;
    G_My_TRELK_Nr = PO_My_TRELK_Nr;
    G_RefillLogAfterWindowResize = PO_RefillLogAfterWindowResize;
    G_RememberWindowPositions = PO_RememberWindowPositions;
    close();
}

void ProgramOptions::ProgramOptions_PushButton_Save_Action() {
    // The font step runs first so that the saved ini file holds the chosen G_Font. All other
    // settings were already written to Globals by the field and box handlers.
    applyChosenFont();
    Globals::SaveIniFile();
    close();
}

// Only opens the membership update window; this window stays open.
void ProgramOptions::ProgramOptions_PushButton_GetMemberFile_Action() { mainwin::navigator().showUpdateMembershipData(); }
