// A working log database for export tests: the Log_DB table and rows given by
// the columns a test cares about (every other column stays NULL).
#pragma once

#include <sqlite3.h>

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

namespace exporttest {

// Column name -> value; a column left out stays NULL.
using Row = std::vector<std::pair<const char*, QString>>;

class LogFixture {
public:
    // An in-memory database with the Log_DB table and index of the log store.
    LogFixture();
    // The program's own fresh working database (Globals::InitializeLogDatabase in
    // the data folder, which must be set); G_Log_DB points at it until destruction.
    enum WorkingDatabase { Working };
    explicit LogFixture(WorkingDatabase);
    ~LogFixture();
    LogFixture(const LogFixture&) = delete;
    LogFixture& operator=(const LogFixture&) = delete;

    sqlite3* db() const { return db_; }
    // Inserts one row; Log_DB_Key is the next counter value unless given.
    void insert(const Row& row);
    void insertAll(std::initializer_list<Row> rows) {
        for (const Row& r : rows) insert(r);
    }
    void exec(const char* sql);

private:
    sqlite3* db_ = nullptr;
    bool working_ = false;
    qint64 nextKey_ = 0;
};

}  // namespace exporttest
