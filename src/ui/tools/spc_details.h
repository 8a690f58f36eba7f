// The SPC details window: a box per US and Canadian SPC, ticked when worked, and
// a list of every other SPC value of the log; refilled by each score recomputation.
#pragma once

#include <QStringList>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QListWidget;

namespace tools {

class SPCDetails : public QWidget {
    Q_OBJECT
public:
    // The one window: the open one, or a new one (created and opened, not shown;
    // the caller shows it). Once created it follows the score's distinct SPCs.
    static SPCDetails* instance();
    static SPCDetails* existing();

    QGroupBox* GroupBox1;
    QVector<QCheckBox*> CB_US;
    QGroupBox* GroupBox2;
    QVector<QCheckBox*> CB_Can;
    QGroupBox* GroupBox3;
    QListWidget* DX_Listbox;

    // Rebuilds the boxes and the list from the log's distinct Log_SPC values, in
    // the order given.
    void Update_SPC_Stats(const QStringList& spcValues);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SPCDetails();
    void DX_Listbox_Open();
    void Event_Open();
    void Event_Close();
};

}  // namespace tools
