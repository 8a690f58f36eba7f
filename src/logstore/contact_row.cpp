// Building and storing the Log_DB row of one contact.
#include "logstore/contact_row.h"

#include "app/globals.h"
#include "logstore/log_store.h"
#include "logstore/sqlite_util.h"
#include "membership/field_rules.h"
#include "membership/numbers.h"

namespace logstore {

// Fails only when the date, the start time or a given end time cannot be converted. An empty end
// time is stored as "".
std::optional<LogRow> buildContactRow(const ContactForm& f, qint64 key) {
    const QString date = membership::shownDateToStored(f.date);
    const QString timeOn = membership::storedTimeText(f.time);
    if (date.isEmpty() || timeOn.isEmpty()) return std::nullopt;
    QString timeOff;
    if (!f.timeOff.isEmpty()) {
        timeOff = membership::storedTimeText(f.timeOff);
        if (timeOff.isEmpty()) return std::nullopt;
    }
    LogRow row;
    row.key = key;
    row[BAND] = f.band;
    row[CALL] = f.call;
    row[COMMENT] = f.comment;
    row[CONTEST_ID] = Globals::G_Contest_ID;
    row[COUNTRY] = f.country;
    row[FREQ] = membership::freqTextForStorage(f.freq);
    row[GRIDSQUARE] = f.grid;
    row[MODE] = QStringLiteral("CW");
    row[NAME] = f.name;
    row[OPERATOR] = Globals::G_Op_Callsign;
    row[QSO_DATE] = date;
    row[QTH] = f.city;
    // Example: in Run mode with RST 1 "599" and RST 2 "579", 599 is stored as sent and 579 as
    // received; S&P swaps them.
    row[RST_SENT] = f.runMode ? f.rst1 : f.rst2;
    row[RST_RCVD] = f.runMode ? f.rst2 : f.rst1;
    row[RX_PWR] = f.rxPwr;
    row[TRELK] = f.trelk;
    row[STATION_CALLSIGN] = Globals::G_My_Callsign;
    // An empty state is left unassigned rather than set to "".
    if (!f.state.isEmpty()) row[STATE] = f.state;
    row[TIME_OFF] = timeOff;
    row[TIME_ON] = timeOn;
    row[TX_PWR] = f.txPwr;
    return row;
}

// Every failure reports stage "Insert" except a failed COMMIT. After a failed insert or commit,
// ROLLBACK is run, so no part of the row stays behind.
StoreOutcome storeContactRow(sqlite3* db, LogRow& row) {
    StoreOutcome out;
    if (!db) {
        out.stage = QStringLiteral("Insert");
        out.error = QStringLiteral("no log database is open");
        return out;
    }
    if (!sql::exec(db, QStringLiteral("BEGIN TRANSACTION"))) {
        out.stage = QStringLiteral("Insert");
        out.error = sql::errorMessage(db);
        return out;
    }
    bool inserted = false;
    {
        // The inserter lives in its own block, so it is destroyed before ROLLBACK or COMMIT runs.
        RowInserter inserter(db);
        inserted = inserter.ok() && inserter.insert(row);
        if (!inserted) out.error = inserter.errorMessage();
    }
    if (!inserted) {
        out.stage = QStringLiteral("Insert");
        sql::exec(db, QStringLiteral("ROLLBACK"));
        return out;
    }
    if (!sql::exec(db, QStringLiteral("COMMIT"))) {
        out.stage = QStringLiteral("Commit");
        out.error = sql::errorMessage(db);
        sql::exec(db, QStringLiteral("ROLLBACK"));
        return out;
    }
    out.ok = true;
    LogStore& store = LogStore::instance();
    // The row is announced and the log marked unsaved only after the commit has succeeded.
    Q_EMIT store.rowAdded(row);
    store.setUnsavedChanges(true);
    return out;
}

}  // namespace logstore
