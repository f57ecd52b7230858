/*
 * Builds the query that selects management cards from the house table and the layouts that print
 * one card per row. BuildingCardRows chooses the rows; the two layout functions put a heading, a
 * grid of captioned cells and a closing line into the detail band, passing a running y from block
 * to block. Cells hold functions that read their column from the row when the report is laid out,
 * so the column names used here must exist in the selected rows. The band height is set last, from
 * the final y.
 */
#include "assets/buildings/logic/BuildingCards.h"

#include "assets/common/logic/CardPrint.h"
#include "core/data/Units.h"

namespace quorin::buildings {

namespace {

using assets::CardCell;
using assets::CardRow;
using report::Element;
using report::RowContext;

constexpr double kBuildingCardGap = 8;        // mm between two cards
constexpr double kBuildingCardStubEdge = 8;   // mm: the stub's column of characters

// The cells and the foot of both layouts read their values through here, so a value is formatted
// the same way wherever it is printed.
QString buildingCardText(const RowContext &row, const QString &column)
{
    return report::formatValue(row.value(column));
}

CardCell buildingCardColumn(const QString &caption, const char *column)
{
    // The cell's function runs later, during layout, so it captures its own QString copy of the
    // column name and not the pointer it was given.
    const QString name = QString::fromLatin1(column);
    return CardCell::field(caption, [name](const RowContext &row) { return QVariant(buildingCardText(row, name)); });
}

// The office column is not printed as stored: its text goes through CardDepartmentName first. The
// stub shows the same column through CardDepartmentCode instead.
CardCell buildingCardDepartment(const QString &caption)
{
    return CardCell::field(caption, [](const RowContext &row) {
        return QVariant(assets::CardDepartmentName(buildingCardText(row, QStringLiteral("office"))));
    });
}

// Shared by both layouts so that they get the same margins; the callers take their content width
// from this paper, so a margin changed here also moves the cells.
report::ReportLayout buildingCardPage(const QString &title)
{
    report::ReportLayout layout;
    layout.name = title;
    layout.paper.margins = QMarginsF(15, 12, 15, 12);
    return layout;
}

// The title and the unit line at the top of a card; returns the y under them.
double buildingCardHeading(report::Band &band, double width, const QString &title, const QString &unitLine)
{
    band.add(Element::label(QRectF(0, 0, width, 10), title).withFont(16, true).aligned(Qt::AlignCenter));
    band.add(Element::label(QRectF(0, 11, width, 6), unitLine).withFont(10));
    // The unit line ends at 11 + 6 = 17, so the first block below starts 1 mm under it.
    return 18;
}

// Each inner list is one line of the card, from left to right.
QList<CardRow> buildingCardRows()
{
    return {
        {{buildingCardColumn(QStringLiteral("房屋编号"), "code"), buildingCardColumn(QStringLiteral("房屋名称"), "name"),
          buildingCardColumn(QStringLiteral("结构"), "structure")}},
        {{buildingCardColumn(QStringLiteral("建筑年代"), "buildyear"), buildingCardDepartment(QStringLiteral("使用部门"))}},
        {{buildingCardColumn(QStringLiteral("占地面积"), "engrossarea"), buildingCardColumn(QStringLiteral("用   途"), "uses"),
          buildingCardColumn(QStringLiteral("层数"), "floor")}},
        {{buildingCardColumn(QStringLiteral("建筑面积"), "buildarea"), buildingCardColumn(QStringLiteral("经费来源"), "outlaysource"),
          buildingCardColumn(QStringLiteral("竣工日期"), "accountdate")}},
        {{buildingCardColumn(QStringLiteral("使用面积"), "usearea"), buildingCardColumn(QStringLiteral("房 产 证"), "housecard")}},
        {{buildingCardColumn(QStringLiteral("凭 证 号"), "voucher"), buildingCardColumn(QStringLiteral("登记日期"), "optiondate"),
          buildingCardColumn(QStringLiteral("责任人"), "dutyman")}},
        {{buildingCardColumn(QStringLiteral("造    价"), "total"), buildingCardColumn(QStringLiteral("座落地址"), "field2"),
          buildingCardColumn(QStringLiteral("二级部门"), "field1")}},
        {{buildingCardColumn(QStringLiteral("摘 要"), "abstract")}, 16},
    };
}

// Structures live in the same house columns as buildings, but some are captioned differently:
// usearea is printed as the quantity "数  量" and housecard as "建置宗地". A change to what such a
// column holds therefore affects both cards.
QList<CardRow> structureCardRows()
{
    return {
        {{buildingCardColumn(QStringLiteral("分 类 号"), "classifyno"), buildingCardColumn(QStringLiteral("编号"), "code"),
          buildingCardColumn(QStringLiteral("构筑物名称"), "name")}},
        {{buildingCardColumn(QStringLiteral("建置年代"), "buildyear"), buildingCardDepartment(QStringLiteral("使用部门")),
          buildingCardColumn(QStringLiteral("结构"), "structure")}},
        {{buildingCardColumn(QStringLiteral("占地面积"), "engrossarea"), buildingCardColumn(QStringLiteral("用  途"), "uses"),
          buildingCardColumn(QStringLiteral("计  量"), "field3")}},
        {{buildingCardColumn(QStringLiteral("经费来源"), "outlaysource"), buildingCardColumn(QStringLiteral("数  量"), "usearea"),
          buildingCardColumn(QStringLiteral("造  价"), "total")}},
        {{buildingCardColumn(QStringLiteral("凭 证 号"), "voucher"), buildingCardColumn(QStringLiteral("登记日期"), "optiondate"),
          buildingCardColumn(QStringLiteral("责任人"), "dutyman")}},
        {{buildingCardColumn(QStringLiteral("竣工日期"), "accountdate"), buildingCardColumn(QStringLiteral("建置宗地"), "housecard"),
          buildingCardColumn(QStringLiteral("二级部门"), "field1")}},
        {{buildingCardColumn(QStringLiteral("备  注"), "abstract")}, 16},
    };
}

}  // namespace

ListQuery BuildingCardRows(const Session &session, const UnitScope &scope, const BuildingCardSelection &selection)
{
    ListQuery query;
    QString where;
    // Both ranges are compared as text. Codes from "1" to "2" also take in "10", because "10"
    // sorts between them; codes of equal length avoid this.
    if (selection.byCode) {
        where = QStringLiteral("code>=? and code<=?");
        query.params << selection.startCode << selection.endCode;
    } else {
        where = QStringLiteral("optiondate>=? and optiondate<=?");
        query.params << selection.startDate << selection.endDate;
    }
    where += selection.kind == BuildingCardKind::Structure ? QStringLiteral(" and zd1='构筑物'")
                                                            : QStringLiteral(" and zd1<>'构筑物'");
    // "every card" is every card of the units the operator may see
    const SqlCondition barred = scope.conditionWithUnstamped(QStringLiteral("dwbm"));
    // The values are bound by position, so the scope's parameters must follow the two range
    // bounds, just as its text follows theirs in the statement.
    query.params << barred.params;
    // The scope's text is appended directly after the state test, so it has to bring its own
    // leading " and".
    query.sql = QStringLiteral("select * from house where ") + where + QStringLiteral(" and state='0'") + barred.text;
    return query;
}

report::ReportLayout BuildingCardLayout(BuildingCardKind kind, const QString &unitLine)
{
    // The kind decides title and cells together here, while the rows are chosen separately in
    // BuildingCardRows; the caller must pass the same kind to both, or structures would be printed
    // under building captions.
    const bool structure = kind == BuildingCardKind::Structure;
    const QString title = structure ? QStringLiteral("室外构筑物管理卡") : QStringLiteral("房屋管理卡");
    report::ReportLayout layout = buildingCardPage(title);
    const double width = layout.paper.contentWidth();
    report::Band &card = layout.detail;
    double y = buildingCardHeading(card, width, title, unitLine);
    // The 3 mm separate the table from the signature line.
    y = assets::AddCardRows(card, y, width, structure ? structureCardRows() : buildingCardRows()) + 3;
    assets::AddSignatureLine(card, y, width, QString());
    // Reserves 8 mm from the top of the signature line, then the gap that keeps the next card
    // apart.
    card.height = y + 8 + kBuildingCardGap;
    return layout;
}

report::ReportLayout BuildingCardStubLayout(const QString &unitLine)
{
    const QString title = QStringLiteral("房屋管理卡");
    report::ReportLayout layout = buildingCardPage(title);
    // Heading and tables use the content width less the 8 mm edge, which stays free for the
    // vertical text added at the end.
    const double width = layout.paper.contentWidth() - kBuildingCardStubEdge;
    report::Band &card = layout.detail;
    double y = buildingCardHeading(card, width, title, unitLine);
    // the identifying cells stand at the top right
    QList<CardRow> top{{{CardCell::field(QStringLiteral("单位编号"),
                                         [](const RowContext &row) {
                                             return QVariant(assets::CardDepartmentCode(buildingCardText(row, QStringLiteral("office"))));
                                         }),
                         buildingCardColumn(QStringLiteral("房屋编号"), "code"),
                         buildingCardColumn(QStringLiteral("分 类 号"), "classifyno")}}};
    // The top cells are first laid out in a scratch band, because they must be shifted as a block
    // before they join the card. Only the copied elements are used; the band itself is dropped.
    report::Band topBand;
    const double topWidth = width * 0.75;
    assets::AddCardRows(topBand, y, topWidth, top);
    for (Element e : topBand.elements) {
        // The block is three quarters of the width, so it moves right by the remaining quarter to
        // end flush with the table below: at a width of 160 it is 120 wide and moves by 40.
        e.rect.translate(width - topWidth, 0);
        card.add(e);
    }
    // A fixed allowance for the single line of top cells, whose returned y was not used. A second
    // line up there would need more room here.
    y += 10;
    const QList<CardRow> rows{
        {{buildingCardColumn(QStringLiteral("房屋名称"), "name"), buildingCardColumn(QStringLiteral("结  构"), "structure")}},
        {{buildingCardColumn(QStringLiteral("建筑年代"), "buildyear"), buildingCardColumn(QStringLiteral("用    途"), "uses"),
          buildingCardColumn(QStringLiteral("层  数"), "floor")}},
        {{buildingCardColumn(QStringLiteral("报帐部门"), "account"), buildingCardColumn(QStringLiteral("报帐日期"), "accountdate"),
          buildingCardColumn(QStringLiteral("房产证"), "housecard")}},
        {{buildingCardColumn(QStringLiteral("占地面积"), "engrossarea"), buildingCardColumn(QStringLiteral("建筑面积"), "buildarea"),
          buildingCardColumn(QStringLiteral("使用面积"), "usearea"), buildingCardColumn(QStringLiteral("金  额"), "total")}},
        {{buildingCardColumn(QStringLiteral("管理级别"), "glclass"), buildingCardColumn(QStringLiteral("经费来源"), "outlaysource"),
          buildingCardColumn(QStringLiteral("凭证号"), "voucher")}},
        {{buildingCardColumn(QStringLiteral("摘    要"), "abstract")}, 14},
    };
    const double top0 = 0;
    y = assets::AddCardRows(card, y, width, rows) + 3;
    // the foot: the person responsible, the operator who registered the card and the date
    const QList<QPair<QString, QString>> foot{{QStringLiteral("负责人:"), QStringLiteral("dutyman")},
                                              {QStringLiteral("录入员："), QStringLiteral("optioner")},
                                              {QStringLiteral("登记日期:"), QStringLiteral("optiondate")}};
    // Each third holds a 20 mm label and its value in the rest. At a width of 162 a third is 54,
    // so the second label starts at 54 and its value at 74, 34 mm wide.
    const double third = width / 3;
    for (int i = 0; i < foot.size(); ++i) {
        card.add(Element::label(QRectF(i * third, y, 20, 7), foot.at(i).first).withFont(10));
        const QString column = foot.at(i).second;
        card.add(Element::computed(QRectF(i * third + 20, y, third - 20, 7),
                                   [column](const RowContext &row) { return QVariant(buildingCardText(row, column)); })
                     .withFont(10));
    }
    // The foot is 7 mm high; the extra millimetre keeps the edge text and the card's end clear of
    // it.
    y += 8;
    // "保管单位帐卡存根" one character below the other along the right edge
    const QString edge = QStringLiteral("保管单位帐卡存根");
    // Computed only now that y is the final bottom of the card, so that the eight characters
    // spread over its full height: with y at 120 each gets 15 mm.
    const double step = (y - top0) / edge.size();
    for (int i = 0; i < edge.size(); ++i) {
        // Starting 1 mm right of the tables and 7 mm wide, each character's box ends exactly at
        // the paper's content width.
        card.add(Element::label(QRectF(width + 1, top0 + i * step, kBuildingCardStubEdge - 1, step), edge.at(i))
                     .withFont(10)
                     .aligned(Qt::AlignCenter));
    }
    card.height = y + kBuildingCardGap;
    return layout;
}

}  // namespace quorin::buildings
