// The log store as one object that says what happened to the open log: the
// routines of this folder announce through it, windows and the score listen.
#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include "logstore/logdb.h"

namespace logstore {

// The one announcer of the working database's changes. The routines of this
// folder (new log, read, save, store, replace, delete) emit its signals once
// the change is committed; whoever shows the log connects to them.
class LogStore : public QObject {
    Q_OBJECT

public:
    static LogStore& instance();

    // Sets G_Log_DB_Changed and announces it, also when it stays as it was:
    // the Save Log buttons follow every switch.
    void setUnsavedChanges(bool unsaved);
    // Announces G_Log_File_Name, the name of the open log's file.
    void announceLogFileName();

Q_SIGNALS:
    // A fresh, empty working database is open.
    void logCleared();
    // A log file was read into the working database (opened or merged), or the
    // database left by an abnormal end was recovered: the whole log is to be
    // shown and counted afresh, and contacts can be logged.
    void logLoaded();
    // G_Log_DB_Changed was switched: whether the log holds changes that are not
    // yet in its file.
    void unsavedChangesChanged(bool unsaved);
    // One contact was stored; the row as stored (Log_SPC and Log_Mbr_QSO filled).
    void rowAdded(const logstore::LogRow& row);
    // The contact stored under oldKey now stands as `row`, under row.key.
    void rowReplaced(qint64 oldKey, const logstore::LogRow& row);
    // The contacts with these keys were deleted.
    void rowsDeleted(const QVector<qint64>& keys);
    // The name of the open log's file (G_Log_File_Name).
    void logFileNameChanged(const QString& name);

private:
    LogStore() = default;
};

}  // namespace logstore
