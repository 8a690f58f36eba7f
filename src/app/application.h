// The application object: the one TRELK_Brindle_Watch instance, its version data,
// the build date and the menu bar that the main window shares with it.
#pragma once

#include <QApplication>
#include <QDateTime>
#include <QPointer>
#include <QString>

class QMenuBar;

class TRELK_Brindle_Watch : public QApplication {
    Q_OBJECT
public:
    // Also sets the process's signal dispositions (platform/signals.h).
    TRELK_Brindle_Watch(int& argc, char** argv);

    // Version data carried by the object; nothing in the program reads it (the
    // version the program shows and writes is G_Version).
    struct VersionData {
        int majorVersion = 1;
        int minorVersion = 0;
        int bugVersion = 0;
        int nonReleaseVersion = 0;
        int stageCode = 3;
        QString longVersion;
        QString shortVersion;
        QString packageInfo;
    };
    VersionData Version;

    // The date-time fixed when the program was built; a new value on every call.
    static QDateTime BuildDate();

    // The application's menu bar: the single main menu bar instance.
    QMenuBar* MenuBar() const;
    void SetMenuBar(QMenuBar* bar);

    // Full path of the program's executable file.
    static QString ExecutableFile();

private:
    QPointer<QMenuBar> menuBar_;
};

// The registered application object, or nullptr when the running application
// object is not a TRELK_Brindle_Watch.
TRELK_Brindle_Watch* App();
