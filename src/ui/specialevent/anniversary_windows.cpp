// The anniversary-event form shared by the QSO log and summary report windows: its
// controls, the information file "AnniversaryInfo.txt" and the report save dialog.
#include "ui/specialevent/anniversary_windows.h"

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

#include "app/file_types.h"
#include "app/globals.h"
#include "export/export_file.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "platform/save_file.h"
#include "ui/common/program_font.h"
#include "ui/common/upper_case_validator.h"
#include "ui/common/window_place.h"

namespace {

const QString kInfoFileName = QStringLiteral("AnniversaryInfo.txt");

// Both anniversary windows read and write this same file in Globals::G_App_Parent.
QString infoFilePath() { return QDir(Globals::G_App_Parent).filePath(kInfoFileName); }

// A value kept on one line of the information file.
QString singleLine(QString value) {
    // Save writes one "Key: value" line per value and Load reads line by line, so a line break
    // inside a value would cut it short and put the rest on a line of its own.
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}

QLabel* makeLabel(QWidget* parent, const QString& text, int x, int y, int w, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 25);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// A centred heading whose text is wider than its box in the font at hand grows about
// its centre up to the window's edges; still too wide, it wraps into the free space
// above the first row of the form instead of losing letters at both ends.
void fitHeading(QLabel* heading, int windowWidth, int firstRowTop) {
    constexpr int edge = 5;
    const int needed = heading->fontMetrics().horizontalAdvance(heading->text()) + 2;
    if (needed <= heading->contentsRect().width()) return;
    // Worked example in the 500-wide window: a 480-pixel text in the 460-wide box gets width
    // min(480, 490) = 480 at x (500 - 480) / 2 = 10 and needs no wrap; a 600-pixel text gets 490
    // at x 5 and wraps.
    const int width = std::min(needed, windowWidth - 2 * edge);
    heading->setGeometry((windowWidth - width) / 2, heading->y(), width, heading->height());
    if (needed <= width) return;
    heading->setWordWrap(true);
    const int height = heading->heightForWidth(width);
    // The wrapped label's bottom stays at or above firstRowTop and its top never goes above 0:
    // with the heading at y 20, firstRowTop 60 and a wrapped height of 50, top is max(0, min(20,
    // 10)) = 10.
    const int top = std::max(0, std::min(heading->y(), firstRowTop - height));
    heading->setGeometry(heading->x(), top, width, height);
}

// The row labels share one left edge and end their text a clear gap before the
// fields' column; a text too wide for that (the bold "Special Event Call:" in a
// common system font) moves the whole column left rather than touching its field.
void keepGapBeforeFields(const std::initializer_list<QLabel*> labels, int fieldsLeft) {
    constexpr int gap = 8;
    int widest = 0;
    // The widest text decides for every label, so their left edges stay together.
    for (const QLabel* l : labels) widest = std::max(widest, l->fontMetrics().horizontalAdvance(l->text()));
    for (QLabel* l : labels) {
        // With fields at 145 and a gap of 8, a widest text of 130 gives min(20, 7) = 7 and moves
        // every label from 20 to 7; a widest of 110 gives min(20, 27) = 20 and nothing moves.
        const int left = std::max(0, std::min(l->x(), fieldsLeft - gap - widest));
        l->move(left, l->y());
    }
}

}  // namespace

AnniversaryEventWindow::AnniversaryEventWindow(const Texts& texts)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    // The window deletes itself when closed, which is what sets the summary window's QPointer back
    // to null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts.title);
    // fitHeading below measures against this fixed width of 500.
    setFixedSize(500, 300);

    Label1 = makeLabel(this, QStringLiteral("Special Event Call:"), 20, 60, 125, true);
    Label2 = makeLabel(this, QStringLiteral("Operator Call:"), 20, 95, 125, true);
    Label3 = makeLabel(this, QStringLiteral("Operator Name:"), 20, 130, 125, true);
    Label4 = makeLabel(this, QStringLiteral("Station Location:"), 20, 166, 125, true);
    TF_Op_Call = new QLineEdit(this);
    TF_Op_Call->setGeometry(145, 95, 80, 25);
    // The validator has the field as its parent, so it is deleted with the field.
    TF_Op_Call->setValidator(new ui::UpperCaseValidator(TF_Op_Call));
    TF_Op_Name = new QLineEdit(this);
    TF_Op_Name->setGeometry(145, 130, 150, 25);
    TF_Sta_Loc = new QLineEdit(this);
    TF_Sta_Loc->setGeometry(145, 165, 150, 25);
    Label6 = makeLabel(this, QStringLiteral("Your Callsign"), 245, 94, 125, false);
    Label7 = makeLabel(this, QStringLiteral("First and Last Name"), 320, 130, 150, false);
    Label8 = makeLabel(this, QStringLiteral("City, State"), 320, 165, 100, false);
    Label9 = makeLabel(this, texts.heading, 20, 20, 460, true);
    Label9->setAlignment(Qt::AlignCenter);
    // Label1's top (60) marks the first form row, the lowest a wrapped heading may reach.
    fitHeading(Label9, width(), Label1->y());
    Label10 = makeLabel(this, texts.instruction, texts.instructionLeft, 205, texts.instructionWidth, true);
    // makeLabel gives a height of 25; the instruction box is made 50 high to leave room for its
    // wrapped text.
    Label10->resize(texts.instructionWidth, 50);
    Label10->setAlignment(Qt::AlignCenter);
    Label10->setWordWrap(true);

    createButton_ = new QPushButton(texts.buttonCaption, this);
    createButton_->setGeometry(175, 258, 150, 22);
    QFont bold = createButton_->font();
    bold.setBold(true);
    createButton_->setFont(bold);
    createButton_->setDefault(true);
    // Return in a field presses the Create button, as in a dialog.
    for (QLineEdit* field : {TF_Op_Call, TF_Op_Name, TF_Sta_Loc})
        connect(field, &QLineEdit::returnPressed, createButton_, &QPushButton::click);

    PU_QZ_Call = new QComboBox(this);
    PU_QZ_Call->setGeometry(145, 60, 80, 25);
    Label5 = makeLabel(this, QStringLiteral("Select Special Event Callsign"), 245, 60, texts.hintWidth, false);
    // This must run after the popup exists, because the fields' left edge (145) is read from it.
    keepGapBeforeFields({Label1, Label2, Label3, Label4}, PU_QZ_Call->x());

    // Tab runs through operator call, name, location, the Create button, then the event call
    // popup.
    setTabOrder(TF_Op_Call, TF_Op_Name);
    setTabOrder(TF_Op_Name, TF_Sta_Loc);
    setTabOrder(TF_Sta_Loc, createButton_);
    setTabOrder(createButton_, PU_QZ_Call);

    // The frame, title bar included, centred on the screen.
    ui::centreOver(this, nullptr);
}

void AnniversaryEventWindow::Event_Open() {
    for (QWidget* w : std::initializer_list<QWidget*>{PU_QZ_Call, TF_Op_Call, TF_Op_Name, TF_Sta_Loc})
        ui::applyProgramFont(w);
    // The file is read first so that QZ_Call holds the saved call when the popup is filled below.
    LoadAnnivaersaryInfo();
    PU_QZ_Call->clear();
    int selected = -1;
    for (const QString& call : Globals::G_QZ_Calls) {
        PU_QZ_Call->addItem(call);
        // Case is ignored when matching the saved call; with no match, selected stays -1 and the
        // popup shows no choice, so AcceptAnniversaryInfo refuses until a call is picked.
        if (QZ_Call.compare(call, Qt::CaseInsensitive) == 0) selected = PU_QZ_Call->count() - 1;
    }
    PU_QZ_Call->setCurrentIndex(selected);
    TF_Op_Call->setText(Op_Call);
    TF_Op_Name->setText(Op_Name);
    TF_Sta_Loc->setText(Sta_Loc);
}

void AnniversaryEventWindow::LoadAnnivaersaryInfo() {
    QFile file(infoFilePath());
    // A missing or unreadable file leaves the four properties as they were.
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QTextStream in(&file);
    const std::pair<const char*, QString*> keys[] = {
        {"QZ Call:", &QZ_Call}, {"OP Call:", &Op_Call}, {"OP Name:", &Op_Name}, {"Station Location:", &Sta_Loc}};
    while (!in.atEnd()) {
        const QString line = in.readLine();
        for (const auto& [key, property] : keys) {
            // The key test ignores case, so the "Op Call:" lines that SaveAnniversaryInfo writes
            // match "OP Call:"; lines with no key, such as the title and the blank line, are
            // skipped, and a repeated key keeps its last value.
            if (line.startsWith(QLatin1String(key), Qt::CaseInsensitive)) {
                *property = line.mid(line.indexOf(QLatin1Char(':')) + 1).trimmed();
                break;
            }
        }
    }
}

void AnniversaryEventWindow::copyControlsToProperties() {
    // A popup with nothing selected (index -1) gives an empty call rather than any leftover text.
    QZ_Call = PU_QZ_Call->currentIndex() >= 0 ? PU_QZ_Call->currentText() : QString();
    Op_Call = TF_Op_Call->text();
    Op_Name = TF_Op_Name->text();
    Sta_Loc = TF_Sta_Loc->text();
}

bool AnniversaryEventWindow::SaveAnniversaryInfo() {
    copyControlsToProperties();
    // The whole text is built in memory and handed to writeWholeFile in one piece.
    QByteArray bytes;
    QTextStream out(&bytes, QIODevice::WriteOnly);
    out << "TRELK Anniversary Event Information\n"
        << "\n"
        << "QZ Call: " << singleLine(QZ_Call) << "\n"
        << "Op Call: " << singleLine(Op_Call) << "\n"
        << "Op Name: " << singleLine(Op_Name) << "\n"
        << "Station Location: " << singleLine(Sta_Loc) << "\n";
    out.flush();
    // True only for the Written outcome; every other outcome gives false.
    return platform::writeWholeFile(infoFilePath(), bytes) == platform::WriteOutcome::Written;
}

bool AnniversaryEventWindow::AcceptAnniversaryInfo() {
    copyControlsToProperties();
    // The test runs on the values copied just now, so an empty field stops the action before the
    // file is rewritten.
    if (QZ_Call.isEmpty() || Op_Call.isEmpty() || Op_Name.isEmpty() || Sta_Loc.isEmpty()) {
        platform::message(QStringLiteral("Please fill in ALL Requested Fields and try again"));
        return false;
    }
    SaveAnniversaryInfo();
    return true;
}

QString AnniversaryEventWindow::ChooseReportFile(const QString& suffix) {
    // Only the first "/" of the event call becomes "-", while every "/" and "\" of the operator
    // call does: "K1A/5" and "W2XY/P" with the suffix "_summary.txt" give
    // "K1A-5_W2XY-P_summary.txt".
    QString qzName = QZ_Call;
    const qsizetype slash = qzName.indexOf(QLatin1Char('/'));
    if (slash >= 0) qzName[slash] = QLatin1Char('-');
    QString opName = Op_Call;
    opName.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    // The suggested file goes beside the open log file, or into the data folder when no log file
    // is named.
    const QString folder = Globals::G_Log_File.isEmpty() ? Globals::G_App_Parent
                                                        : QFileInfo(Globals::G_Log_File).absolutePath();
    return platform::chooseSaveFile(QStringLiteral("Create Anniversary Log Text File"),
                                    QDir(folder).filePath(qzName + QLatin1Char('_') + opName + suffix),
                                    FileTypes::FilterOf(FileTypes::Text()));
}

bool AnniversaryEventWindow::writeReport(const QString& path, const QStringList& lines) {
    return exporting::WriteExportFile(path, lines);
}
