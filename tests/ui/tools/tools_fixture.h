// Shared set-up of the tool window tests: a private data folder, scripted boxes
// and dialogs, a fixed clock, and a small membership database.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <ostream>
#include <sqlite3.h>

#include "app/globals.h"
#include "support/test_env.h"
#include "ui/tools/notes_window.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace tools_test {

class ToolsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A failed assertion may leave a window open; the next test must start without one.
        if (tools::NotesWindow* w = tools::NotesWindow::existing()) {
            w->TextChanged = false;
            w->close();
        }
        if (Globals::G_TRELKData_DB) sqlite3_close(Globals::G_TRELKData_DB);
        Globals::G_TRELKData_DB = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Members as (number, call) pairs in an in-memory membership database.
    void members(const std::vector<std::pair<int, const char*>>& rows) {
        sqlite3_open(":memory:", &Globals::G_TRELKData_DB);
        sqlite3_exec(Globals::G_TRELKData_DB,
                     "CREATE TABLE TRELKData_DB ( Mbr_TRELK Int, Mbr_Call VarChar, Mbr_Name VarChar, Mbr_SPC VarChar )",
                     nullptr, nullptr, nullptr);
        for (const auto& [n, call] : rows) {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(Globals::G_TRELKData_DB, "INSERT INTO TRELKData_DB (Mbr_TRELK, Mbr_Call) VALUES (?1, ?2)",
                               -1, &s, nullptr);
            sqlite3_bind_int(s, 1, n);
            sqlite3_bind_text(s, 2, call, -1, SQLITE_TRANSIENT);
            sqlite3_step(s);
            sqlite3_finalize(s);
        }
    }
    QString readFile(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    }
    void writeFile(const QString& path, const QByteArray& bytes) const {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    testenv::TempDataFolder data;
    testenv::ScriptedPrompts prompts;
    testenv::ScriptedDesktop desktop;
    testenv::FixedClock clock{QDateTime(QDate(2019, 8, 24), QTime(5, 7, 9), Qt::UTC)};
};

}  // namespace tools_test
