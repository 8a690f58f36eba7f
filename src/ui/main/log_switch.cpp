// Shared checks of the log-replacing commands.
#include "ui/main/log_switch.h"

#include <QFile>

#include "app/globals.h"
#include "logstore/adif_reader.h"
#include "logstore/adif_writer.h"
#include "platform/prompts.h"

namespace mainwin {

bool SaveChangedLog() {
    if (!Globals::G_Log_DB_Changed) return true;
    return Globals::SaveLogFile();
}

bool CheckReadableLog(const QString& path, const QString& failureMessage) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::message(failureMessage);
        return false;
    }
    const QString text = logstore::adif::decode(file.readAll());
    if (file.error() != QFileDevice::NoError) {
        platform::message(failureMessage);
        return false;
    }
    if (!logstore::adif::parse(text).headerOk) {
        platform::message(
            QStringLiteral("LoadLogFile: Invalid ADIF File format - No End-of-Header <EOH> Tag found"));
        return false;
    }
    return true;
}

}  // namespace mainwin
