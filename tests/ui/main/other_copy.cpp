// Another copy of the program running beside the one under test, as the shared
// data folder sees it: it opens a log there (or tries to) and logs on command.
//
// Argument: the log to open, or none to only try to create a working database.
// Prints "BOX <text>" for every message box, then "READY <data folder>", then
// answers each line of input: "ADD <call>" logs a contact and asks for a backup,
// as Log It does ("ROWS <count in Log_DB>"); "QUIT" ends as the orderly shut-down
// does, the settings file written last ("BYE").
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/globals.h"
#include "app/settings.h"
#include "app/startup.h"
#include "logstore/adif_reader.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "logstore/sqlite_util.h"
#include "platform/clock.h"
#include "platform/prompts.h"

namespace {

void say(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

qint64 rowCount() {
    logstore::sql::Statement count(Globals::G_Log_DB, QStringLiteral("SELECT COUNT(*) FROM Log_DB"));
    return count.ok() && count.step() == SQLITE_ROW ? count.integer(0) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Globals;
    QCoreApplication app(argc, argv);
    platform::setPromptResponder([](const platform::Prompt& p) {
        say(QStringLiteral("BOX ") + QString(p.text).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
        return p.defaultButton;
    });
    // Each request for a backup gets a time stamp of its own, one second on.
    QDateTime clock(QDate(2024, 3, 9), QTime(17, 0), Qt::UTC);
    platform::setClockSource([&clock] { return clock = clock.addSecs(1); });

    if (!app::SetUpDataFolder()) return 1;
    G_US_SPC_Str = QStringLiteral("NY");
    G_Log_DB_File = logstore::workingDatabasePath();  // as the start-up sets it
    if (InitializeLogDatabase() && argc > 1) {
        G_Log_File = QDir::toNativeSeparators(QString::fromLocal8Bit(argv[1]));
        G_Log_File_Name = G_Log_File;
        LoadLogFile(G_Log_File, false);
        logstore::waitForBackup();
    }
    say(QStringLiteral("READY ") + G_App_Parent);

    for (std::string line; std::getline(std::cin, line);) {
        const QString command = QString::fromStdString(line);
        if (command.startsWith(QStringLiteral("ADD ")) && G_Log_DB) {
            logstore::LogRow row;
            row.key = G_Log_DB_DB_Key++;
            row[logstore::CALL] = command.mid(4);
            row[logstore::QSO_DATE] = QStringLiteral("20240309");
            row[logstore::TIME_ON] = QStringLiteral("180000");
            logstore::RowInserter inserter(G_Log_DB);
            if (!inserter.insert(row)) say(QStringLiteral("ERROR ") + inserter.errorMessage());
            G_Log_DB_Changed = true;
            BackupLogDB();
            logstore::waitForBackup();
            say(QStringLiteral("ROWS %1").arg(rowCount()));
        } else if (command == QLatin1String("QUIT")) {
            logstore::closeAndDeleteWorkingDatabase();
            SaveIniFile();
            say(QStringLiteral("BYE"));
            return 0;
        }
    }
    return 0;
}
