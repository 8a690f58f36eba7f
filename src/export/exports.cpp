// The four File-menu output commands (filled in step by step).
#include "export/exports.h"

namespace Globals {
void CreateEmberpointReport() {}
void ExportLogToText() {}
void ExportLogToCSV() {}
void PrintLog(const PrinterChooser&) {}
}  // namespace Globals
