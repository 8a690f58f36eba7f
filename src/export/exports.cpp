// The four File-menu output commands: each runs the shared export steps, builds
// its lines from the whole log and writes or prints them.
#include "export/exports.h"

#include <QDate>
#include <QPrinter>

#include "app/file_types.h"
#include "app/globals.h"
#include "export/export_file.h"
#include "export/print_log.h"
#include "export/score_report.h"
#include "export/text_exports.h"
#include "platform/desktop.h"
#include "platform/prompts.h"

namespace {

// Each set names the command for messages, the dialog title, the filter, and the suffix that
// replaces ".adi": a log "Club.adi" suggests "Club-Emberpoint.txt", and a name without ".adi"
// suggests the default name.
const exporting::ExportParams kScoreReport{QStringLiteral("FileCreateEmberpointReport"),
                                           QStringLiteral("Create Emberpoint Text File"), &FileTypes::Text,
                                           QStringLiteral("-Emberpoint.txt"), QStringLiteral("logfile.txt")};
const exporting::ExportParams kPipeExport{QStringLiteral("FileExportLogToText"),
                                          QStringLiteral("Export Log to Text File"), &FileTypes::Text,
                                          QStringLiteral("-PipeDelimited.txt"), QStringLiteral("logfile.txt")};
const exporting::ExportParams kCsvExport{QStringLiteral("FileExportLogToCSV"),
                                         QStringLiteral("Export Log to CSV File"), &FileTypes::CSV,
                                         QStringLiteral("-Excel-Format.csv"), QStringLiteral("logfile.csv")};

// The completion message is shown only when both the shared start and the write succeed; each
// earlier return has already shown its own message or was a cancel.
void exportLines(const exporting::ExportParams& params,
                 QStringList (*build)(const QVector<exporting::LogRow>&)) {
    exporting::ExportJob job;
    if (!exporting::BeginExport(params, job)) return;
    if (!exporting::WriteExportFile(job.path, build(job.rows))) return;
    platform::message(QStringLiteral("File Export Complete"));
}

}  // namespace

namespace Globals {

void CreateEmberpointReport() {
    // The callsign is checked before BeginExport, so without one no save dialog opens and the log
    // is not read.
    if (G_My_Callsign.isEmpty()) {
        platform::message(QStringLiteral(
            "Emberpoint report needs a Callsign - Please enter your Station callsign into the Program Options Window"));
        return;
    }
    exporting::ExportJob job;
    if (!exporting::BeginExport(kScoreReport, job)) return;
    const exporting::ScoreReport report = exporting::BuildScoreReport(job.rows, G_My_Callsign);
    // The report's lines are written even when errors were found; the errors only decide what
    // follows the write.
    if (!exporting::WriteExportFile(job.path, report.lines)) return;
    // The file opens in its default application only when every QSO has an SPC and a member
    // number; otherwise the user sees the error list, and the written file stays in place.
    if (report.errors.isEmpty()) {
        platform::openFileOrSay(job.path, platform::FileOrigin::JustWritten);
    } else {
        platform::message(QStringLiteral("Errors were found that must be fixed before submitting to Emberpoint: \n") +
                          report.errors);
    }
}

void ExportLogToText() { exportLines(kPipeExport, &exporting::PipeDelimitedLines); }

void ExportLogToCSV() { exportLines(kCsvExport, &exporting::CsvLines); }

void PrintLog(const PrinterChooser& choosePrinter) {
    // With no open log this command returns without a message, unlike the file exports.
    if (!G_Log_DB) return;
    QVector<exporting::LogRow> rows;
    QString error;
    if (!exporting::ReadWholeLog(G_Log_DB, rows, error)) {
        platform::message(QStringLiteral("Main.FilePrintLog - Database Retrieval Error: ") + error);
        return;
    }
    // The rows are read before the print dialog, so an empty or unreadable log is reported without
    // asking for a printer.
    if (rows.isEmpty()) {
        platform::message(QStringLiteral("There are no log entries to print."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // A missing chooser or a cancelled dialog ends the command quietly.
    if (!choosePrinter || !choosePrinter(printer)) return;
    // The print date is the computer's own local date, not the corrected UTC clock.
    if (!exporting::RenderPrintedLog(printer, rows, G_Log_File_Name, QDate::currentDate(), error))
        platform::message(QStringLiteral("Main.FilePrintLog - Print Error: ") + error);
}

}  // namespace Globals
