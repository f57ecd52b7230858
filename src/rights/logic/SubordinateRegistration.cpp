/*
 * Sums the children of a summary unit into rows that carry the summary unit's own code.
 * SumSubordinateUnitsInto checks the request, then either hands it to the annual workbench or runs
 * SumRegistration. That run takes the year's lock, checks the children's verified figures, clears
 * the unit's old list rows, writes one row per child into each list and last the summed
 * registration row. One condition picks the children throughout, so the check and the sums cover
 * the same units.
 */
#include "rights/logic/SubordinateRegistration.h"

#include "annualworkbench/logic/SubordinateSummary.h"
#include "core/data/Refusal.h"
#include "core/data/RowSeals.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "rights/logic/Registration.h"
#include "rights/logic/RegistrationSummary.h"
#include "rights/logic/RightsTables.h"

using namespace Qt::StringLiterals;

namespace quorin::rights {

// (a namespace of its own: the library is built as one unity)
namespace subordinatesums {

const QString kNone = u"无"_s;

// A key missing from the row gives an empty text, which the callers treat like a blank field.
QString Text(const QVariantMap &unit, const QString &key) { return unit.value(key).toString().trimmed(); }

// One list's rows per child: the child's sums of the figures, its name in the name column, "无"
// in the descriptive ones.
struct ChildList {
    QString table;
    // Receives the child's name in the summed row; for dwtz that is xmbh, while its column "name"
    // is among the descriptive ones.
    QString nameColumn;
    QStringList figures;
    QStringList descriptive;
};

const ChildList kChildLists[] = {
    {u"n_apparatus"_s, u"name"_s, {u"price"_s},
     {u"classifyno"_s, u"fixtureno"_s, u"specify"_s, u"buydate"_s, u"field2"_s, u"depotno"_s, u"usedirection"_s,
      u"abstract"_s, u"factory"_s, u"voucher"_s}},
    {u"dwtz"_s, u"xmbh"_s,
     {u"zms"_s, u"cstzhb"_s, u"cstzsw"_s, u"ljsjtz"_s, u"btzzc"_s, u"btzfz"_s, u"btzqy"_s, u"btzsr"_s, u"btzlr"_s,
      u"dnsssy"_s, u"zqtzje"_s, u"zqpmje"_s},
     {u"btzdw"_s, u"optiondate"_s, u"zqgmrq"_s, u"tzxs"_s, u"tz_date"_s, u"classify"_s, u"name"_s, u"address"_s}},
    {u"zccz"_s, u"name"_s, {u"price"_s, u"ysje"_s, u"wsje"_s, u"zprice"_s, u"zhtprice"_s},
     {u"classify"_s, u"code"_s, u"zrbm"_s, u"hth"_s, u"start"_s, u"djh"_s, u"jkqx"_s, u"startdate"_s, u"bz"_s}},
};

// Children without rows in the list produce no group and so no row. The condition must be written
// over the alias t, and the caller must already have deleted the unit's old rows of the year.
void SumChildList(const db::Database &db, const ChildList &list, const QVariantMap &unit, const QString &year,
                  const SqlCondition &children)
{
    const QString code = Text(unit, u"a7"_s);
    QStringList sums;
    for (const QString &figure : list.figures)
        sums << u"sum(%1) as %2"_s.arg(FigureOrZeroSql(u"t."_s + figure, SqlNull::Kept), figure);
    // The parameters follow the placeholders in the text: the year for the name subquery, the year
    // for t.sbnd, then those of the condition. min() keeps the subquery to a single name should a
    // unit be listed twice in the year.
    const QList<QVariantMap> groups =
        db.rows(u"select t.comid, (select min(h.a1) from hzfmb_nb h where h.dwdm=t.comid and h.nd=?) as childname, %1 "
                "from %2 t where t.sbnd=?%3 group by t.comid order by t.comid"_s.arg(sums.join(u", "_s), list.table, children.text),
                QVariantList{year, year} + children.params);
    const SealMarkers markers = SealMarkers::fromSettings();
    const QString sealName = SealUnitName(db, code, year, Text(unit, u"a1"_s));
    // The order of the columns here is the order in which each row is filled below: five fixed
    // values, the name, the figures, the descriptive texts.
    db::BatchInsert batch = db.batchInsert(list.table, QStringList{u"comid"_s, u"bzdw"_s, u"updwdm"_s, u"sbnd"_s, u"xa_sh"_s,
                                                                   list.nameColumn} +
                                                           list.figures + list.descriptive);
    for (const QVariantMap &g : groups) {
        const QString name = Text(g, u"childname"_s);
        QString seal;
        // The sealed values must equal those inserted below, the child's name and "无" for the
        // descriptive fields, or the seal would not match its row. For dwtz and zccz the seal
        // stays a null string.
        if (list.table == u"n_apparatus"_s)   // the one of these lists the annual seals cover
            seal = RowSeal(SealedTable::Equipment,
                           {{u"comid"_s, code}, {u"fixtureno"_s, kNone}, {u"name"_s, name}, {u"buydate"_s, kNone},
                            {u"usedirection"_s, kNone}, {u"voucher"_s, kNone}},
                           sealName, markers);
        QVariantList row{code, Text(unit, u"a1"_s), Text(unit, u"updwdm"_s), year, seal, name};
        for (const QString &figure : list.figures)
            row << g.value(figure);
        for (int k = 0; k < list.descriptive.size(); ++k)
            row << kNone;
        batch.add(row);
    }
    batch.finish();
}

void SumRegistration(const db::Database &db, const Session &session, const QVariantMap &unit, const QString &year)
{
    const QString code = Text(unit, u"a7"_s);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // The text begins with "and" because it is appended to an existing where clause. Excluding the
    // unit's own code keeps its earlier sums out of the new ones when it is listed as its own
    // parent.
    const SqlCondition children =
        SqlCondition{u" and r.comid in (select c.dwdm from hzfmb_nb c where c.nd=? and c.updwdm=? and c.dwdm<>?)"_s,
                     {year, code, code}} +
        scope.condition(u"r.comid"_s);

    // Opened ahead of the lock and the checks, so that what is checked is what is summed; a
    // refusal leaves before the commit.
    db::Transaction tx(db, db::TransactionStart::Writing);
    // it reads its children's rows: the year's key, so that it waits for their saves
    LockRun(db, RegistrationRun({}, year));
    const QStringList verified = RegistrationFigureColumns(1);
    const QList<QVariantMap> registered =
        db.rows(u"select r.comname, r.%1 from n_tassetreg r where r.sbnd=?%2 order by r.comid"_s.arg(
                    verified.join(u", r."_s), children.text),
                QVariantList{year} + children.params);
    // This refuses only when no child has a row; a child without a registration passes as long as
    // another has one.
    if (registered.isEmpty())
        throw Refusal(subordinatemsg::noRegistration());
    // Rows come in order of unit code, so the refusal names the first incomplete child. A figure
    // of 0 counts as filled in; NULL or blanks do not.
    for (const QVariantMap &row : registered)
        for (const QString &column : verified)
            if (db::isNullValue(row.value(column)) || row.value(column).toString().trimmed().isEmpty())
                throw Refusal(subordinatemsg::unverified(Text(row, u"comname"_s)));

    // Deleted only after all checks have passed, and before the inserts, so repeating the run
    // replaces the rows instead of doubling them.
    for (const QString &table : {u"n_apparatus"_s, u"dwtz"_s, u"zccz"_s})
        db.execute(u"delete from %1 where comid=? and sbnd=?"_s.arg(table), {code, year});
    // The lists are queried under the alias t, the registration under r. Only the text changes;
    // the parameters keep their number and order.
    SqlCondition listed = children;
    listed.text.replace(u"r.comid"_s, u"t.comid"_s);
    for (const ChildList &list : kChildLists)
        SumChildList(db, list, unit, year, listed);
    // Runs inside this transaction and under its lock, with the condition over r.comid that it
    // expects.
    WriteSummedRegistration(db, unit, year, children);
    tx.commit();
}

}  // namespace subordinatesums

// The keys serve the later summary: a7, a1 and updwdm identify the unit, while bank and zh go into
// its registration row.
QList<QVariantMap> OwnUnitRows(const db::Database &db)
{
    using namespace subordinatesums;
    return db.rows(u"select dwdm, a7, a1, updwdm, bank, zh, shenh, xx_1, tblx from fmb order by dwdm"_s);
}

// The checks run before either kind writes anything. Only the registration kind opens its
// transaction in this source; the annual kind is left to SumSubordinateUnits.
QString SumSubordinateUnitsInto(const db::Database &db, const Session &session, const QVariantMap &unit,
                                const QString &year, SubordinateKind kind)
{
    using namespace subordinatesums;
    const QString code = Text(unit, u"a7"_s);
    if (code.isEmpty() || Text(unit, u"a1"_s).isEmpty())
        throw Refusal(subordinatemsg::noUnit());
    // "2024" passes, while "24" is refused for its length.
    if (year.size() != 4 || !IsNumberStr(year))
        throw Refusal(annualworkbench::summarymsg::noYear());
    session.unitScopeOfVisibleUnits().require(code);
    // The unit itself is not counted, so one that is listed only as its own parent has no children
    // and is refused.
    if (db.scalar(u"select count(*) from hzfmb_nb where updwdm=? and nd=? and dwdm<>?"_s, {code, year, code}).toInt() == 0)
        throw Refusal(subordinatemsg::noChildren());

    if (kind == SubordinateKind::AnnualReport) {
        annualworkbench::SubordinateSummaryRequest request{code, Text(unit, u"a1"_s), Text(unit, u"updwdm"_s), year};
        // Limits the annual summary to the children of the year's unit list, the same relation
        // that the count above tested.
        request.childrenOfYear = true;
        annualworkbench::SumSubordinateUnits(db, session, request);
    } else {
        SumRegistration(db, session, unit, year);
    }
    return registrationsummary::done();
}

}  // namespace quorin::rights
