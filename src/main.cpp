// Process entry: the application object, then the main window, then the event loop.
#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TRELK Brindlewatch"));
    return 0;
}
