// Clicks of a real hand on the form windows, on an X server of their own (run by
// support/run_under_x.sh with openbox): the press and the release come from the X
// server a moment apart, and whatever the press sets off runs in between, as it
// does for the operator. Leaving a field may move the focus; the click that left
// it still acts, once, and the focus ends where the button puts it. A real message
// box takes the focus out of the window: a field the focus is moved away from
// while the box has it, or before the window is active again, is left all the same.
// A menu opened over a field and closed again gives it the focus back: the field
// is left by what the operator does next, once.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <optional>

#include "entry_fixture.h"
#include "membership/field_rules.h"
#include "membership/member_db.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "radio/radio_link.h"
#include "support/radio_simulator.h"
#include "support/x_input.h"
#include "ui/logedit/logedit.h"
#include "ui/logentry/entry_text.h"

namespace entry_test {
namespace {

using logentry::LogEntry;

class EntryClicksTest : public EntryTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on an X server only";
        ASSERT_TRUE(xinput::available()) << "the X server offers no XTEST";
        EntryTest::SetUp();
    }
    void writeMembers(const QByteArray& lines) {
        QFile f(data.file(QStringLiteral("TRELK.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines);
        f.close();
        ASSERT_TRUE(Globals::LoadMbrDB_From_Dat_File());
    }
};

// The program's next message box is a real one: once the window manager has made
// it the active window, a real click answers it on the button of that caption.
// The button goes up as the hand lets go, and the program goes on at once, as it
// does for the operator: the window manager gives the focus back to the window
// only after that. The boxes after it are answered by script with their default
// button, and their texts are kept.
class RealBox : public QObject {
public:
    explicit RealBox(QString caption) : caption_(std::move(caption)) {
        platform::setPromptResponder(nullptr);
        connect(&poll_, &QTimer::timeout, this, &RealBox::answer);
        poll_.start(20);
    }
    ~RealBox() override {
        platform::setPromptResponder([](const platform::Prompt& p) { return p.defaultButton; });
    }
    bool answered() const { return answered_; }
    QString title() const { return title_; }
    QStringList later() const { return later_; }

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow()) return;
        poll_.stop();
        title_ = box->windowTitle();
        platform::setPromptResponder([this](const platform::Prompt& p) {
            later_ << p.text;
            return p.defaultButton;
        });
        connect(box, &QMessageBox::buttonClicked, this, [this](QAbstractButton* b) {
            answered_ = b->text() == caption_;
        });
        for (QAbstractButton* b : box->buttons())
            if (b->text() == caption_) {
                // A press right after the last one at the same place would be a double click.
                static QElapsedTimer sinceLastPress;
                const qint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
                if (sinceLastPress.isValid() && sinceLastPress.elapsed() <= interval)
                    QTest::qWait(static_cast<int>(interval - sinceLastPress.elapsed()) + 50);
                xinput::moveTo(b->mapToGlobal(b->rect().center()));
                sinceLastPress.start();
                xinput::leftButton(true);
                QTest::qWait(50);
                xinput::leftButton(false);  // the box's own event loop takes the release
                return;
            }
        ADD_FAILURE() << "no button " << caption_.toStdString() << " on the box " << title_.toStdString();
        box->reject();
    }

    QString caption_;
    QTimer poll_;
    bool answered_ = false;
    QString title_;
    QStringList later_;
};

QStringList listColumn(const QTableWidget* list, int column) {
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r) out << (list->item(r, column) ? list->item(r, column)->text() : QString());
    return out;
}

// What the previous-contacts list shows: the Call column of its contacts, or its notice.
QStringList shown(const QTableWidget* list) { return listColumn(list, list->columnCount() == 7 ? 4 : 0); }

int selectedCount(const QTableWidget* list) {
    int n = 0;
    for (int r = 0; r < list->rowCount(); ++r) n += list->selectionModel()->isRowSelected(r, QModelIndex()) ? 1 : 0;
    return n;
}

// Each case: a field typed into (the focus stays there), then one real click on
// a button or check box of the entry window.
struct ClickCase {
    const char* name;
    QLineEdit* (LogEntry::*field)() const;
    const char* typed;
    QAbstractButton* (*control)(LogEntry*);
    std::function<void(LogEntry*)> before;        // the window's state before the typing
    std::function<void(LogEntry*)> acted;         // what the click must have done (EXPECTs)
    const char* focusAfter;
};

template <typename T, T* (LogEntry::*Accessor)() const>
QAbstractButton* control(LogEntry* w) {
    return (w->*Accessor)();
}

TEST_F(EntryClicksTest, AClickRightAfterTypingActsOnceAndTheFocusEndsWhereTheButtonPutsIt) {
    using namespace Globals;
    G_Use_PC_Time = false;
    G_Read_Radio_Freq_Period = 3600;
    testenv::useOneEmptyRadioConfig();
    const testenv::RadioLinkGuard closeRadio;
    testenv::RadioSimulator sim(1, 7'030'000);
    ASSERT_TRUE(sim.isValid());
    newLog();

    const auto radioBack = [&](LogEntry*) {
        // The radio line comes back while the window is open: Read VFO is offered, unticked.
        ASSERT_TRUE(OpenRadioPort("Kenwood TS-590S", sim.portPath(), "9600", "None", "1.0", "N/A", false, false,
                                  false, false, false));
    };
    const ClickCase cases[] = {
        {"Use PC Time after a frequency in a band", &LogEntry::LogEntry_TextField_Freq, "7.03",
         control<QCheckBox, &LogEntry::LogEntry_CheckBox_TimeAuto>, nullptr,
         [](LogEntry* w) {
             EXPECT_TRUE(w->LogEntry_CheckBox_TimeAuto()->isChecked());
             EXPECT_TRUE(G_Use_PC_Time);
             EXPECT_FALSE(w->LogEntry_TextField_Date()->isEnabled());
             EXPECT_EQ(w->LogEntry_TextField_Freq()->text(), QStringLiteral("7.030000"));
             EXPECT_EQ(w->LogEntry_TextField_Band()->text(), QStringLiteral("40M"));
         },
         "LogEntry_TextField_Freq"},
        {"Use PC Time after a frequency in no band", &LogEntry::LogEntry_TextField_Freq, "3000",
         control<QCheckBox, &LogEntry::LogEntry_CheckBox_TimeAuto>, nullptr,
         [](LogEntry* w) {
             EXPECT_TRUE(w->LogEntry_CheckBox_TimeAuto()->isChecked());
             EXPECT_TRUE(w->LogEntry_TextField_Band()->isEnabled());
         },
         "LogEntry_TextField_Freq"},
        {"Read VFO after a frequency, the radio line back", &LogEntry::LogEntry_TextField_Freq, "14.06",
         control<QCheckBox, &LogEntry::LogEntry_CheckBox_FreqAuto>, radioBack,
         [&](LogEntry* w) {
             EXPECT_TRUE(w->LogEntry_CheckBox_FreqAuto()->isChecked());
             EXPECT_FALSE(w->LogEntry_TextField_Freq()->isEnabled());
             EXPECT_TRUE(w->Timer_Radio()->isActive());
             EXPECT_TRUE(testenv::waitUntil([&] { return sim.readCommandsSeen() == 1; }));
             EXPECT_TRUE(testenv::waitUntil([&] { return w->LogEntry_TextField_Freq()->text() == "7.030000"; }));
         },
         "LogEntry_TextField_Call"},
        {"QSY after a frequency", &LogEntry::LogEntry_TextField_Freq, "7.03",
         control<QPushButton, &LogEntry::LogEntry_PushButton_QSY>,
         [&](LogEntry* w) {
             radioBack(w);
             w->LogEntry_TextField_QSYFreq()->setText(QStringLiteral("14.035"));
         },
         [&](LogEntry* w) {
             EXPECT_TRUE(testenv::waitUntil([&] { return sim.setCommandsSeen() == 1; }));
             EXPECT_EQ(sim.vfoHz(), 14'035'000);
             EXPECT_EQ(w->LogEntry_TextField_QSYFreq()->text(), QStringLiteral("14.035000"));
         },
         "LogEntry_TextField_Call"},
        {"Check beside the call after a frequency", &LogEntry::LogEntry_TextField_Freq, "7.03",
         control<QPushButton, &LogEntry::LogEntry_PushButton_Check_Call>,
         [](LogEntry* w) { w->LogEntry_TextField_Call()->setText(QStringLiteral("K1ABC")); },
         [](LogEntry* w) { EXPECT_EQ(w->LogEntry_TextField_TRELK()->text(), QStringLiteral("NONE")); },
         "LogEntry_TextField_Call"},
        {"Auto-Fill after a refused grid square", &LogEntry::LogEntry_TextField_GridSquare, "FN2O",
         control<QCheckBox, &LogEntry::LogEntry_CheckBox_AutoFill>, nullptr,
         [this](LogEntry* w) {
             EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Invalid GridSquare Entry")});
             EXPECT_FALSE(w->LogEntry_CheckBox_AutoFill()->isChecked());
         },
         "LogEntry_TextField_GridSquare"},
        {"Now of Time End after typing a time end", &LogEntry::LogEntry_TextField_Time_Off, "1400",
         control<QPushButton, &LogEntry::LogEntry_PushButton_TimeEndNow>,
         [](LogEntry* w) {
             // A whole contact, so that leaving Time End sends the focus on to Log It.
             w->LogEntry_TextField_Date()->setText(membership::formatShownDate(platform::utcNow().date()));
             w->LogEntry_TextField_Time()->setText(logentry::shownTime(platform::utcNow()));
             w->LogEntry_TextField_Freq()->setText(QStringLiteral("7.030000"));
             w->LogEntry_TextField_Call()->setText(QStringLiteral("W1AW"));
             w->LogEntry_TextField_Call()->setFocus(Qt::MouseFocusReason);
             settle();
             ASSERT_TRUE(w->LogEntry_PushButton_Log_It()->isEnabled());
             w->QSO_Start_Time_Set = true;
         },
         [](LogEntry* w) {
             EXPECT_EQ(w->LogEntry_TextField_Time_Off()->text(), logentry::shownTime(platform::utcNow()));
         },
         "LogEntry_TextField_Time_Off"},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        G_Use_PC_Time = false;
        prompts.clear();
        open();
        if (c.before) c.before(w);
        QAbstractButton* target = c.control(w);
        ASSERT_TRUE(target->isEnabled());
        int clicks = 0;
        QObject::connect(target, &QAbstractButton::clicked, target, [&clicks] { ++clicks; });
        fill((w->*c.field)(), QString::fromLatin1(c.typed));
        ASSERT_EQ(QApplication::focusWidget(), (w->*c.field)());

        ASSERT_TRUE(xinput::click(target));
        settle();
        EXPECT_EQ(clicks, 1);
        c.acted(w);
        EXPECT_EQ(focused().toStdString(), c.focusAfter);

        closeWindow();
        if (radio::RadioLink::instance().isOpen()) Globals::CloseRadioPort();
        sim.clearReceived();
    }
}

// The edit window moves the focus out of Freq at once, before the press reaches
// the button: the click acts, and the focus stays where the frequency put it.
TEST_F(EntryClicksTest, AClickInTheEditWindowRightAfterTypingAFrequencyActsOnce) {
    newLog();
    addRow({{"CALL", "K1ABC"}, {"BAND", "20M"}, {"FREQ", "14.060000"}, {"QSO_DATE", "20260310"},
            {"TIME_ON", "120000"}, {"QSL_SENT", "N"}});
    struct Case {
        const char* typed;
        QAbstractButton* (*control)(logedit::LogEdit*);
        std::function<bool(logedit::LogEdit*)> acted;
        const char* focusAfter;
    };
    const Case cases[] = {
        {"7.03", [](logedit::LogEdit* e) -> QAbstractButton* { return e->LogEdit_PushButton_QRZ(); },
         [this](logedit::LogEdit*) { return desktop.opened().size() == 1; }, "LogEdit_TextField_Call"},
        {"3000", [](logedit::LogEdit* e) -> QAbstractButton* { return e->LogEdit_CheckBox_QSL_Sent(); },
         [](logedit::LogEdit* e) { return e->LogEdit_CheckBox_QSL_Sent()->isChecked(); }, "LogEdit_TextField_Band"},
        {"", [](logedit::LogEdit* e) -> QAbstractButton* { return e->LogEdit_CheckBox_QSL_Rcvd(); },
         [](logedit::LogEdit* e) { return e->LogEdit_CheckBox_QSL_Rcvd()->isChecked(); }, "LogEdit_TextField_Band"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Globals::G_Edit_Row_DB_Key = 0;
        logedit::LogEdit* e = LogEdit();
        e->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(e));
        QAbstractButton* target = c.control(e);
        int clicks = 0;
        QObject::connect(target, &QAbstractButton::clicked, target, [&clicks] { ++clicks; });
        fill(e->LogEdit_TextField_Freq(), QString::fromLatin1(c.typed));
        ASSERT_EQ(QApplication::focusWidget(), e->LogEdit_TextField_Freq());

        ASSERT_TRUE(xinput::click(target));
        settle();
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(c.acted(e));
        EXPECT_EQ(focused().toStdString(), c.focusAfter);
        e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The operator corrects a call: Tab in the Call field brings up the fill-in box
// (the report and power of the first call are in the form), which takes the focus
// from the field, and the field's Tab handler moves the focus on before the window
// is active again. The Call field was left: the list is made once, for the new
// call, with its dupes marked; the contact is under way.
TEST_F(EntryClicksTest, ACallCorrectedOverTheFillInBoxListsTheNewCallsContacts) {
    using namespace Globals;
    G_Default_RST_Sent = QStringLiteral("599");
    G_Default_TX_Pwr = QStringLiteral("5");
    newLog();
    addRow({{"CALL", "K5ZZZ"}, {"BAND", "10M"}, {"QSO_DATE", "20260301"}, {"TIME_ON", "120000"}});
    addRow({{"CALL", "K5ZZZ"}, {"BAND", "10M"}, {"QSO_DATE", "20260302"}, {"TIME_ON", "120000"}});
    addRow({{"CALL", "W2BC"}, {"BAND", "10M"}, {"QSO_DATE", "20260303"}, {"TIME_ON", "120000"}});
    writeMembers("3000 Zed K5ZZZ TX\n4000 Wes W2BC NY\n");

    struct Case {
        const char* first;    // the call typed and left with Tab before; nullptr: a fresh form
        QStringList firstShows;
        const char* second;   // the call typed over it, then Tab
        const char* answer;   // the button that answers the fill-in box; nullptr: no box
        QStringList shows;    // what the list shows afterwards
        int dupes;            // of its rows, marked and selected
    };
    const QStringList k5zzz{"K5ZZZ", "K5ZZZ"};
    const QStringList n7new{"No Log entries for N7NEW"};
    const Case cases[] = {
        {"N7NEW", n7new, "K5ZZZ", "Overwrite All", k5zzz, 2},
        {"N7NEW", n7new, "K5ZZZ", "Fill-In Blanks", k5zzz, 2},
        {"N7NEW", n7new, "K5ZZZ", "Leave As-Is", k5zzz, 2},
        {"W2BC", {"W2BC"}, "W2BD", "Overwrite All", {"No Log entries for W2BD"}, 0},
        {nullptr, {}, "K5ZZZ", nullptr, k5zzz, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.first ? c.first : "fresh form") << " -> " << c.second << ", "
                                        << (c.answer ? c.answer : "no box"));
        open();
        QLineEdit* call = w->LogEntry_TextField_Call();
        QTableWidget* list = w->LogEntry_ListBox();
        w->LogEntry_TextField_Band()->setText(QStringLiteral("10M"));
        if (c.first) {
            fill(call, QString::fromLatin1(c.first));
            ASSERT_TRUE(xinput::type(XK_Tab));
            settle();
            ASSERT_EQ(shown(list), c.firstShows);
            ASSERT_EQ(w->LogEntry_TextField_RST_1()->text(), QStringLiteral("599"));
            // Back into the Call field: the click selects its text, the new call replaces it.
            ASSERT_TRUE(xinput::click(call));
            settle();
        } else {
            call->setFocus(Qt::MouseFocusReason);
            settle();
        }
        QTest::keyClicks(call, QString::fromLatin1(c.second));
        ASSERT_EQ(call->text(), QString::fromLatin1(c.second));

        QSignalSpy listings(list->model(), &QAbstractItemModel::rowsInserted);
        std::optional<RealBox> box;
        if (c.answer) box.emplace(QString::fromLatin1(c.answer));
        // Tab goes down and up as a hand types it, before the box is up: a key
        // held down all the while the box waits would repeat.
        xinput::key(XK_Tab, true);
        xinput::key(XK_Tab, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow() && QApplication::focusWidget() != call; }, 10000));
        settle();

        if (box) {
            EXPECT_TRUE(box->answered());
            EXPECT_EQ(box->title(), QStringLiteral("Select Fill-In Option"));
        }
        EXPECT_EQ(shown(list), c.shows);
        if (c.dupes > 0) {
            EXPECT_EQ(listColumn(list, 1), QStringList(c.dupes, QStringLiteral("DUPE")));
        }
        EXPECT_EQ(selectedCount(list), c.dupes);
        EXPECT_EQ(listings.count(), 1);
        EXPECT_TRUE(w->QSO_Start_Time_Set);
        EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_TRELK"));
        // The member-number field is entered: what the box filled in is selected,
        // so what the operator types next replaces it.
        QLineEdit* number = w->LogEntry_TextField_TRELK();
        EXPECT_EQ(number->selectedText(), number->text());
        box.reset();
        closeWindow();
    }
}

// A field of a window that acts when it is left, and what leaving it leaves.
struct LeftField {
    const char* field;  // the object name
    const char* typed;
    QString after;                              // the field's text once it is left
    std::function<void(QWidget* window)> also;  // further checks (EXPECTs); may be empty
    QStringList says = {};                      // the messages leaving it shows
    int listings = 0;                           // the previous-contacts lists leaving it builds
};

// Puts the focus in the row's field (not `next`) and types its text there.
void typeInField(QWidget* window, const LeftField& f, const QLineEdit* next, const std::function<void()>& settle,
                 QLineEdit** typedIn) {
    auto* field = window->findChild<QLineEdit*>(QString::fromLatin1(f.field));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field, next);
    field->setFocus(Qt::MouseFocusReason);
    settle();
    field->clear();
    QTest::keyClicks(field, QString::fromLatin1(f.typed));
    ASSERT_EQ(QApplication::focusWidget(), field) << "the focus is not in " << f.field;
    *typedIn = field;
}

// A real box takes the focus while `field` has it; as the box has closed, before the
// window is active again, the program puts the focus on `next`. Checks the field
// was left, its leave actions run once.
void leaveOverABox(QWidget* window, const LeftField& f, QLineEdit* next, const QTableWidget* list,
                   const std::function<void()>& settle) {
    QLineEdit* field = nullptr;
    typeInField(window, f, next, settle, &field);
    if (::testing::Test::HasFatalFailure()) return;

    QSignalSpy listings(list->model(), &QAbstractItemModel::rowsInserted);
    RealBox box(QStringLiteral("OK"));
    bool moved = false, inactive = false;
    QTimer::singleShot(0, window, [&] {
        platform::message(QStringLiteral("A box over the form"));
        inactive = !window->isActiveWindow();
        next->setFocus(Qt::TabFocusReason);
        moved = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return moved; }, 10000));
    EXPECT_TRUE(box.answered());
    EXPECT_TRUE(inactive) << "the focus moved once the window was active again";
    EXPECT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }, 5000));
    settle();
    EXPECT_EQ(field->text(), f.after);
    EXPECT_EQ(box.later(), f.says);
    EXPECT_EQ(listings.count(), f.listings);
    if (f.also) f.also(window);
}

// A menu over the field that has the focus, opened as the operator opens it.
enum class Menu {
    ShortcutsByKey,    // the entry window's Shortcuts menu: Alt takes the menu bar, Down opens it
    ShortcutsByClick,  // the same menu by a click on its title
    FieldsOwn,         // the field's own menu, by a right click on the field
};
enum class LeaveBy { Tab, Return, Click };

// The menu is opened over `field` and closed with `escapes` presses of Escape,
// then the field is left by a key or a click on `next`.
struct AfterAMenu {
    const char* name;
    Menu menu;
    int escapes;
    LeaveBy leave;
};

// Whether how often leaving the field ran shows: it builds a list or says something.
bool leavingCounts(const LeftField& f) { return f.listings > 0 || !f.says.isEmpty(); }

// The texts of the message boxes the program shows meanwhile, each answered with
// its default button.
class Said {
public:
    Said() {
        platform::setPromptResponder([this](const platform::Prompt& p) {
            texts << p.text;
            return p.defaultButton;
        });
    }
    ~Said() {
        platform::setPromptResponder([](const platform::Prompt& p) { return p.defaultButton; });
    }
    QStringList texts;
};

std::string objectName(const QObject* o) { return o ? o->objectName().toStdString() : "(none)"; }

// Opens the menu over the field that has the focus and closes it again with Escape.
void openAndEscape(QWidget* window, QLineEdit* field, const AfterAMenu& way) {
    if (way.menu == Menu::FieldsOwn) {
        // The field's menu runs its own event loop from the press on: the hand lets
        // go and presses Escape while it is up.
        bool closing = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!qobject_cast<QMenu*>(QApplication::activePopupWidget())) return;
            watch.stop();
            xinput::rightButton(false);
            QTest::qWait(50);
            for (int i = 0; i < way.escapes; ++i) {
                xinput::key(XK_Escape, true);
                xinput::key(XK_Escape, false);
            }
            closing = true;
        });
        watch.start(20);
        xinput::moveTo(field->mapToGlobal(field->rect().center()));
        xinput::rightButton(true);
        const bool closed = QTest::qWaitFor([&] { return closing && !QApplication::activePopupWidget(); }, 5000);
        if (!closing) xinput::rightButton(false);
        ASSERT_TRUE(closed);
        return;
    }
    auto* bar = window->findChild<QMenuBar*>();
    auto* menu = window->findChild<QMenu*>(QStringLiteral("ShortcutsMenu"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(menu, nullptr);
    if (way.menu == Menu::ShortcutsByKey) {
        ASSERT_TRUE(xinput::type(XK_Alt_L));
        ASSERT_TRUE(xinput::type(XK_Down));
    } else {
        ASSERT_TRUE(xinput::click(bar, bar->actionGeometry(menu->menuAction()).center()));
    }
    ASSERT_TRUE(QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }, 5000));
    for (int i = 0; i < way.escapes; ++i) ASSERT_TRUE(xinput::type(XK_Escape));
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
    const QWidget* back = way.escapes == 1 ? static_cast<QWidget*>(bar) : field;
    EXPECT_EQ(objectName(QApplication::focusWidget()), back->objectName().toStdString());
}

// A menu opened over `field` and closed again leaves nothing; the key or the click
// that follows leaves the field, its leave actions run once.
void leaveAfterAMenu(QWidget* window, const LeftField& f, const AfterAMenu& way, QLineEdit* next,
                     const QTableWidget* list, const std::function<void()>& settle) {
    QLineEdit* field = nullptr;
    typeInField(window, f, next, settle, &field);
    if (::testing::Test::HasFatalFailure()) return;
    const QString typed = field->text();

    const Said said;
    QSignalSpy listings(list->model(), &QAbstractItemModel::rowsInserted);
    openAndEscape(window, field, way);
    settle();
    EXPECT_EQ(field->text(), typed) << "left by the menu";
    EXPECT_EQ(listings.count(), 0) << "left by the menu";
    EXPECT_EQ(said.texts, QStringList()) << "left by the menu";

    switch (way.leave) {
    case LeaveBy::Tab: EXPECT_TRUE(xinput::type(XK_Tab)); break;
    case LeaveBy::Return: EXPECT_TRUE(xinput::type(XK_Return)); break;
    case LeaveBy::Click: EXPECT_TRUE(xinput::click(next)); break;
    }
    settle();
    EXPECT_EQ(field->text(), f.after);
    EXPECT_EQ(said.texts, f.says);
    EXPECT_EQ(listings.count(), f.listings);
    if (f.also) f.also(window);
}

TEST_F(EntryClicksTest, EveryEntryFieldLeftOverABoxOrAMenuIsLeftOnce) {
    using namespace Globals;
    G_Use_PC_Time = false;
    newLog();
    addRow({{"CALL", "W1AW"}, {"BAND", "20M"}, {"QSO_DATE", "20260301"}, {"TIME_ON", "120000"}});
    open();
    const QString today = membership::formatShownDate(platform::utcNow().date());
    const auto entry = [](QWidget* window) { return static_cast<LogEntry*>(window); };
    const LeftField fields[] = {
        {"LogEntry_TextField_Date", "", today, nullptr},
        {"LogEntry_TextField_Time", "1234", "12:34:00Z", nullptr},
        {"LogEntry_TextField_Band", "20", "20M", nullptr},
        {"LogEntry_TextField_Freq", "14060", "14.060000",
         [&](QWidget* window) {
             EXPECT_EQ(entry(window)->LogEntry_TextField_Band()->text(), QStringLiteral("20M"));
             EXPECT_FALSE(entry(window)->LogEntry_TextField_Band()->isEnabled());
             EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_Call"));
         }},
        {"LogEntry_TextField_Call", "w1aw ", "W1AW",
         [&](QWidget* window) {
             EXPECT_EQ(listColumn(entry(window)->LogEntry_ListBox(), 4), QStringList{"W1AW"});
             EXPECT_TRUE(entry(window)->QSO_Start_Time_Set);
         },
         {},
         1},
        {"LogEntry_TextField_TRELK", " 12a ", "12A", nullptr},
        {"LogEntry_TextField_RST_1", "5nn ", "5NN", nullptr},
        {"LogEntry_TextField_RST_2", " 5nn", "5NN", nullptr},
        {"LogEntry_TextField_City", " Boston ", "Boston", nullptr},
        {"LogEntry_TextField_State", " ny ", "NY",
         [&](QWidget* window) { EXPECT_EQ(entry(window)->LogEntry_TextField_Country()->text(), QString()); }},
        {"LogEntry_TextField_Country", " Canada ", "Canada", nullptr},
        {"LogEntry_TextField_Name", " Bob ", "Bob", nullptr},
        {"LogEntry_TextField_GridSquare", " fn20 ", "FN20", nullptr},
        {"LogEntry_TextField_TX_Pwr", "100w", "100", nullptr},
        {"LogEntry_TextField_RX_Pwr", " 5 W", "5", nullptr},
        {"LogEntry_TextField_Comment", " hi there ", "hi there", nullptr},
        {"LogEntry_TextField_Time_Off", "1400", "14:00:00Z", nullptr},
        // Refused, said once, and the focus is given back to it.
        {"LogEntry_TextField_GridSquare", "ZZ99", "ZZ99",
         [](QWidget*) { EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_GridSquare")); },
         {"Invalid GridSquare Entry"}},
    };
    const auto nextTo = [this](const LeftField& f) {
        QLineEdit* next = w->LogEntry_TextField_Comment();
        return next->objectName() == QLatin1String(f.field) ? w->LogEntry_TextField_Name() : next;
    };
    for (const LeftField& f : fields) {
        SCOPED_TRACE(testing::Message() << f.field << " holding '" << f.typed << "'");
        leaveOverABox(w, f, nextTo(f), w->LogEntry_ListBox(), [] { settle(); });
    }
    // After a menu: the fields whose leaving builds a list or says something, as
    // those show how often it ran. The grid square refused last would take the
    // focus back from the next field: it is emptied first. Tab in the Call field
    // fills the form from the call before the field is left, and asks before it
    // overwrites what the rows above typed: Auto-Fill is unticked, as the operator
    // may have it.
    // Escape closes a menu of the menu bar and leaves the bar with the keyboard
    // (Tab moves nothing then); a second Escape gives the focus back to the field.
    const AfterAMenu ways[] = {
        {"Shortcuts by Alt and Down, Escape twice, Tab", Menu::ShortcutsByKey, 2, LeaveBy::Tab},
        {"Shortcuts by Alt and Down, Escape twice, a click", Menu::ShortcutsByKey, 2, LeaveBy::Click},
        {"Shortcuts by a click, Escape twice, Tab", Menu::ShortcutsByClick, 2, LeaveBy::Tab},
        {"Shortcuts by a click, Escape, a click", Menu::ShortcutsByClick, 1, LeaveBy::Click},
        {"the field's menu, Escape, Tab", Menu::FieldsOwn, 1, LeaveBy::Tab},
        {"the field's menu, Escape, a click", Menu::FieldsOwn, 1, LeaveBy::Click},
    };
    w->LogEntry_TextField_GridSquare()->clear();
    w->LogEntry_CheckBox_AutoFill()->setChecked(false);
    for (const LeftField& f : fields)
        for (const AfterAMenu& way : ways) {
            if (!leavingCounts(f)) continue;
            SCOPED_TRACE(testing::Message() << f.field << " holding '" << f.typed << "', " << way.name);
            leaveAfterAMenu(w, f, way, nextTo(f), w->LogEntry_ListBox(), [] { settle(); });
        }
}

// The close guard's box takes the focus from a field holding a refused grid
// square, and the focus never moves elsewhere in the window: kept open, the
// operator is back in the field; closed, nothing of the form runs any more.
TEST_F(EntryClicksTest, AFieldTheCloseGuardsBoxTakesTheFocusFromIsNotLeft) {
    for (const char* answer : {"Don't Close", "Okay to Close"}) {
        SCOPED_TRACE(answer);
        open();
        QLineEdit* grid = w->LogEntry_TextField_GridSquare();
        grid->setFocus(Qt::MouseFocusReason);
        settle();
        QTest::keyClicks(grid, QStringLiteral("ZZ99"));
        const bool kept = QString::fromLatin1(answer) == QLatin1String("Don't Close");
        {
            RealBox box(QString::fromLatin1(answer));
            w->close();
            EXPECT_TRUE(box.answered());
            EXPECT_EQ(box.title(), QStringLiteral("Confirm Log Entry Close"));
            if (kept) {
                EXPECT_TRUE(QTest::qWaitFor([this] { return w->isActiveWindow(); }, 5000));
            }
            settle();
            EXPECT_EQ(box.later(), QStringList());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(LogEntryIfOpen() != nullptr, kept);
        if (kept) {
            EXPECT_EQ(QApplication::focusWidget(), grid);
            EXPECT_EQ(grid->text(), QStringLiteral("ZZ99"));
        }
        w = nullptr;
        closeWindow();
    }
}

TEST_F(EntryClicksTest, EveryEditFieldLeftOverABoxOrAMenuIsLeftOnce) {
    newLog();
    addRow({{"CALL", "K1ABC"}, {"BAND", "20M"}, {"QSO_DATE", "20260310"}, {"TIME_ON", "120000"}});
    Globals::G_Edit_Row_DB_Key = 0;
    logedit::LogEdit* e = LogEdit();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    const QString today = membership::formatShownDate(platform::utcNow().date());
    const auto edit = [](QWidget* window) { return static_cast<logedit::LogEdit*>(window); };
    const LeftField fields[] = {
        {"LogEdit_TextField_Date", "", today, nullptr},
        {"LogEdit_TextField_Time", "1234", "12:34:00Z", nullptr},
        {"LogEdit_TextField_Band", "40", "40M", nullptr},
        {"LogEdit_TextField_Freq", "14060", "14.060000",
         [&](QWidget* window) {
             EXPECT_EQ(edit(window)->LogEdit_TextField_Band()->text(), QStringLiteral("20M"));
             EXPECT_FALSE(edit(window)->LogEdit_TextField_Band()->isEnabled());
             EXPECT_EQ(focused(), QStringLiteral("LogEdit_TextField_Call"));
         }},
        {"LogEdit_TextField_Call", " w2bd ", "W2BD",
         [&](QWidget* window) {
             EXPECT_EQ(listColumn(edit(window)->LogEdit_ListBox(), 0), QStringList{"No Log entries for W2BD"});
         },
         {},
         1},
        {"LogEdit_TextField_Name", " Ann ", "Ann", nullptr},
        {"LogEdit_TextField_TRELK", " 12a ", "12A", nullptr},
        {"LogEdit_TextField_City", " Austin ", "Austin", nullptr},
        {"LogEdit_TextField_State", " tx ", "TX",
         [&](QWidget* window) {
             EXPECT_EQ(edit(window)->LogEdit_TextField_Country()->text(), QStringLiteral("United States"));
         }},
        {"LogEdit_TextField_Country", " Canada ", "Canada", nullptr},
        {"LogEdit_TextField_RST_Sent", "5nn ", "5NN", nullptr},
        {"LogEdit_TextField_RST_Rcvd", " 5nn", "5NN", nullptr},
        {"LogEdit_TextField_TX_Pwr", "100W", "100", nullptr},
        {"LogEdit_TextField_RX_Pwr", " 5 w", "5", nullptr},
        {"LogEdit_TextField_Time_Off", "1400", "14:00:00Z", nullptr},
        {"LogEdit_TextField_Comment", " hi there ", "hi there", nullptr},
        {"LogEdit_TextField_Station_Call", " k1xx ", "K1XX", nullptr},
        {"LogEdit_TextField_Operator_Call", " k1yy ", "K1YY", nullptr},
        {"LogEdit_TextField_GridSquare", " fn20 ", "fn20", nullptr},
        {"LogEdit_TextField_ContestID", " SPRINT ", "SPRINT", nullptr},
    };
    const auto nextTo = [e](const LeftField& f) {
        QLineEdit* next = e->LogEdit_TextField_Comment();
        return next->objectName() == QLatin1String(f.field) ? e->LogEdit_TextField_Name() : next;
    };
    for (const LeftField& f : fields) {
        SCOPED_TRACE(testing::Message() << f.field << " holding '" << f.typed << "'");
        leaveOverABox(e, f, nextTo(f), e->LogEdit_ListBox(), [] { settle(); });
    }
    // After the field's own menu (the window has no menu bar): the fields whose
    // leaving builds a list, as that shows how often it ran. Tab leaves the field
    // to the window's tab order; Return moves the focus along the window's
    // keyboard chain from the field's own key handler.
    const AfterAMenu ways[] = {
        {"the field's menu, Escape, Tab", Menu::FieldsOwn, 1, LeaveBy::Tab},
        {"the field's menu, Escape, Return", Menu::FieldsOwn, 1, LeaveBy::Return},
        {"the field's menu, Escape, a click", Menu::FieldsOwn, 1, LeaveBy::Click},
    };
    for (const LeftField& f : fields)
        for (const AfterAMenu& way : ways) {
            if (!leavingCounts(f)) continue;
            SCOPED_TRACE(testing::Message() << f.field << " holding '" << f.typed << "', " << way.name);
            leaveAfterAMenu(e, f, way, nextTo(f), e->LogEdit_ListBox(), [] { settle(); });
        }
    e->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The member-number check from the keyboard while a field has the focus: its
// fill-in box takes the focus, and the check puts it into the Call field before
// the window is active again. The field it was pressed in is left; pressed in the
// Call field, nothing is left.
TEST_F(EntryClicksTest, MemberChecksFromTheKeyboardLeaveTheFieldTheyMoveTheFocusFrom) {
    using namespace Globals;
    G_Default_RST_Sent = QStringLiteral("599");
    newLog();
    addRow({{"CALL", "K5ZZZ"}, {"BAND", "10M"}, {"QSO_DATE", "20260301"}, {"TIME_ON", "120000"}});
    writeMembers("3000 Zed K5ZZZ TX\n");
    struct Case {
        const char* field;  // where the keys are pressed, holding `typed`
        const char* typed;
        Qt::Key key;        // Alt and this key
        const char* after;  // the field's text afterwards
    };
    const Case cases[] = {
        {"LogEntry_TextField_Name", " Bob ", Qt::Key_N, "Bob"},
        {"LogEntry_TextField_Call", "K5ZZZ", Qt::Key_M, "K5ZZZ"},
        {"LogEntry_TextField_Call", "K5ZZZ", Qt::Key_N, "K5ZZZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << ", Alt+" << QKeySequence(c.key).toString().toStdString());
        open();
        w->LogEntry_TextField_Band()->setText(QStringLiteral("10M"));
        w->LogEntry_TextField_RST_1()->setText(QStringLiteral("599"));
        w->LogEntry_TextField_TRELK()->setText(QStringLiteral("3000"));
        auto* field = w->findChild<QLineEdit*>(QString::fromLatin1(c.field));
        field->setFocus(Qt::MouseFocusReason);
        settle();
        field->clear();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        {
            RealBox box(QStringLiteral("Leave As-Is"));
            QTest::keyClick(field, c.key, Qt::AltModifier);
            EXPECT_TRUE(box.answered());
            EXPECT_EQ(box.title(), QStringLiteral("Select Fill-In Option"));
            EXPECT_TRUE(QTest::qWaitFor([this] { return w->isActiveWindow(); }, 5000));
            settle();
        }
        EXPECT_EQ(field->text(), QString::fromLatin1(c.after));
        EXPECT_EQ(w->LogEntry_TextField_Call()->text(), QStringLiteral("K5ZZZ"));
        EXPECT_EQ(listColumn(w->LogEntry_ListBox(), 4), QStringList{"K5ZZZ"});
        EXPECT_FALSE(w->QSO_Start_Time_Set);  // the Call field was not left
        EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_Call"));
        closeWindow();
    }
}

}  // namespace
}  // namespace entry_test
