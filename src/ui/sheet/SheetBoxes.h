#pragma once
// The sheet engine's grid of boxes: a sheet's blocks side by side in a scroll box ("ScrollBox1",
// its panel "Panel1"), each block ("Block<n>", a container of its own so that the keyboard goes
// down a block before the next) with its title, the heading row (item, "行次", the value columns),
// the "栏次" row, one line per sheet line (its group, caption, number and boxes; "--" for a
// heading) and its note. Each cell is a line edit named as the cell, disabled for a computed cell.
// The boxes take the keys of their entry kind (Enter moves on from a figure box), and run the
// sheet's cross sums when a part changes or is left; a sum refused is reported through `refused`.

#include <QHash>
#include <QScrollArea>
#include <QSet>

#include "report/Sheet.h"

class QKeyEvent;
class QLineEdit;

namespace quorin::ui {

class SheetBoxes : public QScrollArea {
    Q_OBJECT
public:
    struct Options {
        bool readOnly = false;       // shows figures only: no typing, no sums
        bool lineNumbers = true;     // the "行次" column
        bool numberEveryLine = true; // numbers the lines without a caption too
        bool columnNumbers = true;   // the "栏次" row
        int boxWidth = 0;            // a box's fixed width in pixels; 0: as the layout gives
        int boxChars = 0;            // a box's least width in digits
    };
    SheetBoxes(const report::Sheet &sheet, const Options &options, QWidget *parent = nullptr);
    ~SheetBoxes() override;

    const report::Sheet &sheet() const { return m_sheet; }
    // The box of a cell; null for none.
    QLineEdit *box(const QString &name) const { return m_boxes.value(name); }
    // The boxes in the order of the sheet's cells.
    QList<QLineEdit *> boxes() const;
    report::SheetCells cells() const;
    // Sets the boxes as a load does (in the sheet's order, each a change of its box, also when it
    // reads as before); the boxes missing from the cells emptied.
    void setCells(const report::SheetCells &cells);
    // Sets the boxes given, leaving the others.
    void putCells(const report::SheetCells &cells);
    // Puts "0" into every empty box.
    void fillEmpty();

signals:
    // A sum whose parts are not all numbers: the refusal's message (the parts keep their texts).
    void refused(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const report::Sheet &m_sheet;
    Options m_options;
    QHash<QString, QLineEdit *> m_boxes;
    QHash<QObject *, QString> m_cellOf;
    QSet<QString> m_running;   // the totals being summed (a total's own zeroes run it again)

    QWidget *buildBlock(const report::SheetBlock &block, int index, QWidget *parent);
    void setBox(const QString &name, const QString &text);
    void runSums(const QList<const report::CrossSum *> &sums);
    bool filterKey(const report::SheetCell &cell, QLineEdit *edit, QKeyEvent *key);
};

}  // namespace quorin::ui
