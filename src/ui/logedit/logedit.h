// The log edit window: corrects one stored contact, lists the station's other
// contacts, checks the member data, and saves the contact as a new row.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

#include "membership/qso_form.h"
#include "ui/common/field_leave.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace logedit {

// Edits one stored contact. The window is a QWidget for display and also a membership::QsoForm, so
// the member-data gate reads fields, paints backgrounds and turns commit on and off through the
// five overrides declared below rather than through the controls. Saving never edits the old row
// in place: the form becomes a new row that replaces the contact keyed by G_Edit_Row_DB_Key, and
// loaded_ and saved_ allow that only once per window.
class LogEdit : public QWidget, public membership::QsoForm {
    Q_OBJECT
public:
    LogEdit();
    ~LogEdit() override;

    // --- controls, by name ---
    QLineEdit* LogEdit_TextField_Date() const { return c_.LogEdit_TextField_Date; }
    QLineEdit* LogEdit_TextField_Time() const { return c_.LogEdit_TextField_Time; }
    QLineEdit* LogEdit_TextField_Freq() const { return c_.LogEdit_TextField_Freq; }
    QLabel* LogEdit_Label_Date() const { return c_.LogEdit_Label_Date; }
    QLabel* LogEdit_Label_Time() const { return c_.LogEdit_Label_Time; }
    QLabel* LogEdit_Label_Freq() const { return c_.LogEdit_Label_Freq; }
    QLineEdit* LogEdit_TextField_Call() const { return c_.LogEdit_TextField_Call; }
    QLineEdit* LogEdit_TextField_Name() const { return c_.LogEdit_TextField_Name; }
    // TRELK is the member-number field. Check TRELK looks a member up by its text and writes NONE
    // into it when none is found. Check Call writes NONE there when the call belongs to no member.
    QLineEdit* LogEdit_TextField_TRELK() const { return c_.LogEdit_TextField_TRELK; }
    QLabel* LogEdit_Label_Call() const { return c_.LogEdit_Label_Call; }
    QLabel* LogEdit_Label_Name() const { return c_.LogEdit_Label_Name; }
    QLabel* LogEdit_Label_TRELK() const { return c_.LogEdit_Label_TRELK; }
    QLineEdit* LogEdit_TextField_City() const { return c_.LogEdit_TextField_City; }
    QLineEdit* LogEdit_TextField_State() const { return c_.LogEdit_TextField_State; }
    QLineEdit* LogEdit_TextField_Country() const { return c_.LogEdit_TextField_Country; }
    QLabel* LogEdit_Label_City() const { return c_.LogEdit_Label_City; }
    QLabel* LogEdit_Label_State() const { return c_.LogEdit_Label_State; }
    QLabel* LogEdit_Label_Country() const { return c_.LogEdit_Label_Country; }
    QLineEdit* LogEdit_TextField_RST_Sent() const { return c_.LogEdit_TextField_RST_Sent; }
    QLineEdit* LogEdit_TextField_RST_Rcvd() const { return c_.LogEdit_TextField_RST_Rcvd; }
    QLineEdit* LogEdit_TextField_TX_Pwr() const { return c_.LogEdit_TextField_TX_Pwr; }
    QLabel* LogEdit_Label_RST_Sent() const { return c_.LogEdit_Label_RST_Sent; }
    QLabel* LogEdit_Label_RST_Rcvd() const { return c_.LogEdit_Label_RST_Rcvd; }
    QLabel* LogEdit_Label_TX_Pwr() const { return c_.LogEdit_Label_TX_Pwr; }
    // This is a table, not a list box. ListMatchingLogEntries turns it either into a one-cell
    // message with the header hidden, or into six columns of earlier contacts with a visible
    // header.
    QTableWidget* LogEdit_ListBox() const { return c_.LogEdit_ListBox; }
    QLineEdit* LogEdit_TextField_Comment() const { return c_.LogEdit_TextField_Comment; }
    QLabel* LogEdit_Label_Comment() const { return c_.LogEdit_Label_Comment; }
    // After a successful save the Save action disables this button, and saved_ also refuses any
    // second press.
    QPushButton* LogEdit_PushButton_Save_Changes() const { return c_.LogEdit_PushButton_Save_Changes; }
    QLabel* LogEdit_Label_Freq_Format() const { return c_.LogEdit_Label_Freq_Format; }
    QLineEdit* LogEdit_TextField_Band() const { return c_.LogEdit_TextField_Band; }
    QLabel* LogEdit_Label_Band() const { return c_.LogEdit_Label_Band; }
    QPushButton* LogEdit_PushButton_Cancel() const { return c_.LogEdit_PushButton_Cancel; }
    QLineEdit* LogEdit_TextField_RX_Pwr() const { return c_.LogEdit_TextField_RX_Pwr; }
    QLabel* LogEdit_Label_RX_Pwr() const { return c_.LogEdit_Label_RX_Pwr; }
    QPushButton* LogEdit_PushButton_Check_Call() const { return c_.LogEdit_PushButton_Check_Call; }
    QFrame* Separator1() const { return c_.Separator1; }
    QPushButton* LogEdit_PushButton_Check_TRELK() const { return c_.LogEdit_PushButton_Check_TRELK; }
    QLabel* LogEdit_Label_PreviousQSOs() const { return c_.LogEdit_Label_PreviousQSOs; }
    QPushButton* LogEdit_PushButton_QRZ() const { return c_.LogEdit_PushButton_QRZ; }
    // A QSL box counts as ticked only when fully checked; an unchecked or partially checked box is
    // saved as cleared.
    QCheckBox* LogEdit_CheckBox_QSL_Rcvd() const { return c_.LogEdit_CheckBox_QSL_Rcvd; }
    QLabel* LogEdit_Label_QSL_Status() const { return c_.LogEdit_Label_QSL_Status; }
    QCheckBox* LogEdit_CheckBox_QSL_Sent() const { return c_.LogEdit_CheckBox_QSL_Sent; }
    QPushButton* LogEdit_PushButton_QSO_Notes() const { return c_.LogEdit_PushButton_QSO_Notes; }
    // Time_Off is saved as the contact's timeOff, separately from the start time.
    QLineEdit* LogEdit_TextField_Time_Off() const { return c_.LogEdit_TextField_Time_Off; }
    QLabel* LogEdit_Label_Time_End() const { return c_.LogEdit_Label_Time_End; }
    // The station and operator calls are saved with the contact, and neither Check Call nor Check
    // TRELK ever fills them.
    QLineEdit* LogEdit_TextField_Station_Call() const { return c_.LogEdit_TextField_Station_Call; }
    QLineEdit* LogEdit_TextField_Operator_Call() const { return c_.LogEdit_TextField_Operator_Call; }
    QLabel* LogEdit_Label_Station_Callsign() const { return c_.LogEdit_Label_Station_Callsign; }
    QFrame* Separator2() const { return c_.Separator2; }
    QLabel* LogEdit_Label_Operator_Callsign() const { return c_.LogEdit_Label_Operator_Callsign; }
    QLabel* LogEdit_Label_GridSquare() const { return c_.LogEdit_Label_GridSquare; }
    QLineEdit* LogEdit_TextField_GridSquare() const { return c_.LogEdit_TextField_GridSquare; }
    QLabel* LogEdit_Label_ContestID() const { return c_.LogEdit_Label_ContestID; }
    QLineEdit* LogEdit_TextField_ContestID() const { return c_.LogEdit_TextField_ContestID; }

    // --- text field handlers: Enter/Return chain, clean-up on leaving, font ---
    bool LogEdit_TextField_Date_KeyDown(const QString& key);
    // KeyDown and LostFocus have the same shapes as Routes' keyDown and lostFocus callbacks, so
    // each field's pair can be stored in routes_ under that field.
    void LogEdit_TextField_Date_LostFocus();
    void LogEdit_TextField_Date_Open();
    bool LogEdit_TextField_Time_KeyDown(const QString& key);
    void LogEdit_TextField_Time_LostFocus();
    void LogEdit_TextField_Time_Open();
    bool LogEdit_TextField_Freq_KeyDown(const QString& key);
    void LogEdit_TextField_Freq_LostFocus();
    void LogEdit_TextField_Freq_Open();
    bool LogEdit_TextField_Call_KeyDown(const QString& key);
    void LogEdit_TextField_Call_LostFocus();
    void LogEdit_TextField_Call_Open();
    bool LogEdit_TextField_Name_KeyDown(const QString& key);
    void LogEdit_TextField_Name_LostFocus();
    void LogEdit_TextField_Name_Open();
    bool LogEdit_TextField_TRELK_KeyDown(const QString& key);
    void LogEdit_TextField_TRELK_LostFocus();
    void LogEdit_TextField_TRELK_Open();
    bool LogEdit_TextField_City_KeyDown(const QString& key);
    void LogEdit_TextField_City_LostFocus();
    void LogEdit_TextField_City_Open();
    bool LogEdit_TextField_State_KeyDown(const QString& key);
    void LogEdit_TextField_State_LostFocus();
    void LogEdit_TextField_State_Open();
    bool LogEdit_TextField_Country_KeyDown(const QString& key);
    void LogEdit_TextField_Country_LostFocus();
    void LogEdit_TextField_Country_Open();
    bool LogEdit_TextField_RST_Sent_KeyDown(const QString& key);
    void LogEdit_TextField_RST_Sent_LostFocus();
    void LogEdit_TextField_RST_Sent_Open();
    bool LogEdit_TextField_RST_Rcvd_KeyDown(const QString& key);
    void LogEdit_TextField_RST_Rcvd_LostFocus();
    void LogEdit_TextField_RST_Rcvd_Open();
    bool LogEdit_TextField_TX_Pwr_KeyDown(const QString& key);
    void LogEdit_TextField_TX_Pwr_LostFocus();
    void LogEdit_TextField_TX_Pwr_Open();
    bool LogEdit_TextField_Comment_KeyDown(const QString& key);
    void LogEdit_TextField_Comment_LostFocus();
    void LogEdit_TextField_Comment_Open();
    bool LogEdit_TextField_Band_KeyDown(const QString& key);
    void LogEdit_TextField_Band_LostFocus();
    void LogEdit_TextField_Band_Open();
    bool LogEdit_TextField_RX_Pwr_KeyDown(const QString& key);
    void LogEdit_TextField_RX_Pwr_LostFocus();
    void LogEdit_TextField_RX_Pwr_Open();
    bool LogEdit_TextField_Time_Off_KeyDown(const QString& key);
    void LogEdit_TextField_Time_Off_LostFocus();
    void LogEdit_TextField_Time_Off_Open();
    bool LogEdit_TextField_Station_Call_KeyDown(const QString& key);
    void LogEdit_TextField_Station_Call_LostFocus();
    void LogEdit_TextField_Station_Call_Open();
    bool LogEdit_TextField_Operator_Call_KeyDown(const QString& key);
    void LogEdit_TextField_Operator_Call_LostFocus();
    void LogEdit_TextField_Operator_Call_Open();
    bool LogEdit_TextField_GridSquare_KeyDown(const QString& key);
    void LogEdit_TextField_GridSquare_LostFocus();
    void LogEdit_TextField_GridSquare_Open();
    bool LogEdit_TextField_ContestID_KeyDown(const QString& key);
    void LogEdit_TextField_ContestID_LostFocus();
    void LogEdit_TextField_ContestID_Open();

    // Only applies the program font. The table's columns and rows are set each time
    // ListMatchingLogEntries runs.
    void LogEdit_ListBox_Open();
    // Refused after a save (saved_) or when nothing was loaded (loaded_). Otherwise it builds a
    // row from every field, replaces the edited contact with it, backs the log up, advances
    // G_Log_DB_DB_Key and closes the window.
    void LogEdit_PushButton_Save_Changes_Action();
    void LogEdit_PushButton_Cancel_Action();
    // Both checks uppercase and trim their own field, and do nothing more when it is empty or no
    // member data is open. Each writes NONE into the TRELK field for an unknown member and
    // finishes by rebuilding the previous-contacts table.
    void LogEdit_PushButton_Check_Call_Action();
    void LogEdit_PushButton_Check_TRELK_Action();
    // Opens nothing when ui::callLookupUrl gives an empty URL for the Call field.
    void LogEdit_PushButton_QRZ_Action();
    // Refused while any notes window is open or while the Call field is empty. Otherwise it passes
    // the call and TRELK number through globals and marks this window as the notes window's
    // opener.
    void LogEdit_PushButton_QSO_Notes_Action();

    // --- window events ---
    void Event_Open();
    void Event_Close();
    // True refuses the close (while a notes window opened from here is open).
    bool Event_CancelClose(bool appQuitting);

    // Rebuilds the previous-contacts list for the call's leading call.
    void ListMatchingLogEntries(const QString& call, const QString& band);

    // --- the form as the gate sees it ---
    QString fieldText(membership::QsoField field) const override;
    // The gate names fields by membership::QsoField, and field() maps such a name to this window's
    // line edit.
    void setFieldText(membership::QsoField field, const QString& text) override;
    void setFieldBackground(membership::QsoField field, const QColor& color) override;
    // These two let the gate decide whether committing is allowed and whether it is the default
    // action. saved_ separately blocks a repeat save whatever the gate decides.
    void setCommitEnabled(bool enabled) override;
    void setCommitDefault(bool isDefault) override;

    // The field's current background colour (as the gate painted it).
    static QColor fieldBackground(const QLineEdit* field);

protected:
    // routes_ is keyed by QObject*, the same type that eventFilter receives as the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Every control pointer starts as nullptr, and the accessors above return it unchecked, so
    // they give nullptr until it is set.
    struct Controls {
        QLineEdit* LogEdit_TextField_Date = nullptr;
        QLineEdit* LogEdit_TextField_Time = nullptr;
        QLineEdit* LogEdit_TextField_Freq = nullptr;
        QLabel* LogEdit_Label_Date = nullptr;
        QLabel* LogEdit_Label_Time = nullptr;
        QLabel* LogEdit_Label_Freq = nullptr;
        QLineEdit* LogEdit_TextField_Call = nullptr;
        QLineEdit* LogEdit_TextField_Name = nullptr;
        QLineEdit* LogEdit_TextField_TRELK = nullptr;
        QLabel* LogEdit_Label_Call = nullptr;
        QLabel* LogEdit_Label_Name = nullptr;
        QLabel* LogEdit_Label_TRELK = nullptr;
        QLineEdit* LogEdit_TextField_City = nullptr;
        QLineEdit* LogEdit_TextField_State = nullptr;
        QLineEdit* LogEdit_TextField_Country = nullptr;
        QLabel* LogEdit_Label_City = nullptr;
        QLabel* LogEdit_Label_State = nullptr;
        QLabel* LogEdit_Label_Country = nullptr;
        QLineEdit* LogEdit_TextField_RST_Sent = nullptr;
        QLineEdit* LogEdit_TextField_RST_Rcvd = nullptr;
        QLineEdit* LogEdit_TextField_TX_Pwr = nullptr;
        QLabel* LogEdit_Label_RST_Sent = nullptr;
        QLabel* LogEdit_Label_RST_Rcvd = nullptr;
        QLabel* LogEdit_Label_TX_Pwr = nullptr;
        QTableWidget* LogEdit_ListBox = nullptr;
        QLineEdit* LogEdit_TextField_Comment = nullptr;
        QLabel* LogEdit_Label_Comment = nullptr;
        QPushButton* LogEdit_PushButton_Save_Changes = nullptr;
        QLabel* LogEdit_Label_Freq_Format = nullptr;
        QLineEdit* LogEdit_TextField_Band = nullptr;
        QLabel* LogEdit_Label_Band = nullptr;
        QPushButton* LogEdit_PushButton_Cancel = nullptr;
        QLineEdit* LogEdit_TextField_RX_Pwr = nullptr;
        QLabel* LogEdit_Label_RX_Pwr = nullptr;
        QPushButton* LogEdit_PushButton_Check_Call = nullptr;
        QFrame* Separator1 = nullptr;
        QPushButton* LogEdit_PushButton_Check_TRELK = nullptr;
        QLabel* LogEdit_Label_PreviousQSOs = nullptr;
        QPushButton* LogEdit_PushButton_QRZ = nullptr;
        QCheckBox* LogEdit_CheckBox_QSL_Rcvd = nullptr;
        QLabel* LogEdit_Label_QSL_Status = nullptr;
        QCheckBox* LogEdit_CheckBox_QSL_Sent = nullptr;
        QPushButton* LogEdit_PushButton_QSO_Notes = nullptr;
        QLineEdit* LogEdit_TextField_Time_Off = nullptr;
        QLabel* LogEdit_Label_Time_End = nullptr;
        QLineEdit* LogEdit_TextField_Station_Call = nullptr;
        QLineEdit* LogEdit_TextField_Operator_Call = nullptr;
        QLabel* LogEdit_Label_Station_Callsign = nullptr;
        QFrame* Separator2 = nullptr;
        QLabel* LogEdit_Label_Operator_Callsign = nullptr;
        QLabel* LogEdit_Label_GridSquare = nullptr;
        QLineEdit* LogEdit_TextField_GridSquare = nullptr;
        QLabel* LogEdit_Label_ContestID = nullptr;
        QLineEdit* LogEdit_TextField_ContestID = nullptr;
    };
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void createControl(int index);
    void connectHandlers();
    QLineEdit* field(membership::QsoField f) const;
    bool chainKey(const QString& key, QWidget* next, bool tabToo = false);
    void runGate();
    void trimField(QLineEdit* f, bool upper);
    void cleanTime(QLineEdit* f, bool fillNow);
    void cleanPower(QLineEdit* f);
    void loadForm();
    bool checkPreventsSave();

    // Both callbacks of a field may be empty std::function objects, and calling an empty one
    // throws std::bad_function_call.
    struct Routes {
        std::function<bool(const QString&)> keyDown;
        std::function<void()> lostFocus;
    };

    // The controls are reached from outside only through the const accessors, which hand out the
    // pointers themselves.
    Controls c_;
    QHash<QObject*, Routes> routes_;
    bool loaded_ = false;  // the contact of G_Edit_Row_DB_Key is in the form
    bool saved_ = false;   // this window's contact has been saved (a second save would duplicate it)
    bool closing_ = false;
    ui::OwedLeave owedLeave_;
};

}  // namespace logedit

// The open log edit window; creates it (loading G_Edit_Row_DB_Key) and shows it
// when none is open.
logedit::LogEdit* LogEdit();
// The open log edit window, or nullptr, without ever creating one.
logedit::LogEdit* LogEditIfOpen();

namespace logedit {
// Shows the log edit window for G_Edit_Row_DB_Key; modal returns once it has closed.
void showLogEdit(bool modal);
}  // namespace logedit
