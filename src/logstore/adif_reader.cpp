// Globals.LoadLogFile: field rules, duplicate test on merge, and the end steps
// (commit, backup, list refill) after every read.
#include "logstore/adif_reader.h"

#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <array>
#include <optional>
#include <sqlite3.h>

#include "app/globals.h"
#include "logstore/adif_tokenizer.h"
#include "logstore/adif_writer.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "logstore/log_store.h"
#include "logstore/sqlite_util.h"
#include "membership/band_table.h"
#include "membership/field_rules.h"
#include "membership/numbers.h"
#include "platform/prompts.h"

namespace logstore {

namespace {
QSet<QString>& partlyRead() {
    static QSet<QString> files;
    return files;
}
QString canonicalKey(const QString& path) {
    const QFileInfo fi(localPathOf(path));
    return fi.exists() ? fi.canonicalFilePath() : fi.absoluteFilePath();
}

enum Tag {
    T_BAND, T_CALL, T_COMMENT, T_CONTEST_ID, T_COUNTRY, T_FREQ, T_GRIDSQUARE, T_MODE, T_NAME, T_OPERATOR,
    T_QSL_RCVD, T_QSL_SENT, T_QSO_DATE, T_QTH, T_RST_RCVD, T_RST_SENT, T_RX_PWR, T_TRELK, T_STATE,
    T_STATION_CALLSIGN, T_TIME_OFF, T_TIME_ON, T_TX_PWR, TagCount
};

// Tag name and the Log_DB column it fills.
constexpr std::array<std::pair<const char*, Col>, TagCount> kTagMap{{
    {"BAND", BAND}, {"CALL", CALL}, {"COMMENT", COMMENT}, {"CONTEST_ID", CONTEST_ID}, {"COUNTRY", COUNTRY},
    {"FREQ", FREQ}, {"GRIDSQUARE", GRIDSQUARE}, {"MODE", MODE}, {"NAME", NAME}, {"OPERATOR", OPERATOR},
    {"QSL_RCVD", QSL_RCVD}, {"QSL_SENT", QSL_SENT}, {"QSO_DATE", QSO_DATE}, {"QTH", QTH},
    {"RST_RCVD", RST_RCVD}, {"RST_SENT", RST_SENT}, {"RX_PWR", RX_PWR}, {"TRELK", TRELK}, {"STATE", STATE},
    {"STATION_CALLSIGN", STATION_CALLSIGN}, {"TIME_OFF", TIME_OFF}, {"TIME_ON", TIME_ON}, {"TX_PWR", TX_PWR},
}};

int tagIndex(QByteArrayView name) {
    for (int t = 0; t < TagCount; ++t)
        if (name == kTagMap[t].first) return t;
    return -1;
}

// A power value: a number in its plain form (5.0 -> 5, 0100 -> 100), else as given.
QString powerValue(const QString& v) {
    // Digits without a sign or a leading zero are already in that form.
    bool plain = !v.isEmpty() && v.size() <= 15 && (v[0] != QLatin1Char('0') || v.size() == 1);
    for (qsizetype k = 0; plain && k < v.size(); ++k) plain = v[k] >= QLatin1Char('0') && v[k] <= QLatin1Char('9');
    if (plain) return v;
    if (!isNumeric(v)) return v;
    return QLocale::c().toString(QLocale::c().toDouble(v), 'f', QLocale::FloatingPointShortest);
}

// A frequency of up to nine whole digits (no leading zero but a lone "0") and
// at most six decimals in its stored six-decimal form without a round trip
// through a double, which gives the same text for so few digits. Nothing for
// any other text.
std::optional<QString> plainFreq(const QString& v) {
    const qsizetype point = v.indexOf(QLatin1Char('.'));
    const qsizetype whole = point < 0 ? v.size() : point;
    const qsizetype decimals = point < 0 ? 0 : v.size() - point - 1;
    if (whole < 1 || whole > 9 || (point >= 0 && (decimals < 1 || decimals > 6))) return std::nullopt;
    if (v[0] == QLatin1Char('0') && whole > 1) return std::nullopt;
    for (qsizetype k = 0; k < v.size(); ++k)
        if (k != point && (v[k] < QLatin1Char('0') || v[k] > QLatin1Char('9'))) return std::nullopt;
    if (decimals == 6) return v;
    QString out = v;
    out.reserve(whole + 7);
    if (point < 0) out += QLatin1Char('.');
    for (qsizetype k = decimals; k < 6; ++k) out += QLatin1Char('0');
    return out;
}

// Appends text in upper case: ASCII directly, anything else through the full rules.
void appendUpper(QByteArray& key, QByteArrayView text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) {
            key += QString::fromUtf8(text).toUpper().toUtf8();
            return;
        }
    for (const char c : text) key += c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// The duplicate test's key of a contact as UTF-8: date, start time, call and band
// (the last two in upper case), apart by a unit separator.
QByteArray duplicateKey(QByteArrayView date, QByteArrayView time, QByteArrayView call, QByteArrayView band) {
    QByteArray key;
    key.reserve(date.size() + time.size() + call.size() + band.size() + 3);
    key += date;
    key += '\x1f';
    key += time;
    key += '\x1f';
    appendUpper(key, call);
    key += '\x1f';
    appendUpper(key, band);
    return key;
}
QByteArray duplicateKey(const QString& date, const QString& time, const QString& call, const QString& band) {
    const QByteArray d = date.toUtf8(), t = time.toUtf8(), c = call.toUtf8(), b = band.toUtf8();
    return duplicateKey(QByteArrayView(d), QByteArrayView(t), QByteArrayView(c), QByteArrayView(b));
}

struct ReadState {
    bool stop = false;
    QString lastError;
    qsizetype errorRecord = 0;
    void fail(const QString& text, qsizetype record) {
        stop = true;
        lastError = text;
        errorRecord = record;
    }
};

// Applies the tag map to one record; false (with the error set) on a bad time.
bool buildRow(const adif::Reader& reader, const std::vector<adif::Field>& fields, const std::vector<int>& tagOfName,
              LogRow& row, QString& date, QString& time, QString& call, QString& givenBand, QString& freq,
              ReadState& state) {
    std::array<const adif::Field*, TagCount> values{};
    for (const adif::Field& f : fields) {
        const int t = tagOfName[static_cast<std::size_t>(f.nameId)];
        if (t >= 0) values[t] = &f;  // a tag given twice keeps its later value
    }
    for (int t = 0; t < TagCount; ++t) {
        if (!values[t]) continue;
        const QString v = QString::fromUtf8(reader.value(*values[t])).trimmed();
        const Col col = kTagMap[t].second;
        switch (t) {
        case T_BAND:
            givenBand = v.toUpper();
            row[col] = v.endsWith(QLatin1Char('M'), Qt::CaseInsensitive) ? v : v + QLatin1Char('M');
            break;
        case T_CALL:
            call = QString(v).replace(QLatin1Char('?'), QLatin1Char('0'));
            row[col] = call.toUpper();
            break;
        case T_FREQ:
            if (const std::optional<QString> plain = plainFreq(v)) {
                row[col] = *plain;
                freq = *plain;
            } else if (isNumeric(v)) {
                row[col] = membership::formatFreqStored(QLocale::c().toDouble(v));
                freq = *row[col];
            } else {
                row[col] = v;
            }
            break;
        case T_OPERATOR:
        case T_QSL_RCVD:
        case T_QSL_SENT: row[col] = v.toUpper(); break;
        case T_QSO_DATE:
            date = v;
            row[col] = v;
            break;
        case T_RX_PWR:
        case T_TX_PWR: row[col] = powerValue(v); break;
        case T_TIME_ON:
        case T_TIME_OFF: {
            QString stored;
            if (v.size() == 4) stored = v + QStringLiteral("00");
            else if (v.size() == 6) stored = v;
            else if (!v.isEmpty()) {
                state.fail(QStringLiteral("LoadLogFile: Invalid %1 Tag Value: ").arg(QLatin1String(kTagMap[t].first)) + v,
                           reader.recordNumber());
                break;
            }
            if (!stored.isEmpty()) row[col] = stored;
            if (t == T_TIME_ON) time = stored;
            break;
        }
        default: row[col] = v; break;
        }
    }
    return !state.stop;
}

void showReadError(const ReadState& state, const QString& fileName) {
    platform::Prompt p;
    p.text = state.lastError;
    if (state.errorRecord > 0) p.explanation = QStringLiteral("Record %1 of %2").arg(state.errorRecord).arg(fileName);
    p.buttons = {QStringLiteral("OK")};
    p.icon = platform::Icon::Stop;
    platform::ask(p);
}

// Records in which the reader noted a value (cut at the record's end, or kept
// whole across a mark that may end the record): the first of them, the value's
// tag, and how many.
struct NotedRecords {
    qsizetype first = 0;
    QByteArray tag;
    qsizetype count = 0;
    void note(const adif::Reader& reader, std::optional<int> name) {
        if (!name) return;
        if (count++ == 0) {
            first = reader.recordNumber();
            tag = reader.names()[static_cast<std::size_t>(*name)];
        }
    }
};

// A caution with one "OK" button, the text and under it where in the file.
void showCaution(const QString& text, const QString& explanation) {
    platform::Prompt p;
    p.text = text;
    p.explanation = explanation;
    p.buttons = {QStringLiteral("OK")};
    p.icon = platform::Icon::Caution;
    platform::ask(p);
}

void showNotedRecords(const NotedRecords& records, const QString& text, const QString& fileName) {
    QString where =
        QStringLiteral("Record %1 of %2, field %3").arg(records.first).arg(fileName, QString::fromLatin1(records.tag));
    if (records.count == 2) where += QStringLiteral(", and 1 more record");
    if (records.count > 2) where += QStringLiteral(", and %1 more records").arg(records.count - 1);
    showCaution(text, where);
}

QString recordsText(qsizetype n) {
    return n == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(n);
}

void showRecordCountMismatch(qsizetype stated, qsizetype held, const QString& fileName) {
    showCaution(QStringLiteral("LoadLogFile: Record Count Mismatch - the file's header states %1, but the file holds %2")
                    .arg(recordsText(stated), recordsText(held)),
                QStringLiteral("Header of %1").arg(fileName));
}

void showReservedNameCaution() {
    platform::message(
        QStringLiteral("CAUTION: The log you have opened uses a Reserved Filename.\n\n"
                       "This Log File MAY be Over-written and replaced whenever the TRELK Brindlewatch "
                       "Restores a Log from a Backup File or detects an Abnormal Shutdown from the previous Run.\n\n"
                       "Please use the File Menu \"Save Log As...\" function to save the Log, with an appropriate "
                       "name, to your normal Logs Folder/Directory Immediately."),
        platform::Icon::Caution, QStringLiteral("Warning: Recovered Log File"));
}

// The rows already in the log, as the duplicate test compares them.
bool loadDuplicateKeys(QSet<QByteArray>& keys, ReadState& state) {
    const QString query = QStringLiteral(
        "SELECT Log_QSO_DATE, Log_TIME_ON, Log_CALL, Log_BAND FROM Log_DB WHERE Log_QSO_DATE IS NOT NULL "
        "AND Log_TIME_ON IS NOT NULL AND Log_CALL IS NOT NULL AND Log_BAND IS NOT NULL");
    sql::Statement stmt(Globals::G_Log_DB, query);
    int rc = SQLITE_ERROR;
    if (stmt.ok())
        while ((rc = stmt.step()) == SQLITE_ROW)
            keys.insert(duplicateKey(stmt.utf8(0), stmt.utf8(1), stmt.utf8(2), stmt.utf8(3)));
    if (rc != SQLITE_DONE) {
        state.fail(QStringLiteral("LoadLogFile - DB SQL Select Error: ") + sql::errorMessage(Globals::G_Log_DB) +
                       QStringLiteral("\n\n") + query,
                   0);
        return false;
    }
    return true;
}

// On an empty Log_DB: switches the connection's disk syncs off and gives the
// setting to restore; nothing when the log already holds rows.
std::optional<qint64> relaxDurabilityForFill() {
    sql::Statement rows(Globals::G_Log_DB, QStringLiteral("SELECT EXISTS (SELECT 1 FROM Log_DB)"));
    if (!rows.ok() || rows.step() != SQLITE_ROW || rows.integer(0) != 0) return std::nullopt;
    sql::Statement current(Globals::G_Log_DB, QStringLiteral("PRAGMA synchronous"));
    if (!current.ok() || current.step() != SQLITE_ROW) return std::nullopt;
    const qint64 previous = current.integer(0);
    if (!sql::exec(Globals::G_Log_DB, QStringLiteral("PRAGMA synchronous = OFF"))) return std::nullopt;
    return previous;
}

bool hasLogIndex() {
    sql::Statement index(Globals::G_Log_DB,
                         QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'Log_Index'"));
    return index.ok() && index.step() == SQLITE_ROW;
}

// A log refused at its header must not stay open under the refused file's name.
void dropRefusedLog(const QString& path) {
    using namespace Globals;
    if (!samePath(path, G_Log_File_Name)) return;
    sql::Statement count(G_Log_DB, QStringLiteral("SELECT COUNT(*) FROM Log_DB"));
    if (!count.ok() || count.step() != SQLITE_ROW || count.integer(0) != 0) return;
    waitForBackup();
    closeLogDatabaseHandle();
    deleteDatabaseFiles(G_Log_DB_File);
    G_Log_File.clear();
    G_Log_File_Name.clear();
}
}  // namespace

void markPartlyReadFile(const QString& path) { partlyRead().insert(canonicalKey(path)); }
bool isPartlyReadFile(const QString& path) { return partlyRead().contains(canonicalKey(path)); }
void forgetPartlyReadFile(const QString& path) { partlyRead().remove(canonicalKey(path)); }
void clearPartlyReadFiles() { partlyRead().clear(); }

}  // namespace logstore

namespace Globals {

void LoadLogFile(const QString& file, bool checkDuplicates) {
    using namespace logstore;
    if (!G_Log_DB) return;
    const QString path = localPathOf(file);
    adif::FileText text;
    if (path.isEmpty() || !QFileInfo(path).isFile() || !text.read(path)) {
        platform::message(QStringLiteral("Globals.LoadLogFile: ADIF log file failed to open !!!"));
        return;
    }
    const QString displayName = QFileInfo(path).fileName();
    adif::Reader reader(text);
    if (!reader.headerOk()) {
        platform::message(QStringLiteral("LoadLogFile: Invalid ADIF File format - No End-of-Header <EOH> Tag found"));
        if (!checkDuplicates) dropRefusedLog(path);
        return;
    }

    ReadState state;
    // Filling an empty working database from a file that stays on disk cannot
    // lose a contact in a crash (the file is simply read again), so that fill
    // skips the waits for the disk; a merge adds to unsaved work and keeps them.
    const std::optional<qint64> relaxedSync = checkDuplicates ? std::nullopt : relaxDurabilityForFill();
    if (!sql::exec(G_Log_DB, QStringLiteral("BEGIN TRANSACTION"))) {
        state.fail(QStringLiteral("LoadLogFile: Log DB Error: ") + sql::errorMessage(G_Log_DB), 0);
    }
    QSet<QByteArray> existing;
    if (!state.stop && checkDuplicates) loadDuplicateKeys(existing, state);
    // An empty log's index is built once after the fill, in the same transaction,
    // instead of growing row by row.
    const bool indexDeferred = !state.stop && relaxedSync && hasLogIndex() &&
                               sql::exec(G_Log_DB, QStringLiteral("DROP INDEX Log_Index"));

    std::vector<int> tagOfName;
    std::vector<adif::Field> fields;
    RowInserter inserter(G_Log_DB);
    NotedRecords cuts, uncertain;
    while (!state.stop && reader.next(fields)) {
        cuts.note(reader, reader.valueCut());
        uncertain.note(reader, reader.valueUncertain());
        // Tag names met for the first time get their column here.
        for (std::size_t k = tagOfName.size(); k < reader.names().size(); ++k)
            tagOfName.push_back(tagIndex(reader.names()[k]));
        LogRow row;
        QString date, time, call, givenBand, freq;
        if (!buildRow(reader, fields, tagOfName, row, date, time, call, givenBand, freq, state)) break;
        if (givenBand.isEmpty()) row[BAND] = BandFromFreq(freq);

        if (checkDuplicates) {
            if (existing.contains(duplicateKey(date, time, call, row[BAND].value_or(QString())))) continue;
        }
        row.key = G_Log_DB_DB_Key++;
        if (!inserter.insert(row)) {
            state.fail(QStringLiteral("LoadLogFile: Log DB Error: ") + inserter.errorMessage(), reader.recordNumber());
            break;
        }
        if (checkDuplicates && row[QSO_DATE] && row[TIME_ON] && row[CALL] && row[BAND])
            existing.insert(duplicateKey(*row[QSO_DATE], *row[TIME_ON], *row[CALL], *row[BAND]));
    }
    // A record started after the last complete one is a contact this read could
    // not take: the file counts as partly read, as after a stop.
    if (!state.stop && reader.unreadTail())
        state.fail(QStringLiteral("LoadLogFile: Incomplete Last Record - the text after the last complete record "
                                  "was not read"),
                   reader.recordNumber() + 1);
    // The program's own header counts the records it wrote: a file that holds
    // another number was cut short or changed since. The records after a stop
    // were not stored but are still the file's, so they are counted too.
    const std::optional<qsizetype> stated = reader.statedRecordCount();
    if (stated && state.stop)
        while (reader.next(fields)) {}
    const bool countDiffers = stated && *stated != reader.recordNumber();

    if (indexDeferred && !sql::exec(G_Log_DB, kCreateIndexSql) && !state.stop)
        state.fail(QStringLiteral("LoadLogFile: Log DB Error: ") + sql::errorMessage(G_Log_DB), 0);
    if (sqlite3_get_autocommit(G_Log_DB) == 0 && !sql::exec(G_Log_DB, QStringLiteral("COMMIT"))) {
        state.fail(QStringLiteral("LoadLogFile: Log DB Error: ") + sql::errorMessage(G_Log_DB), 0);
        sql::exec(G_Log_DB, QStringLiteral("ROLLBACK"));
    }
    if (relaxedSync) sql::exec(G_Log_DB, QStringLiteral("PRAGMA synchronous = %1").arg(*relaxedSync));
    BackupLogDB();
    Q_EMIT LogStore::instance().logLoaded();
    if (state.stop || cuts.count > 0 || uncertain.count > 0 || countDiffers) markPartlyReadFile(path);
    if (state.stop) showReadError(state, displayName);
    if (cuts.count > 0)
        showNotedRecords(cuts,
                         QStringLiteral("LoadLogFile: Field Cut Short - a field's length ran past the end of its "
                                        "record, so its value was cut at the record's end"),
                         displayName);
    if (uncertain.count > 0)
        showNotedRecords(uncertain,
                         QStringLiteral("LoadLogFile: Uncertain Record End - a field's value holds the end-of-record "
                                        "mark \"<EOR>\" and may join two records; the value was kept whole"),
                         displayName);
    if (countDiffers) showRecordCountMismatch(*stated, reader.recordNumber(), displayName);
    if (displayName.compare(QLatin1String("Recovered-Log.adi"), Qt::CaseInsensitive) == 0) showReservedNameCaution();
}

}  // namespace Globals
