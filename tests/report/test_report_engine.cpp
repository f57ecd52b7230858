// The layout engine: page breaks, repeated headers, group and report totals, page numbers,
// placeholders and digit cells, read from the laid-out pages.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "report/LayoutEngine.h"

using namespace quorin::report;

namespace {

// Lays out small hand-built layouts and compares the resulting pages with figures that can be
// worked out by hand. Most tests take simpleLayout, change a band or two, feed it rows from
// ledgerRows and read the texts back in print order; the digit cell tests also look at positions,
// rules and notices. Band heights and row counts are tied together, so changing a height in
// simpleLayout moves the page counts and first rows expected below. The fixed print time keeps the
// date and time placeholders predictable.
const QDateTime kPrinted(QDate(2024, 3, 15), QTime(9, 30, 5));

// Rows "R1".."Rn" with amount = row number, in departments of the given sizes ("A", "B", ...).
ReportTable ledgerRows(const QList<int> &groupSizes)
{
    ReportTable table({QStringLiteral("dept"), QStringLiteral("code"), QStringLiteral("amount")});
    // Runs on across the groups, so codes and amounts never restart: sizes {2, 1} give A R1 1, A
    // R2 2, B R3 3. The sum over n rows is therefore n(n+1)/2.
    int n = 0;
    for (int g = 0; g < groupSizes.size(); ++g) {
        for (int i = 0; i < groupSizes.at(g); ++i) {
            ++n;
            // The department is one letter counted from A, which gives letters for up to 26
            // groups.
            table.appendRow({QString(QChar(u'A' + g)), QStringLiteral("R%1").arg(n), n});
        }
    }
    return table;
}

// A4 portrait, margins 10: 277 mm of height; header 7 + footer 10 leave 260 mm, 26 rows of 10 mm.
ReportLayout simpleLayout()
{
    ReportLayout layout;
    layout.paper.margins = QMarginsF(10, 10, 10, 10);
    layout.columnHeader.height = 7;
    // The two captions are the first texts of a page without a title or page header, so the first
    // row's code is found at index 2.
    layout.columnHeader.add(Element::label(QRectF(0, 0, 30, 7), QStringLiteral("编号")).ruled());
    layout.columnHeader.add(Element::label(QRectF(30, 0, 30, 7), QStringLiteral("金额")).ruled());
    layout.detail.height = 10;
    layout.detail.add(Element::dbField(QRectF(0, 0, 30, 10), QStringLiteral("code")).ruled());
    layout.detail.add(Element::dbField(QRectF(30, 0, 30, 10), QStringLiteral("amount")).ruled());
    layout.summary.height = 10;
    layout.summary.add(Element::label(QRectF(0, 0, 30, 10), QStringLiteral("合计")));
    // Upper case here against the column's lower case: the total comes out only if sums, too, find
    // their field in any case.
    layout.summary.add(Element::sum(QRectF(30, 0, 30, 10), QStringLiteral("AMOUNT")));
    layout.pageFooter.height = 10;
    // The total page count is known only once the rows are placed, so a right {pages} on page one
    // shows that it is filled in for the whole document.
    layout.pageFooter.add(Element::label(QRectF(0, 0, 190, 10), QStringLiteral("第 {page} 页 共 {pages} 页")));
    return layout;
}

int countOf(const QStringList &texts, const QString &text)
{
    return int(texts.count(text));
}

// The texts that follow each occurrence of `caption` (a totals row reads caption, value, ...).
QStringList valuesAfter(const QStringList &texts, const QString &caption)
{
    QStringList values;
    // Stops one short of the end, since a caption that is the last text has no value after it; an
    // empty list gives an empty result.
    for (int i = 0; i + 1 < texts.size(); ++i) {
        if (texts.at(i) == caption)
            values.append(texts.at(i + 1));
    }
    return values;
}

// Gives the first match, or null when the page lacks the text, so callers assert before using it.
// The pointer leads into the document's own item list: it stays good only while the document lives
// unchanged, and it can be compared with the address of an item.
const LaidOutItem *findText(const LaidOutDocument &doc, int page, const QString &text)
{
    for (const LaidOutItem &item : doc.pages.at(page).items) {
        if (item.kind == LaidOutItem::Kind::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

}  // namespace

TEST(LayoutEngine, BreaksPagesRepeatsHeadersAndNumbersThem)
{
    const LaidOutDocument doc = layoutReport(simpleLayout(), ledgerRows({120}), kPrinted);
    ASSERT_EQ(doc.pageCount(), 5);   // 26 + 26 + 26 + 26 + 16 rows
    int rows = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList texts = doc.texts(p);
        EXPECT_EQ(countOf(texts, QStringLiteral("编号")), 1) << "page " << p;
        EXPECT_EQ(countOf(texts, QStringLiteral("第 %1 页 共 5 页").arg(p + 1)), 1);
        rows += int(texts.filter(QRegularExpression(QStringLiteral("^R\\d+$"))).size());
        // no row reaches into the page footer
        const LaidOutItem *footer = findText(doc, p, QStringLiteral("第 %1 页 共 5 页").arg(p + 1));
        ASSERT_TRUE(footer);
        for (const LaidOutItem &item : doc.pages.at(p).items) {
            // Compares addresses, not texts, to skip just the footer item itself.
            if (&item != footer) {
                // The larger of the two covers a text's box as well as the end of a rule. A full
                // page touches the footer exactly: 10 margin + 7 header + 26 rows of 10 = 277, and
                // 297 - 10 - 10 = 277, so the small tolerance absorbs rounding.
                EXPECT_LE(qMax(item.rect.bottom(), item.line.y2()), footer->rect.top() + 0.001);
            }
        }
    }
    EXPECT_EQ(rows, 120);
    EXPECT_EQ(doc.texts(0).at(2), QStringLiteral("R1"));
    EXPECT_EQ(doc.texts(1).at(2), QStringLiteral("R27"));
    // 120 × 121 / 2 = 7260. The list holding a single value also shows that the summary is printed
    // once, not on each page.
    EXPECT_EQ(valuesAfter(doc.allTexts(), QStringLiteral("合计")), QStringList{QStringLiteral("7260")});
    EXPECT_TRUE(doc.texts(3).filter(QStringLiteral("合计")).isEmpty());
}

TEST(LayoutEngine, SummaryThatDoesNotFitOpensAPageWithTheHeaders)
{
    // 130 rows fill five pages exactly; the summary goes to a sixth under a repeated header
    const LaidOutDocument doc = layoutReport(simpleLayout(), ledgerRows({130}), kPrinted);
    // 130 = 5 × 26, so the fifth page has 0 mm left for the 10 mm summary.
    ASSERT_EQ(doc.pageCount(), 6);
    const QStringList last = doc.texts(5);
    EXPECT_TRUE(last.contains(QStringLiteral("编号")));
    EXPECT_TRUE(last.contains(QStringLiteral("合计")));
    EXPECT_TRUE(last.contains(QStringLiteral("第 6 页 共 6 页")));
    EXPECT_TRUE(last.filter(QRegularExpression(QStringLiteral("^R\\d+$"))).isEmpty());
}

TEST(LayoutEngine, GroupFootersTotalTheirGroupAndHeadersStayWithTheirRows)
{
    ReportLayout layout = simpleLayout();
    Group group;
    group.field = QStringLiteral("dept");
    group.header.height = 8;
    group.header.add(Element::dbField(QRectF(0, 0, 60, 8), QStringLiteral("dept")).withFont(10, true));
    group.footer.height = 8;
    group.footer.add(Element::label(QRectF(0, 0, 30, 8), QStringLiteral("小计")));
    // The same kind of sum as in the summary, but in a group footer it must start again with each
    // group.
    group.footer.add(Element::sum(QRectF(30, 0, 30, 8), QStringLiteral("amount")));
    group.footer.add(Element::count(QRectF(60, 0, 30, 8)));
    layout.groups.append(group);

    const LaidOutDocument doc = layoutReport(layout, ledgerRows({40, 60, 20}), kPrinted);
    const QStringList texts = doc.allTexts();
    // Rows 1 to 40 add up to 820, 41 to 100 to 4230 and 101 to 120 to 2210; together they are the
    // 7260 of the summary.
    EXPECT_EQ(valuesAfter(texts, QStringLiteral("小计")),
              (QStringList{QStringLiteral("820"), QStringLiteral("4230"), QStringLiteral("2210")}));
    // The count cell follows the sum in the footer, so the text after 4230 is the number of rows
    // in group B.
    EXPECT_EQ(valuesAfter(texts, QStringLiteral("4230")), QStringList{QStringLiteral("60")});
    EXPECT_EQ(valuesAfter(texts, QStringLiteral("合计")), QStringList{QStringLiteral("7260")});
    // a group header is never the last thing on a page: a row of its group follows it there
    for (int p = 0; p < doc.pageCount(); ++p) {
        // Keeps just department letters and row codes, in print order, so the last one left tells
        // whether the page closes on a header or a row.
        const QStringList page = doc.texts(p).filter(QRegularExpression(QStringLiteral("^([ABC]|R\\d+)$")));
        ASSERT_FALSE(page.isEmpty());
        EXPECT_TRUE(page.last().startsWith(QLatin1Char('R'))) << "page " << p;
    }
}

TEST(LayoutEngine, PrintsTitleHeadersAndZeroTotalsWithoutRows)
{
    ReportLayout layout = simpleLayout();
    layout.title.height = 12;
    layout.title.add(Element::label(QRectF(0, 0, 190, 12), QStringLiteral("固定资产验收清单")));
    const LaidOutDocument doc = layoutReport(layout, kPrinted);
    ASSERT_EQ(doc.pageCount(), 1);
    // The texts come in band order: title, column header, summary, page footer. A sum over no rows
    // prints 0, not an empty cell.
    EXPECT_EQ(doc.texts(0), (QStringList{QStringLiteral("固定资产验收清单"), QStringLiteral("编号"), QStringLiteral("金额"),
                                         QStringLiteral("合计"), QStringLiteral("0"), QStringLiteral("第 1 页 共 1 页")}));
}

TEST(LayoutEngine, FillsPlaceholdersComputedCellsAndLeavesUnknownFieldsEmpty)
{
    ReportLayout layout;
    layout.detail.height = 6;
    layout.detail.add(Element::dbField(QRectF(0, 0, 20, 6), QStringLiteral("Code")));
    // A field the table lacks must still yield a text, an empty one; dropping the cell would shift
    // the later texts.
    layout.detail.add(Element::dbField(QRectF(20, 0, 20, 6), QStringLiteral("nosuchfield")));
    // Works on the row's raw value, 1 × 1.5 = 1.5, while the next cell shows the same amount with
    // two decimals as 1.00.
    layout.detail.add(Element::computed(QRectF(40, 0, 20, 6), [](const RowContext &row) {
        return row.value(QStringLiteral("amount")).toDouble() * 1.5;
    }));
    layout.detail.add(Element::dbField(QRectF(60, 0, 20, 6), QStringLiteral("amount")).withDecimals(2));
    layout.summary.height = 6;
    layout.summary.add(Element::label(QRectF(0, 0, 100, 6), QStringLiteral("打印时间：{date} {time}")));
    const LaidOutDocument doc = layoutReport(layout, ledgerRows({1}), kPrinted);
    EXPECT_EQ(doc.texts(0), (QStringList{QStringLiteral("R1"), QString(), QStringLiteral("1.5"), QStringLiteral("1.00"),
                                         QStringLiteral("打印时间：2024-03-15 09:30:05")}));
}

TEST(LayoutEngine, NewPageBandsAndFirstLastPageOptions)
{
    // one card per page; the page header skips the first page, the footer the last
    ReportLayout layout;
    layout.pageHeaderOnFirstPage = false;
    layout.pageFooterOnLastPage = false;
    layout.pageHeader.height = 6;
    layout.pageHeader.add(Element::label(QRectF(0, 0, 50, 6), QStringLiteral("续页")));
    layout.detail.height = 40;
    // Three bands of 40 mm would share one page without this. Three pages rather than four also
    // show that the first card opens no blank page ahead of itself.
    layout.detail.newPage = true;
    layout.detail.add(Element::dbField(QRectF(0, 0, 50, 40), QStringLiteral("code")));
    layout.pageFooter.height = 6;
    layout.pageFooter.add(Element::label(QRectF(0, 0, 50, 6), QStringLiteral("{page}/{pages}")));
    const LaidOutDocument doc = layoutReport(layout, ledgerRows({3}), kPrinted);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.texts(0), (QStringList{QStringLiteral("R1"), QStringLiteral("1/3")}));
    // Only the middle page carries both the header and the footer; the first lacks one and the
    // last the other.
    EXPECT_EQ(doc.texts(1), (QStringList{QStringLiteral("续页"), QStringLiteral("R2"), QStringLiteral("2/3")}));
    EXPECT_EQ(doc.texts(2), (QStringList{QStringLiteral("续页"), QStringLiteral("R3")}));
}

TEST(LayoutEngine, LandscapeA3PaperAndMarginsPlaceTheBands)
{
    ReportLayout layout = simpleLayout();
    layout.paper.size = QPageSize::A3;
    layout.paper.orientation = QPageLayout::Landscape;
    // The order is left, top, right, bottom. Left and top differ, so a mix-up of the two would
    // show in the header's position.
    layout.paper.margins = QMarginsF(15, 12, 10, 10);
    const LaidOutDocument doc = layoutReport(layout, ledgerRows({1}), kPrinted);
    EXPECT_NEAR(doc.pageSizeMm.width(), 420, 0.5);
    EXPECT_NEAR(doc.pageSizeMm.height(), 297, 0.5);
    EXPECT_EQ(doc.orientation, QPageLayout::Landscape);
    const LaidOutItem *header = findText(doc, 0, QStringLiteral("编号"));
    ASSERT_TRUE(header);
    // Element rectangles are relative to their band, laid-out ones to the page: the label at (0,
    // 0) ends up at (15, 12).
    EXPECT_DOUBLE_EQ(header->rect.left(), 15);
    EXPECT_DOUBLE_EQ(header->rect.top(), 12);
    const LaidOutItem *footer = findText(doc, 0, QStringLiteral("第 1 页 共 1 页"));
    ASSERT_TRUE(footer);
    // With a single row the footer still sits on the bottom margin, not below the last band.
    EXPECT_NEAR(footer->rect.bottom(), 297 - 10, 0.5);
}

// ---------------------------------------------------------------- digit cells

struct DigitCase {
    // A variant, so that doubles, integers, texts and null all take the same path.
    QVariant amount;
    int boxes;
    const char *expected;   // the boxes joined by "|"
    // Must stay the last member: the cases fill the struct by position and leave this one out
    // unless they want zeros.
    LeadingBoxes leading = LeadingBoxes::Empty;
};

// Holds no state; gtest runs the test body once for each DigitCase listed in the instantiation.
class DigitBoxes : public ::testing::TestWithParam<DigitCase> {};

TEST_P(DigitBoxes, OneCharacterPerBoxEndingAtFen)
{
    const DigitCase &c = GetParam();
    // The separator makes empty boxes visible, so one comparison checks their number, the digits
    // and where they stand: ten boxes give nine bars.
    EXPECT_EQ(digitBoxTexts(c.amount, c.boxes, c.leading).join(QLatin1Char('|')), QString::fromUtf8(c.expected));
}

// Amounts are taken in whole fen and set from the right, with at least three digits: -0.5 is 50
// fen, written 050 with the minus in the box before it. The sign needs a box of its own, so ten
// boxes hold 99999999.99 but not -10000000. Zero mode fills the boxes left of an amount that is
// not negative, 1200 becoming 00120000; a negative, oversized or non-numeric value still leaves
// them empty.
INSTANTIATE_TEST_SUITE_P(
    Amounts, DigitBoxes,
    ::testing::Values(DigitCase{1234.56, 10, "||||1|2|3|4|5|6"},
                      DigitCase{-1234.56, 10, "|||-|1|2|3|4|5|6"},
                      DigitCase{1, 10, "|||||||1|0|0"},
                      DigitCase{0.05, 10, "|||||||0|0|5"},          // 元 and 角 print 0, nothing is lost
                      DigitCase{-0.5, 10, "||||||-|0|5|0"},
                      DigitCase{0.125, 10, "|||||||0|1|3"},         // whole fen
                      DigitCase{0, 10, "|||||||||"},                // zero leaves the boxes empty
                      DigitCase{QVariant(), 10, "|||||||||"},
                      DigitCase{QStringLiteral("abc"), 10, "|||||||||"},
                      DigitCase{QStringLiteral(" 1234.5 "), 10, "||||1|2|3|4|5|0"},
                      DigitCase{99999999.99, 10, "9|9|9|9|9|9|9|9|9|9"},
                      DigitCase{100000000.0, 10, "|||||||||"},      // too many digits: empty, not cut
                      DigitCase{-9999999.99, 10, "-|9|9|9|9|9|9|9|9|9"},
                      DigitCase{-10000000.0, 10, "|||||||||"},
                      DigitCase{999999999.99, 11, "9|9|9|9|9|9|9|9|9|9|9"},
                      // a receipt's boxes: "0" left of the amount, zero in every box, no sign padded
                      DigitCase{1200, 8, "0|0|1|2|0|0|0|0", LeadingBoxes::Zero},
                      DigitCase{0.5, 8, "0|0|0|0|0|0|5|0", LeadingBoxes::Zero},
                      DigitCase{0, 8, "0|0|0|0|0|0|0|0", LeadingBoxes::Zero},
                      DigitCase{-12, 8, "|||-|1|2|0|0", LeadingBoxes::Zero},
                      DigitCase{1000000, 8, "|||||||", LeadingBoxes::Zero},
                      DigitCase{QStringLiteral("abc"), 8, "|||||||", LeadingBoxes::Zero}));

TEST(DigitCells, PlaceNames)
{
    // Names are counted from the right, so fewer boxes drop the highest places and 分 stays last.
    EXPECT_EQ(placeNames(11).join(QString()), QStringLiteral("亿千百十万千百十元角分"));
    EXPECT_EQ(placeNames(10).join(QString()), QStringLiteral("千百十万千百十元角分"));
    EXPECT_EQ(placeNames(3).join(QString()), QStringLiteral("元角分"));
}

TEST(DigitCells, LayOutOneBoxPerDigitWithTheirRules)
{
    ReportLayout layout;
    layout.paper.margins = QMarginsF(10, 10, 10, 10);
    layout.detail.height = 6;
    // 33 mm over 11 boxes makes each 3 mm wide, and x 20 plus the left margin of 10 puts the first
    // box at 30.
    Element cell = Element::digitCell(QRectF(20, 0, 33, 6), QStringLiteral("amount"), 11);
    // The two pens get colours of their own so that the loop below can tell their rules from the
    // plain ones.
    cell.pointPen = Pen{Qt::red, 0.3};
    cell.groupPen = Pen{Qt::green, 0.2};
    layout.detail.add(cell);
    ReportTable table({QStringLiteral("amount")}, {{-1234.56}});
    const LaidOutDocument doc = layoutReport(layout, table, kPrinted);

    QStringList digits;
    QList<double> lefts;
    QList<double> red, green;
    int lines = 0;
    for (const LaidOutItem &item : doc.pages.at(0).items) {
        if (item.kind == LaidOutItem::Kind::Text) {
            // Empty boxes give no text item, so 11 boxes yield seven texts here.
            digits.append(item.text);
            lefts.append(item.rect.left());
            EXPECT_NEAR(item.rect.width(), 3, 1e-9);
        } else if (item.kind == LaidOutItem::Kind::Line) {
            ++lines;
            if (item.color == QColor(Qt::red))
                red.append(item.line.x1());
            if (item.color == QColor(Qt::green))
                green.append(item.line.x1());
        }
    }
    // -1234.56 is 123456 fen: six digits in boxes 5 to 10, with the sign just before them.
    EXPECT_EQ(digits, (QStringList{"-", "1", "2", "3", "4", "5", "6"}));
    // 亿 is box 0 at x 30; "-" stands in box 4 (万)
    EXPECT_DOUBLE_EQ(lefts.first(), 30 + 4 * 3);
    EXPECT_DOUBLE_EQ(lefts.last(), 30 + 10 * 3);
    EXPECT_EQ(lines, 10 + 4);   // ten rules between the boxes and the frame
    EXPECT_EQ(red, QList<double>{30 + 9 * 3});                        // between 元 and 角
    // Groups of three digits are counted leftwards from 元: 百十元, then 十万, 万 and 千, which puts the
    // rules at the left edges of boxes 6 and 3.
    EXPECT_EQ(green, (QList<double>{30 + 3 * 3, 30 + 6 * 3}));       // 百万|十万 and 千|百
}

TEST(DigitCells, AnAmountTooLargeForItsBoxesIsNamedInTheNotices)
{
    ReportLayout layout;
    layout.paper.margins = QMarginsF(10, 10, 10, 10);
    layout.pageHeader.height = 6;
    layout.pageHeader.add(Element::digitHeads(QRectF(0, 0, 30, 6), 10));
    layout.detail.height = 6;
    layout.detail.add(Element::digitCell(QRectF(0, 0, 30, 6), QStringLiteral("amount"), 10));
    // 123456789.01 needs eleven digits; -12345678.9 has ten in fen and so no box left for its
    // minus. The first stands in two rows but is expected once.
    ReportTable table({QStringLiteral("amount")}, {{12.5}, {123456789.01}, {0.0}, {QVariant()}, {-12345678.9}, {123456789.01}});
    const LaidOutDocument doc = layoutReport(layout, table, kPrinted);
    // each amount once, with its page; what fits, zero and null are no notice
    EXPECT_EQ(doc.notices, (QStringList{QStringLiteral("第1页：金额123,456,789.01超出10位数字格，未能打印。"),
                                        QStringLiteral("第1页：金额-12,345,678.90超出10位数字格，未能打印。")}));
    // The largest amount that ten boxes can hold, every box taken, must not raise a notice.
    EXPECT_TRUE(layoutReport(layout, ReportTable({QStringLiteral("amount")}, {{99999999.99}}), kPrinted).notices.isEmpty());
}
