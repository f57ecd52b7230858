#include "IntegratedDb.h"

#include "SummaryDb.h"
#include "core/data/Session.h"
#include "core/data/Units.h"

namespace quorin::summary::test {

using namespace Qt::StringLiterals;

namespace {

QString parentOf(const QString &unit)
{
    return unit == u"U3"_s ? u"U2"_s : (unit == u"U1"_s ? QString() : u"U1"_s);
}

}  // namespace

QString IntegratedDb::unitName(const QString &unit)
{
    return unit + u"学校"_s;
}

void IntegratedDb::SetUp()
{
    SummaryDb::addSummaryModules();
    TransferDb::SetUp();
    const db::Database &d = db();
    for (const char *table : {"fmb", "hzfmb", "department", "lsh", "ptsz", "sbdate", "classname", "userright"})
        d.execute(u"delete from "_s + QString::fromLatin1(table));
    d.execute(u"insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','',?,'1')"_s, {unitName(u"U1"_s)});
    d.execute(u"insert into department (name,state1) values (?,'1')"_s, {unitName(u"U1"_s)});
    int order = 0;
    for (const QString &unit : {u"U2"_s, u"BU"_s, u"U3"_s}) {
        ++order;
        d.execute(u"insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,yl2,shenh) values (?,?,?,?,?,?,'1')"_s,
                  {unit, unit, parentOf(unit), unitName(unit), u"1"_s + QString::number(order), QString::number(order)});
    }
    d.execute(u"insert into userright (code, userright, office) values (?, 'BU', 'F')"_s, {session.CurUserID});
    session.loadBarredUnits(d);
    choose({u"U1"_s, u"U2"_s, u"BU"_s});
}

void IntegratedDb::card(const QString &table, const QString &unit, const QVariantMap &values)
{
    QVariantMap row = values;
    row.insert(u"dwbm"_s, unit);
    row.insert(u"dwname"_s, unitName(unit));
    row.insert(u"updwdm"_s, parentOf(unit));
    insert(db(), table, row);
}

namespace {

ScratchRun &choice()
{
    static ScratchRun run;
    return run;
}

}  // namespace

void IntegratedDb::choose(const QStringList &units)
{
    Session chooser;
    chooser.CurUserID = u"00001"_s;
    SaveCheckedUnits(db(), chooser, units, choice());
}

const ScratchRun &IntegratedDb::chosenRun()
{
    return choice();
}

IntegratedCriteria IntegratedDb::chosenCriteria()
{
    IntegratedCriteria criteria;
    criteria.chosen = choice();
    return criteria;
}

}  // namespace quorin::summary::test
