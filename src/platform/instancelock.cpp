// InstanceLock over QLockFile; stale locks of dead processes are removed by Qt.
#include "platform/instancelock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>

namespace platform {

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::tryLock(const QString& name) {
    release();
    // The name may hold any character; hash it into a safe file name.
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex();
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("trelk-%1.lock").arg(QString::fromLatin1(hash)));
    file_ = std::make_unique<QLockFile>(path);
    file_->setStaleLockTime(0);
    if (file_->tryLock(0)) return true;
    file_.reset();
    return false;
}

void InstanceLock::release() {
    if (file_) file_->unlock();
    file_.reset();
}

bool InstanceLock::isLocked() const { return file_ && file_->isLocked(); }

}  // namespace platform
