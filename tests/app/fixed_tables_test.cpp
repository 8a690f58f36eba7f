// Fixed tables, build texts, the font test and the file types' dialog filters.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <signal.h>

#include "app/application.h"
#include "app/file_types.h"
#include "app/fixed_tables.h"
#include "app/globals.h"
#include "support/test_env.h"

using namespace Globals;

namespace {

TEST(FixedTables, LoadGlobalsFillsEveryTableOnce) {
    testenv::TempDataFolder folder;
    EXPECT_EQ(G_Build_Date, "");  // nothing is filled before LoadGlobals
    LoadGlobals();

    EXPECT_EQ(G_US_SPCs.size(), 54);
    EXPECT_EQ(G_Can_SPCs.size(), 13);
    EXPECT_EQ(G_QZ_Calls.size(), 14);
    EXPECT_EQ(G_LogListColumnLabels.size(), 21);
    EXPECT_EQ(G_LogListColumnDefaultWidths.size(), 21);
    EXPECT_EQ(G_US_SPC_Str.size(), 162);
    EXPECT_EQ(G_Can_SPC_Str.size(), 39);
    EXPECT_TRUE(G_US_SPC_Str.startsWith("AK AL AR ") && G_US_SPC_Str.endsWith("WV WY DC GU PR VI "));
    EXPECT_TRUE(G_US_SPC_Str.contains("UT VT VA WA"));
    EXPECT_EQ(G_Can_SPC_Str, "AB BC MB NB NL NS ON PE QC SK NT NU YT ");
    EXPECT_EQ(G_QZ_Calls.last(), "Q7Z/KP4");
    EXPECT_EQ(G_LogListColumnLabels[16], "Grid");
    EXPECT_EQ(G_LogListColumnDefaultWidths[16], 60);
    EXPECT_EQ(G_LogListColumnDefaultWidths[20], 200);
    EXPECT_EQ(G_Version, "v01.00.05 MacOS");
    EXPECT_EQ(G_Build_Date, "2019-08-24 at 10:59:41 ET");
    EXPECT_FALSE(G_Compiler_Version.isEmpty());
}

TEST(FixedTables, FontTestIgnoresLetterCase) {
    EXPECT_FALSE(G_Font_Installed(""));
    EXPECT_FALSE(G_Font_Installed("No Such Font Family 1234"));
    const QStringList families = QFontDatabase::families();
    if (families.isEmpty()) GTEST_SKIP() << "no fonts installed";
    EXPECT_TRUE(G_Font_Installed(families.first().toUpper()));
    EXPECT_TRUE(G_Font_Installed(families.first().toLower()));
}

TEST(FileTypesTest, DialogsOfferOnlyTheirTypesExtension) {
    FileTypes::_Initialize();
    const FileType* adif = FileTypes::ADIF();
    FileTypes::_Initialize();  // a second call keeps the same records
    EXPECT_EQ(FileTypes::ADIF(), adif);
    EXPECT_EQ(FileTypes::FilterOf(FileTypes::ADIF()), "ADIF (*.adi)");
    EXPECT_EQ(FileTypes::FilterOf(FileTypes::ADIFexport()), "ADIF (*.adi)");
    EXPECT_EQ(FileTypes::FilterOf(FileTypes::Text()), "Text (*.txt)");
    EXPECT_EQ(FileTypes::FilterOf(FileTypes::CSV()), "CSV (*.csv)");
    EXPECT_EQ(FileTypes::FilterOf(FileTypes::RSD()), "RSD (*.rsd)");
    // The imported ADIF type is declared a kind of the exported one.
    EXPECT_TRUE(FileTypes::ADIF()->conformsTo.startsWith(FileTypes::ADIFexport()->identifier + ","));
    EXPECT_TRUE(FileTypes::ADIF()->identifier.isEmpty());
    EXPECT_FALSE(FileTypes::ADIFexport()->imported);
}

TEST(ApplicationObject, BuildDateIsFixedAndAppNeedsTheProgramsClass) {
    EXPECT_EQ(TRELK_Brindle_Watch::BuildDate().toString("yyyy-MM-dd HH:mm:ss"), "2019-08-24 10:59:41");
    EXPECT_EQ(App(), QCoreApplication::instance());  // the test program runs the program's own object
}

// Building the application object makes a write past a file-size limit an error
// to report: SIGXFSZ is ignored process-wide. Only read here, never set.
TEST(ApplicationObject, IgnoresTheFileSizeLimitSignal) {
    struct sigaction current {};
    ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
}

}  // namespace
