// The steps the three file exports share: open-log test, suggested name, save
// dialog, whole-log query, and the file written whole through a temporary file.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "export/log_rows.h"

struct FileType;

namespace exporting {

// What differs between the exports in the shared steps.
struct ExportParams {
    QString menuItem;     // e.g. "FileExportLogToCSV"; names the command in its messages
    QString dialogTitle;  // the save dialog's title
    const FileType* (*fileType)();  // the save dialog's file-type filter
    QString suffix;       // appended to the log file's name before ".adi"
    QString defaultName;  // when the log file's name holds no ".adi"
};

// "Main.<item>: There is No Log File Currently Open".
QString NoLogMessage(const ExportParams& params);

// The display name up to its first ".adi" (any letter case) followed by the
// suffix; the default name when the display name holds no ".adi".
QString SuggestedExportName(const QString& displayName, const QString& suffix,
                            const QString& defaultName);

// The folder the save dialogs start in: the log file's folder, else the data folder.
QString ExportStartFolder();

// True when the path names the open log file, the working database or the
// settings file: an export must never replace one of these.
bool IsProgramFile(const QString& path);

// The chosen target and every row of the log, ready to be written.
struct ExportJob {
    QString path;
    QVector<LogRow> rows;
};

// Steps 1 to 5 of every export: log test, save dialog with the suggested name,
// cancel, whole-log query. False when the export ends here; every message due
// has been shown.
bool BeginExport(const ExportParams& params, ExportJob& job);

// Step 6: writes the lines, each ended by the platform's line ending, to a
// temporary file that then replaces the target. False after telling the user
// when the target is one of the program's own files or could not be created
// or completed; the target is then untouched.
bool WriteExportFile(const QString& path, const QStringList& lines);

}  // namespace exporting
