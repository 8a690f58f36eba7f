// Desktop services: the desktop's opener for addresses and files, QFileDialog, their
// test seams, and the one wording of an address or file the desktop could not open.
#include "platform/desktop.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <QProcess>
#else
#include <QDesktopServices>
#endif

#include "platform/prompts.h"
#include "platform/signals.h"

namespace platform {
namespace {
UrlOpener& urlOpener() {
    static UrlOpener o;
    return o;
}
FileDialogResponder& dialogResponder() {
    static FileDialogResponder r;
    return r;
}
// The extension, without its dot, of the one file type a filter offers:
// "adi" for "ADIF (*.adi)"; empty when the filter names none.
QString filterSuffix(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([^\s;()*]+))"));
    return pattern.match(filter).captured(1);
}

// A name saved with no extension at all gets its type's extension, as the file
// dialog's default suffix gives it: "sprint" becomes "sprint.adi"; a name that has
// one keeps it, whatever its letter case, and gets no second one.
QString withDefaultSuffix(const QString& path, const QString& suffix) {
    if (path.isEmpty() || suffix.isEmpty()) return path;
    const QFileInfo info(path);
    if (info.fileName().isEmpty() || info.fileName().contains(QLatin1Char('.')) || info.isDir()) return path;
    return path + QLatin1Char('.') + suffix;
}

QString runSaveDialog(QWidget* parent, const FileDialogRequest& req, const QString& suffix) {
    QFileDialog dialog(parent, req.caption, req.suggestedPath, req.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog itself completes the name, so its question about replacing a file
    // is asked about the file that will be written.
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

QString runDialog(const FileDialogRequest& req) {
    if (dialogResponder()) return dialogResponder()(req);
    if (!qApp) return {};
    QWidget* parent = QApplication::activeWindow();
    switch (req.kind) {
    case FileDialogRequest::Kind::Open:
        return QFileDialog::getOpenFileName(parent, req.caption, req.suggestedPath, req.filter);
    case FileDialogRequest::Kind::Save:
        return runSaveDialog(parent, req, filterSuffix(req.filter));
    case FileDialogRequest::Kind::Folder:
        return QFileDialog::getExistingDirectory(parent, req.caption, req.suggestedPath);
    }
    return {};
}
}  // namespace

void setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }
void setFileDialogResponder(FileDialogResponder r) { dialogResponder() = std::move(r); }

DesktopOpener& DesktopOpener::instance() {
    // Never destroyed: an opener still running when the program ends is its child,
    // and is left to finish its work rather than killed.
    static DesktopOpener* const opener = new DesktopOpener;
    return *opener;
}

namespace {

using OpeningEnd = std::function<void(bool opened)>;

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// The freedesktop opener, xdg-open, run beside the program: its exit status is the
// only word of whether the address or file opened (the desktop services of the
// toolkit start it detached and never hear it). Its output goes where the
// program's goes, so an application it starts holds no pipe of ours.
void runDesktopOpener(const QUrl& url, const OpeningEnd& ended) {
    if (url.isEmpty()) {
        ended(false);
        return;
    }
    auto* opener = new QProcess(&DesktopOpener::instance());
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    // The application it starts gets the signal defaults, not this program's.
    opener->setChildProcessModifier(restoreDefaultSignalDispositions);
    // Either the start fails (no opener) or the opener exits; a crash ends in finished().
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, ended](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        opener->deleteLater();
        ended(false);
    });
    QObject::connect(opener, &QProcess::finished, opener, [opener, ended](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        ended(status == QProcess::NormalExit && code == 0);
    });
    opener->start();
}
#else
// Here the desktop services of the toolkit report whether the opening failed.
void runDesktopOpener(const QUrl& url, const OpeningEnd& ended) { ended(QDesktopServices::openUrl(url)); }
#endif

void open(const QUrl& url, const QString& failureText) {
    const OpeningEnd ended = [url, failureText](bool opened) {
        if (!opened && !failureText.isEmpty()) message(failureText);
        Q_EMIT DesktopOpener::instance().openingEnded(url, opened);
    };
    if (urlOpener()) ended(urlOpener()(url));
    else runDesktopOpener(url, ended);
}

// The one wording of a failed opening.
QString cannotOpenText(const QString& what, const QString& savedAs) {
    QString text = QStringLiteral("Unable to open ") + what;
    if (!savedAs.isEmpty()) text += QStringLiteral("\nThe file was saved as ") + savedAs;
    return text;
}

}  // namespace

void openUrlOrSay(const QUrl& url) { open(url, url.isEmpty() ? QString() : cannotOpenText(url.toString(), {})); }

void openFileOrSay(const QString& path, FileOrigin origin) {
    const QString shown = QDir::toNativeSeparators(path);
    open(QUrl::fromLocalFile(path), origin == FileOrigin::JustWritten
                                        ? cannotOpenText(QFileInfo(path).fileName(), shown)
                                        : cannotOpenText(shown, {}));
}

QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter) {
    return runDialog({FileDialogRequest::Kind::Open, caption, folder, filter});
}
QString chooseSaveFile(const QString& caption, const QString& suggestedPath, const QString& filter) {
    // Whoever answered (the dialog or a scripted answer), the name follows one rule.
    return withDefaultSuffix(runDialog({FileDialogRequest::Kind::Save, caption, suggestedPath, filter}),
                             filterSuffix(filter));
}
QString chooseFolder(const QString& caption, const QString& folder) {
    return runDialog({FileDialogRequest::Kind::Folder, caption, folder, {}});
}

}  // namespace platform
