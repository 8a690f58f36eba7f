// The desktop's own opener in place of the scripted one, with a stand-in xdg-open
// on PATH: one that opens (exits 0), one that fails (exits 1), or none at all.
#pragma once

#include <QByteArray>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace testenv {

class FakeDesktopOpener {
public:
    enum class Kind { Opens, Fails, Missing };
    // A folder holding only the stand-in becomes the whole PATH, so no real opener runs.
    explicit FakeDesktopOpener(Kind kind);
    // PATH back, and the quiet scripted opener of the test program.
    ~FakeDesktopOpener();
    FakeDesktopOpener(const FakeDesktopOpener&) = delete;
    FakeDesktopOpener& operator=(const FakeDesktopOpener&) = delete;

    // Runs the event loop until `count` openings have ended in all; false if they
    // do not (the stand-in gives up holding long before).
    bool waitForOpenings(int count = 1);
    int openingsEnded() const { return static_cast<int>(ended_.size()); }
    // What the stand-in was handed, one argument per opening.
    QStringList handed() const;
    // How many of the openings started with the given signal ignored; nothing when
    // the stand-in did not record a readable signal mask for each opening it ran.
    std::optional<int> startedIgnoring(int signal) const;
    // While held, the stand-in waits before it exits (for at most a minute).
    void hold();
    void release();

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
    QSignalSpy ended_;
};

// Label of a kind, for test traces.
const char* kindName(FakeDesktopOpener::Kind kind);

}  // namespace testenv
