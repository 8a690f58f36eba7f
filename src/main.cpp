// Process entry: file types, the application object with its menu bar, then the
// main window (whose opening performs the program's start-up), then the event loop.
#include "app/application.h"
#include "app/file_types.h"
#include "ui/main/main_menu.h"
#include "ui/main/main_window.h"

int main(int argc, char* argv[]) {
    // Every Globals property already holds its initial value (static initialisation).
    FileTypes::_Initialize();

    TRELK_Brindle_Watch app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TRELK Brindlewatch"));
    app.SetMenuBar(MainMenu());

    // The main window's opening is the program's start-up; a refused or aborted
    // start-up ends the program without the event loop.
    if (!Main().Event_Open()) return 0;
    return app.exec();
}
