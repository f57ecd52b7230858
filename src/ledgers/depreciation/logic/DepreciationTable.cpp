#include "ledgers/depreciation/logic/DepreciationTable.h"

#include <QDate>

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"

namespace quorin::ledgers {

namespace {

using namespace Qt::StringLiterals;

// The card table of each kind of accrual row, and the column holding its number.
struct CardKind {
    QString classify;
    QString table;
    QString number;
};
const CardKind kBuildings{u"房屋"_s, u"house"_s, u"code"_s};
const CardKind kEquipment{u"设备"_s, u"apparatus"_s, u"fixtureno"_s};
const CardKind kFurniture{u"家具"_s, u"fitment"_s, u"fitmentno"_s};

// The rows of one kind in a group: its kind and what the card meets (program text and values).
struct LineSource {
    CardKind kind;
    SqlCondition card;
};

struct LineGroup {
    QString label;
    QList<LineSource> sources;
};

struct LineSums {
    double source = 0, bqzj = 0, ljzj = 0, jz = 0;
    void add(const LineSums &o)
    {
        source += o.source;
        bqzj += o.bqzj;
        ljzj += o.ljzj;
        jz += o.jz;
    }
};

const QStringList kLineColumns{u"classify"_s, u"jsdate"_s, u"drinum"_s, u"driname"_s, u"num"_s, u"times"_s,
                               u"source"_s,   u"ljzj"_s,   u"jz"_s,     u"bqzj"_s,    u"synx"_s, u"nzjl"_s,
                               u"jzl"_s,      u"startdate"_s, u"enddate"_s};

double lineAmount(double value)
{
    return RoundTo(value, 4);
}

QVariantList reportLine(const QString &classify, const QString &drinum, const QString &driname, const LineSums &s, int synx,
                  const QString &nzjl, const QString &jzl)
{
    return {classify, QDate::currentDate().toString(u"yyyy-MM-dd"_s), drinum, driname, 1, 1, lineAmount(s.source),
            lineAmount(s.ljzj), lineAmount(s.jz), lineAmount(s.bqzj), synx, nzjl, jzl, u""_s, u""_s};
}

QList<LineGroup> classGroups()
{
    QList<LineGroup> groups{{u"房屋及构筑物"_s, {{kBuildings, {}}}}};
    const QStringList labels{u"通用设备"_s, u"专用设备"_s, u"交通运输设备"_s, u"电气设备"_s, u"电子产品及通迅设备"_s,
                             u"仪器仪表及量具衡器"_s, u"文化体育设备"_s};
    for (int code = 3; code <= 9; ++code)
        groups << LineGroup{labels.at(code - 3),
                        {{kEquipment, {u" and b.class11=?"_s, {u"%1"_s.arg(code, 2, 10, QLatin1Char('0'))}}}}};
    groups << LineGroup{u"家具用具"_s, {{kFurniture, {}}}};
    return groups;
}

QList<LineGroup> departmentGroups(const db::Database &db, const UnitScope &scope)
{
    const SqlCondition units = scope.conditionWithUnstamped();
    QList<LineGroup> groups;
    for (const QVariantMap &d :
         db.rows(u"select code, name from classify where classify='单位' and name<>''"_s + units.text + u" order by code"_s,
                 units.params)) {
        const SqlCondition office{u" and b.office like ?"_s, {db::likePrefix(d.value(u"code"_s).toString())}};
        groups << LineGroup{d.value(u"name"_s).toString(), {{kBuildings, office}, {kEquipment, office}, {kFurniture, office}}};
    }
    return groups;
}

// The accrual rows of a source in the period, joined to their cards by unit and number.
QString fromCards(const LineSource &source)
{
    return u" from fqzj a join %1 b on b.%2=a.drinum and b.dwbm=a.dwbm where a.enddate=? and a.classify=?"_s.arg(
        source.kind.table, source.kind.number);
}

}  // namespace

void DeclareDepreciationScratchTable(db::SchemaRegistry &schema, const QString &owner)
{
    DeclareScratchTable(schema, kDepreciationScratchTable,
                        u"classify:v200, jsdate:v20, drinum:v50, driname:v200, num:i, times:i, source:f, ljzj:f, jz:f,"
                        u"bqzj:f, synx:i, nzjl:v20, jzl:v20, startdate:v20, enddate:v20, field1:f, field2:f, field3:f,"
                        u"field4:f, field5:f, dwbm:v50"_s,
                        owner);
}

QStringList DepreciationPeriods(const db::Database &db, const UnitScope &scope)
{
    const SqlCondition units = scope.condition();
    QStringList periods;
    for (const QVariantMap &r : db.rows(u"select distinct startdate, enddate from fqzj where 1=1"_s + units.text +
                                            u" order by enddate, startdate"_s,
                                        units.params))
        periods << SqlText(r.value(u"startdate"_s)) + u"至"_s + SqlText(r.value(u"enddate"_s));
    return periods;
}

QString PeriodEnd(const QString &period)
{
    const qsizetype at = period.indexOf(u"至"_s);
    return at < 0 ? QString() : period.mid(at + 1).trimmed();
}

QStringList DepreciationReportColumns(DepreciationReport report)
{
    if (report == DepreciationReport::Summary)
        return {u"classify"_s, u"source"_s, u"bqzj"_s, u"ljzj"_s, u"jz"_s};
    return {u"classify"_s, u"drinum"_s, u"driname"_s, u"source"_s, u"synx"_s, u"nzjl"_s, u"bqzj"_s, u"ljzj"_s, u"jz"_s};
}

ScratchRun ComputeDepreciationReport(const db::Database &db, const Session &session, const UnitScope &scope,
                                     DepreciationReport report, const QString &period, DepreciationGrouping grouping,
                                     const ScratchRun &replaced)
{
    const QString end = PeriodEnd(period);
    if (end.isEmpty())
        throw Refusal(u"请选择会计期间"_s, u"tjsj"_s);
    const SqlCondition units = scope.condition(u"a.dwbm"_s);

    db::Transaction transaction(db, db::TransactionStart::Writing);
    const QList<LineGroup> groups = grouping == DepreciationGrouping::Class ? classGroups() : departmentGroups(db, scope);
    QList<QVariantList> lines;
    LineSums total;
    for (const LineGroup &group : groups) {
        LineSums sums;
        bool first = true;
        for (const LineSource &source : group.sources) {
            const QVariantList params = QVariantList{end, source.kind.classify} + source.card.params + units.params;
            if (report == DepreciationReport::Summary) {
                const QVariantMap s = db.row(u"select sum(a.source) as source, sum(a.bqzj) as bqzj, sum(a.ljzj) as ljzj,"
                                             " sum(a.jz) as jz"_s +
                                                 fromCards(source) + source.card.text + units.text,
                                             params);
                sums.add({s.value(u"source"_s).toDouble(), s.value(u"bqzj"_s).toDouble(), s.value(u"ljzj"_s).toDouble(),
                          s.value(u"jz"_s).toDouble()});
                continue;
            }
            for (const QVariantMap &r : db.rows(u"select a.drinum, a.driname, a.source, a.ljzj, a.jz, a.bqzj, a.synx, a.nzjl"_s +
                                                    fromCards(source) + source.card.text + units.text +
                                                    u" order by a.dwbm, a.drinum"_s,
                                                params)) {
                const LineSums s{r.value(u"source"_s).toDouble(), r.value(u"bqzj"_s).toDouble(), r.value(u"ljzj"_s).toDouble(),
                             r.value(u"jz"_s).toDouble()};
                lines << reportLine(first ? group.label : QString(), SqlText(r.value(u"drinum"_s)), SqlText(r.value(u"driname"_s)),
                              s, r.value(u"synx"_s).toInt(), SqlText(r.value(u"nzjl"_s)), u"0"_s);
                first = false;
                sums.add(s);
            }
        }
        if (report == DepreciationReport::Summary) {
            LineSums shown = sums;
            // by class the net value is shown as what has not accrued (an over-age card's history
            // row stores 0); the total adds the stored net values
            if (grouping == DepreciationGrouping::Class)
                shown.jz = sums.source - sums.ljzj;
            lines << reportLine(group.label, u""_s, u""_s, shown, 0, u""_s,
                          grouping == DepreciationGrouping::Class ? u"0"_s : u""_s);
        } else {
            lines << reportLine(group.label, u""_s, u"  小  计"_s, sums, 0, u""_s, u""_s);
        }
        total.add(sums);
    }
    if (report == DepreciationReport::Summary)
        lines << reportLine(u"  合  计"_s, u""_s, u""_s, total, 0, u""_s, u""_s);
    else
        lines << reportLine(u""_s, u""_s, u"  合  计"_s, total, 0, u""_s, u""_s);

    const ScratchRun run = StartScratchRun(db, kDepreciationScratchTable, session, replaced);
    AppendRows(db, run, kLineColumns, lines);
    transaction.commit();
    return run;
}

}  // namespace quorin::ledgers
