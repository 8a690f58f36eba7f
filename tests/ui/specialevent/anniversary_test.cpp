// The special-event tools: the QSO log and summary texts, the information file,
// and both windows' Create buttons from the form to the opened file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/fixed_tables.h"
#include "app/file_types.h"
#include "app/globals.h"
#include "export/log_fixture.h"
#include "export/qt_print.h"
#include "export/special_event_reports.h"
#include "loglist/log_list.h"
#include "support/test_env.h"
#include "ui/specialevent/anniversary_windows.h"

using exporttest::LogFixture;

namespace {

// Returns the file's bytes, or the marker "<missing>" when it cannot be opened. A file that was
// never written then fails a comparison with expected content instead of matching an empty array.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// On failure, ASSERT_TRUE in a void helper returns only from the helper. The calling case still
// runs on and then sees the old or absent file.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds the bytes the windows are expected to write: every line, the last included, ends with
// '\n', e.g. {"a", "b"} gives "a\nb\n".
QByteArray fileOf(const QStringList& lines) { return (lines.join('\n') + '\n').toUtf8(); }

// Lets a closed window finish its deferred deletion.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Every contact shares one date, time and sent RST, so the cases differ only in call, band, state
// and country. A null state or country leaves that column unset, while an empty string stores an
// empty value; the summary case relies on the difference.
exporttest::Row contact(const char* call, const char* band, const char* state, const char* country) {
    exporttest::Row r{{"Log_CALL", call}, {"Log_BAND", band}, {"Log_QSO_DATE", "20240315"},
                      {"Log_TIME_ON", "142500"}, {"Log_RST_SENT", "599"}};
    if (state) r.push_back({"Log_STATE", state});
    if (country) r.push_back({"Log_COUNTRY", country});
    return r;
}

const exporting::AnniversaryInfo kInfo{"Q7Z/KH6", "K1ABC", "Pat Smith", "Hilo, HI"};

// The summary of a log without QSOs. The summary case edits a copy by index: entry 7 is the
// band-list placeholder. After four band lines are inserted behind it, every later heading sits
// four places further down, e.g. the US States total moves from 9 to 13.
const QStringList kEmptySummary{
    "SPECIAL EVENT CALL: Q7Z/KH6", "OPERATOR CALL: K1ABC", "OPERATOR NAME: Pat Smith", "LOCATION: Hilo, HI", "",
    "1. Number of QSOs made on each band:", "", "     NONE", "",
    "2. Total number of US States worked = 0", "",
    "3. Total number of VE Provinces worked = 0", "",
    "4. Total number of DX worked = 0", "",
    "5. US States worked: NONE", "",
    "6. Canadian Provinces worked: NONE", "",
    "7. DX Countries worked: NONE", "",
    "8. My gear: ", "", "9. Soapbox: ", ""};

}  // namespace

// Each field starts at an absolute column (0, 10, 25, 35, 45) and is padded only up to it, so an
// overlong value is written whole and the next field follows at once. For "VE3ABC/VY2XYZ/PP" the
// date ends at 26, past 25, so the time follows with no gap and is padded with four blanks to
// reach 35.
TEST(AnniversaryTexts, QsoLinesUseAbsoluteLengthsAndNeverCut) {
    const struct {
        const char *call, *date, *time, *band, *rst, *line;
    } cases[] = {
        {"K9XYZ", "20240315", "142500", "20M", "599", "K9XYZ     2024-03-15     14:25     20M       599"},
        {"AB1CDEFGHI", "20240315", "142500", "40M", "", "AB1CDEFGHI2024-03-15     14:25     40M       "},
        {"N1ABCDEFGHIJ", "20240315", "142500", "20M", "599", "N1ABCDEFGHIJ2024-03-15   14:25     20M       599"},
        {"VE3ABC/VY2XYZ/PP", "20240315", "142500", "20M", "599", "VE3ABC/VY2XYZ/PP2024-03-1514:25    20M       599"},
        {"W1AW", "", "1425", "UNKNOWNBAND", "599", "W1AW      --             14:25     UNKNOWNBAND599"},
        {"W1AW", "2024", "", "20M", "5NN", "W1AW      2024--24       :         20M       5NN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exporting::AnniversaryQSOLine(c.call, c.date, c.time, c.band, c.rst), c.line) << c.call;
}

// The keys are given in the order the lines must follow. The expectations show key 0 naming the
// first inserted contact and key 2 the third. Key 7 names none, so it is counted in skipped rather
// than written.
TEST(AnniversaryTexts, QsoLogFollowsTheGivenKeysAndCountsVanishedOnes) {
    LogFixture log;
    log.insertAll({contact("K9XYZ", "20M", "IL", "United States"), contact("VE3ABC", "40M", "ON", "Canada"),
                   contact("DL1ABC", "20M", nullptr, "Germany")});
    QStringList lines;
    // Starts at -1 so the expected 1 proves the builder sets the count itself.
    int skipped = -1;
    QString error;
    ASSERT_TRUE(exporting::BuildAnniversaryQSOLog(log.db(), {"2", "7", "0"}, "v01.00.05 MacOS", kInfo, lines,
                                                  skipped, error));
    EXPECT_EQ(lines, (QStringList{"TRELK Brindlewatch Version: v01.00.05 MacOS", "SPECIAL EVENT CALL: Q7Z/KH6",
                                  "OPERATOR CALL: K1ABC", "OPERATOR NAME: Pat Smith", "LOCATION: Hilo, HI", "",
                                  "CALL      YYYY-MM-DD     HH:MM     BAND      RST", QString(48, '='),
                                  "DL1ABC    2024-03-15     14:25     20M       599",
                                  "K9XYZ     2024-03-15     14:25     20M       599"}));
    EXPECT_EQ(skipped, 1);
}

// Bands are counted by their exact text and listed in byte order, so "20M" and "20m" stay apart
// and the contact without a band forms an empty-named line: 1 + 1 + 4 + 1 + 5 = 12 contacts. K5J
// adds no TX because its country is not spelled exactly. DX lists Germany, Italy and Japan, but
// not France, whose one contact has an empty state.
TEST(AnniversaryTexts, SummaryCountsDistinctValuesAndListsThemSorted) {
    LogFixture log;
    log.insertAll({
        contact("K9A", "20M", "IL", "United States"), contact("K9B", "20M", "IL", "United States"),
        contact("W8C", "20M", "OH", "United States"), contact("VE3D", "40M", "ON", "Canada"),
        contact("DL1E", "40M", nullptr, "Germany"), contact("JA1F", "40M", nullptr, "Japan"),
        contact("DL2G", "20M", nullptr, "Germany"),
        contact("DL3H", "20m", "DX", "Germany"),         // a state of "DX" is not DX
        contact("F5I", "40M", "", "France"),             // nor is an empty state
        contact("K5J", "40M", "TX", "united states"),    // country not spelled exactly: nowhere
        contact("I2K", "2'M", nullptr, "Italy"),         // a quote in a value breaks nothing
        {{"Log_CALL", "I3L"}, {"Log_COUNTRY", "Italy"}},  // no band stored: still counted
    });
    QStringList lines;
    QString error;
    ASSERT_TRUE(exporting::BuildAnniversarySummary(log.db(), kInfo, lines, error)) << error.toStdString();
    QStringList expected = kEmptySummary;
    expected.replace(7, "      = 1");
    expected.insert(8, "     2'M = 1");
    expected.insert(9, "     20M = 4");
    expected.insert(10, "     20m = 1");
    expected.insert(11, "     40M = 5");
    expected.replace(13, "2. Total number of US States worked = 2");
    expected.replace(15, "3. Total number of VE Provinces worked = 1");
    expected.replace(17, "4. Total number of DX worked = 3");
    // Every value in these lists, the last included, is followed by one blank.
    expected.replace(19, "5. US States worked: IL OH ");
    expected.replace(21, "6. Canadian Provinces worked: ON ");
    expected.replace(23, "7. DX Countries worked: Germany Italy Japan ");
    EXPECT_EQ(lines, expected);

    LogFixture empty;
    // The same lines list is passed again and must come back equal to kEmptySummary alone, so the
    // builder replaces earlier content instead of appending to it.
    ASSERT_TRUE(exporting::BuildAnniversarySummary(empty.db(), kInfo, lines, error));
    EXPECT_EQ(lines, kEmptySummary);
}

// Each case starts with globals and file types loaded and an empty, unselected log list. It ends
// with both windows closed and their deletion run, so the next instance() call builds a fresh
// window that reads the information file again.
class AnniversaryWindows : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::LoadGlobals();
        FileTypes::_Initialize();
        loglist::model().clear();
        loglist::deselectAllRows();
    }
    void TearDown() override {
        // instance() is what opens a window in these cases, so isOpen() guards it here and
        // teardown closes only windows that are already there.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 AnniversaryQSOLogGenerator::isOpen() ? AnniversaryQSOLogGenerator::instance() : nullptr,
                 AnniversarySummaryReport::isOpen() ? AnniversarySummaryReport::instance() : nullptr})
            if (w) w->close();
        // Runs the deferred deletion of the windows just closed before the log list is cleared and
        // the next case starts.
        settle();
        loglist::model().clear();
    }
    // Fills the form as the operator would.
    static void fill(AnniversaryEventWindow* w, const QString& call, const QString& op, const QString& name,
                     const QString& loc) {
        // findText() gives -1 for a call the popup does not list, and index -1 clears the choice;
        // fill(w, "", ...) relies on this to leave no call chosen.
        w->PU_QZ_Call->setCurrentIndex(w->PU_QZ_Call->findText(call));
        w->TF_Op_Call->setText(op);
        w->TF_Op_Name->setText(name);
        w->TF_Sta_Loc->setText(loc);
    }
    QString infoFile() const { return data.file("AnniversaryInfo.txt"); }

    // A temporary data folder; the information file and the suggested report paths are placed
    // inside it.
    testenv::TempDataFolder data;
    // Records each message shown, with its title, text and buttons, and supplies the answer queued
    // with answer().
    testenv::ScriptedPrompts prompts;
    // Records each file dialog and each opened file. A dialog returns the path set by
    // choosePath(), or nothing, which acts as Cancel.
    testenv::ScriptedDesktop desktop;
};

// The file is a heading line, a blank line and four "key: value" lines. The name's CR LF is
// dropped so it stays on one line. The location is written untouched, leading blank included, and
// only trimmed when read back.
TEST_F(AnniversaryWindows, InformationFileIsWrittenInSixLinesAndReadBack) {
    auto* w = AnniversarySummaryReport::instance();
    EXPECT_EQ(w->PU_QZ_Call->count(), 14);
    EXPECT_EQ(w->PU_QZ_Call->currentIndex(), -1);  // first use: nothing chosen
    fill(w, "Q7Z/KP4", "K1ABC/P", "Pat: \"Ace\"\r\nSmith", " Hilo, HI ");
    ASSERT_TRUE(w->SaveAnniversaryInfo());
    EXPECT_EQ(readAll(infoFile()), QByteArray("TRELK Anniversary Event Information\n\nQZ Call: Q7Z/KP4\n"
                                              "Op Call: K1ABC/P\nOp Name: Pat: \"Ace\"Smith\n"
                                              "Station Location:  Hilo, HI \n"));
    // Closing and settling makes the other variant build a new window, which must take all four
    // values from the file just written.
    w->close();
    settle();

    auto* again = AnniversaryQSOLogGenerator::instance();
    EXPECT_EQ(again->PU_QZ_Call->currentText(), "Q7Z/KP4");
    EXPECT_EQ(again->TF_Op_Call->text(), "K1ABC/P");
    EXPECT_EQ(again->TF_Op_Name->text(), "Pat: \"Ace\"Smith");  // a colon inside a value survives
    EXPECT_EQ(again->TF_Sta_Loc->text(), "Hilo, HI");           // the reader trims
}

// A key matches in any letter case, and a repeated key keeps its last value. " Op Call" with a
// leading blank matches no key, and a call the popup does not list, such as W1AW, leaves no row
// chosen.
TEST_F(AnniversaryWindows, ReaderMatchesKeysInAnyCaseAndLaterLinesWin) {
    const struct {
        const char* name;
        QByteArray file;
        int popupRow;
        const char *opCall, *opName, *location;
    } cases[] = {
        {"lower-case call", "qz call: q7z/5\nOP CALL: K1ABC\nop name: Pat\nstation location: Hilo\n", 5, "K1ABC",
         "Pat", "Hilo"},
        {"foreign call and repeats", "QZ Call: W1AW\nOp Name: First\nOp Name: Second\n Op Call: IGNORED\n", -1, "",
         "Second", ""},
        {"no keys at all", "TRELK Anniversary Event Information\n\n", -1, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before instance() because a new window reads the file while it is built.
        writeFile(infoFile(), c.file);
        auto* w = AnniversaryQSOLogGenerator::instance();
        EXPECT_EQ(w->PU_QZ_Call->currentIndex(), c.popupRow);
        EXPECT_EQ(w->TF_Op_Call->text(), c.opCall);
        EXPECT_EQ(w->TF_Op_Name->text(), c.opName);
        EXPECT_EQ(w->TF_Sta_Loc->text(), c.location);
        w->close();
        settle();
    }
}

// Each empty field, the unchosen call included, stops Create with the same message before anything
// else happens. The information file keeps its old content, no file dialog appears and the window
// stays open.
TEST_F(AnniversaryWindows, CreateRefusesEmptyFieldsAndLeavesTheFileAlone) {
    writeFile(infoFile(), "kept\n");
    auto* w = AnniversaryQSOLogGenerator::instance();
    fill(w, "", "K1ABC", "Pat", "Hilo");  // no call chosen
    w->PB_Create_Log->click();
    fill(w, "Q7Z/1", "K1ABC", "", "Hilo");
    w->PB_Create_Log->click();
    EXPECT_EQ(prompts.texts(), (QStringList{"Please fill in ALL Requested Fields and try again",
                                            "Please fill in ALL Requested Fields and try again"}));
    EXPECT_EQ(readAll(infoFile()), QByteArray("kept\n"));
    EXPECT_TRUE(desktop.dialogs().empty());
    EXPECT_TRUE(AnniversaryQSOLogGenerator::isOpen());
}

// The list shows keys 2, 0, 1 and 9 in that order, and rows 3, 0 and 1 are selected. SelectedRows
// therefore holds keys in display order (2, 0, 9), whatever order they were selected in. Key 9 is
// not in the log and is reported once as skipped.
TEST_F(AnniversaryWindows, QsoLogWritesSelectedRowsInDisplayOrderThenOpensAndCloses) {
    LogFixture log{LogFixture::Working};
    log.insertAll({contact("K9XYZ", "20M", "IL", "United States"), contact("VE3ABC", "40M", "ON", "Canada"),
                   contact("DL1ABC", "20M", nullptr, "Germany")});
    // With a log file set, the suggested name is placed in that file's folder.
    Globals::G_Log_File = QDir(data.path()).filePath("logs/Sprint.adi");
    std::vector<loglist::LogRowCells> rows(4);
    const char* keys[] = {"2", "0", "1", "9"};  // shown after a sort; key 9 has been deleted meanwhile
    for (size_t i = 0; i < rows.size(); ++i) rows[i][0] = keys[i];
    loglist::model().resetRows(rows);
    for (const int r : {3, 0, 1}) loglist::selectRow(r);

    auto* w = AnniversaryQSOLogGenerator::instance();
    fill(w, "Q7Z/KH6", "K1ABC/P", "Pat Smith", "Hilo, HI");
    const QString target = data.file("qz_log.txt");
    desktop.choosePath(target);
    w->PB_Create_Log->click();

    ASSERT_EQ(desktop.dialogs().size(), 1u);
    EXPECT_EQ(desktop.dialogs()[0].caption, "Create Anniversary Log Text File");
    EXPECT_EQ(desktop.dialogs()[0].filter, "Text (*.txt)");
    // Slashes in both calls become '-' in the suggested name, which joins the special event call,
    // the operator call and "_log.txt".
    EXPECT_EQ(desktop.dialogs()[0].suggestedPath, QDir(data.path()).filePath("logs/Q7Z-KH6_K1ABC-P_log.txt"));
    EXPECT_EQ(w->SelectedRows, (QStringList{"2", "0", "9"}));
    EXPECT_EQ(readAll(target),
              fileOf({"TRELK Brindlewatch Version: v01.00.05 MacOS", "SPECIAL EVENT CALL: Q7Z/KH6",
                      "OPERATOR CALL: K1ABC/P", "OPERATOR NAME: Pat Smith", "LOCATION: Hilo, HI", "",
                      "CALL      YYYY-MM-DD     HH:MM     BAND      RST", QString(48, '='),
                      "DL1ABC    2024-03-15     14:25     20M       599",
                      "K9XYZ     2024-03-15     14:25     20M       599"}));
    EXPECT_EQ(prompts.texts(), QStringList{"1 selected QSO(s) no longer in the log were skipped."});
    // After writing, the file is opened once and the window closes itself; settling lets that
    // close finish before isOpen() is checked.
    ASSERT_EQ(desktop.opened().size(), 1u);
    EXPECT_EQ(desktop.opened()[0].toLocalFile(), target);
    settle();
    EXPECT_FALSE(AnniversaryQSOLogGenerator::isOpen());
}

// Without a selection Create stops with a message and no dialog, yet the information file has
// already been saved.
TEST_F(AnniversaryWindows, QsoLogStaysOpenWhenNothingSelectedCancelledOrUnwritable) {
    LogFixture log{LogFixture::Working};
    log.insert(contact("K9XYZ", "20M", "IL", "United States"));
    std::vector<loglist::LogRowCells> rows(1);
    rows[0][0] = "0";
    loglist::model().resetRows(rows);
    auto* w = AnniversaryQSOLogGenerator::instance();
    fill(w, "Q7Z/3", "K1ABC", "Pat", "Hilo");

    w->PB_Create_Log->click();  // nothing selected
    EXPECT_EQ(prompts.texts(), QStringList{"No QSOs have been selected (Highlighted) in the Log List Box\nTry again."});
    EXPECT_TRUE(desktop.dialogs().empty());
    EXPECT_TRUE(readAll(infoFile()).contains("QZ Call: Q7Z/3\n"));  // saved all the same

    loglist::selectRow(0);
    prompts.clear();
    // No path has been chosen yet, so this dialog acts as cancelled and shows nothing. Only the
    // unwritable folder of the next click produces a message.
    w->PB_Create_Log->click();  // dialog cancelled
    desktop.choosePath(data.file("no/such/folder/log.txt"));
    w->PB_Create_Log->click();  // folder missing
    EXPECT_EQ(prompts.texts(), QStringList{"File Creation Error - File may be already open - Export Cancelled"});
    EXPECT_EQ(desktop.dialogs().size(), 2u);
    EXPECT_TRUE(desktop.opened().empty());
    settle();
    EXPECT_TRUE(AnniversaryQSOLogGenerator::isOpen());
}

// The summary window asks for an open log before any dialog. Building the Working fixture supplies
// one for the second click, and its empty log gives exactly kEmptySummary.
TEST_F(AnniversaryWindows, SummaryNeedsAnOpenLogThenWritesOpensAndCloses) {
    auto* w = AnniversarySummaryReport::instance();
    fill(w, "Q7Z/KH6", "K1ABC", "Pat Smith", "Hilo, HI");
    w->PB_Create_Report->click();
    EXPECT_EQ(prompts.texts(), QStringList{"There is No Log File Currently Open"});
    EXPECT_TRUE(desktop.dialogs().empty());

    LogFixture log{LogFixture::Working};
    const QString target = data.file("summary.txt");
    desktop.choosePath(target);
    w->PB_Create_Report->click();
    ASSERT_EQ(desktop.dialogs().size(), 1u);
    EXPECT_EQ(desktop.dialogs()[0].suggestedPath, QDir(data.path()).filePath("Q7Z-KH6_K1ABC_summary.txt"));
    EXPECT_EQ(readAll(target), fileOf(kEmptySummary));
    EXPECT_EQ(desktop.opened().size(), 1u);
    settle();
    EXPECT_FALSE(AnniversarySummaryReport::isOpen());
}

// Both windows are open at the same time here. Every expectation pairs a window with its own
// button, title, texts and popup, whose item 10 is the same call in each.
TEST_F(AnniversaryWindows, BothVariantsShowTheirOwnTexts) {
    const struct {
        AnniversaryEventWindow* window;
        QPushButton* button;
        const char *title, *heading, *instruction, *caption;
    } cases[] = {
        {AnniversaryQSOLogGenerator::instance(), AnniversaryQSOLogGenerator::instance()->PB_Create_Log,
         "TRELK Anniversary QSO Log Generator",
         "TRELK Anniversary QSO Log Generator. Fill In the Information below.",
         "Select (Highlight) the QSOs in the Log ListBox to be included and then press the Create Log Button.",
         "Create Log"},
        {AnniversarySummaryReport::instance(), AnniversarySummaryReport::instance()->PB_Create_Report,
         "TRELK Anniversary Summary Report Generator", "TRELK Anniversary Summary Report Generator.",
         "This Tool will create an Anniversary Event Summary log from the entire log file.", "Create Report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.window->windowTitle(), c.title);
        EXPECT_EQ(c.window->Label9->text(), c.heading);
        EXPECT_EQ(c.window->Label10->text(), c.instruction);
        EXPECT_EQ(c.button->text(), c.caption);
        EXPECT_EQ(c.window->size(), QSize(500, 300));
        EXPECT_EQ(c.window->PU_QZ_Call->itemText(10), "Q7Z/KH6");
    }
}

// ChooseReportFile builds the suggestion from the QZ_Call and Op_Call fields set directly here.
// Both '/' and '\' become '-' and the suffix is appended. The folder is that of G_Log_File when
// one is set, otherwise the data folder.
TEST_F(AnniversaryWindows, SuggestedReportNameAndStartFolder) {
    const struct {
        const char *qz, *op, *suffix, *logFile, *expected;
    } cases[] = {
        {"Q7Z/KH6", "K1ABC", "_log.txt", "", "Q7Z-KH6_K1ABC_log.txt"},
        {"Q7Z/0", "K1ABC/P", "_summary.txt", "", "Q7Z-0_K1ABC-P_summary.txt"},
        {"Q7Z/0", "VE3\\K1ABC/7", "_log.txt", "logs/May.adi", "logs/Q7Z-0_VE3-K1ABC-7_log.txt"},
    };
    auto* w = AnniversarySummaryReport::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new recorder per case, so its dialogs() hold just this case's dialog. With no path
        // chosen the dialog counts as cancelled, and ChooseReportFile returns an empty string.
        testenv::ScriptedDesktop chooser;
        Globals::G_Log_File = *c.logFile ? QDir(data.path()).filePath(c.logFile) : QString();
        w->QZ_Call = c.qz;
        w->Op_Call = c.op;
        EXPECT_EQ(w->ChooseReportFile(c.suffix), QString());  // cancelled
        ASSERT_EQ(chooser.dialogs().size(), 1u);
        EXPECT_EQ(chooser.dialogs()[0].suggestedPath, QDir(data.path()).filePath(c.expected));
    }
}

// textEnd is where a label's drawn text ends: its x, plus the left edge of its contents, plus the
// text's advance width. Each field must start at least 8 pixels past it, and every label shares
// Label1's left edge at x 20 or less.
TEST_F(AnniversaryWindows, RowLabelsShareAnEdgeAndStopAGapShortOfTheirFields) {
    for (AnniversaryEventWindow* window : std::initializer_list<AnniversaryEventWindow*>{
             AnniversaryQSOLogGenerator::instance(), AnniversarySummaryReport::instance()}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        const std::pair<const QLabel*, const QWidget*> rows[] = {{window->Label1, window->PU_QZ_Call},
                                                                 {window->Label2, window->TF_Op_Call},
                                                                 {window->Label3, window->TF_Op_Name},
                                                                 {window->Label4, window->TF_Sta_Loc}};
        for (const auto& [label, field] : rows) {
            SCOPED_TRACE(label->text().toStdString());
            const int textEnd = label->x() + label->contentsRect().left() +
                                label->fontMetrics().horizontalAdvance(label->text());
            EXPECT_GE(field->x() - textEnd, 8);
            EXPECT_EQ(label->x(), window->Label1->x());
            EXPECT_LE(label->x(), 20);
        }
    }
}

// Word-wrapped labels are checked by the height they need at their current width, the others by
// the width and height of one line of text. Every label must also lie inside the window.
TEST_F(AnniversaryWindows, EveryLabelShowsItsWholeText) {
    for (AnniversaryEventWindow* window : std::initializer_list<AnniversaryEventWindow*>{
             AnniversaryQSOLogGenerator::instance(), AnniversarySummaryReport::instance()}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            SCOPED_TRACE(label->text().toStdString());
            const QRect box = label->contentsRect();
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
            } else {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), box.width());
                EXPECT_LE(label->fontMetrics().height(), box.height());
            }
            EXPECT_TRUE(window->rect().contains(label->geometry()));
        }
    }
}
