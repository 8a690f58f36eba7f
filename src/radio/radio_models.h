// The built-in table of the 58 transceiver models the program knows: name,
// command protocol, serial defaults, CI-V address and setup advice per model.
#pragma once

#include <QString>
#include <QStringList>

#include "app/globals.h"

namespace Globals {

// Builds G_Radio_Info (row 0 the column names, rows 1..58 the models, in the
// fixed order whose row numbers are stored in the settings file) and sets
// G_Radio_Info_Count to 58. Run once at start-up, before the settings are read.
void LoadRadioInfo();

}  // namespace Globals

namespace radio {

// Columns of one G_Radio_Info row.
enum RadioInfoColumn { ColModel = 0, ColProtocol, ColParity, ColStopBits, ColBaudRates, ColCIV, ColHelpInfo };
inline constexpr int kRadioInfoColumns = 7;
inline constexpr int kRadioModelCount = 58;

// Row 1..G_Radio_Info_Count whose model name equals `name` (letter case
// ignored), or 0 when no row matches. Row 0, the header, is never matched.
Globals::Integer findModelRow(const QString& name);

// The protocol number held in column 1 of `row`; 0 for a row outside the
// table (so nothing is ever sent for it).
Globals::Integer protocolOfRow(Globals::Integer row);

// One cell of the table; empty for a row or column outside it.
QString radioInfoCell(Globals::Integer row, int column);

// The model names of rows 1..G_Radio_Info_Count in table order.
QStringList modelNames();

// The model's baud rates, first one the default; its help text split into the
// lines the setup window shows (one line per comma-separated piece).
QStringList modelBaudRates(Globals::Integer row);
QStringList modelHelpLines(Globals::Integer row);

}  // namespace radio
