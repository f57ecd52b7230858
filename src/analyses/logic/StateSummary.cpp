/*
 * Turns the operator's chosen units and unit scope into queries for the eleven class tabs, and
 * fills and reads back the stored totals by state. Each tab either reads a card table directly or
 * filters the view of held assets by class code. The summary is written first by RunStateSummary
 * as a scratch run, which StateSummaryList then selects, so the list needs the run that the writer
 * handed back. The column list kTotals is shared by the table's declaration, the writer and the
 * reader, which keeps the three in step.
 */
#include "analyses/logic/StateSummary.h"

#include <QHash>

#include "analyses/logic/AllAssetsViews.h"
#include "assets/common/logic/UnitSelection.h"
#include "core/data/AssetKinds.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace quorin::analyses {

using namespace Qt::StringLiterals;

namespace {

// The vehicle classification codes of the vehicle list.
const char *const kVehicleCodes =
    " and (classifyno like '531%' or classifyno like '04130000%' or classifyno like '041301%' or classifyno like '041302%'"
    " or classifyno like '041303%' or classifyno like '041304%' or classifyno like '041305%')";

// The runs of the summary by state: xh, the row's place, is its state code.
const QString kStateRuns = u"class_hzfx_tj"_s;

// The totals of class_hzfx by category number "1".."8".
const QStringList kTotals{u"sb_total"_s, u"jj_total"_s, u"fw_total"_s, u"ts_total"_s,
                          u"td_total"_s, u"sx_total"_s, u"ww_total"_s, u"bf_total"_s};

}  // namespace

QString VehicleCodesCondition()
{
    // The text starts with " and ", so it can only follow a where clause that already has a
    // condition.
    return QString::fromLatin1(kVehicleCodes);
}

QList<ElevenClassTab> ElevenClassTabs()
{
    // Each tab fills either its table or its class code, leaving the other empty; ElevenClassList
    // branches on the empty table. Class 05 has no code here because its tab lists vehicles from
    // apparatus.
    return {{u"   土地类    "_s, u"DB_TD1"_s, u"earth"_s, {}},
            {u"房屋及构筑物"_s, u"DB_FW1"_s, u"house"_s, {}},
            {u"     通用设备     "_s, u"DBGridEh1"_s, {}, u"03"_s},
            {u"专用设备"_s, u"DBGridEh2"_s, {}, u"04"_s},
            {u"交通运输设备"_s, u"DB_JT1"_s, u"apparatus"_s, {}},
            {u"电气设备"_s, u"DBGridEh3"_s, {}, u"06"_s},
            {u"电子产品通迅设备"_s, u"DBGridEh4"_s, {}, u"07"_s},
            {u"仪器仪表及量具类"_s, u"DBGridEh5"_s, {}, u"08"_s},
            {u"文艺体育设备"_s, u"DBGridEh6"_s, {}, u"09"_s},
            {u"图书文物及陈列品"_s, u"DBGridEh7"_s, {}, u"10"_s},
            {u"家具及其他"_s, u"DBGridEh8"_s, {}, u"11"_s}};
}

QStringList ElevenClassShownColumns()
{
    return {u"单位名称"_s, u"国标分类号"_s, u"资产编号"_s, u"资产名称"_s, u"现状"_s, u"数量"_s, u"原值"_s,
            u"使用部门"_s, u"登记日期"_s, u"型号"_s, u"存放地点"_s, u"使用人"_s, u"备注"_s};
}

QStringList ElevenClassHiddenColumns()
{
    // These follow the 13 shown columns in the select, so they take positions 13 to 16 of a row
    // counted from 0.
    return {u"十一分类"_s, u"单位代码"_s, u"上级单位代码"_s, u"现状标志"_s};
}

ListQuery ElevenClassList(const ScratchRun &chosen, const UnitScope &scope, const ElevenClassTab &tab)
{
    // An empty table name means the tab reads the view by its class code; otherwise the card table
    // is read.
    if (tab.table.isEmpty()) {
        SqlCondition where = assets::SelectedUnitsCondition(chosen, u"vrk_allzc.单位代码"_s);
        where += scope.condition(u"单位代码"_s);
        // The class code is bound first because its placeholder stands before those of the unit
        // and scope conditions; the parameter list must keep the order of the text.
        return {u"select "_s + (ElevenClassShownColumns() + ElevenClassHiddenColumns()).join(u", "_s) +
                    u" from "_s + HeldAssetsTable() + u" where 十一分类=?"_s + where.text +
                    u" order by 单位名称, 资产编号"_s,
                QVariantList{tab.classCode} + where.params};
    }
    SqlCondition where = assets::SelectedUnitsCondition(chosen, tab.table + u".dwbm"_s);
    where += scope.condition(u"dwbm"_s);
    // The result is used unchecked, so a tab's table must be one that AssetKinds knows.
    const AssetKind *kind = AssetKinds::instance().ofTable(tab.table);
    // "where 1=1" gives the appended conditions something to follow, as they join on with " and ",
    // whichever of them turn out empty.
    QString sql = u"select * from "_s + tab.table + u" where 1=1"_s + kind->heldCondition({});
    // A vehicle must match both the eleven-class code 05 and one of the national code prefixes;
    // other cards of apparatus stay off this tab.
    if (tab.table == u"apparatus"_s)
        sql += u" and class11='05'"_s + QString::fromLatin1(kVehicleCodes);
    // Only the unit and scope conditions carry parameters here; the held and vehicle conditions
    // are plain text.
    return {sql + where.text + u" order by dwname, id"_s, where.params};
}

QStringList ChildUnitLines(const db::Database &db, const UnitScope &scope, const QString &unitCode)
{
    const SqlCondition units = scope.condition(u"dwdm"_s);
    QStringList lines;
    // The unit code is bound before the scope's values, matching the placeholders. Code and name
    // are trimmed before joining, so "001 " and "Library" give "001.Library".
    for (const QVariantMap &r : db.rows(u"select dwdm, a1 from hzfmb where updwdm=?"_s + units.text + u" order by xx_1, dwdm"_s,
                                        QVariantList{unitCode} + units.params))
        lines << r.value(u"dwdm"_s).toString().trimmed() + u"."_s + r.value(u"a1"_s).toString().trimmed();
    return lines;
}

void DeclareStateSummaryTable(db::SchemaRegistry &schema)
{
    // Builds one column declaration per category from kTotals, such as "sb_total:f", so a category
    // added there reaches the table as well.
    QStringList totals;
    for (const QString &t : kTotals)
        totals << t + u":f"_s;
    DeclareScratchTable(schema, kStateRuns, u"classname:v100, "_s + totals.join(u", "_s), u"analyses"_s);
}

void RunStateSummary(const db::Database &db, const Session &session, const ScratchRun &chosen, const UnitScope &scope,
                     ScratchRun &run)
{
    // Built once, since the same units and scope apply to every state; only the state code bound
    // in front of its parameters changes.
    SqlCondition where = assets::SelectedUnitsCondition(chosen, u"vrk_allzc2.单位代码"_s);
    where += scope.condition(u"单位代码"_s);
    // The new run and all its rows are written in one transaction, so a failure halfway leaves no
    // partly filled summary.
    db::Transaction tx(db, db::TransactionStart::Writing);
    const ScratchRun written = StartScratchRun(db, kStateRuns, session, run);
    for (const QVariantMap &row :
         db.rows(u"select xh, classname from class_hzfx where lx=? order by xh, id"_s, {StateSummaryKind()})) {
        // The state goes through a number and back to text, so 现状标志 is compared with plain digits,
        // for example "3".
        const int state = row.value(u"xh"_s).toInt();
        QHash<QString, double> totals;
        // every row of a category and state adds to its total (the state texts may differ)
        for (const QVariantMap &r : db.rows(u"select 序号, sum(原值) as total from "_s + AssetsByStateTable() + u" where 现状标志=?"_s + where.text +
                                                u" group by 序号"_s,
                                            QVariantList{QString::number(state)} + where.params)) {
            const int number = r.value(u"序号"_s).toString().trimmed().toInt();
            // Category 3 goes to index 2, fw_total. Text that is no number reads as 0 and is
            // dropped, like any number above 8. Adding rather than assigning matters because the
            // database may group "1" and "1 " apart while both trim to 1.
            if (number >= 1 && number <= kTotals.size())
                totals[kTotals.at(number - 1)] += r.value(u"total"_s).toDouble();
        }
        QVariantMap values{{u"classname"_s, row.value(u"classname"_s)}};
        // Every column gets a value, so a state without assets still has its row, filled with
        // zeros.
        for (const QString &t : kTotals)
            values.insert(t, totals.value(t, 0.0));
        // The state code is passed as the row's place, which StateSummaryList selects and sorts by
        // as xh.
        AppendRow(db, written, state, values);
    }
    tx.commit();
    // Handed over only after the commit, so the caller's run is not pointed at rows that could
    // still be rolled back.
    run = written;
}

ListQuery StateSummaryList(const ScratchRun &run)
{
    // Limits the list to the rows of this run, as the table holds the runs of other windows too.
    const SqlCondition mine = run.rows();
    return {u"select xh, classname, "_s + kTotals.join(u", "_s) + u" from "_s + kStateRuns + u" where 1=1"_s + mine.text +
                u" order by xh"_s,
            mine.params};
}

}  // namespace quorin::analyses
