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

// The file a save dialog writes ends in its type's extension. A name that already
// ends in it, in any letter case, is kept as typed ("copy.ADI"); any other name gets
// it added, whatever dots it holds ("Sprint 12.12" becomes "Sprint 12.12.adi" and
// "notes.log" becomes "notes.log.adi"), a name ending in a bare dot right after it.
QString withTypeExtension(const QString& path, const QString& suffix) {
    if (path.isEmpty() || suffix.isEmpty()) return path;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty() || info.isDir()) return path;
    if (name.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive)) return path;
    return name.endsWith(QLatin1Char('.')) ? path + suffix : path + QLatin1Char('.') + suffix;
}

// The question before a save replaces a file, in the dialog's own words, about the
// file that will be written.
bool confirmReplace(const QString& caption, const QString& path) {
    Prompt p;
    p.title = caption;
    p.text = QFileInfo(path).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?");
    p.buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
    p.defaultButton = 1;
    p.cancelButton = 1;
    p.icon = Icon::Caution;
    return ask(p) == 0;
}

QString runSaveDialog(QWidget* parent, const FileDialogRequest& req, const QString& suffix) {
    QFileDialog dialog(parent, req.caption, req.suggestedPath, req.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog would ask about the name as typed, which is not the file written
    // when the extension is still to be added ("Sprint 12.12"); the question is
    // asked here about the final name, and No goes back to the dialog.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted) return {};
        const QString typed = dialog.selectedFiles().value(0);
        const QString path = withTypeExtension(typed, suffix);
        if (path.isEmpty() || !QFileInfo::exists(path) || confirmReplace(req.caption, path)) return path;
        dialog.selectFile(typed);
    }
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
    return withTypeExtension(runDialog({FileDialogRequest::Kind::Save, caption, suggestedPath, filter}),
                             filterSuffix(filter));
}
QString chooseFolder(const QString& caption, const QString& folder) {
    return runDialog({FileDialogRequest::Kind::Folder, caption, folder, {}});
}

}  // namespace platform
