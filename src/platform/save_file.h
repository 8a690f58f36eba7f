// Whole-file writes that never leave a half-written file: the bytes go to a
// temporary file in the same folder, which is renamed over the target at the end.
// Moves into a folder that never write over a file there.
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
// It works on every file system that can rename: the system's no-replace
// rename where there is one, else a hard link, else moveByReservation.
int moveWithoutReplacing(const QString& from, const QString& to);

// The move for a file system with a plain rename alone (FAT and exFAT, many
// FUSE and network mounts): `to` is reserved by creating it exclusively, which
// fails on a taken name, and `from` is renamed over that reservation of its
// own. 0 when moved; EEXIST when `to` is taken (nothing changed); otherwise the
// system's errno, the reservation then gone and `from` where it was.
int moveByReservation(const QString& from, const QString& to);

// Test seam: while set, the no-replace rename and hard links fail as they do on
// a file system that has neither (EINVAL and EPERM), so that every move takes
// the reservation.
void setNoReplaceRenameAndLinksMissing(bool missing);

// Creates an empty file "<stem>.<random characters><suffix>" under a name nothing
// had, and returns its path; empty, with the system's reason, when it cannot.
// The file gets the mode every new file gets under the umask, so a file built in
// it and renamed into place has the mode of the folder's other files.
QString createNewFile(const QString& stem, const QString& suffix, QString* error = nullptr);

}  // namespace platform
