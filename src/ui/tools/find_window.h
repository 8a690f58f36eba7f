// The text search window: finds text in chosen columns of the main log list,
// forward and backward with wrap-around, and selects the row it finds.
#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tools {

class ToolsFindWindow : public QWidget {
    Q_OBJECT
public:
    // The one search window: the open one, or a new one (created, opened, shown),
    // centred on `parent` (the window in front when none is given).
    static ToolsFindWindow* instance(const QWidget* parent = nullptr);
    static ToolsFindWindow* existing();

    QPushButton* PB_FindNext;
    QLineEdit* TF_FindText;
    QLabel* Label1;
    QPushButton* PB_FindPrevious;
    QVector<QCheckBox*> CB_Array;
    QPushButton* PB_Select_All;
    QPushButton* PB_Clear_All;

    qint64 LastRow = 0;
    QString LastSearchDirection = QStringLiteral("Next");
    QVector<qint64> ColumnNames;
    bool AtBeginningOfLog = true;
    bool AtEndOfLog = false;

    void PB_FindNext_Action();
    void TF_FindText_TextChange();
    // True when the key (Return or Enter) has been handled.
    bool TF_FindText_KeyDown(int key);
    void PB_FindPrevious_Action();
    void PB_Select_All_Action();
    void PB_Clear_All_Action();
    void FindNext();
    void FindPrevious();
    bool OkayToSearch();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ToolsFindWindow(const QWidget* parent);
    void Event_Open();
    void Event_Close();
    bool rowMatches(int row) const;
    void takeHit(int row);
    bool selectAllOnRelease_ = false;
};

}  // namespace tools
