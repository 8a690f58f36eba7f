// The tables and texts fixed in the program (SPC codes, special-event calls, log
// list column labels and widths, version and build texts, default addresses).
#pragma once

#include <QString>

namespace Globals {

// Fills the fixed tables once per run, before the settings file is read.
void LoadGlobals();

// True when an installed font bears this name, letter case ignored.
bool G_Font_Installed(const QString& name);

}  // namespace Globals
