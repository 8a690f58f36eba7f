// The GMT correction dialog, the URL editor and the about box.
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "app/globals.h"
#include "settings_fixture.h"
#include "support/fake_opener.h"
#include "ui/settings/about_box.h"
#include "ui/settings/gmt_correction.h"
#include "ui/settings/settings_windows.h"
#include "ui/settings/url_editor.h"

using namespace Globals;

namespace {

// The locale is fixed to US English so that numbers and dates come out as the expected texts, such
// as "Mar 9, 2024 at 12:04:05 PM". The destructor puts back the system locale.
class SmallDialogsTest : public settingstest::SettingsWindowTest {
protected:
    SmallDialogsTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~SmallDialogsTest() override { QLocale::setDefault(QLocale::system()); }

    class SetGMTCorrectionFactor* openGmt() {
        settings::showGMTCorrection();
        return SetGMTCorrectionFactor::openInstance();
    }
    class URL_Editor* openUrls() {
        settings::showURLEditor();
        return URL_Editor::openInstance();
    }
    class About* openAbout() {
        settings::showAbout();
        return About::openInstance();
    }
    // This is true only when some line of the settings file equals the text in full.
    bool settingsLine(const QString& line) const { return settingsLines().contains(line); }

    // The expected clock lines below are worked out from this instant, 17:04:05 UTC on Mar 9,
    // 2024.
    testenv::FixedClock clock{QDateTime(QDate(2024, 3, 9), QTime(17, 4, 5), Qt::UTC)};
};

// One row: the text typed into the field, what the field shows after Test, and the dialog's value
// after Test.
struct CorrectionCase {
    QString typed;
    QString shown;
    double value;
};

TEST_F(SmallDialogsTest, TestItTakesTheTypedCorrectionToOneDecimal) {
    // The correction is rounded to one decimal and signed: 5.33 gives +5.3 and 5.76 gives +5.8.
    // -0.04 rounds to zero and shows "+0.0", not "-0.0". Non-numbers, empty text, nan, inf and
    // 1000000 all give +0.0. "9.5h" keeps its leading 9.5.
    const std::vector<CorrectionCase> cases = {
        {"5.33", "+5.3", 5.3},   {"3", "+3.0", 3.0},     {"-5", "-5.0", -5.0}, {"30", "+30.0", 30.0},
        {"5.76", "+5.8", 5.8},   {"-0.04", "+0.0", 0.0}, {"nan", "+0.0", 0.0}, {"inf", "+0.0", 0.0},
        {"abc", "+0.0", 0.0},    {"", "+0.0", 0.0},      {"1000000", "+0.0", 0.0}, {"9.5h", "+9.5", 9.5},
    };
    // One dialog serves every case, and each case overwrites the field before pressing Test.
    class SetGMTCorrectionFactor* dialog = openGmt();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialog->TF_GMT_Correction->setText(c.typed);
        dialog->PB_Test->click();
        EXPECT_EQ(dialog->TF_GMT_Correction->text(), c.shown);
        EXPECT_DOUBLE_EQ(dialog->GMT_Correction, c.value);
        EXPECT_EQ(G_GMT_Correction, 0.0) << "only Save changes the correction in force";
    }
}

TEST_F(SmallDialogsTest, ClockLinesRunAtTheCorrectionUnderTest) {
    // The correction is set before opening because the dialog fills its field from the global when
    // it opens: -5 shows as "-5.0".
    G_GMT_Correction = -5;
    class SetGMTCorrectionFactor* dialog = openGmt();
    EXPECT_EQ(dialog->TF_GMT_Correction->text(), QStringLiteral("-5.0"));
    EXPECT_TRUE(dialog->TF_PC_Time->text().isEmpty());
    EXPECT_TRUE(dialog->TF_GMT_Time->text().isEmpty());
    EXPECT_FALSE(dialog->TF_PC_Time->isEnabled());

    // Calling the tick handler directly fills the clock lines without waiting. 17:04:05 UTC with
    // -5 gives 12:04:05 PM on the same day.
    dialog->Timer1_Action();
    EXPECT_EQ(dialog->TF_GMT_Time->text(), QStringLiteral("Mar 9, 2024 at 12:04:05 PM"));
    // The PC time depends on the machine's time zone, so only its month prefix is checked.
    EXPECT_TRUE(dialog->TF_PC_Time->text().startsWith(QStringLiteral("Mar ")));

    dialog->TF_GMT_Correction->setText(QStringLiteral("30"));
    dialog->PB_Test->click();
    // A tried +30 moves the clock line while the value in force stays -5: 17:04:05 plus 30 hours
    // is 23:04:05 on the next day, shown as Mar 10 at 11:04:05 PM.
    dialog->Timer1_Action();
    EXPECT_EQ(dialog->TF_GMT_Time->text(), QStringLiteral("Mar 10, 2024 at 11:04:05 PM"));
    EXPECT_EQ(G_GMT_Correction, -5.0);

    // The real timer ticks once a second while the dialog is open.
    dialog->TF_GMT_Time->clear();
    // QTRY_VERIFY processes events while it polls for up to three seconds, so the dialog's own
    // timer gets the chance to refill the line.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->TF_GMT_Time->text().isEmpty(), 3000);
}

TEST_F(SmallDialogsTest, SaveStoresTheTriedCorrectionAndCancelLeavesItAlone) {
    // Typed, tried, saved: the field, the value in force and the file agree.
    class SetGMTCorrectionFactor* dialog = openGmt();
    dialog->TF_GMT_Correction->setText(QStringLiteral("5.33"));
    dialog->PB_Test->click();
    dialog->PB_Save->click();
    // Save closes the dialog, so no instance is left open.
    EXPECT_EQ(SetGMTCorrectionFactor::openInstance(), nullptr);
    EXPECT_DOUBLE_EQ(G_GMT_Correction, 5.3);
    EXPECT_TRUE(settingsLine(QStringLiteral("GMT Correction: +5.3")));
    EXPECT_TRUE(settingsLine(QStringLiteral("Written: 2024-03-09 22:22:05Z")));

    // Typed but not tried: Save keeps the old value, yet writes the file.
    QFile::remove(folder.file(G_Ini_File_Name));
    dialog = openGmt();
    // The reopened dialog shows the saved value in its signed one-decimal form.
    EXPECT_EQ(dialog->TF_GMT_Correction->text(), QStringLiteral("+5.3"));
    dialog->TF_GMT_Correction->setText(QStringLiteral("3"));
    dialog->PB_Save->click();
    EXPECT_DOUBLE_EQ(G_GMT_Correction, 5.3);
    EXPECT_TRUE(settingsLine(QStringLiteral("GMT Correction: +5.3")));

    // Tried, then cancelled: nothing changes; the next opening starts afresh.
    QFile::remove(folder.file(G_Ini_File_Name));
    dialog = openGmt();
    dialog->TF_GMT_Correction->setText(QStringLiteral("-2"));
    dialog->PB_Test->click();
    dialog->PB_Cancel->click();
    EXPECT_DOUBLE_EQ(G_GMT_Correction, 5.3);
    // The file was removed above and Cancel writes nothing, so there are no lines.
    EXPECT_TRUE(settingsLines().isEmpty());
    EXPECT_EQ(openGmt()->TF_GMT_Correction->text(), QStringLiteral("+5.3"));
}

TEST_F(SmallDialogsTest, UrlEditorTriesRestoresAndSavesTheAddresses) {
    // Start-up set the built-in addresses; the operator has since saved others.
    const QString builtInScore = G_Emberpoint_URL;
    const QString builtInZip = G_TRELK_ZipFile_URL;
    const QString builtInLookup = G_QRZ_DB_URL;
    G_Emberpoint_URL = QStringLiteral("http://score.example.net/page");
    G_TRELK_ZipFile_URL = QStringLiteral("http://files.example.net/trelk.zip");
    G_QRZ_DB_URL = QStringLiteral("http://lookup.example.net/db/");

    class URL_Editor* dialog = openUrls();
    EXPECT_EQ(dialog->TF_Emberpoint_URL->text(), G_Emberpoint_URL);
    EXPECT_EQ(dialog->TF_TRELK_Zip_File_URL->text(), G_TRELK_ZipFile_URL);
    EXPECT_EQ(dialog->TF_QRZ_DB_URL->text(), G_QRZ_DB_URL);

    // Open URL tries the typed text, without the blanks around it; the field keeps
    // them and the address in force stays.
    dialog->TF_QRZ_DB_URL->setText(QStringLiteral("  http://typed.example.net/db/ "));
    dialog->PB_Open_QRZ_DB_URL->click();
    // desktop records each address handed to it; exactly one hand-off is expected.
    ASSERT_EQ(desktop.opened().size(), 1u);
    EXPECT_EQ(desktop.opened()[0].toString(), QStringLiteral("http://typed.example.net/db/"));
    EXPECT_EQ(dialog->TF_QRZ_DB_URL->text(), QStringLiteral("  http://typed.example.net/db/ "));
    EXPECT_EQ(G_QRZ_DB_URL, QStringLiteral("http://lookup.example.net/db/"));
    EXPECT_TRUE(prompts.texts().isEmpty());

    // Restore Default gives the very addresses start-up gives; Cancel drops them.
    dialog->PB_Restore_Emberpoint_URL->click();
    dialog->PB_Restore_TRELK_Zip_File_URL->click();
    dialog->PB_Restore_QRZ_DB_URL->click();
    EXPECT_EQ(dialog->TF_Emberpoint_URL->text(), builtInScore);
    EXPECT_EQ(dialog->TF_TRELK_Zip_File_URL->text(), builtInZip);
    EXPECT_EQ(dialog->TF_QRZ_DB_URL->text(), builtInLookup);
    dialog->PB_Cancel_Close->click();
    EXPECT_EQ(URL_Editor::openInstance(), nullptr);
    EXPECT_EQ(G_Emberpoint_URL, QStringLiteral("http://score.example.net/page"));
    EXPECT_TRUE(settingsLines().isEmpty());

    // Save and Close takes the texts as typed: blanks kept, empty allowed,
    // line breaks never.
    dialog = openUrls();
    EXPECT_EQ(dialog->TF_Emberpoint_URL->text(), QStringLiteral("http://score.example.net/page"));
    dialog->PB_Restore_TRELK_Zip_File_URL->click();
    dialog->TF_Emberpoint_URL->setText(QStringLiteral(" http://score.example.net/new "));
    dialog->TF_QRZ_DB_URL->clear();
    // insert() puts the line breaks into the field; the saved address is expected without them,
    // while the blanks around the first address are kept.
    dialog->TF_QRZ_DB_URL->insert(QStringLiteral("\nhttp://x.example.net/\r\n"));
    dialog->PB_Save_Close->click();
    EXPECT_EQ(G_Emberpoint_URL, QStringLiteral(" http://score.example.net/new "));
    EXPECT_EQ(G_TRELK_ZipFile_URL, builtInZip);
    EXPECT_EQ(G_QRZ_DB_URL, QStringLiteral("http://x.example.net/"));
    // The key ends in ": " and the kept leading blank follows it, hence the two spaces.
    EXPECT_TRUE(settingsLine(QStringLiteral("TRELK Emberpoint URL A:  http://score.example.net/new ")));
    EXPECT_TRUE(settingsLine(QStringLiteral("TRELK Mbr Zip File URL A: ") + builtInZip));
}

// Open URL hands the typed address to the desktop's opener; when there is none, or
// it fails, the address is named once the opener has ended.
TEST_F(SmallDialogsTest, UrlEditorNamesAnAddressTheDesktopCannotOpen) {
    using Kind = testenv::FakeDesktopOpener::Kind;
    class URL_Editor* dialog = openUrls();
    dialog->TF_Emberpoint_URL->setText(QStringLiteral(" http://score.example.net/page "));
    // Each pass makes a new fake opener of the given kind and clears the prompts, so each kind's
    // message is checked on its own.
    for (const Kind kind : {Kind::Opens, Kind::Fails, Kind::Missing}) {
        SCOPED_TRACE(testenv::kindName(kind));
        prompts.clear();
        testenv::FakeDesktopOpener opener(kind);
        dialog->PB_Open_Emberpoint_URL->click();
        // The message comes only after the opener has ended, so the check waits for that first.
        ASSERT_TRUE(opener.waitForOpenings());
        EXPECT_EQ(prompts.texts(), kind == Kind::Opens
                                       ? QStringList()
                                       : QStringList{QStringLiteral("Unable to open http://score.example.net/page")});
        // With no opener, nothing was handed over, so the hand-off list is checked only for the
        // other kinds.
        if (kind != Kind::Missing) {
            EXPECT_EQ(opener.handed(), QStringList{"http://score.example.net/page"});
        }
    }
}

TEST_F(SmallDialogsTest, AboutBoxShowsTheBuildTextsAndOnlyOkayClosesIt) {
    // With the compiler text empty, the label shows only its "Compiler: " prefix.
    G_Compiler_Version.clear();
    class About* box = openAbout();
    EXPECT_EQ(box->Label1->text(), QStringLiteral("TRELK Brindlewatch"));
    EXPECT_EQ(box->Label_Version->text(), QStringLiteral("Version: v01.00.05 MacOS"));
    EXPECT_EQ(box->Label_Build->text(), QStringLiteral("Built: ") + G_Build_Date);
    EXPECT_EQ(box->Label_Compiler->text(), QStringLiteral("Compiler: "));

    // Asked for again while open: the same box, its texts as they were.
    G_Version = QStringLiteral("v9");
    // A second request while the box is open returns the same box; its texts were set when it was
    // made, so the new G_Version does not show yet.
    EXPECT_EQ(openAbout(), box);
    EXPECT_EQ(box->Label_Version->text(), QStringLiteral("Version: v01.00.05 MacOS"));

    // Neither Escape nor Return closes the box.
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(About::openInstance(), box);

    box->About_PushButton_Okay->click();
    EXPECT_EQ(About::openInstance(), nullptr);
    // Once Okay has closed the box, a fresh one reads the current version, "v9".
    EXPECT_EQ(openAbout()->Label_Version->text(), QStringLiteral("Version: v9"));
}

}  // namespace
