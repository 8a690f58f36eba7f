// The SPC details window: layout, open (captions from the SPC lists), refill, close.
#include "ui/tools/spc_details.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>

#include "app/globals.h"
#include "loglist/sprint_score.h"
#include "ui/common/program_font.h"
#include "ui/common/window_place.h"

namespace tools {

namespace {
// The window from instance(); the QPointer is null again after the closed window is deleted.
QPointer<SPCDetails>& theWindow() {
    static QPointer<SPCDetails> w;
    return w;
}

// Child widgets take the group's bold font, which is why the constructor gives each box and the
// list the window's plain font.
QGroupBox* boldGroup(const QString& caption, QWidget* parent) {
    auto* g = new QGroupBox(caption, parent);
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    return g;
}
}  // namespace

SPCDetails* SPCDetails::instance() {
    if (!theWindow()) {
        SPCDetails* w = new SPCDetails();
        theWindow() = w;
        // Every count of the score refills the open window.
        connect(&loglist::Score::instance(), &loglist::Score::distinctSpcsChanged, w, [w](const QStringList& values) {
            w->Update_SPC_Stats(values);
            w->update();
        });
    }
    return theWindow();
}

SPCDetails* SPCDetails::existing() { return theWindow(); }

SPCDetails::SPCDetails() : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" SPC Details"));
    setMinimumSize(555, 350);
    // The width is fixed at 555; only the height can change.
    setMaximumSize(555, 32000);
    resize(555, 371);

    GroupBox1 = boldGroup(QStringLiteral("US States && Possessions"), this);
    GroupBox1->setGeometry(20, 14, 515, 170);
    GroupBox2 = boldGroup(QStringLiteral("Canadian Provinces && Territories"), this);
    GroupBox2->setGeometry(20, 196, 515, 70);
    GroupBox3 = boldGroup(QStringLiteral("Non-US/Canadian"), this);
    GroupBox3->setGeometry(20, 283, 515, 81);
    // Box positions are given in window coordinates; the boxes live in their group.
    const QFont plain = font();
    for (int i = 0; i < Globals::G_US_SPCs.size(); ++i) {
        auto* cb = new QCheckBox(QStringLiteral("xx"), GroupBox1);
        cb->setFont(plain);
        // Ten boxes to a row, 50 px apart, rows 25 px apart: box 23 is column 3, row 2, at 160,71
        // inside its group.
        cb->setGeometry(30 + 50 * (i % 10) - 20, 35 + 25 * (i / 10) - 14, 45, 20);
        CB_US.push_back(cb);
    }
    for (int j = 0; j < Globals::G_Can_SPCs.size(); ++j) {
        auto* cb = new QCheckBox(QStringLiteral("xx"), GroupBox2);
        cb->setFont(plain);
        // Canadian box 12 is column 2, row 1, at 110,48 inside the second group.
        cb->setGeometry(30 + 50 * (j % 10) - 20, 219 + 25 * (j / 10) - 196, 45, 20);
        CB_Can.push_back(cb);
    }
    DX_Listbox = new QListWidget(GroupBox3);
    DX_Listbox->setFont(plain);
    DX_Listbox->setGeometry(31 - 20, 305 - 283, 490, 52);
    DX_Listbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DX_Listbox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    DX_Listbox->setSelectionMode(QAbstractItemView::SingleSelection);
    DX_Listbox_Open();
    Event_Open();
}

void SPCDetails::DX_Listbox_Open() { ui::applyProgramFont(DX_Listbox); }

void SPCDetails::Event_Open() {
    for (int i = 0; i < CB_US.size(); ++i) {
        CB_US[i]->setChecked(false);
        // Every box starts unticked and disabled until the first refill.
        CB_US[i]->setEnabled(false);
        CB_US[i]->setText(Globals::G_US_SPCs[i]);
        ui::applyProgramFont(CB_US[i]);
    }
    for (int j = 0; j < CB_Can.size(); ++j) {
        CB_Can[j]->setChecked(false);
        CB_Can[j]->setEnabled(false);
        CB_Can[j]->setText(Globals::G_Can_SPCs[j]);
        ui::applyProgramFont(CB_Can[j]);
    }
    ui::applyRememberedBox(this, Globals::G_SPCDetails_TLHW, ui::BoxUse::CornerAndHeight);
}

void SPCDetails::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the third group and its list follow the height: at 471 high, dh is 100, giving a
    // 181-pixel group and a 152-pixel list.
    const int dh = height() - 371;
    GroupBox3->setGeometry(20, 283, 515, std::max(81 + dh, 40));
    DX_Listbox->setGeometry(11, 22, 490, std::max(52 + dh, 10));
}

void SPCDetails::Update_SPC_Stats(const QStringList& spcValues) {
    for (QCheckBox* cb : CB_US) {
        cb->setChecked(false);
        cb->setEnabled(false);
    }
    for (QCheckBox* cb : CB_Can) {
        cb->setChecked(false);
        cb->setEnabled(false);
    }
    // Everything is cleared first, so each refill shows only the values passed in.
    DX_Listbox->clear();
    for (const QString& v : spcValues) {
        // Ticks and enables the box whose code matches v regardless of letter case, stopping at
        // the first match and at the shorter of the two lists.
        auto tick = [&v](const QStringList& codes, const QVector<QCheckBox*>& boxes) {
            for (int i = 0; i < codes.size() && i < boxes.size(); ++i)
                if (codes[i].compare(v, Qt::CaseInsensitive) == 0) {
                    boxes[i]->setChecked(true);
                    boxes[i]->setEnabled(true);
                    return true;
                }
            return false;
        };
        // A value is tried against the US codes first, then the Canadian ones; any other value
        // goes to the list.
        if (tick(QStringList(Globals::G_US_SPCs.begin(), Globals::G_US_SPCs.end()), CB_US)) continue;
        if (tick(QStringList(Globals::G_Can_SPCs.begin(), Globals::G_Can_SPCs.end()), CB_Can)) continue;
        DX_Listbox->addItem(v);
        // The newest entry becomes the current row but is left unhighlighted.
        DX_Listbox->setCurrentRow(DX_Listbox->count() - 1);
        DX_Listbox->item(DX_Listbox->count() - 1)->setSelected(false);
    }
}

void SPCDetails::Event_Close() {
    // Restored first so the normal geometry is stored.
    if (isMinimized()) showNormal();
    Globals::G_SPCDetails_TLHW = ui::windowBox(this);
    Globals::G_SPCDetails_Window_Open = false;
}

void SPCDetails::closeEvent(QCloseEvent* event) {
    Event_Close();
    event->accept();
    if (theWindow() == this) theWindow() = nullptr;
    // A closed window takes no more refills, also before it is deleted.
    disconnect(&loglist::Score::instance(), nullptr, this, nullptr);
}

}  // namespace tools
