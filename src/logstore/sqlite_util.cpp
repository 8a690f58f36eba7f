// Implementation of the prepared-statement and execution helpers.
#include "logstore/sqlite_util.h"

namespace logstore::sql {

// A null connection or a failed prepare leaves stmt_ null. Then ok() is false and step() returns
// SQLITE_MISUSE without calling SQLite.
Statement::Statement(sqlite3* db, const QString& sql) {
    if (!db) return;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt_, nullptr) != SQLITE_OK) {
        // A failed prepare may still have set stmt_; finalizing releases it, and finalizing null
        // does nothing.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

// Finalizing null is a no-op, so a Statement that never prepared is destroyed the same way.
Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::bind(int index, const std::optional<QString>& value) {
    if (value) bindText(index, *value);
    else bindNull(index);
}

void Statement::bindText(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // this method returns.
    sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void Statement::bindUtf8NoCopy(int index, const char* text, qsizetype size) {
    // An empty value is bound as empty text, never as NULL.
    sqlite3_bind_text(stmt_, index, size ? text : "", static_cast<int>(size), SQLITE_STATIC);
}

void Statement::bindInt(int index, qint64 value) { sqlite3_bind_int64(stmt_, index, value); }
void Statement::bindNull(int index) { sqlite3_bind_null(stmt_, index); }

int Statement::step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }

// Clearing the bindings returns every parameter to NULL, so a value bound for one step never
// carries over to the next.
void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

// Linear, case-insensitive search in which the first match wins; "log_call" finds the column
// "Log_CALL".
int Statement::columnIndex(const QString& name) const {
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

QString Statement::text(int column) const {
    // sqlite3_column_text is called before sqlite3_column_bytes, so the count is the UTF-8 length.
    // A NULL column gives a null QString.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int n = sqlite3_column_bytes(stmt_, column);
    return p ? QString::fromUtf8(p, n) : QString();
}

QByteArrayView Statement::utf8(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? QByteArrayView(p, sqlite3_column_bytes(stmt_, column)) : QByteArrayView();
}

qint64 Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

bool exec(sqlite3* db, const QString& sql) {
    // Without a connection it returns false and SQLite is not called.
    if (!db) return false;
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString errorMessage(sqlite3* db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString(); }

}  // namespace logstore::sql
