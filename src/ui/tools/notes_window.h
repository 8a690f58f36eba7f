// The notes window: the editor of one station notes file, opened by the entry
// and edit windows under the one-notes-window rule kept in G_Notes_Window_Open.
#pragma once

#include <QWidget>

#include "ui/tools/notes_file.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace tools {

class NotesWindow : public QWidget {
    Q_OBJECT
public:
    // The one notes window: the open one, or a new one, which chooses its file
    // from G_Notes_Callsign and G_Notes_TRELK (the opener sets them and
    // G_Notes_Window_Open first). A new window that finds no file closes itself
    // at once; instance() then returns nullptr.
    static NotesWindow* instance();
    static NotesWindow* existing();

    QTextEdit* NotesTextArea;
    QPushButton* PB_Save;
    QLabel* Label1;
    QPushButton* PB_Save_Close;
    QPushButton* PB_Close;
    QPushButton* PB_Delete;
    QPushButton* PB_Open_Folder;
    QPushButton* PB_Insert_DTG;

    bool TextChanged = false;
    QString Notes_File;  // full path; "" = none
    QString Notes_TRELK;
    QString Notes_Callsign;
    notes::LineEnds Notes_LineEnds = notes::platformLineEnds();  // those of the file read, kept by a save

    void LoadText();
    // True when the whole text reached the file.
    bool SaveText();

    void NotesTextArea_TextChange();
    void PB_Save_Action();
    void PB_Save_Close_Action();
    void PB_Close_Action();
    void PB_Delete_Action();
    void PB_Open_Folder_Action();
    void PB_Insert_DTG_Action();

    // The text the Insert Date & Time button puts in: " <short date> at hh:mm:ssZ ".
    static QString dateTimeStamp();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    NotesWindow();
    bool Event_Open();         // false: no file, the window closes itself
    bool Event_CancelClose();  // true: the close is refused
    void Event_Close();
    // The "Confirm Notes Close" dialog: 0 save and close, 1 close without saving, 2 cancel.
    int askCloseChoice();
};

}  // namespace tools
