// Shared checks of the log-replacing commands.
#include "ui/main/log_switch.h"

#include <QDir>
#include <QFileInfo>

#include "app/globals.h"
#include "logstore/adif_reader.h"
#include "logstore/adif_tokenizer.h"
#include "app/recent_logs.h"
#include "app/settings.h"
#include "logstore/adif_writer.h"
#include "logstore/logdb.h"
#include "platform/prompts.h"

namespace mainwin {

bool SaveChangedLog() {
    // With no unsaved changes there is nothing to write and the caller may go on; otherwise
    // SaveLogFile's result decides.
    if (!Globals::G_Log_DB_Changed) return true;
    return Globals::SaveLogFile();
}

bool CheckReadableLog(const QString& path, const QString& failureMessage) {
    logstore::adif::FileText text;
    if (!text.read(path)) {
        platform::message(failureMessage);
        return false;
    }
    // The text is read once and handed to the Reader; a readable file without a valid header gets
    // the fixed format message instead of failureMessage.
    if (!logstore::adif::Reader(text).headerOk()) {
        platform::message(
            QStringLiteral("LoadLogFile: Invalid ADIF File format - No End-of-Header <EOH> Tag found"));
        return false;
    }
    return true;
}

void OpenLog(const QString& path, const QString& recentText) {
    using namespace Globals;
    // The path is made absolute with native separators before it is stored, whatever form the
    // caller passed.
    G_Log_File = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    G_Log_File_Name = G_Log_File;
    if (!InitializeLogDatabase()) return;
    // The second argument is false here, where the import-and-merge command passes true.
    LoadLogFile(G_Log_File, false);
    AddToRecentLogList(recentText);
    SaveIniFile();
}

}  // namespace mainwin
