/*
 * Builds the annual Word reports in two stages. First the report functions turn the figures of the
 * grids into an ordered list of items, each a placeholder with the text, table or chart that takes
 * its place; no document is touched at this point. Then WriteReport opens a copy of the built-in
 * template and carries the list out item by item. Money passes through one divisor, taken from the
 * operator's answer by ReportUnitDivisor, so texts, tables and charts share a unit. The cells are
 * addressed by fixed column and row numbers, and several of them depend on whether the report year
 * is 2011.
 */
#include "annualworkbench/logic/WordReports.h"

#include "annualworkbench/logic/StatisticsViews.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <optional>

#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

// In this grid rows 48, 49 and 50 are read as total assets, liabilities and net assets, with
// column 15 the start of the year and column 16 its end.
const QString kBalance = u"adv_fzb"_s;
// Column 3 is read as the value and column 6 as the area or number. Rows 4 to 7 of column 3 are
// the fixed assets at the start, the increase, the decrease and the end.
const QString kAssets = u"adv_ZCQK"_s;
// Rows 21 to 25 are the kinds of asset, row 22 the houses; columns 8 to 11 are own use, let, lent
// and total.
const QString kTransactions = u"adv_jcjy_zb"_s;
const QString kFormatFault = u"文件格式出错！"_s;
// The size of the chart pictures, as the reports have always shown them.
constexpr int kChartWidth = 649;
constexpr int kChartHeight = 401;

// The text's figure (FigureIn) over the divisor; nothing when either fails.
std::optional<double> Scaled(const QString &text, qint64 divisor)
{
    const std::optional<double> value = FigureIn(text);
    // The divisor can be 0, since ReportUnitDivisor hands on whatever whole number the operator
    // typed unless it is 1, 2 or 3.
    if (!value || divisor == 0)
        return std::nullopt;
    const double scaled = *value / double(divisor);
    return std::isfinite(scaled) ? std::optional<double>(scaled) : std::nullopt;
}

// An amount of a cell for a difference or a ratio: what the report writes for it (an empty cell, a
// text that is no figure or a divisor of 0 write "0"), so every field is filled.
double ScaledOrZero(const QString &text, qint64 divisor)
{
    return Scaled(text, divisor).value_or(0.0);
}

// A change in percent of its start; "0" when the start is 0.
QString ChangeRatio(double start, double end)
{
    // From 200 to 250 gives 50 / 200 * 100 = 25. A start of 0 divides to infinity, or to NaN when
    // the end is 0 too, and the test for a finite number catches both.
    const double ratio = (end - start) / start * 100;
    return std::isfinite(ratio) ? TwoDecimals(ratio) : u"0"_s;
}

// A class or use of the fixed-asset table: its name and the rows of its value and its area.
struct SheetLine {
    QString name;
    int valueRow;
    // Stays 0 for the asset classes, which are shown by value alone; the house uses set it.
    int areaRow = 0;
};

// The rows of the asset grid for each class. Outside 2011 the first class also takes in land and
// is read one row higher, while the others sit one row lower. The order here is the order of the
// table's rows and of the pie's slices.
const QList<SheetLine> &Classes(bool layout2011)
{
    static const QList<SheetLine> of2011{{u"房屋及构筑物"_s, 17}, {u"一般设备"_s, 22},   {u"专用设备"_s, 28},
                                         {u"文物陈列品"_s, 33},   {u"图书、档案"_s, 34}, {u"其他资产"_s, 35}};
    static const QList<SheetLine> later{{u"土地、房屋"_s, 16}, {u"通用设备"_s, 23},   {u"专用设备"_s, 29},
                                        {u"文物陈列品"_s, 34}, {u"图书、档案"_s, 35}, {u"家具及其他"_s, 36}};
    return layout2011 ? of2011 : later;
}

// The later layout has a fifth use, 营业用房, in third place, which moves the two uses after it down
// one row in both value and area: 职工宿舍 goes from 20 and 9 to 21 and 10.
const QList<SheetLine> &HouseUses(bool layout2011)
{
    static const QList<SheetLine> of2011{
        {u"办公用房"_s, 18, 7}, {u"业务用房"_s, 19, 8}, {u"职工宿舍"_s, 20, 9}, {u"其他用房"_s, 21, 10}};
    static const QList<SheetLine> later{{u"办公用房"_s, 18, 7},
                                        {u"业务用房"_s, 19, 8},
                                        {u"营业用房"_s, 20, 9},
                                        {u"职工宿舍"_s, 21, 10},
                                        {u"其他用房"_s, 22, 11}};
    return layout2011 ? of2011 : later;
}

// The first of `rows` is the heading row, and `widths` holds one entry for each of its cells.
ReportItem TableItem(const QString &placeholder, const QList<QStringList> &rows, const QList<int> &widths)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Table;
    item.placeholder = placeholder;
    item.table.rows = rows;
    item.table.columnWidths = widths;
    item.table.centred = true;
    return item;
}

// The values of a series match `categories` by position, so both must be built in the same order.
ReportItem ChartItem(const QString &placeholder, const QString &title, bool pie, const QStringList &categories,
                     const QList<QPair<QString, QList<double>>> &series)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Chart;
    item.placeholder = placeholder;
    item.chart.pie = pie;
    item.chart.title = title;
    item.chart.categories = categories;
    item.chart.series = series;
    return item;
}

// The unit list as a table: the headings, fields and widths of the report's columns.
struct UnitColumn {
    QString heading;
    QString field;
    int width;
};

// Gives nothing when the unit list was not opened or has no rows, which leaves the caller to
// decide what becomes of the placeholder 【单位列数】. The heading row and every unit row are built from
// the same `columns`, so cells and widths stay aligned.
std::optional<ReportItem> UnitTable(const ReportFigures &figures, const QList<UnitColumn> &columns)
{
    if (!figures.unitsOpen || figures.units.isEmpty())
        return std::nullopt;
    QList<QStringList> rows;
    QStringList headings;
    QList<int> widths;
    for (const UnitColumn &c : columns) {
        headings << c.heading;
        widths << c.width;
    }
    rows << headings;
    for (const QVariantMap &unit : figures.units) {
        QStringList row;
        for (const UnitColumn &c : columns)
            row << unit.value(c.field).toString();
        rows << row;
    }
    ReportItem item = TableItem(u"【单位列数】"_s, rows, widths);
    // Undoes the centring that TableItem sets.
    item.table.centred = false;
    item.table.fontSize = 8;
    return item;
}

// Builds a report's steps.
class Steps {
public:
    explicit Steps(const QString &templateName) { content.templateName = templateName; }
    ReportContent content;

    // The kind is not set here, so this relies on a new ReportItem being of Kind::Text. Items are
    // carried out in the order they are added.
    void text(const QString &placeholder, const QString &text)
    {
        ReportItem item;
        item.placeholder = placeholder;
        item.text = text;
        content.items << item;
    }
    // An empty item adds no step, so its placeholder stays in the document unless the caller adds
    // another step for it.
    void add(const std::optional<ReportItem> &item)
    {
        if (item)
            content.items << *item;
    }
};

QString Today(const QDate &today)
{
    return today.toString(u"yyyy-MM-dd"_s);
}

}  // namespace

// Takes the column before the row, although the grid is stored row first. An unknown grid, or a
// row or column out of range, gives an empty text rather than a failure, and FormatAmount then
// writes "0" for it.
QString ReportFigures::cell(const QString &grid, int column, int row) const
{
    return grids.value(grid).value(row).value(column);
}

// The answers 1, 2 and 3 are choices from a list; another whole number is the divisor itself. So
// "2" gives 10000 and "1000" gives 1000. Blank text, decimals and numbers too large for 64 bits
// are refused.
qint64 ReportUnitDivisor(const QString &answer)
{
    bool ok = false;
    const qint64 value = answer.trimmed().toLongLong(&ok);
    if (!ok)
        throw Refusal(u"请正确输入计量单位。"_s);
    switch (value) {
    case 1:
        return 1;
    case 2:
        return 10000;
    case 3:
        return 100000000;
    default:
        return value;
    }
}

// Names the divisor, not the operator's answer: 10000 is 万元, while 1000, which has no name of its
// own, becomes "1000元".
QString ReportUnitName(qint64 divisor)
{
    switch (divisor) {
    case 1:
        return u"元"_s;
    case 10000:
        return u"万元"_s;
    case 100000000:
        return u"亿元"_s;
    default:
        return QString::number(divisor) + u"元"_s;
    }
}

// "123456" over 10000 is 12.3456 and is written as 12.35.
QString FormatAmount(const QString &text, qint64 divisor)
{
    const std::optional<double> value = Scaled(text, divisor);
    return value ? TwoDecimals(*value) : u"0"_s;
}

// Builds one table or chart, chosen by `tag`; `placeholder` is only passed through to the item,
// and `title` is used by the charts alone. A tag that matches no branch gives nothing.
std::optional<ReportItem> ReportObject(const ReportFigures &f, qint64 divisor, const QString &placeholder,
                                       const QString &tag, const QString &title)
{
    const bool layout2011 = f.year == u"2011"_s;
    const auto amount = [&](const QString &grid, int column, int row) {
        return FormatAmount(f.cell(grid, column, row), divisor);
    };
    // Reads the number back from the formatted text, so a chart plots the same rounded amount a
    // table prints: 12.35, not 12.3456.
    const auto figure = [&](const QString &grid, int column, int row) {
        return FigureOrZero(amount(grid, column, row));
    };
    if (tag == u"资产列表"_s) {
        QList<QStringList> rows{{u"序号"_s, u"资产名称"_s, u"期初值"_s, u"期末值"_s}};
        // The order must follow rows 48, 49 and 50 of the balance grid, because the loop adds the
        // index to 48.
        const QStringList names{u"资产总额"_s, u"负债总额"_s, u"净资产总额"_s};
        for (int i = 0; i < 3; ++i)
            rows << QStringList{QString::number(i + 1), names[i], amount(kBalance, 15, 48 + i), amount(kBalance, 16, 48 + i)};
        return TableItem(placeholder, rows, {57, 171, 114, 114});
    }
    if (tag == u"固资列表"_s) {
        QList<QStringList> rows{{u"序号"_s, u"分类名称"_s, u"资产价值(单位%1)"_s.arg(ReportUnitName(divisor))}};
        int serial = 0;
        for (const SheetLine &c : Classes(layout2011))
            rows << QStringList{QString::number(++serial), c.name, amount(kAssets, 3, c.valueRow)};
        // The total is the grid's own cell in row 7, not a sum of the lines above, so it need not
        // equal them to the last decimal once each is rounded.
        rows << QStringList{QString::number(++serial), u"合计"_s, amount(kAssets, 3, 7)};
        return TableItem(placeholder, rows, {86, 200, 143});
    }
    if (tag == u"房屋用途列表"_s) {
        // Areas are written as the grid holds them; the divisor applies to money only.
        QList<QStringList> rows{{u"序号"_s, u"房屋用途"_s, u"房屋面积"_s, u"房屋原值"_s},
                                {u"-"_s, u"合计："_s, f.cell(kAssets, 6, 6), amount(kAssets, 3, 17)}};
        int serial = 0;
        for (const SheetLine &use : HouseUses(layout2011))
            rows << QStringList{QString::number(++serial), use.name, f.cell(kAssets, 6, use.areaRow),
                                amount(kAssets, 3, use.valueRow)};
        // Keeps the table at seven rows in both layouts. Heading, total and five uses make seven;
        // the four uses of 2011 make six, so one empty row is added.
        while (rows.size() < 7)
            rows << QStringList{};
        return TableItem(placeholder, rows, {57, 171, 114, 114});
    }
    if (tag == u"资产图表"_s) {
        QList<QPair<QString, QList<double>>> series;
        for (const auto &[name, column] : {std::pair{u"年初"_s, 15}, std::pair{u"年末"_s, 16}})
            series.append({name, {figure(kBalance, column, 48), figure(kBalance, column, 49), figure(kBalance, column, 50)}});
        return ChartItem(placeholder, title, false, {u"资产总额"_s, u"负债总额"_s, u"净资产额"_s}, series);
    }
    if (tag == u"固资图表"_s) {
        QStringList names;
        QList<double> values;
        for (const SheetLine &c : Classes(layout2011)) {
            names << c.name;
            values << figure(kAssets, 3, c.valueRow);
        }
        return ChartItem(placeholder, title, true, names, {{u"按经济用途分类"_s, values}});
    }
    if (tag == u"房屋面积用途图表"_s || tag == u"房屋价值用途图表"_s) {
        const bool areas = tag == u"房屋面积用途图表"_s;
        QStringList names;
        QList<double> values;
        for (const SheetLine &use : HouseUses(layout2011)) {
            names << use.name;
            // An area is rounded but not divided, while a value goes through the divisor.
            values << (areas ? Round2Figure(f.cell(kAssets, 6, use.areaRow)) : figure(kAssets, 3, use.valueRow));
        }
        return ChartItem(placeholder, title, true, names, {{u"按使用状况分布"_s, values}});
    }
    if (tag == u"房屋状况图表"_s) {
        // Column 11 of this row, the total, is left out, since it would count the three shares a
        // second time in the pie.
        const QList<double> values{Round2Figure(f.cell(kTransactions, 8, 22)), Round2Figure(f.cell(kTransactions, 9, 22)),
                                   Round2Figure(f.cell(kTransactions, 10, 22))};
        return ChartItem(placeholder, title, true, {u"自用"_s, u"出租"_s, u"出借"_s}, {{u"按使用状况分布"_s, values}});
    }
    return std::nullopt;
}

// `d` is the divisor for money. Areas and unit counts are passed on as the grids hold them.
ReportContent AnnualAssetReport(const ReportFigures &f, qint64 d, const QDate &today)
{
    Steps steps(u"资产报告模版.docx"_s);
    const bool layout2011 = f.year == u"2011"_s;
    const QString unit = ReportUnitName(d);
    // The closing bracket is part of each placeholder. Without it, replacing 【单位 would also hit
    // the beginning of 【单位数】.
    steps.text(u"【单位】"_s, f.cell(u"adv_fmb"_s, 1, 0));
    steps.text(u"【年度】"_s, f.year);
    steps.text(u"【上级单位】"_s, f.parentName);
    // no unit listed counts none
    steps.text(u"【单位数】"_s,
               !f.unitsOpen || f.units.isEmpty() ? u"0"_s : f.units.first().value(u"cnum"_s).toString());
    // The counts of administrative and public-institution units come from different grids and
    // columns in the two layouts, though from row 5 in both.
    steps.text(u"【行政单位数】"_s, layout2011 ? f.cell(u"adv_Bb_1"_s, 6, 5) : f.cell(u"adv_zcfxbb"_s, 4, 5));
    steps.text(u"【事业单位数】"_s, layout2011 ? f.cell(u"adv_Bb_1"_s, 15, 5) : f.cell(u"adv_zcfxbb"_s, 13, 5));

    const QStringList names{u"资产"_s, u"负债"_s, u"净资产"_s};
    for (int i = 0; i < 3; ++i) {
        steps.text(u"【%1年初数】"_s.arg(names[i]), FormatAmount(f.cell(kBalance, 15, 48 + i), d));
        steps.text(u"【%1年末数】"_s.arg(names[i]), FormatAmount(f.cell(kBalance, 16, 48 + i), d));
    }
    // Index 0 is assets, 1 liabilities and 2 net assets, as in `names`; the debt ratio below
    // divides end[1] by end[0].
    double start[3];
    double end[3];
    for (int i = 0; i < 3; ++i) {
        start[i] = ScaledOrZero(f.cell(kBalance, 15, 48 + i), d);
        end[i] = ScaledOrZero(f.cell(kBalance, 16, 48 + i), d);
        // Taken from the unrounded amounts, so it may differ in the last digit from the two
        // printed figures. With a divisor of 10000, 10040 and 20060 print as 1.00 and 2.01, but
        // the change is 1.002 and prints as 1.00.
        steps.text(u"【%1变动数】"_s.arg(names[i]), TwoDecimals(end[i] - start[i]));
    }
    // no assets at the year's end: no ratio to speak of, written as 0
    steps.text(u"【资产负债率】"_s, end[0] == 0 ? u"0"_s : TwoDecimals(end[1] / end[0] * 100));
    for (int i = 0; i < 3; ++i)
        steps.text(u"【%1变动比率】"_s.arg(names[i]), ChangeRatio(start[i], end[i]));
    steps.add(ReportObject(f, d, u"【资产列表】"_s, u"资产列表"_s));
    steps.add(ReportObject(f, d, u"【资产图表】"_s, u"资产图表"_s, u"资产情况年初年末结构图(%1)"_s.arg(unit)));

    steps.text(u"【固资年初数】"_s, FormatAmount(f.cell(kAssets, 3, 4), d));
    steps.text(u"【固资年末数】"_s, FormatAmount(f.cell(kAssets, 3, 7), d));
    steps.text(u"【固资增加数】"_s, FormatAmount(f.cell(kAssets, 3, 5), d));
    steps.text(u"【固资减少数】"_s, FormatAmount(f.cell(kAssets, 3, 6), d));
    const double assetsStart = ScaledOrZero(f.cell(kAssets, 3, 4), d);
    const double assetsEnd = ScaledOrZero(f.cell(kAssets, 3, 7), d);
    // The change is end minus start, not the increase minus the decrease printed above.
    steps.text(u"【固资变动数】"_s, TwoDecimals(assetsEnd - assetsStart));
    steps.text(u"【固资变动比率】"_s, ChangeRatio(assetsStart, assetsEnd));
    steps.add(ReportObject(f, d, u"【固资经济分类列表】"_s, u"固资列表"_s));
    steps.add(ReportObject(f, d, u"【固资经济分类图表】"_s, u"固资图表"_s,
                           u"年末固定资产按经济用途分类图表(%1)"_s.arg(unit)));

    steps.text(u"【房屋总面积】"_s, f.cell(kAssets, 6, 6));
    steps.text(u"【房屋总价值】"_s, FormatAmount(f.cell(kAssets, 3, 17), d));
    steps.add(ReportObject(f, d, u"【房屋用途情况表】"_s, u"房屋用途列表"_s));
    steps.add(ReportObject(f, d, u"【房屋面积用途分布图】"_s, u"房屋面积用途图表"_s, u"房屋面积按用途分布图"_s));
    steps.add(ReportObject(f, d, u"【房屋原值用途分布图】"_s, u"房屋价值用途图表"_s, u"房屋价值按用途分布图"_s));
    steps.text(u"【房屋自用面积】"_s, f.cell(kTransactions, 8, 22));
    steps.text(u"【房屋出租面积】"_s, f.cell(kTransactions, 9, 22));
    steps.text(u"【房屋出借面积】"_s, f.cell(kTransactions, 10, 22));
    steps.add(ReportObject(f, d, u"【房屋面积使用状况分布图】"_s, u"房屋状况图表"_s, u"房屋按使用状况分布图"_s));

    const std::optional<ReportItem> units = UnitTable(f, {{u"单位类型"_s, u"tblx"_s, 43},
                                                          {u"国资码"_s, u"xx_1"_s, 37},
                                                          {u"单位名称"_s, u"a1"_s, 114},
                                                          {u"单位数"_s, u"cnum"_s, 14},
                                                          {u"负责人"_s, u"a2"_s, 57},
                                                          {u"经办人"_s, u"a3"_s, 57},
                                                          {u"联系手机"_s, u"zz_1"_s, 57},
                                                          {u"地址"_s, u"a4"_s, 114}});
    // no unit listed: no table, and no placeholder left in its place
    if (units)
        steps.add(units);
    else
        steps.text(u"【单位列数】"_s, QString());
    steps.text(u"【制表日期】"_s, Today(today));
    return steps.content;
}

// Amounts are always in yuan, as the divisor is fixed at 1. The class rows used here, 16 and 23 to
// 36, are those of the later list in Classes and have to move together with it.
ReportContent TransactionRectificationReport(const ReportFigures &f, const QDate &today)
{
    constexpr qint64 d = 1;
    Steps steps(u"进场交易整改报告.docx"_s);
    const auto amount = [&](int column, int row) { return FormatAmount(f.cell(kAssets, column, row), d); };
    steps.text(u"【单位】"_s, f.cell(u"adv_fmb"_s, 1, 0));
    steps.text(u"【资产年末数】"_s, FormatAmount(f.cell(kBalance, 16, 48), d));
    steps.text(u"【负债年末数】"_s, FormatAmount(f.cell(kBalance, 16, 49), d));
    steps.text(u"【净资产年末数】"_s, FormatAmount(f.cell(kBalance, 16, 50), d));
    steps.text(u"【固资年末数】"_s, amount(3, 7));
    steps.text(u"【土地总面积】"_s, f.cell(kAssets, 6, 3));
    // Row 16 holds land and houses together, so the land is what remains after the houses of row
    // 17: 500 less 320 gives 180. The difference is turned back into text because FormatAmount
    // reads text.
    steps.text(u"【土地总价值】"_s,
               FormatAmount(NumberText(Round2Figure(f.cell(kAssets, 3, 16)) - Round2Figure(f.cell(kAssets, 3, 17))), d));
    steps.text(u"【房屋总面积】"_s, f.cell(kAssets, 6, 6));
    steps.text(u"【房屋总价值】"_s, amount(3, 17));
    steps.text(u"【通用价值】"_s, amount(3, 23));
    steps.text(u"【车辆数】"_s, amount(6, 22));
    steps.text(u"【车辆价值】"_s, amount(3, 24));
    steps.text(u"【专用数】"_s, amount(6, 33));
    steps.text(u"【专用价值】"_s, amount(3, 29));
    steps.text(u"【图书价值】"_s, amount(3, 35));
    steps.text(u"【文物价值】"_s, amount(3, 34));
    steps.text(u"【家具价值】"_s, amount(3, 36));
    const QStringList kinds{u"土"_s, u"房"_s, u"车"_s, u"专"_s, u"进"_s};
    const QStringList uses{u"自用"_s, u"出租"_s, u"出借"_s, u"合计"_s};
    // Each kind is a row from 21 and each use a column from 8. With k = 2 and u = 1 the
    // placeholder is 【车出租】, filled from column 9, row 23.
    for (int k = 0; k < kinds.size(); ++k)
        for (int u = 0; u < uses.size(); ++u)
            steps.text(u"【%1%2】"_s.arg(kinds[k], uses[u]), f.cell(kTransactions, 8 + u, 21 + k));
    steps.add(UnitTable(f, {{u"国资码"_s, u"xx_1"_s, 37},
                            {u"单位名称"_s, u"a1"_s, 114},
                            {u"单位数"_s, u"cnum"_s, 14},
                            {u"负责人"_s, u"a2"_s, 43},
                            {u"经办人"_s, u"a3"_s, 43},
                            {u"联系手机"_s, u"zz_1"_s, 57},
                            {u"地址"_s, u"a4"_s, 114}}));
    steps.text(u"【制表日期】"_s, Today(today));
    return steps.content;
}

// Looks in the unit list of the year first and turns to hzfmb only when that gives null. Both
// queries carry the operator's scope, so a parent outside it is not named from either. The scope's
// parameters come last because its condition is appended to the statement.
QString ParentUnitName(const db::Database &db, const UnitScope &scope, const QString &year, const QString &parentCode)
{
    if (parentCode.trimmed().isEmpty())
        return {};
    const SqlCondition scoped = scope.condition(u"dwdm"_s);
    QVariant name = db.scalar(u"select a1 from hzfmb_nb where nd=? and dwdm=?"_s + scoped.text,
                              QVariantList{SqlText(year), parentCode.trimmed()} + scoped.params);
    if (name.isNull())
        name = db.scalar(u"select a1 from hzfmb where dwdm=?"_s + scoped.text,
                         QVariantList{parentCode.trimmed()} + scoped.params);
    return name.toString().trimmed();
}

// Gives other code the same text that WriteReport refuses with when the template cannot be copied
// or opened.
QString ReportFormatFault()
{
    return kFormatFault;
}

// The result repeats content.complete and does not tell whether the writing worked; a template
// that cannot be opened or a file that cannot be saved is reported by throwing Refusal.
bool WriteReport(const ReportContent &content, const std::function<QImage(const ReportChart &)> &picture,
                 const QString &path)
{
    // the template is built into the program; the office reader wants it as a file
    QTemporaryDir folder;
    const QString copy = folder.filePath(u"template.docx"_s);
    if (!folder.isValid() || !QFile::copy(u":/lsexcel/"_s + content.templateName, copy))
        throw Refusal(kFormatFault);
    // Optional so that the document can be constructed inside the try block and still be used
    // after it. It is declared after `folder`, so it is destroyed before the temporary directory
    // is removed.
    std::optional<office::DocxTemplate> document;
    try {
        document.emplace(copy);
    } catch (const office::OfficeError &) {
        throw Refusal(kFormatFault);
    }
    for (const ReportItem &item : content.items) {
        switch (item.kind) {
        case ReportItem::Kind::Text:
            document->WordReplaceAll(item.placeholder, item.text);
            break;
        case ReportItem::Kind::Table:
            document->WordInsertTable(item.placeholder, item.table);
            break;
        case ReportItem::Kind::Chart: {
            // A template without this placeholder skips the chart before any picture is drawn.
            if (document->WordFindPos(item.placeholder) < 1)
                break;
            // Calling an empty std::function would throw, so without a drawing function the image
            // is a null one.
            const QImage image = picture ? picture(item.chart) : QImage();
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            // The placeholder marks where the picture goes, so it may be blanked only after the
            // insertion.
            document->WordInsertPicture(item.placeholder, png, image.size());
            document->WordReplaceAll(item.placeholder, QString());
            break;
        }
        }
    }
    try {
        document->saveAs(path);
    } catch (const office::OfficeError &e) {
        // Saving passes on the office message itself, unlike opening, which gives the fixed text.
        throw Refusal(e.message());
    }
    return content.complete;
}

// WriteReport inserts a picture at the image's own size, so the drawing function should draw at
// this size for charts to come out alike.
QSize ReportChartSize()
{
    return {kChartWidth, kChartHeight};
}

}  // namespace quorin::annualworkbench
