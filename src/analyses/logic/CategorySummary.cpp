/*
 * Computes what one department holds at an end date by asset category, stores the result as a run
 * of ghzb, and lists and prints that run. RunCategorySummary does the counting: it reads the item
 * catalogue group by group, asks the statistics rules for the figures of each item, appends a line
 * per item or heading, and sorts the lines into printing order at the end. The list and the
 * printed summary read the stored rows back, so a run has to exist first. The shares of cards used
 * by several departments take a separate path, straight from bmmore.
 */
#include "analyses/logic/CategorySummary.h"

#include "analyses/logic/CardTests.h"

#include <algorithm>

#include "assets/common/logic/Departments.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"
#include "statistics/logic/HoldingRules.h"
#include "statistics/logic/ResultTables.h"

namespace quorin::analyses {

namespace {

using namespace Qt::StringLiterals;
using statistics::ClassFilter;
using statistics::Figures;
using statistics::Rules;
using statistics::Source;
using statistics::SourceOf;

struct StandardItem {
    int bh1;
    const char16_t *bh2;
    const char16_t *bz;
    const char16_t *name;
    const char16_t *dw;
};

// The items an installation starts with; their sort numbers fall in the gaps of the fixed lines.
const QList<StandardItem> &standardItems()
{
    // Two items may share a sort number, as with 4 and 9 here; such lines then follow the
    // catalogue order. The land and sports rows are looked up by bh1, the others by their group in
    // bh2.
    static const QList<StandardItem> items{
        {1, u"1", u"", u"土地", u"平方米"},
        {3, u"2", u"023", u"办公用房", u"平方米"},
        {4, u"2", u"027", u"特殊用房", u"平方米"},
        {4, u"2", u"028", u"生活、娱乐用房", u"平方米"},
        {7, u"3", u"5316", u"轿车", u"辆"},
        {8, u"3", u"5315", u"客车", u"辆"},
        {9, u"3", u"5311", u"载货汽车", u"辆"},
        {9, u"3", u"5312", u"越野车", u"辆"},
        {12, u"4", u"711", u"计算机", u"台"},
        {13, u"4", u"69", u"通信设备", u"台"},
        {14, u"4", u"47", u"枪支警械", u"支"},
        {44, u"5", u"72", u"文体用品", u"件"},
        {46, u"6", u"902", u"床类", u"张"},
        {47, u"6", u"903", u"台桌类", u"张"},
        {48, u"6", u"904", u"椅凳类", u"把"},
        {49, u"6", u"905", u"柜箱架类", u"个"},
    };
    return items;
}

struct Item {
    int sort = 0;
    QString code;
    QString name;
    QString unit;
};

// The catalogue items with the given value in one column, in id order. A bh1 that is no number
// reads as 0, which would put the item's line next to the grand total.
QList<Item> itemsWhere(const db::Database &db, const QString &column, const QString &value)
{
    // The column name goes into the statement as text and cannot be bound, so it must be a known
    // column of xmname before the query is built.
    db::requireKnown(u"xmname"_s, column);
    QList<Item> items;
    for (const QVariantMap &row :
         db.rows(u"select bh1, bz, name, dw from xmname where %1=? order by id"_s.arg(column), {value}))
        items.append({row.value(u"bh1"_s).toString().trimmed().toInt(), row.value(u"bz"_s).toString().trimmed(),
                      row.value(u"name"_s).toString().trimmed(), row.value(u"dw"_s).toString().trimmed()});
    return items;
}

// The cards of the department (its pattern on the department column) that also meet the test.
SourceOf of(Source source, const QString &pattern, const QString &departmentColumn, const QString &test = {},
            const QVariantList &testParams = {})
{
    ClassFilter f = DepartmentCards(pattern, departmentColumn, test, testParams);
    f.withoutThreshold = true;   // equipment of every price
    return {source, f};
}

// A line keeps its figures unrounded, since groups and totals are summed from the same values;
// rounding waits until the rows are written.
struct Line {
    QString text;
    Figures figures;
    int sort;
};

QString itemLine(const Item &item)
{
    return u"  "_s + item.name + u"   ("_s + item.unit + u")"_s;
}

}  // namespace

void DeclareCategorySummaryTables(db::SchemaRegistry &schema)
{
    schema.table(u"xmname"_s, u"id:id, bh1:v10, bh2:v10, bz:v50, name:v100, dw:v20"_s, u"analyses"_s);
    schema.seed(u"category summary items"_s, &SeedStandardItems, u"analyses"_s);
    DeclareScratchTable(schema, u"ghzb"_s, u"xm:v200, n19:f, t19:f, px:i, dwbm:v50"_s, u"analyses"_s);
}

void SeedStandardItems(const db::Database &db)
{
    // A catalogue with even one row is left as it is, so changed or deleted items do not come back
    // at the next seeding.
    if (db.scalar(u"select count(*) from xmname"_s).toInt() > 0)
        return;
    db::BatchInsert batch = db.batchInsert(u"xmname"_s, {u"bh1"_s, u"bh2"_s, u"bz"_s, u"name"_s, u"dw"_s});
    for (const StandardItem &i : standardItems())
        batch.add({QString::number(i.bh1), QString::fromUtf16(i.bh2), QString::fromUtf16(i.bz), QString::fromUtf16(i.name),
                   QString::fromUtf16(i.dw)});
    batch.finish();
}

QStringList CategoryDepartmentChoices(const db::Database &db, const Session &session)
{
    return assets::DepartmentTexts(db, session.CurUnitCode);
}

// A card can meet several lines, so the rule to keep is which figures feed the grand total: the
// values of buildings and land, all furniture, and all equipment once. The vehicle and sports
// lines only show parts of the equipment.
double RunCategorySummary(const db::Database &db, const Session &session, const UnitScope &scope,
                          const QString &department, const QString &endDate, ScratchRun &run)
{
    if (department.trimmed().isEmpty())
        throw Refusal(u"请选择要统计的部门"_s, u"office"_s);
    const QString end = CheckedDate(endDate, {u"enddate"_s, u"截止日期"_s}, EmptyDate::Refused);
    const QString pattern = assets::DepartmentCodePattern(department);
    const Rules rules(db, session, scope, statistics::UnitChoice::listed({session.CurUnitCode}));
    const auto held = [&](const SourceOf &s) { return rules.heldAt(s, end); };
    const auto itemOf = [&](Source source, const QString &column, const Item &item) {
        return held(of(source, pattern, column, BeginsWithTest(), PrefixPatterns({item.code})));
    };

    QList<Line> lines;
    Figures grand;   // quantity without land and building areas
    // buildings
    Figures group;
    QString lastUnit;
    for (const Item &item : itemsWhere(db, u"bh2"_s, u"2"_s)) {
        const Figures f = itemOf(QStringLiteral("buildings"), u"office"_s, item);
        lines.append({itemLine(item), f, item.sort});
        group += f;
        lastUnit = item.unit;
    }
    // The number given to BeginsWithNoneTest has to equal the count of patterns. The prefixes are
    // those of the standard building items, so a card of code 0231 counts in its item line and not
    // here.
    Figures other = held(of(QStringLiteral("buildings"), pattern, u"office"_s, BeginsWithNoneTest(3), PrefixPatterns({u"028"_s, u"023"_s, u"027"_s})));
    lines.append({u"  其它用房   (平方米)"_s, other, 5});
    group += other;
    lines.append({u"二、房屋建筑物类   ("_s + lastUnit + u")"_s, group, 2});
    // Only the value is added: areas in square metres cannot be summed with pieces.
    grand.amount += group.amount;
    // land
    for (const Item &item : itemsWhere(db, u"bh1"_s, u"1"_s)) {
        const Figures f = held(of(QStringLiteral("land"), pattern, u"zd2"_s, BeginsWithTest(), PrefixPatterns({item.code})));
        lines.append({u"一、土地类   (平方米)"_s, f, 1});
        grand.amount += f.amount;
    }
    // furniture
    group = {};
    for (const Item &item : itemsWhere(db, u"bh2"_s, u"6"_s)) {
        const Figures f = itemOf(QStringLiteral("furniture"), u"office"_s, item);
        lines.append({itemLine(item), f, item.sort});
        group += f;
    }
    other = held(of(QStringLiteral("furniture"), pattern, u"office"_s, BeginsWithNoneTest(4), PrefixPatterns({u"902"_s, u"903"_s, u"904"_s, u"905"_s})));
    lines.append({u"  其它类   (件)"_s, other, 50});
    group += other;
    lines.append({u"六、家具用具类   (张、台)"_s, group, 45});
    grand += group;
    // sports and recreation goods: among the equipment lines too, so in no total
    for (const Item &item : itemsWhere(db, u"bh1"_s, u"44"_s))
        lines.append({u"五、文体用品类   (件)"_s, itemOf(QStringLiteral("equipment"), u"office"_s, item), 44});
    // vehicles: among the equipment too
    group = {};
    for (const Item &item : itemsWhere(db, u"bh2"_s, u"3"_s)) {
        const Figures f = itemOf(QStringLiteral("equipment"), u"office"_s, item);
        lines.append({itemLine(item), f, item.sort});
        group += f;
    }
    // The first pattern belongs to the test that the code begins with 53, the other four to the
    // exclusions, so their order matters. Code 5313 is counted here; 5316 is left to its item
    // line.
    other = held(of(QStringLiteral("equipment"), pattern, u"office"_s, BeginsWithTest() + u" and "_s + BeginsWithNoneTest(4),
                    PrefixPatterns({u"53"_s, u"5311"_s, u"5312"_s, u"5315"_s, u"5316"_s})));
    lines.append({u" 其他车辆"_s, other, 10});
    group += other;
    // This group is not added to the grand total, because the figure for all equipment below
    // already contains these cards.
    lines.append({u"三、交通工具类   (台)"_s, group, 6});
    // equipment: the items, and the rest of all equipment
    group = {};
    for (const Item &item : itemsWhere(db, u"bh2"_s, u"4"_s)) {
        const Figures f = itemOf(QStringLiteral("equipment"), u"office"_s, item);
        lines.append({itemLine(item), f, item.sort});
        group += f;
    }
    const Figures all = held(of(QStringLiteral("equipment"), pattern, u"office"_s));
    // What the group 4 items do not claim, found by subtraction instead of a query: with 100
    // pieces in all and 30 in the items, 70 remain. Under the standard items, vehicles and sports
    // goods are part of that rest.
    Figures rest = all;
    rest -= group;
    lines.append({u"  其它类   (台)"_s, rest, 43});
    lines.append({u"四、设备、仪器仪表、器械类"_s, all, 11});
    grand += all;
    lines.append({u"        总    计"_s, grand, 0});

    // Headings were appended after their items, and the sort number moves them above: buildings 2
    // before 3, 4 and 5. A stable sort keeps lines with equal numbers in the order they were
    // appended.
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.sort < b.sort; });
    QList<QVariantMap> rows;
    // Rounding happens here, after all sums, so a total can differ in the last digit from the sum
    // of the rounded lines.
    for (const Line &l : lines)
        rows.append({{u"xm"_s, l.text},
                     {u"n19"_s, RoundTo(l.figures.quantity, 6)},
                     {u"t19"_s, RoundTo(l.figures.amount, 2)},
                     {u"px"_s, l.sort},
                     {u"dwbm"_s, session.CurUnitCode}});
    statistics::WriteResultRun(db, session, u"ghzb"_s, rows, run);
    return RoundTo(grand.amount, 2);
}

ListQuery CategorySummaryList(const ScratchRun &run)
{
    return RunRowsList(run, {u"xm"_s, u"n19"_s, u"t19"_s, u"px"_s});
}

QString CategorySummaryStatusText(double value)
{
    return u"  价值量总计：  "_s + NumberText(value);
}

report::LaidOutDocument CategorySummaryDocument(const db::Database &db, const ScratchRun &run, const QString &endDate,
                                                const QString &department)
{
    report::TableDesign design;
    design.title = u"固 定 资 产 汇 总 表"_s;
    design.subtitle = u"（按资产类别汇总)"_s;
    // Everything after the first dot is the name, so further dots stay in it: "01.A.B" gives
    // "A.B".
    design.unitLeft = u"编制单位:"_s + department.section(u'.', 1).trimmed();
    design.unitRight = u"日期："_s + endDate;
    design.paper.size = QPageSize::A4;
    design.paper.orientation = QPageLayout::Landscape;
    const double width = design.paper.contentWidth();
    design.columns << report::tableColumn(u"项     目"_s, u"xm"_s, width - 120)
                   << report::tableColumn(u"数     量"_s, u"n19"_s, 60, Qt::AlignRight)
                   << report::tableColumn(u"金    额"_s, u"t19"_s, 60, Qt::AlignRight, 2);
    design.footerCenter = u"第{page}页"_s;
    report::ReportLayout layout = report::tableReport(design);
    // The note goes 2 below what the summary band already holds, and the band must grow to contain
    // it: from a height of 10, the label starts at 12 and ends at 19, and the band becomes 20.
    const double y = layout.summary.height + 2;
    layout.summary.height = y + 8;
    layout.summary.add(report::Element::label({0, y, 120, 7}, u"注:本表合计数量不含房屋及土地"_s).withFont(design.fontSize));
    return report::layoutReport(layout, report::ReportTable::fromMaps(CategorySummaryList(run).rows(db),
                                                                      {u"xm"_s, u"n19"_s, u"t19"_s}));
}

QStringList SharedUseFields()
{
    return {u"classify"_s, u"name"_s, u"fixtureno"_s, u"bmname"_s, u"bmbh"_s, u"price"_s, u"zybl"_s, u"zyzj"_s};
}

ListQuery SharedUseList(const UnitScope &scope)
{
    // The condition's text is appended to "1=1", which leaves a valid where clause even if that
    // text is empty.
    const SqlCondition units = scope.condition(u"dwbm"_s);
    // the shares have no key of their own: a card's shares together, by unit and card
    return {u"select "_s + SharedUseFields().join(u", "_s) + u" from bmmore where 1=1"_s + units.text
                + u" order by dwbm, fixtureno, bmbh, bmname"_s,
            units.params};
}

report::LaidOutDocument SharedUseDocument(const db::Database &db, const UnitScope &scope)
{
    report::TableDesign design;
    design.title = u"资产多部门使用列表"_s;
    design.paper.size = QPageSize::A4;
    design.paper.orientation = QPageLayout::Portrait;
    const QStringList heads{u"分类号"_s,   u"资产名称"_s, u"资产编号"_s, u"部门名称"_s,
                            u"部门编号"_s, u" 原  值"_s,  u"占用比率"_s, u"占用资金"_s};
    // One width per field of SharedUseFields, paired by position, 190 in all; a new field needs an
    // entry here and in heads, or at(i) runs past the list.
    const QList<double> widths{20, 34, 24, 30, 18, 24, 16, 24};
    const QStringList fields = SharedUseFields();
    for (int i = 0; i < fields.size(); ++i) {
        const bool figure = i >= 5;
        design.columns << report::tableColumn(heads.at(i), fields.at(i), widths.at(i), figure ? Qt::AlignRight : Qt::AlignLeft,
                                              figure ? 2 : -1);
    }
    design.footerCenter.clear();
    report::ReportLayout layout = report::tableReport(design);
    const double y = layout.summary.height + 2;
    layout.summary.height = y + 8;
    layout.summary.add(report::Element::label({0, y, 80, 7}, u"打印时间：{date}"_s).withFont(design.fontSize));
    const ListQuery list = SharedUseList(scope);
    return report::layoutReport(layout, report::ReportTable::fromMaps(db.rows(list.sql, list.params), fields));
}

}  // namespace quorin::analyses
