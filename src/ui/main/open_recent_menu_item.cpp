// Choosing a recent log: save a changed log, check the chosen file, replace the
// working database with its contacts, move the entry to the top, save settings.
#include <QFile>
#include <QDir>
#include <QFileInfo>

#include "app/globals.h"
#include "app/recent_logs.h"
#include "app/settings.h"
#include "logstore/adif_reader.h"
#include "logstore/adif_writer.h"
#include "logstore/logdb.h"
#include "platform/prompts.h"
#include "ui/main/log_switch.h"
#include "ui/main/main_menu.h"

OpenRecentMenuItem::OpenRecentMenuItem(const QString& text, QObject* parent) : QAction(parent) {
    setPath(this, text);
    connect(this, &QAction::triggered, this, [this] { Action(); });
}

void OpenRecentMenuItem::setPath(QAction* entry, const QString& path) {
    entry->setData(path);
    entry->setText(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void OpenRecentMenuItem::EnableMenu() { setEnabled(!Globals::G_LogEntry_Window_Open); }

bool OpenRecentMenuItem::Action() {
    using namespace Globals;
    const QString text = path();
    // A changed log is written first; when that fails nothing is replaced.
    if (!mainwin::SaveChangedLog()) return true;

    const QFileInfo file(text);
    if (text.isEmpty() || !file.exists() || !file.isFile()) {
        platform::message(QStringLiteral("OpenRecentMenuItem.Action: Failed To Open Log File: ") + text);
        return true;
    }
    // A file that cannot be read as a log leaves the current log as it is.
    if (!mainwin::CheckReadableLog(file.absoluteFilePath(),
                                   QStringLiteral("OpenRecentMenuItem.Action: Failed To Open Log File: ") + text))
        return true;
    mainwin::OpenLog(file.absoluteFilePath(), text);
    return true;
}
