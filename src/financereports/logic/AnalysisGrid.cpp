/*
 * Defines the layout of the asset analysis report: which lines each half has, where their figures
 * come from and which grid cell each one takes. The line definitions are the base; captions, cell
 * places and sheets are all derived from them, so the order of the definitions is the order of the
 * rows. Cells are named by heading and line, and the remainder sums refer to other cells by those
 * names. The functions that need a real half reject AnalysisHalf::None with a logic_error.
 */
#include "financereports/logic/AnalysisGrid.h"

#include <stdexcept>

#include "financereports/logic/UnitRows.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// The first value column of each half and the row of its first line; the columns follow in the
// order of their headings, the lines in the order of their captions.
constexpr int kAdministrativeFirstColumn = 3;
// The eight headings fill columns 3 to 10 in the administrative half and 12 to 19 in this one,
// with column 11 between them.
constexpr int kInstitutionFirstColumn = 12;
constexpr int kFirstLineRow = 5;

// Besides giving the column, this is the common check of the half. Several functions below call it
// and discard the result, because their two-way choice would otherwise treat None as the
// institution half.
int FirstColumn(AnalysisHalf half)
{
    if (half == AnalysisHalf::None)
        throw std::logic_error("the analysis report has no half of no unit type");
    return half == AnalysisHalf::Administrative ? kAdministrativeFirstColumn : kInstitutionFirstColumn;
}

}  // namespace

const QStringList &AnalysisHeadings()
{
    // The position in this list is the column offset within a half, so moving a heading moves its
    // figures on the sheet.
    static const QStringList headings{kAnalysisPriorYear, kAnalysisDifference, kAnalysisOpening, kAnalysisClosing,
                                      kAnalysisChange,    kAnalysisRate,       kAnalysisColumn7, kAnalysisColumn8};
    return headings;
}

const QStringList &AnalysisLines(AnalysisHalf half)
{
    const auto captions = [](AnalysisHalf h) {
        QStringList lines;
        for (const AnalysisLine &l : AnalysisLineDefinitions(h))
            lines << l.caption;
        return lines;
    };
    // Both lists are built on the first call, whichever half is asked for, and live until the
    // program ends, so the returned reference stays valid.
    static const QStringList administrative = captions(AnalysisHalf::Administrative);
    static const QStringList institution = captions(AnalysisHalf::Institution);
    FirstColumn(half);
    return half == AnalysisHalf::Administrative ? administrative : institution;
}

QPoint AnalysisPlace(AnalysisHalf half, const QString &heading, const QString &line)
{
    // For example, kAnalysisClosing has index 3 and 固定资产 has index 3, so the cell lies at column 3
    // + 3 = 6 in the administrative half, or 12 + 3 = 15 in the institution half, and at row 5 + 3
    // = 8 in both.
    const int column = AnalysisHeadings().indexOf(heading);
    const QStringList &lines = AnalysisLines(half);
    // indexOf returns the first match, so a caption must be unique within its half. An unknown
    // heading or line gives -1 and ends in the exception below.
    const int row = lines.indexOf(line);
    if (column < 0 || row < 0)
        throw std::logic_error("the analysis report has no cell " + AnalysisCell(heading, line).toStdString());
    return {FirstColumn(half) + column, kFirstLineRow + row};
}

QString AnalysisCell(const QString &heading, const QString &line)
{
    // The name does not contain the half: the same heading and line give the same name in both,
    // which is why each half gets a sheet of its own.
    return heading + u"/"_s + line;
}

report::Sheet AnalysisHalfSheet(AnalysisHalf half)
{
    report::Sheet s = report::StoredFigureSheet(u"资产统计分析报告"_s);
    // Every heading is crossed with every line, giving 8 x 11 = 88 cells for the administrative
    // half and 8 x 12 = 96 for the institution half. All are entered as decimals, the unit count
    // included.
    for (const QString &heading : AnalysisHeadings())
        for (const QString &line : AnalysisLines(half)) {
            const QPoint at = AnalysisPlace(half, heading, line);
            report::SheetCell cell = report::GridPlacedCell(AnalysisCell(heading, line), at.x(), at.y());
            cell.entry = report::CellEntry::Decimal;
            s.cells << cell;
        }
    return s;
}

const QList<AnalysisLine> &AnalysisLineDefinitions(AnalysisHalf half)
{
    using S = AnalysisSource;
    // These helpers fill AnalysisLine by position, so a change in the order of its members has to
    // be followed in each of them.
    const auto balance = [](const QString &caption, const QString &column) {
        return AnalysisLine{caption, S::Balance, column, false, {}, {}};
    };
    const auto cards = [](const QString &caption, const QString &column, AnalysisCards which,
                          bool fixedAssetSheet = false, double threshold = 0) {
        return AnalysisLine{caption, S::Cards, column, fixedAssetSheet, {}, {}, which, threshold};
    };
    // A remainder line names no source column. It holds the caption it starts from and the
    // captions to subtract, and these must be lines of the same half, or AnalysisRestSheet throws.
    const auto rest = [](const QString &caption, const QString &of, const QStringList &less) {
        return AnalysisLine{caption, S::Rest, {}, false, of, less};
    };
    // the lines both halves share up to 对外投资, large equipment from the half's threshold in
    // yuan; 其他资产 is what the assets hold beyond the lines above it
    const auto common = [&](double largeEquipment) {
        QList<AnalysisLine> lines{{u"单位户数"_s, S::Units, {}, false, {}, {}},
                                  balance(u"资产总额"_s, u"负债表第5行"_s),
                                  balance(u"流动资产"_s, u"负债表第6行"_s),
                                  balance(u"固定资产"_s, u"固定资产"_s),
                                  cards(u"土地"_s, u"土地金额"_s, AnalysisCards::Land, true),
                                  cards(u"房屋"_s, u"房屋"_s, AnalysisCards::Buildings),
                                  cards(u"车辆"_s, u"车辆"_s, AnalysisCards::Vehicles),
                                  cards(u"大型设备"_s, u"大型设备"_s, AnalysisCards::LargeEquipment, false,
                                        largeEquipment),
                                  rest(u"其他固定资产"_s, u"固定资产"_s, {u"土地"_s, u"房屋"_s, u"车辆"_s, u"大型设备"_s}),
                                  balance(u"对外投资"_s, u"负债表第17行"_s)};
        return lines;
    };
    // The threshold for large equipment is 200000 yuan here and 2000000 in the institution half.
    // The remainder 其他资产 subtracts 固定资产 as a whole, so land, buildings, vehicles and equipment are
    // not named again; that would take them off twice.
    static const QList<AnalysisLine> administrative = [&] {
        QList<AnalysisLine> lines = common(200000);
        lines << rest(u"其他资产"_s, u"资产总额"_s, {u"流动资产"_s, u"固定资产"_s, u"对外投资"_s});
        return lines;
    }();
    // 无形资产 comes before the remainder and is subtracted in it too. That moves 其他资产 to row 16,
    // while in the administrative half it stands in row 15.
    static const QList<AnalysisLine> institution = [&] {
        QList<AnalysisLine> lines = common(2000000);
        lines << balance(u"无形资产"_s, u"负债表第22行"_s)
              << rest(u"其他资产"_s, u"资产总额"_s, {u"流动资产"_s, u"固定资产"_s, u"对外投资"_s, u"无形资产"_s});
        return lines;
    }();
    FirstColumn(half);
    return half == AnalysisHalf::Administrative ? administrative : institution;
}

int AnalysisBalanceLine(AnalysisHalf half, const AnalysisLine &line)
{
    // Zero stands for a line that is not read from the balance sheet. The half is checked only for
    // balance lines, through AnalysisAssetGrid.
    return line.source == AnalysisSource::Balance ? AssetRowBalanceLine(AnalysisAssetGrid(half), line.closing) : 0;
}

QString AnalysisAssetGrid(AnalysisHalf half)
{
    FirstColumn(half);
    return half == AnalysisHalf::Administrative ? u"adv_2_1"_s : u"adv_3_1"_s;
}

QString AnalysisFixedAssetGrid(AnalysisHalf half)
{
    FirstColumn(half);
    return half == AnalysisHalf::Administrative ? u"adv_2_3"_s : u"adv_3_3"_s;
}

// Starts from the full sheet of the half and adds one cross sum for each remainder line under each
// given heading. Headings left out of the list keep their cells but get no sum.
report::Sheet AnalysisRestSheet(AnalysisHalf half, const QStringList &headings, const QList<AnalysisSource> &filled)
{
    const QList<AnalysisLine> &lines = AnalysisLineDefinitions(half);
    // Finds the source of a line by its caption, so that a remainder can be tested against the
    // sources already filled. A misspelt caption in a definition shows up here as an exception.
    const auto sourceOf = [&lines](const QString &caption) {
        for (const AnalysisLine &l : lines)
            if (l.caption == caption)
                return l.source;
        throw std::logic_error("the analysis report has no line " + caption.toStdString());
    };
    report::Sheet s = AnalysisHalfSheet(half);
    for (const QString &heading : headings)
        for (const AnalysisLine &l : lines) {
            if (l.source != AnalysisSource::Rest)
                continue;
            // The starting line and every subtracted line must have a filled source, or the
            // remainder would be computed from gaps. With only Balance filled, 其他资产 gets its sum,
            // but 其他固定资产 is skipped because its parts come from Cards.
            bool partsFilled = filled.contains(sourceOf(l.restOf));
            for (const QString &part : l.restLess)
                partsFilled = partsFilled && filled.contains(sourceOf(part));
            if (!partsFilled)
                continue;
            // All names use the same heading, so the sum stays within one column. With 固定资产 100,
            // land 30, buildings 40, vehicles 10 and large equipment 5, 其他固定资产 becomes 15.
            report::CrossSum sum{AnalysisCell(heading, l.caption), {AnalysisCell(heading, l.restOf)}};
            for (const QString &part : l.restLess)
                sum.less << AnalysisCell(heading, part);
            s.sums << sum;
        }
    return s;
}

}  // namespace quorin::financereports
