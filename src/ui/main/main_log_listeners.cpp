// How the main window follows the open log: its list, Save Log and Start Logging
// buttons, log file label and score panel listen to the log store and the score.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/globals.h"
#include "loglist/log_list.h"
#include "loglist/sprint_score.h"
#include "logstore/log_store.h"
#include "ui/main/main_window.h"

void Main::listenToLogAndScore() {
    using logstore::LogStore;
    LogStore& store = LogStore::instance();
    connect(&store, &LogStore::logCleared, this, [] {
        loglist::model().clear();
        Globals::G_Row_Count = 0;
    });
    connect(&store, &LogStore::logLoaded, this, [this] {
        Globals::LoadListBoxFromLogDB();
        Main_PushButton_Start_Logging->setEnabled(true);
    });
    // An edited or deleted contact moves or removes a row and renumbers the
    // rest: the list is filled afresh, which counts the score again.
    connect(&store, &LogStore::rowReplaced, this, [] { Globals::LoadListBoxFromLogDB(); });
    connect(&store, &LogStore::rowsDeleted, this, [] { Globals::LoadListBoxFromLogDB(); });
    connect(&store, &LogStore::unsavedChangesChanged, Main_PushButton_Save_Log, &QPushButton::setEnabled);
    connect(&store, &LogStore::logFileNameChanged, Main_Label_LogFile,
            [label = Main_Label_LogFile](const QString& name) { label->setText(QStringLiteral("Log File: ") + name); });

    connect(&loglist::Score::instance(), &loglist::Score::figuresChanged, this, [this](const loglist::ScoreTexts& t) {
        Main_TF_QSO_Count->setText(t.qsoCount);
        Main_TF_Mbr_QSO_Count->setText(t.mbrQsoCount);
        Main_TF_QSO_Points->setText(t.qsoPoints);
        Main_TF_SPC_Count->setText(t.spcCount);
        Main_TF_Raw_Score->setText(t.rawScore);
        Main_TF_Sprint_Score->setText(t.sprintScore);
    });
}
