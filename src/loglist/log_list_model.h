// The log list's data: a table model of 21 text columns per contact, with an
// optional bold or coloured look per row, sorted as text on the user's request.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "loglist/log_list_columns.h"

namespace loglist {

using LogRowCells = std::array<QString, kColumnCount>;

// One row's 21 cell texts packed into one UTF-8 string: cell c is the text
// between its start and end offsets. One allocation per row and no conversion
// until a cell is shown keep a large fill fast.
class PackedRow {
public:
    PackedRow() { text_.reserve(160); }
    explicit PackedRow(const LogRowCells& cells);
    // Cells are appended in column order: start a cell, append its text parts.
    void beginCell() {
        const auto c = static_cast<size_t>(next_++);
        starts_[c] = ends_[c] = static_cast<quint32>(text_.size());
    }
    void append(QStringView part) { text_.append(part.toUtf8()); }
    void append(QUtf8StringView part) { text_.append(part.data(), part.size()); }
    void append(char c) { text_.append(c); }
    void endCell() { ends_[static_cast<size_t>(next_ - 1)] = static_cast<quint32>(text_.size()); }
    // The text of a stored cell (not the row number once setRowNumber gave one).
    QUtf8StringView cell(int column) const {
        const auto c = static_cast<size_t>(column);
        return QUtf8StringView(text_.constData() + starts_[c], ends_[c] - starts_[c]);
    }
    // Gives the row its number: column 1 then shows it as "00000" (at least
    // five digits) in place of a stored text. Lets a fill number rows after
    // putting them in order.
    void setRowNumber(qint64 number) { number_ = number; }
    // The text of any cell as the list shows it.
    QString text(int column) const;

private:
    friend class PackedRowBuilder;
    struct NoReserve {};
    explicit PackedRow(NoReserve) {}
    QByteArray text_;
    qint64 number_ = -1;
    std::array<quint32, kColumnCount> starts_{};
    std::array<quint32, kColumnCount> ends_{};
    int next_ = 0;
};

// Builds packed rows part by part in one buffer kept from row to row; each row
// then takes its text in one allocation of the exact size.
class PackedRowBuilder {
public:
    void beginCell() {
        const auto c = static_cast<size_t>(next_++);
        starts_[c] = ends_[c] = static_cast<quint32>(buffer_.size());
    }
    void append(QUtf8StringView part) { buffer_.append(part.data(), static_cast<size_t>(part.size())); }
    void append(QStringView part) { append(QUtf8StringView(part.toUtf8())); }
    void append(char c) { buffer_.push_back(c); }
    void endCell() { ends_[static_cast<size_t>(next_ - 1)] = static_cast<quint32>(buffer_.size()); }
    // The row of every cell appended since the last take(); the builder starts afresh.
    PackedRow take() {
        PackedRow row{PackedRow::NoReserve{}};
        row.text_ = QByteArray(buffer_.data(), static_cast<qsizetype>(buffer_.size()));
        row.starts_ = starts_;
        row.ends_ = ends_;
        row.next_ = next_;
        buffer_.clear();
        starts_ = {};
        ends_ = {};
        next_ = 0;
        return row;
    }

private:
    std::string buffer_;
    std::array<quint32, kColumnCount> starts_{};
    std::array<quint32, kColumnCount> ends_{};
    int next_ = 0;
};

class LogListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LogListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Sorts the rows by the cell texts of one column (stable, so equal texts keep
    // their order). Column 0 or below leaves the rows as they are. The column
    // and order are kept for resort(); selection and current row follow the rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The column the user sorted by (-1 while unsorted) and its direction.
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }
    // Sorts again by the kept column when it is above 0; otherwise nothing.
    void resort();
    // Forgets the user's sort (a new window or a test starts unsorted).
    void clearSort();

    // Replaces every row at once (one model reset; views redraw once).
    void resetRows(const std::vector<LogRowCells>& rows);
    void resetRows(std::vector<PackedRow> rows);
    void clear();
    // Appends one row at the end.
    void appendRow(LogRowCells cells);

    // The text of a cell; empty outside the table.
    QString cell(int row, int column) const;
    // The numeric value of column 0 with any fraction dropped; -1 when the text
    // is not a number or the row does not exist.
    qint64 keyAt(int row) const;
    // The row whose column 0 holds this key; -1 when none. Constant time.
    int rowOfKey(qint64 key) const;

    // Row looks, for tools that mark rows (a search hit, a special-event contact).
    // The fill and the row formatter set none; resetRows() and clear() drop them.
    void setRowBold(int row, bool bold);
    bool rowBold(int row) const;
    void setRowColour(int row, const QColor& colour);  // invalid colour = the view's own
    QColor rowColour(int row) const;
    void clearRowStyles();

private:
    // A row's look; kept beside the rows only once some row has one, so a fill
    // hands its rows over as they are.
    struct Look {
        bool bold = false;
        QColor colour;
    };
    Look* lookOf(int row);  // makes room for every row's look
    void invalidateKeyIndex() { keyIndexValid_ = false; }
    std::vector<PackedRow> rows_;
    std::vector<Look> looks_;  // empty, or one per row
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    mutable QHash<qint64, int> keyIndex_;
    mutable bool keyIndexValid_ = false;
};

}  // namespace loglist
