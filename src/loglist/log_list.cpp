// The program's one log list: model, selection, row buffer, the row formatter
// and the fill from the working database.
#include "loglist/log_list.h"

#include <QDate>
#include <QItemSelection>
#include <sqlite3.h>

#include "app/globals.h"
#include "loglist/loglist_hooks.h"
#include "loglist/sprint_score.h"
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

QString formatLogTime(const QString& t) {
    return t.mid(0, 2) + u':' + t.mid(2, 2) + u':' + t.mid(4, 2) + u'Z';
}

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
// The fill's columns, read by name into the buffer field of the same name.
struct BufferColumn {
    const char* name;
    QString LogRowBuffer::*field;
};
constexpr BufferColumn kFillColumns[] = {
    {"Log_DB_Key", &LogRowBuffer::Log_DB_Key},     {"Log_BAND", &LogRowBuffer::Log_BAND},
    {"Log_CALL", &LogRowBuffer::Log_CALL},         {"Log_COMMENT", &LogRowBuffer::Log_COMMENT},
    {"Log_COUNTRY", &LogRowBuffer::Log_COUNTRY},   {"Log_FREQ", &LogRowBuffer::Log_FREQ},
    {"Log_NAME", &LogRowBuffer::Log_NAME},         {"Log_QSO_DATE", &LogRowBuffer::Log_QSO_DATE},
    {"Log_QTH", &LogRowBuffer::Log_QTH},           {"Log_RST_RCVD", &LogRowBuffer::Log_RST_RCVD},
    {"Log_RST_SENT", &LogRowBuffer::Log_RST_SENT}, {"Log_RX_PWR", &LogRowBuffer::Log_RX_PWR},
    {"Log_TRELK", &LogRowBuffer::Log_TRELK},       {"Log_STATE", &LogRowBuffer::Log_STATE},
    {"Log_TIME_ON", &LogRowBuffer::Log_TIME_ON},   {"Log_TX_PWR", &LogRowBuffer::Log_TX_PWR},
    {"Log_QSL_RCVD", &LogRowBuffer::Log_QSL_RCVD}, {"Log_QSL_SENT", &LogRowBuffer::Log_QSL_SENT},
    {"Log_TIME_OFF", &LogRowBuffer::Log_TIME_OFF}, {"Log_MODE", &LogRowBuffer::Log_MODE},
    {"Log_GRIDSQUARE", &LogRowBuffer::Log_GRIDSQUARE},
};

QString columnText(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    if (!p) return QString();
    return QString::fromUtf8(p, sqlite3_column_bytes(st, col));
}

void showLogFileLabel() {
    if (hooks::showLogFileLabel) hooks::showLogFileLabel(QStringLiteral("Log File: ") + Globals::G_Log_File_Name);
}

// Reads every row of Log_DB in date and time order into cells; false (with the
// database's message) when the query cannot run.
bool readAllRows(sqlite3* db, std::vector<LogRowCells>& rows, QString& error) {
    QString sql = QStringLiteral("SELECT ");
    for (size_t i = 0; i < std::size(kFillColumns); ++i) {
        if (i) sql += QStringLiteral(", ");
        sql += QLatin1String(kFillColumns[i].name);
    }
    sql += QStringLiteral(" FROM Log_DB ORDER BY Log_QSO_DATE, Log_TIME_ON");
    sqlite3_stmt* st = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no log database open");
        sqlite3_finalize(st);
        return false;
    }
    LogRowBuffer& b = rowBuffer();
    // A log holds few distinct dates, mostly in runs: convert each run once.
    QString lastStored, lastShown;
    bool haveLast = false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < static_cast<int>(std::size(kFillColumns)); ++c)
            b.*(kFillColumns[c].field) = columnText(st, c);
        if (!haveLast || b.Log_QSO_DATE != lastStored) {
            lastStored = b.Log_QSO_DATE;
            lastShown = shownDate(lastStored);
            haveLast = true;
        }
        b.Log_QSO_DATE = lastShown;
        rows.push_back(formatRow(b, static_cast<qint64>(rows.size())));
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok) error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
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
    std::vector<LogRowCells> rows;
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
    showLogFileLabel();
    model().resort();
}

}  // namespace Globals
