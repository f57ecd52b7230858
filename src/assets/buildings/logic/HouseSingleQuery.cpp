/*
 * Turns one chosen criterion and its typed value into a single where clause, and builds the grid's
 * list, the two sums and the printed report from that same clause, so that the three agree on
 * which cards match. The criterion table gives the SQL condition and the printed prefix, while the
 * bound value is prepared apart, because some criteria match a beginning and others the whole
 * text. The printed document runs the list and the totals itself and hands both to a layout built
 * anew for each call. Nothing is kept between calls except the constant title and criterion table.
 */
#include "assets/buildings/logic/HouseSingleQuery.h"

#include "assets/common/logic/Departments.h"

#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/ReportLayout.h"

namespace quorin::buildings {

namespace {

using report::Element;

// Serves as both the layout's name and the printed heading.
const QString kHouseQueryTitle = QStringLiteral("房屋及构筑物单项查询");

struct HouseQueryCriterionText {
    HouseCriterion criterion;
    QString condition;   // one "?" for the value
    QString prefix;      // of the printed condition line
};

// Each condition must hold exactly one "?", since houseQueryWhere binds one value to it. Whether
// it says "like" or "=" must also agree with houseQueryValue: a "like" entry needs a prefix
// pattern, an "=" entry the plain text. Changing one side alone makes the search match the wrong
// cards or none.
const QList<HouseQueryCriterionText> &houseQueryCriteria()
{
    static const QList<HouseQueryCriterionText> list{
        {HouseCriterion::Code, QStringLiteral("code like ?"), QStringLiteral("编  号： ")},
        {HouseCriterion::Name, QStringLiteral("name like ?"), QStringLiteral("名  称： ")},
        {HouseCriterion::Use, QStringLiteral("uses=?"), QStringLiteral("用  途： ")},
        {HouseCriterion::Department, QStringLiteral("office like ?"), QStringLiteral("部  门： ")},
        {HouseCriterion::Voucher, QStringLiteral("voucher=?"), QStringLiteral("凭证号： ")},
        {HouseCriterion::OptionDate, QStringLiteral("optiondate like ?"), QStringLiteral("登记时间： ")},
    };
    return list;
}

const HouseQueryCriterionText &houseQueryCriterion(HouseCriterion criterion)
{
    for (const HouseQueryCriterionText &c : houseQueryCriteria()) {
        if (c.criterion == criterion)
            return c;
    }
    // A criterion without an entry is treated as Code, so a new enum value needs its own entry in
    // the table.
    return houseQueryCriteria().first();
}

// The value bound for the criterion: a start for the "like" criteria, the text itself otherwise.
QString houseQueryValue(const HouseQuerySelection &selection)
{
    switch (selection.criterion) {
    // These two are compared with "=", so a pattern sign added here would be looked for literally.
    case HouseCriterion::Use:
    case HouseCriterion::Voucher:
        return SqlText(selection.value);
    case HouseCriterion::Department: {
        // The chooser's entries read "code.name" and only the part before the first dot is
        // searched: "0102.Office" gives "0102", which also finds departments whose codes begin
        // with 0102. A value without a dot is taken whole.
        const int dot = selection.value.indexOf(QLatin1Char('.'));
        QString code = dot < 0 ? selection.value : selection.value.left(dot);
        // the unit itself: every card that has a department
        if (code == QLatin1String("0000") || code == QLatin1String("00000"))
            code.clear();
        // With the code cleared the pattern has no beginning to match, so any department text
        // passes, but a NULL one still fails "like".
        return db::likePrefix(code);
    }
    // Code, name and registration date all match by their beginning, so "2024-03" finds the cards
    // registered in that month.
    default:
        return db::likePrefix(selection.value);
    }
}

// " and <condition> and state='0'" and the operator's barred units left out.
SqlCondition houseQueryWhere(const Session &session, const UnitScope &scope, const HouseQuerySelection &selection)
{
    // The criterion's value is the first parameter because its "?" comes first in the text; the
    // scope's condition, with its own parameters, has to follow it.
    SqlCondition where{QStringLiteral(" where ") + houseQueryCriterion(selection.criterion).condition +
                           QStringLiteral(" and state='0'"),
                       {houseQueryValue(selection)}};
    return where + scope.conditionWithUnstamped(QStringLiteral("dwbm"));
}

// Builds the page description only: the detail band names the fields of a card, and the totals
// arrive already summed and are printed as fixed text. The field names must be among the columns
// HouseSingleQueryCards selects.
report::ReportLayout houseQueryLayout(const QString &conditionLine, const QString &unitLine,
                                      const HouseQueryTotals &totals)
{
    report::ReportLayout layout;
    layout.name = kHouseQueryTitle;
    const double width = layout.paper.contentWidth();

    report::Band &title = layout.title;
    title.height = 24;
    title.add(Element::label(QRectF(0, 0, width, 10), kHouseQueryTitle).withFont(16, true).aligned(Qt::AlignCenter));
    // the title is underlined
    title.add(Element::rule(QPointF(width / 2 - 45, 10), QPointF(width / 2 + 45, 10), {Qt::black, 0.4}));
    title.add(Element::label(QRectF(0, 12, width, 5.5), conditionLine).withFont(10));
    title.add(Element::label(QRectF(0, 17.5, width, 5.5), unitLine).withFont(10));

    // The first eight widths add up to 170 (18+22+40+16+20+22+10+22) and the date column takes
    // what the page leaves. Changing one of them means changing the 170 too, or the table no
    // longer ends at the right margin.
    const struct {
        QString caption;
        QString field;
        double width;
        bool number;
    } columns[] = {
        {QStringLiteral("分类号"), QStringLiteral("classifyno"), 18, false},
        {QStringLiteral("编号"), QStringLiteral("code"), 22, false},
        {QStringLiteral("名称"), QStringLiteral("name"), 40, false},
        {QStringLiteral("结构"), QStringLiteral("structure"), 16, false},
        {QStringLiteral("建筑面积"), QStringLiteral("buildarea"), 20, true},
        {QStringLiteral("使用面积/数量"), QStringLiteral("usearea"), 22, true},
        {QStringLiteral("层数"), QStringLiteral("floor"), 10, true},
        {QStringLiteral("金额"), QStringLiteral("total"), 22, true},
        {QStringLiteral("登记日期"), QStringLiteral("optiondate"), width - 170, false},
    };
    layout.columnHeader.height = 7;
    layout.detail.height = 6;
    double x = 0;
    // Caption and field get the same x and width, so the ruled lines of header and rows meet. x
    // runs 0, 18, 40, 80 and so on.
    for (const auto &c : columns) {
        layout.columnHeader.add(
            Element::label(QRectF(x, 0, c.width, 7), c.caption).ruled().aligned(Qt::AlignCenter).shrunk().withFont(9, true));
        layout.detail.add(Element::dbField(QRectF(x, 0, c.width, 6), c.field)
                              .ruled()
                              .shrunk()
                              .withFont(9)
                              .aligned((c.number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
        x += c.width;
    }

    report::Band &summary = layout.summary;
    summary.height = 8;
    summary.add(Element::label(QRectF(0, 1, 28, 6), QStringLiteral("总计建筑面积：")).withFont(10, true));
    summary.add(Element::label(QRectF(28, 1, 50, 6), report::formatValue(totals.buildArea)).withFont(10));
    summary.add(Element::label(QRectF(90, 1, 22, 6), QStringLiteral("总计金额：")).withFont(10, true));
    summary.add(Element::label(QRectF(112, 1, 60, 6), report::formatValue(totals.cost)).withFont(10));

    report::Band &footer = layout.pageFooter;
    footer.height = 8;
    // {page} here and {date} below stay in the text as placeholders; this function does not fill
    // them in.
    footer.add(Element::label(QRectF(0, 1, width / 2, 6), QStringLiteral("第 {page} 页")).withFont(9));
    footer.add(Element::label(QRectF(width / 2, 1, width / 2, 6), QStringLiteral("打印时间：{date}"))
                   .withFont(9)
                   .aligned(Qt::AlignRight | Qt::AlignVCenter));
    return layout;
}

}  // namespace

ListQuery HouseSingleQueryCards(const Session &session, const UnitScope &scope, const HouseQuerySelection &selection)
{
    const SqlCondition where = houseQueryWhere(session, scope, selection);
    // Cards may share a code, so id settles their order and the list comes out the same on each
    // run.
    return {QStringLiteral("select classifyno, code, name, structure, buildyear, office, floor, engrossarea, buildarea, "
                           "usearea, uses, outlaysource, housecard, voucher, optiondate, total, optioner, abstract, "
                           "field1 from house")
                + where.text + QStringLiteral(" order by code, id"),
            where.params};
}

HouseQueryTotals HouseSingleQueryTotals(const db::Database &db, const Session &session, const UnitScope &scope,
                                        const HouseQuerySelection &selection)
{
    const SqlCondition where = houseQueryWhere(session, scope, selection);
    // A sum without "group by" returns one row even when no card matches, with NULL in both
    // columns; that is how the totals come to be null rather than 0.
    const QVariantMap row =
        db.row(QStringLiteral("select sum(buildarea) as num, sum(total) as total1 from house") + where.text, where.params);
    return {row.value(QStringLiteral("num")), row.value(QStringLiteral("total1"))};
}

QString HouseQueryStatusText(const HouseQueryTotals &totals)
{
    return QStringLiteral("合计建筑面积：") + report::formatValue(totals.buildArea) + QStringLiteral("   合计金额：") +
           report::formatValue(totals.cost);
}

QString HouseQueryConditionLine(const HouseQuerySelection &selection)
{
    // Prints the value as chosen, so a department appears with its name although only its code is
    // searched.
    return houseQueryCriterion(selection.criterion).prefix + selection.value;
}

report::LaidOutDocument HouseSingleQueryDocument(const db::Database &db, const Session &session, const UnitScope &scope,
                                                 const HouseQuerySelection &selection, const QString &conditionLine,
                                                 const QString &unitLine)
{
    const ListQuery cards = HouseSingleQueryCards(session, scope, selection);
    // The cards are read in full before the layout starts; the totals come from a query of their
    // own, not from adding up these rows.
    const report::ReportTable rows = report::ReportTable::fromMaps(cards.rows(db));
    return report::layoutReport(houseQueryLayout(conditionLine, unitLine, HouseSingleQueryTotals(db, session, scope, selection)),
                                rows);
}

QStringList QueryDepartmentEntries(const db::Database &db)
{
    return assets::EveryDepartmentText(db);
}

}  // namespace quorin::buildings
