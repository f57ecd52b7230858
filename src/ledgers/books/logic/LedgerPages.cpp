/*
 * Draws the printed pages of the detail and general ledgers and fills them with a run's rows. A
 * page starts as a PageDesign, from which pageOf builds the ruled heads and the detail band; the
 * page functions then add title, captions and year to the header. The document functions set the
 * unit line, read the run through its list query and hand layout and rows to layoutReport. Heads
 * and rows are both placed by adding up the column widths, so a width changed in the column list
 * moves both together.
 */
#include "ledgers/books/logic/LedgerPages.h"

#include "core/data/Units.h"
#include "ledgers/books/logic/DetailLedger.h"
#include "ledgers/books/logic/GeneralLedger.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "statistics/logic/HoldingRules.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;
using report::Element;
using report::Pen;

namespace {

const QColor kRed(Qt::red);
const QColor kGreen(0, 128, 0);
constexpr double kThin = 0.1;
// Taken in millimetres, A4 landscape is 210 high: the general ledger's margins, header and footer
// take 20 + 40.7 + 23.5, and the remaining 125.8 hold 19 rows of 6.6, the count its book is filled
// to. A taller row or header would break that match between blank rows and pages.
constexpr double kRowHeight = 6.6;
const QString kTitleFont = u"楷体_GB2312,KaiTi"_s;
const QString kHeadFont = u"黑体,SimHei"_s;
const QString kBodyFont = u"宋体,SimSun"_s;

// Decides how pageOf draws a column: Digits sets a figure into ruled boxes, Month and Day cut
// their part out of optiondate, and Blank gets rules but no content.
enum class Kind { Text, Quantity, Digits, Month, Day, Blank };

// field names a column of the run and stays empty for Month, Day and Blank. boxes matters for
// Digits alone.
struct Column {
    Kind kind;
    QString field;
    double width;
    QString head;          // over the column (lines split by "\n")
    QString group = {};    // over this and the next columns of the same group
    int boxes = 10;
    double fontSize = 10;
};

struct PageDesign {
    QString title;
    double headerHeight;
    double footerHeight;
    QMarginsF margins;     // left, top, right, bottom
    QList<Column> columns;
    // Title and captions sit above this height; from here down to headerHeight the heads are drawn
    // in thirds.
    double headsTop;       // where the column heads start within the page header
};

// Characters 5 and 6 of 2024-03-31 are 03; an empty date, as on blank rows, gives an empty text.
QVariant monthOf(const report::RowContext &row)
{
    return row.value(u"optiondate"_s).toString().mid(5, 2);
}

QVariant dayOf(const report::RowContext &row)
{
    return row.value(u"optiondate"_s).toString().mid(8, 2);
}

Element label(double x, double y, double w, double h, const QString &text, double size = 9,
              Qt::Alignment align = Qt::AlignCenter)
{
    return Element::label({x, y, w, h}, text).withFont(size).withFamily(kBodyFont).aligned(align);
}

Element rule(double x1, double y1, double x2, double y2, const QColor &colour = Qt::black, double width = kThin)
{
    return Element::rule({x1, y1}, {x2, y2}, Pen{colour, width});
}

// The rules left of every column and at the right edge: red at the table's edges and at both
// edges of a digit group, black elsewhere.
void addColumnRules(report::Band &band, const QList<Column> &columns, double top, double bottom)
{
    double x = 0;
    // Runs one round more than there are columns, for the right edge, so columns.at(i) may be read
    // only after i is tested.
    for (int i = 0; i <= columns.size(); ++i) {
        const bool edge = i == 0 || i == columns.size();
        const bool digitEdge = (i < columns.size() && columns.at(i).kind == Kind::Digits)
                               || (i > 0 && columns.at(i - 1).kind == Kind::Digits);
        band.add(edge || digitEdge ? rule(x, top, x, bottom, kRed, edge ? 0.3 : kThin) : rule(x, top, x, bottom));
        if (i < columns.size())
            x += columns.at(i).width;
    }
}

// Serves the amounts of the rows and, with an empty field, the place heads above them; the same
// box count and width keep the two in line.
Element digits(double x, double y, double w, double h, const QString &field, int boxes, double size)
{
    Element e = Element::digitCell({x, y, w, h}, field, boxes).withFont(size).withFamily(kBodyFont);
    e.alignment = Qt::AlignCenter;
    e.pen = Pen{Qt::black, kThin};
    e.pointPen = Pen{kRed, kThin};
    e.groupPen = Pen{kGreen, kThin};
    return e;
}

// Builds the layout from the design alone; the callers add their title and captions to the header
// it returns.
report::ReportLayout pageOf(const PageDesign &design)
{
    report::ReportLayout layout;
    layout.name = design.title.simplified();
    layout.paper.size = QPageSize::A4;
    layout.paper.orientation = QPageLayout::Landscape;
    layout.paper.margins = design.margins;
    layout.pageHeader.height = design.headerHeight;
    layout.pageFooter.height = design.footerHeight;
    layout.detail.height = kRowHeight;

    double tableWidth = 0;
    for (const Column &c : design.columns)
        tableWidth += c.width;

    // the heads: a group's caption over its columns, each column's head, the place heads of the
    // digit groups in the last line
    report::Band &header = layout.pageHeader;
    const double top = design.headsTop;
    const double bottom = design.headerHeight;
    // The heads have three lines: group caption, column head, place heads. In the general ledger a
    // line is (40.7 - 21) / 3, about 6.57 high.
    const double third = (bottom - top) / 3;
    header.add(rule(0, top, tableWidth, top, kRed, 0.3));
    header.add(rule(0, bottom, tableWidth, bottom, kRed, 0.3));
    double x = 0;
    for (int i = 0; i < design.columns.size(); ++i) {
        const Column &c = design.columns.at(i);
        double headTop = top;
        if (!c.group.isEmpty()) {
            headTop = top + third;
            // The first column of a group draws the caption across the neighbours with the same
            // text. The texts are compared exactly, so one differing space would split the group
            // in two.
            if (i == 0 || design.columns.at(i - 1).group != c.group) {
                double span = 0;
                for (int j = i; j < design.columns.size() && design.columns.at(j).group == c.group; ++j)
                    span += design.columns.at(j).width;
                header.add(label(x, top, span, third, c.group, 10).withFamily(kHeadFont));
                header.add(rule(x, headTop, x + span, headTop));
            }
        }
        // A digit column keeps the last third free for its place heads; other heads reach down to
        // the rows.
        const double headBottom = c.kind == Kind::Digits ? bottom - third : bottom;
        header.add(label(x, headTop, c.width, headBottom - headTop, c.head, 9).withFamily(kHeadFont).wrapped());
        if (c.kind == Kind::Digits) {
            header.add(rule(x, headBottom, x + c.width, headBottom));
            header.add(digits(x, headBottom, c.width, bottom - headBottom, QString(), c.boxes, 7));
            // This and the next line change the element added just before, so nothing may be added
            // in between.
            header.elements.last().placeHeads = true;
            header.elements.last().family = kBodyFont;
        }
        x += c.width;
    }
    addColumnRules(header, design.columns, top, bottom);

    report::Band &detail = layout.detail;
    x = 0;
    for (const Column &c : design.columns) {
        // Text keeps 0.5 clear of the rules on both sides. A digit cell takes the full column
        // width instead, so that its boxes meet the rules.
        const QRectF cell(x + 0.5, 0, qMax(0.0, c.width - 1), kRowHeight);
        switch (c.kind) {
        case Kind::Text:
            detail.add(Element::dbField(cell, c.field).withFont(c.fontSize).withFamily(kBodyFont).shrunk());
            break;
        case Kind::Quantity:
            detail.add(Element::dbField(cell, c.field).withFont(c.fontSize).withFamily(kBodyFont).aligned(Qt::AlignRight | Qt::AlignVCenter));
            break;
        case Kind::Month:
            detail.add(Element::computed(cell, monthOf).withFont(c.fontSize).withFamily(kBodyFont).aligned(Qt::AlignCenter));
            break;
        case Kind::Day:
            detail.add(Element::computed(cell, dayOf).withFont(c.fontSize).withFamily(kBodyFont).aligned(Qt::AlignCenter));
            break;
        case Kind::Digits:
            detail.add(digits(x, 0, c.width, kRowHeight, c.field, c.boxes, c.fontSize));
            break;
        case Kind::Blank:
            break;
        }
        x += c.width;
    }
    addColumnRules(detail, design.columns, 0, kRowHeight);
    // Drawn along the bottom alone, as the row above or the header has already ruled the top.
    detail.add(rule(0, kRowHeight, tableWidth, kRowHeight));
    return layout;
}

// The title with its double rule, centred over the table.
void addTitle(report::Band &band, const QString &title, double width)
{
    band.add(Element::label({0, 1, width, 9}, title).withFont(16, true).withFamily(kTitleFont).aligned(Qt::AlignCenter));
    const double half = 55;
    band.add(rule(width / 2 - half, 10.5, width / 2 + half, 10.5, Qt::black, 0.3));
    band.add(rule(width / 2 - half, 11.3, width / 2 + half, 11.3, Qt::black, 0.3));
}

// The {year} group exists in the month-and-day form alone. The widths add up to 266 in that form
// and 259 in the other; taken in millimetres and with the side margins, both stay within the 297
// of A4 landscape.
QList<Column> detailColumns(bool monthAndDay)
{
    QList<Column> columns;
    if (monthAndDay) {
        columns << Column{Kind::Month, {}, 9.5, u"月"_s, u"{year}"_s, 10, 9} << Column{Kind::Day, {}, 11, u"日"_s, u"{year}"_s, 10, 9}
                << Column{Kind::Text, u"voucher"_s, 15, u"凭 证\n字  号"_s};
    } else {
        columns << Column{Kind::Text, u"optiondate"_s, 20, u"登帐日期"_s} << Column{Kind::Text, u"voucher"_s, 15, u"凭\n证\n号"_s};
    }
    columns << Column{Kind::Text, u"code"_s, 17, u"财 产\n编 号"_s} << Column{Kind::Text, u"name"_s, 35, u"摘       要"_s}
            << Column{Kind::Digits, u"price"_s, 29, u"单   价"_s}
            << Column{Kind::Quantity, u"jf_num"_s, 19, u"数 量"_s, u"借        方"_s}
            << Column{Kind::Digits, u"jf_total"_s, 28.5, u"金    额"_s, u"借        方"_s}
            << Column{Kind::Quantity, u"df_num"_s, monthAndDay ? 17.0 : 21.0, u"数 量"_s, u"贷         方"_s}
            << Column{Kind::Digits, u"df_total"_s, 29, u"金     额"_s, u"贷         方"_s}
            << Column{Kind::Quantity, u"ye_num"_s, monthAndDay ? 18.5 : 17.0, u"数 量"_s, u"余         额"_s}
            << Column{Kind::Digits, u"ye_total"_s, monthAndDay ? 31.5 : 28.5, u"金       额"_s, u"余         额"_s};
    if (monthAndDay)
        columns << Column{Kind::Blank, {}, 6, u"核\n对"_s};
    return columns;
}

double widthOf(const QList<Column> &columns)
{
    double w = 0;
    for (const Column &c : columns)
        w += c.width;
    return w;
}

// The group caption "{year}" stands for the year label over the month and day.
void setYear(report::ReportLayout &layout, const QString &year)
{
    // Compares the whole text, so labels holding {page}, {pages} or {date} go on to the layout
    // unchanged.
    for (Element &e : layout.pageHeader.elements) {
        if (e.text == u"{year}"_s)
            e.text = year;
    }
}

report::LaidOutDocument documentOf(const db::Database &db, const ScratchRun &run, const ListQuery &list,
                                   const QStringList &fields, const report::ReportLayout &layout)
{
    Q_UNUSED(run);
    return report::layoutReport(layout, report::ReportTable::fromMaps(db.rows(list.sql, list.params), fields));
}

// Collects the distinct units of the run's rows, sorted so that the heading does not hang on the
// order in which the database returns them. Rows without a unit are left out. The run's own
// condition is appended to the where clause, so another condition has to stand before it.
QString unitLineOf(const db::Database &db, const ScratchRun &run, const QString &currentUnit)
{
    QStringList units;
    const SqlCondition mine = run.rows();
    for (const QVariantMap &row : db.rows(u"select distinct dwbm from "_s + run.table + u" where coalesce(dwbm,'')<>''"_s + mine.text,
                                          mine.params))
        units << SqlText(row.value(u"dwbm"_s));
    units.sort();
    return PrintedUnitOfUnits(db, currentUnit, units).line();
}

}  // namespace

report::ReportLayout DetailLedgerPage(DetailBook book, const PageHeading &heading)
{
    const bool six = book == DetailBook::SixClass;
    PageDesign design;
    design.title = book == DetailBook::BudgetUnit ? u"预算单位固定资产明细帐"_s
                   : six                          ? u"固 定 资 产 明 细 帐"_s
                                                  : u"固  定  资  产  明  细  帐"_s;
    // In millimetres, the pages other than the six-class one have 210 - 19.8 - 39.7 - 13.8 = 136.7
    // left for rows, enough for 20 of 6.6 (132) but not for 21.
    design.headerHeight = 39.7;
    design.footerHeight = six ? 17.2 : 13.8;
    design.margins = six ? QMarginsF(15, 0, 9.9, 9.9) : QMarginsF(9.9, 9.9, 9.9, 9.9);
    design.columns = detailColumns(six);
    design.headsTop = 21;
    report::ReportLayout layout = pageOf(design);
    const double width = widthOf(design.columns);
    report::Band &header = layout.pageHeader;
    // The layout's name stays the plain title; the printed one passes through CoveredHeading.
    addTitle(header, statistics::CoveredHeading(design.title, heading.covered), width);
    if (six) {
        header.add(label(width - 60, 1, 30, 5, u"总页：{pages}"_s, 11, Qt::AlignLeft | Qt::AlignVCenter));
        header.add(label(width - 30, 1, 30, 5, u"分页：{page}"_s, 11, Qt::AlignLeft | Qt::AlignVCenter));
        header.add(label(0, 14, 60, 5, u"总帐科目:"_s, 10, Qt::AlignLeft | Qt::AlignVCenter));
        header.add(label(70, 14, 110, 5, u"明细帐科目:"_s + heading.subject, 10, Qt::AlignLeft | Qt::AlignVCenter));
        // Fills the {year} captions, which the columns of the other books do not have.
        setYear(layout, heading.yearLabel.isEmpty() ? u" 年"_s : heading.yearLabel);
        layout.pageFooter.add(label(0, 3, 80, 5, u"打印时间：{date}"_s, 9, Qt::AlignLeft | Qt::AlignVCenter));
    } else {
        // the small ruled box at the top right
        const double bx = width - 45;
        // Three boxes of 4.5 from 1 down end at 14.5, just above the captions that start at 15.
        const QStringList box{u"总页号："_s, u"活页号："_s, u"分页号："_s};
        for (int i = 0; i < box.size(); ++i)
            header.add(label(bx, 1 + 4.5 * i, 45, 4.5, box.at(i), 8, Qt::AlignLeft | Qt::AlignVCenter).ruled());
        const QStringList captions{u"财产分类："_s, u"财产名称："_s, u"计量单位："_s, u"型号："_s, u"规格："_s};
        // Five captions 40 apart leave x at 200, where the print date goes.
        double x = 0;
        for (const QString &caption : captions) {
            header.add(label(x, 15, 40, 5, caption, 9, Qt::AlignLeft | Qt::AlignVCenter));
            x += 40;
        }
        header.add(label(x, 15, 60, 5, u"打印时间：{date}"_s, 9, Qt::AlignLeft | Qt::AlignVCenter));
    }
    if (!heading.unitLine.isEmpty())
        header.add(label(0, 1, 80, 5, heading.unitLine, 9, Qt::AlignLeft | Qt::AlignVCenter));
    return layout;
}

// The class columns zc1 to zc6 of the run have no column on this page, and the voucher group spans
// a text column and a blank one.
report::ReportLayout GeneralLedgerPage(const PageHeading &heading)
{
    PageDesign design;
    design.title = u"固 定 资 产 总 帐"_s;
    design.headerHeight = 40.7;
    design.footerHeight = 23.5;
    design.margins = QMarginsF(10, 10, 20, 10);
    design.headsTop = 21;
    design.columns = {
        Column{Kind::Month, {}, 10.5, u"月"_s, u"{year}"_s, 10, 9},
        Column{Kind::Day, {}, 10.5, u"日"_s, u"{year}"_s, 10, 9},
        Column{Kind::Text, u"voucher"_s, 9.5, u"字"_s, u"凭      证"_s},
        Column{Kind::Blank, {}, 10.5, u"号"_s, u"凭      证"_s},
        Column{Kind::Text, u"name"_s, 89, u"摘        要"_s, {}, 10, 9},
        Column{Kind::Digits, u"jf_total"_s, 40.5, u"借 方 金 额"_s, {}, 11},
        Column{Kind::Digits, u"df_total"_s, 36, u"贷 方 金 额"_s, {}, 11},
        Column{Kind::Text, u"jd"_s, 6, u"借\n或\n贷"_s},
        Column{Kind::Digits, u"ye_total"_s, 46, u"余        额"_s, {}, 11},
        Column{Kind::Blank, {}, 5, u"核\n对"_s},
    };
    report::ReportLayout layout = pageOf(design);
    const double width = widthOf(design.columns);
    report::Band &header = layout.pageHeader;
    addTitle(header, statistics::CoveredHeading(design.title, heading.covered), width);
    header.add(label(width - 60, 1, 30, 5, u"总页号："_s, 9, Qt::AlignLeft | Qt::AlignVCenter));
    header.add(label(width - 30, 1, 30, 5, u"分页号：{page}"_s, 9, Qt::AlignLeft | Qt::AlignVCenter));
    header.add(label(width - 90, 14, 90, 5, u"总帐科目名称："_s + heading.subject, 9, Qt::AlignLeft | Qt::AlignVCenter));
    if (!heading.unitLine.isEmpty())
        header.add(label(0, 14, 100, 5, heading.unitLine, 9, Qt::AlignLeft | Qt::AlignVCenter));
    setYear(layout, heading.yearLabel);
    return layout;
}

report::LaidOutDocument DetailLedgerDocument(const db::Database &db, const ScratchRun &run, DetailBook book,
                                             PageHeading heading, const QString &currentUnit)
{
    // heading is taken by value, so the caller's copy keeps its own unit line.
    heading.unitLine = unitLineOf(db, run, currentUnit);
    return documentOf(db, run, DetailLedgerRows(run), DetailLedgerFields(), DetailLedgerPage(book, heading));
}

report::LaidOutDocument GeneralLedgerDocument(const db::Database &db, const ScratchRun &run, PageHeading heading,
                                              const QString &currentUnit)
{
    // The rows of cwmx are written with a null dwbm, so the run cannot name its units and the
    // current unit is used instead.
    heading.unitLine = PrintedUnitOf(db, currentUnit).line();
    return documentOf(db, run, GeneralLedgerRows(run), GeneralLedgerFields(), GeneralLedgerPage(heading));
}

}  // namespace quorin::ledgers
