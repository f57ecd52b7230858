/*
 * Builds the annual check sheet as a report layout measured in millimetres. AnnualCheckPrintLayout
 * fills the page header, then hands the summary band to a SheetBuilder, through which the Add
 * functions draw in turn. The builder chooses between record text and blanks, so one drawing path
 * serves both the empty and the filled form. AddOpinions returns its lower edge, from which the
 * note row and the band height follow. Positions rest on the constants at the top and on the order
 * of AnnualCheckItems(), so a changed measure or item order shifts the blocks that lean on it.
 */
#include "rights/logic/AnnualCheckPrint.h"

#include "report/LayoutEngine.h"

using namespace Qt::StringLiterals;

namespace quorin::rights {

namespace {

using report::Element;

// Measures of the sheet (mm): the table takes the width left of the copy caption.
constexpr double kWidth = 178;
// 181 + 9 = 190 mm, the width of an A4 page (210 mm) between 10 mm margins. A kWidth above 181
// would run the table into this caption.
constexpr double kCaptionLeft = 181;
constexpr double kCaptionWidth = 9;
constexpr double kLine = 8;          // a line of the particulars and of the items
// The head row of the items starts one kLine above this, at 47 mm, exactly where the currency line
// of AddCode ends; a smaller value makes them overlap.
constexpr double kItemsTop = 55;     // the first item's line
// Three columns take 108 mm, which leaves 178 - 108 = 70 mm for kItemWidth.
constexpr double kColumn = 36;       // each of the three columns of figures
constexpr double kItemWidth = kWidth - 3 * kColumn;

// The copy caption down the right edge: "第", the copy digit, "联", then two groups of four.
QStringList CopyCaption(AnnualCheckCopy copy)
{
    switch (copy) {
    case AnnualCheckCopy::First: return {u"第"_s, u"一"_s, u"联"_s, u"证"_s, u"中"_s, u"留"_s, u"存"_s};
    case AnnualCheckCopy::Second: return {u"第"_s, u"二"_s, u"联"_s, u"主"_s, u"管"_s, u"部"_s, u"门"_s};
    case AnnualCheckCopy::Third:
        return {u"第"_s, u"三"_s, u"联"_s, u"国"_s, u"有"_s, u"资"_s, u"产"_s, u"主"_s, u"管"_s, u"部"_s, u"门"_s};
    }
    // Reached just for a value outside the enumerators; the sheet then has no copy caption.
    return {};
}

// Adds cells to one band and looks up the record's text by column name. Band and record are held
// by reference, so both must outlive the builder.
class SheetBuilder {
public:
    SheetBuilder(report::Band &band, bool filled, const AnnualCheckRecord &record)
        : m_band(band), m_filled(filled), m_record(record)
    {
    }

    // A ruled caption cell.
    void caption(const QRectF &rect, const QString &text, Qt::Alignment alignment = Qt::AlignCenter)
    {
        m_band.add(Element::label(rect, text).aligned(alignment).ruled().wrapped());
    }
    // A ruled cell holding the column's text on the filled form.
    void value(const QRectF &rect, const QString &column, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
    {
        // The cell is added even when its text is empty, so the empty form keeps its ruling.
        m_band.add(Element::label(rect, textOf(column)).aligned(alignment).ruled().wrapped().shrunk());
    }
    // Unruled text.
    void text(const QRectF &rect, const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
    {
        m_band.add(Element::label(rect, text).aligned(alignment));
    }
    // A column the record lacks also reads as empty, because QMap::value falls back to a default
    // QString.
    QString textOf(const QString &column) const { return m_filled ? m_record.value(column) : QString(); }
    // A date line: the date printed on the filled form, the caption to write it in on the empty one.
    QString dateOf(const QString &column, const QString &emptyLine) const
    {
        return m_filled ? AnnualCheckPrintedDate(m_record.value(column)) : emptyLine;
    }
    bool filled() const { return m_filled; }

private:
    report::Band &m_band;
    bool m_filled;
    const AnnualCheckRecord &m_record;
};

void AddParticulars(SheetBuilder &sheet)
{
    // Captions span 0 to 22 and 112 to 134 mm, values 22 to 112 and 134 to 178.
    const double left = 22, right = 112, rightValue = 134;
    sheet.caption({0, 0, left, kLine}, u"单位名称"_s);
    sheet.value({left, 0, right - left, kLine}, u"dwmc"_s);
    sheet.caption({right, 0, rightValue - right, kLine}, u"单位法定\n代表人"_s);
    sheet.value({rightValue, 0, kWidth - rightValue, kLine}, u"c1"_s);

    sheet.caption({0, kLine, left, kLine}, u"地    址"_s);
    sheet.value({left, kLine, right - left, kLine}, u"a1"_s);
    sheet.caption({right, kLine, rightValue - right, kLine}, u"邮   编"_s);
    sheet.value({rightValue, kLine, kWidth - rightValue, kLine}, u"c2"_s);

    // The third and fourth lines split the wide value cell at 62 and 78 mm to fit a third pair;
    // the outer edges stay in line with the two lines above.
    const double middle = 62, middleValue = 78;
    sheet.caption({0, 2 * kLine, left, kLine}, u"开户银行"_s);
    sheet.value({left, 2 * kLine, middle - left, kLine}, u"a2"_s);
    sheet.caption({middle, 2 * kLine, middleValue - middle, kLine}, u"帐   号"_s);
    sheet.value({middleValue, 2 * kLine, right - middleValue, kLine}, u"b1"_s);
    sheet.caption({right, 2 * kLine, rightValue - right, kLine}, u"单位性质"_s);
    sheet.value({rightValue, 2 * kLine, kWidth - rightValue, kLine}, u"c3"_s);

    sheet.caption({0, 3 * kLine, left, kLine}, u"成立日期"_s);
    // Drawn with caption() because value() would print the stored text as it is, while this date
    // has to pass through AnnualCheckPrintedDate first. The alignment repeats the default of
    // value().
    sheet.caption({left, 3 * kLine, middle - left, kLine},
                  sheet.filled() ? AnnualCheckPrintedDate(sheet.textOf(u"a3"_s)) : QString(),
                  Qt::AlignLeft | Qt::AlignVCenter);
    sheet.caption({middle, 3 * kLine, middleValue - middle, kLine}, u"编制人数"_s);
    sheet.value({middleValue, 3 * kLine, right - middleValue, kLine}, u"b2"_s);
    sheet.caption({right, 3 * kLine, rightValue - right, kLine}, u"主管部门"_s);
    sheet.value({rightValue, 3 * kLine, kWidth - rightValue, kLine}, u"c4"_s);
}

void AddCode(SheetBuilder &sheet)
{
    // With top at 33.5 the squares end at 40.5 mm. The first eight fill 84 to 140, the dash takes
    // the next 6 mm, and the ninth runs from 146 to 153.
    const double top = 4 * kLine + 1.5, square = 7, first = 84;
    sheet.text({0, top, first - 2, square}, u"单位组织机构统一代码（质量技术局核发）"_s);
    const QString code = sheet.textOf(u"dama"_s);
    for (int box = 0; box < 9; ++box) {
        // the ninth square stands apart after a dash
        const double x = first + box * square + (box == 8 ? 6 : 0);
        // mid() past the end gives empty text, so a short code, or none on the empty form, still
        // draws nine squares.
        sheet.caption({x, top, square, square}, code.mid(box, 1));
    }
    sheet.text({first + 8 * square, top, 6, square}, u"—"_s, Qt::AlignCenter);
    sheet.text({kWidth - 40, 42, 40, 5}, u"金额：万元"_s, Qt::AlignRight | Qt::AlignVCenter);
}

void AddItems(SheetBuilder &sheet)
{
    const double head = kItemsTop - kLine;
    sheet.caption({0, head, kItemWidth, kLine}, u"项      目"_s);
    const char *heads[] = {"单位申报", "主管部门核实", "国有资产主管部门审定"};
    for (int column = 0; column < 3; ++column)
        sheet.caption({kItemWidth + column * kColumn, head, kColumn, kLine}, QString::fromUtf8(heads[column]));

    const double side = 12, within = 10;
    const QList<AnnualCheckItem> &items = AnnualCheckItems();
    for (int item = 0; item < int(items.size()); ++item) {
        const AnnualCheckItem &row = items[item];
        const double top = kItemsTop + item * kLine;
        // rows 5 to 9 and 10 to 13 sit beside their block's caption, 11 to 13 beside "其中" too
        const double left = item < 4 ? 0 : item < 10 ? side : side + within;
        // The left edge moves through 0, 12 and 22 mm, so the caption is 70, 58 or 48 mm wide and
        // the columns of figures still start at 70.
        sheet.caption({left, top, kItemWidth - left, kLine}, row.printCaption, Qt::AlignLeft | Qt::AlignVCenter);
        for (int column = 0; column < 3; ++column)
            sheet.value({kItemWidth + column * kColumn, top, kColumn, kLine}, row.columns[column],
                        Qt::AlignRight | Qt::AlignVCenter);
    }
    // These spans are counted in item lines and must agree with the left edges chosen in the loop:
    // rows 5 to 9 cover 87 to 127 mm, rows 10 to 13 cover 127 to 159, and rows 11 to 13 cover 135
    // to 159.
    sheet.caption({0, kItemsTop + 4 * kLine, side, 5 * kLine}, u"主要\n财产\n情况"_s);
    sheet.caption({0, kItemsTop + 9 * kLine, side, 4 * kLine}, u"经营\n性资\n产情\n况"_s);
    sheet.caption({side, kItemsTop + 10 * kLine, within, 3 * kLine}, u"其\n中"_s);
}

// The opinions with their seals and signatures, side by side; returns the bottom.
double AddOpinions(SheetBuilder &sheet)
{
    // Thirteen item lines of 8 mm put the top at 55 + 104 = 159 mm, and each side is 89 mm wide.
    const double top = kItemsTop + 13 * kLine, half = kWidth / 2, opinion = 35, seal = 30;
    struct Side {
        const char *caption;
        const char *opinion;
        const char *officer;
        const char *head;
        const char *date;
    };
    // The opinion texts sit in the column sets of the items: a17 closes the unit's set and b16 the
    // department's, though they print under the department and the office.
    const Side sides[] = {{"主管部门核实意见", "a17", "zgjbr", "zgfzr", "zgfzrdate"},
                          {"国有资产主管部门审定意见", "b16", "czjbr", "czfzr", "czfzrdate"}};
    for (int index = 0; index < 2; ++index) {
        const Side &side = sides[index];
        const double x = index * half;
        sheet.caption({x, top, half, kLine - 1}, QString::fromUtf8(side.caption));
        sheet.value({x, top + kLine - 1, half, opinion}, QString::fromLatin1(side.opinion),
                    Qt::AlignLeft | Qt::AlignTop);
        const double sealTop = top + kLine - 1 + opinion;
        // An empty ruled cell frames the seal area; the unruled texts that follow are placed
        // inside it. The last name ends at x + 88, just within the 89 mm half.
        sheet.caption({x, sealTop, half, seal}, QString());
        sheet.text({x + half - 38, sealTop + 2, 34, 6}, u"（公章）"_s, Qt::AlignCenter);
        sheet.text({x + 2, sealTop + 10, 16, 6}, u"经办人："_s);
        sheet.text({x + 18, sealTop + 10, 26, 6}, sheet.textOf(QString::fromLatin1(side.officer)));
        sheet.text({x + 45, sealTop + 10, 16, 6}, u"负责人："_s);
        sheet.text({x + 61, sealTop + 10, 27, 6}, sheet.textOf(QString::fromLatin1(side.head)));
        sheet.text({x + half - 50, sealTop + 20, 46, 6}, sheet.dateOf(QString::fromLatin1(side.date), u" 年 　 月  　日"_s),
                   Qt::AlignRight | Qt::AlignVCenter);
    }
    // 159 + 7 + 35 + 30 = 231 mm, where the note row begins.
    return top + kLine - 1 + opinion + seal;
}

}  // namespace

AnnualCheckPrintFormat AnnualCheckPrintFormatOf(const QString &choice)
{
    return choice == u"数据格式"_s ? AnnualCheckPrintFormat::Filled : AnnualCheckPrintFormat::Empty;
}

AnnualCheckCopy AnnualCheckCopyOf(const QString &choice)
{
    if (choice == u"第二联"_s)
        return AnnualCheckCopy::Second;
    if (choice == u"第三联"_s)
        return AnnualCheckCopy::Third;
    return AnnualCheckCopy::First;
}

QString AnnualCheckPrintedDate(const QString &dateText)
{
    if (dateText.trimmed().isEmpty())
        return {};   // no date: nothing printed, not the bare "年月日"
    // Cut by position and not parsed: characters 0 to 3, 5 to 6 and 8 to 9, so month and day have
    // to be zero-padded.
    return dateText.left(4) + u"年"_s + dateText.mid(5, 2) + u"月"_s + dateText.mid(8, 2) + u"日"_s;
}

report::ReportLayout AnnualCheckPrintLayout(AnnualCheckPrintFormat format, AnnualCheckCopy copy,
                                           const AnnualCheckRecord &record)
{
    const bool filled = format == AnnualCheckPrintFormat::Filled;
    report::ReportLayout layout;
    layout.name = u"年度检查"_s;

    report::Band &header = layout.pageHeader;
    header.height = 24;
    header.add(Element::label({0, 0, kWidth, 10}, u"年 度 检 查"_s).withFont(18, true).aligned(Qt::AlignCenter));
    // The empty form leaves a gap in the year line for handwriting.
    header.add(Element::label({0, 11, kWidth, 6}, filled ? record.value(u"nd"_s) + u"年"_s : u"二○○    年"_s)
                   .withFont(11)
                   .aligned(Qt::AlignCenter));
    header.add(Element::label({0, 18, 60, 6}, u"（单位公章）"_s));

    // the sheet is one band printed once: the report has no data rows
    report::Band &detail = layout.summary;
    SheetBuilder sheet(detail, filled, record);
    AddParticulars(sheet);
    AddCode(sheet);
    AddItems(sheet);
    const double notesTop = AddOpinions(sheet);
    sheet.caption({0, notesTop, 12, 12}, u"备\n注"_s);
    sheet.value({12, notesTop, kWidth - 12, 12}, u"beizhu"_s);
    // Set once the bottom is known: 231 + 12 = 243 mm. With the 24 mm header that makes 267 of the
    // 277 mm between the margins of an A4 page, so only 10 mm remain for added rows.
    detail.height = notesTop + 12;

    // Starts level with the first item. The longest caption, the eleven characters of the third
    // copy, ends at 55 + 11 * 9 = 154 mm.
    const QStringList caption = CopyCaption(copy);
    for (int line = 0; line < caption.size(); ++line)
        detail.add(Element::label({kCaptionLeft, kItemsTop + line * 9, kCaptionWidth, 9}, caption[line])
                       .withFont(12)
                       .aligned(Qt::AlignCenter));
    return layout;
}

report::LaidOutDocument AnnualCheckPrintDocument(AnnualCheckPrintFormat format, AnnualCheckCopy copy,
                                                const AnnualCheckRecord &record)
{
    return report::layoutReport(AnnualCheckPrintLayout(format, copy, record));
}

}  // namespace quorin::rights
