// Window places on a real X server (run by support/run_under_x.sh, with openbox
// framing the windows or with no window manager): every window that keeps a box
// comes back exactly where it was closed, however often it is opened and closed, and
// never with its title bar out of reach; a window with no box opens with its frame
// centred on the window it belongs to, or on the screen.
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
#include "ui/main/navigator.h"
#include "ui/radiosetup/radio_setup.h"
#include "ui/settings/program_options.h"
#include "ui/settings/settings_windows.h"
#include "ui/specialevent/anniversary_windows.h"
#include "ui/tools/find_window.h"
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

// The frame's centre on the other frame's, to the half pixel that an odd
// difference of sizes leaves.
void expectCentredOn(const QRect& frame, const QRect& over) {
    EXPECT_LE(std::abs(2 * (frame.left() - over.left()) + frame.width() - over.width()), 1)
        << "frame left " << frame.left() << " width " << frame.width() << " over left " << over.left() << " width "
        << over.width();
    EXPECT_LE(std::abs(2 * (frame.top() - over.top()) + frame.height() - over.height()), 1)
        << "frame top " << frame.top() << " height " << frame.height() << " over top " << over.top() << " height "
        << over.height();
}

// The main window reads its box from the settings file at every start.
void writeMainBox(const QString& home, const TLHW& box) {
    QDir().mkpath(QDir(home).filePath(QStringLiteral("Documents/TRELKLogger")));
    QFile ini(QDir(home).filePath(QStringLiteral("Documents/TRELKLogger/TRELK Brindlewatch.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("Main Window: %1;%2;%3;%4\n").arg(box[0]).arg(box[1]).arg(box[2]).arg(box[3]).toUtf8());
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

class OnXServer : public ::testing::Test {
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

class WindowPlaces : public OnXServer, public ::testing::WithParamInterface<BoxWindow> {};

TEST_P(WindowPlaces, ReopensWhereItWasClosed) {
    const BoxWindow& c = GetParam();
    // A place away from where a window manager would put a new window.
    const TLHW start{150, 210, c.height, 0};
    *c.box = start;
    if (c.box == &Globals::G_Main_TLHW) {
        ASSERT_NO_FATAL_FAILURE(writeMainBox(home_.path(), {150, 210, 320, 820}));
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

TEST_P(WindowPlaces, ABoxThatPutsTheTitleBarAboveTheScreenComesDownJustEnough) {
    const BoxWindow& c = GetParam();
    // An older build stored the frame's corner as the box: the content area at 0;0,
    // which puts a framed window's title bar above the screen.
    const TLHW old{0, 0, c.height, 820};
    *c.box = old;
    if (c.box == &Globals::G_Main_TLHW) {
        ASSERT_NO_FATAL_FAILURE(writeMainBox(home_.path(), old));
    }

    QWidget* w = c.open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(settle(w));
    const QRect room = w->screen()->availableGeometry();
    ASSERT_EQ(room.topLeft(), QPoint(0, 0));
    // The frame's top edge on the screen's top edge: no lower, and not moved sideways
    // (openbox itself keeps a dialog's whole frame on the screen).
    EXPECT_EQ(frameOf(w).top(), room.top()) << "content top " << w->geometry().top();
    EXPECT_TRUE(w->geometry().left() == 0 || frameOf(w).left() == room.left()) << w->geometry().left();
    if (!underWindowManager()) {
        EXPECT_EQ(w->geometry().topLeft(), QPoint(0, 0));
    }
    const QRect place = w->geometry();
    c.close(w);
    flushDeletes();
    EXPECT_EQ(*c.box, (TLHW{place.top(), place.left(), place.height(), place.width()}));
}

// A window that opens with no remembered box, and the window it belongs to.
struct NewWindow {
    const char* name;
    // Centred on the screen's free area rather than on the window it belongs to.
    bool onScreen;
    // Shows the window it opens on, with its content at the given corner.
    std::function<QWidget*(QPoint)> showParent;
    std::function<void(QWidget*)> closeParent;
    // Opens the window as the program does, from its parent.
    std::function<QWidget*(QWidget*)> open;
    std::function<void(QWidget*)> close;
};

std::vector<NewWindow> newWindows() {
    using namespace Globals;
    // A plain window in front, standing for whichever window the operator works in.
    const auto showFront = [](QPoint at) {
        auto* front = new QWidget;
        front->setAttribute(Qt::WA_DeleteOnClose);
        front->setGeometry(QRect(at, QSize(900, 700)));
        front->show();
        return front;
    };
    const auto closeFront = [](QWidget* w) { w->close(); };
    const auto closeWindow = [](QWidget* w) { w->close(); };
    const auto showMain = [](QPoint at) {
        Main().Event_Open();
        Main().setGeometry(QRect(at, Main().size()));
        return static_cast<QWidget*>(&Main());
    };
    const auto closeMain = [](QWidget*) {
        Main().QuitProgram();
        delete &Main();
    };
    return {
        {"LogEdit", false, showFront, closeFront,
         [](QWidget*) {
             G_LogEdit_TLHW = TLHW{0, 0, 0, 0};
             logedit::showLogEdit(false);
             return static_cast<QWidget*>(LogEditIfOpen());
         },
         closeWindow},
        {"RadioSetup", false, showFront, closeFront,
         [](QWidget*) {
             G_RadioSetup_TLHW = TLHW{0, 0, 0, 0};
             radiosetup::showRadioSetup();
             return static_cast<QWidget*>(RadioSetup());
         },
         [](QWidget*) { radiosetup::closeRadioSetup(); }},
        {"QSOTimer", false,
         [](QPoint at) {
             G_LogEntry_TLHW = TLHW{at.y(), at.x(), 560, 0};
             return static_cast<QWidget*>(LogEntry());
         },
         closeFront,
         [](QWidget* entry) {
             G_QSOTimer_TLHW = TLHW{0, 0, 0, 0};
             // A click on the entry form's "Time:" label.
             static_cast<logentry::LogEntry*>(entry)->LogEntry_Label_Time_MouseDown(0, 0);
             return static_cast<QWidget*>(tools::QSOTimer::existing());
         },
         closeWindow},
        {"FindWindow", false, showMain, closeMain,
         [](QWidget*) {
             // The Tools menu's "Find - Text Search".
             mainwin::navigator().showFindWindow();
             return static_cast<QWidget*>(tools::ToolsFindWindow::existing());
         },
         closeWindow},
        {"AnniversaryQSOLog", true, showMain, closeMain,
         [](QWidget*) {
             Main()._ToolsCreataQZQSOReport_Action();
             return static_cast<QWidget*>(AnniversaryQSOLogGenerator::instance());
         },
         closeWindow},
        {"AnniversarySummary", true, showMain, closeMain,
         [](QWidget*) {
             Main()._ToolsCreateQZSummaryReport_Action();
             return static_cast<QWidget*>(AnniversarySummaryReport::instance());
         },
         closeWindow},
    };
}

void PrintTo(const NewWindow& w, std::ostream* os) { *os << w.name; }

class NewWindowPlace : public OnXServer, public ::testing::WithParamInterface<NewWindow> {};

TEST_P(NewWindowPlace, OpensWithItsFrameCentredOnItsParentOrTheScreenEachTime) {
    const NewWindow& c = GetParam();
    QWidget* parent = c.showParent(QPoint(120, 90));
    ASSERT_NE(parent, nullptr);
    ASSERT_NO_FATAL_FAILURE(settle(parent));
    // Opened, closed, and opened again over the parent in another place.
    for (const QPoint at : {QPoint(120, 90), QPoint(260, 170)}) {
        SCOPED_TRACE(testing::Message() << "parent at " << at.x() << ";" << at.y());
        if (parent->geometry().topLeft() != at) {
            parent->setGeometry(QRect(at, parent->size()));
            ASSERT_NO_FATAL_FAILURE(settle(parent));
        }
        parent->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(parent));
        QWidget* w = c.open(parent);
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(settle(w));
        expectCentredOn(frameOf(w), c.onScreen ? w->screen()->availableGeometry() : frameOf(parent));
        c.close(w);
        flushDeletes();
    }
    c.closeParent(parent);
    flushDeletes();
}

INSTANTIATE_TEST_SUITE_P(NoBox, NewWindowPlace, ::testing::ValuesIn(newWindows()),
                         [](const ::testing::TestParamInfo<NewWindow>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(EveryBox, WindowPlaces, ::testing::ValuesIn(boxWindows()),
                         [](const ::testing::TestParamInfo<BoxWindow>& info) { return std::string(info.param.name); });

}  // namespace
