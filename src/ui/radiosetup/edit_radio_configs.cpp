// The configuration list editor and its moves, rename and deletion.
#include "ui/radiosetup/edit_radio_configs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "app/globals.h"
#include "app/settings.h"
#include "platform/modal.h"
#include "platform/prompts.h"
#include "ui/radiosetup/config_arrays.h"
#include "ui/radiosetup/naming_dialogs.h"
#include "ui/radiosetup/radio_setup.h"
#include "ui/radiosetup/ui_helpers.h"

using namespace Globals;

namespace radiosetup {
namespace {

// QPointer becomes null once the dialog, deleted on close, is gone, so EditRadioConfigs() at the
// end builds a new editor for each opening.
QPointer<EditRadioConfigs> gEditor;

// Opening size, from which the bottom row keeps its distance to the bottom edge.
constexpr int kOpenHeight = 250;

}  // namespace

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    upButton = new QToolButton(this);
    upButton->setArrowType(Qt::UpArrow);
    upButton->setFocusPolicy(Qt::NoFocus);
    downButton = new QToolButton(this);
    downButton->setArrowType(Qt::DownArrow);
    downButton->setFocusPolicy(Qt::NoFocus);
    connect(upButton, &QToolButton::clicked, this, &UpDownArrows::up);
    connect(downButton, &QToolButton::clicked, this, &UpDownArrows::down);
}

// The up arrow takes the top half and the down arrow the rest, so an odd height loses no pixel. A
// height of 25 gives 12 and 13.
void UpDownArrows::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    upButton->setGeometry(0, 0, width(), half);
    downButton->setGeometry(0, half, width(), height() - half);
}

EditRadioConfigs::EditRadioConfigs() {
    setObjectName(QStringLiteral("EditRadioConfigs"));
    // Closing deletes the dialog, which clears gEditor.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Edit Radio Configurations"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setMinimumSize(600, kOpenHeight);
    setMaximumSize(600, 32000);
    resize(600, kOpenHeight);

    PrevNext = new UpDownArrows(this);
    PrevNext->setObjectName(QStringLiteral("PrevNext"));
    Config_List = new QTreeWidget(this);
    Config_List->setObjectName(QStringLiteral("Config_List"));
    Done = new QPushButton(QStringLiteral("Done"), this);
    Done->setObjectName(QStringLiteral("Done"));
    RenameSelected = new QPushButton(QStringLiteral("Rename Selected"), this);
    RenameSelected->setObjectName(QStringLiteral("RenameSelected"));
    DeleteSelected = new QPushButton(QStringLiteral("Delete Selected"), this);
    DeleteSelected->setObjectName(QStringLiteral("DeleteSelected"));
    Label1 = new QLabel(QStringLiteral("Reorder Selected"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // With no button auto-default, Return reaches no button through the dialog's default handling;
    // keyPressEvent swallows it as well.
    for (QPushButton* b : {Done, RenameSelected, DeleteSelected}) b->setAutoDefault(false);
    setTabOrder(Config_List, Done);
    setTabOrder(Done, RenameSelected);
    setTabOrder(RenameSelected, DeleteSelected);

    connect(PrevNext, &UpDownArrows::down, this, &EditRadioConfigs::PrevNext_Down);
    connect(PrevNext, &UpDownArrows::up, this, &EditRadioConfigs::PrevNext_Up);
    connect(Done, &QPushButton::clicked, this, &EditRadioConfigs::Done_Action);
    connect(RenameSelected, &QPushButton::clicked, this, &EditRadioConfigs::RenameSelected_Action);
    connect(DeleteSelected, &QPushButton::clicked, this, &EditRadioConfigs::DeleteSelected_Action);
    Config_List_Open();
}

void EditRadioConfigs::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // grow is the extra height over the opening size. At height 300 it is 50: the list becomes 232
    // tall, the Done button moves down to y 262, and the other bottom controls grow taller by 50.
    const int grow = height() - kOpenHeight;
    Config_List->setGeometry(20, 14, 560, 182 + grow);
    PrevNext->setGeometry(20, 213, 13, 25 + grow);
    Label1->setGeometry(38, 214, 125, 20 + grow);
    RenameSelected->setGeometry(184, 212, 130, 22 + grow);
    DeleteSelected->setGeometry(326, 212, 130, 22 + grow);
    Done->setGeometry(498, 212 + grow, 80, 22);
}

void EditRadioConfigs::keyPressEvent(QKeyEvent* event) {
    // Return and Escape press no button here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    // Every other key gets the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

void EditRadioConfigs::Config_List_Open() {
    applyProgramFont(Config_List);
    Config_List->setColumnCount(3);
    Config_List->setHeaderLabels({QStringLiteral("Configuration Name"), QStringLiteral("Radio Model"),
                                  QStringLiteral("Comm Port")});
    Config_List->setHeaderHidden(false);
    Config_List->setRootIsDecorated(false);
    // Sorting stays off, so row r always shows configuration r + 1, and every move, rename and
    // delete depends on that mapping.
    Config_List->setSortingEnabled(false);
    Config_List->header()->setSectionsClickable(false);
    // Single selection means selectedRow finds at most one row.
    Config_List->setSelectionMode(QAbstractItemView::SingleSelection);
    Config_List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    refill();
    // The first row is selected on opening when any configuration exists; an empty list shows no
    // selection.
    if (Config_List->topLevelItemCount() > 0) selectRow(0);
}

void EditRadioConfigs::refill() {
    // The list is rebuilt from the arrays after each change, so it never keeps its own order.
    // value() gives empty text if an array is shorter than the count.
    Config_List->clear();
    for (Integer k = 1; k <= G_Radio_Setups_Count; ++k) {
        const auto i = static_cast<qsizetype>(k);
        Config_List->addTopLevelItem(new QTreeWidgetItem(
            {G_Radio_Config_Name.value(i), G_Radio_Model_Name.value(i), G_Radio_CommPort.value(i)}));
    }
}

void EditRadioConfigs::selectRow(int row) {
    Config_List->clearSelection();
    // topLevelItem gives null for a row out of range, and then nothing is selected.
    if (QTreeWidgetItem* item = Config_List->topLevelItem(row)) {
        item->setSelected(true);
        Config_List->setCurrentItem(item);
    }
}

// This scans from the top and returns the first selected row, or -1.
int EditRadioConfigs::selectedRow() const {
    for (int r = 0; r < Config_List->topLevelItemCount(); ++r)
        if (Config_List->topLevelItem(r)->isSelected()) return r;
    return -1;
}

void EditRadioConfigs::PrevNext_Up() {
    const int r = selectedRow();
    if (r < 0) {
        platform::message(QStringLiteral("No Row Selected to Move"));
        return;
    }
    // The top row has nothing above it, so nothing moves.
    if (r == 0) return;
    // Row r holds configuration r + 1, so moving up swaps it with configuration r. Selecting row 2
    // swaps configurations 3 and 2, and the selection follows to row 1.
    swapConfigs(r + 1, r);
    refill();
    selectRow(r - 1);
}

void EditRadioConfigs::PrevNext_Down() {
    const int r = selectedRow();
    if (r < 0) {
        platform::message(QStringLiteral("No Row Selected to Move"));
        return;
    }
    // The bottom row stays where it is.
    if (r >= Config_List->topLevelItemCount() - 1) return;
    // Row r moves down by swapping configurations r + 1 and r + 2, and the selection follows to
    // row r + 1.
    swapConfigs(r + 1, r + 2);
    refill();
    selectRow(r + 1);
}

void EditRadioConfigs::RenameSelected_Action() {
    const int r = selectedRow();
    if (r < 0) {
        platform::message(QStringLiteral("No Row Selected to Rename"));
        return;
    }
    // Row r is configuration r + 1; the number is both kept in the member and handed to the rename
    // dialog.
    ReName_Config_Nr = r + 1;
    auto* dialog = new ReNameRadioConfig(ReName_Config_Nr);
    // The rename dialog deletes itself when it closes; the list is refilled afterwards so it shows
    // any new name.
    platform::runModal(*dialog);
    refill();
    selectRow(r);
}

void EditRadioConfigs::DeleteSelected_Action() {
    const int r = selectedRow();
    if (r < 0) {
        platform::message(QStringLiteral("No Row Selected to Delete"));
        return;
    }
    platform::Prompt confirm;
    confirm.title = QStringLiteral("Configuration Deletion");
    confirm.text = QStringLiteral("Please Confirm Deletion of Configuration\n\n\"%1\"\n")
                       .arg(G_Radio_Config_Name.value(static_cast<qsizetype>(r + 1)));
    confirm.buttons = {QStringLiteral("OK"), QStringLiteral("Cancel")};
    // Both default and Cancel point at button 1, so only an explicit OK (answer 0) deletes
    // anything.
    confirm.defaultButton = 1;
    confirm.cancelButton = 1;
    confirm.icon = platform::Icon::Caution;
    if (platform::ask(confirm) != 0) return;
    removeConfig(r + 1);
    // After a deletion the configuration in use becomes the first one, or 0 when none remain.
    G_Radio_Current_Config_Nr = G_Radio_Setups_Count > 0 ? 1 : 0;
    refill();
    // The same row now shows the configuration that followed the deleted one. After deleting the
    // bottom row, selectRow finds no item and nothing stays selected.
    selectRow(r);
}

void EditRadioConfigs::closeEvent(QCloseEvent* event) {
    // The setup window is brought up to date before QDialog finishes closing.
    Event_Close();
    QDialog::closeEvent(event);
}

void EditRadioConfigs::Event_Close() {
    radiosetup::RadioSetup* setup = ::RadioSetup();
    // The configuration popup is rebuilt with the new order and names and set to its first row,
    // and the settings are saved, whether or not anything changed.
    setup->refillConfigPopup();
    chooseRow(setup->RadioSetup_PopupMenu_ConfigName, 0);
    SaveIniFile();
}

}  // namespace radiosetup

radiosetup::EditRadioConfigs* EditRadioConfigs() {
    // An editor that is still open is reused; otherwise a new one is built, with its list filled
    // by the constructor.
    if (!radiosetup::gEditor) radiosetup::gEditor = new radiosetup::EditRadioConfigs;
    return radiosetup::gEditor;
}
