// Globals.LoadLogFile, which stores the records of an ADIF file in Log_DB
// (open and merge), and the files whose last read stopped part-way.
#pragma once

#include <QString>

namespace logstore {
// Files whose last read stopped part-way; saving the log over one asks first.
void markPartlyReadFile(const QString& path);
bool isPartlyReadFile(const QString& path);
void forgetPartlyReadFile(const QString& path);
void clearPartlyReadFiles();
}  // namespace logstore

namespace Globals {
// Reads an ADIF file into Log_DB; with checkDuplicates a record already in the
// log (same date, start time, call and band) is skipped. Reports to the user itself.
void LoadLogFile(const QString& file, bool checkDuplicates);
}  // namespace Globals
