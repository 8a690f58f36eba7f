// Implementation of the shared test helpers.
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <sys/stat.h>

#include "app/globals.h"
#include "platform/clock.h"
#include "platform/save_file.h"

namespace testenv {

ScriptedPrompts::ScriptedPrompts() {
    // Every box is recorded before it is answered, so shown_ also holds boxes answered by default
    // once the queue is empty.
    platform::setPromptResponder([this](const platform::Prompt& p) {
        shown_.push_back(p);
        if (answers_.empty()) return p.defaultButton;
        const QString caption = answers_.front();
        answers_.pop_front();
        // Escape gives the cancel button when the box has one (cancelButton not negative),
        // otherwise the default button.
        if (caption == kEscape) return p.cancelButton >= 0 ? p.cancelButton : p.defaultButton;
        if (caption == kReturn) return p.defaultButton;
        const int i = static_cast<int>(p.buttons.indexOf(caption));
        // A caption the box does not have is a mistake of the test, never an answer.
        if (i < 0)
            ADD_FAILURE() << "the scripted answer \"" << caption.toStdString() << "\" is no button of the box \""
                          << p.title.toStdString() << "\" (" << p.buttons.join(", ").toStdString()
                          << "): " << p.text.toStdString();
        // After a wrong caption the default button still answers, so the program goes on and the
        // test reports every such mistake.
        return i >= 0 ? i : p.defaultButton;
    });
}
// Back to the quiet default of the test program: never a real, blocking box.
ScriptedPrompts::~ScriptedPrompts() {
    // The lambda in the constructor captures this, so it is replaced before the object goes away.
    platform::setPromptResponder([](const platform::Prompt& p) { return p.defaultButton; });
}

QStringList ScriptedPrompts::texts() const {
    QStringList out;
    for (const auto& p : shown_) out << p.text;
    return out;
}

ScriptedDesktop::ScriptedDesktop() {
    platform::setUrlOpener([this](const QUrl& u) {
        opened_.push_back(u);
        // The URL is recorded even when refused; after refuseToOpen() the opener returns false.
        return !refuse_;
    });
    platform::setFileDialogResponder([this](const platform::FileDialogRequest& r) {
        dialogs_.push_back(r);
        // With no queued path the dialog gets an empty path.
        if (paths_.empty()) return QString();
        QString p = paths_.front();
        paths_.pop_front();
        return p;
    });
}
ScriptedDesktop::~ScriptedDesktop() {
    platform::setUrlOpener([](const QUrl&) { return true; });
    platform::setFileDialogResponder([](const platform::FileDialogRequest&) { return QString(); });
}

FixedClock::FixedClock(const QDateTime& utc) : now_(utc) {
    // The source reads now_ at each call, so set() and advanceSeconds() take effect at once.
    platform::setClockSource([this] { return now_; });
}
FixedClock::~FixedClock() { platform::setClockSource(nullptr); }

PlainRenameFileSystem::PlainRenameFileSystem(bool standIn) {
    // With standIn false nothing is turned on, and the destructor turning it off changes nothing.
    if (standIn) platform::setNoReplaceRenameAndLinksMissing(true);
}
PlainRenameFileSystem::~PlainRenameFileSystem() { platform::setNoReplaceRenameAndLinksMissing(false); }

// umask returns the previous mask, which the destructor puts back.
Umask::Umask(unsigned mask) : old_(::umask(mask)) {}
Umask::~Umask() { ::umask(old_); }

TempDataFolder::TempDataFolder() {
    // The reset comes first, since it would otherwise overwrite G_App_Parent set below.
    Globals::ResetToInitialValues();
    // dir_ is declared before dataFolder_, so the temporary folder already exists here.
    dataFolder_ = QDir(dir_.path()).filePath(QStringLiteral("TRELKLogger"));
    QDir().mkpath(dataFolder_);
    Globals::G_App_Parent = dataFolder_;
}
TempDataFolder::~TempDataFolder() { Globals::ResetToInitialValues(); }

QString TempDataFolder::file(const QString& name) const { return QDir(dataFolder_).filePath(name); }

TempHome::TempHome() : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", dir_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", QDir(dir_.path()).filePath(QStringLiteral(".config")).toUtf8());
}
TempHome::~TempHome() {
    qputenv("HOME", oldHome_);
    qputenv("XDG_CONFIG_HOME", oldConfig_);
}

// TRELK_FIXTURES_DIR is fixed when the tests are compiled.
QString fixture(const QString& relative) { return QDir(QStringLiteral(TRELK_FIXTURES_DIR)).filePath(relative); }

}  // namespace testenv
