// The SPC details window: captions from the SPC lists, ticked boxes for worked
// US and Canadian SPCs (letter case ignored), and the list of every other value.
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>

#include "loglist/log_db_fixture.h"
#include "loglist/sprint_score.h"
#include "tools_fixture.h"
#include "ui/tools/spc_details.h"

using namespace tools_test;
using tools::SPCDetails;

namespace {
class SpcTest : public ToolsTest {
protected:
    testlog::LogDb log;  // the log whose score refills the window (made before the SPC lists are set)

    void SetUp() override {
        for (const char* c : {"AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "IA", "ID", "IL",
                              "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND",
                              "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN",
                              "TX", "UT", "VT", "VA", "WA", "WI", "WV", "WY", "DC", "GU", "PR", "VI"})
            Globals::G_US_SPCs << QString::fromLatin1(c);
        for (const char* c : {"AB", "BC", "MB", "NB", "NL", "NS", "ON", "PE", "QC", "SK", "NT", "NU", "YT"})
            Globals::G_Can_SPCs << QString::fromLatin1(c);
    }
    void TearDown() override {
        if (SPCDetails* w = SPCDetails::existing()) w->close();
        ToolsTest::TearDown();
    }
    static QStringList ticked(const QVector<QCheckBox*>& boxes) {
        QStringList out;
        for (QCheckBox* b : boxes) {
            EXPECT_EQ(b->isChecked(), b->isEnabled()) << b->text().toStdString();
            if (b->isChecked()) out << b->text();
        }
        return out;
    }
    static QStringList listed(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
};
}  // namespace

TEST_F(SpcTest, LayoutFollowsTheCodeLists) {
    SPCDetails* w = SPCDetails::instance();
    ASSERT_EQ(w->CB_US.size(), 54);
    ASSERT_EQ(w->CB_Can.size(), 13);
    EXPECT_EQ(w->CB_US[44]->text(), "VT");
    EXPECT_EQ(w->CB_US[45]->text(), "VA");
    // Window coordinates of a few boxes (group box origin added back).
    auto at = [](QCheckBox* b) { return b->mapTo(b->window(), QPoint(0, 0)); };
    EXPECT_EQ(at(w->CB_US[0]), QPoint(30, 35));
    EXPECT_EQ(at(w->CB_US[9]), QPoint(480, 35));
    EXPECT_EQ(at(w->CB_US[10]), QPoint(30, 60));
    EXPECT_EQ(at(w->CB_US[53]), QPoint(180, 160));
    EXPECT_EQ(at(w->CB_Can[12]), QPoint(130, 244));
    EXPECT_TRUE(ticked(w->CB_US).isEmpty());
    EXPECT_EQ(w->GroupBox1->title(), "US States && Possessions");
}

TEST_F(SpcTest, RefillTicksWorkedSpcsAndListsTheRest) {
    qint64 key = 0;
    for (const char* spc : {"on", "UNK", "", "Germany", "GERMANY", "NY", "ny", " CT"})
        log.add(key++, "20240101", "120000", "Q1AA", "20M", "NO", QString::fromUtf8(spc));
    SPCDetails* w = SPCDetails::instance();
    Globals::G_SPCDetails_Window_Open = true;
    Globals::UpdateSprintStats();  // every count of the score refills the open window
    EXPECT_EQ(ticked(w->CB_US), QStringList{"NY"});
    EXPECT_EQ(ticked(w->CB_Can), QStringList{"ON"});
    EXPECT_EQ(listed(w->DX_Listbox), (QStringList{"UNK", "", "Germany", "GERMANY", " CT"}));
    EXPECT_TRUE(w->DX_Listbox->selectedItems().isEmpty());
    // Every refill starts from cleared boxes and an empty list.
    ASSERT_TRUE(log.exec("DELETE FROM Log_DB"));
    log.add(key++, "20240101", "120000", "Q1AA", "20M", "NO", "Canada");
    Globals::UpdateSprintStats();
    EXPECT_TRUE(ticked(w->CB_US).isEmpty());
    EXPECT_TRUE(ticked(w->CB_Can).isEmpty());
    EXPECT_EQ(listed(w->DX_Listbox), QStringList{"Canada"});
}

TEST_F(SpcTest, CloseStoresTheBoxClearsTheFlagAndStopsRefills) {
    Globals::G_SPCDetails_TLHW = {50, 60, 400, 900};
    SPCDetails* w = SPCDetails::instance();
    EXPECT_EQ(w->width(), 555);  // the stored width is never applied
    EXPECT_EQ(w->height(), 400);
    Globals::G_SPCDetails_Window_Open = true;
    w->close();
    EXPECT_FALSE(Globals::G_SPCDetails_Window_Open);
    EXPECT_EQ(Globals::G_SPCDetails_TLHW[3], 555);
    EXPECT_EQ(SPCDetails::existing(), nullptr);
    // A count of the score after the close, before the window is deleted, leaves it as it was.
    QPointer<SPCDetails> closed = w;
    log.add(1, "20240101", "120000", "Q1AA", "20M", "NO", "Germany");
    Globals::UpdateSprintStats();
    ASSERT_TRUE(closed);
    EXPECT_TRUE(listed(closed->DX_Listbox).isEmpty());
}
