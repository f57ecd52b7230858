#include "annualworkbench/logic/FinanceFormat.h"

#include <QHash>
#include <QPoint>
#include <cstdlib>

#include "core/data/Refusal.h"
#include "core/data/RowSeals.h"
#include "core/data/RunLock.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "report/BalanceSheets.h"
#include "report/GridTemplate.h"

namespace quorin::annualworkbench {

using namespace Qt::StringLiterals;

// (a named namespace around the file's own helpers: the library is built as one unit)
namespace financeformat {
namespace {

// What a line of the finance-format sheet takes from the balance sheet's group: a line's amount as
// the sheet shows it, the text "0", or a sum of lines (a negative number subtracts its line)
// written "0.00".
struct MappedCell {
    enum Kind { Line, Zero, Sum };
    int line = 0;   // the finance-format sheet's line
    Kind kind = Line;
    QList<int> lines;
};

MappedCell Take(int line, int from) { return {line, MappedCell::Line, {from}}; }
MappedCell Zero(int line) { return {line, MappedCell::Zero, {}}; }
MappedCell Sum(int line, QList<int> from) { return {line, MappedCell::Sum, std::move(from)}; }

// A set's map onto the plain finance-format layout: the left half (assets) into its opening and
// closing amounts (a3, a4), the right half (liabilities and net assets) into a7 and a8.
struct SetMap {
    const report::BalanceSheetLayout *layout = nullptr;
    QList<MappedCell> left;
    QList<MappedCell> right;
};

const SetMap &AdministrativeFromGroup1()
{
    static const SetMap map{&report::PlainBalanceSheet(report::BalanceFormat::Administrative),
                            {Take(1, 1), Take(2, 2), Take(3, 3), Take(4, 4), Take(5, 5), Take(6, 6), Take(7, 7),
                             Take(8, 8), Take(9, 9), Take(10, 10), Take(15, 11), Take(17, 12), Take(19, 13)},
                            {Take(1, 15), Take(2, 16), Take(3, 17), Take(4, 18), Take(9, 21), Take(10, 22),
                             Take(11, 23), Take(12, 24), Take(13, 25), Take(15, 32), Take(17, 35), Take(19, 37)}};
    return map;
}

const SetMap &InstitutionFromGroup2()
{
    static const SetMap map{
        &report::PlainBalanceSheet(report::BalanceFormat::Institution),
        {Take(1, 1), Take(2, 2), Take(3, 3), Take(4, 4), Zero(5), Take(6, 5), Zero(7), Zero(8), Take(9, 6),
         Sum(10, {2, -3, -4, -5, -6}), Take(11, 7), Take(12, 8), Take(13, 9), Take(14, 10), Take(15, 11), Take(16, 12),
         Take(17, 13), Take(23, 14), Take(25, 15), Take(27, 17)},
        {Take(1, 19), Take(2, 20), Take(3, 21), Zero(4), Take(5, 22), Zero(6), Zero(7), Take(8, 23), Take(9, 24),
         Zero(10), Zero(11), Zero(12), Take(13, 25), Take(15, 27), Take(16, 28), Take(17, 29), Take(18, 30), Take(19, 31),
         Zero(20), Take(21, 32), Take(23, 34), Take(25, 35), Take(27, 37)}};
    return map;
}

const SetMap &InstitutionFromGroup3()
{
    static const SetMap map{
        &report::PlainBalanceSheet(report::BalanceFormat::Institution),
        {Take(1, 1), Take(2, 2), Take(3, 3), Take(4, 4), Zero(5), Take(6, 5), Zero(7), Zero(8), Take(9, 6), Zero(10),
         Take(11, 7), Take(12, 8), Take(13, 9), Take(14, 10), Take(15, 13), Take(16, 14), Take(17, 15), Zero(23), Zero(25),
         Take(27, 1)},
        {Take(1, 17), Take(2, 18), Take(3, 19), Zero(4), Take(5, 20), Zero(6), Zero(7), Zero(8), Take(9, 21), Zero(10),
         Zero(11), Zero(12), Take(13, 22), Take(15, 26), Take(16, 27), Take(17, 28), Take(18, 29), Take(19, 30), Zero(20),
         Take(21, 31), Take(23, 24), Zero(25), Take(27, 1)}};
    return map;
}

const SetMap &AdministrativeFromGroup2()
{
    static const SetMap map{&report::PlainBalanceSheet(report::BalanceFormat::Administrative),
                            {Take(1, 1), Take(2, 3), Take(3, 4), Zero(4), Take(5, 7), Zero(6), Take(7, 5),
                             Sum(8, {2, -3, -4, -5}), Take(9, 8), Sum(10, {12, 13}), Take(15, 14), Take(17, 15),
                             Take(19, 17)},
                            {Take(1, 19), Take(2, 23), Take(3, 24), Take(4, 25), Take(6, 20), Take(7, 22),
                             Take(9, 27), Take(10, 27), Take(15, 34), Take(17, 35), Take(19, 37)}};
    return map;
}

// One amount of the balance sheet as its view shows it: blank where the sheet stores none.
struct Amount {
    bool blank = true;
    double value = 0;

    QString text() const { return blank ? QString() : NumberText(value); }
};

// A group's opening and closing amounts by line number (arow_1).
struct Group {
    QHash<int, Amount> opening;
    QHash<int, Amount> closing;
};

Amount AmountOf(const QVariant &value)
{
    if (db::isNullValue(value))
        return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? Amount{false, number} : Amount{};
}

// The unit's balance sheet of the year, its four groups; every row's seal holds.
QList<Group> ReadBalanceSheet(const db::Database &db, const QString &unit, const QString &year)
{
    const QList<QVariantMap> rows =
        db.rows(u"select * from n_zcfzb where comid=? and sb_year=? order by arow_1"_s, {unit, year});
    if (rows.isEmpty())
        throw Refusal(u"该单位%1年度没有资产负债表数据，不能导出！"_s.arg(year));
    const SealMarkers markers = SealMarkers::fromSettings();
    QList<Group> groups(4);
    for (const QVariantMap &row : rows) {
        const int line = row.value(u"arow_1"_s).toInt();
        // the sheet shows no figure of a unit whose rows were changed outside the report
        if (!RowSealHolds(SealedTable::BalanceSheet, row, QString(), markers))
            throw Refusal(u"该单位资产负债表第%1行的校验码不符，数据可能被非法修改过，不能导出！请先进行数据验证。"_s.arg(line));
        for (int g = 0; g < 4; ++g) {
            groups[g].opening.insert(line, AmountOf(row.value(u"begins_%1"_s.arg(g + 1))));
            groups[g].closing.insert(line, AmountOf(row.value(u"ends_%1"_s.arg(g + 1))));
        }
    }
    return groups;
}

// A group holds data when its first line (the total) closes above 0.
bool HoldsData(const Group &group)
{
    const Amount total = group.closing.value(1);
    return !total.blank && total.value > 0;
}

QString CellText(const MappedCell &cell, const QHash<int, Amount> &amounts)
{
    switch (cell.kind) {
    case MappedCell::Line:
        return amounts.value(cell.lines.first()).text();
    case MappedCell::Zero:
        return u"0"_s;
    case MappedCell::Sum: {
        // a line without an amount counts 0, as every number read from the sheet does
        double sum = 0;
        for (int line : cell.lines)
            sum += (line < 0 ? -1 : 1) * amounts.value(std::abs(line)).value;
        const double rounded = RoundHalfAway(sum, 2);
        return DecimalText(rounded == 0 ? 0.0 : rounded, 2);
    }
    }
    return {};
}

QString BlankToZero(const QString &text) { return text.trimmed().isEmpty() ? u"0"_s : text; }

constexpr int kSetColumns = 8;

// The set's rows into the batch: the layout's texts with the group's cells mapped in.
int AddSet(db::BatchInsert &batch, const SetMap &map, const Group &group, const QString &times, const QString &guid,
           const QString &unit)
{
    const report::BalanceSheetLayout &sheet = *map.layout;
    report::GridTemplate layout = report::LoadGridTemplate(sheet.file);
    if (layout.rows <= sheet.lastRow || layout.columns <= kSetColumns)
        throw Refusal(u"表样文件“%1”的行列数不足，不能导出资产负债表！"_s.arg(layout.name));
    report::SheetCells cells;
    const auto place = [&](const QList<MappedCell> &half, int opening, int closing) {
        for (const MappedCell &cell : half) {
            cells.insert(report::BalanceCellName(opening, cell.line), CellText(cell, group.opening));
            cells.insert(report::BalanceCellName(closing, cell.line), CellText(cell, group.closing));
        }
    };
    place(map.left, 3, 4);
    place(map.right, 7, 8);
    report::PutGridCells(sheet.totals, cells, layout);
    for (int row = sheet.firstRow; row <= sheet.lastRow; ++row) {
        QVariantList values;
        for (int column = 1; column <= kSetColumns; ++column)
            values << BlankToZero(layout.text(column, row));
        values << row << sheet.set << times << guid << unit;
        batch.add(values);
    }
    return sheet.lastRow - sheet.firstRow + 1;
}

}  // namespace
}  // namespace financeformat

QString AdministrativeBalanceTemplate() { return report::PlainBalanceSheet(report::BalanceFormat::Administrative).file; }
QString InstitutionBalanceTemplate() { return report::PlainBalanceSheet(report::BalanceFormat::Institution).file; }

QList<WrittenFinanceSet> WriteFinanceFormatSets(const db::Database &db, const UnitScope &scope,
                                                const FinanceFormatRequest &request)
{
    const QString unit = request.unitCode.trimmed();
    const QString year = request.year.trimmed();
    if (unit.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    if (year.isEmpty())
        throw Refusal(u"请先选择操作年度！"_s);
    scope.require(unit);
    const QString times = year + u"-12-31"_s;

    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {u"资产负债表导出"_s, {unit}, times});
    const QList<financeformat::Group> groups = financeformat::ReadBalanceSheet(db, unit, year);

    QList<std::pair<const financeformat::SetMap *, int>> sets;   // the map and its group (1..4)
    if (request.run == FinanceFormatRun::ToAdministrative) {
        sets.append({&financeformat::AdministrativeFromGroup2(), 2});
    } else {
        if (financeformat::HoldsData(groups[0]))
            sets.append({&financeformat::AdministrativeFromGroup1(), 1});
        // one institution set: the current regime's group 3 where both groups hold data
        if (financeformat::HoldsData(groups[2]))
            sets.append({&financeformat::InstitutionFromGroup3(), 3});
        else if (financeformat::HoldsData(groups[1]))
            sets.append({&financeformat::InstitutionFromGroup2(), 2});
    }

    db.execute(u"delete from n_czb_gzbb where dwbm=? and times=? and biaoshi in (?, ?)"_s,
               {unit, times, kAdministrativeBalanceSet, kInstitutionBalanceSet});
    QList<WrittenFinanceSet> written;
    db::BatchInsert batch =
        db.batchInsert(u"n_czb_gzbb"_s, {u"a1"_s, u"a2"_s, u"a3"_s, u"a4"_s, u"a5"_s, u"a6"_s, u"a7"_s, u"a8"_s, u"pxl"_s,
                                         u"biaoshi"_s, u"times"_s, u"vrk_guid"_s, u"dwbm"_s});
    for (const auto &[map, group] : sets) {
        const QString guid = NewGuidStr();
        written.append({map->layout->set, group, guid, financeformat::AddSet(batch, *map, groups[group - 1], times, guid, unit)});
    }
    batch.finish();
    tx.commit();
    return written;
}

}  // namespace quorin::annualworkbench
