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

#include "app/fixed_tables.h"
#include "app/globals.h"
#include "app/recent_logs.h"
#include "app/settings.h"
#include "membership/member_db.h"
#include "membership/membership_data.h"
#include "ui/settings/program_options.h"
#include "ui/settings/settings_windows.h"
#include "ui/settings/update_membership.h"

namespace settingstest {

SettingsWindowTest::SettingsWindowTest()
    : listWidths{0, 50, 85, 80, 80, 75, 80, 75, 50, 50, 60, 60, 80, 120, 55, 110, 50, 45, 55, 55, 200},
      listResizable(21, true) {
    // The recent-log list is reset before the globals load, and G_App_Parent is assigned after
    // LoadGlobals, so the data folder the windows use is the test's temporary folder whatever the
    // load left there.
    app::ResetRecentLogs();
    Globals::LoadGlobals();
    Globals::G_App_Parent = folder.path();
    // The widths are published before any window opens, because the windows read
    // app::LogListActualWidths when they open.
    showListWidths();
    // The connection's context is mainWindow, so it ends when the fixture is destroyed and a later
    // test's MembershipData signal reaches no dead lambda.
    QObject::connect(&membership::MembershipData::instance(), &membership::MembershipData::memberCountChanged,
                     &mainWindow, [this](const QString& text) { memberCountLabel = text; });
    // The settings windows open through the navigator; this one opens the real
    // windows and connects them here, as the main window's navigator does.
    navigator.onCall = [this](const QString& call) {
        // The test for an open instance comes before the show call, so listenTo runs only when the
        // call creates the window; a window shown again is not connected twice, which would, for
        // example, push each chosen font into mainFonts twice.
        if (call == QLatin1String("showProgramOptions")) {
            // The widths are republished before each opening, so a window opened after a column
            // change reads the current values.
            showListWidths();
            const bool opening = !ProgramOptions::openInstance();
            settings::showProgramOptions();
            if (opening) listenTo(ProgramOptions::openInstance());
        } else if (call == QLatin1String("showUpdateMembershipData")) {
            const bool opening = !UpdateMembershipData::openInstance();
            settings::showUpdateMembershipData();
            if (opening) listenTo(UpdateMembershipData::openInstance());
        }
    };
}

SettingsWindowTest::~SettingsWindowTest() {
    // Windows still open are closed, so the next test starts without them.
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    // Posted deferred deletions are delivered now, so windows closed above are destroyed before
    // the next test builds its own.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A membership load leaves an open SQLite handle in the global; it is closed and nulled so the
    // next test starts without a database.
    if (Globals::G_TRELKData_DB) sqlite3_close_v2(Globals::G_TRELKData_DB);
    Globals::G_TRELKData_DB = nullptr;
    app::LogListActualWidths.clear();
    app::ResetRecentLogs();
}

void SettingsWindowTest::showListWidths() {
    // The list is cleared first so it holds exactly the 21 entries of listWidths rather than
    // growing with each call.
    app::LogListActualWidths.clear();
    for (int w : listWidths) app::LogListActualWidths << w;
}

void SettingsWindowTest::listenTo(class ProgramOptions* window) {
    // A width of zero marks the column as not resizable. For example, column 15 chosen as 0 gives
    // resizable false, and chosen back as 110 gives true. at() throws std::out_of_range for a
    // column outside 0 to 20.
    QObject::connect(window, &ProgramOptions::logListColumnWidthChosen, &mainWindow, [this](int column, int width) {
        listWidths.at(static_cast<size_t>(column)) = width;
        listResizable.at(static_cast<size_t>(column)) = width > 0;
        showListWidths();
    });
    QObject::connect(window, &ProgramOptions::fontChosen, &mainWindow,
                     [this](const QString& font) { mainFonts.push_back(font); });
}

void SettingsWindowTest::listenTo(class UpdateMembershipData* window) {
    // Each finished load counts one redraw, including a load that found no file.
    QObject::connect(window, &UpdateMembershipData::loadFinished, &mainWindow, [this] { ++mainRedraws; });
}

void SettingsWindowTest::leave(QLineEdit* field) {
    // The focus-out event is sent straight to the field, so its leave handling runs as after a Tab
    // without the window needing real focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

void SettingsWindowTest::typeAndLeave(QLineEdit* field, const QString& text) {
    // The text is cleared by editing and then typed as key events, not set with setText, so the
    // field sees each character as the operator would type it.
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
    leave(field);
}

void SettingsWindowTest::putMemberFile() {
    // The old copy is removed first because QFile::copy does not overwrite an existing file.
    // ASSERT_TRUE in a void helper ends only this helper on failure.
    QFile::remove(folder.file(QStringLiteral("TRELK.dat")));
    ASSERT_TRUE(QFile::copy(testenv::fixture(QStringLiteral("settings/TRELK.dat")),
                            folder.file(QStringLiteral("TRELK.dat"))));
}

void SettingsWindowTest::loadMembers() {
    putMemberFile();
    ASSERT_TRUE(Globals::LoadMbrDB_From_Dat_File());
    // Messages raised by the load are dropped so that the test's prompt expectations count only
    // what follows.
    prompts.clear();
}

QStringList SettingsWindowTest::settingsLines() const {
    QFile file(folder.file(Globals::G_Ini_File_Name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    // Splitting on '\n' leaves a final empty entry when the file ends with a newline.
    return QTextStream(&file).readAll().split(QLatin1Char('\n'));
}

}  // namespace settingstest
