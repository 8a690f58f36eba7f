// The URL editor dialog: three rows of label, address field, Open URL and
// Restore Default, then Save and Close / Cancel and Close.
#include "ui/settings/url_editor.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include "app/globals.h"
#include "app/settings.h"
#include "platform/desktop.h"
#include "ui/common/window_place.h"
#include "ui/settings/settings_support.h"
#include "ui/settings/settings_windows.h"

namespace {

// The one slot for the single dialog, cleared by the destructor and closeEvent and turned null by
// QPointer when the dialog is deleted.
QPointer<class URL_Editor>& current() {
    static QPointer<class URL_Editor> dialog;
    return dialog;
}

// autoDefault lets Enter press whichever of these buttons has the focus.
QPushButton* button(QWidget* parent, const char* caption, const QRect& box) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setGeometry(box);
    b->setAutoDefault(true);
    return b;
}

// A 1-pixel line across the full 600-pixel width. NoFrame draws nothing, so autoFillBackground is
// what paints the Window colour set here.
QFrame* separator(QWidget* parent, int top) {
    auto* line = new QFrame(parent);
    line->setGeometry(0, top, 600, 1);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(64, 0, 64));
    line->setPalette(palette);
    return line;
}

// One row: label, field, Open URL beside the field, Restore Default under it.
void makeRow(QWidget* parent, int top, const char* caption, int restoreGap, QLabel*& label, QLineEdit*& field,
             QPushButton*& open, QPushButton*& restore) {
    label = new QLabel(QString::fromUtf8(caption), parent);
    label->setGeometry(20, top, 300, 25);
    field = new QLineEdit(parent);
    // The 425-wide field ends at x 445, leaving room for Open URL at x 480 on the same line.
    field->setGeometry(20, top + 25, 425, 25);
    // Upper-casing stays off here, so addresses keep their letter case.
    settings::keepSingleLine(field);
    open = button(parent, "Open URL", {480, top + 25, 100, 25});
    // Restore Default sits restoreGap below the field's top. For example, a row at top 75 has its
    // field at 100 and its Restore button at 135.
    restore = button(parent, "Restore Default", {20, top + 25 + restoreGap, 150, 25});
}

// The typed address without the blanks around it (the field keeps them).
void openTyped(const QLineEdit* field) { platform::openUrlOrSay(QUrl(field->text().trimmed())); }

}  // namespace

// The pointer is stored before Event_Open fills the fields, and each new dialog starts from the
// current globals.
class URL_Editor& URL_Editor() {
    if (!current()) {
        auto* dialog = new class URL_Editor();
        current() = dialog;
        dialog->Event_Open();
    }
    return *current();
}

class URL_Editor* URL_Editor::openInstance() { return current(); }

// The dialog is application-modal, so the other windows take no input while it is open. Rows start
// at 75, 200 and 325, with separators at 175, 300 and 425 between them and above the Save and
// Cancel buttons.
URL_Editor::URL_Editor() : QWidget(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("URL_Editor"));
    setWindowTitle(QStringLiteral("URLs used by Logger"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(600, 500);
    ui::centreOverFrontWindow(this);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    Label1 = new QLabel(QStringLiteral("The Following URLs are Used by the Logger\nUse Caution when editing them"), this);
    Label1->setGeometry(0, 20, 600, 40);
    Label1->setAlignment(Qt::AlignCenter);
    makeRow(this, 75, "Emberpoint Webpage:", 35, Label2, TF_Emberpoint_URL, PB_Open_Emberpoint_URL,
            PB_Restore_Emberpoint_URL);
    Line1 = separator(this, 175);
    makeRow(this, 200, "TRELK Membership Data Zip File:", 35, Label3, TF_TRELK_Zip_File_URL,
            PB_Open_TRELK_Zip_File_URL, PB_Restore_TRELK_Zip_File_URL);
    Line2 = separator(this, 300);
    makeRow(this, 325, "QRZ Database Lookup:", 37, Label4, TF_QRZ_DB_URL, PB_Open_QRZ_DB_URL,
            PB_Restore_QRZ_DB_URL);
    Line3 = separator(this, 425);
    PB_Save_Close = button(this, "Save and Close", {20, 458, 150, 22});
    PB_Cancel_Close = button(this, "Cancel and Close", {430, 458, 150, 22});

    connect(PB_Save_Close, &QPushButton::clicked, this, [this] { PB_Save_Close_Action(); });
    connect(PB_Cancel_Close, &QPushButton::clicked, this, [this] { PB_Cancel_Close_Action(); });
    connect(PB_Open_Emberpoint_URL, &QPushButton::clicked, this, [this] { PB_Open_Emberpoint_URL_Action(); });
    connect(PB_Restore_Emberpoint_URL, &QPushButton::clicked, this, [this] { PB_Restore_Emberpoint_URL_Action(); });
    connect(PB_Open_TRELK_Zip_File_URL, &QPushButton::clicked, this,
            [this] { PB_Open_TRELK_Zip_File_URL_Action(); });
    connect(PB_Restore_TRELK_Zip_File_URL, &QPushButton::clicked, this,
            [this] { PB_Restore_TRELK_Zip_File_URL_Action(); });
    connect(PB_Open_QRZ_DB_URL, &QPushButton::clicked, this, [this] { PB_Open_QRZ_DB_URL_Action(); });
    connect(PB_Restore_QRZ_DB_URL, &QPushButton::clicked, this, [this] { PB_Restore_QRZ_DB_URL_Action(); });
}

URL_Editor::~URL_Editor() {
    if (current() == this) current() = nullptr;
}

// The slot is cleared at close, before the deferred deletion, so the next URL_Editor() call builds
// a fresh dialog.
void URL_Editor::closeEvent(QCloseEvent* event) {
    if (current() == this) current() = nullptr;
    event->accept();
}

// Because the dialog is deleted on close, edits dropped with Cancel never come back; each opening
// shows the stored addresses.
void URL_Editor::Event_Open() {
    TF_Emberpoint_URL->setText(Globals::G_Emberpoint_URL);
    TF_TRELK_Zip_File_URL->setText(Globals::G_TRELK_ZipFile_URL);
    TF_QRZ_DB_URL->setText(Globals::G_QRZ_DB_URL);
}

void URL_Editor::PB_Open_Emberpoint_URL_Action() { openTyped(TF_Emberpoint_URL); }
void URL_Editor::PB_Open_TRELK_Zip_File_URL_Action() { openTyped(TF_TRELK_Zip_File_URL); }
void URL_Editor::PB_Open_QRZ_DB_URL_Action() { openTyped(TF_QRZ_DB_URL); }

// Restore only sets the field; nothing is stored until Save.
void URL_Editor::PB_Restore_Emberpoint_URL_Action() { TF_Emberpoint_URL->setText(Globals::Default_Emberpoint_URL); }
void URL_Editor::PB_Restore_TRELK_Zip_File_URL_Action() {
    TF_TRELK_Zip_File_URL->setText(Globals::Default_TRELK_ZipFile_URL);
}
void URL_Editor::PB_Restore_QRZ_DB_URL_Action() { TF_QRZ_DB_URL->setText(Globals::Default_QRZ_DB_URL); }

// The field text is stored exactly as typed, surrounding blanks included (only Open trims them).
// SaveIniFile then writes all settings before the dialog closes.
void URL_Editor::PB_Save_Close_Action() {
    Globals::G_Emberpoint_URL = TF_Emberpoint_URL->text();
    Globals::G_TRELK_ZipFile_URL = TF_TRELK_Zip_File_URL->text();
    Globals::G_QRZ_DB_URL = TF_QRZ_DB_URL->text();
    Globals::SaveIniFile();
    close();
}

// Cancel leaves the globals untouched, so every unsaved edit is lost.
void URL_Editor::PB_Cancel_Close_Action() { close(); }

namespace settings {

// If the dialog is already open, it is shown and raised as it is, with its current edits.
void showURLEditor() {
    class URL_Editor& dialog = URL_Editor();
    settings::bringToFront(&dialog);
}

}  // namespace settings
