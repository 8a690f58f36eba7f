// Loading, rebuilding and replacing one contact of the working database; every
// value reaches SQL as a bound parameter.
#include "logstore/edited_contact.h"

#include <sqlite3.h>

#include "app/globals.h"
#include "logstore/log_store.h"
#include "logstore/sqlite_util.h"
#include "membership/field_rules.h"
#include "membership/numbers.h"

namespace logstore {

namespace {

// Prefix shared by every message of buildEditedRow and replaceContact.
const QString kSaveMessage = QStringLiteral("LogEdit.LogEdit_PushButton_Save_Changes.Action: ");

// Returns Unknown when the result has no such column. "Y" in any case gives Ticked, and any other
// text gives Cleared.
QslBox qslOf(const sql::Statement& st, const char* column) {
    const int i = st.columnIndex(QLatin1String(column));
    if (i < 0) return QslBox::Unknown;
    return st.text(i).compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? QslBox::Ticked : QslBox::Cleared;
}

// hhmmss of a shown time: from its numeric parts when it is a valid time, else
// the characters at the places the shown form puts them.
QString storedTime(const QString& shown) {
    // Example: "14:05:09Z" gives "140509" from its parsed parts. An unreadable "2x:05:09Z" falls
    // back to characters 0–1, 3–4 and 6–7, giving "2x0509". Positions past the end of a short text
    // contribute nothing.
    const QString parsed = membership::storedTimeText(shown);
    return parsed.isEmpty() ? shown.mid(0, 2) + shown.mid(3, 2) + shown.mid(6, 2) : parsed;
}

}  // namespace

// A power whose leading number is zero or missing, such as "0" or "", is shown as an empty field.
QString shownPower(const QString& stored) {
    return membership::leadingValue(stored) > 0.0 ? membership::normalisedPower(stored) : QString();
}

// The key reaches SQL as a bound parameter. Stepping goes on to the end so that every row with the
// key is counted. A prepare or step error gives NoRecordSet, and a count other than one gives
// WrongRowCount with the count in the message. On any failure the contact is cleared.
LoadResult loadContact(sqlite3* db, qint64 key) {
    LoadResult r;
    if (!db) {
        r.status = LoadResult::Status::NoDatabase;
        r.message = QStringLiteral("LogEdit.Open: LogEdit Opened with a Nil Log_DB Value");
        return r;
    }
    sql::Statement st(db, QStringLiteral("SELECT ROWID, * FROM Log_DB WHERE Log_DB_Key = ?1"));
    if (!st.ok()) {
        r.status = LoadResult::Status::NoRecordSet;
        r.message = QStringLiteral("LogEdit.Open: LogEdit Found Nil Record Set with DB_Key = ") + QString::number(key);
        return r;
    }
    st.bindInt(1, key);
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
        // Only the first matching row is read; later ones are just counted.
        if (++r.rowCount > 1) continue;
        // A column the table lacks reads as an empty text rather than failing.
        auto col = [&](const char* name) {
            const int i = st.columnIndex(QLatin1String(name));
            return i < 0 ? QString() : st.text(i);
        };
        ContactTexts& c = r.contact;
        c.band = col("Log_BAND");
        c.call = col("Log_CALL");
        c.city = col("Log_QTH");
        c.contestId = col("Log_CONTEST_ID");
        c.comment = col("Log_COMMENT");
        c.country = col("Log_COUNTRY");
        c.date = Globals::ConvertLogDateToShortDate(col("Log_QSO_DATE"));
        c.freq = col("Log_FREQ");
        c.grid = col("Log_GRIDSQUARE");
        c.name = col("Log_NAME");
        c.rstRcvd = col("Log_RST_RCVD");
        c.rstSent = col("Log_RST_SENT");
        c.stationCall = col("Log_STATION_CALLSIGN");
        c.operatorCall = col("Log_OPERATOR");
        c.rxPwr = shownPower(col("Log_RX_PWR"));
        c.trelk = col("Log_TRELK");
        c.state = col("Log_STATE");
        c.time = membership::shownTimeOfStored(col("Log_TIME_ON"));
        const QString off = col("Log_TIME_OFF");
        // An empty end time stays empty instead of being passed to the converter.
        c.timeOff = off.isEmpty() ? QString() : membership::shownTimeOfStored(off);
        c.txPwr = shownPower(col("Log_TX_PWR"));
        c.qslRcvd = qslOf(st, "Log_QSL_RCVD");
        c.qslSent = qslOf(st, "Log_QSL_SENT");
    }
    if (rc != SQLITE_DONE) {
        r.status = LoadResult::Status::NoRecordSet;
        r.message = QStringLiteral("LogEdit.Open: LogEdit Found Nil Record Set with DB_Key = ") + QString::number(key);
        r.contact = {};
        return r;
    }
    if (r.rowCount != 1) {
        r.status = LoadResult::Status::WrongRowCount;
        r.message = QStringLiteral("LogEdit.Open: LogEdit Found ") + QString::number(r.rowCount) +
                    QStringLiteral(" Records with DB_Key = ") + QString::number(key);
        r.contact = {};
        return r;
    }
    r.status = LoadResult::Status::Loaded;
    return r;
}

// Only an unreadable date rejects the row; times that do not parse fall back on storedTime. The
// key is written both as row.key and as the text of the Log_DB_Key column. Unlike buildContactRow,
// an empty state is stored as "".
std::optional<LogRow> buildEditedRow(const ContactTexts& f, qint64 newKey, QString* problem) {
    const QString date = membership::shownDateToStored(f.date);
    if (date.isEmpty()) {
        if (problem)
            *problem = kSaveMessage + QStringLiteral("The QSO Date \"") + f.date +
                       QStringLiteral("\" is not a date. Nothing was saved.");
        return std::nullopt;
    }
    LogRow row;
    row.key = newKey;
    row[DB_Key] = QString::number(newKey);
    row[BAND] = f.band;
    row[CALL] = f.call;
    row[COMMENT] = f.comment;
    row[CONTEST_ID] = f.contestId;
    row[COUNTRY] = f.country;
    row[FREQ] = membership::freqTextForStorage(f.freq);  // "." whatever the locale
    row[GRIDSQUARE] = f.grid;
    row[NAME] = f.name;
    row[MODE] = QStringLiteral("CW");
    row[OPERATOR] = f.operatorCall;
    row[QSO_DATE] = date;
    row[QTH] = f.city;
    row[RST_RCVD] = f.rstRcvd;
    row[RST_SENT] = f.rstSent;
    row[RX_PWR] = f.rxPwr;
    row[TRELK] = f.trelk;
    row[STATE] = f.state;
    row[STATION_CALLSIGN] = f.stationCall;
    row[TIME_OFF] = f.timeOff.isEmpty() ? QString() : storedTime(f.timeOff);
    row[TIME_ON] = storedTime(f.time);
    row[TX_PWR] = f.txPwr;
    // Unknown and Cleared both become "N", so a box the table lacked is saved as not ticked.
    row[QSL_RCVD] = f.qslRcvd == QslBox::Ticked ? QStringLiteral("Y") : QStringLiteral("N");
    row[QSL_SENT] = f.qslSent == QslBox::Ticked ? QStringLiteral("Y") : QStringLiteral("N");
    // Log_SPC and Log_Mbr_QSO are filled by the inserter from this row's values.
    return row;
}

// The new row is inserted before the old one is deleted, both inside one transaction. A failure at
// any step rolls back and leaves the old row as it was.
SaveOutcome replaceContact(sqlite3* db, LogRow& row, qint64 oldKey) {
    SaveOutcome out;
    if (!db) {
        out.message = kSaveMessage + QStringLiteral("No log is open. Nothing was saved.");
        return out;
    }
    // Rolls back only when a transaction is open. After a failed BEGIN the connection is still in
    // autocommit, so no ROLLBACK is sent.
    auto fail = [&](const char* step) {
        out.message = kSaveMessage + QLatin1String(step) + sql::errorMessage(db);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return out;
    };
    if (!sql::exec(db, QStringLiteral("BEGIN TRANSACTION"))) return fail("Log DB Begin Error: ");
    {
        RowInserter inserter(db);
        if (!inserter.ok() || !inserter.insert(row)) {
            // Here the inserter's own message is reported rather than the connection's last error.
            out.message = kSaveMessage + QStringLiteral("Log DB Insert Error: ") + inserter.errorMessage();
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return out;
        }
    }
    {
        // Deletes every row carrying the old key, not just one.
        sql::Statement del(db, QStringLiteral("DELETE FROM Log_DB WHERE Log_DB_Key = ?1"));
        if (!del.ok()) return fail("Log DB Delete Error: ");
        del.bindInt(1, oldKey);
        if (del.step() != SQLITE_DONE) return fail("Log DB Delete Error: ");
    }
    if (!sql::exec(db, QStringLiteral("COMMIT"))) return fail("Log DB Commit Error: ");
    out.ok = true;
    LogStore& store = LogStore::instance();
    store.setUnsavedChanges(true);
    Q_EMIT store.rowReplaced(oldKey, row);
    return out;
}

}  // namespace logstore
