#pragma once
// A grid of choosable rows: a click in column 0 of a row toggles its tick "√", and each column
// says which keys it takes when the clerk types into a cell. The lease forms list rent items so:
// the clerk ticks the items to settle or move and types amounts, notes or dates into the columns
// that take them.
//
// Column rules:
//   None     no key is taken and the cell never opens for editing (the default of every column)
//   Any      every key
//   Chars    only the given characters (with backspace, delete, the arrows and Enter), for example
//            digits and '-' for whole amounts, or digits, '-' and '.' for amounts with fen
// A ticked row takes no edit in any column (what was ticked is what is saved), unless the grid is
// told that ticked rows take edits (where the ticks only choose the rows whose typed values are
// saved). Enter on a cell of a column that takes keys ends its edit and reports `entered`, so the
// form can recompute the row and move on.
//
// The cells are texts. Rows are set whole (setRows) and read by text(row, column); the tick of a
// row is the text "√" of its column 0.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidget>

namespace quorin::ui {

struct TickColumnKeys {
    enum class Kind { None, Any, Chars };
    Kind kind = Kind::None;
    QString chars;

    static TickColumnKeys none() { return {}; }
    static TickColumnKeys any() { return {Kind::Any, {}}; }
    static TickColumnKeys only(const QString &allowed) { return {Kind::Chars, allowed}; }
    // digits and '-': whole amounts, signed
    static TickColumnKeys wholeAmount() { return only(QStringLiteral("0123456789-")); }
    // digits, '-' and '.': amounts with jiao and fen
    static TickColumnKeys amount() { return only(QStringLiteral("0123456789-.")); }

    // True when the typed text may go into the cell.
    bool takes(const QString &typed) const;
};

class TickGrid : public QTableWidget {
    Q_OBJECT
public:
    // The headers name the columns; column 0 is the tick column.
    explicit TickGrid(const QStringList &headers, QWidget *parent = nullptr);

    static QString tickMark() { return QStringLiteral("√"); }

    void setColumnKeys(int column, const TickColumnKeys &keys);
    // Whether a ticked row still takes the keys of its columns (by default it takes none).
    void setTickedRowsTakeEdits(bool take) { m_tickedRowsTakeEdits = take; }
    TickColumnKeys columnKeys(int column) const { return m_keys.value(column); }

    // Replaces every row; each row's texts start at column 1 (column 0 is left unticked).
    void setRows(const QList<QStringList> &rows);
    // No rows at all.
    void clearRows() { setRowCount(0); }

    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);

    bool isTicked(int row) const;
    // Ticks or unticks a row as a click would, reporting tickToggled when it changes.
    void setTicked(int row, bool ticked);
    // The ticked rows, top to bottom.
    QList<int> tickedRows() const;

signals:
    // A click on a row (any column).
    void rowClicked(int row, int column);
    // The tick of a row changed.
    void tickToggled(int row, bool ticked);
    // Enter ended the edit of a cell (or was pressed on a cell that takes keys).
    void entered(int row, int column);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QHash<int, TickColumnKeys> m_keys;
    bool m_tickedRowsTakeEdits = false;

    friend class TickGridDelegate;
    bool takesEdits(int row, int column) const;
    void cellClickedAt(int row, int column);
};

}  // namespace quorin::ui
