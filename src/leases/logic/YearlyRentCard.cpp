/*
 * Builds a lease's card for one year in two steps. The first runs in a single writing transaction:
 * it reads the lease's header within the unit scope, sums the old arrears and the rent of each
 * contract year, and stores one line per receipt, or one for a month without receipts, in a report
 * run. The second lays out the finished card without touching the database. The two are tied by
 * the line number kept in bz, which tells the layout where a month begins.
 */
#include "leases/logic/YearlyRentCard.h"

#include "core/db/Database.h"
#include "leases/logic/LeaseReports.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

// The contract years after the fifth are computed but not printed.
constexpr int kPrintedYears = 5;
// A lease of more contract years than this is no lease: its dates were typed wrong.
constexpr int kMostContractYears = 200;

// The order is binding: the lines of RunYearlyRentCard are filled by position, with the month's
// label in code, its due in sbys and the line's number within the month in bz.
const QStringList &CardColumns()
{
    static const QStringList columns{u"code"_s, u"sbys"_s, u"ysje"_s, u"wsje"_s,
                                     u"optiondate"_s, u"pjh"_s, u"skfs"_s, u"bz"_s};
    return columns;
}

// The date text one year later: its year number plus one, month and day kept (2008-02-29 gives
// 2009-02-29, which sorts where that day would). Empty for a text without a year.
QString OneYearAfter(const QString &date)
{
    bool ok = false;
    const int year = date.left(4).toInt(&ok);
    if (!ok || date.size() < 4)
        return {};
    return u"%1"_s.arg(year + 1, 4, 10, QLatin1Char('0')) + date.mid(4);
}

// A sum over no rows is null in SQL. It is kept apart from 0 so that Amount prints a blank for a
// contract year without items and 0.00 for one whose items come to nothing.
QVariant SumOrNull(const db::Database &db, const QString &sql, const QVariantList &params)
{
    const QVariant sum = db.scalar(sql, params);
    return sum.isNull() ? QVariant() : QVariant(sum.toDouble());
}

// The index counts from 0, so 0 names the first year; past the fifth the numeral is simply left
// out.
QString YearName(int index)
{
    static const QStringList names{u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s};
    return u"第"_s + names.value(index) + u"年租金"_s;
}

QString Amount(const QVariant &value)
{
    return value.isNull() ? QString() : report::formatValue(value.toDouble(), 2);
}

}  // namespace

// Splits the term at the anniversaries of its start, comparing ISO dates as text. From 2020-03-01
// to 2022-02-28 it gives 2020-03-01 up to but not including 2021-03-01, then 2021-03-01 through
// 2022-02-28 marked last. A term whose end is not after its start has no years.
QList<ContractYear> ContractYears(const QString &start, const QString &end)
{
    QList<ContractYear> years;
    if (start.isEmpty() || end.isEmpty() || end <= start)
        return years;
    QString from = start;
    while (years.size() < kMostContractYears) {
        // Text order fails after the year 9999: 9999-05-01 is followed by 10000-05-01, which sorts
        // before it. The test for a date that does not advance catches this and closes the list.
        const QString to = OneYearAfter(from);
        // the year that reaches the end is cut to it and takes the end day too: an item due on
        // the lease's last day belongs to its last year
        if (to.isEmpty() || to >= end || to <= from) {
            years.append({from, end, true});
            break;
        }
        years.append({from, to, false});
        from = to;
    }
    return years;
}

YearlyRentCard RunYearlyRentCard(const db::Database &db, const Session &session, const UnitScope &scope,
                                 const QString &djh, int year, const ScratchRun &replaced)
{
    YearlyRentCard card;
    card.year = year;
    card.djh = djh.trimmed();

    db::Transaction tx(db, db::TransactionStart::Writing);
    // Started before the lease is looked up, so a card that finds no lease still carries a run,
    // one without lines, and the commit below keeps it.
    card.run = StartLeaseReportRun(db, session, replaced);
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    // The scope is applied in this query alone. The later ones filter by djh only and must stay
    // behind the check of card.found.
    if (!card.djh.isEmpty())
        card.header = db.row(u"select zrbm, czkh, hth, startdate, enddate, num, bzjprice, tel, name from ry_zdd "
                             "where djh=?"_s + inScope.text,
                             QVariantList{card.djh} + inScope.params);
    card.found = !card.header.isEmpty();
    if (!card.found) {
        tx.commit();
        return card;
    }

    // what was left unpaid of the items due before the previous December
    card.arrears = db.scalar(u"select sum(wsje) from zdzjmx where djh=? and jkqx<?"_s,
                             {card.djh, MonthText(year - 1, 12) + u"-01"_s})
                       .toDouble();

    // An item due on an anniversary counts only in the year it opens, as just the last span
    // includes its end. A null sum is appended too, so the position in yearRents remains the
    // number of the contract year.
    for (const ContractYear &span : ContractYears(SqlText(card.header.value(u"startdate"_s)),
                                                  SqlText(card.header.value(u"enddate"_s))))
        card.yearRents << SumOrNull(db,
                                    u"select sum(price) from zdzjmx where djh=? and jkqx>=? and jkqx"_s
                                        + (span.last ? u"<=?"_s : u"<?"_s),
                                    {card.djh, span.from, span.to});

    QList<QVariantList> lines;
    for (const ReportMonth &month : ReportYearMonths(year)) {
        const int y = month.month.left(4).toInt();
        const int m = month.month.mid(5, 2).toInt();
        // every item ending in the month is due in it
        const SqlCondition ending = InMonth(u"enddate"_s, y, m);
        // Each column is coalesced by itself, since one null among them would make the item's
        // whole amount null and drop it from the sum.
        const double due = db.scalar(u"select sum(coalesce(price,0)+coalesce(zprice,0)+coalesce(tprice,0)"
                                     "-coalesce(jmprice,0)) from zdzjmx where djh=?"_s + ending.text,
                                     QVariantList{card.djh} + ending.params)
                               .toDouble();
        // Receipts are placed by jkqx, not by the day the money came: one with a jkqx in March and
        // an optiondate in May stands under March.
        const SqlCondition deadline = InMonth(u"jkqx"_s, y, m);
        const QList<QVariantMap> receipts =
            db.rows(u"select price, wsje, optiondate, pjh, skfs from zjskmx where djh=?"_s + deadline.text
                        + u" order by optiondate, id"_s,
                    QVariantList{card.djh} + deadline.params);
        // A month without receipts still gets its line: with 1000 due it shows 0 received and 1000
        // unpaid. Its number is 1, so that the layout prints the month and the due.
        if (receipts.isEmpty()) {
            lines.append({month.label, due, 0.0, due, QVariant(), QVariant(), QVariant(), 1});
            continue;
        }
        // Starts again at 1 for each month. The due is stored on every line of the month, while
        // the unpaid amount is the one recorded with the receipt.
        int n = 0;
        for (const QVariantMap &receipt : receipts)
            lines.append({month.label, due, receipt.value(u"price"_s).toDouble(), receipt.value(u"wsje"_s).toDouble(),
                          SqlText(receipt.value(u"optiondate"_s)), SqlText(receipt.value(u"pjh"_s)),
                          SqlText(receipt.value(u"skfs"_s)), ++n});
    }
    AppendRows(db, card.run, CardColumns(), lines);
    // Read back before the commit, which works because a transaction sees its own rows.
    card.lines = RunRowsList(card.run, CardColumns()).rows(db);
    tx.commit();
    return card;
}

report::LaidOutDocument YearlyRentCardDocument(const YearlyRentCard &card)
{
    using report::Element;
    report::TableDesign design;
    design.title = u"“非转经”资产明细卡"_s;
    design.paper.orientation = QPageLayout::Landscape;
    design.footerCenter = u"第 {page} 页"_s;
    // the month and its due head the month's first line only
    const auto firstOfMonth = [](const report::RowContext &row) { return row.value(u"bz"_s).toInt() == 1; };
    report::TableColumn month = report::tableColumn(u"月份"_s, {}, 24, Qt::AlignCenter);
    month.expression = [firstOfMonth](const report::RowContext &row) {
        return firstOfMonth(row) ? row.value(u"code"_s) : QVariant();
    };
    // Without the blank, a month with 900 due and three receipts would show 900 three times and
    // read as 2700.
    report::TableColumn due = report::tableColumn(u"应缴金额"_s, {}, 36, Qt::AlignRight, 2);
    due.expression = [firstOfMonth](const report::RowContext &row) {
        return firstOfMonth(row) ? row.value(u"sbys"_s) : QVariant();
    };
    // The remark column is bound to no field, because bz holds the line number here and would be
    // printed as a remark.
    design.columns = {month,
                      due,
                      report::tableColumn(u"已收金额"_s, u"ysje"_s, 36, Qt::AlignRight, 2),
                      report::tableColumn(u"未收金额"_s, u"wsje"_s, 36, Qt::AlignRight, 2),
                      report::tableColumn(u"收款日期"_s, u"optiondate"_s, 30, Qt::AlignCenter),
                      report::tableColumn(u"发票号码"_s, u"pjh"_s, 36),
                      report::tableColumn(u"收款方式"_s, u"skfs"_s, 30),
                      report::tableColumn(u"备注"_s, {}, 49)};
    report::ReportLayout layout = report::tableReport(design);

    // the lease's header under the title, three fields a line
    const QVariantMap &h = card.header;
    const auto text = [&h](const char *column) { return SqlText(h.value(QString::fromLatin1(column))); };
    // The area is printed only when the whole text of num reads as a number; an empty or mixed
    // text gives 0.
    bool areaIsNumber = false;
    const double area = h.value(u"num"_s).toString().toDouble(&areaIsNumber);
    // Cut or padded to exactly five entries, because the header lines below index all five. A
    // lease of three contract years leaves the last two amounts blank.
    QList<QVariant> years = card.yearRents.mid(0, kPrintedYears);
    while (years.size() < kPrintedYears)
        years << QVariant();
    const QList<QStringList> headerLines = {
        {u"产权单位："_s + text("zrbm"), u"承租单位(个人)："_s + text("czkh"), u"联系人："_s + text("czkh")},
        {u"合同编号："_s + text("hth"), u"合同期限："_s + text("enddate"),
         u"面积："_s + (areaIsNumber ? report::formatValue(area) : u"0"_s)},
        {u"保证金："_s + Amount(h.value(u"bzjprice"_s)), u"联系电话："_s + text("tel"), u"出租地址："_s + text("name")},
        {u"上年所欠金额："_s + report::formatValue(card.arrears, 2), u"其他:"_s, u"经营范围:"_s},
        {YearName(0) + u"："_s + Amount(years.at(0)), YearName(1) + u"："_s + Amount(years.at(1)),
         YearName(2) + u"："_s + Amount(years.at(2))},
        {YearName(3) + u"："_s + Amount(years.at(3)), YearName(4) + u"："_s + Amount(years.at(4)),
         u"金额单位：（元）"_s}};
    constexpr double kLine = 6;
    const double width = design.paper.contentWidth();
    report::Band &title = layout.title;
    // The band's height doubles as the writing position: each line is set at the current height,
    // then adds its own. Six lines of 6 and the closing gap of 1 make the band 37 taller, which
    // pushes the table down.
    for (const QStringList &line : headerLines) {
        for (int i = 0; i < line.size(); ++i)
            title.add(Element::label(QRectF(i * width / 3, title.height, width / 3, kLine), line.at(i)));
        title.height += kLine;
    }
    title.height += 1;
    return report::layoutReport(layout, report::ReportTable::fromMaps(card.lines));
}

}  // namespace quorin::leases
