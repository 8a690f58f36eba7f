// ADIF tokenizer and Globals.LoadLogFile: field rules, duplicate test on merge,
// and the end steps (commit, backup, list refill) after every read.
#include "logstore/adif_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>
#include <array>
#include <limits>
#include <optional>
#include <sqlite3.h>

#include "app/globals.h"
#include "logstore/adif_writer.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "logstore/logstore_hooks.h"
#include "logstore/sqlite_util.h"
#include "membership/band_table.h"
#include "membership/field_rules.h"
#include "membership/numbers.h"
#include "platform/prompts.h"

namespace logstore::adif {

namespace {
// Declared length of a field: digits only; a value too large to count saturates
// (the reader then takes what remains). Nothing when the text holds no length.
std::optional<qsizetype> declaredLength(QStringView lengthText) {
    if (lengthText.isEmpty()) return std::nullopt;
    qsizetype n = 0;
    for (const QChar c : lengthText) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        const int d = c.unicode() - '0';
        if (n > (std::numeric_limits<qsizetype>::max() - d) / 10) n = std::numeric_limits<qsizetype>::max();
        else n = n * 10 + d;
    }
    return n;
}
}  // namespace

ParseResult parse(QString text) {
    ParseResult result;
    result.text = std::move(text);
    const QString& s = result.text;
    const qsizetype n = s.size();
    // Tag names repeat from record to record: each distinct one is kept once.
    std::vector<QString>& names = result.names;
    int lastId = -1;
    // Tag names are ASCII: only a-z is raised; anything else stays as it is.
    auto upper = [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c; };
    auto sameName = [&upper](QStringView raw, const QString& name) {
        if (raw.size() != name.size()) return false;
        for (qsizetype k = 0; k < raw.size(); ++k)
            if (upper(raw[k]) != name[k]) return false;
        return true;
    };
    enum Kind : char { Other, Eoh, Eor };
    std::vector<Kind> kinds;  // per tag name: whether it is EOH or EOR
    auto internName = [&names, &kinds, &lastId, &upper, &sameName](QStringView raw) -> int {
        // Records mostly repeat the tags in one order: try the name after the last one first.
        const int count = static_cast<int>(names.size());
        for (int k = 0; k < count; ++k) {
            const int id = (lastId + 1 + k) % count;
            if (sameName(raw, names[static_cast<std::size_t>(id)])) return lastId = id;
        }
        QString name = raw.toString();
        for (QChar& c : name) c = upper(c);
        kinds.push_back(name == QLatin1String("EOH") ? Eoh : name == QLatin1String("EOR") ? Eor : Other);
        names.push_back(std::move(name));
        return lastId = count;
    };
    qsizetype i = 0;
    if (i < n && s[i] == QChar(0xFEFF)) ++i;
    bool inHeader = !(i < n && s[i] == QLatin1Char('<'));
    std::vector<Field>& fields = result.fields;
    fields.reserve(static_cast<std::size_t>(n / 16));  // a field line rarely takes fewer characters
    std::size_t recordStart = 0;  // first field of the record being read
    qsizetype recordNumber = 0;

    while (true) {
        // Here i stands just past the previous tag or value: outside any value.
        const qsizetype open = s.indexOf(QLatin1Char('<'), i);
        if (open < 0) break;
        // One pass to the tag's end notes its first two colons (absolute positions).
        qsizetype close = open + 1, colon = -1, typeColon = -1;
        for (; close < n; ++close) {
            const QChar c = s[close];
            if (c == QLatin1Char('>') || c == QLatin1Char('<')) break;
            if (c == QLatin1Char(':')) {
                if (colon < 0) colon = close;
                else if (typeColon < 0) typeColon = close;
            }
        }
        if (close >= n) break;  // an unfinished tag at the end of the text
        if (s[close] == QLatin1Char('<')) {  // a lone "<" in free text: the tag starts later
            i = close;
            continue;
        }
        const QStringView text(s);
        i = close + 1;

        const int nameId = internName(text.mid(open + 1, (colon < 0 ? close : colon) - open - 1).trimmed());
        const Kind kind = kinds[static_cast<std::size_t>(nameId)];
        std::optional<qsizetype> length;
        if (colon >= 0) {
            // A data-type indicator may follow the length after a second colon.
            const qsizetype lengthEnd = typeColon >= 0 ? typeColon : close;
            length = declaredLength(text.mid(colon + 1, lengthEnd - colon - 1).trimmed());
        }
        qsizetype valueStart = i, take = 0;
        if (length) {
            take = std::min(*length, n - i);
            i += take;
        }

        if (inHeader) {
            if (kind == Eoh) inHeader = false;
            continue;  // header fields and free text are skipped
        }
        if (kind == Eor) {
            result.records.push_back({++recordNumber, recordStart, fields.size() - recordStart});
            recordStart = fields.size();
            continue;
        }
        if (kind == Eoh) continue;
        if (length) fields.push_back({nameId, valueStart, take});
    }
    fields.resize(recordStart);  // fields after the last "<EOR>" belong to no record
    result.headerOk = !inHeader;
    return result;
}

QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) return QString::fromLatin1(bytes);
    return text;
}

}  // namespace logstore::adif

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

int tagIndex(const QString& name) {
    static const std::array<QLatin1StringView, TagCount> tags = [] {
        std::array<QLatin1StringView, TagCount> a;
        for (int t = 0; t < TagCount; ++t) a[t] = QLatin1StringView(kTagMap[t].first);
        return a;
    }();
    for (int t = 0; t < TagCount; ++t)
        if (tags[t].size() == name.size() && name == tags[t]) return t;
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
bool buildRow(const adif::ParseResult& parsed, const std::vector<int>& tagOfName, const adif::Record& record, LogRow& row, QString& date, QString& time, QString& call,
              QString& givenBand, QString& freq, ReadState& state) {
    std::array<const adif::Field*, TagCount> values{};
    for (const adif::Field& f : parsed.fieldsOf(record)) {
        const int t = tagOfName[static_cast<std::size_t>(f.nameId)];
        if (t >= 0) values[t] = &f;  // a tag given twice keeps its later value
    }
    for (int t = 0; t < TagCount; ++t) {
        if (!values[t]) continue;
        const QString v = parsed.value(*values[t]).trimmed().toString();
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
                           record.number);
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
    QFile in(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !in.open(QIODevice::ReadOnly)) {
        platform::message(QStringLiteral("Globals.LoadLogFile: ADIF log file failed to open !!!"));
        return;
    }
    const QString displayName = QFileInfo(path).fileName();
    const adif::ParseResult parsed = adif::parse(adif::decode(in.readAll()));
    in.close();
    if (!parsed.headerOk) {
        platform::message(QStringLiteral("LoadLogFile: Invalid ADIF File format - No End-of-Header <EOH> Tag found"));
        if (!checkDuplicates) dropRefusedLog(path);
        return;
    }

    if (hooks::clearLogList) hooks::clearLogList();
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
    for (const QString& name : parsed.names) tagOfName.push_back(tagIndex(name));
    RowInserter inserter(G_Log_DB);
    for (const adif::Record& record : parsed.records) {
        if (state.stop) break;
        LogRow row;
        QString date, time, call, givenBand, freq;
        if (!buildRow(parsed, tagOfName, record, row, date, time, call, givenBand, freq, state)) break;
        if (givenBand.isEmpty()) row[BAND] = BandFromFreq(freq);

        if (checkDuplicates) {
            if (existing.contains(duplicateKey(date, time, call, row[BAND].value_or(QString())))) continue;
        }
        row.key = G_Log_DB_DB_Key++;
        if (!inserter.insert(row)) {
            state.fail(QStringLiteral("LoadLogFile: Log DB Error: ") + inserter.errorMessage(), record.number);
            break;
        }
        if (checkDuplicates && row[QSO_DATE] && row[TIME_ON] && row[CALL] && row[BAND])
            existing.insert(duplicateKey(*row[QSO_DATE], *row[TIME_ON], *row[CALL], *row[BAND]));
    }

    if (indexDeferred && !sql::exec(G_Log_DB, kCreateIndexSql) && !state.stop)
        state.fail(QStringLiteral("LoadLogFile: Log DB Error: ") + sql::errorMessage(G_Log_DB), 0);
    if (sqlite3_get_autocommit(G_Log_DB) == 0 && !sql::exec(G_Log_DB, QStringLiteral("COMMIT"))) {
        state.fail(QStringLiteral("LoadLogFile: Log DB Error: ") + sql::errorMessage(G_Log_DB), 0);
        sql::exec(G_Log_DB, QStringLiteral("ROLLBACK"));
    }
    if (relaxedSync) sql::exec(G_Log_DB, QStringLiteral("PRAGMA synchronous = %1").arg(*relaxedSync));
    BackupLogDB();
    if (hooks::loadListBoxFromLogDB) hooks::loadListBoxFromLogDB();
    if (hooks::setStartLoggingEnabled) hooks::setStartLoggingEnabled(true);
    if (state.stop) {
        markPartlyReadFile(path);
        showReadError(state, displayName);
    }
    if (displayName.compare(QLatin1String("Recovered-Log.adi"), Qt::CaseInsensitive) == 0) showReservedNameCaution();
}

}  // namespace Globals
