// Desktop services over QDesktopServices and QFileDialog, with test seams, and the
// one wording of an address or file the desktop could not open.
#include "platform/desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/prompts.h"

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
QString runDialog(const FileDialogRequest& req) {
    if (dialogResponder()) return dialogResponder()(req);
    if (!qApp) return {};
    QWidget* parent = QApplication::activeWindow();
    switch (req.kind) {
    case FileDialogRequest::Kind::Open:
        return QFileDialog::getOpenFileName(parent, req.caption, req.suggestedPath, req.filter);
    case FileDialogRequest::Kind::Save:
        return QFileDialog::getSaveFileName(parent, req.caption, req.suggestedPath, req.filter);
    case FileDialogRequest::Kind::Folder:
        return QFileDialog::getExistingDirectory(parent, req.caption, req.suggestedPath);
    }
    return {};
}
}  // namespace

void setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }
void setFileDialogResponder(FileDialogResponder r) { dialogResponder() = std::move(r); }

bool openUrl(const QUrl& url) {
    if (urlOpener()) return urlOpener()(url);
    return QDesktopServices::openUrl(url);
}

bool openFile(const QString& path) { return openUrl(QUrl::fromLocalFile(path)); }

namespace {
// The one wording of a failed opening.
QString cannotOpenText(const QString& what, const QString& savedAs) {
    QString text = QStringLiteral("Unable to open ") + what;
    if (!savedAs.isEmpty()) text += QStringLiteral("\nThe file was saved as ") + savedAs;
    return text;
}
}  // namespace

bool openUrlOrSay(const QUrl& url) {
    if (openUrl(url)) return true;
    if (!url.isEmpty()) message(cannotOpenText(url.toString(), {}));
    return false;
}

bool openFileOrSay(const QString& path, FileOrigin origin) {
    if (openFile(path)) return true;
    const QString shown = QDir::toNativeSeparators(path);
    if (origin == FileOrigin::JustWritten) message(cannotOpenText(QFileInfo(path).fileName(), shown));
    else message(cannotOpenText(shown, {}));
    return false;
}

QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter) {
    return runDialog({FileDialogRequest::Kind::Open, caption, folder, filter});
}
QString chooseSaveFile(const QString& caption, const QString& suggestedPath, const QString& filter) {
    return runDialog({FileDialogRequest::Kind::Save, caption, suggestedPath, filter});
}
QString chooseFolder(const QString& caption, const QString& folder) {
    return runDialog({FileDialogRequest::Kind::Folder, caption, folder, {}});
}

}  // namespace platform
