// Helpers every test may use: a private data folder, scripted message boxes,
// file dialogs and URL opening, a fixed clock, and a clean Globals state.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <vector>

#include "platform/desktop.h"
#include "platform/prompts.h"

namespace testenv {

// Records every box the program shows and answers from a queue of button
// captions (or the default button when the queue is empty).
class ScriptedPrompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts();
    // Queue the caption of the button to press for the next box; a caption that
    // box does not have fails the test (the default button answers it then).
    void answer(const QString& caption) { answers_.push_back(caption); }
    // Queue a key for the next question: Return presses the default button;
    // Escape (or closing the box) gives what the box gives then, the cancel
    // button, or the default button when the box has none.
    void pressReturn() { answers_.push_back(kReturn); }
    void pressEscape() { answers_.push_back(kEscape); }
    const std::vector<platform::Prompt>& shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); answers_.clear(); }

private:
    static inline const QString kReturn = QStringLiteral("\x1b[Return]");
    static inline const QString kEscape = QStringLiteral("\x1b[Escape]");
    std::vector<platform::Prompt> shown_;
    std::deque<QString> answers_;
};

// Records URLs opened and answers file dialogs from a queue of paths.
class ScriptedDesktop {
public:
    ScriptedDesktop();
    ~ScriptedDesktop();
    void choosePath(const QString& path) { paths_.push_back(path); }
    // From now on every request is recorded and refused, as on a desktop with no
    // application for it.
    void refuseToOpen() { refuse_ = true; }
    const std::vector<QUrl>& opened() const { return opened_; }
    const std::vector<platform::FileDialogRequest>& dialogs() const { return dialogs_; }

private:
    std::vector<QUrl> opened_;
    std::vector<platform::FileDialogRequest> dialogs_;
    std::deque<QString> paths_;
    bool refuse_ = false;
};

// Fixes "now" to the given UTC moment for the lifetime of the object.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& utc);
    ~FixedClock();
    void set(const QDateTime& utc) { now_ = utc; }
    void advanceSeconds(qint64 s) { now_ = now_.addSecs(s); }

private:
    QDateTime now_;
};

// While it lives, moves that never replace a file find what a file system with
// a plain rename alone offers (FAT and exFAT, many FUSE mounts): neither the
// no-replace rename nor hard links, so every such move takes the reservation.
// With `standIn` false it changes nothing, for tests run on both.
class PlainRenameFileSystem {
public:
    explicit PlainRenameFileSystem(bool standIn = true);
    ~PlainRenameFileSystem();
    PlainRenameFileSystem(const PlainRenameFileSystem&) = delete;
    PlainRenameFileSystem& operator=(const PlainRenameFileSystem&) = delete;
};

// Sets the process's umask for the object's lifetime.
class Umask {
public:
    explicit Umask(unsigned mask);
    ~Umask();
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    unsigned old_;
};

// A temporary home: the data folder path lives inside it; Globals are reset to
// their initial values and G_App_Parent points at the (created) data folder.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    QString path() const { return dataFolder_; }
    QString file(const QString& name) const;

private:
    QTemporaryDir dir_;
    QString dataFolder_;
};

// Points HOME and XDG_CONFIG_HOME at a fresh temporary folder for the object's
// lifetime, so the program's Documents folder is <path>/Documents.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldConfig_;
};

// Path of a file under tests/fixtures.
QString fixture(const QString& relative);

}  // namespace testenv
