// Globals.SaveSelectedAs: the contacts of the keys selected in the log list,
// looked up in Log_DB and written in the whole-log writer's form.
#include "logstore/selected_export.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

#include "app/file_types.h"
#include "app/globals.h"
#include "logstore/adif_format.h"
#include "logstore/adif_writer.h"
#include "logstore/sqlite_util.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "platform/save_file.h"

namespace Globals {

bool SaveSelectedAs(const QVector<qint64>& selectedKeys) {
    using namespace logstore;
    if (selectedKeys.isEmpty()) {
        platform::message(QStringLiteral("There are no selected rows !"));
        return false;
    }
    if (!G_Log_DB) {
        platform::message(QStringLiteral("Main.FileSaveSelectedAs: There is no log data to save..."));
        return false;
    }
    const QString folder = G_Log_File.isEmpty() ? G_App_Parent : QFileInfo(localPathOf(G_Log_File)).absolutePath();
    const QString chosen = platform::chooseSaveFile(QStringLiteral("Save Selected Rows to ADIF File"), folder,
                                                    FileTypes::FilterOf(FileTypes::ADIF()));
    if (chosen.isEmpty()) return false;
    const QString path = localPathOf(chosen);
    const QString nativePath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());

    // Only the whole-log save may write the open log's own file.
    if (!G_Log_File_Name.isEmpty() && samePath(path, G_Log_File_Name)) {
        platform::message(QStringLiteral("Main.FileSaveSelectedAs: The selected rows cannot be saved over the open "
                                         "log file:\n") +
                              nativePath + QStringLiteral("\n\nPlease choose another file name."),
                          platform::Icon::Caution);
        return false;
    }

    const QDateTime created = platform::utcNow();
    QByteArray records;
    // The header counts the records written: a selected key the log no longer
    // holds, or a row that cannot be read, writes none, and the reader holds a
    // file of the program's own to that count.
    qint64 written = 0;
    sql::Statement query(G_Log_DB, QStringLiteral("SELECT ROWID, * FROM Log_DB WHERE Log_DB_Key = ?1"));
    if (query.ok()) {
        const adif::RecordWriter writer(query);
        for (const qint64 key : selectedKeys) {
            query.reset();
            query.bindInt(1, key);
            if (query.step() != SQLITE_ROW) continue;
            writer.append(records);
            ++written;
        }
    }
    QString error;
    const QByteArrayList parts{
        adif::header(QString::fromLatin1(adif::kSelectedRowsFirstLine), written, nativePath, created).toUtf8(),
        records};
    if (platform::writeWholeFile(path, parts, &error) != platform::WriteOutcome::Written) {
        platform::message(QStringLiteral("Main.FileSaveSelectedAs: Unable to write the file ") + nativePath +
                              QStringLiteral("\n\n") + error,
                          platform::Icon::Stop);
        return false;
    }
    platform::message(QStringLiteral("File Save Complete."));
    return true;
}

}  // namespace Globals
