/*
 * Builds an account of asset cards as lines in the scratch table bmc and reads those lines back
 * for listing and printing. RunIncreaseAccount walks the kinds of card in a fixed order, writes
 * one line per card, closes a kind that has cards with its subtotal and ends with a grand total.
 * IncreaseAccountList and IncreaseAccountDocument work from the ScratchRun it leaves, so it has to
 * run before them.
 */
#include "quickreports/logic/IncreaseAccount.h"

#include "core/data/AssetKinds.h"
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

// One kind of card in the account: the kind whose description gives the table and columns, and
// what the account shows of it.
struct Kind {
    // Looked up with KindOf; the table and column names found there go straight into the SQL text.
    QString key;
    QString subtotal;
    bool unitPriceAsAmount = false;   // the amount column shows the unit price (clothing)
    bool areaInName = false;          // the name carries the count as " 建筑面积:" (buildings)
};

// The code column follows as second key, so cards with the same date, amount, department or name
// keep a stable order. Sorting by office falls back to the name for a kind without a department
// column, as an empty column name would break the SQL.
QString orderOf(const AssetKind &kind, IncreaseAccountRequest::Sort sort, const QString &amount)
{
    const QString &key = kind.codeColumn;
    switch (sort) {
    case IncreaseAccountRequest::Sort::ByDate: return u" order by "_s + kind.dateColumn + u", "_s + key;
    case IncreaseAccountRequest::Sort::ByAmount: return u" order by "_s + amount + u", "_s + key;
    case IncreaseAccountRequest::Sort::ByOffice:
        // bedding and clothing have no department to sort by
        if (!kind.departmentColumn.isEmpty())
            return u" order by "_s + kind.departmentColumn + u", "_s + key;
        break;
    case IncreaseAccountRequest::Sort::ByName: break;
    }
    return u" order by "_s + kind.nameColumn + u", "_s + key;
}

}  // namespace

// The value lists built in RunIncreaseAccount follow this order by position, so a column added or
// moved here has to be added or moved in the card, subtotal and total lines too.
QStringList IncreaseAccountFields()
{
    return {u"lb"_s, u"classify"_s, u"code"_s, u"name"_s, u"num"_s, u"total"_s, u"djdate"_s, u"office"_s};
}

void RunIncreaseAccount(const db::Database &db, const Session &session, const UnitScope &scope,
                        const IncreaseAccountRequest &request, ScratchRun &run)
{
    // Units outside the scope are dropped silently; the refusal comes when nothing is left.
    const QStringList units = scope.within(request.units);
    if (units.isEmpty())
        throw Refusal(u"请选择要查看的单位！"_s);
    QList<Kind> kinds{
        {u"equipment"_s, u"小计:"_s},
        {u"furniture"_s, u"小计:"_s},
        {u"buildings"_s, u"小计:"_s, false, true},
        {u"books"_s, u"小计"_s},
        {u"land"_s, u"小计:"_s},
    };
    if (request.withClothing)
        kinds << Kind{u"clothing"_s, u"小计:"_s, true};

    // Opened before the cards are read, so reading them and writing the run belong to one
    // transaction.
    db::Transaction tx(db, db::TransactionStart::Writing);
    QList<QVariantList> rows;
    double allNum = 0;
    double allTotal = 0;
    for (const Kind &shown : kinds) {
        const AssetKind &kind = KindOf(shown.key);
        const QString amount = shown.unitPriceAsAmount ? kind.unitPrice : kind.value;
        // the cards held on the books, idle ones included
        SqlCondition where{kind.heldCondition({}), {}};
        // Both days are included. The dates are compared as given, without a check here, so the
        // caller has to pass them as "YYYY-MM-DD".
        if (request.byDate)
            where += SqlCondition{u" and "_s + kind.dateColumn + u">=? and "_s + kind.dateColumn + u"<=?"_s,
                                  {request.start, request.end}};
        where += InListCondition(kind.unitColumn, units);
        const QList<QVariantMap> cards = db.rows(
            u"select * from "_s + kind.table + u" where 1=1"_s + where.text + orderOf(kind, request.sort, amount), where.params);
        double num = 0;
        double total = 0;
        for (const QVariantMap &c : cards) {
            // A kind counted one per card adds 1 whatever its count column holds: two cards with
            // 120.5 and 80 there add 2, while in another kind they would add 200.5.
            const double n = kind.countsOnePerCard ? 1.0 : c.value(kind.count).toDouble();
            const double t = c.value(amount).toDouble();
            QString name = c.value(kind.nameColumn).toString();
            if (shown.areaInName)
                name += u" 建筑面积:"_s + c.value(kind.count).toString();
            rows << QVariantList{kind.caption,
                                 c.value(kind.nationalClass).toString(),
                                 c.value(kind.codeColumn).toString(),
                                 name,
                                 n,
                                 t,
                                 c.value(kind.dateColumn).toString(),
                                 kind.departmentColumn.isEmpty() ? QString() : c.value(kind.departmentColumn).toString()};
            num += n;
            total += t;
        }
        // A kind without cards leaves no line at all, whereas the grand total below is written
        // even for an empty account, with zeros.
        if (!cards.isEmpty())
            rows << QVariantList{shown.subtotal, QString(), QString(), QString(), num, total, QString(), QString()};
        allNum += num;
        allTotal += total;
    }
    rows << QVariantList{u"合计:"_s, QString(), QString(), QString(), allNum, allTotal, QString(), QString()};
    // The new run is kept in a local and handed to the caller after the commit, so if anything
    // throws before that, the caller's run still names the old lines.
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
    // The rows bring their own subtotals and "合计:" line; a total over them would count every card
    // more than once.
    design.totalCaption.clear();
    design.footerCenter = u"第 {page} 页"_s;
    design.footerRight = u"打印时间：{date}"_s;
    // The widths add up to 174, or to 256 with the longer name and the department, for which the
    // page is turned to landscape.
    design.columns << report::tableColumn(u"类别"_s, u"lb"_s, 16) << report::tableColumn(u"分类号"_s, u"classify"_s, 24)
                   << report::tableColumn(u"编号"_s, u"code"_s, 22)
                   << report::tableColumn(u"名称"_s, u"name"_s, withOffice ? 70 : 48)
                   << report::tableColumn(u"数量"_s, u"num"_s, 16, Qt::AlignRight)
                   << report::tableColumn(u"金额"_s, u"total"_s, 26, Qt::AlignRight, 2)
                   << report::tableColumn(u"登记日期"_s, u"djdate"_s, 22);
    QStringList fields = IncreaseAccountFields();
    QList<QVariantMap> rows = IncreaseAccountList(run).rows(db);
    // The cut is made on the rows in memory, so the run keeps the whole text. "0010203财务科" prints
    // as "财务科", and a text of seven characters or fewer prints blank, as do the subtotal lines.
    if (withOffice) {
        design.columns << report::tableColumn(u"使用部门"_s, u"office"_s, 60);
        // the department from its eighth character, at most 30
        for (QVariantMap &row : rows)
            row[u"office"_s] = row.value(u"office"_s).toString().mid(7, 30).trimmed();
    }
    return report::layoutReport(report::tableReport(design), report::ReportTable::fromMaps(rows, fields));
}

}  // namespace quorin::quickreports
