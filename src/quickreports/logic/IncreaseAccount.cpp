#include "quickreports/logic/IncreaseAccount.h"

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

namespace {

// One kind of card: where it is and which columns make a line.
struct Kind {
    QString lb;
    QString table;
    QString key;          // the card number
    QString amount;       // price or total
    QString office;       // office, zd2, or none
    QString live;         // the status column that is '0' on the books
    bool countsOne;       // 1 per card (buildings, land, clothing) in place of num
    QString subtotal;
};

QString orderOf(const Kind &kind, IncreaseAccountRequest::Sort sort)
{
    switch (sort) {
    case IncreaseAccountRequest::Sort::ByDate: return u" order by optiondate, "_s + kind.key;
    case IncreaseAccountRequest::Sort::ByAmount: return u" order by "_s + kind.amount + u", "_s + kind.key;
    case IncreaseAccountRequest::Sort::ByOffice:
        // bedding and clothing have no department to sort by
        if (!kind.office.isEmpty())
            return u" order by "_s + kind.office + u", "_s + kind.key;
        break;
    case IncreaseAccountRequest::Sort::ByName: break;
    }
    return u" order by name, "_s + kind.key;
}

}  // namespace

QStringList IncreaseAccountFields()
{
    return {u"lb"_s, u"classify"_s, u"code"_s, u"name"_s, u"num"_s, u"total"_s, u"djdate"_s, u"office"_s};
}

void RunIncreaseAccount(const db::Database &db, const Session &session, const UnitScope &scope,
                        const IncreaseAccountRequest &request, ScratchRun &run)
{
    const QStringList units = scope.within(request.units);
    if (units.isEmpty())
        throw Refusal(u"请选择要查看的单位！"_s);
    QList<Kind> kinds{
        {u"设备"_s, u"apparatus"_s, u"fixtureno"_s, u"price"_s, u"office"_s, u"sign"_s, false, u"小计:"_s},
        {u"家具"_s, u"fitment"_s, u"fitmentno"_s, u"price"_s, u"office"_s, u"sign"_s, false, u"小计:"_s},
        {u"房屋"_s, u"house"_s, u"code"_s, u"total"_s, u"office"_s, u"state"_s, true, u"小计:"_s},
        {u"图书"_s, u"books"_s, u"code"_s, u"total"_s, u"office"_s, u"state"_s, false, u"小计"_s},
        {u"土地"_s, u"earth"_s, u"code"_s, u"total"_s, u"zd2"_s, u"state"_s, true, u"小计:"_s},
    };
    if (request.withClothing)
        kinds << Kind{u"被服"_s, u"clothing"_s, u"code"_s, u"price"_s, QString(), u"state"_s, true, u"小计:"_s};

    db::Transaction tx(db, db::TransactionStart::Writing);
    QList<QVariantList> rows;
    double allNum = 0;
    double allTotal = 0;
    for (const Kind &kind : kinds) {
        SqlCondition where{u" and "_s + kind.live + u"='0'"_s, {}};
        if (request.byDate)
            where += SqlCondition{u" and optiondate>=? and optiondate<=?"_s, {request.start, request.end}};
        where += InListCondition(u"dwbm"_s, units);
        const QList<QVariantMap> cards =
            db.rows(u"select * from "_s + kind.table + u" where 1=1"_s + where.text + orderOf(kind, request.sort), where.params);
        double num = 0;
        double total = 0;
        for (const QVariantMap &c : cards) {
            const double n = kind.countsOne ? 1.0 : c.value(u"num"_s).toDouble();
            const double t = c.value(kind.amount).toDouble();
            QString name = c.value(u"name"_s).toString();
            if (kind.table == "house"_L1)
                name += u" 建筑面积:"_s + c.value(u"buildarea"_s).toString();
            rows << QVariantList{kind.lb,
                                 c.value(u"classifyno"_s).toString(),
                                 c.value(kind.key).toString(),
                                 name,
                                 n,
                                 t,
                                 c.value(u"optiondate"_s).toString(),
                                 kind.office.isEmpty() ? QString() : c.value(kind.office).toString()};
            num += n;
            total += t;
        }
        if (!cards.isEmpty())
            rows << QVariantList{kind.subtotal, QString(), QString(), QString(), num, total, QString(), QString()};
        allNum += num;
        allTotal += total;
    }
    rows << QVariantList{u"合计:"_s, QString(), QString(), QString(), allNum, allTotal, QString(), QString()};
    ScratchRun next = StartScratchRun(db, u"bmc"_s, session, run);
    AppendRows(db, next, IncreaseAccountFields(), rows);
    tx.commit();
    run = next;
}

ListQuery IncreaseAccountList(const ScratchRun &run)
{
    const SqlCondition rows = run.rows();
    return {u"select * from bmc where 1=1"_s + rows.text + u" order by xh"_s, rows.params};
}

report::LaidOutDocument IncreaseAccountDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                                bool withOffice)
{
    report::TableDesign design;
    design.title = u"资产部门总财产账"_s;
    design.unitLeft = u"单位："_s + PrintedUnitOf(db, unitCode).shownName();
    if (withOffice)
        design.paper.orientation = QPageLayout::Landscape;
    design.totalCaption.clear();
    design.footerCenter = u"第 {page} 页"_s;
    design.footerRight = u"打印时间：{date}"_s;
    design.columns << report::tableColumn(u"类别"_s, u"lb"_s, 16) << report::tableColumn(u"分类号"_s, u"classify"_s, 24)
                   << report::tableColumn(u"编号"_s, u"code"_s, 22)
                   << report::tableColumn(u"名称"_s, u"name"_s, withOffice ? 70 : 48)
                   << report::tableColumn(u"数量"_s, u"num"_s, 16, Qt::AlignRight)
                   << report::tableColumn(u"金额"_s, u"total"_s, 26, Qt::AlignRight, 2)
                   << report::tableColumn(u"登记日期"_s, u"djdate"_s, 22);
    QStringList fields = IncreaseAccountFields();
    QList<QVariantMap> rows = IncreaseAccountList(run).rows(db);
    if (withOffice) {
        design.columns << report::tableColumn(u"使用部门"_s, u"office"_s, 60);
        // the department from its eighth character, at most 30
        for (QVariantMap &row : rows)
            row[u"office"_s] = row.value(u"office"_s).toString().mid(7, 30).trimmed();
    }
    return report::layoutReport(report::tableReport(design), report::ReportTable::fromMaps(rows, fields));
}

}  // namespace quorin::quickreports
