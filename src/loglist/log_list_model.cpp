// The log list's table model: rows of 21 cell texts, stable text sort by one
// column, per-row looks, and a key-to-row index rebuilt only when rows move.
#include "loglist/log_list_model.h"

#include <QFont>
#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

namespace loglist {

// Cells are packed in column order, each starting where the previous one ended, so cell c spans
// starts_[c] to ends_[c] in text_; an empty text gives a cell whose start equals its end.
PackedRow::PackedRow(const LogRowCells& cells) {
    for (const QString& c : cells) {
        beginCell();
        append(QStringView(c));
        endCell();
    }
}

QString PackedRow::text(int column) const {
    // Once setRowNumber has given a number, column 1 ignores its stored text: 42 shows as "00042",
    // while 123456 keeps all six digits.
    if (column == Col_RowNr && number_ >= 0) return QStringLiteral("%1").arg(number_, 5, 10, QLatin1Char('0'));
    const QUtf8StringView c = cell(column);
    return QString::fromUtf8(c.data(), c.size());
}

LogListModel::LogListModel(QObject* parent) : QAbstractTableModel(parent) {}

int LogListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LogListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant LogListModel::data(const QModelIndex& index, int role) const {
    // An invalid index, or one outside the rows or columns, gets an empty variant for every role.
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()) || index.column() >= kColumnCount)
        return {};
    const auto row = static_cast<size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return rows_[row].text(index.column());
    case Qt::TextAlignmentRole:
        return static_cast<int>(LogListColumns[static_cast<size_t>(index.column())].alignment.toInt());
    case Qt::FontRole:
        // Rows that never had a look read as not bold and with no colour, so the view's defaults
        // apply.
        if (rowBold(index.row())) {
            QFont f;
            f.setBold(true);  // only the weight is set: the view's own font supplies the rest
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        if (const QColor c = rowColour(index.row()); c.isValid()) return c;
        return {};
    default:
        return {};
    }
}

QVariant LogListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
    if (role == Qt::DisplayRole) return QString::fromLatin1(LogListColumns[static_cast<size_t>(section)].heading);
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(LogListColumns[static_cast<size_t>(section)].alignment.toInt());
    return {};
}

Qt::ItemFlags LogListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Column 0 (the hidden key) or an out-of-range column returns before the kept column changes. With
// fewer than two rows the column is still kept for resort(), but no layout signal is sent.
void LogListModel::sort(int column, Qt::SortOrder order) {
    if (column < 1 || column >= kColumnCount) return;
    sortColumn_ = column;
    sortOrder_ = order;
    if (rows_.size() < 2) return;

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> order_(rows_.size());
    std::iota(order_.begin(), order_.end(), 0);
    // Row numbers are made on demand; other cells are compared where they lie.
    std::vector<std::string> numbers;
    // Row numbers exist only as text built on demand, so each is built once here rather than on
    // every comparison.
    if (column == Col_RowNr)
        for (const PackedRow& r : rows_) numbers.push_back(r.text(Col_RowNr).toStdString());
    // UTF-8 byte order is the order of the characters' code points.
    const auto textOf = [&](int r) {
        if (column == Col_RowNr) return std::string_view(numbers[static_cast<size_t>(r)]);
        const QUtf8StringView v = rows_[static_cast<size_t>(r)].cell(column);
        return std::string_view(v.data(), static_cast<size_t>(v.size()));
    };
    // Descending order tests c > 0 rather than reversing an ascending result, so equal texts keep
    // their earlier order in both directions.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const int c = textOf(a).compare(textOf(b));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    // newPos maps an old row to its new row: if order_ is {2,0,1}, old row 2 moves to 0, row 0 to
    // 1 and row 1 to 2, giving newPos {1,2,0}.
    std::vector<int> newPos(rows_.size());
    std::vector<PackedRow> sorted;
    std::vector<Look> sortedLooks;
    sorted.reserve(rows_.size());
    sortedLooks.reserve(looks_.size());
    for (size_t i = 0; i < order_.size(); ++i) {
        const auto from = static_cast<size_t>(order_[i]);
        newPos[from] = static_cast<int>(i);
        sorted.push_back(std::move(rows_[from]));
        // Looks move only when they exist, which keeps looks_ either empty or one per row.
        if (!looks_.empty()) sortedLooks.push_back(std::move(looks_[from]));
    }
    rows_ = std::move(sorted);
    looks_ = std::move(sortedLooks);
    // Every row may now sit at another position, so the key-to-row index is rebuilt on the next
    // rowOfKey.
    invalidateKeyIndex();

    // Selection and current row are persistent indexes: move them with their rows.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    // Each persistent index is moved to its row's new position in the same column.
    for (const QModelIndex& i : from)
        to << index(newPos[static_cast<size_t>(i.row())], i.column());
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void LogListModel::resort() {
    // sortColumn_ is -1 after clearSort and never 0, so this sorts only after the user picked a
    // column.
    if (sortColumn_ > 0) sort(sortColumn_, sortOrder_);
}

void LogListModel::clearSort() {
    sortColumn_ = -1;
    sortOrder_ = Qt::AscendingOrder;
}

void LogListModel::resetRows(const std::vector<LogRowCells>& rows) {
    std::vector<PackedRow> packed;
    packed.reserve(rows.size());
    for (const auto& cells : rows) packed.emplace_back(cells);
    resetRows(std::move(packed));
}

// The kept sort column survives a reset while the rows arrive unsorted; the caller re-applies it
// with resort().
void LogListModel::resetRows(std::vector<PackedRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    looks_.clear();
    invalidateKeyIndex();
    endResetModel();
}

void LogListModel::clear() {
    beginResetModel();
    rows_.clear();
    looks_.clear();
    invalidateKeyIndex();
    endResetModel();
}

void LogListModel::appendRow(LogRowCells cells) {
    const int at = static_cast<int>(rows_.size());
    beginInsertRows({}, at, at);
    rows_.emplace_back(cells);
    // Once any row has a look, a new row gets a default one so the one-per-row rule holds.
    if (!looks_.empty()) looks_.emplace_back();
    // A valid index is kept up to date here; an invalid one is rebuilt whole on the next lookup. A
    // key already present keeps its earlier row, as in a rebuild.
    if (keyIndexValid_) {
        const qint64 key = keyAt(at);
        if (key >= 0 && !keyIndex_.contains(key)) keyIndex_.insert(key, at);
    }
    endInsertRows();
}

QString LogListModel::cell(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= kColumnCount) return {};
    return rows_[static_cast<size_t>(row)].text(column);
}

qint64 LogListModel::keyAt(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return -1;
    bool ok = false;
    const QUtf8StringView k = rows_[static_cast<size_t>(row)].cell(Col_DBKey);
    // The text is read as a number and the fraction dropped: "12.7" gives 12, while "abc" or an
    // empty cell gives -1.
    const double v = QByteArray::fromRawData(k.data(), k.size()).toDouble(&ok);
    return ok ? static_cast<qint64>(v) : -1;
}

int LogListModel::rowOfKey(qint64 key) const {
    // The index is built lazily on the first lookup after rows move, which is why it is mutable
    // inside this const method.
    if (!keyIndexValid_) {
        keyIndex_.clear();
        keyIndex_.reserve(static_cast<qsizetype>(rows_.size()));
        for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
            const qint64 k = keyAt(r);
            // Negative keys are never indexed, so looking one up returns -1.
            if (k >= 0 && !keyIndex_.contains(k)) keyIndex_.insert(k, r);  // the first row holding a key wins
        }
        keyIndexValid_ = true;
    }
    return keyIndex_.value(key, -1);
}

void LogListModel::setRowBold(int row, bool bold) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    lookOf(row)->bold = bold;
    Q_EMIT dataChanged(index(row, 0), index(row, kColumnCount - 1), {Qt::FontRole});
}

LogListModel::Look* LogListModel::lookOf(int row) {
    // The first look set on any row gives every row a default look, so row indexes line up with
    // looks_.
    if (looks_.size() < rows_.size()) looks_.resize(rows_.size());
    return &looks_[static_cast<size_t>(row)];
}

bool LogListModel::rowBold(int row) const {
    return row >= 0 && row < static_cast<int>(looks_.size()) && looks_[static_cast<size_t>(row)].bold;
}

void LogListModel::setRowColour(int row, const QColor& colour) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    lookOf(row)->colour = colour;
    Q_EMIT dataChanged(index(row, 0), index(row, kColumnCount - 1), {Qt::ForegroundRole});
}

QColor LogListModel::rowColour(int row) const {
    if (row < 0 || row >= static_cast<int>(looks_.size())) return {};
    return looks_[static_cast<size_t>(row)].colour;
}

void LogListModel::clearRowStyles() {
    // With no rows there are no cells to update and no signal is sent. Otherwise the looks are
    // dropped and every cell's font and colour are signalled as changed.
    if (rows_.empty()) return;
    looks_.clear();
    Q_EMIT dataChanged(index(0, 0), index(static_cast<int>(rows_.size()) - 1, kColumnCount - 1),
                       {Qt::FontRole, Qt::ForegroundRole});
}

}  // namespace loglist
