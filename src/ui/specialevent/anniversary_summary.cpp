// The anniversary-event summary report window: QSOs per band and the US states,
// Canadian provinces and DX countries of the whole log.
#include <QPointer>
#include <QPushButton>

#include "app/globals.h"
#include "export/special_event_reports.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "ui/specialevent/anniversary_windows.h"

namespace {
QPointer<AnniversarySummaryReport> openSummaryWindow;  // cleared when the closed window is deleted
}

// The three numbers place the instruction box at x 115 and 270 wide, so it spans 115 to 385 and is
// centred in the 500-wide window; 195 is the width of the hint beside the call popup.
AnniversarySummaryReport::AnniversarySummaryReport()
    : AnniversaryEventWindow(
          {QStringLiteral("TRELK Anniversary Summary Report Generator"),
           QStringLiteral("TRELK Anniversary Summary Report Generator."),
           QStringLiteral("This Tool will create an Anniversary Event Summary log from the entire log file."),
           QStringLiteral("Create Report"), 115, 270, 195}) {
    PB_Create_Report = createButton_;
    connect(PB_Create_Report, &QPushButton::clicked, this, &AnniversarySummaryReport::PB_Create_Report_Action);
}

AnniversarySummaryReport* AnniversarySummaryReport::instance() {
    // A null pointer, on first use or after the window closed and was deleted, builds a new window
    // through opened(), which runs Event_Open before show; an open window is returned as it is,
    // without being refilled.
    if (!openSummaryWindow) openSummaryWindow = opened(new AnniversarySummaryReport());
    return openSummaryWindow;
}

bool AnniversarySummaryReport::isOpen() { return !openSummaryWindow.isNull(); }

void AnniversarySummaryReport::PB_Create_Report_Action() {
    // Each step stops the action and leaves the window open: missing fields, no log, a cancelled
    // dialog or a failed write. Only after a written report is the file opened and the window
    // closed, which deletes it.
    if (!AcceptAnniversaryInfo()) return;
    const QString path = CreateSummaryReport();
    if (path.isEmpty()) return;
    platform::openFileOrSay(path, platform::FileOrigin::JustWritten);
    close();
}

QString AnniversarySummaryReport::CreateSummaryReport() {
    if (!Globals::G_Log_DB) {
        platform::message(QStringLiteral("There is No Log File Currently Open"));
        return {};
    }
    const QString path = ChooseReportFile(QStringLiteral("_summary.txt"));
    if (path.isEmpty()) return {};
    QStringList lines;
    QString error;
    // The four values are the properties that AcceptAnniversaryInfo has just copied from the
    // controls; on failure the builder's error text is added to the message.
    if (!exporting::BuildAnniversarySummary(Globals::G_Log_DB, {QZ_Call, Op_Call, Op_Name, Sta_Loc}, lines, error)) {
        platform::message(QStringLiteral("AnniversarySummaryReport.CreateSummaryReport: Database Retrieval Error: ") + error);
        return {};
    }
    if (!writeReport(path, lines)) return {};
    return path;
}
