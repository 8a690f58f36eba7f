// The GMT correction dialog: try a UTC offset against two live clocks (the
// computer's own time and the corrected time), then save it or leave it.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class SetGMTCorrectionFactor : public QWidget {
    Q_OBJECT
    friend class SetGMTCorrectionFactor& SetGMTCorrectionFactor();

public:
    ~SetGMTCorrectionFactor() override;

    // The correction under test, in hours.
    double GMT_Correction = 0.0;

    QTimer* Timer1 = nullptr;
    QLineEdit* TF_GMT_Correction = nullptr;
    QLabel* Label1 = nullptr;  // "Correction:"
    QLabel* Label2 = nullptr;  // "PC Time:"
    QLabel* Label3 = nullptr;  // "GMT Time:"
    QLineEdit* TF_PC_Time = nullptr;
    QLineEdit* TF_GMT_Time = nullptr;
    QPushButton* PB_Test = nullptr;
    QPushButton* PB_Save = nullptr;
    QPushButton* PB_Cancel = nullptr;

    void Timer1_Action();
    void TF_GMT_Correction_Open();
    void TF_PC_Time_Open();
    void TF_GMT_Time_Open();
    void PB_Test_Action();
    void PB_Save_Action();
    void PB_Cancel_Action();
    void Event_Open();

    // The open dialog, or nullptr (no dialog is created).
    static class SetGMTCorrectionFactor* openInstance();

    // A typed correction as Test It takes it: the number the text begins with,
    // rounded to one decimal; 0 when there is none, when it is not finite, or
    // when it is too large for the clock's arithmetic.
    static double correctionFromText(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SetGMTCorrectionFactor();
};
