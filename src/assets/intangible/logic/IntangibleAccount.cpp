/*
 * Copies the chosen live assets into wxzctemp with their items' values added, then lists and
 * prints that copy. RunIntangibleAccount writes the rows and hands back a ScratchRun, which
 * IntangibleAccountRows needs to find them again. For printing, PrintedAccountColumns picks the
 * columns and IntangibleAccountLayout spreads them over the page. IntangibleAccountFields is the
 * common list behind the copy, the list on screen and the choice of printed columns.
 */
#include "assets/intangible/logic/IntangibleAccount.h"

#include "core/data/CodeLists.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "report/TableReport.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

namespace {

const QString kAccountScratch = u"wxzctemp"_s;
// at most this many columns print, however many rows tempwx holds
constexpr int kPrintedColumns = 13;

// The width share of each printed column (the abstract and names take more room).
double widthShare(const QString &field)
{
    if (field == u"bz"_s)
        return 2.0;
    if (field == u"name"_s || field == u"office2"_s || field == u"wxname"_s)
        return 1.5;
    return 1.0;
}

}  // namespace

// The choices and dates are checked before the transaction starts, so a refusal leaves the earlier
// run and its rows as they were.
double RunIntangibleAccount(const db::Database &db, const Session &session, const UnitScope &scope,
                            const IntangibleAccountRequest &request, ScratchRun &run)
{
    if (request.byDepartment && request.department.trimmed().isEmpty())
        throw Refusal(u"请选择部门！"_s, u"ComboBox1"_s);
    if (request.byType && request.type.trimmed().isEmpty())
        throw Refusal(u"请选择类别！"_s, u"ComboBox2"_s);
    // Each piece starts with " and", so pieces can be added in any combination; each brings its
    // own parameters, which keeps them in the order of their placeholders.
    SqlCondition where{u" and sign='0'"_s, {}};
    where += scope.conditionWithUnstamped(u"dwbm"_s);
    if (request.byDepartment)
        where += SqlCondition{u" and office2=?"_s, {request.department.trimmed()}};
    if (request.byPeriod) {
        // Both ends are included, so equal dates select that single day, and a start after the end
        // selects nothing.
        const QString from = CheckedDate(request.startDate, {u"DateTimePicker1"_s, u"开始日期"_s}, EmptyDate::Refused);
        const QString to = CheckedDate(request.endDate, {u"DateTimePicker2"_s, u"结束日期"_s}, EmptyDate::Refused);
        where += SqlCondition{u" and optiondate>=? and optiondate<=?"_s, {from, to}};
    }
    if (request.byType)
        where += SqlCondition{u" and wxname=?"_s, {request.type.trimmed()}};

    db::Transaction transaction(db, db::TransactionStart::Writing);
    const ScratchRun filled = StartScratchRun(db, kAccountScratch, session, run);
    // each asset's value raised by the values of all its items
    const QString items = u"coalesce((select sum(f.price) from wxfj f where f.code=wxzc.code), 0)"_s;
    // The fields for the list come first, then four columns that are copied but not listed. The
    // expressions are built from this same list, so each one stands at the place of its column.
    QStringList columns = IntangibleAccountFields();
    columns << u"id"_s << u"sign"_s << u"fixtureno"_s << u"dwbm"_s;
    QStringList expressions;
    for (const QString &c : columns)
        expressions << (c == u"price"_s ? u"coalesce(wxzc.price, 0) + "_s + items : u"wxzc."_s + c);
    CopyRows(db, filled, columns, {CopySource{u"wxzc"_s, expressions, where}}, request.byNumber ? u"code, id"_s : u"id"_s);
    // "where 1=1" gives the run's condition something to attach to. The sum is over the copied
    // rows, so the items' values are already in it.
    const double total = db.scalar(u"select coalesce(sum(price), 0) from wxzctemp where 1=1"_s + filled.rows().text,
                                   filled.rows().params)
                             .toDouble();
    transaction.commit();
    // The caller's run is replaced only after the commit; if anything throws before that, it still
    // names the earlier account.
    run = filled;
    return RoundTo(total, kMoneyDecimals);
}

QString IntangibleAccountStatusText(double total)
{
    return u"总计金额： "_s + NumberText(total) + u"元."_s;
}

QStringList IntangibleAccountFields()
{
    // The captions in IntangibleAccountListColumns are matched to these thirteen by position, so a
    // field added, dropped or moved here needs the same change there.
    return u"classifyno,code,wxname,name,price,jyzl,qdfs,voucher,office2,dutyman,optiondate,accountdate,bz"_s.split(u',');
}

assets::ListColumns IntangibleAccountListColumns()
{
    const QStringList captions{u"分类号"_s, u"编号"_s,   u"资产类型"_s, u"名称"_s,     u"价值"_s,     u"经营类型"_s, u"取得方式"_s,
                               u"凭证号"_s, u"二级部门"_s, u"责任人"_s, u"登记日期"_s, u"报帐日期"_s, u"摘要"_s};
    return assets::ColumnsOf(IntangibleAccountFields(), captions, {{u"price"_s, 2}});
}

ListQuery IntangibleAccountRows(const ScratchRun &run)
{
    return RunRowsList(run, IntangibleAccountFields());
}

QStringList IntangibleTypes(const db::Database &db)
{
    return CodeListNames(db, u"无形资产"_s);
}

QList<PrintedColumn> PrintedAccountColumns(const db::Database &db, const QStringList &chosenFields)
{
    QList<PrintedColumn> columns;
    for (const QVariantMap &row : db.rows(u"select field1, field2 from tempwx order by xh"_s)) {
        // field2 is trimmed and lowered before the comparison, while chosenFields is compared as
        // given and so must hold lower-case names.
        const QString field = SqlText(row.value(u"field2"_s)).trimmed().toLower();
        // a column of the table's rows must be one the account has
        if (!chosenFields.contains(field) || !IntangibleAccountFields().contains(field))
            continue;
        db::requireKnown(kAccountScratch, field);
        columns << PrintedColumn{SqlText(row.value(u"field1"_s)), field};
        // Only accepted columns count towards the limit; rows of tempwx skipped above do not use
        // it up.
        if (columns.size() == kPrintedColumns)
            break;
    }
    return columns;
}

report::ReportLayout IntangibleAccountLayout(const QList<PrintedColumn> &columns, const AccountHeading &heading)
{
    report::TableDesign design;
    design.title = u"无形资产财产帐"_s;
    design.paper.size = QPageSize::A3;
    design.paper.orientation = QPageLayout::Landscape;
    design.unitLeft = heading.unitLine;
    design.subtitle = heading.departmentLine;
    design.unitRight = heading.dateLine;
    // Summed before any column is laid out, as each width depends on the whole. With code, name,
    // price and bz the shares are 1 + 1.5 + 1 + 2 = 5.5, so bz gets 2/5.5 of the width, about 36%,
    // and the four together fill it.
    double shares = 0;
    for (const PrintedColumn &c : columns)
        shares += widthShare(c.field);
    const double width = design.paper.contentWidth();
    for (const PrintedColumn &c : columns) {
        const bool amount = c.field == u"price"_s;
        design.columns << report::tableColumn(c.caption, c.field, width * widthShare(c.field) / qMax(1.0, shares),
                                              amount ? Qt::AlignRight : Qt::AlignLeft, amount ? 2 : -1);
    }
    design.footerCenter = u"第.{page}.页"_s;
    design.footerRight = u"打印时间：{date}"_s;
    report::ReportLayout layout = report::tableReport(design);
    for (report::Element &cell : layout.detail.elements)
        cell.shrunk();

    // the grand total under the rows
    const double y = layout.summary.height;
    layout.summary.height = y + 8;
    layout.summary.add(report::Element::label({0, y + 1, width, 6}, heading.totalLine).withFont(design.fontSize));
    // the page's count and amount at the left of the page footer
    report::Band &footer = layout.pageFooter;
    const double fy = qMax(0.0, footer.height - 6);
    footer.add(report::Element::label({0, fy, 28, 5}, u"本页合计数量："_s).withFont(design.fontSize));
    footer.add(report::Element::count({28, fy, 20, 5}).withFont(design.fontSize));
    footer.add(report::Element::label({50, fy, 28, 5}, u"本页合计金额："_s).withFont(design.fontSize));
    // Names price whether or not that column is printed, so the rows given to the report must
    // carry it.
    footer.add(report::Element::sum({78, fy, 40, 5}, u"price"_s, 2).withFont(design.fontSize));
    return layout;
}

}  // namespace quorin::intangible
