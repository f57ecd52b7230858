/*
 * Selects the cards to print and lays them out, either as one management card for each or as an
 * acceptance list. OtherCardColumns is the link between the parts: OtherCardList selects exactly
 * its fields, listed and unlisted, and both layouts read the rows by those field names. A field
 * newly printed on a card must therefore be added there first, or the query will not fetch it.
 * Land has its own columns, card and list captions, while the other three kinds share theirs with
 * small differences.
 */
#include "assets/other/logic/OtherCardPrints.h"

#include "assets/common/logic/AcceptanceList.h"
#include "assets/common/logic/CardPrint.h"
#include "assets/common/logic/Departments.h"
#include "assets/other/logic/OtherCards.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

// The plots carry no contract amount of their own: the column is printed, and listed, empty.
const QString kNoContractAmount = u"field4"_s;

// Gives the amount as text with two decimals, for the card cell that is computed instead of read
// straight from a column.
QString totalText(const report::RowContext &row)
{
    return report::formatValue(row.value(u"total"_s), 2);
}

}  // namespace

// Fields and captions are matched by position, 14 of each for land and 11 for the other kinds, so
// an entry added to one list needs its partner at the same place in the other. The decimals are
// matched by field name.
assets::ListColumns OtherCardColumns(OtherAsset kind)
{
    assets::ListColumns columns;
    QStringList unlisted;
    if (kind == OtherAsset::Land) {
        columns = assets::ColumnsOf(
            u"classifyno,code,name,area,total,earthcard,tdly,zd2,address,optiondate,optioner,abstract,field3,field4"_s.split(u','),
            {u"分类号"_s, u"编号"_s, u"名称"_s, u"面积"_s, u"总价"_s, u"土地证号"_s, u"取得方式"_s, u"使用单位"_s, u"地址"_s,
             u"登记日期"_s, u"录入员"_s, u"摘要"_s, u"合同编号"_s, u"合同金额"_s},
            {{u"area"_s, -1}, {u"total"_s, 2}});
        // The land card prints these three although the grid does not show them; account and
        // field1 play the same part for the other kinds.
        unlisted = {u"gyft"_s, u"zd1"_s, u"field1"_s};
    } else {
        // animals and plants list the quantity before the unit of measure, the others after it
        const QString fields = kind == OtherAsset::Thing
                                   ? u"classifyno,code,name,num,units,total,voucher,invoice,optiondate,optioner,abstract"_s
                                   : u"classifyno,code,name,units,num,total,voucher,invoice,optiondate,optioner,abstract"_s;
        QStringList captions{u"分类号"_s, u"编号"_s, u"名称"_s, u"数量"_s, u"计量单位"_s, u"金额"_s,
                             u"凭证号"_s, u"发票号"_s, u"登记日期"_s, u"录入员"_s, u"摘要"_s};
        // The captions are written in the order of animals and plants. For the other kinds,
        // positions 3 and 4, counted from zero, change places to follow units and num in the field
        // list.
        if (kind != OtherAsset::Thing)
            captions.swapItemsAt(3, 4);
        columns = assets::ColumnsOf(fields.split(u','), captions, {{u"num"_s, 0}, {u"total"_s, 2}});
        unlisted = {u"account"_s, u"field1"_s};
    }
    unlisted << u"dwbm"_s;
    for (const QString &field : unlisted)
        columns << assets::ListColumn::unlisted(field, field);
    return columns;
}

ListQuery OtherCardList(const UnitScope &scope, OtherAsset kind, const OtherCardSelection &selection)
{
    SqlCondition where;
    switch (selection.criterion) {
    case OtherCardCriterion::RegistrationDates:
        where = {u" and optiondate>=? and optiondate<=?"_s,
                 {CheckedDate(selection.startDate, {u"startdate"_s, u"开始日期"_s}, EmptyDate::Refused),
                  CheckedDate(selection.endDate, {u"enddate"_s, u"结束日期"_s}, EmptyDate::Refused)}};
        break;
    // Numbers compare as text, character by character: the range "1" to "20" takes "100" but
    // leaves out "3", which sorts after "20".
    case OtherCardCriterion::Numbers:
        where = {u" and code>=? and code<=?"_s, {SqlText(selection.firstNumber), SqlText(selection.lastNumber)}};
        break;
    // A null using unit is read as empty text before the comparison, because a null never
    // satisfies like and such plots would be lost even from the whole unit's entry.
    case OtherCardCriterion::UsingUnit:
        if (kind != OtherAsset::Land)
            throw Refusal(u"只有土地按使用部门查询。"_s);
        // the whole unit's entry takes the plots of no using unit too
        where = {u" and coalesce(zd2,'') like ?"_s, {assets::DepartmentCodePattern(selection.usingUnit)}};
        break;
    }
    where += scope.condition(u"dwbm"_s);
    // The contract amount of land is selected as null under its own name, so the grid and the card
    // still find the field, whatever the table's column holds.
    QStringList fields;
    for (const assets::ListColumn &c : OtherCardColumns(kind))
        fields << (kind == OtherAsset::Land && c.field == kNoContractAmount ? u"null as "_s + c.field : c.field);
    // Narrower than the property account, which takes any state but '1': a card with state '2'
    // (missing) counts there but is not printed here.
    return {u"select "_s + fields.join(u", "_s) + u" from "_s + CardTableOf(kind).table + u" where state='0'"_s + where.text
                + u" order by id"_s,
            where.params};
}

report::ReportLayout OtherCardLayout(OtherAsset kind, const QString &unitLabel)
{
    using assets::CardCell;
    using assets::CardRow;
    const auto column = &CardCell::column;
    // Both card forms use this cell in their first row, so the amount has the same two decimals on
    // each; area and quantity are plain columns.
    const CardCell total = CardCell::field(u"金  额"_s, [](const report::RowContext &row) { return QVariant(totalText(row)); });
    report::ReportLayout layout;
    QList<CardRow> rows;
    switch (kind) {
    case OtherAsset::Land:
        layout.name = u"土地管理卡"_s;
        rows = {
            {{column(u"分 类 号"_s, u"classifyno"_s), column(u"编 号"_s, u"code"_s), column(u"面 积"_s, u"area"_s), total}},
            {{column(u"土地名称"_s, u"name"_s), column(u"地    址"_s, u"address"_s)}},
            {{column(u"土地证号"_s, u"earthcard"_s), column(u"登记日期"_s, u"optiondate"_s)}},
            {{column(u"取得方式"_s, u"tdly"_s), column(u"共有分摊"_s, u"gyft"_s)}},
            {{column(u"使用状况"_s, u"zd1"_s), column(u"使用单位"_s, u"zd2"_s)}},
            {{column(u"二级部门"_s, u"field1"_s), column(u"合同编号"_s, u"field3"_s)}},
            {{column(u"合同金额"_s, kNoContractAmount)}},
            {{column(u"摘    要"_s, u"abstract"_s)}, 16},
        };
        break;
    // The three item kinds share one set of rows and differ only in the card's name.
    case OtherAsset::Thing:
    case OtherAsset::Clothing:
    case OtherAsset::Relic:
        layout.name = kind == OtherAsset::Thing      ? u"动植物管理卡"_s
                      : kind == OtherAsset::Clothing ? u"被服装具管理卡"_s
                                                     : u"文物及陈列品管理卡"_s;
        rows = {
            {{column(u"分 类 号"_s, u"classifyno"_s), column(u"编 号"_s, u"code"_s), column(u"数 量"_s, u"num"_s), total}},
            {{column(u"凭 证 号"_s, u"voucher"_s), column(u"发票号"_s, u"invoice"_s), column(u"登记时间"_s, u"optiondate"_s)}},
            {{column(u"名    称"_s, u"name"_s), column(u"报帐部门"_s, u"account"_s)}},
            {{column(u"二级部门"_s, u"field1"_s)}},
            {{column(u"摘    要"_s, u"abstract"_s)}, 16},
        };
        break;
    }
    // The margins must be set before the content width is asked for, as the width depends on them.
    // Wider paper does not stretch the card: a content width of 277 still gives 190.
    layout.paper.margins = QMarginsF(10, 10, 10, 10);
    const double width = qMin(190.0, layout.paper.contentWidth());
    report::Band &card = layout.detail;
    assets::AddCardTitle(card, width, layout.name, unitLabel, width / 2);
    const double y = assets::AddCardRows(card, 16, width, rows);
    assets::AddSignatureLine(card, y + 3, width, QString());
    // The signature line stands 3 below the last row, and the card keeps 13 below that row in all.
    // Rows ending at 90 give the minimum height of 110, rows ending at 100 give 113.
    card.height = qMax(110.0, y + 13);
    return layout;
}

// Starts from the defaults of AcceptanceListColumns and changes what differs. The model caption
// and the unit price field are cleared because OtherCardList selects neither; what is not set
// here, such as the title for land, clothing and relics, keeps its default.
report::ReportLayout OtherAcceptanceListLayout(OtherAsset kind, const QString &unitLabel)
{
    assets::AcceptanceListColumns columns;
    columns.numberField = u"code"_s;
    columns.modelCaption.clear();
    columns.unitPriceField.clear();
    columns.amountField = u"total"_s;
    if (kind == OtherAsset::Land) {
        columns.numberCaption = u"资产编号"_s;
        columns.unitsCaption = u"单    位"_s;
        // Land cards carry no unit of measure among their columns, so a fixed text stands in each
        // row; the other kinds read theirs from the units field.
        columns.unitsText = u"平方米"_s;
        columns.quantityCaption = u"面    积"_s;
        columns.quantityField = u"area"_s;
        columns.placeField = u"address"_s;
        columns.margins = QMarginsF(10, 10, 30, 10);
        columns.footerCaption = u"打印日期："_s;
    } else {
        if (kind == OtherAsset::Thing)
            columns.title = u"动植物验收清单"_s;
        columns.numberCaption = u"财产编号"_s;
        columns.unitsCaption = u"单位"_s;
        columns.unitsField = u"units"_s;
        columns.quantityCaption = u"数量"_s;
        // The item columns hold no storage place, so there is no field to read for it.
        columns.placeField.clear();
    }
    return assets::AcceptanceListLayout(columns, unitLabel);
}

}  // namespace quorin::other
