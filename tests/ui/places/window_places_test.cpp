// Remembered window places on a real X server (run by support/run_under_x.sh, with
// openbox framing the windows or with no window manager): every window that keeps a
// box comes back exactly where it was closed, however often it is opened and closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <functional>

#include "app/globals.h"
#include "radio/radio_models.h"
#include "support/test_env.h"
#include "ui/logedit/logedit.h"
#include "ui/logentry/logentry.h"
#include "ui/main/main_window.h"
#include "ui/radiosetup/radio_setup.h"
#include "ui/settings/program_options.h"
#include "ui/settings/settings_windows.h"
#include "ui/tools/notes_window.h"
#include "ui/tools/qso_timer.h"
#include "ui/tools/spc_details.h"

namespace {

using Globals::TLHW;

bool onXServer() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
bool underWindowManager() { return qgetenv("TRELK_TEST_WINDOW_MANAGER") != "none"; }

// The frame as the window system reports it (QWidget::frameGeometry() may lag behind
// when framing does not move the window's content).
QRect frameOf(const QWidget* w) { return w->windowHandle() ? w->windowHandle()->frameGeometry() : w->frameGeometry(); }
bool framed(const QWidget* w) { return frameOf(w).top() < w->geometry().top(); }

// Waits until the window manager has done with a window just shown: exposed, framed
// when a window manager runs, and its place unchanged over a few round trips to the
// X server (the manager may move it after mapping it).
void settle(QWidget* w) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    if (underWindowManager()) {
        for (int i = 0; i < 250 && !framed(w); ++i) QTest::qWait(20);
        ASSERT_TRUE(framed(w)) << "the window manager never framed the window";
    } else {
        EXPECT_EQ(frameOf(w), w->geometry());
    }
    QRect last = w->geometry();
    for (int i = 0, still = 0; i < 100 && still < 5; ++i) {
        QGuiApplication::sync();
        QTest::qWait(20);
        still = w->geometry() == last ? still + 1 : 0;
        last = w->geometry();
    }
}

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// One window with a remembered box: how the program opens it and closes it.
struct BoxWindow {
    const char* name;
    TLHW* box;
    std::function<QWidget*()> open;
    std::function<void(QWidget*)> close;
    int height;  // a height the window may take (windows that keep their height ignore it)
};

std::vector<BoxWindow> boxWindows() {
    using namespace Globals;
    return {
        {"Main", &G_Main_TLHW,
         [] {
             Main().Event_Open();
             return static_cast<QWidget*>(&Main());
         },
         [](QWidget*) {
             Main().QuitProgram();
             delete &Main();
         },
         320},
        {"LogEntry", &G_LogEntry_TLHW, [] { return static_cast<QWidget*>(LogEntry()); },
         [](QWidget* w) { w->close(); }, 560},
        {"LogEdit", &G_LogEdit_TLHW,
         [] {
             logedit::showLogEdit(false);
             return static_cast<QWidget*>(LogEditIfOpen());
         },
         [](QWidget* w) { w->close(); }, 540},
        {"Notes", &G_NotesWindow_TLHW,
         [] {
             G_Notes_Callsign = QStringLiteral("W1AW");
             G_Notes_TRELK.clear();
             G_Notes_Window_Open = QStringLiteral("LogEntry");
             return static_cast<QWidget*>(tools::NotesWindow::instance());
         },
         [](QWidget* w) { w->close(); }, 360},
        {"ProgramOptions", &G_ProgramOptions_TLHW,
         [] {
             settings::showProgramOptions();
             return static_cast<QWidget*>(ProgramOptions::openInstance());
         },
         [](QWidget*) { settings::closeProgramOptions(); }, 490},
        {"RadioSetup", &G_RadioSetup_TLHW,
         [] {
             radiosetup::showRadioSetup();
             return static_cast<QWidget*>(RadioSetup());
         },
         [](QWidget*) { radiosetup::closeRadioSetup(); }, 600},
        {"SPCDetails", &G_SPCDetails_TLHW,
         [] {
             tools::SPCDetails* w = tools::SPCDetails::instance();
             w->show();
             return static_cast<QWidget*>(w);
         },
         [](QWidget* w) { w->close(); }, 420},
        {"QSOTimer", &G_QSOTimer_TLHW, [] { return static_cast<QWidget*>(tools::QSOTimer::instance()); },
         [](QWidget* w) { w->close(); }, 175},
    };
}

void PrintTo(const BoxWindow& w, std::ostream* os) { *os << w.name; }

class WindowPlaces : public ::testing::TestWithParam<BoxWindow> {
protected:
    void SetUp() override {
        ASSERT_TRUE(onXServer()) << "needs an X server: run through support/run_under_x.sh";
        Globals::LoadRadioInfo();
        Globals::G_RememberWindowPositions = true;
    }
    void TearDown() override { flushDeletes(); }

    testenv::TempHome home_;
    testenv::TempDataFolder data_;
    testenv::ScriptedPrompts prompts_;
};

TEST_P(WindowPlaces, ReopensWhereItWasClosed) {
    const BoxWindow& c = GetParam();
    // A place away from where a window manager would put a new window.
    const TLHW start{150, 210, c.height, 0};
    *c.box = start;
    if (c.box == &Globals::G_Main_TLHW) {
        // The main window reads its box from the settings file at every start.
        QDir().mkpath(QDir(home_.path()).filePath(QStringLiteral("Documents/TRELKLogger")));
        QFile ini(QDir(home_.path()).filePath(QStringLiteral("Documents/TRELKLogger/TRELK Brindlewatch.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("Main Window: 150;210;320;820\n");
    }

    QRect first;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(testing::Message() << "opening " << round + 1);
        QWidget* w = c.open();
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(settle(w));
        const QRect place = w->geometry();
        if (round == 0) {
            first = place;
            EXPECT_EQ(place.topLeft(), QPoint(210, 150)) << "the remembered box was not applied";
        } else {
            EXPECT_EQ(place, first);
        }
        c.close(w);
        flushDeletes();
        EXPECT_EQ(*c.box, (TLHW{place.top(), place.left(), place.height(), place.width()}));
    }
}

TEST(NewWindowPlace, LogEditWithNoRememberedBoxOpensCentredOverTheWindowInFront) {
    ASSERT_TRUE(onXServer()) << "needs an X server: run through support/run_under_x.sh";
    testenv::TempDataFolder data;
    testenv::ScriptedPrompts prompts;
    QWidget front;
    front.setGeometry(60, 80, 1000, 760);
    front.show();
    front.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    ASSERT_NO_FATAL_FAILURE(settle(&front));

    logedit::showLogEdit(false);
    QWidget* w = LogEditIfOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(settle(w));
    // Centred frame over frame; the frame's own thickness is the allowance.
    const QPoint off = frameOf(w).center() - frameOf(&front).center();
    const QSize frame = frameOf(w).size() - w->geometry().size();
    EXPECT_LE(std::abs(off.x()), frame.width() + 1) << off.x();
    EXPECT_LE(std::abs(off.y()), frame.height() + 1) << off.y();
    w->close();
    flushDeletes();
}

INSTANTIATE_TEST_SUITE_P(EveryBox, WindowPlaces, ::testing::ValuesIn(boxWindows()),
                         [](const ::testing::TestParamInfo<BoxWindow>& info) { return std::string(info.param.name); });

}  // namespace
