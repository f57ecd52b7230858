#pragma once
// The column heading of the list grids. A caption "原值|数量" puts 原值 in an upper row over
// every neighbouring column whose caption starts with the same "原值|", and 数量 under it; a
// caption with fewer parts reaches down to the rows. Captions without "|" give the usual
// one-row heading. The heading cells are those of the printed tables, so screen, print and
// spreadsheet agree. A caption over several columns stands in the middle of the part in view.

#include <QHeaderView>

#include "report/TableReport.h"

namespace quorin::ui {

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget *parent = nullptr);

    // Heading rows needed by the shown columns (1 without "|" captions).
    int depth() const;
    // The heading cells of the shown columns; HeaderCell::column counts the shown columns in
    // their on-screen order (see shownSections()).
    QList<report::HeaderCell> cells(int *depth = nullptr) const;
    // Logical indexes of the shown columns, in on-screen order.
    QList<int> shownSections() const;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int rowHeight() const;
};

}  // namespace quorin::ui
