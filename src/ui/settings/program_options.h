// The program options window: logging defaults, station and operator calls,
// general options, the font, and the sixteen boxes that show or hide log-list
// columns. Field handlers edit Globals in place; Cancel puts the snapshot back.
#pragma once

#include <QCheckBox>
#include <QVector>
#include <QWidget>

#include "app/globals.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One member of the column box set; Index is the log-list column it stands for.
class ProgramOptions_Checkbox_LogListColumn : public QCheckBox {
    Q_OBJECT
public:
    ProgramOptions_Checkbox_LogListColumn(Globals::Integer index, QWidget* parent);
    Globals::Integer Index = 0;
};

class ProgramOptions : public QWidget {
    Q_OBJECT
    friend class ProgramOptions& ProgramOptions();

public:
    ~ProgramOptions() override;

    // --- Controls, in creation order -------------------------------------------
    QLabel* Label4 = nullptr;  // "Logging Defaults:"
    QLabel* Label5 = nullptr;  // "RST Rcvd:"
    QLabel* Label6 = nullptr;  // "RST Sent:"
    QLabel* Label7 = nullptr;  // "TX Pwr:"
    QLineEdit* ProgramOptions_TextField_RST_Rcvd = nullptr;
    QLineEdit* ProgramOptions_TextField_RST_Sent = nullptr;
    QLineEdit* ProgramOptions_TextField_TX_Pwr = nullptr;
    QPushButton* ProgramOptions_PushButton_Save = nullptr;
    QPushButton* ProgramOptions_PushButton_Cancel = nullptr;
    QPushButton* ProgramOptions_PushButton_GetMemberFile = nullptr;
    QLabel* Label1 = nullptr;  // "Copy TRELK Number to Comment:"
    QLabel* Label8 = nullptr;  // "Membership File Age Reminder:"
    QCheckBox* ProgramOptions_CheckBox_CopyTRELK = nullptr;
    QFrame* Separator1 = nullptr;
    QLabel* Label14 = nullptr;  // "My Station:"
    QLabel* Label15 = nullptr;  // "Refill Log List After Resize:"
    QCheckBox* ProgramOptions_CheckBox_RefillLog = nullptr;
    QLabel* Label17 = nullptr;  // "Remember Window Positions:"
    QCheckBox* ProgramOptions_CheckBox_RememberWindowPositions = nullptr;
    QGroupBox* GroupBox2 = nullptr;  // "Log List Columns"
    QLabel* Label18 = nullptr;       // "Recent Logs List, Max Count:"
    QLineEdit* ProgramOptions_TextField_MaxRecent = nullptr;
    QLabel* Label12 = nullptr;  // "Logs"
    QLabel* Label19 = nullptr;  // "My Station Callsign:"
    QLineEdit* ProgramOptions_TextField_My_Callsign = nullptr;
    QLabel* Label20 = nullptr;  // "Font:"
    QComboBox* ProgramOptions_PopupMenu_Font = nullptr;
    QLabel* Label21 = nullptr;  // "General Program Options:"
    QLabel* Label23 = nullptr;  // "Operator Callsign:"
    QLineEdit* ProgramOptions_TextField_Op_Callsign = nullptr;
    QLineEdit* ProgramOptions_TextField_MbrFileAge = nullptr;
    QLabel* Label13 = nullptr;  // "Days"
    QLabel* Label24 = nullptr;  // "Contest ID:"
    QLineEdit* ProgramOptions_TextField_Contest_ID = nullptr;

    // The member of the column box set for a log-list column (4 and 6..20);
    // nullptr for any other index.
    class ProgramOptions_Checkbox_LogListColumn* ProgramOptions_Checkbox_LogListColumn(
        Globals::Integer index) const;
    // The sixteen members in creation order.
    const QVector<class ProgramOptions_Checkbox_LogListColumn*>& columnBoxes() const { return columnBoxes_; }

    // --- Own properties ----------------------------------------------------------
    QVector<Globals::Integer> ColumnWidth = QVector<Globals::Integer>(22, 0);
    QString PO_Default_RST_Rcvd;
    QString PO_Default_RST_Sent;
    QString PO_Default_TX_Pwr;
    QString PO_My_Callsign;
    bool PO_CopyTRELKNrToComment = false;
    bool PO_RefillLogAfterWindowResize = false;
    bool PO_RememberWindowPositions = false;
    Globals::Integer PO_Max_Recent_Logs = 0;
    QString PO_Font;
    QString PO_My_TRELK_Nr;
    QString PO_Op_Callsign;
    Globals::Integer PO_Mbr_File_Reminder = 0;
    QString PO_Contest_ID;

    // --- Control event handlers ----------------------------------------------------
    void ProgramOptions_TextField_RST_Rcvd_LostFocus();
    void ProgramOptions_TextField_RST_Sent_LostFocus();
    void ProgramOptions_TextField_TX_Pwr_LostFocus();
    void ProgramOptions_PushButton_Save_Action();
    void ProgramOptions_PushButton_Cancel_Action();
    void ProgramOptions_PushButton_GetMemberFile_Action();
    void ProgramOptions_CheckBox_CopyTRELK_Action();
    void ProgramOptions_CheckBox_RefillLog_Action();
    void ProgramOptions_CheckBox_RememberWindowPositions_Action();
    void ProgramOptions_Checkbox_LogListColumn_Action(class ProgramOptions_Checkbox_LogListColumn* box);
    void ProgramOptions_Checkbox_LogListColumn_Open(class ProgramOptions_Checkbox_LogListColumn* box);
    void ProgramOptions_TextField_MaxRecent_LostFocus();
    void ProgramOptions_TextField_My_Callsign_LostFocus();
    void ProgramOptions_PopupMenu_Font_Open();
    void ProgramOptions_PopupMenu_Font_Change();
    void ProgramOptions_TextField_Op_Callsign_LostFocus();
    void ProgramOptions_TextField_MbrFileAge_LostFocus();
    void ProgramOptions_TextField_Contest_ID_LostFocus();
    void Event_Open();
    void Event_Close();

    // The open window, or nullptr (no window is created).
    static class ProgramOptions* openInstance();

Q_SIGNALS:
    // A column box was clicked: the main log list shows that column at the width
    // (user-resizable), or hides and locks it when the width is 0.
    void logListColumnWidthChosen(int column, int width);
    // Save took a font other than the one in force: the main window's list, score
    // fields and key-type popup take it ("System": the desktop's font).
    void fontChosen(const QString& fontName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ProgramOptions();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void addColumnBox(Globals::Integer index);
    void runLostFocusRule(QObject* field);
    void trimFieldInto(QLineEdit* field, QString& property);
    // The font step of Save: a chosen font different from G_Font becomes G_Font
    // and the main window's list, score fields and key-type popup take it.
    void applyChosenFont();

    QVector<class ProgramOptions_Checkbox_LogListColumn*> columnBoxes_;
    bool inRule_ = false;
};
