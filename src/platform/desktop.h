// Opening URLs in the browser and files in their default application, and the
// open/save file dialogs: one seam so tests record the request and supply the path.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

namespace platform {

// Hands a web address to the default browser, or a local file to its default
// application. The desktop's opener runs beside the program (starting a browser may
// take seconds, and the window keeps working meanwhile); when it cannot start or
// reports a failure, the operator is told what could not be opened: the address
// ("Unable to open " and the address; an empty address, which names nothing, is
// passed on without a word), or the file, and for a file the program has just
// written also where it was saved.
void openUrlOrSay(const QUrl& url);
enum class FileOrigin { Existing, JustWritten };
void openFileOrSay(const QString& path, FileOrigin origin = FileOrigin::Existing);

// Announces the end of each opening, once a failure has been said.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    static DesktopOpener& instance();

Q_SIGNALS:
    void openingEnded(const QUrl& url, bool opened);

private:
    DesktopOpener() = default;
};

// Test seam: while set, every opening is answered at once by the opener (true: it
// opened) instead of the desktop; openFileOrSay() reaches it as a file URL.
// nullptr restores the desktop's opener.
using UrlOpener = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpener opener);

struct FileDialogRequest {
    enum class Kind { Open, Save, Folder } kind = Kind::Open;
    QString caption;
    QString suggestedPath;  // folder, or folder + suggested file name for Save
    QString filter;         // Qt filter text, e.g. "ADIF Files (*.adi *.adif)"
};

// Modal file dialogs; the empty text when the user cancels.
QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter);
// The save dialog's filter offers one file type, and the file chosen always ends in
// that type's extension: a name ending in it, in any letter case, comes back as
// typed ("copy.ADI"); any other gets it added ("Sprint 12.12" in "ADIF (*.adi)" is
// "Sprint 12.12.adi", "notes.log" is "notes.log.adi"). This holds for a scripted
// answer too. The desktop's dialog asks before replacing a file, naming the file
// with its extension; No returns to the dialog.
QString chooseSaveFile(const QString& caption, const QString& suggestedPath, const QString& filter);
QString chooseFolder(const QString& caption, const QString& folder);

using FileDialogResponder = std::function<QString(const FileDialogRequest&)>;
void setFileDialogResponder(FileDialogResponder responder);

}  // namespace platform
