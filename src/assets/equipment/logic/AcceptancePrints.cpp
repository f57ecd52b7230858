/*
 * Lays out the acceptance list, two management cards and the label sheet without reading any data
 * itself. The cards are built from pairs of caption and expression: field() and derived() make the
 * pairs, and addCells() places them as a ruled grid and returns its bottom edge, from which the
 * lines below the grid and the band's height are measured. The expressions are evaluated against a
 * row after the layout is built, so they hold copies of what they need. The list and the labels
 * are handed to the shared layouts in assets.
 */
#include "assets/equipment/logic/AcceptancePrints.h"

#include "assets/common/logic/AcceptanceList.h"

namespace quorin::equipment {

namespace {

using report::Element;
using report::RowContext;

const QString kCardTitle = QStringLiteral("设备管理卡");

QString text(const RowContext &row, const QString &field)
{
    return report::formatValue(row.value(field));
}

// What a card prints beside a caption: a field of the row, or a value made from the row.
struct CardValue {
    QString caption;
    report::Expression value;
};

// The name is captured by value because the expression outlives this call.
CardValue field(const QString &caption, const QString &name)
{
    return {caption, [name](const RowContext &row) { return QVariant(text(row, name)); }};
}

// For values that are not simply a column's text, such as a department name taken from the office
// text; make is copied into the expression.
CardValue derived(const QString &caption, std::function<QString(const RowContext &)> make)
{
    return {caption, [make](const RowContext &row) { return QVariant(make(row)); }};
}

// The defaults are the grid of card 1. Card 2 passes its own figures in this member order: three
// pairs to a line, 22 mm captions, 6.5 mm cells and font size 9.
struct CellGrid {
    int perLine = 2;
    double captionWidth = 25;   // mm
    double cellHeight = 9;      // mm
    double fontSize = 10;
};

// Ruled caption and value cells, `perLine` pairs to a line, from `top` down; returns the bottom.
double addCells(report::Band &band, double width, double top, const QList<CardValue> &values, const CellGrid &grid)
{
    // Each pair takes an equal share of the width and the value cell gets what the caption leaves,
    // so captionWidth must stay below this share.
    const double pairWidth = width / grid.perLine;
    double y = top;
    for (int i = 0; i < values.size(); ++i) {
        const double x = (i % grid.perLine) * pairWidth;
        band.add(Element::label(QRectF(x, y, grid.captionWidth, grid.cellHeight), values.at(i).caption)
                     .ruled()
                     .aligned(Qt::AlignCenter)
                     .shrunk()
                     .withFont(grid.fontSize));
        band.add(Element::computed(QRectF(x + grid.captionWidth, y, pairWidth - grid.captionWidth, grid.cellHeight),
                                   values.at(i).value)
                     .ruled()
                     .shrunk()
                     .withFont(grid.fontSize));
        // y moves down after the last pair of a line and also after the last value, so a
        // part-filled line counts towards the returned bottom. With 22 values and three to a line,
        // index 21 stands alone on the eighth line; without the second test the text below would
        // overprint it.
        if (i % grid.perLine == grid.perLine - 1 || i == values.size() - 1)
            y += grid.cellHeight;
    }
    return y;
}

// Texts spread evenly over one line.
void addSpread(report::Band &band, double width, double y, const QStringList &texts, double height = 7)
{
    const double part = width / texts.size();
    for (int i = 0; i < texts.size(); ++i)
        band.add(Element::label(QRectF(i * part, y, part, height), texts.at(i)).withFont(10));
}

// The unit line, 6 mm high, follows the title, so the heading ends at titleHeight + 6 and a card's
// grid must start below that: 18 against 20 on card 1, 15 against 16 on card 2.
void addCardHeading(report::Band &band, double width, const QString &unitLabel, double titleHeight, double titleSize)
{
    band.add(Element::label(QRectF(0, 0, width, titleHeight), kCardTitle).withFont(titleSize, true).aligned(Qt::AlignCenter));
    band.add(Element::label(QRectF(0, titleHeight, width, 6), unitLabel).withFont(10));
}

}  // namespace

report::ReportLayout AcceptanceListLayout(const QString &unitLabel)
{
    // the unit price is the card's price: an equipment card is one item
    return assets::AcceptanceListLayout(assets::AcceptanceListColumns{}, unitLabel);
}

report::ReportLayout EquipmentCardLayout1(const QString &unitLabel)
{
    report::ReportLayout layout;
    layout.name = kCardTitle;
    const double width = layout.paper.contentWidth();
    report::Band &card = layout.detail;
    // Card 2 leaves this unset, which lets its cards share a page.
    card.newPage = true;
    addCardHeading(card, width, unitLabel, 12, 18);
    const QList<CardValue> values{
        field(QStringLiteral("分 类 号"), QStringLiteral("classifyno")),
        field(QStringLiteral("设备编号"), QStringLiteral("fixtureno")),
        field(QStringLiteral("使用方向"), QStringLiteral("usedirection")),
        field(QStringLiteral("设备名称"), QStringLiteral("name")),
        field(QStringLiteral("购置日期"), QStringLiteral("buydate")),
        field(QStringLiteral("型    号"), QStringLiteral("specify")),
        field(QStringLiteral("规   格"), QStringLiteral("specs")),
        field(QStringLiteral("厂    家"), QStringLiteral("factory")),
        derived(QStringLiteral("使用部门"),
                [](const RowContext &row) { return CardDepartmentName(text(row, QStringLiteral("office"))); }),
        field(QStringLiteral("现    状"), QStringLiteral("state")),
        field(QStringLiteral("凭 证 号"), QStringLiteral("voucher")),
        field(QStringLiteral("发 票 号"), QStringLiteral("invoice")),
        field(QStringLiteral("登记日期"), QStringLiteral("optiondate")),
        field(QStringLiteral("数    量"), QStringLiteral("num")),
        field(QStringLiteral("计    量"), QStringLiteral("units")),
        field(QStringLiteral("金    额"), QStringLiteral("price")),
        // the purchaser and the keeper each in their own place
        field(QStringLiteral("购 置 人"), QStringLiteral("username")),
        field(QStringLiteral("验 收 人"), QStringLiteral("account")),
        field(QStringLiteral("保 管 人"), QStringLiteral("dutyman")),
        field(QStringLiteral("存放地点"), QStringLiteral("field2")),
        field(QStringLiteral("二级部门"), QStringLiteral("field1")),
        field(QStringLiteral("摘 要"), QStringLiteral("abstract")),
    };
    // The 22 values fill eleven lines of 9 mm, so y becomes 20 + 99 = 119.
    double y = addCells(card, width, 20, values, CellGrid{});
    addSpread(card, width, y + 3, {QStringLiteral("制表："), QStringLiteral("审核："), QStringLiteral("负责："), QStringLiteral("保管：")});
    card.add(Element::label(QRectF(0, y + 11, width, 6), QStringLiteral("注：设备编号可以是条形码编号")).withFont(9));
    // The height must cover the note, which ends at y + 17; with y at 119 the band is 137 mm high.
    // Being measured from y, it grows with the grid when values are added.
    card.height = y + 18;
    return layout;
}

report::ReportLayout EquipmentCardLayout2(const QString &unitLabel, const AccessorySumsLookup &accessories)
{
    report::ReportLayout layout;
    layout.name = kCardTitle;
    const double width = layout.paper.contentWidth();
    report::Band &card = layout.detail;
    addCardHeading(card, width, unitLabel, 9, 14);
    // The lookup is copied into the lambda, and the lambda into two cell expressions, so it stays
    // usable after this function returns; whatever the lookup itself refers to must live until
    // printing is done. It runs separately for the number and for the amount, and without a lookup
    // both cells print empty.
    auto accessory = [accessories](const RowContext &row, bool total) {
        const AccessorySums sums = accessories ? accessories(text(row, QStringLiteral("fixtureno"))) : AccessorySums{};
        return report::formatValue(total ? sums.total : sums.num);
    };
    const QList<CardValue> values{
        derived(QStringLiteral("单位编号"),
                [](const RowContext &row) { return CardDepartmentCode(text(row, QStringLiteral("office"))); }),
        field(QStringLiteral("设备编号"), QStringLiteral("fixtureno")),
        field(QStringLiteral("分 类 号"), QStringLiteral("classifyno")),
        field(QStringLiteral("设备名称"), QStringLiteral("name")),
        field(QStringLiteral("型  号"), QStringLiteral("specify")),
        field(QStringLiteral("购置日期"), QStringLiteral("buydate")),
        field(QStringLiteral("调转入时间"), QStringLiteral("movedate")),
        field(QStringLiteral("规  格"), QStringLiteral("specs")),
        field(QStringLiteral("出 厂 号"), QStringLiteral("factoryno")),
        field(QStringLiteral("出厂日期"), QStringLiteral("factorydate")),
        field(QStringLiteral("厂  家"), QStringLiteral("factory")),
        field(QStringLiteral("单价(元)"), QStringLiteral("price")),
        field(QStringLiteral("经费科目"), QStringLiteral("outlay")),
        field(QStringLiteral("国  别"), QStringLiteral("country")),
        field(QStringLiteral("现  状"), QStringLiteral("state")),
        field(QStringLiteral("管理级别"), QStringLiteral("glclass")),
        field(QStringLiteral("合 同 号"), QStringLiteral("invoice")),
        field(QStringLiteral("外  币"), QStringLiteral("field1")),
        field(QStringLiteral("科研号"), QStringLiteral("scientificno")),
        derived(QStringLiteral("附 件 数"), [accessory](const RowContext &row) { return accessory(row, false); }),
        derived(QStringLiteral("附件金额"), [accessory](const RowContext &row) { return accessory(row, true); }),
        derived(QStringLiteral("同类顺序号"), [](const RowContext &) { return QStringLiteral("No"); }),
    };
    // Eight lines of 6.5 mm from 16 down put y at 68, the last line holding a single pair.
    const double y = addCells(card, width, 16, values, CellGrid{3, 22, 6.5, 9});
    // the person responsible (the purchaser) and the keeper each in their own place
    const QList<QPair<QString, QString>> people{{QStringLiteral("负责人:"), QStringLiteral("username")},
                                                {QStringLiteral("保管人:"), QStringLiteral("dutyman")},
                                                {QStringLiteral("登记日期:"), QStringLiteral("optiondate")}};
    const double part = width / people.size();
    for (int i = 0; i < people.size(); ++i) {
        const QString caption = people.at(i).first;
        const QString name = people.at(i).second;
        // Caption and value are joined in one unruled element, and both are captured by value
        // since the loop's variables end with each turn.
        card.add(Element::computed(QRectF(i * part, y + 1, part, 6), [caption, name](const RowContext &row) {
                     return QVariant(caption + text(row, name));
                 }).withFont(10));
    }
    // The people line ends at y + 7, and the other 5 mm keep this card apart from the next on the
    // page: 80 mm in all with y at 68.
    card.height = y + 12;
    return layout;
}

report::ReportLayout LabelSheetLayout()
{
    assets::LabelSheet sheet;
    sheet.name = QStringLiteral("设备标签");
    sheet.size = QPageSize::B5;
    sheet.lines = {{QStringLiteral("设备编号："), QStringLiteral("fixtureno")},
                   {QStringLiteral("设备名称："), QStringLiteral("name")},
                   {QStringLiteral("使用部门："), QStringLiteral("office")}};
    return assets::LabelSheetLayout(sheet);
}

}  // namespace quorin::equipment
