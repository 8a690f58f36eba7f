// The File menu's output commands: the Emberpoint score report, the pipe-delimited
// and CSV exports of the whole log, and the printed log. Each runs one whole command.
#pragma once

#include <functional>

class QPrinter;

namespace Globals {

// "Create Emberpoint Report": the own-call and open-log tests, the save dialog,
// one fixed-column line per QSO, then the report opened in its default
// application, or one message listing the missing SPCs and member numbers.
// Called by Main::_FileCreateEmberpointReport_Action.
void CreateEmberpointReport();

// "Export to Pipe-Delimited Text File": header line plus one 21-field line per QSO.
// Called by Main::_FileExportLogToText_Action.
void ExportLogToText();

// "Export to Excel-Format CSV File": header line plus one quoted 21-field line per QSO.
// Called by Main::_FileExportLogToCSV_Action.
void ExportLogToCSV();

// Shows the print dialog for the given printer; true when the user chose to print.
// The main window passes a function that runs QPrintDialog (no parent window) on it;
// tests pass one that points the printer at a PDF file.
using PrinterChooser = std::function<bool(QPrinter&)>;

// "Print Log Data": every QSO in date and time order, 8-point Courier, with the
// four-line page header on every page. Called by Main::_FilePrintLog_Action.
void PrintLog(const PrinterChooser& choosePrinter);

}  // namespace Globals
