// The two small dialogs that give a radio configuration its name: naming a new
// one (NameRadioConfig) and renaming a stored one (ReNameRadioConfig).
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace radiosetup {

// Shared make-up: a bold prompt, a centred name field, "Save Name" (default)
// and "Cancel" (Escape presses neither).
class NamingDialog : public QDialog {
    Q_OBJECT

public:
    QLabel* Label1 = nullptr;
    QLineEdit* ConfigName = nullptr;
    QPushButton* SaveName = nullptr;
    QPushButton* Cancel = nullptr;
    // True once Save Name has stored a name and closed the dialog.
    bool saved = false;

    virtual void SaveName_Action() = 0;
    void Cancel_Action() { close(); }

protected:
    explicit NamingDialog(const QString& title);
    void keyPressEvent(QKeyEvent* event) override;
    // The typed name as it is checked and stored: blanks at either end removed.
    QString typedName() const;
};

// Appends a new configuration built from the radio setup window's controls.
class NameRadioConfig : public NamingDialog {
    Q_OBJECT

public:
    NameRadioConfig();
    void SaveName_Action() override;
};

// Gives configuration ReName_Config_Nr of the list editor a new name.
class ReNameRadioConfig : public NamingDialog {
    Q_OBJECT

public:
    explicit ReNameRadioConfig(qint64 configNr);
    void SaveName_Action() override;

private:
    qint64 configNr_;
};

}  // namespace radiosetup
