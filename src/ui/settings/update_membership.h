// The membership data update window: shows the date of the member data file in
// the data folder and where to download a new one, and rebuilds the membership
// database from it with Load.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

class UpdateMembershipData : public QWidget {
    Q_OBJECT
    friend class UpdateMembershipData& UpdateMembershipData();

public:
    ~UpdateMembershipData() override;

    QLabel* Dat_File_Date = nullptr;
    QLabel* Download_URL = nullptr;
    QPushButton* PB_Download_TRELK_Zip_File = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* PB_Load_TRELK_DatFile = nullptr;
    QLabel* Status_2 = nullptr;
    QLabel* Status_3 = nullptr;
    QPushButton* PB_Done = nullptr;

    void Event_Open();
    void PB_Download_TRELK_Zip_File_Action();
    void PB_Load_TRELK_DatFile_Action();
    void PB_Done_Action();

    // The open window, or nullptr (no window is created).
    static class UpdateMembershipData* openInstance();

Q_SIGNALS:
    // Load has run (whether or not the database was rebuilt).
    void loadFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    UpdateMembershipData();
};
