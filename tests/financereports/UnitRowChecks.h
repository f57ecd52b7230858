#pragma once
// A generated set's unit rows read back through their definitions: a cell's text by name at the
// unit's kind row, and every rest written there against its whole and parts as the grid shows them.

#include <gtest/gtest.h>

#include "core/util/Text.h"
#include "financereports/logic/UnitRows.h"

namespace quorin::financereports::test {

inline QString UnitRowText(const ReportGrids &grids, const QString &grid, int kindIndex, const QString &name,
                           UnitRowFormat format = UnitRowFormat::ReportSet)
{
    const report::SheetCell *cell = UnitRowSheet(grid, format).cell(name);
    const ReportSheet *sheet = SheetOfGrid(grid);
    const std::optional<int> row = sheet ? KindRow(*sheet, kindIndex) : std::nullopt;
    if (!cell || !row)
        return QStringLiteral("<none>");
    return grids.value(grid).text(cell->gridColumn, *row);
}

// Every rest written at the kind row equals its whole less its parts as written beside it (a part
// not written counting 0); rests with a cell off the grid, and the grids named as copies of
// another row's parts, are left out. Returns how many held.
inline int ExpectWrittenRestsHold(const ReportGrids &grids, int kindIndex, UnitRowFormat format,
                                  const QStringList &copies = {})
{
    int held = 0;
    for (const ReportSheet &s : kReportSheets) {
        const QString name = QString::fromLatin1(s.grid);
        const report::Sheet &sheet = UnitRowSheet(name, format);
        const report::GridTemplate grid = grids.value(name);
        const std::optional<int> row = KindRow(s, kindIndex);
        if (!row || *row >= grid.rows || copies.contains(name))
            continue;
        const auto text = [&](const QString &cell) -> std::optional<QString> {
            const report::SheetCell *c = sheet.cell(cell);
            if (!c || c->gridColumn < 0 || c->gridColumn >= grid.columns)
                return std::nullopt;
            return grid.text(c->gridColumn, *row);
        };
        for (const report::CrossSum &sum : sheet.sums) {
            const std::optional<QString> total = text(sum.total);
            if (!total || total->isEmpty())
                continue;
            double expected = 0;
            bool onGrid = true;
            for (const QString &part : sum.parts + sum.less) {
                const std::optional<QString> t = text(part);
                onGrid = onGrid && t.has_value();
                expected += (sum.less.contains(part) ? -1 : 1) * FigureOrZero(t.value_or(QString()));
            }
            if (!onGrid)
                continue;
            EXPECT_EQ(*total, SheetFigure(expected)) << qPrintable(name) << " " << qPrintable(sum.total);
            ++held;
        }
    }
    return held;
}

}  // namespace quorin::financereports::test
