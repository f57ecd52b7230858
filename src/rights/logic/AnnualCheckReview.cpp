/*
 * Loads a unit's annual check records for review, replaces the record of one year, and lays out
 * the headers of three detail grids. Load and save read through the same query, so the list a load
 * hands out can be compared with what the table holds when the save runs. A save therefore needs
 * that list, or the one the previous save returned, and is refused when the rows differ. The grids
 * share nothing with the records: each is sized, given its captions and closed with a total row.
 */
#include "rights/logic/AnnualCheckReview.h"

#include <algorithm>

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"

namespace quorin::rights {

namespace {

using namespace Qt::StringLiterals;

const QString kRecords = u"ndjc"_s;

// The unit's records, latest year first (of equal years the last written), every value as text.
QList<QVariantMap> UnitRecords(const db::Database &db, const QString &unitCode)
{
    // id settles equal years in the ordering and is then dropped, so the comparison at save time
    // rests on the rows' content.
    QList<QVariantMap> records = db.rows(u"select * from ndjc where dwbm=? order by nd desc, id desc"_s, {unitCode});
    for (QVariantMap &record : records) {
        record.remove(u"id"_s);
        for (auto it = record.begin(); it != record.end(); ++it)
            it.value() = SqlText(it.value());
    }
    return records;
}

// A header caption over a block of cells.
void Caption(report::GridTemplate &grid, int column, int row, const QString &text, int columns = 1, int rows = 1)
{
    grid.texts.insert(QPoint(column, row), text);
    if (columns > 1 || rows > 1)
        grid.spans << QRect(column, row, columns, rows);
    // Padding blanks do not count towards the width. 是否办理产权 has 6 characters and widens its column
    // from 80 to 14 * 6 + 16 = 100; 土地证号 would need 72 and keeps 80.
    if (columns == 1)   // wide enough for the caption on one line
        grid.widths.insert(column, std::max(grid.widths.value(column), 14 * int(text.trimmed().size()) + 16));
}

// The total row under the headers: "合计" first, "0.00" under the figures, "*" elsewhere.
void TotalRow(report::GridTemplate &grid, const QList<int> &figureColumns)
{
    const int row = grid.rows - 1;
    grid.texts.insert(QPoint(0, row), u"合计"_s);
    for (int c = 1; c < grid.columns; ++c)
        grid.texts.insert(QPoint(c, row), figureColumns.contains(c) ? u"0.00"_s : u"*"_s);
}

// Captions each spanning every header row, from the column on.
void FullHeightCaptions(report::GridTemplate &grid, int column, const QStringList &captions)
{
    for (const QString &caption : captions)
        Caption(grid, column++, 0, caption, 1, grid.fixedRows);
}

// Reserves one row beyond the headers for TotalRow, which writes to the last row: 3 header rows
// give 4 rows, with the total in row 3.
report::GridTemplate Sized(int columns, int headerRows)
{
    report::GridTemplate grid;
    grid.columns = columns;
    grid.fixedRows = headerRows;
    grid.rows = headerRows + 1;
    for (int c = 0; c < columns; ++c)
        grid.widths.insert(c, 80);
    return grid;
}

}  // namespace

QString ChooseUnitFirstText()
{
    return u"请先选择单位"_s;
}

ReviewedAnnualCheck LoadReviewedAnnualCheck(const db::Database &db, const UnitScope &scope, const QString &unitCode)
{
    scope.require(unitCode.trimmed());
    ReviewedAnnualCheck loaded;
    loaded.loaded = UnitRecords(db, unitCode.trimmed());
    // The query puts the latest year first, so the first row becomes the sheet's record; without
    // rows the record stays unset.
    if (!loaded.loaded.isEmpty()) {
        AnnualCheckRecord record;
        for (auto it = loaded.loaded.first().cbegin(); it != loaded.loaded.first().cend(); ++it)
            record.insert(it.key(), it.value().toString());
        loaded.record = record;
    }
    return loaded;
}

QList<QVariantMap> SaveReviewedAnnualCheck(const db::Database &db, const UnitScope &scope, const ReviewSave &save)
{
    const QString unit = save.unitCode.trimmed();
    if (unit.isEmpty())
        throw Refusal(ChooseUnitFirstText());
    scope.require(unit);

    const AnnualCheckRow row = CheckedAnnualCheckRow(unit, save.record);

    db::Transaction transaction(db, db::TransactionStart::Writing);
    // The key's last part is empty, so saves of different years of one unit share it. The
    // comparison precedes the replacement, so a refusal leaves the rows as they were.
    RequireStillAsLoaded(db, RunKey{kRecords, {unit}, {}}, save.loaded, [&] { return UnitRecords(db, unit); });
    ReplaceAnnualCheckRow(db, {u" and dwbm=?"_s, {unit}}, row);
    // Read before the commit, so the list shows this save's result and not a later writer's.
    QList<QVariantMap> now = UnitRecords(db, unit);
    transaction.commit();
    return now;
}

report::GridTemplate AnnualCheckDetailTemplate(AnnualCheckDetail table)
{
    switch (table) {
    case AnnualCheckDetail::Land: {
        report::GridTemplate grid = Sized(11, 3);
        FullHeightCaptions(grid, 0, {u"土地名称"_s, u"地    址"_s});
        Caption(grid, 2, 0, u"产权情况"_s, 2);
        // Spans rows 1 and 2 to reach the bottom of the headers; only columns 5 and 6 have
        // captions of their own in row 2, under 其中.
        Caption(grid, 2, 1, u"是否办理产权"_s, 1, 2);
        Caption(grid, 3, 1, u"土地证号"_s, 1, 2);
        Caption(grid, 4, 0, u"土地面积"_s, 3);
        Caption(grid, 4, 1, u"总面积(平方米)"_s, 1, 2);
        Caption(grid, 5, 1, u"其中"_s, 2);
        Caption(grid, 5, 2, u"使用面积(平方米)"_s);
        Caption(grid, 6, 2, u"共有分摊面积(平方米)"_s);
        FullHeightCaptions(grid, 7, {u"是否入账"_s, u"账面原值(万元)"_s, u"土地取得方式(划拨/出让)"_s, u"备注  "_s});
        // Columns count from 0: the three areas are 4 to 6 and 账面原值 is 8.
        TotalRow(grid, {4, 5, 6, 8});
        return grid;
    }
    case AnnualCheckDetail::Buildings: {
        report::GridTemplate grid = Sized(10, 2);
        FullHeightCaptions(grid, 0,
                           {u"房屋建筑名称"_s, u"做落地址"_s, u"结构"_s, u"层次"_s, u"建筑面积（平方米）"_s,
                            u"是否入账"_s, u"账面原值（万元）"_s});
        Caption(grid, 7, 0, u"      产权情况"_s, 2);
        Caption(grid, 7, 1, u"是否办理产权"_s);
        Caption(grid, 8, 1, u"房产证号"_s);
        FullHeightCaptions(grid, 9, {u"备注"_s});
        TotalRow(grid, {4, 6});
        return grid;
    }
    case AnnualCheckDetail::Vehicles: {
        report::GridTemplate grid = Sized(8, 1);
        FullHeightCaptions(grid, 0,
                           {u"名称"_s, u"具体型号"_s, u"牌照号码"_s, u"排气量（升）"_s, u"购买日期"_s,
                            u"已使用年限"_s, u"账面原值（万元）"_s, u"备注"_s});
        TotalRow(grid, {6});
        return grid;
    }
    }
    return {};
}

}  // namespace quorin::rights
