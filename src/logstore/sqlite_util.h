// Thin RAII helpers over the SQLite C API used by the log store: a prepared
// statement whose values are always bound, and one-shot execution of fixed SQL.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <sqlite3.h>

namespace logstore::sql {

class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Binds by 1-based index; an absent optional binds NULL.
    void bind(int index, const std::optional<QString>& value);
    void bindText(int index, const QString& value);
    // Binds size bytes of UTF-8 at text without copying them: they must stay
    // unchanged until the statement has been stepped and reset.
    void bindUtf8NoCopy(int index, const char* text, qsizetype size);
    void bindInt(int index, qint64 value);
    void bindNull(int index);
    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // Index of the column of that name, or -1 when the result has none.
    int columnIndex(const QString& name) const;
    bool isNull(int column) const;
    QString text(int column) const;
    // The column's value as UTF-8 bytes, valid until the next step or reset;
    // empty for NULL and for empty text.
    QByteArrayView utf8(int column) const;
    qint64 integer(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs fixed SQL that takes no values (BEGIN, COMMIT, CREATE ...); true on success.
bool exec(sqlite3* db, const QString& sql);
// The connection's last error message; empty without a connection.
QString errorMessage(sqlite3* db);

}  // namespace logstore::sql
