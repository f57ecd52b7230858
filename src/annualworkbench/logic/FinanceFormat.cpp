#include "annualworkbench/logic/FinanceFormat.h"

#include <QHash>
#include <QPoint>
#include <cstdlib>

#include "core/data/Refusal.h"
#include "core/data/RowSeals.h"
#include "core/data/RunLock.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "report/GridTemplate.h"

namespace quorin::annualworkbench {

using namespace Qt::StringLiterals;

// (a named namespace around the file's own helpers: the library is built as one unit)
namespace financeformat {
namespace {

// What a template cell takes from the balance sheet's group: a line's amount as the sheet shows
// it, the text "0", or a sum of lines (a negative number subtracts its line) written "0.00".
struct MappedCell {
    enum Kind { Line, Zero, Sum };
    int row = 0;
    Kind kind = Line;
    QList<int> lines;
};

MappedCell Take(int row, int line) { return {row, MappedCell::Line, {line}}; }
MappedCell Zero(int row) { return {row, MappedCell::Zero, {}}; }
MappedCell Sum(int row, QList<int> lines) { return {row, MappedCell::Sum, std::move(lines)}; }

// A set's map: the left half (assets) into columns 3 and 4, the right half (liabilities and net
// assets) into columns 7 and 8, opening and closing amounts.
struct SetMap {
    QString set;
    QString layout;
    int lastRow = 0;
    QList<MappedCell> left;
    QList<MappedCell> right;
};

const SetMap &AdministrativeFromGroup1()
{
    static const SetMap map{kAdministrativeBalanceSet, AdministrativeBalanceTemplate(), 25,
                            {Take(5, 1), Take(6, 2), Take(7, 3), Take(8, 4), Take(9, 5), Take(10, 6), Take(11, 7),
                             Take(12, 8), Take(13, 9), Take(14, 10), Take(19, 11), Take(21, 12), Take(23, 13)},
                            {Take(5, 15), Take(6, 16), Take(7, 17), Take(8, 18), Take(13, 21), Take(14, 22),
                             Take(15, 23), Take(16, 24), Take(17, 25), Take(19, 32), Take(21, 35), Take(23, 37)}};
    return map;
}

const SetMap &InstitutionFromGroup2()
{
    static const SetMap map{
        kInstitutionBalanceSet, InstitutionBalanceTemplate(), 33,
        {Take(5, 1), Take(6, 2), Take(7, 3), Take(8, 4), Zero(9), Take(10, 5), Zero(11), Zero(12), Take(13, 6),
         Sum(14, {2, -3, -4, -5, -6}), Take(15, 7), Take(16, 8), Take(17, 9), Take(18, 10), Take(19, 11), Take(20, 12),
         Take(21, 13), Take(27, 14), Take(29, 15), Take(31, 17)},
        {Take(5, 19), Take(6, 20), Take(7, 21), Zero(8), Take(9, 22), Zero(10), Zero(11), Take(12, 23), Take(13, 24),
         Zero(14), Zero(15), Zero(16), Take(17, 25), Take(19, 27), Take(20, 28), Take(21, 29), Take(22, 30), Take(23, 31),
         Zero(24), Take(25, 32), Take(27, 34), Take(29, 35), Take(31, 37)}};
    return map;
}

const SetMap &InstitutionFromGroup3()
{
    static const SetMap map{
        kInstitutionBalanceSet, InstitutionBalanceTemplate(), 33,
        {Take(5, 1), Take(6, 2), Take(7, 3), Take(8, 4), Zero(9), Take(10, 5), Zero(11), Zero(12), Take(13, 6), Zero(14),
         Take(15, 7), Take(16, 8), Take(17, 9), Take(18, 10), Take(19, 13), Take(20, 14), Take(21, 15), Zero(27), Zero(29),
         Take(31, 1)},
        {Take(5, 17), Take(6, 18), Take(7, 19), Zero(8), Take(9, 20), Zero(10), Zero(11), Zero(12), Take(13, 21), Zero(14),
         Zero(15), Zero(16), Take(17, 22), Take(19, 26), Take(20, 27), Take(21, 28), Take(22, 29), Take(23, 30), Zero(24),
         Take(25, 31), Take(27, 24), Zero(29), Take(31, 1)}};
    return map;
}

const SetMap &AdministrativeFromGroup2()
{
    static const SetMap map{kAdministrativeBalanceSet, AdministrativeBalanceTemplate(), 25,
                            {Take(5, 1), Take(6, 3), Take(7, 4), Zero(8), Take(9, 7), Zero(10), Take(11, 5),
                             Sum(12, {2, -3, -4, -5}), Take(13, 8), Sum(14, {12, 13}), Take(19, 14), Take(21, 15),
                             Take(23, 17)},
                            {Take(5, 19), Take(6, 23), Take(7, 24), Take(8, 25), Take(10, 20), Take(11, 22),
                             Take(13, 27), Take(14, 27), Take(19, 34), Take(21, 35), Take(23, 37)}};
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

constexpr int kFirstSetRow = 5;
constexpr int kSetColumns = 8;

// The set's rows into the batch: the layout's texts with the group's cells mapped in.
int AddSet(db::BatchInsert &batch, const SetMap &map, const Group &group, const QString &times, const QString &guid,
           const QString &unit)
{
    const report::GridTemplate layout = report::LoadGridTemplate(map.layout);
    if (layout.rows <= map.lastRow || layout.columns <= kSetColumns)
        throw Refusal(u"表样文件“%1”的行列数不足，不能导出资产负债表！"_s.arg(layout.name));
    QHash<QPoint, QString> cells = layout.texts;
    const auto place = [&](const QList<MappedCell> &half, int openingColumn) {
        for (const MappedCell &cell : half) {
            cells.insert(QPoint(openingColumn, cell.row), CellText(cell, group.opening));
            cells.insert(QPoint(openingColumn + 1, cell.row), CellText(cell, group.closing));
        }
    };
    place(map.left, 3);
    place(map.right, 7);
    for (int row = kFirstSetRow; row <= map.lastRow; ++row) {
        QVariantList values;
        for (int column = 1; column <= kSetColumns; ++column)
            values << BlankToZero(cells.value(QPoint(column, row)));
        values << row << map.set << times << guid << unit;
        batch.add(values);
    }
    return map.lastRow - kFirstSetRow + 1;
}

}  // namespace
}  // namespace financeformat

QString AdministrativeBalanceTemplate() { return u"lsexcel\\grd\\行政资产负债表.grd"_s; }
QString InstitutionBalanceTemplate() { return u"lsexcel\\grd\\事业单位负债表.grd"_s; }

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
        written.append({map->set, group, guid, financeformat::AddSet(batch, *map, groups[group - 1], times, guid, unit)});
    }
    batch.finish();
    tx.commit();
    return written;
}

}  // namespace quorin::annualworkbench
