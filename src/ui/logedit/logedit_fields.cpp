// The log edit window's text fields: the Enter/Return chain, the font, and the
// clean-up each field does when it loses the focus, which ends in the form gate.
#include <QLineEdit>
#include <QPushButton>

#include "app/globals.h"
#include "membership/band_table.h"
#include "membership/field_rules.h"
#include "membership/form_gate.h"
#include "membership/numbers.h"
#include "platform/clock.h"
#include "ui/common/program_font.h"
#include "ui/logedit/logedit.h"
#include "ui/logentry/entry_text.h"

namespace logedit {

// Hooks each of the twenty text fields to its own Enter-key handler and leave handler, then wires
// the six push buttons. It must run before any field event arrives, because a field missing from
// routes_ gets neither handler.
void LogEdit::connectHandlers() {
    // Installs this window as the field's event filter and stores the pair in routes_ under the
    // field pointer. Routing the same field a second time replaces its earlier pair rather than
    // adding a second one.
    auto route = [this](QLineEdit* f, std::function<bool(const QString&)> key, std::function<void()> lost) {
        f->installEventFilter(this);
        routes_[f] = Routes{std::move(key), std::move(lost)};
    };
    // Each lambda forwards the key text to the field's KeyDown handler, so a false return means
    // the key was not used for moving on. The second lambda runs that field's clean-up when it
    // loses the focus.
    route(c_.LogEdit_TextField_Date, [this](const QString& k) { return LogEdit_TextField_Date_KeyDown(k); }, [this] { LogEdit_TextField_Date_LostFocus(); });
    route(c_.LogEdit_TextField_Time, [this](const QString& k) { return LogEdit_TextField_Time_KeyDown(k); }, [this] { LogEdit_TextField_Time_LostFocus(); });
    route(c_.LogEdit_TextField_Freq, [this](const QString& k) { return LogEdit_TextField_Freq_KeyDown(k); }, [this] { LogEdit_TextField_Freq_LostFocus(); });
    route(c_.LogEdit_TextField_Call, [this](const QString& k) { return LogEdit_TextField_Call_KeyDown(k); }, [this] { LogEdit_TextField_Call_LostFocus(); });
    route(c_.LogEdit_TextField_Name, [this](const QString& k) { return LogEdit_TextField_Name_KeyDown(k); }, [this] { LogEdit_TextField_Name_LostFocus(); });
    route(c_.LogEdit_TextField_TRELK, [this](const QString& k) { return LogEdit_TextField_TRELK_KeyDown(k); }, [this] { LogEdit_TextField_TRELK_LostFocus(); });
    route(c_.LogEdit_TextField_City, [this](const QString& k) { return LogEdit_TextField_City_KeyDown(k); }, [this] { LogEdit_TextField_City_LostFocus(); });
    route(c_.LogEdit_TextField_State, [this](const QString& k) { return LogEdit_TextField_State_KeyDown(k); }, [this] { LogEdit_TextField_State_LostFocus(); });
    route(c_.LogEdit_TextField_Country, [this](const QString& k) { return LogEdit_TextField_Country_KeyDown(k); }, [this] { LogEdit_TextField_Country_LostFocus(); });
    route(c_.LogEdit_TextField_RST_Sent, [this](const QString& k) { return LogEdit_TextField_RST_Sent_KeyDown(k); }, [this] { LogEdit_TextField_RST_Sent_LostFocus(); });
    route(c_.LogEdit_TextField_RST_Rcvd, [this](const QString& k) { return LogEdit_TextField_RST_Rcvd_KeyDown(k); }, [this] { LogEdit_TextField_RST_Rcvd_LostFocus(); });
    route(c_.LogEdit_TextField_TX_Pwr, [this](const QString& k) { return LogEdit_TextField_TX_Pwr_KeyDown(k); }, [this] { LogEdit_TextField_TX_Pwr_LostFocus(); });
    route(c_.LogEdit_TextField_Comment, [this](const QString& k) { return LogEdit_TextField_Comment_KeyDown(k); }, [this] { LogEdit_TextField_Comment_LostFocus(); });
    route(c_.LogEdit_TextField_Band, [this](const QString& k) { return LogEdit_TextField_Band_KeyDown(k); }, [this] { LogEdit_TextField_Band_LostFocus(); });
    route(c_.LogEdit_TextField_RX_Pwr, [this](const QString& k) { return LogEdit_TextField_RX_Pwr_KeyDown(k); }, [this] { LogEdit_TextField_RX_Pwr_LostFocus(); });
    route(c_.LogEdit_TextField_Time_Off, [this](const QString& k) { return LogEdit_TextField_Time_Off_KeyDown(k); }, [this] { LogEdit_TextField_Time_Off_LostFocus(); });
    route(c_.LogEdit_TextField_Station_Call, [this](const QString& k) { return LogEdit_TextField_Station_Call_KeyDown(k); }, [this] { LogEdit_TextField_Station_Call_LostFocus(); });
    route(c_.LogEdit_TextField_Operator_Call, [this](const QString& k) { return LogEdit_TextField_Operator_Call_KeyDown(k); }, [this] { LogEdit_TextField_Operator_Call_LostFocus(); });
    route(c_.LogEdit_TextField_GridSquare, [this](const QString& k) { return LogEdit_TextField_GridSquare_KeyDown(k); }, [this] { LogEdit_TextField_GridSquare_LostFocus(); });
    route(c_.LogEdit_TextField_ContestID, [this](const QString& k) { return LogEdit_TextField_ContestID_KeyDown(k); }, [this] { LogEdit_TextField_ContestID_LostFocus(); });
    // A box a button showed may have taken the focus from a field whose leave
    // actions then wait for the focus to be seen elsewhere.
    const std::pair<QPushButton*, void (LogEdit::*)()> buttons[] = {
        {c_.LogEdit_PushButton_Save_Changes, &LogEdit::LogEdit_PushButton_Save_Changes_Action},
        {c_.LogEdit_PushButton_Cancel, &LogEdit::LogEdit_PushButton_Cancel_Action},
        {c_.LogEdit_PushButton_Check_Call, &LogEdit::LogEdit_PushButton_Check_Call_Action},
        {c_.LogEdit_PushButton_Check_TRELK, &LogEdit::LogEdit_PushButton_Check_TRELK_Action},
        {c_.LogEdit_PushButton_QRZ, &LogEdit::LogEdit_PushButton_QRZ_Action},
        {c_.LogEdit_PushButton_QSO_Notes, &LogEdit::LogEdit_PushButton_QSO_Notes_Action},
    };
    // The member-function pointer is copied into the lambda as a, because the local buttons array
    // is gone once this method returns.
    for (const auto& [button, action] : buttons)
        connect(button, &QPushButton::clicked, this, [this, a = action] {
            (this->*a)();
            // Settling comes after the action, so a leave owed by a field whose focus was taken by
            // a box the action showed is handed over only once the action has finished.
            owedLeave_.settle(this);
        });
}

// Enter (3) and Return (13), and in the comment field Tab (9), move the focus on.
bool LogEdit::chainKey(const QString& key, QWidget* next, bool tabToo) {
    // An empty key gives code 0, which matches none of the three codes, so the key is reported as
    // unused.
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    // Any other key returns false, leaving it to the field as typed text. Tab counts only when
    // tabToo is set, and only the comment field sets it.
    if (code != 3 && code != 13 && !(tabToo && code == 9)) return false;
    // TabFocusReason makes the move look like a Tab press to whatever watches the focus, so the
    // field being left gets an ordinary focus-out.
    next->setFocus(Qt::TabFocusReason);
    return true;
}

// The Enter chain runs Date, Time, Freq, Call, TRELK, RST Sent, RST Rcvd, City, State, Country,
// Name, GridSquare, TX Pwr, RX Pwr, Time Off, Comment, Station Call, Operator Call, ContestID and
// then the Save Changes button. Band is not in the chain, and leaving it also jumps to Call.
bool LogEdit::LogEdit_TextField_Date_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_Time); }
bool LogEdit::LogEdit_TextField_Time_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_Freq); }
bool LogEdit::LogEdit_TextField_Freq_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_Call); }
bool LogEdit::LogEdit_TextField_Call_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_TRELK); }
bool LogEdit::LogEdit_TextField_Name_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_GridSquare); }
bool LogEdit::LogEdit_TextField_TRELK_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_RST_Sent); }
bool LogEdit::LogEdit_TextField_City_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_State); }
bool LogEdit::LogEdit_TextField_State_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_Country); }
bool LogEdit::LogEdit_TextField_Country_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_Name); }
bool LogEdit::LogEdit_TextField_RST_Sent_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_RST_Rcvd); }
bool LogEdit::LogEdit_TextField_RST_Rcvd_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_City); }
bool LogEdit::LogEdit_TextField_TX_Pwr_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_RX_Pwr); }
// The only field where Tab also moves on, going to Station Call as Enter does.
bool LogEdit::LogEdit_TextField_Comment_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_Station_Call, true); }
bool LogEdit::LogEdit_TextField_Band_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_Call); }
bool LogEdit::LogEdit_TextField_RX_Pwr_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_Time_Off); }
bool LogEdit::LogEdit_TextField_Time_Off_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_Comment); }
bool LogEdit::LogEdit_TextField_Station_Call_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_Operator_Call); }
bool LogEdit::LogEdit_TextField_Operator_Call_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_ContestID); }
bool LogEdit::LogEdit_TextField_GridSquare_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_TextField_TX_Pwr); }
// The chain ends on the Save Changes button, so Enter in the last field only moves the focus and
// does not save.
bool LogEdit::LogEdit_TextField_ContestID_KeyDown(const QString& key) { return chainKey(key, c_.LogEdit_PushButton_Save_Changes); }

// Each Open gives one field the program's font. There is one per field, and there is no Open for
// the buttons.
void LogEdit::LogEdit_TextField_Date_Open() { ui::applyProgramFont(c_.LogEdit_TextField_Date); }
void LogEdit::LogEdit_TextField_Time_Open() { ui::applyProgramFont(c_.LogEdit_TextField_Time); }
void LogEdit::LogEdit_TextField_Freq_Open() { ui::applyProgramFont(c_.LogEdit_TextField_Freq); }
void LogEdit::LogEdit_TextField_Call_Open() { ui::applyProgramFont(c_.LogEdit_TextField_Call); }
void LogEdit::LogEdit_TextField_Name_Open() { ui::applyProgramFont(c_.LogEdit_TextField_Name); }
void LogEdit::LogEdit_TextField_TRELK_Open() { ui::applyProgramFont(c_.LogEdit_TextField_TRELK); }
void LogEdit::LogEdit_TextField_City_Open() { ui::applyProgramFont(c_.LogEdit_TextField_City); }
void LogEdit::LogEdit_TextField_State_Open() { ui::applyProgramFont(c_.LogEdit_TextField_State); }
void LogEdit::LogEdit_TextField_Country_Open() { ui::applyProgramFont(c_.LogEdit_TextField_Country); }
void LogEdit::LogEdit_TextField_RST_Sent_Open() { ui::applyProgramFont(c_.LogEdit_TextField_RST_Sent); }
void LogEdit::LogEdit_TextField_RST_Rcvd_Open() { ui::applyProgramFont(c_.LogEdit_TextField_RST_Rcvd); }
void LogEdit::LogEdit_TextField_TX_Pwr_Open() { ui::applyProgramFont(c_.LogEdit_TextField_TX_Pwr); }
void LogEdit::LogEdit_TextField_Comment_Open() { ui::applyProgramFont(c_.LogEdit_TextField_Comment); }
void LogEdit::LogEdit_TextField_Band_Open() { ui::applyProgramFont(c_.LogEdit_TextField_Band); }
void LogEdit::LogEdit_TextField_RX_Pwr_Open() { ui::applyProgramFont(c_.LogEdit_TextField_RX_Pwr); }
void LogEdit::LogEdit_TextField_Time_Off_Open() { ui::applyProgramFont(c_.LogEdit_TextField_Time_Off); }
void LogEdit::LogEdit_TextField_Station_Call_Open() { ui::applyProgramFont(c_.LogEdit_TextField_Station_Call); }
void LogEdit::LogEdit_TextField_Operator_Call_Open() { ui::applyProgramFont(c_.LogEdit_TextField_Operator_Call); }
void LogEdit::LogEdit_TextField_GridSquare_Open() { ui::applyProgramFont(c_.LogEdit_TextField_GridSquare); }
void LogEdit::LogEdit_TextField_ContestID_Open() { ui::applyProgramFont(c_.LogEdit_TextField_ContestID); }

// Each leave handler ends here, so the form gate always sees the text after that field's clean-up.
// The gate's answer is not used here.
void LogEdit::runGate() { Globals::OkayToLog(QStringLiteral("LogEdit")); }

// Upper-cases before trimming and always writes the text back, even when nothing changed. For
// example, "  w1ab " becomes "W1AB".
void LogEdit::trimField(QLineEdit* f, bool upper) {
    QString t = f->text();
    if (upper) t = t.toUpper();
    f->setText(t.trimmed());
}

// An empty field is filled with the current UTC time only when fillNow is set, so an empty Time
// becomes "hh:mm:ssZ" and an empty Time Off stays empty.
void LogEdit::cleanTime(QLineEdit* f, bool fillNow) {
    if (f->text().isEmpty()) {
        if (fillNow) f->setText(logentry::shownTime(platform::utcNow()));
        return;
    }
    // Upper-casing first turns a trailing "z" into "Z" before FormatTime reads it. For example, "
    // 1230z" reaches FormatTime as "1230Z".
    trimField(f, true);
    f->setText(Globals::FormatTime(f->text()));
}

// Power text is trimmed but keeps its letter case before normalisedPower rewrites it.
void LogEdit::cleanPower(QLineEdit* f) {
    trimField(f, false);
    f->setText(logentry::normalisedPower(f->text()));
}

void LogEdit::LogEdit_TextField_Date_LostFocus() {
    QLineEdit* f = c_.LogEdit_TextField_Date;
    // "Today" is the UTC date, matching the UTC time that cleanTime fills in.
    const QDate today = platform::utcNow().date();
    if (f->text().isEmpty()) {
        f->setText(membership::formatShownDate(today));
    } else {
        // A date that cannot be read, or one later than today, is left exactly as typed. Only a
        // valid date up to today is rewritten in the shown format.
        const QDate d = membership::parseShownDate(f->text());
        if (d.isValid() && d <= today) f->setText(membership::formatShownDate(d));
    }
    runGate();
}

void LogEdit::LogEdit_TextField_Time_LostFocus() {
    cleanTime(c_.LogEdit_TextField_Time, true);
    runGate();
}

void LogEdit::LogEdit_TextField_Time_Off_LostFocus() {
    cleanTime(c_.LogEdit_TextField_Time_Off, false);
    runGate();
}

void LogEdit::LogEdit_TextField_Freq_LostFocus() {
    QLineEdit* band = c_.LogEdit_TextField_Band;
    const QString text = c_.LogEdit_TextField_Freq->text();
    // An empty frequency leaves the band to be typed, so the Band field is enabled and given the
    // focus after the gate has run.
    if (text.isEmpty()) {
        runGate();
        band->setEnabled(true);
        band->setFocus(Qt::OtherFocusReason);
        return;
    }
    double v = membership::freqTextToMHz(text);
    // A value above 1300 is taken as kHz. For example, "14070" gives 14070, which becomes 14.07
    // MHz before the check.
    if (v > 1300.0) v /= 1000.0;  // typed in kHz
    // Fifteen significant digits carry the value over without rounding it away, for example 14.07
    // rather than 14.1. The check's answer decides where the focus goes next.
    const bool inBand = Globals::Valid_Freq(QStringLiteral("LogEdit"), QString::number(v, 'g', 15));
    runGate();
    // A frequency inside a band locks the Band field and moves on to Call. Otherwise Band is
    // unlocked and takes the focus so the band can be typed. Either way this leave handler moves
    // the focus itself.
    band->setEnabled(!inBand);
    if (inBand)
        c_.LogEdit_TextField_Call->setFocus(Qt::OtherFocusReason);
    else
        band->setFocus(Qt::OtherFocusReason);
}

void LogEdit::LogEdit_TextField_Call_LostFocus() {
    trimField(c_.LogEdit_TextField_Call, true);
    // The lookup runs after trimming, so the previous-entries search uses the upper-cased call
    // together with whatever text Band holds at that moment.
    ListMatchingLogEntries(c_.LogEdit_TextField_Call->text(), c_.LogEdit_TextField_Band->text());
    runGate();
}

void LogEdit::LogEdit_TextField_State_LostFocus() {
    trimField(c_.LogEdit_TextField_State, true);
    // Country is filled only while empty, so a country already typed is never overwritten. The
    // state must be exactly two characters. For example, "ny " trims to "NY", and if found in the
    // US list it gives "United States".
    if (c_.LogEdit_TextField_Country->text().isEmpty()) {
        const QString country = logentry::countryOfState(c_.LogEdit_TextField_State->text());
        if (!country.isEmpty()) c_.LogEdit_TextField_Country->setText(country);
    }
    runGate();
}

void LogEdit::LogEdit_TextField_Band_LostFocus() {
    // completeBand upper-cases and adds the unit. For example, "20" becomes "20M", "70" becomes
    // "70CM", "2m" becomes "2M", and empty stays empty.
    c_.LogEdit_TextField_Band->setText(logentry::completeBand(c_.LogEdit_TextField_Band->text()));
    runGate();
}

void LogEdit::LogEdit_TextField_TX_Pwr_LostFocus() {
    // TX and RX power share cleanPower, so both fields follow the same normalisedPower rules.
    cleanPower(c_.LogEdit_TextField_TX_Pwr);
    runGate();
}

void LogEdit::LogEdit_TextField_RX_Pwr_LostFocus() {
    cleanPower(c_.LogEdit_TextField_RX_Pwr);
    runGate();
}

// Trimmed and upper-cased.
void LogEdit::LogEdit_TextField_TRELK_LostFocus() {
    trimField(c_.LogEdit_TextField_TRELK, true);
    runGate();
}
// Upper-casing makes a report such as "5nn" read "5NN".
void LogEdit::LogEdit_TextField_RST_Sent_LostFocus() {
    trimField(c_.LogEdit_TextField_RST_Sent, true);
    runGate();
}
void LogEdit::LogEdit_TextField_RST_Rcvd_LostFocus() {
    trimField(c_.LogEdit_TextField_RST_Rcvd, true);
    runGate();
}

// Trimmed only (the station and operator calls upper-case while typed).
void LogEdit::LogEdit_TextField_Name_LostFocus() {
    trimField(c_.LogEdit_TextField_Name, false);
    runGate();
}
void LogEdit::LogEdit_TextField_City_LostFocus() {
    trimField(c_.LogEdit_TextField_City, false);
    runGate();
}
void LogEdit::LogEdit_TextField_Country_LostFocus() {
    trimField(c_.LogEdit_TextField_Country, false);
    runGate();
}
void LogEdit::LogEdit_TextField_Comment_LostFocus() {
    trimField(c_.LogEdit_TextField_Comment, false);
    runGate();
}
void LogEdit::LogEdit_TextField_Station_Call_LostFocus() {
    trimField(c_.LogEdit_TextField_Station_Call, false);
    runGate();
}
void LogEdit::LogEdit_TextField_Operator_Call_LostFocus() {
    trimField(c_.LogEdit_TextField_Operator_Call, false);
    runGate();
}
void LogEdit::LogEdit_TextField_GridSquare_LostFocus() {
    trimField(c_.LogEdit_TextField_GridSquare, false);
    runGate();
}
void LogEdit::LogEdit_TextField_ContestID_LostFocus() {
    trimField(c_.LogEdit_TextField_ContestID, false);
    runGate();
}

}  // namespace logedit
