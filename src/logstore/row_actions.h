// Deleting one contact of the log list after a confirmation, and handing one to
// the log edit window. Rows are 1-based list positions in the order shown.
#pragma once

#include <QString>
#include <cstdint>

namespace Globals {
void DeleteRow(std::int64_t row);
void EditRow(std::int64_t row);
}  // namespace Globals
