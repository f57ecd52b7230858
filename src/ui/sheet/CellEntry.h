#pragma once
// Typing into a sheet's cells as a clerk does: a double-click, F2 or simply typing opens the cell
// for its value. A cell that takes no typing (a computed cell, a label, a row sealed by its unit)
// opens nothing and says why instead, so a clerk is never left wondering why nothing happens; nor
// is it drawn in the green of the cells to fill.

#include <QString>
#include <QStyledItemDelegate>
#include <functional>

class QTableWidget;

namespace quorin::ui {

// Why the cell takes no typing; an empty text: it takes it.
using CellRefusal = std::function<QString(int row, int column)>;
// Shows the refusal to the clerk (the form's notice).
using CellNotice = std::function<void(const QString &message)>;

class CellEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CellEntryDelegate(CellRefusal refusal, CellNotice notice, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    // A cell that takes no typing is not drawn in the layout's colour of the cells to fill.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    CellRefusal m_refusal;
    CellNotice m_notice;
};

// Opens the grid's cells to typing (double-click, F2, any key) through the refusal: the input
// cells take the value typed, the others say why they do not. Without a notice the refusal is told
// by the form the grid is on. A grid whose double-click does something else (picks the cell for a
// query) opens on F2 and typing only.
enum class DoubleClickTypes { Yes, No };
void OpenCellsToTyping(QTableWidget *grid, CellRefusal refusal, CellNotice notice = {},
                       DoubleClickTypes doubleClick = DoubleClickTypes::Yes);

}  // namespace quorin::ui
