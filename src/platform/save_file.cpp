// Whole-file writes through QSaveFile, with the buffered tail flushed and checked
// before the rename, so a disk that fills part-way never replaces a good file.
#include "platform/save_file.h"

#include <QSaveFile>
#include <cerrno>

namespace platform {

WriteOutcome writeWholeFile(const QString& path, const QByteArrayList& parts, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return WriteOutcome::NotOpened;
    }
    for (const QByteArray& bytes : parts) {
        if (file.write(bytes) != bytes.size()) {
            if (error) *error = file.errorString();
            file.cancelWriting();
            return WriteOutcome::NotWritten;
        }
    }
    // What is still buffered is written here: commit() alone would rename a file
    // cut short by a full disk and report success. Qt keeps no reason for a
    // failed flush, so the system's is taken at once.
    if (!file.flush()) {
        if (error) *error = qt_error_string(errno);
        file.cancelWriting();
        return WriteOutcome::NotWritten;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return WriteOutcome::NotWritten;
    }
    return WriteOutcome::Written;
}

}  // namespace platform
