// Test entry: the program's own application object, offscreen so windows can be
// built without a screen, and a default prompt responder so no test ever blocks
// on a real message box.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include "app/application.h"
#include "platform/desktop.h"
#include "platform/prompts.h"

namespace {

// A main window that closes ends the program: it asks the application to exit.
// Outside the application's event loop, as in a test, that request stays, and
// every event loop started later (a signal spy's wait among them) returns at
// once. After each test the request is found and answered, so the next test
// starts with an application that runs its loops.
class EndedProgramRequests : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        QEventLoop probe;
        QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
        if (probe.exec() != -1) return;  // no exit was asked for
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();  // takes the request; the loop ends at once
    }
};

}  // namespace

int main(int argc, char** argv) {
    // A temporary folder of this process's own: the single-instance lock is a file
    // in the temporary folder, and tests run in parallel must not share it.
    QTemporaryDir processTemp(QDir::tempPath() + QStringLiteral("/trelk-test-XXXXXX"));
    if (processTemp.isValid()) qputenv("TMPDIR", processTemp.path().toUtf8());
    // Offscreen, unless the program runs under an X server of its own
    // (support/run_under_x.sh), where window managers frame and place windows.
    const QByteArray platform = qgetenv("TRELK_TEST_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    // Built as the program builds it, so the tests run with the process settings
    // it makes for itself (its signal dispositions among them), not with their own.
    TRELK_Brindle_Watch app(argc, argv);
    platform::setPromptResponder([](const platform::Prompt& p) { return p.defaultButton; });
    platform::setUrlOpener([](const QUrl&) { return true; });
    platform::setFileDialogResponder([](const platform::FileDialogRequest&) { return QString(); });
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndedProgramRequests);
    return RUN_ALL_TESTS();
}
