// The annual asset report and the rectification report written from a unit's sheets as the
// workbench shows them and read back from the document: every placeholder replaced, amounts in
// the unit chosen, the three tables, the five charts and the unit table, and where the filling
// stops when a figure cannot be computed.
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "annualworkbench/logic/WordReports.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "office/DocxTemplate.h"
#include "office/ZipFile.h"

namespace quorin::annualworkbench::test {
namespace {

using namespace Qt::StringLiterals;

// Takes the column before the row. A grid, row or cell not there yet is made on the way, and the
// gaps are filled with empty strings. Only the row written to is widened, so rows differ in length
// and a reader must check a row's size. A second write to the same cell replaces the text, which
// is how the tests below alter the fixture.
void PutCell(ReportFigures &f, const QString &grid, int column, int row, const QString &text)
{
    QList<QStringList> &rows = f.grids[grid];
    while (rows.size() <= row)
        rows << QStringList{};
    while (rows[row].size() <= column)
        rows[row] << QString();
    rows[row][column] = text;
}

// A unit of the year 2013: its balance sheet, fixed-asset table, self-check summary and analysis
// sheet as shown, and three units in its list.
ReportFigures ReportFixture(const QString &year = u"2013"_s)
{
    // The numbers below hang together, and the expected lines and tables are worked out from them.
    // Changing one figure means recomputing the expectations in several tests.
    ReportFigures f;
    f.year = year;
    f.parentName = u"省教育厅"_s;
    PutCell(f, u"adv_fmb"_s, 1, 0, u"第一中学"_s);
    // Each pair is the start and the end of the year, for assets, liabilities and net assets in
    // rows 48 to 50. They balance: 5000 + 15000 = 20000 at the start and 10000 + 15000 = 25000 at
    // the end.
    const QList<std::pair<QString, QString>> balance{{u"20000"_s, u"25000"_s}, {u"5000"_s, u"10000"_s}, {u"15000"_s, u"15000"_s}};
    for (int i = 0; i < 3; ++i) {
        PutCell(f, u"adv_fzb"_s, 15, 48 + i, balance[i].first);
        PutCell(f, u"adv_fzb"_s, 16, 48 + i, balance[i].second);
    }
    // Rows 4 to 7 run through the year: 8000 + 3000 - 1000 = 10000. Rows 18 to 22 add up to the
    // 6000 of row 17. The odd .004 in row 16 is there to show rounding, since in ten thousands it
    // must come out as exactly 0.7.
    const QList<std::pair<int, QString>> values{
        {4, u"8000"_s},  {5, u"3000"_s},  {6, u"1000"_s},  {7, u"10000"_s}, {16, u"7000.004"_s}, {17, u"6000"_s},
        {18, u"3000"_s}, {19, u"1000"_s}, {20, u"1000"_s}, {21, u"500"_s},  {22, u"500"_s},      {23, u"1500"_s},
        {24, u"400"_s},  {28, u"111"_s},  {29, u"600"_s},  {33, u"222"_s},  {34, u"100"_s},      {35, u"200"_s},
        {36, u"300"_s}};
    for (const auto &[row, text] : values)
        PutCell(f, u"adv_ZCQK"_s, 3, row, text);
    // Rows 7 to 11 add up to the 1200.5 of row 6. Their decimals show whether a report copies an
    // area as typed or formats it as an amount.
    const QList<std::pair<int, QString>> areas{{3, u"800"_s}, {6, u"1200.5"_s}, {7, u"600"_s}, {8, u"300"_s}, {9, u"100"_s},
                                               {10, u"150"_s}, {11, u"50.5"_s}, {22, u"3"_s}, {33, u"12"_s}};
    for (const auto &[row, text] : areas)
        PutCell(f, u"adv_ZCQK"_s, 6, row, text);
    // Each cell holds its own position, row 22 and column 8 giving 2208, so a figure taken from
    // the wrong cell gives itself away.
    for (int row = 21; row <= 25; ++row)
        for (int column = 8; column <= 11; ++column)
            PutCell(f, u"adv_jcjy_zb"_s, column, row, QString::number(row * 100 + column));
    // The two sheets carry different counts so that a test can tell which was read: the 2013
    // report is expected to show 4 and 7, the 2011 report 2 and 5.
    PutCell(f, u"adv_zcfxbb"_s, 4, 5, u"4"_s);
    PutCell(f, u"adv_zcfxbb"_s, 13, 5, u"7"_s);
    PutCell(f, u"adv_Bb_1"_s, 6, 5, u"2"_s);
    PutCell(f, u"adv_Bb_1"_s, 15, 5, u"5"_s);
    f.unitsOpen = true;
    const QStringList codes{u"001"_s, u"001001"_s, u"001002"_s};
    for (int i = 0; i < 3; ++i)
        f.units << QVariantMap{{u"tblx"_s, i == 0 ? u"汇总单位"_s : u"填报单位"_s}, {u"xx_1"_s, codes[i]},
                               {u"a1"_s, u"单位%1"_s.arg(i)}, {u"cnum"_s, i == 0 ? u"2"_s : u"1"_s},
                               {u"a2"_s, u"负责人%1"_s.arg(i)}, {u"a3"_s, u"经办人%1"_s.arg(i)},
                               {u"zz_1"_s, u"1390000000%1"_s.arg(i)}, {u"a4"_s, u"地址%1"_s.arg(i)}};
    return f;
}

// The fixture with the balance sheet's figures, the fixed-asset values and the transaction sheet's
// house row written with thousands commas ("7,000.004"), as a clerk may type them.
ReportFigures WithThousandsCommas(ReportFigures f)
{
    const auto grouped = [](QString &cell) {
        // A minus sign would be counted as a digit, turning -123 into "-,123", so negative figures
        // are left as they are, like texts that are no numbers.
        if (!IsNumberStr(cell) || cell.startsWith(u'-'))
            return;
        const qsizetype dot = cell.indexOf(u'.');
        // Goes from the decimal point, or the end, to the left, so an inserted comma does not
        // shift the places still to come. For 7000.004 the point is at 4 and one comma goes in at
        // 1; for 800 the first place is 0 and nothing is inserted.
        for (qsizetype at = (dot < 0 ? cell.size() : dot) - 3; at > 0; at -= 3)
            cell.insert(at, u',');
    };
    for (QStringList &row : f.grids[u"adv_fzb"_s])
        for (QString &cell : row)
            grouped(cell);
    // Rows the fixture never filled are shorter than four cells, and indexing them would be out of
    // range.
    for (QStringList &row : f.grids[u"adv_ZCQK"_s])
        if (row.size() > 3)
            grouped(row[3]);
    // Relies on the fixture having filled row 22. Columns 8 to 10 are the three figures the last
    // chart plots; column 11 keeps its plain form.
    for (int column = 8; column <= 10; ++column)
        grouped(f.grids[u"adv_jcjy_zb"_s][22][column]);
    return f;
}

struct WrittenReport {
    bool complete = false;
    QString text;                    // the document's text as Word counts it
    QList<QList<QStringList>> tables;   // by table, row, cell
    QList<QImage> pictures;
    QList<ReportChart> charts;       // as handed to the drawing, in order
};

// Writes the report to a temporary folder and reads everything back into memory before returning,
// because the folder is deleted with the local variable. The checks therefore see what is in the
// saved file, except for the charts, which are caught on their way to the drawing.
WrittenReport WriteAndRead(const ReportContent &content)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"报告.docx"_s);
    WrittenReport w;
    // The drawing is replaced by a blank picture of the required size. The tests thus check chart
    // data and picture placement, not how a chart looks.
    w.complete = WriteReport(content,
                             [&w](const ReportChart &chart) {
                                 w.charts << chart;
                                 QImage image(ReportChartSize(), QImage::Format_RGB32);
                                 image.fill(Qt::white);
                                 return image;
                             },
                             path);
    w.text = office::DocxTemplate(path).documentText();
    office::ZipReader zip(path);
    // Pictures come in the order of the archive's entries, which need not be the order of the
    // charts. One that cannot be read or decoded becomes a null image and fails the size check
    // later.
    for (const QByteArray &name : zip.entryNames())
        if (name.startsWith("word/media/"))
            w.pictures << QImage::fromData(zip.read(name, 1 << 24).value_or(QByteArray()), "PNG");
    QXmlStreamReader xml(zip.read("word/document.xml").value_or(QByteArray()));
    bool inTable = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // Names are compared without their namespace prefix. A single flag is enough as long as no
        // table stands inside another; a nested one would clear it too early.
        if (xml.isEndElement() && xml.name() == u"tbl")
            inTable = false;
        if (!xml.isStartElement() || (!inTable && xml.name() != u"tbl"))
            continue;
        // Each opening tag adds an empty table, row or cell to the last one begun, so the lists
        // mirror the document's nesting. Word may split a cell's text into several runs, and these
        // are joined into one string.
        if (xml.name() == u"tbl") {
            inTable = true;
            w.tables << QList<QStringList>{};
        }
        else if (xml.name() == u"tr")
            w.tables.last() << QStringList{};
        else if (xml.name() == u"tc")
            w.tables.last().last() << QString();
        else if (xml.name() == u"t" && !w.tables.last().isEmpty() && !w.tables.last().last().isEmpty())
            w.tables.last().last().last() += xml.readElementText();
    }
    return w;
}

TEST(WordReports, UnitAnswersAndAmounts)
{
    const struct {
        const char16_t *answer;
        qint64 divisor;   // 0: refused
        const char16_t *unit;
    } answers[] = {
        {u"1", 1, u"元"},      {u"2", 10000, u"万元"}, {u" 3 ", 100000000, u"亿元"}, {u"5", 5, u"5元"},
        {u"0", 0, u"0元"},     {u"", -1, nullptr},    {u"万元", -1, nullptr},       {u"1.5", -1, nullptr},
    };
    // The answers 1, 2 and 3 choose yuan, ten thousand and a hundred million, spaces around them
    // being ignored. Another whole number is itself the divisor, so 5 gives 5 and the name 5元.
    for (const auto &a : answers) {
        const QString answer = QString::fromUtf16(a.answer);
        // A negative divisor in the table marks an answer that must be refused. Zero is accepted
        // as an answer and only shows its effect when amounts are divided by it.
        if (a.divisor < 0) {
            try {
                ReportUnitDivisor(answer);
                // Reached only when nothing was thrown, so an accepted answer counts as a failure.
                ADD_FAILURE() << answer.toStdString();
            } catch (const Refusal &refusal) {
                EXPECT_EQ(refusal.message(), u"请正确输入计量单位。"_s);
            }
            continue;
        }
        EXPECT_EQ(ReportUnitDivisor(answer), a.divisor) << answer.toStdString();
        EXPECT_EQ(ReportUnitName(a.divisor), QString::fromUtf16(a.unit));
    }

    // Two decimals, rounded: 1234567 / 10000 = 123.4567 gives 123.46, and -0.001 gives 0.00
    // without a minus sign. A bare "0" instead of "0.00" means nothing could be computed, because
    // the text is no number or the divisor is 0; the report tests below rely on that difference.
    const struct {
        const char16_t *text;
        qint64 divisor;
        const char16_t *shown;
    } amounts[] = {
        {u"25000", 10000, u"2.50"}, {u"1234567", 10000, u"123.46"}, {u"1234.5", 1, u"1234.50"}, {u" 12 ", 5, u"2.40"},
        {u"-0.001", 1, u"0.00"},    {u"abc", 1, u"0"},              {u"", 1, u"0"},             {u"1,234", 1, u"1234.00"},
        {u"100", 0, u"0"},
    };
    for (const auto &a : amounts)
        EXPECT_EQ(FormatAmount(QString::fromUtf16(a.text), a.divisor), QString::fromUtf16(a.shown))
            << QString::fromUtf16(a.text).toStdString() << " / " << a.divisor;
}

TEST(WordReports, AnnualReportInTenThousandYuan)
{
    const WrittenReport w = WriteAndRead(AnnualAssetReport(ReportFixture(), ReportUnitDivisor(u"2"_s), QDate(2014, 3, 5)));
    ASSERT_TRUE(w.complete);
    EXPECT_FALSE(w.text.contains(u'【')) << w.text.toStdString();
    // The title is the first paragraph and has no paragraph mark before it, so it cannot be
    // checked like the lines below.
    EXPECT_TRUE(w.text.startsWith(u"第一中学2013年度资产报告\r"_s));
    // Each line is matched with the paragraph marks on both sides. Otherwise 资产变动比率 would also be
    // found inside 净资产变动比率, and "0" inside "0.00". The ratios are percentages: assets (25000 -
    // 20000) / 20000 = 25.00, liabilities to assets 10000 / 25000 = 40.00. Areas are not divided
    // by the unit.
    for (const char16_t *line :
         {u"上级单位：省教育厅", u"单位数：2", u"行政单位数：4", u"事业单位数：7",
          u"资产年初数：2.00", u"资产年末数：2.50", u"资产变动数：0.50", u"资产变动比率：25.00", u"负债年末数：1.00",
          u"负债变动比率：100.00", u"净资产变动数：0.00", u"净资产变动比率：0.00", u"资产负债率：40.00",
          u"固资年初数：0.80", u"固资增加数：0.30", u"固资减少数：0.10", u"固资年末数：1.00", u"固资变动数：0.20",
          u"固资变动比率：25.00", u"房屋总面积：1200.5", u"房屋总价值：0.60", u"房屋自用面积：2208",
          u"房屋出租面积：2209", u"房屋出借面积：2210", u"制表日期：2014-03-05"})
        EXPECT_TRUE(w.text.contains(u"\r"_s + QString::fromUtf16(line) + u"\r"_s)) << QString::fromUtf16(line).toStdString();

    // the three tables, then the unit table: 4 rows of 8 columns for three units
    ASSERT_EQ(w.tables.size(), 4);
    EXPECT_EQ(w.tables[0], (QList<QStringList>{{u"序号"_s, u"资产名称"_s, u"期初值"_s, u"期末值"_s},
                                               {u"1"_s, u"资产总额"_s, u"2.00"_s, u"2.50"_s},
                                               {u"2"_s, u"负债总额"_s, u"0.50"_s, u"1.00"_s},
                                               {u"3"_s, u"净资产总额"_s, u"1.50"_s, u"1.50"_s}}));
    ASSERT_EQ(w.tables[1].size(), 8);
    EXPECT_EQ(w.tables[1][0], (QStringList{u"序号"_s, u"分类名称"_s, u"资产价值(单位万元)"_s}));
    EXPECT_EQ(w.tables[1][1], (QStringList{u"1"_s, u"土地、房屋"_s, u"0.70"_s}));
    // The total is the year-end figure of the sheet, not a sum: the six classes as charted below
    // add up to only 0.97.
    EXPECT_EQ(w.tables[1][7], (QStringList{u"7"_s, u"合计"_s, u"1.00"_s}));
    ASSERT_EQ(w.tables[2].size(), 7);
    EXPECT_EQ(w.tables[2][1], (QStringList{u"-"_s, u"合计："_s, u"1200.5"_s, u"0.60"_s}));
    EXPECT_EQ(w.tables[2][6], (QStringList{u"5"_s, u"其他用房"_s, u"50.5"_s, u"0.05"_s}));
    ASSERT_EQ(w.tables[3].size(), 4);
    for (const QStringList &row : w.tables[3])
        EXPECT_EQ(row.size(), 8);
    EXPECT_EQ(w.tables[3][0], (QStringList{u"单位类型"_s, u"国资码"_s, u"单位名称"_s, u"单位数"_s, u"负责人"_s, u"经办人"_s,
                                           u"联系手机"_s, u"地址"_s}));
    EXPECT_EQ(w.tables[3][1], (QStringList{u"汇总单位"_s, u"001"_s, u"单位0"_s, u"2"_s, u"负责人0"_s, u"经办人0"_s,
                                           u"13900000000"_s, u"地址0"_s}));

    // five pictures, the charts' titles naming the unit chosen
    ASSERT_EQ(w.pictures.size(), 5);
    for (const QImage &picture : w.pictures)
        EXPECT_EQ(picture.size(), QSize(649, 401));
    ASSERT_EQ(w.charts.size(), 5);
    EXPECT_EQ(w.charts[0].title, u"资产情况年初年末结构图(万元)"_s);
    EXPECT_FALSE(w.charts[0].pie);
    EXPECT_EQ(w.charts[0].series, (QList<QPair<QString, QList<double>>>{{u"年初"_s, {2.0, 0.5, 1.5}}, {u"年末"_s, {2.5, 1.0, 1.5}}}));
    EXPECT_EQ(w.charts[1].title, u"年末固定资产按经济用途分类图表(万元)"_s);
    // The doubles are compared exactly, so 7000.004 must reach the chart already rounded to 0.7,
    // not as 0.7000004.
    EXPECT_EQ(w.charts[1].series.first().second, (QList<double>{0.7, 0.15, 0.06, 0.01, 0.02, 0.03}));
    // Areas are plotted as they are; only the values in the next chart are divided by the unit.
    EXPECT_EQ(w.charts[2].series.first().second, (QList<double>{600, 300, 100, 150, 50.5}));
    EXPECT_EQ(w.charts[3].series.first().second, (QList<double>{0.3, 0.1, 0.1, 0.05, 0.05}));
    EXPECT_EQ(w.charts[4].categories, (QStringList{u"自用"_s, u"出租"_s, u"出借"_s}));
    EXPECT_EQ(w.charts[4].series.first().second, (QList<double>{2208, 2209, 2210}));
}

// Amounts, tables and charts read a figure with thousands commas as its number; figures the
// reports copy as shown stay as typed.
TEST(WordReports, FiguresWithThousandsCommasCountAsTheirNumbers)
{
    const ReportFigures typed = WithThousandsCommas(ReportFixture());
    // Makes sure the fixture really holds commas; without them the comparisons below would pass
    // and prove nothing.
    ASSERT_EQ(typed.cell(u"adv_ZCQK"_s, 3, 16), u"7,000.004"_s);
    ASSERT_EQ(typed.cell(u"adv_jcjy_zb"_s, 8, 22), u"2,208"_s);
    const WrittenReport plain = WriteAndRead(AnnualAssetReport(ReportFixture(), 10000, QDate(2014, 3, 5)));
    const WrittenReport w = WriteAndRead(AnnualAssetReport(typed, 10000, QDate(2014, 3, 5)));
    ASSERT_TRUE(w.complete);
    for (const char16_t *line : {u"资产年末数：2.50", u"资产变动比率：25.00", u"资产负债率：40.00", u"固资年末数：1.00"})
        EXPECT_TRUE(w.text.contains(u"\r"_s + QString::fromUtf16(line) + u"\r"_s)) << QString::fromUtf16(line).toStdString();
    // The first three tables must match those of the plain fixture cell by cell. The fourth is the
    // unit list, which holds none of the altered figures.
    EXPECT_EQ(w.tables.mid(0, 3), plain.tables.mid(0, 3));
    ASSERT_EQ(w.charts.size(), plain.charts.size());
    for (qsizetype i = 0; i < w.charts.size(); ++i)
        EXPECT_EQ(w.charts[i].series, plain.charts[i].series) << w.charts[i].title.toStdString();
    EXPECT_EQ(w.charts[4].series.first().second, (QList<double>{2208, 2209, 2210}));

    const WrittenReport rectification = WriteAndRead(TransactionRectificationReport(typed, QDate(2014, 3, 5)));
    for (const char16_t *line : {u"资产年末数：25000.00", u"土地总价值：1000.00", u"固资年末数：10000.00"})
        EXPECT_TRUE(rectification.text.contains(u"\r"_s + QString::fromUtf16(line) + u"\r"_s))
            << QString::fromUtf16(line).toStdString();
}

TEST(WordReports, LayoutOf2011AndRatiosThatCannotBeComputed)
{
    ReportFigures f = ReportFixture(u"2011"_s);
    // With a start of 0 the ratio has no denominator and is expected as a bare "0", while the
    // change is still computed: 25000 - 0 = 25000.00.
    PutCell(f, u"adv_fzb"_s, 15, 48, u"0"_s);   // nothing at the start of the year
    PutCell(f, u"adv_ZCQK"_s, 3, 4, u"0"_s);
    const WrittenReport w = WriteAndRead(AnnualAssetReport(f, 1, QDate(2012, 1, 2)));
    ASSERT_TRUE(w.complete);
    for (const char16_t *line : {u"资产变动比率：0", u"固资变动比率：0", u"资产变动数：25000.00", u"行政单位数：2", u"事业单位数：5"})
        EXPECT_TRUE(w.text.contains(u"\r"_s + QString::fromUtf16(line) + u"\r"_s)) << QString::fromUtf16(line).toStdString();
    ASSERT_EQ(w.tables.size(), 4);
    EXPECT_EQ(w.tables[1][0][2], u"资产价值(单位元)"_s);
    // In this layout the first class shows the 6000 of row 17, where the 2013 layout shows the
    // 7000.004 of row 16.
    EXPECT_EQ(w.tables[1][1], (QStringList{u"1"_s, u"房屋及构筑物"_s, u"6000.00"_s}));
    EXPECT_EQ(w.tables[1][6], (QStringList{u"6"_s, u"其他资产"_s, u"200.00"_s}));
    ASSERT_EQ(w.tables[2].size(), 7);
    EXPECT_EQ(w.tables[2][5], (QStringList{u"4"_s, u"其他用房"_s, u"150"_s, u"500.00"_s}));
    // The table keeps its seven rows, but this year has only four uses after the total, so the
    // last row stays blank.
    EXPECT_EQ(w.tables[2][6], (QStringList{u""_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(w.charts[0].title, u"资产情况年初年末结构图(元)"_s);
    EXPECT_EQ(w.charts[2].categories, (QStringList{u"办公用房"_s, u"业务用房"_s, u"职工宿舍"_s, u"其他用房"_s}));
    // a tag of no object makes nothing
    EXPECT_FALSE(ReportObject(f, 1, u"【资产列表】"_s, u"资产清单"_s).has_value());
}

TEST(WordReports, AFigureThatCannotBeComputedIsWrittenAsZeroAndTheReportGoesOn)
{
    // Each case spoils one input and lists the lines it affects. An unreadable liability counts as
    // 0, so its ratio is 0 / 25000 = 0.00, whereas assets of 0 leave no denominator and give "0".
    // With divisor 0 the amounts are "0" but their differences still come out as 0.00.
    const struct {
        const char *name;
        qint64 divisor;
        std::function<void(ReportFigures &)> change;
        QList<const char16_t *> lines;   // lines of the document as filled
    } cases[] = {
        {"divisor 0", 0, [](ReportFigures &) {}, {u"资产年末数：0", u"资产变动数：0.00", u"资产负债率：0", u"固资变动数：0.00"}},
        {"no number", 1, [](ReportFigures &f) { PutCell(f, u"adv_fzb"_s, 16, 49, u"--"_s); },
         {u"负债年末数：0", u"资产负债率：0.00"}},
        {"no assets at the end", 1, [](ReportFigures &f) { PutCell(f, u"adv_fzb"_s, 16, 48, u"0"_s); },
         {u"资产年末数：0.00", u"资产负债率：0"}},
        {"fixed assets no number", 1, [](ReportFigures &f) { PutCell(f, u"adv_ZCQK"_s, 3, 7, u"x"_s); },
         {u"固资年末数：0"}},
        {"no unit list", 1, [](ReportFigures &f) { f.unitsOpen = false; }, {u"单位数：0"}},
    };
    for (const auto &c : cases) {
        // A fresh fixture for each case keeps one change from leaking into the next.
        ReportFigures f = ReportFixture();
        c.change(f);
        const WrittenReport w = WriteAndRead(AnnualAssetReport(f, c.divisor, QDate(2014, 3, 5)));
        EXPECT_TRUE(w.complete) << c.name;
        for (const char16_t *line : c.lines)
            EXPECT_TRUE(w.text.contains(u"\r"_s + QString::fromUtf16(line) + u"\r"_s))
                << c.name << " " << QString::fromUtf16(line).toStdString();
        // every field filled, every chart in its place
        EXPECT_FALSE(w.text.contains(u'【')) << c.name;
        EXPECT_EQ(w.charts.size(), 5) << c.name;
        EXPECT_TRUE(w.text.contains(u"\r制表日期：2014-03-05\r"_s)) << c.name;
    }
    EXPECT_EQ(ReportFormatFault(), u"文件格式出错！"_s);
}

TEST(WordReports, RectificationReportInYuan)
{
    const WrittenReport w = WriteAndRead(TransactionRectificationReport(ReportFixture(), QDate(2014, 3, 5)));
    ASSERT_TRUE(w.complete);
    EXPECT_FALSE(w.text.contains(u'【')) << w.text.toStdString();
    // Amounts and counts are written with two decimals, so 3 vehicles read 3.00, while areas are
    // copied as typed: 800 and 1200.5.
    for (const char16_t *line :
         {u"资产年末数：25000.00", u"净资产年末数：15000.00", u"固资年末数：10000.00", u"土地总面积：800",
          u"土地总价值：1000.00", u"房屋总面积：1200.5", u"通用设备价值：1500.00", u"车辆数：3.00", u"车辆价值：400.00",
          u"专用设备数：12.00", u"专用设备价值：600.00", u"图书价值：200.00", u"文物价值：100.00", u"家具价值：300.00",
          u"制表日期：2014-03-05"})
        EXPECT_TRUE(w.text.contains(u"\r"_s + QString::fromUtf16(line) + u"\r"_s)) << QString::fromUtf16(line).toStdString();
    EXPECT_TRUE(w.pictures.isEmpty());
    // the template's own table of the self-check figures, as shown, and the unit table of 7 columns
    ASSERT_EQ(w.tables.size(), 2);
    // Table row 2 holds sheet row 22, columns 8 to 11, after its label; row 5 below holds sheet
    // row 25, compared without its label.
    EXPECT_EQ(w.tables[0][2], (QStringList{u"房屋"_s, u"2208"_s, u"2209"_s, u"2210"_s, u"2211"_s}));
    EXPECT_EQ(w.tables[0][5].mid(1), (QStringList{u"2508"_s, u"2509"_s, u"2510"_s, u"2511"_s}));
    ASSERT_EQ(w.tables[1].size(), 4);
    // Unlike the annual report's unit table, this one has no column for the unit type.
    EXPECT_EQ(w.tables[1][0], (QStringList{u"国资码"_s, u"单位名称"_s, u"单位数"_s, u"负责人"_s, u"经办人"_s, u"联系手机"_s, u"地址"_s}));
    EXPECT_EQ(w.tables[1][3], (QStringList{u"001002"_s, u"单位2"_s, u"1"_s, u"负责人2"_s, u"经办人2"_s, u"13900000002"_s, u"地址2"_s}));

    // an empty unit list makes no table and leaves its placeholder
    ReportFigures none = ReportFixture();
    // The list is still marked open and merely has no units, which differs from the closed list in
    // the test above. Only the template's own table is left, and the placeholder stays visible
    // although the report counts as complete.
    none.units.clear();
    const WrittenReport empty = WriteAndRead(TransactionRectificationReport(none, QDate(2014, 3, 5)));
    EXPECT_TRUE(empty.complete);
    EXPECT_EQ(empty.tables.size(), 1);
    EXPECT_TRUE(empty.text.contains(u"【单位列数】"_s));
}

}  // namespace
}  // namespace quorin::annualworkbench::test
