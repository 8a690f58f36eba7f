// Test entry: the program's own application object, offscreen so windows can be
// built without a screen, and a default prompt responder so no test ever blocks
// on a real message box.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/application.h"
#include "platform/desktop.h"
#include "platform/prompts.h"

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
    return RUN_ALL_TESTS();
}
