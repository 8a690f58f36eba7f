// Opening URLs in the browser and files in their default application, and the
// open/save file dialogs: one seam so tests record the request and supply the path.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace platform {

// Opens a web address in the default browser; false when nothing could open it.
bool openUrl(const QUrl& url);
// Opens a local file in its default application; false when nothing could open it.
bool openFile(const QString& path);

// The same, and when the desktop cannot open it the operator is told what could not
// be opened: the address ("Unable to open " and the address; an empty address, which
// names nothing, is passed on without a word), or the file, and for a file the program
// has just written also where it was saved. True when it opened.
bool openUrlOrSay(const QUrl& url);
enum class FileOrigin { Existing, JustWritten };
bool openFileOrSay(const QString& path, FileOrigin origin = FileOrigin::Existing);

using UrlOpener = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpener opener);  // test seam; openFile() reaches it as a file URL

struct FileDialogRequest {
    enum class Kind { Open, Save, Folder } kind = Kind::Open;
    QString caption;
    QString suggestedPath;  // folder, or folder + suggested file name for Save
    QString filter;         // Qt filter text, e.g. "ADIF Files (*.adi *.adif)"
};

// Modal file dialogs; the empty text when the user cancels.
QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter);
QString chooseSaveFile(const QString& caption, const QString& suggestedPath, const QString& filter);
QString chooseFolder(const QString& caption, const QString& folder);

using FileDialogResponder = std::function<QString(const FileDialogRequest&)>;
void setFileDialogResponder(FileDialogResponder responder);

}  // namespace platform
