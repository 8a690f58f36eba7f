// The named inter-process lock that keeps a second copy of the program from
// running beside the first (a lock file in the system's temporary folder).
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace platform {

class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of the given name; false when another live process holds it.
    // A lock left by a process that died is taken over.
    bool tryLock(const QString& name);
    void release();
    bool isLocked() const;

private:
    std::unique_ptr<QLockFile> file_;
};

}  // namespace platform
