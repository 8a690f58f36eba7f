// The anniversary-event QSO log window: the contacts selected in the main log list,
// in display order, written as a fixed-column text log.
#include <QPointer>
#include <QPushButton>

#include "app/globals.h"
#include "export/special_event_reports.h"
#include "loglist/log_list.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "ui/specialevent/anniversary_windows.h"

namespace {
// Turns null by itself once the closed window is deleted, so the next instance() builds a new one.
QPointer<AnniversaryQSOLogGenerator> openQsoLogWindow;  // cleared when the closed window is deleted
}

// The base class builds the window from these texts and layout numbers. createButton_ is its
// action button, kept here under this window's own name.
AnniversaryQSOLogGenerator::AnniversaryQSOLogGenerator()
    : AnniversaryEventWindow(
          {QStringLiteral("TRELK Anniversary QSO Log Generator"),
           QStringLiteral("TRELK Anniversary QSO Log Generator. Fill In the Information below."),
           QStringLiteral("Select (Highlight) the QSOs in the Log ListBox to be included and then press the "
                          "Create Log Button."),
           QStringLiteral("Create Log"), 60, 380, 215}) {
    PB_Create_Log = createButton_;
    connect(PB_Create_Log, &QPushButton::clicked, this, &AnniversaryQSOLogGenerator::PB_Create_Log_Action);
}

// opened() runs only for a newly created window; an open window is returned as it is.
AnniversaryQSOLogGenerator* AnniversaryQSOLogGenerator::instance() {
    if (!openQsoLogWindow) openQsoLogWindow = opened(new AnniversaryQSOLogGenerator());
    return openQsoLogWindow;
}

bool AnniversaryQSOLogGenerator::isOpen() { return !openQsoLogWindow.isNull(); }

// The checks run in order: event information, then selection, then writing. Every early return
// leaves the window open with its input intact, and it closes only after the file has been written
// and handed to openFileOrSay.
void AnniversaryQSOLogGenerator::PB_Create_Log_Action() {
    if (!AcceptAnniversaryInfo()) return;
    if (GetSelectedQSOs() == 0) {
        platform::message(QStringLiteral("No QSOs have been selected (Highlighted) in the Log List Box\nTry again."));
        return;
    }
    const QString path = CreateQSOReport();
    if (path.isEmpty()) return;
    platform::openFileOrSay(path, platform::FileOrigin::JustWritten);
    close();
}

// The selection is read again on every press, keeping column 0 of each selected row. A count of
// zero means nothing is chosen.
std::int64_t AnniversaryQSOLogGenerator::GetSelectedQSOs() {
    SelectedRows.clear();
    for (const int row : loglist::selectedRows()) SelectedRows << loglist::model().cell(row, 0);
    return SelectedRows.size();
}

// An empty path tells the caller nothing was written, whether the file choice was cancelled, the
// query failed or writing failed.
QString AnniversaryQSOLogGenerator::CreateQSOReport() {
    const QString path = ChooseReportFile(QStringLiteral("_log.txt"));
    if (path.isEmpty()) return {};
    QStringList lines;
    int skipped = 0;
    QString error;
    if (!exporting::BuildAnniversaryQSOLog(Globals::G_Log_DB, SelectedRows, Globals::G_Version,
                                           {QZ_Call, Op_Call, Op_Name, Sta_Loc}, lines, skipped, error)) {
        platform::message(QStringLiteral("AnniversaryQSOLogGenerator.CreateQSOReport: Database Retrieval Error: ") + error);
        return {};
    }
    if (!writeReport(path, lines)) return {};
    // Rows that no longer exist are counted rather than stopping the log, and they are reported
    // only after the file has been written.
    if (skipped > 0)
        platform::message(QStringLiteral("%1 selected QSO(s) no longer in the log were skipped.").arg(skipped));
    return path;
}
