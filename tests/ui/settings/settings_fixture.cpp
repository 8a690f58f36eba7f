// Common ground of the settings window tests (see settings_fixture.h).
#include "settings_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>
#include <sqlite3.h>

#include "app/app_hooks.h"
#include "app/fixed_tables.h"
#include "app/globals.h"
#include "app/recent_logs.h"
#include "membership/member_db.h"
#include "membership/membership_hooks.h"
#include "ui/settings/settings_hooks.h"

namespace settingstest {

SettingsWindowTest::SettingsWindowTest()
    : listWidths{0, 50, 85, 80, 80, 75, 80, 75, 50, 50, 60, 60, 80, 120, 55, 110, 50, 45, 55, 55, 200},
      listResizable(21, true) {
    app::ResetRecentLogs();
    Globals::LoadGlobals();
    Globals::G_App_Parent = folder.path();
    namespace hooks = settings::hooks;
    hooks::logListColumnWidth = [this](int c) { return listWidths.at(static_cast<size_t>(c)); };
    hooks::setLogListColumnWidth = [this](int c, int w, bool resizable) {
        listWidths.at(static_cast<size_t>(c)) = w;
        listResizable.at(static_cast<size_t>(c)) = resizable;
    };
    hooks::applyMainWindowFont = [this](const QString& font) { mainFonts.push_back(font); };
    hooks::redrawMainWindow = [this] { ++mainRedraws; };
    app::hooks::logListColumnWidths = [this] {
        QVector<Globals::Integer> out;
        for (int w : listWidths) out << w;
        return out;
    };
    membership::hooks::showMemberCount = [this](const QString& text) { memberCountLabel = text; };
}

SettingsWindowTest::~SettingsWindowTest() {
    // Windows still open are closed, so the next test starts without them.
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (Globals::G_TRELKData_DB) sqlite3_close_v2(Globals::G_TRELKData_DB);
    Globals::G_TRELKData_DB = nullptr;
    settings::hooks::logListColumnWidth = nullptr;
    settings::hooks::setLogListColumnWidth = nullptr;
    settings::hooks::applyMainWindowFont = nullptr;
    settings::hooks::redrawMainWindow = nullptr;
    app::hooks::logListColumnWidths = nullptr;
    membership::hooks::showMemberCount = nullptr;
    app::ResetRecentLogs();
}

void SettingsWindowTest::leave(QLineEdit* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

void SettingsWindowTest::typeAndLeave(QLineEdit* field, const QString& text) {
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
    leave(field);
}

void SettingsWindowTest::putMemberFile() {
    QFile::remove(folder.file(QStringLiteral("TRELK.dat")));
    ASSERT_TRUE(QFile::copy(testenv::fixture(QStringLiteral("settings/TRELK.dat")),
                            folder.file(QStringLiteral("TRELK.dat"))));
}

void SettingsWindowTest::loadMembers() {
    putMemberFile();
    ASSERT_TRUE(Globals::LoadMbrDB_From_Dat_File());
    prompts.clear();
}

QStringList SettingsWindowTest::settingsLines() const {
    QFile file(folder.file(Globals::G_Ini_File_Name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QTextStream(&file).readAll().split(QLatin1Char('\n'));
}

}  // namespace settingstest
