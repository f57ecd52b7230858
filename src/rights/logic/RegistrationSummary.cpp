#include "rights/logic/RegistrationSummary.h"

#include <QMetaType>
#include <QSet>

#include "annualworkbench/logic/SubordinateSummary.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "financereports/logic/AnnualChecks.h"
#include "rights/logic/Registration.h"
#include "rights/logic/RightsTables.h"

using namespace Qt::StringLiterals;

namespace quorin::rights {

// (a namespace of its own: the library is built as one unity)
namespace registrationsums {

const QString kReportingUnit = u"填报单位"_s;
const QString kRegistrationSet = u"产权登记"_s;
// The balance sheet's lines of the total assets and liabilities, the fixed-asset table's line of
// the fixed-asset total.
constexpr int kAssetsLine = 46;
constexpr int kLiabilitiesLine = 47;
constexpr int kFixedAssetsLine = 5;

// The annual tables whose rows carry their unit's parent code.
const QStringList kParentCodeTables = {u"n_zcfzb"_s,     u"n_gdzcb"_s,       u"n_tassetreg"_s, u"n_tgroundmxb"_s,
                                       u"n_thousemxb"_s, u"n_tvehiclemxb"_s, u"n_yearbbmxb"_s, u"n_apparatus"_s};

QString Text(const QVariantMap &unit, const QString &key) { return unit.value(key).toString().trimmed(); }

// The registration code of the unit row: a7, else dwdm.
QString RegistrationCode(const QVariantMap &unit)
{
    const QString a7 = Text(unit, u"a7"_s);
    return a7.isEmpty() ? Text(unit, u"dwdm"_s) : a7;
}

void RequireYear(const QString &year)
{
    if (year.size() != 4 || !IsNumberStr(year))
        throw Refusal(annualworkbench::summarymsg::noYear());
}

// Only a summary unit has children to total: its kind in the unit list of the year, or, for the
// own unit not yet listed there, in its cover.
void RequireSummaryUnit(const db::Database &db, const QString &code, const QString &year)
{
    QVariant kind = db.scalar(u"select max(tblx) from hzfmb_nb where dwdm=? and nd=?"_s, {code, year});
    if (db::isNullValue(kind))
        kind = db.scalar(u"select max(tblx) from fmb where dwdm=? or a7=?"_s, {code, code});
    if (SqlText(kind).trimmed() != QString::fromUtf16(kSummaryUnitKind))
        throw Refusal(annualworkbench::summarymsg::reportingUnit());
}

QStringList DeclaredAndVerified() { return RegistrationFigureColumns(0) + RegistrationFigureColumns(1); }

// A figure stored as a text that is no number (a float column of SQLite keeps any text it receives)
// stops the run, naming the unit.
void RefuseFiguresThatAreNoNumbers(const db::Database &db, const QString &year, const SqlCondition &children)
{
    const QStringList figures = DeclaredAndVerified();
    const QList<QVariantMap> rows =
        db.rows(u"select r.comid, r.comname, r.%1 from n_tassetreg r where r.sbnd=?%2 order by r.comid"_s.arg(
                    figures.join(u", r."_s), children.text),
                QVariantList{year} + children.params);
    for (const QVariantMap &row : rows)
        for (const QString &column : figures) {
            const QVariant value = row.value(column);
            if (db::isNullValue(value) || value.typeId() != QMetaType::QString)
                continue;
            if (!value.toString().trimmed().isEmpty() && !FigureIn(value.toString()))
                throw Refusal(annualworkbench::summarymsg::notANumber(kRegistrationSet, Text(row, u"comname"_s),
                                                                      Text(row, u"comid"_s), value.toString()));
        }
}

// A heading and a line per unit, "\r" code "||" name.
QString UnitList(const QString &heading, const QList<std::pair<QString, QString>> &units)
{
    QString text = heading;
    for (const auto &unit : units)
        text += QChar(13) + unit.first + u"||"_s + unit.second;
    return text;
}

// Every row of the annual tables (of the scope) takes its unit's parent code in the unit library.
void CarryParentCodes(const db::Database &db, const UnitScope &scope)
{
    const SqlCondition units = scope.condition(u"comid"_s);
    for (const QString &table : kParentCodeTables)
        db.execute(u"update %1 set updwdm=(select max(h.updwdm) from hzfmb h where h.dwdm=%1.comid) where exists "
                   "(select 1 from hzfmb h where h.dwdm=%1.comid and h.updwdm<>isnull(%1.updwdm,''))%2"_s.arg(table, units.text),
                   units.params);
}

// The sheet's amount in yuan as a whole number of 10,000 yuan; empty stays empty.
QVariant TenThousands(const QVariant &amount)
{
    if (db::isNullValue(amount))
        return QVariant(QMetaType(QMetaType::Double));
    return RoundHalfAway(amount.toDouble() / 10000.0, 0);
}

// A total of the year's registrations of the reporting units from a line of one of their sheets
// of the year (the first sheet row where a unit has several).
void RefillTotal(const db::Database &db, const UnitScope &scope, const QString &year, const QString &figure,
                 const QString &sheet, const QString &amount, int line)
{
    const SqlCondition units = scope.condition(u"b.comid"_s);
    const QList<QVariantMap> rows = db.rows(
        u"select b.id, a.%1 as amount from %2 a, n_tassetreg b where a.comid=b.comid and a.arow_1=? and a.sb_year=? "
        "and b.sbnd=? and a.comid in (select h.a7 from hzfmb_nb h where h.tblx=?)%3 order by b.id, a.id"_s.arg(
            amount, sheet, units.text),
        QVariantList{line, year, year, kReportingUnit} + units.params);
    QSet<qlonglong> done;
    for (const QVariantMap &row : rows) {
        const qlonglong id = row.value(u"id"_s).toLongLong();
        if (done.contains(id))
            continue;
        done.insert(id);
        db.execute(u"update n_tassetreg set %1=? where id=?"_s.arg(figure), {TenThousands(row.value(u"amount"_s)), id});
    }
}

}  // namespace registrationsums

void WriteSummedRegistration(const db::Database &db, const QVariantMap &unit, const QString &year,
                             const SqlCondition &children)
{
    using namespace registrationsums;
    RefuseFiguresThatAreNoNumbers(db, year, children);
    const QString code = RegistrationCode(unit);
    const QStringList figures = DeclaredAndVerified();
    QStringList sums;
    for (const QString &column : figures)
        sums << u"sum(%1) as %2"_s.arg(FigureOrZeroSql(u"r."_s + column), column);
    const QVariantMap summed = db.row(u"select %1 from n_tassetreg r where r.sbnd=?%2"_s.arg(sums.join(u", "_s), children.text),
                                      QVariantList{year} + children.params);

    db.execute(u"delete from n_tassetreg where comid=? and sbnd=?"_s, {code, year});
    const QString none = u"无"_s;
    QVariantList row{code,
                     Text(unit, u"a1"_s),
                     Text(unit, u"updwdm"_s),
                     year,
                     Text(unit, u"bank"_s),
                     Text(unit, u"zh"_s),
                     none,
                     none,
                     RegistrationSeal(code)};
    for (const QString &column : figures) {
        const QVariant sum = summed.value(column);
        row << (db::isNullValue(sum) ? QVariant(QMetaType(QMetaType::Double)) : QVariant(sum.toDouble()));
    }
    db::BatchInsert batch = db.batchInsert(u"n_tassetreg"_s,
                                           QStringList{u"comid"_s, u"comname"_s, u"updwdm"_s, u"sbnd"_s, u"bank"_s,
                                                       u"accounts"_s, u"zgdate1"_s, u"gzdate1"_s, u"xa_sh"_s} +
                                               figures);
    batch.add(row);
    batch.finish();
}

QString SumRegistrationOfChildren(const db::Database &db, const Session &session, const QVariantMap &unit,
                                  const QString &year)
{
    using namespace registrationsums;
    const QString code = Text(unit, u"dwdm"_s);
    if (code.isEmpty())
        throw Refusal(registrationsummary::noUnit());
    RequireYear(year);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    scope.require(code);

    db::Transaction tx(db, db::TransactionStart::Writing);
    // it reads its children's rows: the year's key, so that it waits for their saves
    LockRun(db, RegistrationRun({}, year));
    RequireSummaryUnit(db, code, year);

    // the run's set of children: the summary unit's children in the year's unit list
    const ScratchRun childRun = annualworkbench::FillChildrenOfYear(
        db, session, code, year, SqlCondition{u" and dwdm<>?"_s, {code}} + scope.condition(u"dwdm"_s));
    CarryParentCodes(db, scope);

    const SqlCondition children = ChosenUnitsCondition(childRun, u"r.comid"_s) + scope.condition(u"r.comid"_s);

    QList<std::pair<QString, QString>> unregistered;
    for (const QVariantMap &row :
         db.rows(u"select h.dwdm, min(h.a1) as a1 from hzfmb_nb h where h.nd=? and h.updwdm=? and h.dwdm<>? and not exists "
                 "(select 1 from n_tassetreg r where r.comid=h.dwdm and r.sbnd=?)%1 group by h.dwdm order by h.dwdm"_s.arg(
                     scope.condition(u"h.dwdm"_s).text),
                 QVariantList{year, code, code, year} + scope.condition(u"h.dwdm"_s).params))
        unregistered.append({Text(row, u"dwdm"_s), Text(row, u"a1"_s)});
    if (!unregistered.isEmpty())
        throw Refusal(UnitList(registrationsummary::unregistered(), unregistered));

    RefuseFiguresThatAreNoNumbers(db, year, children);
    QString statement;
    QList<std::pair<QString, QString>> differing;
    for (const financereports::AnnualFaultUnit &fault :
         financereports::RegistrationTotalFaults(db, scope, year, statement, code, financereports::EmptyTotal::Listed))
        differing.append({fault.code, fault.name});
    if (!differing.isEmpty())
        throw Refusal(UnitList(registrationsummary::totalsDiffer(), differing));

    WriteSummedRegistration(db, unit, year, children);
    EndScratchRun(db, childRun);
    tx.commit();
    return registrationsummary::done();
}

QString RepairRegistrationTotals(const db::Database &db, const Session &session, const QString &year)
{
    using namespace registrationsums;
    RequireYear(year);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, RegistrationRun({}, year));
    RefillTotal(db, scope, year, u"zctotal0"_s, u"n_zcfzb"_s, u"ends_4"_s, kAssetsLine);
    RefillTotal(db, scope, year, u"fztotal0"_s, u"n_zcfzb"_s, u"ends_4"_s, kLiabilitiesLine);
    const SqlCondition units = scope.condition(u"comid"_s);
    // an empty total counts 0; the difference stays empty only when both are
    db.execute(u"update n_tassetreg set gytotal0=case when zctotal0 is null and fztotal0 is null then null else %1-%2 end "
               "where sbnd=?%3"_s.arg(FigureOrZeroSql(u"zctotal0"_s), FigureOrZeroSql(u"fztotal0"_s), units.text),
               QVariantList{year} + units.params);
    RefillTotal(db, scope, year, u"gdtotal0"_s, u"n_gdzcb"_s, u"total_1"_s, kFixedAssetsLine);
    tx.commit();
    return registrationsummary::repairDone();
}

}  // namespace quorin::rights
