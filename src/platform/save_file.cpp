// Whole-file writes through QSaveFile. The bytes go to its temporary file by the
// system's own write calls and are synced before the rename, so a disk that fills
// part-way never replaces a good file and the failure carries the system's reason.
#include "platform/save_file.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// Writes all of `bytes` to `fd`; 0 when done, else the errno of the call that failed.
int writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        at += n;
        left -= n;
    }
    return 0;
}

}  // namespace

WriteOutcome writeWholeFile(const QString& path, const QByteArrayList& parts, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error) *error = file.errorString();
        return WriteOutcome::NotOpened;
    }
    // QFileDevice::write reports a write that a full disk cut short without a
    // reason ("Unknown error"), so the bytes go through the descriptor here and
    // the failing call's errno is kept. Nothing is buffered on Qt's side.
    const int fd = file.handle();
    int failed = 0;
    for (const QByteArray& bytes : parts) {
        failed = writeAll(fd, bytes);
        if (failed) break;
    }
    // Some file systems (network ones) only find the disk full when the data
    // reaches it; commit() syncs too but ignores the result. One that cannot
    // sync at all (EINVAL) is no failure of the write.
    if (!failed && ::fdatasync(fd) != 0 && errno != EINVAL) failed = errno;
    if (failed) {
        if (error) *error = qt_error_string(failed);
        file.cancelWriting();
        return WriteOutcome::NotWritten;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return WriteOutcome::NotWritten;
    }
    return WriteOutcome::Written;
}

int moveWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    // One call that fails when the name is taken, on the file systems that offer it.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // Elsewhere a hard link, which fails on a taken name too, then the old name goes.
    if (::link(source.constData(), target.constData()) != 0) return errno;
    ::unlink(source.constData());
    return 0;
}

}  // namespace platform
