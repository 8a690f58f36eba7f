// The two anniversary-event windows: the QSO log generator and the summary report
// generator, sharing one form for the event station's call, operator and location.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The shared form: event station call popup, operator call, name and location,
// remembered between uses in "AnniversaryInfo.txt" in the data folder.
class AnniversaryEventWindow : public QWidget {
    Q_OBJECT
public:
    // The four values as the last accept took them from the controls.
    QString QZ_Call;
    QString Op_Call;
    QString Op_Name;
    QString Sta_Loc;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* TF_Op_Call = nullptr;
    QLineEdit* TF_Op_Name = nullptr;
    QLineEdit* TF_Sta_Loc = nullptr;
    QComboBox* PU_QZ_Call = nullptr;

    // Fills the four properties from "AnniversaryInfo.txt" when it can be read.
    void LoadAnnivaersaryInfo();
    // Copies the controls into the properties and rewrites "AnniversaryInfo.txt";
    // false when the file could not be written.
    bool SaveAnniversaryInfo();
    // The first steps of both Create buttons: true when all four values are filled
    // in and saved; false after telling the user to fill in every field.
    bool AcceptAnniversaryInfo();
    // The report save dialog; the chosen path, or the empty text when cancelled.
    QString ChooseReportFile(const QString& suffix);

protected:
    struct Texts {
        QString title, heading, instruction, buttonCaption;
        int instructionLeft = 0, instructionWidth = 0, hintWidth = 0;
    };
    explicit AnniversaryEventWindow(const Texts& texts);
    // A newly created window after its Event_Open, shown.
    template <class Window>
    static Window* opened(Window* window) {
        window->Event_Open();
        window->show();
        return window;
    }
    // Builds the popup and fills the controls from the information file.
    void Event_Open();
    // Writes the report text to the chosen file; false (and the user told) on failure.
    bool writeReport(const QString& path, const QStringList& lines);
    QPushButton* createButton_ = nullptr;

private:
    void copyControlsToProperties();
};

// "Create Q7Z/# QSO Log": the contacts selected in the main log list, in display order.
class AnniversaryQSOLogGenerator : public AnniversaryEventWindow {
    Q_OBJECT
public:
    // The accessor: the open window, or a new one (its Event_Open run).
    static AnniversaryQSOLogGenerator* instance();
    static bool isOpen();

    QStringList SelectedRows;  // Log_DB_Key texts of the selected rows, top to bottom
    QPushButton* PB_Create_Log = nullptr;

    void PB_Create_Log_Action();
    std::int64_t GetSelectedQSOs();
    // Writes the log; the written path, or the empty text when nothing was written.
    QString CreateQSOReport();

private:
    AnniversaryQSOLogGenerator();
};

// "Create Q7Z/# Summary Report": counts per band, US states, provinces and DX of the whole log.
class AnniversarySummaryReport : public AnniversaryEventWindow {
    Q_OBJECT
public:
    static AnniversarySummaryReport* instance();
    static bool isOpen();

    QPushButton* PB_Create_Report = nullptr;

    void PB_Create_Report_Action();
    // Writes the report; the written path, or the empty text when nothing was written.
    QString CreateSummaryReport();

private:
    AnniversarySummaryReport();
};
