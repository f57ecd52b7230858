/*
 * Computes and lays out a 48-row summary of fixed assets for a period, printed as two halves of 24
 * rows side by side. BasicSituationRows fixes captions and row numbers, ComputeBasicSituation
 * returns finished texts keyed by those numbers, and BasicSituationDocument puts the two together,
 * so a change of numbering touches all of them. Card figures come from Rules, dangerous-building
 * areas from a single query on housestates. Some rows are worked out from the printed text of
 * others and must be filled after them.
 */
#include "statistics/logic/BasicSituation.h"

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"
#include "statistics/logic/HoldingRules.h"

namespace quorin::statistics {

namespace {

using Cell = BasicSituationRow::Cell;

// A source of the cards of some condition ({a} the card's alias), the equipment threshold kept.
SourceOf sourceWhere(Source source, const QString &condition, bool withoutThreshold = false)
{
    // Only the car rows, 24 and 41, pass withoutThreshold as true; the other callers keep the
    // default.
    ClassFilter filter;
    filter.condition = condition;
    filter.withoutThreshold = withoutThreshold;
    return {source, filter};
}

// Equipment must stay first in the list: row 39 takes first() to count pieces of equipment without
// their accessories.
QList<SourceOf> equipmentOfClass6(const QString &code)
{
    const ClassFilter classes{QStringLiteral("class6"), {code}, false};
    return {{QStringLiteral("equipment"), classes}, {QStringLiteral("accessories"), classes}};
}

// The sources behind the totals in rows 11 to 14. Each of the ten also feeds one of the rows 19,
// 21, 22, 27, 28 and 29 that the printed formula adds up to row 14, so a source added here needs a
// place in one of those rows too.
QList<SourceOf> everySource()
{
    QList<SourceOf> all;
    for (Source s : {QStringLiteral("land"), QStringLiteral("buildings"), QStringLiteral("expansions"), QStringLiteral("equipment"), QStringLiteral("accessories"),
                     QStringLiteral("books"), QStringLiteral("relics"), QStringLiteral("clothing"), QStringLiteral("things"), QStringLiteral("furniture")})
        all.append({s, {}});
    return all;
}

// The national class code of a card, empty for none.
const QString kNationalCode = QStringLiteral("coalesce({a}.classifyno,'')");

// Turns an amount into units of ten thousand with two decimals: 123456 becomes 12.3456 and prints
// as 12.35.
QString tenThousands(double amount)
{
    return DecimalText(RoundTo(amount / 10000, 2), 2);
}

// Turns square metres into thousands with two decimals: 12346 becomes 12.346 and prints as 12.35.
QString thousands(double area)
{
    return DecimalText(RoundTo(area / 1000, 2), 2);
}

// Rounding to six places drops the noise of floating-point sums, so 0.30000000000000004 prints as
// 0.3, while real fractions of a piece survive.
QString pieces(double count)
{
    return NumberText(RoundTo(count, 6));
}

// Lets a row be derived from figures as printed, so that the sums agree on paper. Text that is
// empty or no number reads as 0, so a row used before it is filled would silently count as
// nothing.
double readBack(const QString &text)
{
    return text.toDouble();
}

}  // namespace

// Built once on first use, so the returned reference stays valid. A row's number is its position
// plus one: 年初固定资产 stands at index 10 and is row 11, the key f[11]. Putting a caption in between
// shifts the later numbers, and then the keys in ComputeBasicSituation and the numbers in the
// formulas must move as well.
const QList<BasicSituationRow> &BasicSituationRows()
{
    static const QList<BasicSituationRow> rows = [] {
        const QList<std::pair<const char16_t *, Cell>> captions{
            {u"一、费用情况", Cell::Crossed},
            {u"(一)、工资及福利费", Cell::Empty},
            {u"1、核定全年工资总额", Cell::Empty},
            {u"2、全年实际发放工资总额", Cell::Empty},
            {u"其中：各种奖金", Cell::Empty},
            {u"(二)、全年支付医药费总额", Cell::Empty},
            {u"其中：离退休人员医药费", Cell::Empty},
            {u"(三)、全年发放离休费总额", Cell::Empty},
            {u"(四)、全年发放退休费总额", Cell::Empty},
            {u"二、固定资产存量及变动情况", Cell::Crossed},
            {u"(一)、年初固定资产", Cell::Figure},
            {u"(二)、本年度增加", Cell::Figure},
            {u"(三)、本年度减少", Cell::Figure},
            {u"(四)、年末固定资产", Cell::Figure},
            {u"1、按使用情况分", Cell::Crossed},
            {u"(1) 在用固定资产", Cell::Figure},
            {u"(2) 闲置固定资产", Cell::Figure},
            {u"2、按经济用途分", Cell::Crossed},
            {u"(1) 房屋建筑物", Cell::Figure},
            {u"其中：职工住宅", Cell::Figure},
            {u"(2) 专用设备", Cell::Figure},
            {u"(3) 一般设备", Cell::Figure},
            {u"其中：交通工具", Cell::Figure},
            {u"其中：小汽车", Cell::Figure},
            {u"通讯工具", Cell::Figure},
            {u"办公设备", Cell::Figure},
            {u"(4) 文物陈列品", Cell::Figure},
            {u"(5) 图书", Cell::Figure},
            {u"(6) 其他", Cell::Figure},
            {u"三、固定资产折旧情况", Cell::Crossed},
            {u"(一) 计提折旧的固定资产原价", Cell::Empty},
            {u"(二) 计提折旧的固定资产全年平均总值", Cell::Empty},
            {u"(三) 本年提取的折旧累计数", Cell::Empty},
            {u"(四) 提取的职工住房累计折旧", Cell::Empty},
            {u"四、固定资产主要内容", Cell::Crossed},
            {u"(一) 房屋建筑物 (千平方米)", Cell::Figure},
            {u"其中：职工住宅及福利设施", Cell::Figure},
            {u"年末校舍总面积", Cell::Figure},
            {u"(二) 专用仪器设备 (台)", Cell::Figure},
            {u"(三) 机动车船 (辆)", Cell::Figure},
            {u"其中：小汽车", Cell::Figure},
            {u"五、危房面积情况", Cell::Crossed},
            {u"(一) 上年年末数 (千平方米)", Cell::Figure},
            {u"(二) 本年增加数 (千平方米)", Cell::Figure},
            {u"(三) 本年减少数 (千平方米)", Cell::Figure},
            {u"其中：本年修复 (千平方米)", Cell::Figure},
            {u"(四) 年末数 (千平方米)", Cell::Figure},
            {u"", Cell::Empty},
        };
        QList<BasicSituationRow> out;
        for (int i = 0; i < captions.size(); ++i)
            out.append({i + 1, QString::fromUtf16(captions.at(i).first), captions.at(i).second});
        return out;
    }();
    return rows;
}

// These are texts for the foot of the report and nothing here evaluates them. They keep plain >=
// and ; signs, which BasicSituationDocument swaps for the printed ones.
QStringList BasicSituationFormulas()
{
    return {QStringLiteral("一、表内公式 ;4行>=5行;6行>=7行;14行=(11+12-13)行;14行=(16+17)行;14行=(19+21+22+27+28+29)行;"
                           "22行>=(23+25+26)行;23行>=24行;"),
            QStringLiteral("二、表间公式 ;11行=会年事01表14行年初数;14行=会年事01表14行年末数"),
            QStringLiteral("47行=(43+44-45)行;45行>=46行")};
}

// Returns texts by row number, for the Figure rows only. Both dates are checked first, and an
// empty one is refused, before any figure is read.
QMap<int, QString> ComputeBasicSituation(const db::Database &db, const Session &session, const UnitScope &scope,
                                         const QString &start, const QString &end)
{
    const QString s = CheckedDate(start, {QStringLiteral("startdate"), QStringLiteral("起始时间")}, EmptyDate::Refused);
    const QString e = CheckedDate(end, {QStringLiteral("enddate"), QStringLiteral("终止时间")}, EmptyDate::Refused);
    Rules rules(db, session, scope, UnitChoice::every());
    // Set before the first query, so that the same setting holds for every figure taken from rules
    // below.
    rules.setFurnitureThreshold(true);
    QMap<int, QString> f;

    const QList<SourceOf> all = everySource();
    // The closing value in row 14 is carried forward and not read from the cards at the end date:
    // 100 held at the start, 30 added and 10 removed give 120.
    const double opening = rules.heldAtStart(all, s).amount;
    const double increase = rules.additions(all, s, e).amount;
    const double decrease = rules.reductions(all, s, e).amount;
    f[11] = tenThousands(opening);
    f[12] = tenThousands(increase);
    f[13] = tenThousands(decrease);
    f[14] = tenThousands(opening + increase - decrease);

    // idle cards are held: the one rule counts them, this row tells them apart
    const auto idle = [](const QString &kind) { return sourceWhere(kind, KindOf(kind).idleCondition(QStringLiteral("{a}"))); };
    // Idle value is looked up for equipment, accessories and furniture alone; whatever the other
    // sources hold ends up in row 16 as in use.
    const double idleValue =
        rules.heldAt({idle(QStringLiteral("equipment")), idle(QStringLiteral("accessories")), idle(QStringLiteral("furniture"))}, e)
            .amount;
    f[17] = tenThousands(idleValue);
    // Subtracts from the printed row 14 so that rows 16 and 17 add up to it. With 10.00 in row 14
    // and 34567 idle, row 17 shows 3.46 and row 16 is 10.00 - 3.4567, shown as 6.54.
    f[16] = DecimalText(RoundTo(readBack(f[14]) - idleValue / 10000, 2), 2);

    const QList<SourceOf> buildings{{QStringLiteral("buildings"), {}}, {QStringLiteral("expansions"), {}}};
    const auto buildingsOf = [](const QString &uses) {
        return QList<SourceOf>{sourceWhere(QStringLiteral("buildings"), uses), sourceWhere(QStringLiteral("expansions"), uses)};
    };
    const QString staffHousing = QStringLiteral("{a}.uses='职工住宅'");
    const QString housingAndWelfare = QStringLiteral("{a}.uses in ('职工住宅','福利设施')");
    const QString vehicles = kNationalCode + QStringLiteral(" like '53%'");
    const QString cars = kNationalCode + QStringLiteral(" like '5316%'");
    const auto held = [&](const QList<SourceOf> &sources) { return rules.heldAt(sources, e); };
    f[19] = tenThousands(held(buildings).amount);
    // Staff housing by value takes buildings alone. Row 37 is wider: it adds expansions and the
    // welfare use, and measures area.
    f[20] = tenThousands(held({sourceWhere(QStringLiteral("buildings"), staffHousing)}).amount);
    f[21] = tenThousands(held(equipmentOfClass6(QStringLiteral("02"))).amount);
    f[22] = tenThousands(
        held(equipmentOfClass6(QStringLiteral("03")) + QList<SourceOf>{{QStringLiteral("furniture"), {}}}).amount);
    f[23] = tenThousands(held({sourceWhere(QStringLiteral("equipment"), vehicles)}).amount);
    f[24] = tenThousands(held({sourceWhere(QStringLiteral("equipment"), cars, true)}).amount);
    f[25] = tenThousands(held({sourceWhere(QStringLiteral("equipment"), kNationalCode + QStringLiteral(" like '69%'"))}).amount);
    // A card without a class code belongs here. coalesce turns its null into '', which passes both
    // not like tests; a bare null would pass neither and the card would drop out of the row.
    f[26] = tenThousands(held({sourceWhere(QStringLiteral("equipment"), kNationalCode + QStringLiteral(" not like '69%' and ") + kNationalCode
                                                                 + QStringLiteral(" not like '53%'"))})
                             .amount);
    f[27] = tenThousands(held({{QStringLiteral("relics"), {}}}).amount);
    f[28] = tenThousands(held({{QStringLiteral("books"), {}}}).amount);
    f[29] = tenThousands(held({{QStringLiteral("land"), {}}, {QStringLiteral("things"), {}}, {QStringLiteral("clothing"), {}}}).amount);

    // For buildings and expansions quantity is read as floor area in square metres; for equipment
    // in rows 39 to 41 it is a number of pieces.
    f[36] = thousands(held(buildings).quantity);
    f[37] = thousands(held(buildingsOf(housingAndWelfare)).quantity);
    // The rest of the floor area after row 37, taken from the printed figures: 12.35 less 3.20
    // gives 9.15.
    f[38] = DecimalText(RoundTo(readBack(f[36]) - readBack(f[37]), 2), 2);
    f[39] = pieces(held({equipmentOfClass6(QStringLiteral("02")).first()}).quantity);
    // Class codes starting with 53 count except those starting with 535: 5316 is in, 5351 is out.
    f[40] = pieces(held({sourceWhere(QStringLiteral("equipment"), vehicles + QStringLiteral(" and ") + kNationalCode
                                                            + QStringLiteral(" not like '535%'"))})
                       .quantity);
    f[41] = pieces(held({sourceWhere(QStringLiteral("equipment"), cars, true)}).quantity);

    // dangerous buildings: the condition records of the units counted
    const DangerousAreas dangerous = DangerousBuildingAreas(db, scope.condition(QStringLiteral("dwbm")), s, e);
    f[43] = thousands(dangerous.lastYearEnd);
    f[44] = thousands(dangerous.added);
    f[45] = thousands(dangerous.removed);
    f[46] = thousands(dangerous.repaired);
    // Adds the printed figures so that the formula for row 47 holds on paper. With 1004 square
    // metres at the start and 1004 added, rows 43 and 44 show 1.00 each and row 47 shows 2.00,
    // where the raw sum of 2008 would round to 2.01.
    f[47] = DecimalText(RoundTo(readBack(f[43]) + readBack(f[44]) - readBack(f[45]), 2), 2);
    return f;
}

// Gets four areas in one pass over housestates, each a conditional sum over the records the units
// condition lets through. optiondate places a record before or inside the period, both ends
// included.
DangerousAreas DangerousBuildingAreas(const db::Database &db, const SqlCondition &units, const QString &start,
                                      const QString &end)
{
    // a condition record counts by the state of its building: held, or disposed of
    const AssetKind &buildings = KindOf(QStringLiteral("buildings"));
    // Builds an exists test that finds the record's building by house code and unit together and
    // checks its card state. A record whose building is not found in the wanted state adds nothing
    // to that sum.
    const auto ofBuilding = [&buildings](CardSet set) {
        return QStringLiteral("exists (select 1 from %1 h where h.%2=housestates.housecode and h.%3=housestates.dwbm and %4)")
            .arg(buildings.table, buildings.codeColumn, buildings.unitColumn, buildings.stateTest(set, QStringLiteral("h")));
    };
    const QString held = ofBuilding(CardSet::Held);
    const QString disposed = ofBuilding(CardSet::Disposed);
    const QString inPeriod = QStringLiteral("optiondate>=? and optiondate<=?");
    const auto area = [](const QString &when) {
        return QStringLiteral("sum(case when ") + when + QStringLiteral(" then buildarea else 0 end)");
    };
    // Dangerous records of held buildings make up the opening and the added area. The removed area
    // takes repairs of held buildings and dangerous records of disposed ones, so a repair of 500
    // square metres adds 500 to both removed and repaired, and repaired stays part of removed.
    const QString sql = QStringLiteral("select ") + area(QStringLiteral("optiondate<? and states='危房' and ") + held)
        + QStringLiteral(" as lastyearend, ") + area(inPeriod + QStringLiteral(" and states='危房' and ") + held)
        + QStringLiteral(" as added, ")
        + area(inPeriod + QStringLiteral(" and ((states='修复' and %1) or (states='危房' and %2))").arg(held, disposed))
        + QStringLiteral(" as removed, ") + area(inPeriod + QStringLiteral(" and states='修复' and ") + held)
        + QStringLiteral(" as repaired from housestates where 1=1") + units.text;
    // The values are bound by position: one start for lastyearend, then a start and end pair for
    // added, removed and repaired, then the unit parameters. Reordering the sums or adding a
    // placeholder to one of them means changing this list to match.
    const QVariantMap row = db.row(sql, QVariantList{start, start, end, start, end, start, end} + units.params);
    return {row.value(QStringLiteral("lastyearend")).toDouble(), row.value(QStringLiteral("added")).toDouble(),
            row.value(QStringLiteral("removed")).toDouble(), row.value(QStringLiteral("repaired")).toDouble()};
}

report::LaidOutDocument BasicSituationDocument(const QMap<int, QString> &figures, const QString &unitName)
{
    using report::Element;
    report::TableDesign design;
    design.title = QStringLiteral("固定资产基本情况表");
    design.unitLeft = QStringLiteral("制表单位：") + unitName;
    design.unitRight = QStringLiteral("单位：万元");
    design.paper.size = QPageSize::A3;
    design.paper.orientation = QPageLayout::Portrait;
    design.fontSize = 10;
    design.rowHeight = 8;
    design.footerCenter.clear();
    const double width = design.paper.contentWidth();
    const double half = width / 2;
    // Each half holds caption, row number and amount, and the caption takes what the two fixed
    // columns leave: in a content width of 280, a half is 140 and the caption 90.
    const double rowWidth = 14, amountWidth = 36, captionWidth = half - rowWidth - amountWidth;
    const QStringList fields{QStringLiteral("c1"), QStringLiteral("r1"), QStringLiteral("v1"),
                             QStringLiteral("c2"), QStringLiteral("r2"), QStringLiteral("v2")};
    // The index steps through fields in threes: h = 0 takes c1, r1, v1 and h = 1 takes c2, r2, v2.
    // The rows below fill the same names.
    for (int h = 0; h < 2; ++h) {
        design.columns << report::tableColumn(QStringLiteral("项         目"), fields.at(3 * h), captionWidth)
                       << report::tableColumn(QStringLiteral("行次"), fields.at(3 * h + 1), rowWidth, Qt::AlignHCenter)
                       << report::tableColumn(QStringLiteral("数      额"), fields.at(3 * h + 2), amountWidth, Qt::AlignRight);
    }
    const QList<BasicSituationRow> &rows = BasicSituationRows();
    // A Figure row missing from the map prints blank, the same as an Empty one; only Crossed rows
    // get the mark.
    const auto cellOf = [&figures](const BasicSituationRow &r) -> QString {
        switch (r.cell) {
        case Cell::Crossed:
            return QStringLiteral("╳");
        case Cell::Figure:
            return figures.value(r.row);
        case Cell::Empty:
            break;
        }
        return QString();
    };
    QList<QVariantMap> lines;
    // Row 1 is paired with row 25, row 24 with row 48. The blank last caption keeps the count
    // even: with 47 rows the half would be 23 and row 47 would never be printed.
    const int halfRows = int(rows.size()) / 2;
    for (int i = 0; i < halfRows; ++i) {
        const BasicSituationRow &left = rows.at(i);
        const BasicSituationRow &right = rows.at(i + halfRows);
        lines << QVariantMap{{fields.at(0), left.caption},
                             {fields.at(1), QString::number(left.row)},
                             {fields.at(2), cellOf(left)},
                             {fields.at(3), right.caption},
                             {fields.at(4), QString::number(right.row)},
                             {fields.at(5), cellOf(right)}};
    }
    report::ReportLayout layout = report::tableReport(design);
    // The formulas go below whatever the summary already holds. Each label is 7 high on a step of
    // 8, so three of them with the margin of 2 above and below add 28 to the height, which has to
    // be written back after the loop.
    double y = layout.summary.height + 2;
    for (QString formula : BasicSituationFormulas()) {
        formula.replace(QStringLiteral(">="), QStringLiteral("≥")).replace(QLatin1Char(';'), QStringLiteral("；"));
        layout.summary.add(Element::label({0, y, width, 7}, formula).withFont(design.fontSize).wrapped());
        y += 8;
    }
    layout.summary.height = y + 2;
    return report::layoutReport(layout, report::ReportTable::fromMaps(lines, fields));
}

}  // namespace quorin::statistics
