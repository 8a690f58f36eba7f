// The radio model table: shape, order, look-ups, and each model's protocol
// against the makers' protocol families.
#include <gtest/gtest.h>

#include <QSet>

#include "radio/radio_models.h"
#include "support/test_env.h"

namespace {

// Each test gets its own temporary data folder. The folder member is built with the fixture,
// before SetUp calls LoadRadioInfo.
class RadioModels : public ::testing::Test {
protected:
    void SetUp() override { Globals::LoadRadioInfo(); }
    testenv::TempDataFolder folder;
};

// Without LoadRadioInfo the globals stay empty, and both look-ups return 0 rather than failing.
// That holds for a known model name and for row 18, which holds the IC-7300 once the table is
// loaded.
TEST(RadioModelsBeforeLoad, TableIsEmptyAndFindsNothing) {
    testenv::TempDataFolder folder;
    EXPECT_EQ(Globals::G_Radio_Info_Count, 0);
    EXPECT_TRUE(Globals::G_Radio_Info.isEmpty());
    EXPECT_EQ(radio::findModelRow("Icom IC-7300"), 0);
    EXPECT_EQ(radio::protocolOfRow(18), 0);
}

TEST_F(RadioModels, ShapeHeaderAndEveryCellFilled) {
    // There are 59 rows: row 0 is the header and rows 1 to 58 are models, so the count leaves the
    // header out.
    ASSERT_EQ(Globals::G_Radio_Info.size(), 59);
    EXPECT_EQ(Globals::G_Radio_Info_Count, 58);
    EXPECT_EQ(Globals::G_Radio_Info[0],
              (QVector<QString>{"Model", "Protocol", "Parity", "StopBits", "BaudRates", "CIV", "HelpInfo"}));
    QSet<QString> names;
    for (int r = 1; r <= 58; ++r) {
        ASSERT_EQ(Globals::G_Radio_Info[r].size(), 7) << r;
        for (const QString& cell : Globals::G_Radio_Info[r]) {
            EXPECT_FALSE(cell.isEmpty()) << r;
            EXPECT_FALSE(cell.contains('|')) << r;
        }
        EXPECT_EQ(Globals::G_Radio_Info[r][radio::ColParity], "N") << r;
        // Each help text opens with its own row's model name, e.g. "Elecraft K2 Defaults Have Been
        // Set".
        EXPECT_TRUE(Globals::G_Radio_Info[r][radio::ColHelpInfo].startsWith(Globals::G_Radio_Info[r][0])) << r;
        names.insert(Globals::G_Radio_Info[r][0].toLower());
    }
    // Names are compared lower-cased, so two models that differ only in case also count as
    // duplicates; 58 distinct names means no model appears twice.
    EXPECT_EQ(names.size(), 58);
}

// Row numbers are fixed, since settings store models by row, so inserting or reordering models
// breaks these checks.
TEST_F(RadioModels, RowsThatAreStoredInSettingsKeepTheirNumbers) {
    // Columns 1, 3, 4 and 5 are protocol, stop bits, baud list and CIV, as in the header checked
    // above; parity (column 2) is "N" on every row and is not repeated here.
    struct Row { int row; const char* model; const char* protocol; const char* stop; const char* bauds; const char* civ; };
    const Row rows[] = {
        {1, "Elecraft K2", "1", "1.0", "4800", "N/A"},
        {8, "Icom IC-735", "13", "1.0", "1200,9600", "04"},
        {18, "Icom IC-7300", "2", "1.0", "4800,9600,19200,38400,57600,115200", "94"},
        {26, "Kenwood TS-50", "1", "2.0", "4800,9600,19200,38400,57600,115200", "N/A"},
        {38, "Ten-Tec Omni VI Plus", "2", "1.0", "1200,2400,4800,9600,19200", "04"},
        {42, "Yaesu FT-747GX", "14", "2.0", "4800", "N/A"},
        {46, "Yaesu FT-847", "4", "2.0", "4800,9600,57600", "N/A"},
        {53, "Yaesu FT-1000", "12", "2.0", "4800", "N/A"},
        {58, "Yaesu FTDX-5000", "3", "2.0", "4800,9600,19200,38400", "N/A"},
    };
    for (const Row& r : rows) {
        const auto& cells = Globals::G_Radio_Info[r.row];
        EXPECT_EQ(cells[0], r.model) << r.row;
        EXPECT_EQ(cells[1], r.protocol) << r.row;
        EXPECT_EQ(cells[3], r.stop) << r.row;
        EXPECT_EQ(cells[4], r.bauds) << r.row;
        EXPECT_EQ(cells[5], r.civ) << r.row;
    }
}

// Protocols with a listed family are checked model by model, and every other row must be on
// protocol 2. The two counts together must cover all 58 rows, so no model can sit on an unlisted
// protocol.
TEST_F(RadioModels, EveryModelSpeaksItsFamilysProtocol) {
    // protocol -> the models that use it
    const QMap<int, QStringList> families = {
        {1, {"Elecraft K2", "Elecraft K3", "Elecraft KX2", "Elecraft KX3", "Kenwood TS-50", "Kenwood TS-440",
             "Kenwood TS-480", "Kenwood TS-570", "Kenwood TS-590S", "Kenwood TS-870", "Kenwood TS-990S",
             "Kenwood TS-2000"}},
        {3, {"Yaesu FT-450", "Yaesu FT-950", "Yaesu FT-2000", "Yaesu FTDX-1200", "Yaesu FTDX-3000", "Yaesu FTDX-5000"}},
        {4, {"Yaesu FT-817ND", "Yaesu FT-847", "Yaesu FT-857D", "Yaesu FT-897D"}},
        {5, {"Yaesu FT-1000MP"}}, {6, {"Ten-Tec Argonaut V", "Ten-Tec Jupiter", "Ten-Tec Orion"}},
        {7, {"Yaesu FT-840"}}, {8, {"Yaesu FT-990"}}, {9, {"Ten-Tec Omni VII"}}, {10, {"Yaesu FT-920"}},
        {11, {"Ten-Tec Argonaut VI", "Ten-Tec Eagle"}}, {12, {"Yaesu FT-1000"}}, {13, {"Icom IC-735"}},
        {14, {"Yaesu FT-747GX"}}, {15, {"Yaesu FT-757GXII"}}, {16, {"Yaesu FT-991"}},
    };
    int counted = 0;
    for (auto it = families.begin(); it != families.end(); ++it)
        for (const QString& model : it.value()) {
            // Row 0 means the name was not found; the ASSERT stops the test before row 0 is
            // queried.
            const auto row = radio::findModelRow(model);
            ASSERT_GT(row, 0) << model.toStdString();
            EXPECT_EQ(radio::protocolOfRow(row), it.key()) << model.toStdString();
            ++counted;
        }
    // All remaining rows are Icom CI-V radios (and the Omni VI Plus) on protocol 2.
    for (int r = 1; r <= 58; ++r) {
        const QString model = Globals::G_Radio_Info[r][0];
        // With the family checks above met, only protocol 2 rows reach here, so no row is counted
        // twice.
        if (radio::protocolOfRow(r) != 2) continue;
        EXPECT_TRUE(model.startsWith("Icom") || model == "Ten-Tec Omni VI Plus") << model.toStdString();
        // Each protocol 2 row carries a two-character CIV value, such as "94" on row 18, never
        // "N/A".
        EXPECT_EQ(Globals::G_Radio_Info[r][radio::ColCIV].size(), 2) << model.toStdString();
        ++counted;
    }
    // The families list 37 models, so exactly 21 rows must be on protocol 2 to reach 58.
    EXPECT_EQ(counted, 58);
}

// Row 0 is out of the look-up's reach: the header text "Model" is not found. protocolOfRow returns
// 0 for row 0, for 59 (one past the last model) and for negatives.
TEST_F(RadioModels, LookupIgnoresCaseAndNeverFindsTheHeader) {
    EXPECT_EQ(radio::findModelRow("icom ic-7300"), 18);
    EXPECT_EQ(radio::findModelRow("YAESU FT-847"), 46);
    EXPECT_EQ(radio::findModelRow("Model"), 0);
    EXPECT_EQ(radio::findModelRow(""), 0);
    EXPECT_EQ(radio::protocolOfRow(0), 0);
    EXPECT_EQ(radio::protocolOfRow(59), 0);
    EXPECT_EQ(radio::protocolOfRow(-1), 0);
}

TEST_F(RadioModels, HelpTextAndBaudListsAsTheSetupWindowShowsThem) {
    // Lines as the setup window shows them; a line holding a single space stands for a blank line.
    EXPECT_EQ(radio::modelHelpLines(37),
              (QStringList{"Ten-Tec Jupiter Defaults Have Been Set", " ", "Please check:", "  'DTR On' and",
                           "  'RTS ON' and", "  'CTS-FC'", "Checkboxes."}));
    EXPECT_EQ(radio::modelHelpLines(1),
              (QStringList{"Elecraft K2 Defaults Have Been Set", " ", "If unable to connect try Enabling 'RTS On'"}));
    EXPECT_EQ(radio::radioInfoCell(39, radio::ColHelpInfo),
              "Ten-Tec Omni VII Defaults Have Been Set., ,Please check the 'RTS ON' Checkbox., ,If unable to "
              "connect try checking the 'CTS-FC' checkbox.");
    // One list entry per rate, in the table's order.
    EXPECT_EQ(radio::modelBaudRates(29), (QStringList{"1200", "2400", "4800", "9600", "19200", "38400", "57600"}));
    // modelNames holds the 58 models without the header, in row order, so its first entry is row
    // 1.
    EXPECT_EQ(radio::modelNames().size(), 58);
    EXPECT_EQ(radio::modelNames().first(), "Elecraft K2");
}

}  // namespace
