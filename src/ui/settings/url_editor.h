// The URL editor: the three web addresses the program opens (score service page,
// member data zip file, callsign lookup prefix), each to try, reset and save.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class URL_Editor : public QWidget {
    Q_OBJECT
    friend class URL_Editor& URL_Editor();

public:
    ~URL_Editor() override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* TF_Emberpoint_URL = nullptr;
    QPushButton* PB_Open_Emberpoint_URL = nullptr;
    QPushButton* PB_Restore_Emberpoint_URL = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* TF_TRELK_Zip_File_URL = nullptr;
    QPushButton* PB_Open_TRELK_Zip_File_URL = nullptr;
    QPushButton* PB_Restore_TRELK_Zip_File_URL = nullptr;
    QFrame* Line2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* TF_QRZ_DB_URL = nullptr;
    QPushButton* PB_Open_QRZ_DB_URL = nullptr;
    QPushButton* PB_Restore_QRZ_DB_URL = nullptr;
    QFrame* Line3 = nullptr;
    QPushButton* PB_Save_Close = nullptr;
    QPushButton* PB_Cancel_Close = nullptr;

    void Event_Open();
    void PB_Save_Close_Action();
    void PB_Cancel_Close_Action();
    void PB_Open_Emberpoint_URL_Action();
    void PB_Restore_Emberpoint_URL_Action();
    void PB_Open_TRELK_Zip_File_URL_Action();
    void PB_Restore_TRELK_Zip_File_URL_Action();
    void PB_Open_QRZ_DB_URL_Action();
    void PB_Restore_QRZ_DB_URL_Action();

    // The open dialog, or nullptr (no dialog is created).
    static class URL_Editor* openInstance();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    URL_Editor();
};
