// One stored contact as the edit form shows it and its replacement: loading a
// contact by key into its shown forms, building the replacement row from the
// edited texts, and replacing the stored row in one transaction.
#pragma once

#include <QString>
#include <optional>

#include "logstore/logdb.h"

struct sqlite3;

namespace logstore {

enum class QslBox { Ticked, Cleared, Unknown };

// One contact in the texts the edit form shows.
struct ContactTexts {
    QString date, time, timeOff, freq, band, call, name, trelk, city, state, country;
    QString rstSent, rstRcvd, txPwr, rxPwr, grid, comment, stationCall, operatorCall, contestId;
    QslBox qslSent = QslBox::Cleared;
    QslBox qslRcvd = QslBox::Cleared;
};

struct LoadResult {
    enum class Status { Loaded, NoDatabase, NoRecordSet, WrongRowCount };
    Status status = Status::NoDatabase;
    qint64 rowCount = 0;
    ContactTexts contact;  // only for Loaded
    QString message;       // the message to show for every other status
};

// Reads the contact whose Log_DB_Key is key (exactly one row expected).
LoadResult loadContact(sqlite3* db, qint64 key);

// A stored power as the form shows it: its number when that is above 0, else "".
QString shownPower(const QString& stored);

// The row that replaces the edited contact under newKey: every column set, mode
// "CW", QSL "Y"/"N", date YYYYMMDD and times hhmmss. Nothing, with the reason in
// *problem, when the date cannot be read: no placeholder date is ever stored.
std::optional<LogRow> buildEditedRow(const ContactTexts& form, qint64 newKey, QString* problem);

struct SaveOutcome {
    bool ok = false;
    QString message;  // names the failed step
};

// Inserts the row and deletes every row with oldKey in one transaction. Any
// failed step rolls the whole transaction back, so the stored contact is never
// lost and no half-edit is left. Once committed, the log holds unsaved changes
// and the log store announces the replacement (rowReplaced).
SaveOutcome replaceContact(sqlite3* db, LogRow& row, qint64 oldKey);

}  // namespace logstore
