// The configuration list editor: the stored radio configurations in order,
// moved up or down, renamed or deleted, each as a whole record.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace radiosetup {

// Two small arrows, up and down, that never take the keyboard focus.
class UpDownArrows : public QWidget {
    Q_OBJECT

public:
    explicit UpDownArrows(QWidget* parent);
    QToolButton* upButton = nullptr;
    QToolButton* downButton = nullptr;

Q_SIGNALS:
    void up();
    void down();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

class EditRadioConfigs : public QDialog {
    Q_OBJECT

public:
    EditRadioConfigs();

    UpDownArrows* PrevNext = nullptr;
    QTreeWidget* Config_List = nullptr;
    QPushButton* Done = nullptr;
    QPushButton* RenameSelected = nullptr;
    QPushButton* DeleteSelected = nullptr;
    QLabel* Label1 = nullptr;

    // The configuration (from 1) the rename dialog works on.
    qint64 ReName_Config_Nr = 0;

    void PrevNext_Up();
    void PrevNext_Down();
    void RenameSelected_Action();
    void DeleteSelected_Action();
    void Done_Action() { close(); }
    // Row selected first from the top, -1 when none.
    int selectedRow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Config_List_Open();
    void refill();
    void selectRow(int row);
    void Event_Close();
};

}  // namespace radiosetup

// The open editor, or a new one with its list filled.
radiosetup::EditRadioConfigs* EditRadioConfigs();
