// The QSO entry window: the one window in which the operator types each contact.
// It carries the form (fields, keyboard flow, clock, modes) and the logging, look-up,
// radio and notes handlers; the handlers are split over the logentry_*.cpp files.
#pragma once

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "membership/qso_form.h"
#include "ui/common/field_leave.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPainter;
class QPushButton;
class QTableWidget;
class QTimer;

namespace logentry {

class LogEntry;

// The window's own menu bar with its one menu "Shortcuts"; one instance for the run.
class LogEntryMenu : public QObject {
    Q_OBJECT
public:
    LogEntryMenu();
    QMenuBar* bar() const { return bar_; }
    // The menu title entry or item of that name (ShortcutsMenu, ShortcutsClearAll1, ...).
    QAction* item(const QString& name) const;
    QMenu* shortcutsMenu() const { return menu_; }

private:
    void Untitled0();
    QMenuBar* bar_ = nullptr;
    QMenu* menu_ = nullptr;
};

// The entry window. Controls are reached through accessors named as the controls.
class LogEntry : public QWidget, public membership::QsoForm {
    Q_OBJECT
public:
    LogEntry();
    ~LogEntry() override;

    // --- control accessors, in the order of the window's control list ---
    QLineEdit* LogEntry_TextField_Date() const { return c_.Date; }
    QLineEdit* LogEntry_TextField_Time() const { return c_.Time; }
    QLineEdit* LogEntry_TextField_Freq() const { return c_.Freq; }
    QLabel* LogEntry_Label_Date() const { return c_.LDate; }
    QLabel* LogEntry_Label_Time() const { return c_.LTime; }
    QLabel* LogEntry_Label_Freq() const { return c_.LFreq; }
    QLineEdit* LogEntry_TextField_Call() const { return c_.Call; }
    QLineEdit* LogEntry_TextField_Name() const { return c_.Name; }
    QLineEdit* LogEntry_TextField_TRELK() const { return c_.TRELK; }
    QLabel* LogEntry_Label_Call() const { return c_.LCall; }
    QLabel* LogEntry_Label_Name() const { return c_.LName; }
    QLabel* LogEntry_Label_TRELK() const { return c_.LTRELK; }
    QLineEdit* LogEntry_TextField_City() const { return c_.City; }
    QLineEdit* LogEntry_TextField_State() const { return c_.State; }
    QLineEdit* LogEntry_TextField_Country() const { return c_.Country; }
    QLabel* LogEntry_Label_City() const { return c_.LCity; }
    QLabel* LogEntry_Label_State() const { return c_.LState; }
    QLabel* LogEntry_Label_Country() const { return c_.LCountry; }
    QLineEdit* LogEntry_TextField_RST_1() const { return c_.RST_1; }
    QLineEdit* LogEntry_TextField_RST_2() const { return c_.RST_2; }
    QLineEdit* LogEntry_TextField_TX_Pwr() const { return c_.TX_Pwr; }
    QLabel* LogEntry_Label_RST_1() const { return c_.LRST_1; }
    QLabel* LogEntry_Label_RST_2() const { return c_.LRST_2; }
    QLabel* LogEntry_Label_TX_Pwr() const { return c_.LTX_Pwr; }
    QTableWidget* LogEntry_ListBox() const { return c_.List; }
    QLineEdit* LogEntry_TextField_Comment() const { return c_.Comment; }
    QLabel* LogEntry_Label_Comment() const { return c_.LComment; }
    QPushButton* LogEntry_PushButton_Log_It() const { return c_.Log_It; }
    QLabel* LogEntry_Label_Freq_Format() const { return c_.LFreq_Format; }
    QCheckBox* LogEntry_CheckBox_TimeAuto() const { return c_.TimeAuto; }
    QCheckBox* LogEntry_CheckBox_FreqAuto() const { return c_.FreqAuto; }
    QPushButton* LogEntry_PushButton_Clear_All() const { return c_.Clear_All; }
    QLineEdit* LogEntry_TextField_Band() const { return c_.Band; }
    QLabel* LogEntry_Label_Band() const { return c_.LBand; }
    QCheckBox* LogEntry_CheckBox_AutoFill() const { return c_.AutoFill; }
    QPushButton* LogEntry_PushButton_Close() const { return c_.Close; }
    QTimer* Timer_Radio() const { return c_.TRadio; }
    QTimer* Timer_Date_Time() const { return c_.TDateTime; }
    QPushButton* LogEntry_PushButton_SaveLog() const { return c_.SaveLog; }
    QLineEdit* LogEntry_TextField_RX_Pwr() const { return c_.RX_Pwr; }
    QLabel* LogEntry_Label_TX_Pwr1() const { return c_.LTX_Pwr1; }
    QPushButton* LogEntry_PushButton_Check_Call() const { return c_.Check_Call; }
    QFrame* Separator1() const { return c_.Sep1; }
    QPushButton* LogEntry_PushButton_Check_TRELK() const { return c_.Check_TRELK; }
    QPushButton* LogEntry_PushButton_QRZ() const { return c_.QRZ; }
    QLabel* LogEntry_Label_PreviousQSOs() const { return c_.LPreviousQSOs; }
    QCheckBox* LogEntry_CheckBox_AutoLog() const { return c_.AutoLog; }
    QPushButton* LogEntry_PushButton_Now() const { return c_.Now; }
    QLabel* LogEntry_Label_QSYFreq() const { return c_.LQSYFreq; }
    QPushButton* LogEntry_PushButton_QSY() const { return c_.QSY; }
    QLineEdit* LogEntry_TextField_QSYFreq() const { return c_.QSYFreq; }
    QCheckBox* LogEntry_CheckBox_QSYAutoClear() const { return c_.QSYAutoClear; }
    QPushButton* LogEntry_PushButton_Run() const { return c_.Run; }
    QCheckBox* LogEntry_CheckBox_ShowPartialMatches() const { return c_.ShowPartialMatches; }
    QPushButton* LogEntry_PushButton_QSO_Notes() const { return c_.QSO_Notes; }
    QLineEdit* LogEntry_TextField_Time_Off() const { return c_.Time_Off; }
    QLabel* LogEntry_Label_Time_End() const { return c_.LTime_End; }
    QPushButton* LogEntry_PushButton_TimeEndNow() const { return c_.TimeEndNow; }
    QCheckBox* LogEntry_CheckBox_TimeEndWhenLogged() const { return c_.TimeEndWhenLogged; }
    QTimer* Timer_Notes_Check() const { return c_.TNotesCheck; }
    QLineEdit* LogEntry_TextField_GridSquare() const { return c_.GridSquare; }
    QLabel* LogEntry_Label_GridSquare() const { return c_.LGridSquare; }

    // --- window properties ---
    QPointer<QWidget> LastFocus;
    qint64 Radio_Read_Request_Count = 0;
    bool QSOTimer_Window_Opened = false;
    bool QSO_Start_Time_Set = false;

    // --- date and time (logentry_clock.cpp) ---
    void LogEntry_TextField_Date_LostFocus();
    bool LogEntry_TextField_Date_KeyDown(const QString& key);
    void LogEntry_TextField_Date_GotFocus();
    void LogEntry_TextField_Date_Open();
    void LogEntry_TextField_Time_GotFocus();
    void LogEntry_TextField_Time_LostFocus();
    bool LogEntry_TextField_Time_KeyDown(const QString& key);
    void LogEntry_TextField_Time_Open();
    void LogEntry_CheckBox_TimeAuto_Action();
    bool LogEntry_CheckBox_TimeAuto_MouseDown(qint64 x, qint64 y);
    void Timer_Date_Time_Action();
    void LogEntry_PushButton_Now_Action();
    bool LogEntry_PushButton_Now_MouseDown(qint64 x, qint64 y);

    // --- frequency and band (logentry_fields.cpp) ---
    void LogEntry_TextField_Freq_LostFocus();
    bool LogEntry_TextField_Freq_KeyDown(const QString& key);
    void LogEntry_TextField_Freq_GotFocus();
    void LogEntry_TextField_Freq_Open();
    void LogEntry_TextField_Band_GotFocus();
    void LogEntry_TextField_Band_LostFocus();
    bool LogEntry_TextField_Band_KeyDown(const QString& key);
    void LogEntry_TextField_Band_Open();
    void LogEntry_Label_Time_MouseEnter();
    void LogEntry_Label_Time_MouseExit();
    bool LogEntry_Label_Time_MouseDown(qint64 x, qint64 y);

    // --- contact fields (logentry_fields.cpp) ---
    bool LogEntry_TextField_Name_KeyDown(const QString& key);
    void LogEntry_TextField_Name_LostFocus();
    void LogEntry_TextField_Name_GotFocus();
    void LogEntry_TextField_Name_Open();
    bool LogEntry_TextField_TRELK_KeyDown(const QString& key);
    void LogEntry_TextField_TRELK_LostFocus();
    void LogEntry_TextField_TRELK_GotFocus();
    void LogEntry_TextField_TRELK_Open();
    bool LogEntry_TextField_City_KeyDown(const QString& key);
    void LogEntry_TextField_City_LostFocus();
    void LogEntry_TextField_City_GotFocus();
    void LogEntry_TextField_City_Open();
    bool LogEntry_TextField_State_KeyDown(const QString& key);
    void LogEntry_TextField_State_LostFocus();
    void LogEntry_TextField_State_GotFocus();
    void LogEntry_TextField_State_Open();
    bool LogEntry_TextField_Country_KeyDown(const QString& key);
    void LogEntry_TextField_Country_LostFocus();
    void LogEntry_TextField_Country_GotFocus();
    void LogEntry_TextField_Country_Open();
    bool LogEntry_TextField_RST_1_KeyDown(const QString& key);
    void LogEntry_TextField_RST_1_LostFocus();
    void LogEntry_TextField_RST_1_GotFocus();
    void LogEntry_TextField_RST_1_Open();
    bool LogEntry_TextField_RST_2_KeyDown(const QString& key);
    void LogEntry_TextField_RST_2_LostFocus();
    void LogEntry_TextField_RST_2_GotFocus();
    void LogEntry_TextField_RST_2_Open();
    bool LogEntry_TextField_TX_Pwr_KeyDown(const QString& key);
    void LogEntry_TextField_TX_Pwr_LostFocus();
    void LogEntry_TextField_TX_Pwr_GotFocus();
    void LogEntry_TextField_TX_Pwr_Open();
    bool LogEntry_TextField_RX_Pwr_KeyDown(const QString& key);
    void LogEntry_TextField_RX_Pwr_LostFocus();
    void LogEntry_TextField_RX_Pwr_GotFocus();
    void LogEntry_TextField_RX_Pwr_Open();
    bool LogEntry_TextField_Comment_KeyDown(const QString& key);
    void LogEntry_TextField_Comment_LostFocus();
    void LogEntry_TextField_Comment_GotFocus();
    void LogEntry_TextField_Comment_Open();

    // --- Clear All, Close (logentry_fields.cpp) ---
    void LogEntry_PushButton_Clear_All_Action();
    void LogEntry_PushButton_Close_Action();

    // --- mode, Time End, GridSquare (logentry_fields.cpp) ---
    bool LogEntry_PushButton_Run_MouseDown(qint64 x, qint64 y);
    void LogEntry_PushButton_Run_Action();
    void LogEntry_TextField_Time_Off_GotFocus();
    bool LogEntry_TextField_Time_Off_KeyDown(const QString& key);
    void LogEntry_TextField_Time_Off_LostFocus();
    void LogEntry_TextField_Time_Off_Open();
    bool LogEntry_PushButton_TimeEndNow_MouseDown(qint64 x, qint64 y);
    void LogEntry_PushButton_TimeEndNow_Action();
    bool LogEntry_CheckBox_TimeEndWhenLogged_MouseDown(qint64 x, qint64 y);
    void LogEntry_CheckBox_TimeEndWhenLogged_Action();
    void LogEntry_TextField_GridSquare_GotFocus();
    bool LogEntry_TextField_GridSquare_KeyDown(const QString& key);
    void LogEntry_TextField_GridSquare_LostFocus();
    void LogEntry_TextField_GridSquare_Open();

    // --- Log It, Save Log, Auto Log (logentry_logging.cpp) ---
    void LogEntry_PushButton_Log_It_Action();
    bool LogEntry_PushButton_SaveLog_MouseDown(qint64 x, qint64 y);
    bool LogEntry_CheckBox_AutoLog_MouseDown(qint64 x, qint64 y);
    void LogEntry_CheckBox_AutoLog_Action();

    // --- previous contacts (logentry_logging.cpp) ---
    void LogEntry_ListBox_Open();
    bool LogEntry_ListBox_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& cell);
    void LogEntry_ListBox_DoubleClick();
    bool LogEntry_CheckBox_ShowPartialMatches_MouseDown(qint64 x, qint64 y);
    void LogEntry_CheckBox_ShowPartialMatches_Action();

    // --- call field (logentry_logging.cpp) ---
    bool LogEntry_TextField_Call_KeyDown(const QString& key);
    void LogEntry_TextField_Call_LostFocus();
    void LogEntry_TextField_Call_GotFocus();
    void LogEntry_TextField_Call_TextChange();
    void LogEntry_TextField_Call_Open();

    // --- auto-fill and member checks (logentry_logging.cpp) ---
    bool LogEntry_CheckBox_AutoFill_MouseDown(qint64 x, qint64 y);
    void LogEntry_CheckBox_AutoFill_Action();
    void LogEntry_PushButton_Check_Call_Action();
    void LogEntry_PushButton_Check_TRELK_Action();
    bool LogEntry_PushButton_Check_TRELK_MouseDown(qint64 x, qint64 y);

    // --- radio, QSY, lookup, notes (logentry_radio.cpp) ---
    void LogEntry_CheckBox_FreqAuto_Action();
    bool LogEntry_CheckBox_FreqAuto_MouseDown(qint64 x, qint64 y);
    void Timer_Radio_Action();
    void LogEntry_PushButton_QSY_Action();
    bool LogEntry_TextField_QSYFreq_KeyDown(const QString& key);
    void LogEntry_TextField_QSYFreq_GotFocus();
    bool LogEntry_TextField_QSYFreq_MouseWheel(qint64 x, qint64 y, qint64 deltaX, qint64 deltaY);
    void LogEntry_TextField_QSYFreq_Open();
    bool LogEntry_TextField_QSYFreq_MouseDown(qint64 x, qint64 y);
    void LogEntry_CheckBox_QSYAutoClear_Action();
    bool LogEntry_CheckBox_QSYAutoClear_MouseDown(qint64 x, qint64 y);
    void LogEntry_PushButton_QRZ_Action();
    bool LogEntry_PushButton_QRZ_MouseDown(qint64 x, qint64 y);
    void LogEntry_PushButton_QSO_Notes_Action();
    bool LogEntry_PushButton_QSO_Notes_MouseDown(qint64 x, qint64 y);
    void Timer_Notes_Check_Action();

    // --- menu item accessors and handlers (logentry.cpp) ---
    QAction* ShortcutsMenu() const;
    QAction* ShortcutsWipeAll() const;
    QAction* ShortcutsQRZLookup() const;
    QAction* ShortcutsSaveEntry() const;
    QAction* ShortcutsCheckTRELKNumber() const;
    QAction* ShortcutsCheckMemberCall() const;
    QAction* ShortcutsEnterQSYFrequency() const;
    QAction* ShortcutsClearAll() const;
    QAction* ShortcutsClearAll1() const;
    void AddMenuHandlers();

    void Event_Open();
    void Event_Close();
    bool Event_CancelClose(bool appQuitting);

    bool _ShortcutsCheckMemberCall_Action();
    bool _ShortcutsCheckTRELKNumber_Action();
    bool _ShortcutsClearAll_Action();
    bool _ShortcutsQRZLookup_Action();
    bool _ShortcutsSaveEntry_Action();
    bool _ShortcutsClearAll1_Action();
    bool _ShortcutsEnterQSYFrequency_Action();
    bool _ShortcutsWipeAll_Action();

    // --- methods ---
    void SetDateTimeTextField();
    void GetFreqFromRadio();
    void ListMatchingLogEntries(const QString& call, const QString& band, bool partial);
    void AutoFillComment();
    void AutoFillFromCall(const QString& call);

    // Shows the window and brings it to the front.
    void Show();

    // --- the form as the field rules see it ---
    QString fieldText(membership::QsoField field) const override;
    void setFieldText(membership::QsoField field, const QString& text) override;
    void setFieldBackground(membership::QsoField field, const QColor& color) override;
    void setCommitEnabled(bool enabled) override;
    void setCommitDefault(bool isDefault) override;

    // The background colour a text field shows now.
    static QColor fieldBackground(const QLineEdit* field);

    // Values kept for the whole run, not per window.
    static QString& Last_Call();
    static bool& radio_read_failed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Controls {
        QLineEdit *Date = nullptr, *Time = nullptr, *Freq = nullptr, *Call = nullptr, *Name = nullptr,
                  *TRELK = nullptr, *City = nullptr, *State = nullptr, *Country = nullptr, *RST_1 = nullptr,
                  *RST_2 = nullptr, *TX_Pwr = nullptr, *Comment = nullptr, *Band = nullptr, *RX_Pwr = nullptr,
                  *QSYFreq = nullptr, *Time_Off = nullptr, *GridSquare = nullptr;
        QLabel *LDate = nullptr, *LTime = nullptr, *LFreq = nullptr, *LCall = nullptr, *LName = nullptr,
               *LTRELK = nullptr, *LCity = nullptr, *LState = nullptr, *LCountry = nullptr, *LRST_1 = nullptr,
               *LRST_2 = nullptr, *LTX_Pwr = nullptr, *LComment = nullptr, *LFreq_Format = nullptr,
               *LBand = nullptr, *LTX_Pwr1 = nullptr, *LPreviousQSOs = nullptr, *LQSYFreq = nullptr,
               *LTime_End = nullptr, *LGridSquare = nullptr;
        QPushButton *Log_It = nullptr, *Clear_All = nullptr, *Close = nullptr, *SaveLog = nullptr,
                    *Check_Call = nullptr, *Check_TRELK = nullptr, *QRZ = nullptr, *Now = nullptr, *QSY = nullptr,
                    *Run = nullptr, *QSO_Notes = nullptr, *TimeEndNow = nullptr;
        QCheckBox *TimeAuto = nullptr, *FreqAuto = nullptr, *AutoFill = nullptr, *AutoLog = nullptr,
                  *QSYAutoClear = nullptr, *ShowPartialMatches = nullptr, *TimeEndWhenLogged = nullptr;
        QTableWidget* List = nullptr;
        QTimer *TRadio = nullptr, *TDateTime = nullptr, *TNotesCheck = nullptr;
        QFrame* Sep1 = nullptr;
    };

    // Event routing from a control to its handlers.
    struct Routes {
        std::function<bool(const QString&)> keyDown;
        std::function<void()> lostFocus, gotFocus, mouseEnter, mouseExit;
        std::function<bool(qint64, qint64)> mouseDown;
        std::function<bool(qint64, qint64, qint64, qint64)> mouseWheel;
    };

    void Layout();
    void CreateControls();
    void placeBottomRow();
    Routes& routes(QObject* control);
    QLineEdit* field(membership::QsoField f) const;

    // Shared handler bodies (logentry_fields.cpp).
    bool contactKeyDown(QLineEdit* field, const QString& key);
    void contactLostFocus(QLineEdit* field);
    void selectAllOnFocus(QLineEdit* field);
    void applyFont(QWidget* control);
    // Stores the control that held the focus before the mouse went down on `clicked`.
    void storeLastFocus(QWidget* clicked);
    void giveFocusBack();
    // Moves the focus once the current focus change has finished (for LostFocus
    // handlers); when the field was left for a button still held down by the
    // mouse, once that press is over, so that the button's click still acts.
    void focusLater(QWidget* control);
    void clearPreviousContacts();
    // Lists the previous contacts again for the call, band and mode the list
    // shows, after the log changed under it.
    void relistPreviousContacts();
    bool formGate();
    bool runMode() const;
    // Listens to the radio link: its port changes set the radio controls, its
    // readings fill Freq and Band (logentry_radio.cpp).
    void connectRadioLink();
    void setReadVfoBox(bool enabled);
    void setQsyEnabled(bool enabled);
    void setNotesBold(bool bold);

    Controls c_;
    QHash<QObject*, Routes> routes_;
    QPointer<QWidget> focusBefore_;   // the focus before the latest focus change inside the window
    QPointer<QWidget> focusNow_;
    // The control that had the focus when it last went out of the window (to a box,
    // a menu or another window); away_ until the window has the focus again.
    QPointer<QWidget> awayFrom_;
    bool away_ = false;
    QWidget* content_ = nullptr;
    bool closing_ = false;
    bool logItDefault_ = false;
    bool listShowsContacts_ = false;  // the previous-contacts list holds contact rows (not the notice)
    ui::OwedLeave owedLeave_;
    // What the previous-contacts list was last made for; nothing while it is cleared.
    struct Listing {
        QString call, band;
        bool partial = false;
    };
    std::optional<Listing> listed_;
};

}  // namespace logentry

// The open entry window; creates, opens and shows one when none is open.
logentry::LogEntry* LogEntry();
// The run's one Shortcuts menu bar, built on first use.
logentry::LogEntryMenu* LogEntryMenu();
// The open entry window, or nullptr, without ever creating one.
logentry::LogEntry* LogEntryIfOpen();
