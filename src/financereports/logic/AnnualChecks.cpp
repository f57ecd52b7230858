#include "financereports/logic/AnnualChecks.h"

#include <cmath>
#include <optional>

#include "core/data/Refusal.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/util/Text.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

const QString kReportingUnit = u"填报单位"_s;
// In this year the registration was not part of the annual report: its checks do not run.
const QString kYearWithoutRegistration = u"2015"_s;
// A complete fixed-asset table of a unit and year has more lines than this.
constexpr int kFixedAssetLinesOfASummary = 15;
// A difference of more than 1 is a fault. Amounts in yuan carry cents, so such a difference is at
// least 1.01; figures of 10,000 yuan carry four decimals. The bounds sit between, clear of the
// noise a sum of floating figures brings.
const QString kMoreThanOneYuan = u"1.005"_s;
const QString kMoreThanOneTenThousand = u"1.00005"_s;
// The balance sheet's lines of the total assets and the total liabilities (column group 4).
constexpr int kAssetsLine = 46;
constexpr int kLiabilitiesLine = 47;

QList<AnnualFaultUnit> FaultUnits(const QList<QVariantMap> &rows)
{
    QList<AnnualFaultUnit> units;
    for (const QVariantMap &r : rows)
        units << AnnualFaultUnit{r.value(u"code"_s).toString().trimmed(), r.value(u"name"_s).toString().trimmed(), {}};
    return units;
}

void AddGroup(QList<AnnualFaultGroup> &groups, const QString &heading, const QString &statement,
              const QList<AnnualFaultUnit> &units)
{
    if (!units.isEmpty())
        groups << AnnualFaultGroup{heading, statement, units};
}

// The parents of the table (of the year) whose figure differs from the sum of their children's
// (rows whose updwdm is the parent's comid) by more than the bound.
// A line number is bound: the line columns are numbers in some databases and texts in others.
bool SumsDiffer(const db::Database &db, const UnitScope &scope, const QString &table, const QString &yearColumn,
                const QString &figure, std::optional<int> line, const QString &bound, const QString &year)
{
    SqlCondition within;
    if (line)
        within = SqlCondition{u" and a.arow_1=? and b.arow_1=?"_s, {*line, *line}};
    within += scope.condition(u"a.comid"_s);
    const QString a = QString(figure).replace(u"{}"_s, u"a"_s);
    const QString b = QString(figure).replace(u"{}"_s, u"b"_s);
    const QString sql = u"select count(*) from (select a.comid from "_s + table + u" a, "_s + table +
                        u" b where a.comid=b.updwdm and a."_s + yearColumn + u"=? and b."_s + yearColumn + u"=?"_s +
                        within.text + u" group by a.comid having abs(max("_s + a + u")-sum("_s + b +
                        u"))>"_s + bound + u") t"_s;
    return db.scalar(sql, QVariantList{year, year} + within.params).toInt() > 0;
}

}  // namespace

// The registered totals against the balance sheet's, both of the year: the sheet's amount in yuan
// divided by 10,000 and rounded to whole (halves away from zero), a difference of more than 1
// listed; a sheet line without its amount is not compared, a registration without its figure is
// not compared or is listed, as the caller asks. Asset faults first, then liability faults. With a
// parent, its children of the year alone.
QList<AnnualFaultUnit> RegistrationTotalFaults(const db::Database &db, const UnitScope &scope, const QString &year,
                                               QString &statement, const QString &parent, EmptyTotal empty)
{
    SqlCondition within = scope.condition(u"a.comid"_s);
    if (!parent.isEmpty())
        within += SqlCondition{u" and a.comid<>? and a.comid in (select c.dwdm from hzfmb_nb c where c.nd=? and c.updwdm=?)"_s,
                               {parent, year, parent}};
    statement = u"select a.comid as code, b.comname as name, a.arow_1 as line, a.ends_4 as amount, "_s +
                FigureOrZeroSql(u"b.zctotal0"_s) + u" as assets, "_s + FigureOrZeroSql(u"b.fztotal0"_s) +
                u" as liabilities, b.zctotal0 as assetsgiven, b.fztotal0 as liabilitiesgiven from n_zcfzb a, n_tassetreg b where a.comid=b.comid and a.sb_year=? and b.sbnd=?"
                " and a.arow_1 in (?, ?) and a.comid in (select h.dwdm from hzfmb_nb h where h.nd=? and h.tblx=?)"_s +
                within.text + u" order by a.arow_1, a.comid"_s;   // assets first, as numbers or texts alike
    QList<AnnualFaultUnit> faults;
    for (const QVariantMap &r : db.rows(statement, QVariantList{year, year, kAssetsLine, kLiabilitiesLine, year, kReportingUnit} + within.params)) {
        const bool assets = r.value(u"line"_s).toInt() == kAssetsLine;
        // a total that was never filled in is no figure to compare with
        const auto absent = [](const QVariant &v) { return db::isNullValue(v) || v.toString().trimmed().isEmpty(); };
        const bool unfilled = absent(r.value(assets ? u"assetsgiven"_s : u"liabilitiesgiven"_s));
        if (absent(r.value(u"amount"_s)) || (unfilled && empty == EmptyTotal::Skipped))
            continue;
        const double registered = r.value(assets ? u"assets"_s : u"liabilities"_s).toDouble();
        const double sheet = RoundHalfAway(r.value(u"amount"_s).toDouble() / 10000.0, 0);
        if (!unfilled && std::abs(registered - sheet) <= 1)
            continue;
        faults << AnnualFaultUnit{r.value(u"code"_s).toString().trimmed(), r.value(u"name"_s).toString().trimmed(),
                                  (assets ? u"产权资产总额数:"_s : u"产权负债总额数:"_s) +
                                      (unfilled ? QString() : NumberText(registered)) + u"负债表数："_s +
                                      NumberText(sheet)};
    }
    return faults;
}

void RefreshOwnYearRecord(const db::Database &db, const UnitScope &scope, const QString &year)
{
    AnnualUnitRefresh how;
    how.dateUndatedRows = scope.condition(u"dwdm"_s);
    how.carryLevelCodes = false;
    RefreshAnnualUnitTable(db, year, how);
}

QString ReportYearOfCheckDate(const QString &checkDate) { return checkDate.trimmed().left(4); }

QString AnnualValidationDoneText() { return u"数据审核完成！"_s; }

QList<AnnualFaultGroup> ValidateAnnualData(const db::Database &db, const UnitScope &scope, const QString &checkDate)
{
    const QString year = ReportYearOfCheckDate(checkDate);
    RefreshOwnYearRecord(db, scope, year);

    QList<AnnualFaultGroup> groups;
    // units of the year, other than the own unit, whose parent is no unit of the year
    const SqlCondition units = scope.condition(u"h.dwdm"_s);
    const QString parents =
        u"select h.a7 as code, h.a1 as name from hzfmb_nb h where h.nd=? and not exists (select 1 from hzfmb_nb p"
        " where p.nd=? and p.dwdm=h.updwdm) and not exists (select 1 from fmb f where f.a7=h.a7)"_s +
        units.text + u" order by h.xx_1, h.a7"_s;
    AddGroup(groups, u"以下单位的上级单位代码有误！找不到对应的上级单位，请重新汇总后再上报："_s, parents,
             FaultUnits(db.rows(parents, QVariantList{year, year} + units.params)));

    // balance sheets of the year of a unit that is not in the year's list, once per code and name
    const SqlCondition sheets = scope.condition(u"z.comid"_s);
    const QString orphans =
        u"select z.comid as code, z.dwname as name from n_zcfzb z where z.sb_year=? and not exists (select 1 from"
        " hzfmb_nb h where h.nd=? and h.dwdm=z.comid)"_s +
        sheets.text + u" group by z.comid, z.dwname order by z.comid, z.dwname"_s;
    AddGroup(groups, u"以下单位的负债表信息不存在该单位！找不到对应的单位信息，请重新汇总后再上报："_s, orphans,
             FaultUnits(db.rows(orphans, QVariantList{year, year} + sheets.params)));

    if (year != kYearWithoutRegistration) {
        // reporting units of the year without a registration of the year
        const QString unregistered =
            u"select h.dwdm as code, h.a1 as name from hzfmb_nb h where h.nd=? and h.tblx=? and not exists (select 1"
            " from n_tassetreg r where r.comid=h.dwdm and r.sbnd=?)"_s +
            units.text + u" order by h.xx_1, h.dwdm"_s;
        AddGroup(groups, u"以下单位产权登记未做，请重新汇总后再上报："_s, unregistered,
                 FaultUnits(db.rows(unregistered, QVariantList{year, kReportingUnit, year} + units.params)));

        QString totals;
        const QList<AnnualFaultUnit> faults = RegistrationTotalFaults(db, scope, year, totals);
        AddGroup(groups, u"以下单位产权登记总额与负债表不一致，请重新汇总后再上报："_s, totals, faults);
    }
    return groups;
}

void CheckAnnualUpload(const db::Database &db, const UnitScope &scope, AnnualUpload upload, const QString &year)
{
    if (upload == AnnualUpload::Full)
        RefreshOwnYearRecord(db, scope, year);

    const int lines =
        db.scalar(u"select count(*) from n_gdzcb g where g.sb_year=? and exists (select 1 from fmb f where f.a7=g.comid)"_s,
                  {year})
            .toInt();
    if (lines <= kFixedAssetLinesOfASummary)
        throw Refusal(u"请先对年报数据进行汇总后在上报！"_s);
    if (upload == AnnualUpload::OperatingAssets)
        return;

    const QString incomplete = u"年报数据汇总不完整，请重新汇总！"_s;
    if (SumsDiffer(db, scope, u"n_zcfzb"_s, u"sb_year"_s, u"coalesce({}.ends_4, 0)"_s, 50, kMoreThanOneYuan, year))
        throw Refusal(incomplete);
    if (SumsDiffer(db, scope, u"n_gdzcb"_s, u"sb_year"_s, u"coalesce({}.total_1, 0)"_s, 5, kMoreThanOneYuan, year))
        throw Refusal(incomplete);
    if (year == kYearWithoutRegistration)
        return;

    const int registered =
        db.scalar(u"select count(*) from n_tassetreg r where r.sbnd=? and exists (select 1 from fmb f where f.a7=r.comid)"_s,
                  {year})
            .toInt();
    if (registered == 0)
        throw Refusal(u"请先对产权核实数据进行汇总后在上报！"_s);
    if (SumsDiffer(db, scope, u"n_tassetreg"_s, u"sbnd"_s, FigureOrZeroSql(u"{}.zctotal0"_s), std::nullopt,
                   kMoreThanOneTenThousand, year))
        throw Refusal(u"产权数据汇总不完整，请重新汇总！"_s);
}

}  // namespace quorin::financereports
