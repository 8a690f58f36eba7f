// The stand-in opener: a shell script named xdg-open that records its argument
// and the signals it started ignoring, waits while a hold file exists, and exits
// with the chosen status.
#include "support/fake_opener.h"

#include <QDir>
#include <QFile>

#include "platform/desktop.h"

namespace testenv {

// The spy on openingEnded is set up with the object, so openings that end before any wait are
// still counted.
FakeDesktopOpener::FakeDesktopOpener(Kind kind)
    : oldPath_(qgetenv("PATH")), ended_(&platform::DesktopOpener::instance(), &platform::DesktopOpener::openingEnded) {
    // For Missing the folder stays empty, so the PATH lookup finds no xdg-open at all.
    if (kind != Kind::Missing) {
        const QDir dir(dir_.path());
        QFile script(dir.filePath(QStringLiteral("xdg-open")));
        if (script.open(QIODevice::WriteOnly)) {
            // arg fills %1 and %2 with the handed and hold files, %3 with the exit status (0 for
            // Opens, 1 for Fails) and %4 with the ignored file. The script sets its own PATH so
            // printf, sed and sleep still run, and it polls the hold file every 0.05 s for at most
            // 1200 passes, about a minute.
            script.write(QStringLiteral("#!/bin/sh\n"
                                        "PATH=/usr/bin:/bin\n"
                                        "printf '%s\\n' \"$1\" >> '%1'\n"
                                        "sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status >> '%4'\n"
                                        "i=0\n"
                                        "while [ -e '%2' ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i + 1)); done\n"
                                        "exit %3\n")
                             .arg(dir.filePath(QStringLiteral("handed")), dir.filePath(QStringLiteral("hold")))
                             .arg(kind == Kind::Opens ? 0 : 1)
                             .arg(dir.filePath(QStringLiteral("ignored")))
                             .toUtf8());
            script.close();
            // The owner execute bit lets the PATH lookup run the script.
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    qputenv("PATH", dir_.path().toUtf8());
    platform::setUrlOpener(nullptr);
}

// Releasing first keeps a held script from waiting on after the test. Then the test program's
// opener that always reports success is put back.
FakeDesktopOpener::~FakeDesktopOpener() {
    release();
    qputenv("PATH", oldPath_);
    platform::setUrlOpener([](const QUrl&) { return true; });
}

bool FakeDesktopOpener::waitForOpenings(int count) {
    // One wait may see several signals. It returns false once 90 s pass with no new one, longer
    // than the script's own one-minute hold limit.
    while (ended_.size() < count)
        if (!ended_.wait(90000)) return false;
    return true;
}

QStringList FakeDesktopOpener::handed() const {
    QFile file(QDir(dir_.path()).filePath(QStringLiteral("handed")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Skipping empty parts drops the piece after the final newline. The file does not exist,
    // giving an empty list, until some opening has run.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

std::optional<int> FakeDesktopOpener::startedIgnoring(int signal) const {
    QFile file(QDir(dir_.path()).filePath(QStringLiteral("ignored")));
    QList<QByteArray> masks;
    if (file.open(QIODevice::ReadOnly)) masks = file.readAll().split('\n');
    // Dropping empty lines removes the piece after the trailing newline, so mask and handed counts
    // compare one to one.
    masks.removeAll(QByteArray());
    // Every opening that was handed its argument also recorded its mask, or
    // nothing can be said of the signals it started with.
    if (masks.size() != handed().size()) return std::nullopt;
    int count = 0;
    for (const QByteArray& mask : masks) {
        bool ok = false;
        // SigIgn is a hex mask in which signal n is bit n-1, e.g. signal 13 tests bit 12.
        const qulonglong bits = mask.trimmed().toULongLong(&ok, 16);
        if (!ok) return std::nullopt;
        if (bits >> (signal - 1) & 1) ++count;
    }
    return count;
}

// An empty file is enough, because the script only tests that the file exists.
void FakeDesktopOpener::hold() {
    QFile file(QDir(dir_.path()).filePath(QStringLiteral("hold")));
    if (file.open(QIODevice::WriteOnly)) file.close();
}

// Removing a file that is not there does nothing, so release can run again from the destructor.
void FakeDesktopOpener::release() { QFile::remove(QDir(dir_.path()).filePath(QStringLiteral("hold"))); }

const char* kindName(FakeDesktopOpener::Kind kind) {
    switch (kind) {
    case FakeDesktopOpener::Kind::Opens: return "opener that opens";
    case FakeDesktopOpener::Kind::Fails: return "opener that fails";
    case FakeDesktopOpener::Kind::Missing: return "no opener";
    }
    // Reached only for a value outside the three kinds.
    return "";
}

}  // namespace testenv
