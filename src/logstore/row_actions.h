// Deleting contacts of the log by key (one after a confirmation, or a batch), and
// handing one to the log edit window. The caller reads the keys off its list.
#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

namespace Globals {

enum class RowDeletion {
    Deleted,    // the contact is gone; the log store announced it
    Cancelled,  // the operator said Cancel (and was told so); the caller deselects its list's rows
    NotDone,    // refused or failed, with its message shown
};

// Asks in the "Delete Log Entry" dialog, then deletes the contact stored under
// `key` (the key shown in the list row the operator chose).
RowDeletion DeleteRow(std::int64_t key);

// Sets G_Edit_Row_DB_Key to `key` unless the log edit window is open; true when
// the caller should now show that window, which loads the contact.
bool EditRow(std::int64_t key);

}  // namespace Globals

namespace logstore {

// Deletes the contacts with these keys in one transaction (the main window's
// batch deletion). Each failed step is reported; a failed commit is rolled
// back. True when the commit succeeded: then the log is changed and the
// deletion announced.
bool deleteRowsByKey(const QVector<qint64>& keys);

}  // namespace logstore
