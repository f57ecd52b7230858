/*
 * Defines which book cards can be listed for acceptance and how the list and the single cards are
 * laid out. BookAcceptanceColumns() is the central piece: BookAcceptanceCards() selects exactly
 * its fields, so a field used by either layout has to be in it. The two layout functions only
 * describe a report and run no query.
 */
#include "assets/books/logic/BookAcceptance.h"

#include "assets/common/logic/AcceptanceList.h"
#include "assets/common/logic/CardPrint.h"
#include "core/data/FieldChecks.h"
#include "core/data/SqlCondition.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

assets::ListColumns BookAcceptanceColumns()
{
    // Fields and captions are paired by position, sixteen of each, so a new column goes into both
    // at the same place.
    const QStringList fields = u"code,name,classify,version,buydate,office,num,total,account,voucher,depotno,dutyman,"
                               u"invoice,optiondate,optioner,abstract"_s.split(u',');
    const QStringList captions{u"编号"_s,   u"图书名称"_s, u"图书类型"_s, u"版本"_s,   u"购买日期"_s, u"使用部门"_s,
                               u"数量"_s,   u"金额"_s,     u"现状"_s,     u"凭证号"_s, u"验收人"_s,   u"保管人"_s,
                               u"发票号"_s, u"录入时间"_s, u"录入员"_s,   u"摘要"_s};
    assets::ListColumns columns = assets::ColumnsOf(fields, captions, {{u"num"_s, 0}, {u"total"_s, 2}});
    // read for the prints, never shown
    for (const char *field : {"price", "username", "field4", "zd2", "dwbm"})
        columns << assets::ListColumn::unlisted(QString::fromLatin1(field), QString::fromLatin1(field));
    return columns;
}

ListQuery BookAcceptanceCards(const UnitScope &scope, const BookAcceptanceSelection &selection)
{
    // Card numbers are compared as text: a range from "2" to "10" finds nothing because "2" sorts
    // after "10", while "0002" to "0010" works as expected.
    SqlCondition where;
    if (selection.byNumbers) {
        where = {u" and code>=? and code<=?"_s, {SqlText(selection.firstNumber), SqlText(selection.lastNumber)}};
    } else {
        where = {u" and optiondate>=? and optiondate<=?"_s,
                 {CheckedDate(selection.startDate, {u"startdate"_s, u"开始日期"_s}, EmptyDate::Refused),
                  CheckedDate(selection.endDate, {u"enddate"_s, u"结束日期"_s}, EmptyDate::Refused)}};
    }
    where += scope.currentCondition(u"dwbm"_s);
    QStringList fields;
    for (const assets::ListColumn &c : BookAcceptanceColumns())
        fields << c.field;
    // Each condition text starts with " and ", so it can follow the fixed state test directly. The
    // parameters must keep the order of the question marks: the two bounds first, then those of
    // the unit.
    return {u"select "_s + fields.join(u", "_s) + u" from books where state='0'"_s + where.text + u" order by id"_s,
            where.params};
}

report::ReportLayout BookAcceptanceListLayout(const QString &unitLabel)
{
    // price and zd2 are not shown in the grid; BookAcceptanceColumns() carries them unlisted so
    // that this list can read them.
    assets::AcceptanceListColumns columns;
    columns.numberField = u"code"_s;
    columns.modelCaption = u"资料类型"_s;
    columns.modelFields = {u"classify"_s};
    columns.unitsCaption = u"单位"_s;
    columns.unitsText = u"册"_s;
    columns.unitPriceField = u"price"_s;
    columns.amountField = u"total"_s;
    columns.placeField = u"zd2"_s;
    columns.margins = QMarginsF(10, 10, 30, 10);
    return assets::AcceptanceListLayout(columns, unitLabel);
}

report::ReportLayout BookCardLayout(const QString &unitLabel)
{
    using assets::CardCell;
    using assets::CardRow;
    report::ReportLayout layout;
    layout.name = u"图书管理卡"_s;
    layout.paper.margins = QMarginsF(10, 10, 10, 10);
    // 190 is an upper limit: a content width of 180 gives a card 180 wide, one of 277 still gives
    // 190. The margins are set beforehand because the content width depends on them.
    const double width = qMin(190.0, layout.paper.contentWidth());
    report::Band &card = layout.detail;
    assets::AddCardTitle(card, width, layout.name, unitLabel, width / 2);
    const auto column = &CardCell::column;
    // column() cells print a field as it is read, field() cells a value worked out for each row:
    // office is turned into a department name and total is formatted with two decimals.
    const QList<CardRow> rows{
        {{column(u"编    号"_s, u"code"_s), column(u"购置日期"_s, u"buydate"_s)}},
        {{column(u"名    称"_s, u"name"_s), column(u"购 置 人"_s, u"username"_s)}},
        {{column(u"资料类型"_s, u"classify"_s), column(u"二级部门"_s, u"field4"_s), column(u"验 收 人"_s, u"depotno"_s)}},
        {{CardCell::field(u"领用部门"_s,
                          [](const report::RowContext &row) {
                              return QVariant(assets::CardDepartmentName(report::formatValue(row.value(u"office"_s))));
                          }),
          column(u"保 管 人"_s, u"dutyman"_s)}},
        {{column(u"凭 证 号"_s, u"voucher"_s), column(u"数量"_s, u"num"_s), column(u"现    状"_s, u"account"_s)}},
        {{column(u"登记日期"_s, u"optiondate"_s), CardCell::field(u"金额"_s,
                         [](const report::RowContext &row) { return QVariant(report::formatValue(row.value(u"total"_s), 2)); }), column(u"发 票 号"_s, u"invoice"_s)}},
        {{column(u"摘 要"_s, u"abstract"_s)}, 16},
    };
    // y is where the rows end, and it sets the rest: the signature line goes 3 below it and the
    // band reaches at least 13 below it. Rows ending at 90 would need 103 and get the minimum of
    // 105; rows ending at 100 give 113.
    const double y = assets::AddCardRows(card, 16, width, rows);
    assets::AddSignatureLine(card, y + 3, width, QString());
    card.height = qMax(105.0, y + 13);
    return layout;
}

}  // namespace quorin::books
