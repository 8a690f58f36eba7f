// The GMT correction dialog: its controls, the one-second clock tick, Test It,
// Save and Cancel.
#include "ui/settings/gmt_correction.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <climits>
#include <cmath>

#include "app/globals.h"
#include "app/settings.h"
#include "platform/clock.h"
#include "ui/common/window_place.h"
#include "ui/settings/settings_support.h"
#include "ui/settings/settings_windows.h"

namespace {

// The single open dialog, held as a QPointer so it reads null once the dialog is deleted on close.
QPointer<class SetGMTCorrectionFactor>& current() {
    static QPointer<class SetGMTCorrectionFactor> dialog;
    return dialog;
}

// Right-aligned in a 95-wide column starting at x=20, so each label ends just before its field at
// x=125.
QLabel* rightLabel(QWidget* parent, const char* text, int top) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(20, top, 95, 24);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton* button(QWidget* parent, const char* caption, const QRect& box) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setGeometry(box);
    b->setAutoDefault(true);
    return b;
}

QString shownMoment(const QDateTime& moment) {
    return settings::abbreviatedDate(moment.date()) + QStringLiteral(" at ") + settings::longTime(moment);
}

}  // namespace

// On first use the three field Open handlers set the fonts before Event_Open loads the saved
// correction. An open dialog is returned as it is. Nothing here shows the window.
class SetGMTCorrectionFactor& SetGMTCorrectionFactor() {
    if (!current()) {
        auto* dialog = new class SetGMTCorrectionFactor();
        current() = dialog;
        dialog->TF_GMT_Correction_Open();
        dialog->TF_PC_Time_Open();
        dialog->TF_GMT_Time_Open();
        dialog->Event_Open();
    }
    return *current();
}

class SetGMTCorrectionFactor* SetGMTCorrectionFactor::openInstance() { return current(); }

// The timer starts here, but its first timeout comes one second later, so the two clock fields
// stay blank until then. It ticks until closeEvent stops it.
SetGMTCorrectionFactor::SetGMTCorrectionFactor() : QWidget(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("SetGMTCorrectionFactor"));
    setWindowTitle(QStringLiteral(" Set GMT Correction Factor"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(550, 200);
    ui::centreOverFrontWindow(this);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    TF_GMT_Correction = new QLineEdit(this);
    TF_GMT_Correction->setGeometry(125, 20, 80, 24);
    settings::keepSingleLine(TF_GMT_Correction);
    Label1 = rightLabel(this, "Correction:", 20);
    Label2 = rightLabel(this, "PC Time:", 60);
    Label3 = rightLabel(this, "GMT Time:", 100);
    TF_PC_Time = new QLineEdit(this);
    TF_PC_Time->setGeometry(125, 60, 400, 24);
    TF_GMT_Time = new QLineEdit(this);
    TF_GMT_Time->setGeometry(125, 100, 400, 24);
    // Disabled, the clock fields are display only and take no keyboard focus.
    for (QLineEdit* clock : {TF_PC_Time, TF_GMT_Time}) {
        clock->setEnabled(false);
        QFont bold = clock->font();
        bold.setBold(true);
        clock->setFont(bold);
    }
    PB_Test = button(this, "Test It", {220, 19, 100, 26});
    PB_Save = button(this, "Save", {125, 150, 80, 26});
    PB_Cancel = button(this, "Cancel", {220, 150, 100, 26});
    setTabOrder(TF_GMT_Correction, PB_Test);
    setTabOrder(PB_Test, PB_Save);
    setTabOrder(PB_Save, PB_Cancel);

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
    connect(PB_Test, &QPushButton::clicked, this, [this] { PB_Test_Action(); });
    connect(PB_Save, &QPushButton::clicked, this, [this] { PB_Save_Action(); });
    connect(PB_Cancel, &QPushButton::clicked, this, [this] { PB_Cancel_Action(); });
    Timer1->start();
}

SetGMTCorrectionFactor::~SetGMTCorrectionFactor() {
    if (current() == this) current() = nullptr;
}

// Stopping the timer first keeps a tick from running while the dialog is being deleted.
void SetGMTCorrectionFactor::closeEvent(QCloseEvent* event) {
    Timer1->stop();
    if (current() == this) current() = nullptr;
    event->accept();
}

// Turns the typed text into a correction in hours, or 0.0 when it cannot be used. With a ","
// decimal mark, "2,5" becomes "2.5" before the leading number is read, giving 2.5.
double SetGMTCorrectionFactor::correctionFromText(const QString& text) {
    // The field shows the user's decimal mark; "." is read as well.
    QString typed = text;
    const QString mark = QLocale().decimalPoint();
    if (!mark.isEmpty() && mark != QStringLiteral(".")) typed.replace(mark, QStringLiteral("."));
    const double value = app::LeadingNumber(typed);
    // The clock works in whole seconds held in an int: anything beyond that (or
    // not a number at all) is no usable correction.
    constexpr double limitHours = static_cast<double>(INT_MAX) / 3600.0;
    // The limit is INT_MAX/3600, about 596523.2 hours. Both this check and a non-finite value fall
    // back to 0.0, the same as no correction.
    if (!std::isfinite(value) || std::fabs(value) > limitHours) return 0.0;
    // One decimal, so the value shown, the value in force and the value the
    // settings file keeps are the same number.
    return std::round(value * 10.0) / 10.0;
}

void SetGMTCorrectionFactor::TF_GMT_Correction_Open() { TF_GMT_Correction->setFont(settings::fontNamed(Globals::G_Font)); }

void SetGMTCorrectionFactor::TF_PC_Time_Open() {
    QFont font = settings::fontNamed(Globals::G_Font);
    font.setBold(true);
    TF_PC_Time->setFont(font);
}

void SetGMTCorrectionFactor::TF_GMT_Time_Open() {
    QFont font = settings::fontNamed(Globals::G_Font);
    font.setBold(true);
    TF_GMT_Time->setFont(font);
}

// GMT_Correction is a working copy that starts at the saved value. Test It changes only this copy;
// Save alone writes it to the global.
void SetGMTCorrectionFactor::Event_Open() {
    GMT_Correction = Globals::G_GMT_Correction;
    TF_GMT_Correction->setText(app::FormatGmtCorrection(Globals::G_GMT_Correction));
}

// The first line shows the plain clock at offset 0, in local time. The second uses the working
// correction, so a tested value appears on the next tick even before it is saved.
void SetGMTCorrectionFactor::Timer1_Action() {
    const QDateTime pc = platform::nowAtOffset(0.0).toLocalTime();
    const QDateTime corrected = platform::nowAtOffset(GMT_Correction);
    TF_PC_Time->setText(shownMoment(pc));
    TF_GMT_Time->setText(shownMoment(corrected));
}

// The field is rewritten with the value now in force. For example, "5.47" rounds to 5.5, and text
// that is not a number shows as 0.
void SetGMTCorrectionFactor::PB_Test_Action() {
    GMT_Correction = correctionFromText(TF_GMT_Correction->text());
    TF_GMT_Correction->setText(app::FormatGmtCorrection(GMT_Correction));
}

// Save stores the last tested value, not the field's current text. An edit made without pressing
// Test It is not saved.
void SetGMTCorrectionFactor::PB_Save_Action() {
    Globals::G_GMT_Correction = GMT_Correction;
    Globals::SaveIniFile();
    close();
}

// Cancel and the close button both leave the global correction and the settings file as they were.
void SetGMTCorrectionFactor::PB_Cancel_Action() { close(); }

namespace settings {

// Builds the dialog when none is open, then hands it to bringToFront.
void showGMTCorrection() {
    class SetGMTCorrectionFactor& dialog = SetGMTCorrectionFactor();
    settings::bringToFront(&dialog);
}

}  // namespace settings
