// The application object and its accessor.
#include "app/application.h"

#include <QMenuBar>

#include "platform/signals.h"

TRELK_Brindle_Watch::TRELK_Brindle_Watch(int& argc, char** argv) : QApplication(argc, argv) {
    // The program builds this object before it reads or writes any file: from
    // here on a file-size limit fails a write instead of ending the process.
    platform::setSignalDispositions();
}

QDateTime TRELK_Brindle_Watch::BuildDate() {
    // Fixed at build time; it carries no zone of its own, so it is held as a plain
    // calendar date-time (held as UTC so no local-time rule can shift it).
    return QDateTime(QDate(2019, 8, 24), QTime(10, 59, 41), Qt::UTC);
}

QMenuBar* TRELK_Brindle_Watch::MenuBar() const { return menuBar_; }
void TRELK_Brindle_Watch::SetMenuBar(QMenuBar* bar) { menuBar_ = bar; }

QString TRELK_Brindle_Watch::ExecutableFile() { return QCoreApplication::applicationFilePath(); }

TRELK_Brindle_Watch* App() { return qobject_cast<TRELK_Brindle_Watch*>(QCoreApplication::instance()); }
