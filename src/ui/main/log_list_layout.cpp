// The log list's on-screen layout from LogListColumns, the saved widths applied
// at start-up, and the widths read back for the settings file.
#include "ui/main/log_list_layout.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include "loglist/column_widths.h"
#include "loglist/log_list_columns.h"
#include "ui/main/main_window.h"

namespace mainwin {

using loglist::kColumnCount;
using loglist::LogListColumns;

// An empty name or "System" in any letter case gives the application font unchanged; any other
// name keeps the application font's size and style and replaces only its family.
QFont fontNamed(const QString& name) {
    if (name.isEmpty() || name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return QApplication::font();
    QFont f = QApplication::font();
    f.setFamily(name);
    return f;
}

void setColumnWidth(QTableView& view, int column, int width) {
    QHeaderView* h = view.horizontalHeader();
    // A width of 0 or below hides the column and fixes its resize mode, so the user cannot drag it
    // open again.
    if (width <= 0) {
        h->setSectionResizeMode(column, QHeaderView::Fixed);
        h->hideSection(column);
        return;
    }
    h->showSection(column);
    // The requested width passes through usableColumnWidth first; column 0 keeps whatever resize
    // mode it had, so it stays Fixed after layOutLogList.
    h->resizeSection(column, loglist::usableColumnWidth(column, width));
    if (column != loglist::Col_DBKey) h->setSectionResizeMode(column, QHeaderView::Interactive);
}

void layOutLogList(QTableView& view) {
    QHeaderView* h = view.horizontalHeader();
    h->setVisible(true);
    // The list-wide minimum would hold column 0 too; columns 1 to 20 get theirs
    // from keepMinimumWidths().
    h->setMinimumSectionSize(1);
    h->setSectionsClickable(true);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    h->setSectionResizeMode(QHeaderView::Interactive);
    // Every column is shown first; a column whose default width is 0 or less keeps its current
    // size.
    for (const auto& c : LogListColumns) {
        h->showSection(c.index);
        if (c.defaultWidth > 0) h->resizeSection(c.index, c.defaultWidth);
    }
    // Column 0 holds the key: hidden, never resized by the user.
    h->setSectionResizeMode(loglist::Col_DBKey, QHeaderView::Fixed);
    h->hideSection(loglist::Col_DBKey);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setShowGrid(true);
    view.setGridStyle(Qt::SolidLine);
}

void keepMinimumWidths(QTableView& view) {
    QHeaderView* h = view.horizontalHeader();
    // When a drag leaves a column between 1 and the minimum, it is pushed back to
    // kMinimumColumnWidth; size 0 (a hidden column) and column 0 are left alone. The resize inside
    // the handler emits sectionResized again, and that second call passes the check.
    QObject::connect(h, &QHeaderView::sectionResized, h, [h](int column, int, int newSize) {
        if (column != loglist::Col_DBKey && newSize > 0 && newSize < loglist::kMinimumColumnWidth)
            h->resizeSection(column, loglist::kMinimumColumnWidth);
    });
}

void applySavedWidths(QTableView& view, const QString& savedWidths) {
    QHeaderView* h = view.horizontalHeader();
    // Entries are applied in the order parsed, so a later entry for the same column overrides an
    // earlier one.
    for (const loglist::SavedWidth& s : loglist::parseColumnWidths(savedWidths)) {
        if (s.width == 0) {
            setColumnWidth(view, s.column, 0);
            continue;
        }
        // A width other than 0 leaves the column's resizability as it was.
        const auto mode = h->sectionResizeMode(s.column);
        h->showSection(s.column);
        h->resizeSection(s.column, loglist::usableColumnWidth(s.column, s.width));
        h->setSectionResizeMode(s.column, mode);
    }
}

QVector<Globals::Integer> columnWidths(const QTableView& view) {
    const QHeaderView* h = view.horizontalHeader();
    QVector<Globals::Integer> widths;
    // Entry c holds column c's width, 0 when hidden, so the vector has kColumnCount entries.
    for (int c = 0; c < kColumnCount; ++c) widths << (h->isSectionHidden(c) ? 0 : h->sectionSize(c));
    return widths;
}

}  // namespace mainwin

namespace Globals {

void InitializeLogWindow() {
    auto& w = Main();
    QTableView& view = *w.Main_ListBox_LogBook;
    view.setFont(mainwin::fontNamed(G_Font));
    // The row height is fitted after the font is set, and the saved widths come last so they
    // override the defaults from layOutLogList.
    w.fitRowHeight();
    mainwin::layOutLogList(view);
    w.Main_PushButton_Save_Log->setEnabled(false);
    w.Main_Label_LogFile->setText(QStringLiteral("NO LOG FILE"));
    w.Main_Label_MemberCount->setText(QStringLiteral("NO MEMBERSHIP DATA"));
    mainwin::applySavedWidths(view, G_LogListColumnWidths);
}

}  // namespace Globals
