// The 21 columns of the main log list: heading, default width, settings key and
// alignment of each. Every reader and writer of list cells uses these indexes.
#pragma once

#include <Qt>
#include <QString>
#include <array>

namespace loglist {

// Column indexes of the log list (and of a LogListModel row).
enum LogCol : int {
    Col_DBKey = 0,  // hidden: the contact's Log_DB_Key as decimal text
    Col_RowNr = 1,
    Col_Date = 2,
    Col_Time_On = 3,
    Col_Time_Off = 4,
    Col_Call = 5,
    Col_Name = 6,
    Col_Freq = 7,
    Col_Band = 8,
    Col_Mode = 9,
    Col_RST_TX = 10,
    Col_RST_RX = 11,
    Col_TRELK = 12,
    Col_QTH = 13,
    Col_State = 14,
    Col_Country = 15,
    Col_Grid = 16,
    Col_QSL_SR = 17,
    Col_TXPwr = 18,
    Col_RXPwr = 19,
    Col_Comment = 20,
};

inline constexpr int kColumnCount = 21;
// The user cannot drag columns 1 to 20 narrower than this; column 0 has no minimum.
inline constexpr int kMinimumColumnWidth = 40;

struct LogListColumn {
    int index;
    const char* heading;
    int defaultWidth;
    const char* key;  // settings key, as kept in G_LogListColumnLabels
    Qt::Alignment alignment;
};

inline constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
inline constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

inline constexpr std::array<LogListColumn, kColumnCount> LogListColumns{{
    {0, "", 0, "DBKey", kLeft},
    {1, "ID", 50, "RowNr", kCentre},
    {2, "Date", 85, "Date", kCentre},
    {3, "Time On", 80, "Time_On", kCentre},
    {4, "Time Off", 80, "Time_Off", kCentre},
    {5, "Call", 75, "Call", kLeft},
    {6, "Name", 80, "Name", kLeft},
    {7, "Freq", 75, "Freq", kRight},
    {8, "Band", 50, "Band", kCentre},
    {9, "Mode", 50, "Mode", kCentre},
    {10, "RST-Tx", 60, "RST_TX", kCentre},
    {11, "RST-Rx", 60, "RST_RX", kCentre},
    {12, "TRELK", 80, "TRELK", kCentre},
    {13, "City", 120, "QTH", kLeft},
    {14, "State", 55, "State", kCentre},
    {15, "Country", 110, "Country", kLeft},
    {16, "GridSq", 50, "Grid", kLeft},
    {17, "QSL", 45, "QSL_SR", kCentre},
    {18, "TX Pwr", 55, "TXPwr", kCentre},
    {19, "RX Pwr", 55, "RXPwr", kCentre},
    {20, "Comment", 200, "Comment", kLeft},
}};

// The default widths as one text in column order ("0, 50, 85, ...").
QString defaultWidthsText();

}  // namespace loglist
