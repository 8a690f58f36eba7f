// The QSO timer: a stopwatch with a UTC clock that counts from the start time
// of the contact under way in the log entry form (the registered entry form).
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tools {

class QSOTimer : public QWidget {
    Q_OBJECT
public:
    // The one timer window: the open one, or a new one (created, opened and shown),
    // which opens centred on `parent` (the window in front when none is given)
    // unless it has a remembered place.
    static QSOTimer* instance(const QWidget* parent = nullptr);
    // The open window, or nullptr; never creates one.
    static QSOTimer* existing();

    QPushButton* PB_StartStop;
    QPushButton* PB_PauseResume;
    QPushButton* PB_Reset;
    QLineEdit* TF_Current;
    QLabel* Label_Current;
    QLabel* Label_Elapsed;
    QTimer* Timer1;
    QLabel* Label_ElapsedSeconds;
    QCheckBox* CB_UseQSOStartTime;

    qint64 Seconds_Elapsed = 0;
    bool Timer_Paused = true;

    void PB_StartStop_Action();
    void PB_PauseResume_Action();
    void PB_Reset_Action();
    void Timer1_Action();

    // "hh:mm:ss" of a count of seconds, without days.
    static QString elapsedText(qint64 seconds);
    // Seconds from the QSO start in the entry form's fields to UTC now; -1 when
    // a field is empty or the date or time does not parse.
    static qint64 secondsSinceQsoStart(const QString& call, const QString& date, const QString& time);

Q_SIGNALS:
    // The window has closed (the entry window that opened it marks it closed).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit QSOTimer(const QWidget* parent);
    void Event_Open();
    void TF_Current_Open();
    void Event_Close();
};

}  // namespace tools
