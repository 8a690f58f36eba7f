// Whole-file writes that never leave a half-written file: the bytes go to a
// temporary file in the same folder, which is renamed over the target at the end.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

namespace platform {

enum class WriteOutcome {
    Written,     // the target now holds exactly the new bytes
    NotOpened,   // the temporary file could not be created; nothing changed
    NotWritten,  // a write failed part-way (e.g. a full disk); the old file is kept
};

// Writes `parts` one after the other as the whole new content of `path`. On
// failure the target keeps its old content (or stays absent) and `error`, when
// given, holds the system's reason.
WriteOutcome writeWholeFile(const QString& path, const QByteArrayList& parts, QString* error = nullptr);

inline WriteOutcome writeWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr) {
    return writeWholeFile(path, QByteArrayList{bytes}, error);
}

// Moves the file `from` to `to` unless something already has the name `to`:
// never replaces a file, also when another writer takes the name meanwhile.
// 0 when moved; EEXIST when `to` is taken; otherwise the system's errno.
int moveWithoutReplacing(const QString& from, const QString& to);

}  // namespace platform
