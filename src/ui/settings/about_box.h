// The about box: the program's name with its version, build and compiler texts.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

class About : public QWidget {
    Q_OBJECT
    friend class About& About();

public:
    ~About() override;

    QLabel* Label1 = nullptr;
    QLabel* Label_Version = nullptr;
    QLabel* Label_Build = nullptr;
    QLabel* Label_Compiler = nullptr;
    QLabel* Label_Line1 = nullptr;
    QLabel* Label_Line2 = nullptr;
    QPushButton* About_PushButton_Okay = nullptr;

    void Event_Open();
    void About_PushButton_Okay_Action();

    // The open box, or nullptr (no box is created).
    static class About* openInstance();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    About();
};
