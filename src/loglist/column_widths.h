// The saved column widths of the log list: reading the settings line's text
// (written by the settings writer) into widths per column.
#pragma once

#include <QString>
#include <QVector>

namespace loglist {

// One item of the saved-widths text that names a column, in the order read.
struct SavedWidth {
    int column;  // 0..20
    int width;   // as read; 0 hides the column and locks its resizing
    bool operator==(const SavedWidth&) const = default;
};

// Parses "DBKey:0; RowNr:50; ..." : items split at ";", key before the first
// ":" (blanks trimmed, letter case ignored), width = the leading number after
// it truncated toward zero (0 when none). Items without a colon and unknown keys
// are skipped. A key given twice appears twice, in order.
QVector<SavedWidth> parseColumnWidths(const QString& text);

// The width a column is really given for a saved width: 0 stays 0 (hidden),
// anything else is held between the minimum width and a sane maximum so a
// hand-edited settings file cannot make a column unusable.
int usableColumnWidth(int column, int savedWidth);

}  // namespace loglist
