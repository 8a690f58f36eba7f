// The membership data update window: file date and download lines, the
// download button (opens the browser), and Load, which runs the membership
// loader and looks the station's own member number up again.
#include "ui/settings/update_membership.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include "app/globals.h"
#include "membership/member_db.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "ui/common/window_place.h"
#include "ui/settings/settings_support.h"
#include "ui/settings/settings_windows.h"

namespace {

// The one slot for the single window. The QPointer turns null when the window is deleted, and the
// destructor and closeEvent also clear it.
QPointer<class UpdateMembershipData>& current() {
    static QPointer<class UpdateMembershipData> window;
    return window;
}

// Each line spans the full 400-pixel window width and centres its text; a taller height, such as
// 130 for Label3, leaves room for several lines.
QLabel* wideLine(QWidget* parent, const QString& text, int top, int height = 22) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(0, top, 400, height);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The x position is (400 - width) / 2, for example 70 for a 260-wide button.
QPushButton* centredButton(QWidget* parent, const QString& caption, int top, int width) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry((400 - width) / 2, top, width, 26);
    b->setAutoDefault(true);
    b->setDefault(true);
    return b;
}

// Event_Open and Load both look for the member data file at this one path.
QString memberFilePath() { return QDir(Globals::G_App_Parent).filePath(Globals::G_Mbr_DAT_FileName); }

}  // namespace

// The pointer is stored before Event_Open runs, so a call made from inside Event_Open gets this
// window rather than creating a second one. The window is not shown here; showUpdateMembershipData
// does that.
class UpdateMembershipData& UpdateMembershipData() {
    if (!current()) {
        auto* window = new class UpdateMembershipData();
        current() = window;
        window->Event_Open();
    }
    return *current();
}

class UpdateMembershipData* UpdateMembershipData::openInstance() { return current(); }

// WA_DeleteOnClose deletes the window on close, so each later open builds a fresh one and
// Event_Open fills it again. The bold font set on the window is inherited by every label and
// button on it.
UpdateMembershipData::UpdateMembershipData() : QWidget(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("UpdateMembershipData"));
    setWindowTitle(QStringLiteral(" Update Membership Data"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(400, 392);
    ui::centreOverFrontWindow(this);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    Dat_File_Date = wideLine(this, QString(), 15);
    Download_URL = wideLine(this, QString(), 42);
    PB_Download_TRELK_Zip_File = centredButton(this, QStringLiteral("Download TRELK.zip Data File"), 72, 260);
    Label3 = wideLine(this, QString(), 112, 130);
    PB_Load_TRELK_DatFile = centredButton(this, QStringLiteral("Load TRELK.dat File"), 250, 200);
    Status_2 = wideLine(this, QStringLiteral("Building Local Database"), 290);
    Status_3 = wideLine(this, QString(), 315);
    PB_Done = centredButton(this, QStringLiteral("Done"), 348, 100);

    connect(PB_Download_TRELK_Zip_File, &QPushButton::clicked, this,
            [this] { PB_Download_TRELK_Zip_File_Action(); });
    connect(PB_Load_TRELK_DatFile, &QPushButton::clicked, this, [this] { PB_Load_TRELK_DatFile_Action(); });
    connect(PB_Done, &QPushButton::clicked, this, [this] { PB_Done_Action(); });
}

UpdateMembershipData::~UpdateMembershipData() {
    if (current() == this) current() = nullptr;
}

// The slot is cleared at close, before the deferred deletion, so an accessor call in between
// creates a new window instead of returning the closing one.
void UpdateMembershipData::closeEvent(QCloseEvent* event) {
    if (current() == this) current() = nullptr;
    event->accept();
}

// The date shown is the file's last modification time in local time, not a date read from its
// contents.
void UpdateMembershipData::Event_Open() {
    const QFileInfo file(memberFilePath());
    if (file.exists()) {
        Dat_File_Date->setText(QStringLiteral("Current TRELK.dat file is dated: ") +
                               settings::abbreviatedDate(file.lastModified().toLocalTime().date()));
    } else {
        Dat_File_Date->setText(QStringLiteral("No TRELK.dat file currently exists"));
    }
    // One line: an address too long for the window is shortened in the middle
    // rather than cut off at both ends.
    const QString download = QStringLiteral("Download from: ") + Globals::G_TRELK_ZipFile_URL;
    // width() - 10 leaves 5 pixels free at each side of the 400-wide line.
    Download_URL->setText(Download_URL->fontMetrics().elidedText(download, Qt::ElideMiddle, width() - 10));
    // The member data file is read from the data folder, so the instructions name
    // it, shortened in the middle like the address when it is too long.
    const QString folder = Label3->fontMetrics().elidedText(QDir::toNativeSeparators(Globals::G_App_Parent),
                                                             Qt::ElideMiddle, width() - 10);
    Label3->setText(QStringLiteral("- Open the downloaded trelk.zip file\n"
                                   "- Read the info in the  ReadMe.txt file\n"
                                   "- Save the TRELK.dat in the data folder\n") +
                    folder + QStringLiteral("\n\nThen Press the \"Load\" Button Below"));
    // The status lines and Done stay hidden until a Load has run.
    Status_2->hide();
    Status_3->clear();
    PB_Done->hide();
}

void UpdateMembershipData::PB_Download_TRELK_Zip_File_Action() {
    platform::openUrlOrSay(QUrl(Globals::G_TRELK_ZipFile_URL));
}

void UpdateMembershipData::PB_Load_TRELK_DatFile_Action() {
    // The button is disabled while loading, so a second press cannot start another load. repaint()
    // paints at once, so the cleared state shows before the loader runs within this same call.
    PB_Load_TRELK_DatFile->setEnabled(false);
    Status_2->hide();
    Status_3->clear();
    PB_Done->hide();
    repaint();

    if (!QFileInfo::exists(memberFilePath())) {
        // This message names the default download address, not the one the user may have edited.
        platform::message(QStringLiteral("Unable to locate TRELK.dat File. Please download the Zip from ") +
                          Globals::Default_TRELK_ZipFile_URL + QStringLiteral(" and move the TRELK.dat file to ") +
                          QDir::toNativeSeparators(Globals::G_App_Parent));
    } else {
        Status_2->show();
        repaint();
        // The loader builds the new database beside the old one and swaps only
        // when it is complete, so a bad file leaves the old data in use.
        if (Globals::LoadMbrDB_From_Dat_File()) {
            // The number is formatted with the locale's grouping, for example 12345 shows as
            // "12,345" in a US locale.
            Status_3->setText(QStringLiteral("Max TRELK Number: ") + QLocale().toString(Globals::G_Max_Mbr_Nr));
            // The own number is looked up again only when a callsign is set. If that call is no
            // longer in the new data, G_My_TRELK_Nr becomes empty.
            if (!Globals::G_My_Callsign.isEmpty())
                Globals::G_My_TRELK_Nr = settings::memberNumberOfCall(Globals::G_My_Callsign).value_or(QString());
        }
    }

    // Emitted on every path: missing file, failed load or success.
    Q_EMIT loadFinished();
    // Whatever the outcome, Load is enabled again and Done is shown with the focus, so the
    // keyboard goes to it.
    PB_Load_TRELK_DatFile->setEnabled(true);
    PB_Load_TRELK_DatFile->show();
    PB_Done->setEnabled(true);
    PB_Done->show();
    PB_Done->setFocus();
    repaint();
}

void UpdateMembershipData::PB_Done_Action() { close(); }

namespace settings {

// The window is created and filled only if none is open; an open window keeps the texts its
// Event_Open wrote.
void showUpdateMembershipData() {
    class UpdateMembershipData& window = UpdateMembershipData();
    settings::bringToFront(&window);
}

}  // namespace settings
