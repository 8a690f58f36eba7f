// The program's one log list: model, selection, row buffer, the row formatter
// and the fill from the working database.
#include "loglist/log_list.h"

#include <QDate>
#include <QHash>
#include <numeric>
#include <string_view>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <QItemSelection>
#include <sqlite3.h>

#include "app/globals.h"
#include "loglist/sprint_score.h"
#include "logstore/log_store.h"
#include "membership/field_rules.h"
#include "platform/prompts.h"

namespace loglist {

LogListModel& model() {
    static auto* m = new LogListModel();  // lives for the whole run
    return *m;
}

QItemSelectionModel& selection() {
    static auto* s = new QItemSelectionModel(&model());
    return *s;
}

namespace {
QModelIndex firstCell(int row) { return model().index(row, 0); }

QItemSelection rowRange(int first, int last) {
    return QItemSelection(model().index(first, 0), model().index(last, kColumnCount - 1));
}
}  // namespace

QVector<int> selectedRows() {
    QVector<int> rows;
    for (const QModelIndex& i : selection().selectedRows()) rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

QVector<qint64> selectedKeys() {
    QVector<qint64> keys;
    for (int r : selectedRows()) keys << model().keyAt(r);
    return keys;
}

bool isRowSelected(int row) {
    return row >= 0 && row < model().rowCount() && selection().isRowSelected(row, {});
}

void selectRow(int row) {
    if (row < 0 || row >= model().rowCount()) return;
    selection().select(rowRange(row, row), QItemSelectionModel::Select);
}

void deselectRow(int row) {
    if (row < 0 || row >= model().rowCount()) return;
    selection().select(rowRange(row, row), QItemSelectionModel::Deselect);
}

void selectAllRows() {
    if (model().rowCount() == 0) return;
    selection().select(rowRange(0, model().rowCount() - 1), QItemSelectionModel::ClearAndSelect);
}

void deselectAllRows() { selection().clearSelection(); }

void setCurrentRow(int row) {
    if (row < 0 || row >= model().rowCount()) return;
    selection().setCurrentIndex(firstCell(row), QItemSelectionModel::NoUpdate);
}

int currentRow() {
    const QModelIndex c = selection().currentIndex();
    return c.isValid() ? c.row() : -1;
}

void showLastRowDeselected() {
    const int last = model().rowCount() - 1;
    if (last < 0) return;
    setCurrentRow(last);
    deselectRow(last);
}

LogRowBuffer& rowBuffer() {
    static LogRowBuffer buffer;
    return buffer;
}

QString formatLogTime(const QString& t) { return membership::shownTimeOfStored(t); }

QString formatQsl(const QString& sent, const QString& rcvd) {
    QString s;
    if (sent.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0) s = QStringLiteral("S");
    if (rcvd.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0) s += u'R';
    if (s == QLatin1String("SR")) s = QStringLiteral("S / R");
    return s;
}

QString shownDate(const QString& yyyymmdd) {
    QString shown;
    if (yyyymmdd.size() == 8) shown = Globals::ConvertLogDateToShortDate(yyyymmdd);
    return shown.isEmpty() ? yyyymmdd : shown;  // not a date: show what is stored
}

LogRowCells formatRow(const LogRowBuffer& b, qint64 rowIndex) {
    LogRowCells c;
    c[Col_DBKey] = b.Log_DB_Key;
    c[Col_RowNr] = QStringLiteral("%1").arg(rowIndex + 1, 5, 10, QLatin1Char('0'));
    c[Col_Date] = b.Log_QSO_DATE;
    c[Col_Time_On] = formatLogTime(b.Log_TIME_ON);
    if (!b.Log_TIME_OFF.isEmpty()) c[Col_Time_Off] = formatLogTime(b.Log_TIME_OFF);
    c[Col_Call] = b.Log_CALL;
    c[Col_Name] = b.Log_NAME;
    c[Col_Freq] = b.Log_FREQ;
    c[Col_Band] = b.Log_BAND;
    c[Col_Mode] = b.Log_MODE;
    c[Col_RST_TX] = b.Log_RST_SENT;
    c[Col_RST_RX] = b.Log_RST_RCVD;
    c[Col_TRELK] = b.Log_TRELK;
    c[Col_QTH] = b.Log_QTH;
    c[Col_State] = b.Log_STATE;
    c[Col_Country] = b.Log_COUNTRY;
    c[Col_Grid] = b.Log_GRIDSQUARE;
    c[Col_QSL_SR] = formatQsl(b.Log_QSL_SENT, b.Log_QSL_RCVD);
    c[Col_TXPwr] = b.Log_TX_PWR;
    c[Col_RXPwr] = b.Log_RX_PWR;
    c[Col_Comment] = b.Log_COMMENT;
    return c;
}

namespace {
// The fill's columns in list column order, each read by name into the buffer
// field of the same name.
struct BufferColumn {
    const char* name;
    QString LogRowBuffer::*field;
};
enum FillCol {
    F_Key, F_Date, F_TimeOn, F_TimeOff, F_Call, F_Name, F_Freq, F_Band, F_Mode, F_RstSent, F_RstRcvd, F_Trelk,
    F_Qth, F_State, F_Country, F_Grid, F_QslSent, F_QslRcvd, F_TxPwr, F_RxPwr, F_Comment, F_Count
};
constexpr BufferColumn kFillColumns[F_Count] = {
    {"Log_DB_Key", &LogRowBuffer::Log_DB_Key},     {"Log_QSO_DATE", &LogRowBuffer::Log_QSO_DATE},
    {"Log_TIME_ON", &LogRowBuffer::Log_TIME_ON},   {"Log_TIME_OFF", &LogRowBuffer::Log_TIME_OFF},
    {"Log_CALL", &LogRowBuffer::Log_CALL},         {"Log_NAME", &LogRowBuffer::Log_NAME},
    {"Log_FREQ", &LogRowBuffer::Log_FREQ},         {"Log_BAND", &LogRowBuffer::Log_BAND},
    {"Log_MODE", &LogRowBuffer::Log_MODE},         {"Log_RST_SENT", &LogRowBuffer::Log_RST_SENT},
    {"Log_RST_RCVD", &LogRowBuffer::Log_RST_RCVD}, {"Log_TRELK", &LogRowBuffer::Log_TRELK},
    {"Log_QTH", &LogRowBuffer::Log_QTH},           {"Log_STATE", &LogRowBuffer::Log_STATE},
    {"Log_COUNTRY", &LogRowBuffer::Log_COUNTRY},   {"Log_GRIDSQUARE", &LogRowBuffer::Log_GRIDSQUARE},
    {"Log_QSL_SENT", &LogRowBuffer::Log_QSL_SENT}, {"Log_QSL_RCVD", &LogRowBuffer::Log_QSL_RCVD},
    {"Log_TX_PWR", &LogRowBuffer::Log_TX_PWR},     {"Log_RX_PWR", &LogRowBuffer::Log_RX_PWR},
    {"Log_COMMENT", &LogRowBuffer::Log_COMMENT},
};

// A column's text (NULL reads as empty). Stored texts hold no NUL character, so
// the length is taken from the text itself: one library call per value.
QUtf8StringView columnUtf8(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? QUtf8StringView(p, static_cast<qsizetype>(std::strlen(p))) : QUtf8StringView();
}

bool isAscii(QUtf8StringView s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Appends a cell straight from the database text.
void plainCell(PackedRowBuilder& row, QUtf8StringView text) {
    row.beginCell();
    row.append(text);
    row.endCell();
}

// Appends hhmmss as hh:mm:ssZ (the same positions formatLogTime takes).
void timeCell(PackedRowBuilder& row, QUtf8StringView t) {
    row.beginCell();
    if (isAscii(t)) {
        const auto part = [&](qsizetype from) {
            return from < t.size() ? t.sliced(from, std::min<qsizetype>(2, t.size() - from)) : QUtf8StringView();
        };
        row.append(part(0));
        row.append(':');
        row.append(part(2));
        row.append(':');
        row.append(part(4));
        row.append('Z');
    } else {
        row.append(QStringView(formatLogTime(t.toString())));
    }
    row.endCell();
}

// Reads every row of Log_DB in date and time order into packed rows; false
// (with the database's message) when the query cannot run. The row buffer ends holding the last row of the list, as if
// each row had passed through it.
bool readAllRows(sqlite3* db, std::vector<PackedRow>& rows, QString& error) {
    QString sql = QStringLiteral("SELECT ");
    for (int i = 0; i < F_Count; ++i) {
        if (i) sql += QStringLiteral(", ");
        sql += QLatin1String(kFillColumns[i].name);
    }
    const QString columns = sql;
    // Read in table order and put in date and time order here: sorting small keys
    // is far cheaper than letting the database sort whole wide rows.
    sql += QStringLiteral(", ROWID FROM Log_DB");
    sqlite3_stmt* st = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no log database open");
        sqlite3_finalize(st);
        return false;
    }
    // A log holds few distinct dates, mostly in runs: convert each run once.
    QByteArray lastStored;
    QString lastShown;
    QByteArray lastShownUtf8;
    bool haveLast = false;
    QHash<QByteArray, QString> shownDates;
    // Order keys: the stored date and start time of each row, as the database
    // compares texts (bytewise, NULL before any text), kept in one arena.
    struct OrderKey {
        quint32 dateAt, dateLen, timeAt, timeLen;
        bool dateNull, timeNull;
        sqlite3_int64 rowId;
    };
    std::string arena;
    std::vector<OrderKey> keys;
    std::vector<PackedRow> read;
    PackedRowBuilder row;
    // A fill mostly reloads the log the list shows: its size is a good guess.
    keys.reserve(static_cast<size_t>(model().rowCount()));
    read.reserve(static_cast<size_t>(model().rowCount()));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        OrderKey k{};
        const auto* d = reinterpret_cast<const char*>(sqlite3_column_text(st, F_Date));
        k.dateNull = d == nullptr;
        k.dateAt = static_cast<quint32>(arena.size());
        if (d) arena += d;
        k.dateLen = static_cast<quint32>(arena.size()) - k.dateAt;
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, F_TimeOn));
        k.timeNull = t == nullptr;
        k.timeAt = static_cast<quint32>(arena.size());
        if (t) arena += t;
        k.timeLen = static_cast<quint32>(arena.size()) - k.timeAt;
        k.rowId = sqlite3_column_int64(st, F_Count);
        keys.push_back(k);

        plainCell(row, columnUtf8(st, F_Key));
        plainCell(row, {});  // the row number is shown from the number given below
        const QUtf8StringView date = columnUtf8(st, F_Date);
        if (!haveLast || QUtf8StringView(lastStored) != date) {
            lastStored = QByteArray(date.data(), date.size());
            auto it = shownDates.constFind(lastStored);
            if (it == shownDates.constEnd()) it = shownDates.insert(lastStored, shownDate(date.toString()));
            lastShown = *it;
            lastShownUtf8 = lastShown.toUtf8();
            haveLast = true;
        }
        row.beginCell();
        row.append(QUtf8StringView(lastShownUtf8));
        row.endCell();
        timeCell(row, columnUtf8(st, F_TimeOn));
        const QUtf8StringView off = columnUtf8(st, F_TimeOff);
        if (off.isEmpty()) plainCell(row, {});
        else timeCell(row, off);
        for (int c = F_Call; c <= F_Grid; ++c) plainCell(row, columnUtf8(st, c));
        row.beginCell();
        const auto yes = [](QUtf8StringView v) { return v.size() == 1 && (v[0] == 'Y' || v[0] == 'y'); };
        const bool sent = yes(columnUtf8(st, F_QslSent)), rcvd = yes(columnUtf8(st, F_QslRcvd));
        row.append(QUtf8StringView(sent && rcvd ? "S / R" : sent ? "S" : rcvd ? "R" : ""));
        row.endCell();
        for (int c = F_TxPwr; c <= F_Comment; ++c) plainCell(row, columnUtf8(st, c));
        read.push_back(row.take());
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok) error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);

    std::vector<int> order(read.size());
    std::iota(order.begin(), order.end(), 0);
    const auto text = [&](quint32 at, quint32 len) { return std::string_view(arena).substr(at, len); };
    const auto before = [&](int ia, int ib) {
        const OrderKey& a = keys[static_cast<size_t>(ia)];
        const OrderKey& b = keys[static_cast<size_t>(ib)];
        if (a.dateNull != b.dateNull) return a.dateNull;
        if (const int c = text(a.dateAt, a.dateLen).compare(text(b.dateAt, b.dateLen)); c != 0) return c < 0;
        if (a.timeNull != b.timeNull) return a.timeNull;
        return text(a.timeAt, a.timeLen) < text(b.timeAt, b.timeLen);
    };
    // Contacts are mostly stored in the order they were made: then one check
    // spares the sort.
    if (std::is_sorted(order.begin(), order.end(), before)) {
        rows = std::move(read);
    } else {
        std::stable_sort(order.begin(), order.end(), before);
        rows.reserve(read.size());
        for (int i : order) rows.push_back(std::move(read[static_cast<size_t>(i)]));
    }
    for (size_t i = 0; i < rows.size(); ++i) rows[i].setRowNumber(static_cast<qint64>(i + 1));
    const sqlite3_int64 lastRowId = order.empty() ? 0 : keys[static_cast<size_t>(order.back())].rowId;
    if (ok && !rows.empty()) {
        // The row buffer ends holding the last row, as if every row had passed through it.
        sqlite3_stmt* last = nullptr;
        const QString one = columns + QStringLiteral(" FROM Log_DB WHERE ROWID = ?");
        if (sqlite3_prepare_v2(db, one.toUtf8().constData(), -1, &last, nullptr) == SQLITE_OK) {
            sqlite3_bind_int64(last, 1, lastRowId);
            if (sqlite3_step(last) == SQLITE_ROW) {
                LogRowBuffer& b = rowBuffer();
                for (int c = 0; c < F_Count; ++c) b.*(kFillColumns[c].field) = columnUtf8(last, c).toString();
                b.Log_QSO_DATE = shownDate(b.Log_QSO_DATE);
            }
        }
        sqlite3_finalize(last);
    }
    return ok;
}
}  // namespace

}  // namespace loglist

namespace Globals {

void AddRecordToListBox() {
    loglist::model().appendRow(loglist::formatRow(loglist::rowBuffer(), G_Row_Count));
}

void LoadListBoxFromLogDB() {
    using namespace loglist;
    std::vector<PackedRow> rows;
    QString error;
    if (readAllRows(G_Log_DB, rows, error)) {
        // The whole list is replaced in one reset; row numbers were given in
        // query order, exactly as appending one row at a time would.
        G_Row_Count = 0;
        model().resetRows(std::move(rows));
        G_Row_Count = model().rowCount();
        showLastRowDeselected();
        UpdateSprintStats();
    } else {
        platform::message(QStringLiteral("Globals.LoadListBoxFromLogDB: Nil RecordSet Returned") + error);
    }
    logstore::LogStore::instance().announceLogFileName();
    model().resort();
}

}  // namespace Globals
