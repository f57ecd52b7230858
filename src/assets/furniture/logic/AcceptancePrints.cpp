/*
 * Builds the query for the furniture cards a form has selected and the report layouts that print
 * them. AcceptanceCards turns the chosen criterion into an SQL condition with bound values and
 * narrows it to the current unit. The layout functions read no data themselves: they place
 * elements that name columns of fitment, whose values come from the row being printed. A column
 * renamed in the table therefore has to be followed in the conditions and in the layouts.
 * Positions are in millimetres, and the two card layouts carry y downwards from block to block
 * before they set the height of the band.
 */
#include "assets/furniture/logic/AcceptancePrints.h"

#include "assets/common/logic/AcceptanceList.h"
#include "assets/common/logic/CardPrint.h"
#include "core/data/FieldChecks.h"
#include "core/data/SqlCondition.h"
#include "core/db/Dialect.h"

namespace quorin::furniture {

namespace {

using assets::CardCell;
using assets::CardRow;
using report::Element;
using report::RowContext;

// For elements that work on the text of a value before printing it: the department name and code,
// and the captioned people line of card 2. Plain columns go through cell() instead.
QString rowText(const RowContext &row, const QString &field)
{
    return report::formatValue(row.value(field));
}

CardCell cell(const QString &caption, const QString &field)
{
    return CardCell::column(caption, field);
}

}  // namespace

// Each criterion supplies a fragment that begins with " and ", because it is joined straight onto
// the fixed sign='0' test. Values typed by the user travel as parameters and never become part of
// the SQL text.
ListQuery AcceptanceCards(const UnitScope &scope, const AcceptanceSelection &selection)
{
    SqlCondition where;
    switch (selection.criterion) {
    // Both days belong to the period, so equal dates select that one day, and a start after the
    // end matches nothing. An empty date is refused and does not widen the period.
    case AcceptanceCriterion::RegistrationDates:
        where = {QStringLiteral(" and optiondate>=? and optiondate<=?"),
                 {CheckedDate(selection.startDate, {QStringLiteral("startdate"), QStringLiteral("开始日期")}, EmptyDate::Refused),
                  CheckedDate(selection.endDate, {QStringLiteral("enddate"), QStringLiteral("结束日期")}, EmptyDate::Refused)}};
        break;
    // Both bounds are included, so the same number in both fields selects that one card.
    case AcceptanceCriterion::Numbers:
        where = {QStringLiteral(" and fitmentno>=? and fitmentno<=?"),
                 {SqlText(selection.firstNumber), SqlText(selection.lastNumber)}};
        break;
    case AcceptanceCriterion::Department: {
        // The code is the part before the first dot: "0102.Stores" gives "0102", and an entry
        // without a dot is used whole. Since the code is matched as a prefix, "01" also finds
        // departments whose codes begin with 01, such as "0102".
        const int dot = selection.department.indexOf(QLatin1Char('.'));
        QString code = dot < 0 ? selection.department : selection.department.left(dot);
        // the unit itself: every department
        if (code == QLatin1String("0000") || code == QLatin1String("00000"))
            code.clear();
        where = {QStringLiteral(" and office like ?"), {db::likePrefix(code)}};
        break;
    }
    }
    where += scope.currentCondition(QStringLiteral("dwbm"));
    return {QStringLiteral("select * from fitment where sign='0'") + where.text + QStringLiteral(" order by id"), where.params};
}

// The general acceptance list does the drawing; what is set here is the furniture's own number
// column, its unit price column and the margins. TFrm_jgk uses it for the acceptance list and for
// its card 3 button.
report::ReportLayout FurnitureAcceptanceListLayout(const QString &unitLabel)
{
    assets::AcceptanceListColumns columns;
    columns.numberCaption = QStringLiteral("财产编号");
    columns.numberField = QStringLiteral("fitmentno");
    columns.unitPriceField = QStringLiteral("dj");
    columns.modelSeparator.clear();
    columns.margins = QMarginsF(10, 10, 30, 10);
    return assets::AcceptanceListLayout(columns, unitLabel);
}

report::ReportLayout FurnitureCardLayout1(const QString &unitLabel)
{
    report::ReportLayout layout;
    layout.name = QStringLiteral("家具管理卡");
    // Set before contentWidth() is read, since the width of the title, the rows and the signature
    // line follows from the margins.
    layout.paper.margins = QMarginsF(15, 10, 30, 10);
    const double width = layout.paper.contentWidth();
    report::Band &card = layout.detail;
    assets::AddCardTitle(card, width, layout.name, unitLabel, width);
    const QList<CardRow> rows{
        {{cell(QStringLiteral("分 类 号"), QStringLiteral("classifyno")), cell(QStringLiteral("家具编号"), QStringLiteral("fitmentno")),
          cell(QStringLiteral("使用方向"), QStringLiteral("usedirection"))}},
        {{cell(QStringLiteral("家具名称"), QStringLiteral("name")), cell(QStringLiteral("购置日期"), QStringLiteral("buydate"))}},
        {{cell(QStringLiteral("型    号"), QStringLiteral("specify")), cell(QStringLiteral("规    格"), QStringLiteral("specs"))}},
        {{cell(QStringLiteral("厂    家"), QStringLiteral("factory")), cell(QStringLiteral("二级部门"), QStringLiteral("field1"))}},
        {{CardCell::field(QStringLiteral("使用部门"),
                          [](const RowContext &row) {
                              // The office column holds code and name together, and this card
                              // shows the name alone.
                              return QVariant(assets::CardDepartmentName(rowText(row, QStringLiteral("office"))));
                          }),
          cell(QStringLiteral("现    状"), QStringLiteral("state"))}},
        {{cell(QStringLiteral("凭 证 号"), QStringLiteral("voucher")), cell(QStringLiteral("发票号"), QStringLiteral("invoice")),
          cell(QStringLiteral("登记日期"), QStringLiteral("optiondate"))}},
        {{cell(QStringLiteral("数    量"), QStringLiteral("num")), cell(QStringLiteral("计  量"), QStringLiteral("units")),
          cell(QStringLiteral("金    额"), QStringLiteral("price"))}},
        {{cell(QStringLiteral("购 置 人"), QStringLiteral("username")), cell(QStringLiteral("验收人"), QStringLiteral("account")),
          cell(QStringLiteral("保 管 人"), QStringLiteral("dutyman"))}},
        {{cell(QStringLiteral("存放地点"), QStringLiteral("field2"))}},
        {{cell(QStringLiteral("摘    要"), QStringLiteral("abstract"))}, 20},
    };
    // Rows start at 16 to clear the title. The returned y places what follows, so a row can be
    // added without moving the signature line by hand.
    const double y = assets::AddCardRows(card, 16, width, rows);
    assets::AddSignatureLine(card, y + 4, width, QString());
    // two cards to an A4 page
    card.height = std::max(135.0, y + 14);
    return layout;
}

// Everything but the stub mark is laid out in body, the width left beside the strip. Take new
// positions from body and not from width, or they run into the mark.
report::ReportLayout FurnitureCardLayout2(const QString &unitLabel)
{
    report::ReportLayout layout;
    layout.name = QStringLiteral("家具设备管理卡");
    const double width = layout.paper.contentWidth();
    // the stub mark takes a narrow strip down the right edge
    constexpr double kStub = 8;
    const double body = width - kStub;
    report::Band &card = layout.detail;
    assets::AddCardTitle(card, body, layout.name, unitLabel, body / 2);
    // the department's code, the card number and the class at the upper right
    const QList<CardRow> top{{{CardCell::field(QStringLiteral("单位编号"),
                                               [](const RowContext &row) {
                                                   return QVariant(assets::CardDepartmentCode(rowText(row, QStringLiteral("office"))));
                                               }),
                               cell(QStringLiteral("家具编号"), QStringLiteral("fitmentno")),
                               cell(QStringLiteral("分 类 号"), QStringLiteral("classifyno"))},
                              6}};
    // AddCardRows is given no left offset, so the corner row is laid out in a scratch band from
    // the origin and then moved into place.
    report::Band corner;
    assets::AddCardRows(corner, 0, body / 2, top);
    // Each element is copied, then shifted to the right half and down by 14. With a row height of
    // 6 it ends at 20, just above the main rows, which start at 21.
    for (Element e : corner.elements) {
        e.rect.translate(body / 2, 14);
        card.add(e);
    }
    const QList<CardRow> rows{
        {{cell(QStringLiteral("家具名称"), QStringLiteral("name")), cell(QStringLiteral("型  号"), QStringLiteral("specify"))}, 6},
        {{cell(QStringLiteral("购置日期"), QStringLiteral("buydate")), cell(QStringLiteral("使用方向"), QStringLiteral("usedirection")),
          cell(QStringLiteral("规  格"), QStringLiteral("specs"))},
         6},
        {{cell(QStringLiteral("报帐部门"), QStringLiteral("account")), cell(QStringLiteral("报帐日期"), QStringLiteral("accountdate")),
          cell(QStringLiteral("厂  家"), QStringLiteral("factory"))},
         6},
        {{cell(QStringLiteral("数    量"), QStringLiteral("num")), cell(QStringLiteral("单价(元)"), QStringLiteral("dj")),
          cell(QStringLiteral("金  额"), QStringLiteral("price")), cell(QStringLiteral("现  状"), QStringLiteral("state"))},
         6},
        {{cell(QStringLiteral("管理级别"), QStringLiteral("glclass")), cell(QStringLiteral("发 票 号"), QStringLiteral("invoice")),
          cell(QStringLiteral("二级部门"), QStringLiteral("field1")), cell(QStringLiteral("仓  库"), QStringLiteral("depotno"))},
         6},
        {{cell(QStringLiteral("摘    要"), QStringLiteral("abstract")), cell(QStringLiteral("凭证号"), QStringLiteral("voucher")),
          CardCell::of(QStringLiteral("同类顺序号"), QStringLiteral("No"))},
         6},
    };
    double y = assets::AddCardRows(card, 21, body, rows);
    // the person responsible (the purchaser) and the custodian each in their own place
    const QList<QPair<QString, QString>> people{{QStringLiteral("负责人:"), QStringLiteral("username")},
                                                {QStringLiteral("保管人:"), QStringLiteral("dutyman")},
                                                {QStringLiteral("登记日期:"), QStringLiteral("optiondate")}};
    // The width is shared out by the number of entries, so another person can be added to the list
    // without changing the loop.
    const double part = body / people.size();
    for (int i = 0; i < people.size(); ++i) {
        const QString caption = people.at(i).first;
        const QString name = people.at(i).second;
        // Caption and name are captured by value because the function runs when a row is printed,
        // long after the loop variables are gone.
        card.add(Element::computed(QRectF(i * part, y + 1, part, 6), [caption, name](const RowContext &row) {
                     return QVariant(caption + rowText(row, name));
                 }).withFont(10));
    }
    // Moves past the people line, which starts 1 below the rows and is 6 high, and leaves a gap of
    // 1.
    y += 8;
    const QString stub = QStringLiteral("保管单位帐卡存根");
    // One character per step spreads the mark over the height used so far. If the six rows of 6
    // end at 57, y is now 65, and eight characters get 8.125 each.
    const double step = y / stub.size();
    for (int i = 0; i < stub.size(); ++i)
        card.add(Element::label(QRectF(body + 1, i * step, kStub - 1, step), stub.at(i)).withFont(9).aligned(Qt::AlignCenter));
    // With y at 65 the card becomes 69 high; the minimum of 68 counts when the rows end higher up.
    card.height = std::max(68.0, y + 4);
    return layout;
}

// Takes no unit line, unlike the other layouts. Each label has three lines of 10, so a further
// line makes it taller and changes how many fit on a sheet.
report::ReportLayout FurnitureLabelLayout()
{
    assets::LabelSheet sheet;
    sheet.name = QStringLiteral("家具标签");
    sheet.margins = QMarginsF(5, 5, 5, 10);
    sheet.lineHeight = 10;
    sheet.lines = {{QStringLiteral("家具编号："), QStringLiteral("fitmentno")},
                   {QStringLiteral("家具名称："), QStringLiteral("name")},
                   {QStringLiteral("使用部门："), QStringLiteral("office")}};
    return assets::LabelSheetLayout(sheet);
}

}  // namespace quorin::furniture
