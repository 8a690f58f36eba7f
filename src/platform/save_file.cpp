// Whole-file writes through QSaveFile. The bytes go to its temporary file by the
// system's own write calls and are synced before the rename, so a disk that fills
// part-way never replaces a good file and the failure carries the system's reason.
// Moves that never replace a file, by the best way the file system offers.
#include "platform/save_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <atomic>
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

namespace {

// Set by tests that stand in a file system with a plain rename alone.
std::atomic<bool> noReplaceRenameAndLinksMissing{false};

int renameNoReplace(const char* from, const char* to) {
    if (noReplaceRenameAndLinksMissing) {
        errno = EINVAL;
        return -1;
    }
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int hardLink(const char* from, const char* to) {
    if (noReplaceRenameAndLinksMissing) {
        errno = EPERM;
        return -1;
    }
    return ::link(from, to);
}

// Creates `path` as a new empty file, failing with EEXIST on a taken name; 0
// when made, else the system's errno.
int createExclusively(const QByteArray& path, mode_t mode) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

}  // namespace

void setNoReplaceRenameAndLinksMissing(bool missing) { noReplaceRenameAndLinksMissing = missing; }

int moveWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    // One call that fails when the name is taken, on the file systems that offer it.
    if (renameNoReplace(source.constData(), target.constData()) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // Elsewhere a hard link, which fails on a taken name too, then the old name goes.
    if (hardLink(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    // No hard links there (EPERM on FAT and exFAT, EOPNOTSUPP or ENOSYS on some
    // mounts): the reservation needs no more than a plain rename. Any other
    // reason shows again in its calls.
    return moveByReservation(from, to);
}

int moveByReservation(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    if (const int err = createExclusively(target, 0600)) return err;
    // The name is this move's own now: the rename replaces only the empty file
    // just made.
    if (::rename(source.constData(), target.constData()) != 0) {
        const int err = errno;
        ::unlink(target.constData());
        return err;
    }
    return 0;
}

QString createNewFile(const QString& stem, const QString& suffix, QString* error) {
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        const QString path =
            stem + QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate(), 36) + suffix;
        // 0666 as for any new file: the umask takes off what it takes off.
        err = createExclusively(QFile::encodeName(path), 0666);
        if (err == 0) return path;
    }
    if (error) *error = qt_error_string(err);
    return {};
}

}  // namespace platform
