// The shared export steps: save dialog with the suggested name, the whole-log
// query, and the file written whole beside the target, so a failure leaves no half file.
#include "export/export_file.h"

#include <QDir>
#include <QFileInfo>

#include "app/file_types.h"
#include "app/globals.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "platform/save_file.h"

namespace exporting {
namespace {

#ifdef Q_OS_WIN
// fileBytes adds this after every line, the last one included, so a Windows export ends in CR LF
// and others in LF.
constexpr char kLineEnd[] = "\r\n";
#else
constexpr char kLineEnd[] = "\n";
#endif

// Canonical form where the file exists, else the cleaned absolute path.
QString comparablePath(const QString& path) {
    // canonicalFilePath is empty for a file that does not exist yet, so a new target is compared
    // by its cleaned absolute path; an existing file compares with links and ".." resolved.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The lines as UTF-8 text, each ended by the platform's line ending.
QByteArray fileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += kLineEnd;
    }
    return bytes;
}

}  // namespace

QString NoLogMessage(const ExportParams& params) {
    return QStringLiteral("Main.") + params.menuItem + QStringLiteral(": There is No Log File Currently Open");
}

QString SuggestedExportName(const QString& displayName, const QString& suffix,
                            const QString& defaultName) {
    // The search ignores letter case and takes the first match: "Club.ADI" with
    // "-Excel-Format.csv" gives "Club-Excel-Format.csv", and "log.adif" also matches, giving "log"
    // plus the suffix; "notes.txt" gives the default name.
    const qsizetype p = displayName.indexOf(QStringLiteral(".adi"), 0, Qt::CaseInsensitive);
    if (p < 0) return defaultName;
    return displayName.left(p) + suffix;
}

QString ExportStartFolder() {
    // A log file given without a folder resolves against the current directory through QFileInfo.
    if (!Globals::G_Log_File.isEmpty()) return QFileInfo(Globals::G_Log_File).absolutePath();
    return Globals::G_App_Parent;
}

bool IsProgramFile(const QString& path) {
    if (path.isEmpty()) return false;
    // Both the open log's own paths and the data folder's fixed database and settings names are
    // guarded, so the data-folder copies stay protected even when a log path is empty; empty
    // entries are skipped in the loop below.
    QStringList own{Globals::G_Log_File, Globals::G_Log_DB_File};
    if (!Globals::G_App_Parent.isEmpty()) {
        const QDir data(Globals::G_App_Parent);
        own << data.filePath(Globals::G_Log_DB_File_Name) << data.filePath(Globals::G_Ini_File_Name);
    }
    const QString target = comparablePath(path);
    for (const QString& file : own)
        if (!file.isEmpty() && comparablePath(file) == target) return true;
    return false;
}

bool BeginExport(const ExportParams& params, ExportJob& job) {
    // A null database handle means no log is open; the user is told before any dialog opens.
    if (!Globals::G_Log_DB) {
        platform::message(NoLogMessage(params));
        return false;
    }
    const QString suggested =
        SuggestedExportName(QFileInfo(Globals::G_Log_File).fileName(), params.suffix, params.defaultName);
    job.path = platform::chooseSaveFile(params.dialogTitle, QDir(ExportStartFolder()).filePath(suggested),
                                        FileTypes::FilterOf(params.fileType()));
    // An empty path means the dialog was cancelled, and that ends the export with no message.
    if (job.path.isEmpty()) return false;
    QString error;
    // The log is read only after a target is chosen, so cancelling never runs the query.
    if (!ReadWholeLog(Globals::G_Log_DB, job.rows, error)) {
        platform::message(QStringLiteral("Main.") + params.menuItem +
                          QStringLiteral(": Database Retrieval Error: ") + error);
        return false;
    }
    return true;
}

bool WriteExportFile(const QString& path, const QStringList& lines) {
    // This test runs before anything is written, so a refused target is never touched.
    if (IsProgramFile(path)) {
        platform::message(QStringLiteral("This file is in use by the program and cannot be replaced - Export Cancelled"));
        return false;
    }
    QString error;
    switch (platform::writeWholeFile(path, fileBytes(lines), &error)) {
    // Written is the only outcome that falls through to success; each failure has its own message
    // and returns false.
    case platform::WriteOutcome::Written:
        break;
    case platform::WriteOutcome::NotOpened:
        platform::message(QStringLiteral("File Creation Error - File may be already open - Export Cancelled"));
        return false;
    case platform::WriteOutcome::NotWritten:
        platform::message(QStringLiteral("File Write Error - ") + error + QStringLiteral(" - Export Cancelled"));
        return false;
    }
    return true;
}

}  // namespace exporting
