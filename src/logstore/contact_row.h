// One contact of the entry form as a Log_DB row, and storing it in the working
// database in a transaction of its own, announced as a row added to the log.
#pragma once

#include <QString>
#include <optional>

#include "logstore/logdb.h"

struct sqlite3;

namespace logstore {

// The form's texts of one contact, as they stand in the fields.
struct ContactForm {
    QString date;     // shown short date
    QString time;     // "hh:mm:ssZ"
    QString timeOff;  // "hh:mm:ssZ" or empty
    QString freq, band, call, name, trelk, city, state, country;
    QString rst1, rst2;  // which is sent and which received follows the mode
    QString txPwr, rxPwr, grid, comment;
    bool runMode = true;  // Run: RST 1 is the report sent; S&P: RST 1 is the report received
};

// The row Log It stores for the form under `key`: mode "CW", the station's own
// call, operator and contest from the settings, date YYYYMMDD, times hhmmss,
// Log_TIME_OFF "" when there is no end time, Log_STATE NULL when empty, the QSL
// columns NULL. Log_SPC and Log_Mbr_QSO are filled when the row is stored.
// Nothing when the date or the start time cannot be read.
std::optional<LogRow> buildContactRow(const ContactForm& form, qint64 key);

// Result of storing one row; on failure nothing of the row is left in the database.
struct StoreOutcome {
    bool ok = false;
    QString stage;  // "Insert" or "Commit" when it failed
    QString error;  // the database's message
};

// BEGIN, insert with bound values, COMMIT. A failed insert or commit is rolled
// back. Once committed, the log holds unsaved changes and the log store
// announces the row (rowAdded).
StoreOutcome storeContactRow(sqlite3* db, LogRow& row);

}  // namespace logstore
