// Globals.SaveLogFile and the path helpers shared by the ADIF writers.
#include "logstore/adif_writer.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "app/globals.h"
#include "logstore/adif_format.h"
#include "logstore/adif_reader.h"
#include "logstore/backups.h"
#include "logstore/log_store.h"
#include "logstore/sqlite_util.h"
#include "platform/clock.h"
#include "platform/save_file.h"
#include "platform/prompts.h"

namespace logstore {

QString localPathOf(const QString& fileName) {
    if (fileName.trimmed().isEmpty()) return {};
    return QDir::cleanPath(QDir::fromNativeSeparators(fileName));
}

bool samePath(const QString& a, const QString& b) {
    const QFileInfo fa(localPathOf(a)), fb(localPathOf(b));
    const QString ca = fa.exists() ? fa.canonicalFilePath() : fa.absoluteFilePath();
    const QString cb = fb.exists() ? fb.canonicalFilePath() : fb.absoluteFilePath();
    return !ca.isEmpty() && ca == cb;
}

bool saveLogFile(const QString& afterFailure) {
    using namespace Globals;
    const QDateTime created = platform::utcNow();
    if (!G_Log_DB || G_Log_File_Name.isEmpty()) {
        platform::message(QStringLiteral(
            "Globals.SaveLogFile - SaveLogFile Error: Attempt to Save Log without Log DB or Log File"));
        return false;
    }
    const QString path = localPathOf(G_Log_File_Name);
    if (path.isEmpty()) return false;
    const QString nativePath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());

    // A log whose file was read only in part must not silently replace that file:
    // Return and Escape both keep the file.
    if (isPartlyReadFile(path)) {
        platform::Prompt ask;
        ask.text = QStringLiteral("Globals.SaveLogFile: The log file ") + nativePath +
                   QStringLiteral(" was only partly read when it was opened.");
        ask.explanation = QStringLiteral("Saving now replaces the file with the contacts that were read. "
                                         "Press \"Cancel\" and use \"Save Log As...\" to keep the original file.");
        ask.buttons = {QStringLiteral("Save Anyway"), QStringLiteral("Cancel")};
        ask.defaultButton = 1;
        ask.cancelButton = 1;
        ask.icon = platform::Icon::Caution;
        if (platform::ask(ask) != 0) {
            // Nothing was written: what the caller does with the log then is said too.
            if (!afterFailure.isEmpty()) platform::message(afterFailure);
            return false;
        }
    }

    const auto failed = [&afterFailure](QString text, platform::Icon icon = platform::Icon::None) {
        if (!afterFailure.isEmpty()) text += QStringLiteral("\n\n") + afterFailure;
        platform::message(text, icon);
        return false;
    };
    const auto dbError = [&failed](const QString& what = sql::errorMessage(G_Log_DB)) {
        return failed(QStringLiteral("Globals.SaveLogFile: Log Database Error: ") + what);
    };
    const QString changed = QStringLiteral("the log changed while it was written");
    // The file lists the contacts by date, then start time. SQLite orders the
    // small ROWIDs by those; the records themselves are built in table order,
    // which needs no sort of whole rows, and put in that order afterwards.
    std::vector<qint64> order;
    {
        sql::Statement sorted(G_Log_DB,
                              QStringLiteral("SELECT ROWID FROM Log_DB ORDER BY Log_QSO_DATE, Log_TIME_ON"));
        if (!sorted.ok()) return dbError();
        int rc;
        while ((rc = sorted.step()) == SQLITE_ROW) order.push_back(sorted.integer(0));
        if (rc != SQLITE_DONE) return dbError();
    }
    sql::Statement query(G_Log_DB, QStringLiteral("SELECT ROWID, * FROM Log_DB ORDER BY ROWID"));
    if (!query.ok()) return dbError();
    const adif::RecordWriter writer(query);
    QByteArray records;
    // The file comes out about half again as large as the database: room for it at once.
    records.reserve(static_cast<qsizetype>(QFileInfo(G_Log_DB_File).size() * 3 / 2));
    std::vector<qint64> rowids;  // ascending, as the table holds them
    std::vector<qsizetype> starts;
    rowids.reserve(order.size());
    starts.reserve(order.size() + 1);
    int rc;
    while ((rc = query.step()) == SQLITE_ROW) {
        rowids.push_back(query.integer(0));
        starts.push_back(records.size());
        writer.append(records);
    }
    if (rc != SQLITE_DONE) return dbError();
    starts.push_back(records.size());
    const qint64 count = static_cast<qint64>(rowids.size());

    QByteArrayList parts{adif::header(QString::fromLatin1(adif::kLogFirstLine), count, nativePath, created).toUtf8()};
    if (order == rowids) {
        parts << records;
    } else {
        if (order.size() != rowids.size()) return dbError(changed);
        parts.reserve(static_cast<qsizetype>(count) + 1);
        for (const qint64 rowid : order) {
            const auto at = std::lower_bound(rowids.begin(), rowids.end(), rowid);
            if (at == rowids.end() || *at != rowid) return dbError(changed);
            const auto k = static_cast<std::size_t>(at - rowids.begin());
            parts << QByteArray::fromRawData(records.constData() + starts[k], starts[k + 1] - starts[k]);
        }
    }

    QString error;
    if (platform::writeWholeFile(path, parts, &error) != platform::WriteOutcome::Written) {
        return failed(QStringLiteral("Globals.SaveLogFile: Unable to write the log file ") + nativePath +
                          QStringLiteral("\n\n") + error,
                      platform::Icon::Stop);
    }
    forgetPartlyReadFile(path);

    const bool hadChanges = G_Log_DB_Changed;
    LogStore::instance().setUnsavedChanges(false);
    if (hadChanges) BackupLogDB();
    return true;
}

}  // namespace logstore

namespace Globals {

bool SaveLogFile() { return logstore::saveLogFile({}); }

}  // namespace Globals
