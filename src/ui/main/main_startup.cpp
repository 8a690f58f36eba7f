// The main window's Open handler: the program's start-up proper, from the
// single-instance lock to showing the window.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "app/application.h"
#include "app/globals.h"
#include "app/recent_logs.h"
#include "app/settings.h"
#include "app/startup.h"
#include "loglist/log_list.h"
#include "logstore/adif_reader.h"
#include "logstore/logdb.h"
#include "logstore/recovery.h"
#include "membership/member_db.h"
#include "platform/prompts.h"
#include "radio/radio_link.h"
#include "radio/radio_models.h"
#include "ui/common/window_place.h"
#include "ui/main/log_list_layout.h"
#include "ui/main/main_window.h"

using namespace Globals;

namespace {

const QString kSecondCopy = QStringLiteral(
    "TRELK Brindlewatch has detected an active instance of the program running on this PC. Multiple instances of "
    "the TRELK Brindlewatch running from the same Directory are not allowed.\n\n"
    "If you WANT to run multiple copies on your PC simultaneously, you must run each "
    "from separate folders and each folder must have a unique name "
    "such as TRELK Brindlewatch1, TRELK Brindlewatch2, TRELK Brindlewatch3, etc.");

// The lock's name: the display name of the folder holding the executable.
QString lockName() {
    return QFileInfo(QFileInfo(TRELK_Brindle_Watch::ExecutableFile()).absolutePath()).fileName();
}

// The screens' bounding box: left, right, top, bottom (bounds inclusive).
struct Bounds {
    int left, right, top, bottom;
};

Bounds screenBounds() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return {0, 0, 0, 0};
    const QRect g0 = primary->geometry();
    Bounds b{g0.left(), g0.left() + g0.width(), g0.top(), primary->availableGeometry().height()};
    for (QScreen* s : screens) {
        if (s == primary) continue;
        const QRect g = s->geometry();
        b.left = std::min(b.left, g.left());
        b.right = std::max(b.right, g.left() + g.width());
        b.top = std::min(b.top, g.top());
        b.bottom = std::max(b.bottom, g.top() + s->availableGeometry().height());
    }
    return b;
}

}  // namespace

bool Main::Event_Open() {
    // 1. Single instance.
    if (!pMutex.tryLock(lockName())) {
        platform::message(kSecondCopy);
        return false;
    }
    // 2. Hidden until the end of start-up.
    hide();

    // 3. Data folder.
    if (!app::SetUpDataFolder()) {
        platform::message(QStringLiteral("Unable to continue - Program will shutdown"));
        pMutex.release();
        return false;
    }

    // 4. Title.
    setWindowTitle(QLatin1Char(' ') + G_App_Parent + QDir::separator() + QStringLiteral("TRELK Brindlewatch"));

    // 5-7. Radio model table first, then the other fixed tables, settings file, font.
    const bool firstUse = !QFileInfo::exists(QDir(G_App_Parent).filePath(G_Ini_File_Name));
    LoadRadioInfo();
    app::LoadSettings();  // also falls back to "System" for a font not installed
    applyFontGroup(G_Font);

    // 8. Log list and membership data.
    InitializeLogWindow();
    const bool noMembership = !ConnectToTRELKDataDB();

    // 9. A working database left behind means the last run ended abnormally,
    // unless another running copy is using it. It most likely belongs to the
    // last log the settings name; any answer but Yes keeps it as a backup first.
    G_Log_DB_File = logstore::workingDatabasePath();
    bool recover = false;
    if (QFileInfo::exists(G_Log_DB_File)) {
        if (logstore::claimWorkingDatabase()) {
            logstore::setLeftOverLogName(QFileInfo(G_Log_File_Name).fileName());
            recover = logstore::askToRecoverLastLog();
            if (!recover) logstore::keepLeftOverAsBackup();
        }
        if (!recover) G_Log_File_Name.clear();
    }

    // 10. Open a log. A recovered log is shown, heads the recent logs and the
    // settings file is written; Start Logging follows the log shown.
    bool noLog = false;
    if (recover) {
        noLog = !logstore::recoverLastLogAndShowIt();
    } else if (G_Log_File_Name.isEmpty()) {
        noLog = true;
    } else {
        const QFileInfo last(G_Log_File_Name);
        if (!last.isFile()) {
            platform::message(QStringLiteral("Main.Open: Last Log File ") + G_Log_File_Name +
                              QStringLiteral(" Failed to Open."));
            noLog = true;
            G_Log_File_Name.clear();
        } else {
            G_Log_File = QDir::toNativeSeparators(last.absoluteFilePath());
            if (InitializeLogDatabase()) {
                LoadLogFile(G_Log_File, false);
                AddToRecentLogList(G_Log_File);
                SaveIniFile();
            }
        }
    }

    // 11. One note for what is missing.
    QStringList note;
    if (firstUse) note << QStringLiteral("Note: First Time Use - Please Set Default Program Options");
    if (noMembership)
        note << QStringLiteral("No Membership Data: Please Visit Program Options and Download Latest Data File");
    if (noLog) note << QStringLiteral("No Current Log File: You Must Open or Create a Log File Before Starting to Log");
    if (!note.isEmpty()) platform::message(QStringLiteral("Main.Open - ") + note.join(QStringLiteral("\n\n")));

    // 12. The radio that was connected at the last exit.
    if (!radio::reopenConnectedRadio())
        platform::message(QStringLiteral("Main.Open: Failed to Re-Open Radio: ") +
                          G_Radio_Model_Name.value(static_cast<qsizetype>(G_Radio_Current_Config_Nr)));
    if (!G_Radio_PortOpen) Main_Label_RadioStatus->setText(QStringLiteral("No Radio Connected"));

    // 13.
    Main_PushButton_Start_Logging->setEnabled(G_Log_DB != nullptr);

    // 14. The saved box, when its top-left corner lies on a screen.
    if (ui::rememberedPlace(G_Main_TLHW)) {
        const Bounds b = screenBounds();
        const auto top = G_Main_TLHW.value(0), left = G_Main_TLHW.value(1);
        if (b.top <= top && top <= b.bottom && b.left <= left && left <= b.right)
            ui::applyRememberedBox(this, G_Main_TLHW, ui::BoxUse::Whole);
    }

    // 15. Key type and its bonus.
    if (!firstUse) {
        static const struct {
            const char* name;
            double mult;
            int row;
        } kTypes[] = {{"Straight Key", 2.0, 1}, {"Semi-Automatic Bug", 1.5, 2}, {"Keyer/Keyboard", 1.0, 3}, {"", 0.0, 0}};
        for (const auto& t : kTypes) {
            if (G_Key_Type.compare(QLatin1String(t.name), Qt::CaseInsensitive) != 0) continue;
            G_Bonus_Mult = t.mult;
            if (Main_PopupMenu_KeyType->currentIndex() != t.row) {
                Main_PopupMenu_KeyType->setCurrentIndex(t.row);
                Main_PopupMenu_KeyType_Change();
            }
            break;
        }
    }

    AddMenuHandlers();
    Event_EnableMenuItems();

    // 16.
    show();
    raise();
    activateWindow();
    return true;
}
