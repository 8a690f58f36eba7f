// Deleting one contact of the log list after a confirmation, and handing one to
// the log edit window. Rows are 1-based list positions in the order shown.
#pragma once

#include <QString>
#include <cstdint>

namespace logstore {
// The key text of a list row as a number: its leading whole number ("12.7" -> 12),
// 0 when the text does not begin with one.
std::int64_t rowKeyFromText(const QString& text);
}  // namespace logstore

namespace Globals {
void DeleteRow(std::int64_t row);
void EditRow(std::int64_t row);
}  // namespace Globals
