// Data folder location through QStandardPaths.
#include "platform/datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform {

QString documentsFolder() {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When Qt reports no Documents location, the home folder stands in.
    if (docs.isEmpty()) docs = QDir::homePath();
    return QDir::cleanPath(docs);
}

QString dataFolderPath() { return QDir(documentsFolder()).filePath(QStringLiteral("TRELKLogger")); }

QString executableFolder() {
    // Without an application object, applicationDirPath cannot be used, so the current working
    // directory is returned instead.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

}  // namespace platform
