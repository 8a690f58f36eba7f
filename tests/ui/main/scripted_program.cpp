// The program as a process of its own, for tests that must see the whole process
// (its exit, or a signal that ends it): the program's main() from src/main.cpp,
// built into this file's program under the name trelk_program_main. Its message
// boxes are answered by the test that runs it; a file dialog is cancelled and an
// address or file opens without a desktop. Nothing else of the process is set
// here: the program sets up the rest itself.
//
// One line each way. Every box prints "BOX <title>|<text>", the text's line ends
// written as backslash and n, and waits for a line naming the button to press
// (empty: the default button).
// Once the start-up is over and the event loop runs it prints "READY" and takes
// commands: "KEY Ctrl+S" types the Save Log shortcut on the main window
// ("DONE" when handled); "QUIT" quits as File > Quit does. At the end of main()
// it prints "EXIT <status>".
#include <QApplication>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "logstore/backups.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "ui/main/main_window.h"

int trelk_program_main(int argc, char* argv[]);

namespace {

void say(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// One line of input, unbuffered, so that nothing read ahead hides from the
// notifier on the same descriptor; false at the end of input.
bool readLine(QString* line) {
    std::string bytes;
    char c;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n <= 0) return false;
        if (c == '\n') break;
        bytes += c;
    }
    *line = QString::fromStdString(bytes);
    return true;
}

void command() {
    QString line;
    if (!readLine(&line)) {
        QCoreApplication::exit(1);  // the test has gone
        return;
    }
    if (line == QLatin1String("KEY Ctrl+S")) {
        if (!QTest::qWaitForWindowActive(&Main())) say(QStringLiteral("NOT ACTIVE"));
        QTest::keyClick(&Main(), Qt::Key_S, Qt::ControlModifier);
        say(QStringLiteral("DONE"));
    } else if (line == QLatin1String("QUIT")) {
        Main().QuitProgram();
    } else {
        say(QStringLiteral("UNKNOWN ") + line);
    }
}

// READY once the main window has been shown, which is the start-up's last step,
// and the event loop has come round.
class StartUpWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<MainWindow*>(watched)) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                logstore::waitForBackup();  // the copy of the log just read is in place
                auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
                QObject::connect(input, &QSocketNotifier::activated, qApp, command);
                say(QStringLiteral("READY"));
            });
        }
        return false;
    }
};

void watchStartUp() { qApp->installEventFilter(new StartUpWatch(qApp)); }

}  // namespace

int main(int argc, char** argv) {
    platform::setPromptResponder([](const platform::Prompt& p) {
        say(QStringLiteral("BOX ") + p.title + QLatin1Char('|') +
            QString(p.text).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
        QString caption;
        if (!readLine(&caption)) std::_Exit(1);  // the test has gone
        const qsizetype chosen = p.buttons.indexOf(caption);
        // The test is told of an answer that is no button of the box, its mistake.
        if (chosen < 0 && !caption.isEmpty())
            say(QStringLiteral("UNKNOWN ANSWER ") + caption + QStringLiteral(" for ") + p.title +
                QStringLiteral(" (") + p.buttons.join(QStringLiteral(", ")) + QLatin1Char(')'));
        return chosen >= 0 ? static_cast<int>(chosen) : p.defaultButton;
    });
    platform::setFileDialogResponder([](const platform::FileDialogRequest&) { return QString(); });
    platform::setUrlOpener([](const QUrl&) { return true; });
    qAddPreRoutine(watchStartUp);  // runs inside the application object's construction

    const int status = trelk_program_main(argc, argv);
    say(QStringLiteral("EXIT %1").arg(status));
    return status;
}
