/*
 * Builds, fills, checks and stores the public-vehicle inventory of one unit for one report date,
 * held as four grids: a cover, the vehicle lines, the unit's summary line and a table summed over
 * units. Loading puts the stored rows into empty templates, and the vehicle lines can instead be
 * rebuilt from the asset cards. The check computes the summary line from the vehicle lines, and
 * saving runs that check before it replaces the stored rows. Vehicle and summary rows share one
 * database table, told apart by biaoshi, with the grid row kept in pxl. Column captions double as
 * keys in the rules, sums and balances.
 */
#include "financereports/logic/VehicleInventory.h"

#include <QDate>
#include <QMap>
#include <QRect>
#include <QSet>
#include <algorithm>
#include <optional>
#include <cmath>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"
#include "financereports/logic/FinanceSetPages.h"
#include "financereports/logic/StoredTextTables.h"
#include "report/Sheet.h"
#include "statistics/logic/HoldingRules.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// These two texts are stored in biaoshi and are what loading and deleting filter by. Rows stored
// under a changed text would no longer be found or replaced.
const QString kVehicleLinesKind = u"公务用车清查表二"_s;
const QString kVehicleSummaryKind = u"公务用车清查表三"_s;
// The stored cells a1 to a28. The summary line fills them all from its columns 1 to 28; a vehicle
// line uses a1 to a20 and leaves the rest null.
constexpr int kVehicleStoredCells = 28;
// The staffing table's lines (by their 行次) the cover reads: 总计 for the authorised staff, and
// the lines whose 实有人数合计 add up to the actual staff.
constexpr int kStaffTotalLine = 1;
constexpr int kActualStaffLines[] = {1, 10, 13, 16, 17};
constexpr int kVehicleLineColumns = 22;      // 0..21
constexpr int kVehicleSummaryColumns = 29;   // 0..28
constexpr int kVehicleCaptionRow = 6;
constexpr int kVehicleNumberRow = 7;
// SetVehicleLineCount recognises its own blocks by this colour and replaces them, so any other
// block of the lines grid painted in the same grey would be lost at the next change of the count.
const QColor kVehicleButtonGrey{0xD2, 0xD2, 0xD2};

// In these lists a pick's code is its position plus one, and its text is the code, a space and the
// name. Pick relies on the position, the counting in CheckVehicleReport on the code and space, and
// PickName on the name, so entries can't be reordered or reworded on their own.
const QStringList kStaffingPicks{u"1 在编"_s, u"2 不在编"_s, u"3 未核定车编"_s};
const QStringList kAcquisitionPicks{u"1 购买"_s, u"2 无偿调拨"_s, u"3 接受捐赠"_s, u"4 置换"_s, u"5 其他"_s};
const QStringList kUsePicks{u"1 专业业务用车"_s, u"2 一般公务用车"_s};
const QStringList kTypePicks{u"1 轿车"_s, u"2 客车"_s, u"3 越野车"_s, u"4 载货汽车"_s, u"5 专项作业车"_s};
const QStringList kFundingPicks{u"1 财政拨款"_s, u"2 财政拨款结转和结余资金"_s, u"3 教育收费安排支出"_s, u"4 其他资金"_s,
                                u"5 多种资金来源"_s};
const QStringList kConditionPicks{u"1 在用"_s, u"2 闲置"_s, u"3 待报废"_s};
const QStringList kLevelPicks{u"1 中央级"_s, u"2 省级"_s, u"3 市级"_s, u"4 县级及以下"_s};
const QStringList kBudgetPicks{u"1 一级"_s, u"2 二级"_s, u"3 三级"_s, u"4 四级及以下"_s};
const QStringList kAccountingPicks{u"1 事业单位财务会计制度"_s, u"2 民办非营利组织会计制度"_s};
const QStringList kProvinceNames{u"京"_s,   u"津"_s, u"冀"_s, u"晋"_s, u"蒙"_s, u"辽"_s, u"大连"_s, u"吉"_s, u"黑"_s,
                                 u"沪"_s,   u"苏"_s, u"浙"_s, u"宁波"_s, u"皖"_s, u"闽"_s, u"厦门"_s, u"赣"_s, u"鲁"_s,
                                 u"青岛"_s, u"豫"_s, u"鄂"_s, u"湘"_s, u"粤"_s, u"深圳"_s, u"桂"_s, u"琼"_s, u"渝"_s,
                                 u"川"_s,   u"黔"_s, u"云"_s, u"藏"_s, u"陕"_s, u"甘"_s, u"青"_s, u"宁"_s, u"新"_s};

// Table 2's columns: caption and editor. 0 and 1 are the line buttons, 4 the sequence number.
struct VehicleLineColumn {
    const char16_t *caption;
    AppendixEditor editor;
    // Set for the List editors and null for the others. It points at one of the lists above, which
    // live as long as the program.
    const QStringList *picks = nullptr;
};
const VehicleLineColumn kVehicleLineColumnsOf[kVehicleLineColumns] = {
    {u"插入", AppendixEditor::Text},
    {u"删除", AppendixEditor::Text},
    {u"车辆编号", AppendixEditor::Text},
    {u"车辆名称", AppendixEditor::Text},
    {u"序号", AppendixEditor::Text},
    {u"编制情况", AppendixEditor::List, &kStaffingPicks},
    {u"品牌型号", AppendixEditor::Text},
    {u"购置年月", AppendixEditor::Text},
    {u"取得方式", AppendixEditor::List, &kAcquisitionPicks},
    {u"车辆用途", AppendixEditor::List, &kUsePicks},
    {u"车辆类型", AppendixEditor::List, &kTypePicks},
    {u"排气量（升）", AppendixEditor::Decimal},
    {u"账面价格（万元）", AppendixEditor::Decimal},
    {u"购置价格（万元）", AppendixEditor::Decimal},
    {u"资金来源", AppendixEditor::List, &kFundingPicks},
    {u"使用状况", AppendixEditor::List, &kConditionPicks},
    {u"单位自用", AppendixEditor::Whole},
    {u"说明", AppendixEditor::Text},
    {u"出租出借", AppendixEditor::Whole},
    {u"其他金额（万元）", AppendixEditor::Decimal},
    {u"行驶里程（公里）", AppendixEditor::Decimal},
    {u"备注", AppendixEditor::Text},
};

// Indexed by grid column, and from column 1 on the index is also the number of the stored cell:
// column 14 is a14. The captions must stay distinct, because VehicleColumn returns the first
// column that matches.
const char16_t *const kVehicleSummaryCaptions[kVehicleSummaryColumns] = {
    u"",
    u"单位名称",
    u"序号",
    u"编制人数",
    u"实有人数",
    u"车辆总数",
    u"在编车辆",
    u"专业业务用车",
    u"一般公务用车",
    u"轿车",
    u"客车",
    u"越野车",
    u"载货汽车",
    u"专项作业车",
    u"车辆价格合计（万元）",
    u"专业业务用车价格（万元）",
    u"其他车辆价格（万元）",
    u"1.8升及以下、18万元及以下",
    u"1.6升及以下、12万元及以下",
    u"1.8至2.5升、25万元及以下",
    u"1.8至2.5升、25万至45万元",
    u"2.5升以上、45万元以上",
    u"在用",
    u"单位自用",
    u"出租出借",
    u"闲置",
    u"待报废",
    u"其他金额合计（万元）",
    u"备注",
};

// Table 1's lines 1..8 in rows 5..12: caption and editor of column 3.
struct VehicleCoverLine {
    const char16_t *caption;
    AppendixEditor editor;
    const QStringList *picks = nullptr;
};
// Built when the program starts, from kProvinceNames, which must stay defined above it: objects of
// one source file are initialised in the order they are written. The number is the position plus
// one, so the seventh name gives "7 大连".
const QStringList kProvincePicks = [] {
    QStringList picks;
    for (int i = 0; i < kProvinceNames.size(); ++i)
        picks << u"%1 %2"_s.arg(i + 1).arg(kProvinceNames.at(i));
    return picks;
}();
// Entry 0 belongs to grid row 5 and entry 7 to row 12. The fixed staff rows 11 and 12, and the
// rows LoadVehicleReport fills by number, depend on this order.
const VehicleCoverLine kVehicleCoverLines[8] = {
    {u"宗旨和业务范围", AppendixEditor::Text},
    {u"行政级别", AppendixEditor::List, &kLevelPicks},
    {u"预算级次", AppendixEditor::List, &kBudgetPicks},
    {u"所在省份", AppendixEditor::List, &kProvincePicks},
    {u"执行会计制度", AppendixEditor::List, &kAccountingPicks},
    {u"其他", AppendixEditor::Text},
    {u"编制人数", AppendixEditor::Whole},
    {u"实有人数", AppendixEditor::Whole},
};
constexpr int kVehicleCoverFirstRow = 5;
constexpr int kVehicleCoverValueColumn = 3;
constexpr int kVehicleCoverStaffRow = 11;    // authorised
constexpr int kVehicleCoverActualRow = 12;   // actual

void SetCell(report::GridTemplate &grid, int column, int row, const QString &text)
{
    // A cell outside the grid is dropped without a word. Callers that add lines must therefore
    // raise grid.rows first, or the new texts vanish.
    if (column >= 0 && row >= 0 && column < grid.columns && row < grid.rows)
        grid.texts.insert(QPoint(column, row), text);
}

void Span(report::GridTemplate &grid, int c1, int r1, int c2, int r2)
{
    // QRect built from two points includes both corners, so (0, 0) to (4, 0) covers five columns.
    grid.spans << QRect(QPoint(c1, r1), QPoint(c2, r2));
}

void Silver(report::GridTemplate &grid, int c1, int r1, int c2, int r2)
{
    grid.colours << qMakePair(QRect(QPoint(c1, r1), QPoint(c2, r2)), report::kLabelCellColour);
}

// A code list value of the card's text: the pick whose name follows the code, by the card's word.
QString Pick(const QStringList &picks, int code)
{
    // value() gives an empty text for a code outside the list, where at() would not allow it. Code
    // 1 is element 0.
    return picks.value(code - 1);
}

QString VehicleFigure(double value, bool amount)
{
    value = RoundHalfAway(value, 2);
    // Rounding can leave a negative zero, for instance from -0.001. It compares equal to 0, so the
    // assignment replaces it with a plain zero and drops the sign.
    if (value == 0)
        value = 0;   // no "-0.00"
    return amount ? DecimalText(value, 2) : NumberText(value);
}

// The four amount columns of the summary ("0.00"); the others are counts.
const QStringList kSummaryAmounts{u"车辆价格合计（万元）"_s, u"专业业务用车价格（万元）"_s, u"其他车辆价格（万元）"_s,
                                  u"其他金额合计（万元）"_s};

bool SummaryAmountColumn(int column)
{
    // Goes by caption, so the amount columns follow their captions when columns move. At present
    // these are 14, 15, 16 and 27.
    return kSummaryAmounts.contains(VehicleColumnCaption(column, true));
}

}  // namespace

QString VehicleColumnCaption(int column, bool summary)
{
    // Either table answers a column outside its range with an empty text, so callers may pass any
    // number. The captions returned here are also the keys of VehicleLineCells and of the summary
    // sheet's cells.
    if (summary)
        return column >= 0 && column < kVehicleSummaryColumns ? QString::fromUtf16(kVehicleSummaryCaptions[column])
                                                              : QString();
    return column >= 0 && column < kVehicleLineColumns ? QString::fromUtf16(kVehicleLineColumnsOf[column].caption)
                                                       : QString();
}

report::GridTemplate VehicleCoverTemplate()
{
    report::GridTemplate g;
    g.name = u"车辆基本信息封面表"_s;
    g.columns = 5;
    g.rows = 13;
    g.widths = {{0, 20}, {1, 200}, {2, 50}, {3, 260}, {4, 200}};
    SetCell(g, 0, 0, u"事业单位公务用车清查报表  表1  单位情况表"_s);
    Span(g, 0, 0, 4, 0);
    SetCell(g, 1, 2, u"编制单位："_s);
    SetCell(g, 3, 2, u"填报日期："_s);
    SetCell(g, 1, 4, u"项    目"_s);
    SetCell(g, 2, 4, u"行次"_s);
    SetCell(g, 3, 4, u"内    容"_s);
    SetCell(g, 4, 4, u"说    明"_s);
    for (int line = 0; line < 8; ++line) {
        SetCell(g, 1, kVehicleCoverFirstRow + line, QString::fromUtf16(kVehicleCoverLines[line].caption));
        SetCell(g, 2, kVehicleCoverFirstRow + line, QString::number(line + 1));
    }
    // These blocks cover the labels and leave the cells to be filled uncoloured: the unit and the
    // date in row 2 (columns 1 and 4), and columns 3 and 4 of the eight lines.
    Silver(g, 0, 0, 4, 1);
    Silver(g, 0, 3, 4, 4);
    Silver(g, 0, 2, 0, 2);
    Silver(g, 2, 2, 3, 2);
    Silver(g, 0, kVehicleCoverFirstRow, 2, 12);
    return g;
}

report::GridTemplate VehicleLinesTemplate()
{
    report::GridTemplate g;
    g.name = u"车辆基本情况表二"_s;
    g.columns = kVehicleLineColumns;
    // The template ends where the first vehicle line would begin, so it holds no vehicles.
    // SetVehicleLineCount adds them.
    g.rows = kFirstVehicleLine;
    g.fixedRows = kFirstVehicleLine;
    for (int c = 0; c < kVehicleLineColumns; ++c) {
        g.widths.insert(c, c <= 1 ? 28 : (c == 4 ? 40 : 96));
        SetCell(g, c, kVehicleCaptionRow, VehicleColumnCaption(c));
        // The printed column numbers start at the first column after the sequence number: column 5
        // is 1 and column 21 is 17.
        if (c >= 5)
            SetCell(g, c, kVehicleNumberRow, QString::number(c - 4));
    }
    SetCell(g, 0, 0, u"事业单位公务用车清查报表  表2  单位车辆明细表"_s);
    Span(g, 0, 0, kVehicleLineColumns - 1, 0);
    SetCell(g, 2, 3, u"编制单位："_s);
    SetCell(g, 4, kVehicleNumberRow, u"栏次"_s);
    return g;
}

report::GridTemplate VehicleSummaryTemplate()
{
    report::GridTemplate g;
    g.name = u"车辆基本情况表三"_s;
    g.columns = kVehicleSummaryColumns;
    // Unlike the vehicle lines, the summary starts with one blank line, which CheckVehicleReport
    // fills. SumDepartmentTable sets its own row count instead.
    g.rows = kFirstVehicleLine + 1;
    g.fixedRows = kFirstVehicleLine;
    for (int c = 0; c < kVehicleSummaryColumns; ++c) {
        g.widths.insert(c, c == 0 ? 20 : (c == 1 ? 200 : (c == 2 ? 40 : 80)));
        SetCell(g, c, kVehicleCaptionRow, VehicleColumnCaption(c, true));
        // The numbering starts after the unit's name and sequence number, so column 3 is 1 and
        // column 28 is 26.
        if (c >= 3)
            SetCell(g, c, kVehicleNumberRow, QString::number(c - 2));
    }
    SetCell(g, 0, 0, u"事业单位公务用车清查报表  单位汇总表"_s);
    Span(g, 0, 0, kVehicleSummaryColumns - 1, 0);
    SetCell(g, 1, 2, u"编制单位："_s);
    Span(g, 2, 2, 8, 2);   // the unit's name
    SetCell(g, 2, kVehicleNumberRow, u"栏次"_s);
    return g;
}

VehicleReport VehicleReportTemplates()
{
    // The summary layout is used twice, for the unit's own summary line and for the department
    // table, so a change to its columns reaches both.
    return {VehicleCoverTemplate(), VehicleLinesTemplate(), VehicleSummaryTemplate(), VehicleSummaryTemplate()};
}

AppendixField VehicleCoverEditor(int column, int row)
{
    AppendixField field{column, row, {}, {}, AppendixEditor::Text, {}, {}};
    if (column == 4 && row == 2)
        field.editor = AppendixEditor::Date;
    // Cells outside the eight value rows, apart from the report date, keep the plain text editor.
    // The bounds also keep the index into kVehicleCoverLines within 0 to 7.
    if (column == kVehicleCoverValueColumn && row >= kVehicleCoverFirstRow && row < kVehicleCoverFirstRow + 8) {
        const VehicleCoverLine &line = kVehicleCoverLines[row - kVehicleCoverFirstRow];
        field.editor = line.editor;
        if (line.picks)
            field.items = *line.picks;
    }
    return field;
}

bool VehicleLineCellTyped(int column)
{
    // Columns 0 and 1 are buttons. Column 4 is excluded because saving takes the sequence number
    // from the row and ignores the cell.
    return column >= 2 && column < kVehicleLineColumns && column != 4;
}

AppendixField VehicleLineEditor(int column, int row)
{
    AppendixField field{column, row, {}, {}, AppendixEditor::Text, {}, {}};
    if (column >= 0 && column < kVehicleLineColumns) {
        const VehicleLineColumn &c = kVehicleLineColumnsOf[column];
        field.editor = c.editor;
        if (c.picks)
            field.items = QStringList{QString()} + *c.picks;   // a line's pick may be emptied
    }
    return field;
}

// Grows or shrinks the grid to the given number of vehicle lines. Lines that stay keep their
// texts, cut lines lose theirs, and new lines get only their button texts. A negative count is
// treated as 0.
void SetVehicleLineCount(report::GridTemplate &lines, int count)
{
    const int rows = kFirstVehicleLine + qMax(0, count);
    // Texts of cut rows are erased as well as hidden by the row count. Left in place, they would
    // reappear if the grid grew again. erase() returns the next valid iterator, so the loop must
    // not advance it a second time.
    for (auto it = lines.texts.begin(); it != lines.texts.end();)
        it = it.key().y() >= rows ? lines.texts.erase(it) : std::next(it);
    // Starts at the old end of the grid, so just the added rows get button texts. qMax keeps the
    // loop out of the caption rows if the grid was shorter than they are.
    for (int r = qMax(lines.rows, kFirstVehicleLine); r < rows; ++r) {
        lines.texts.insert(QPoint(0, r), u"0"_s);
        lines.texts.insert(QPoint(1, r), u"1"_s);
    }
    lines.rows = rows;
    // the caption colours stay; the grey of the button and sequence cells covers every line
    QList<QPair<QRect, QColor>> colours;
    // The old grey blocks have the height of the previous count. They are left out here and added
    // again below at the new height; otherwise they would pile up with each change.
    for (const auto &block : lines.colours)
        if (block.second != kVehicleButtonGrey)
            colours << block;
    // With no lines, rows - 1 would lie above the first vehicle row and the rectangle would reach
    // into the captions, so no block is added.
    if (count > 0) {
        colours << qMakePair(QRect(QPoint(0, kFirstVehicleLine), QPoint(1, rows - 1)), kVehicleButtonGrey);
        colours << qMakePair(QRect(QPoint(4, kFirstVehicleLine), QPoint(4, rows - 1)), kVehicleButtonGrey);
    }
    lines.colours = colours;
}

// Adds an empty vehicle line directly below the given row, whose own texts stay where they are. A
// row outside the vehicle lines changes nothing.
void InsertVehicleLine(report::GridTemplate &lines, int row)
{
    if (row < kFirstVehicleLine || row >= lines.rows)
        return;
    // The shifted texts go into a new hash, because moving them within the old one could overwrite
    // a line that has not been moved yet.
    QHash<QPoint, QString> moved;
    for (auto it = lines.texts.begin(); it != lines.texts.end(); ++it)
        moved.insert(it.key().y() > row ? it.key() + QPoint(0, 1) : it.key(), it.value());
    moved.insert(QPoint(0, row + 1), u"0"_s);
    moved.insert(QPoint(1, row + 1), u"1"_s);
    lines.texts = moved;
    const int count = lines.rows + 1 - kFirstVehicleLine;
    // With the row count already raised, SetVehicleLineCount finds no added rows to fill and is
    // left with extending the grey blocks. Sequence cells travel with their lines and are not
    // renumbered here.
    lines.rows = kFirstVehicleLine + count;
    SetVehicleLineCount(lines, count);
}

void RemoveVehicleLine(report::GridTemplate &lines, int row)
{
    if (row < kFirstVehicleLine || row >= lines.rows)
        return;
    QHash<QPoint, QString> kept;
    // Rows below the removed one move up by one and rows above keep their place. Removing the
    // second of three lines leaves the first, with the third now second.
    for (auto it = lines.texts.begin(); it != lines.texts.end(); ++it)
        if (it.key().y() != row)
            kept.insert(it.key().y() > row ? it.key() - QPoint(0, 1) : it.key(), it.value());
    lines.texts = kept;
    // lines.rows still counts the removed line here, hence the - 1. The call lowers the count and
    // shortens the grey blocks.
    SetVehicleLineCount(lines, lines.rows - 1 - kFirstVehicleLine);
}

// Reads the unit's vehicle and summary rows of one date as trimmed texts. LoadVehicleReport fills
// the grids from them, and SaveVehicleReport reads them again to see whether they are still as
// loaded, so both must go through this one reading.
StoredVehicleLines LoadStoredVehicleLines(const db::Database &db, const UnitScope &scope, const QString &unit,
                                          const QString &reportDate)
{
    // Comes before the query, so a unit the scope does not admit is refused and not answered with
    // an empty list.
    scope.require(unit.trimmed());
    QStringList cells;
    for (int n = 1; n <= kVehicleStoredCells; ++n)
        cells << u"a%1"_s.arg(n);
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    // The parameters are bound in the order of the question marks, and the scope's condition
    // stands last in the text, so its parameters are appended last. The row number from pxl
    // becomes the line's grid row.
    const QList<QVariantMap> rows = db.rows(
        u"select biaoshi, pxl, %1 from n_czb_gzbb where dwbm=? and times=? and biaoshi in (?, ?)%2 order by biaoshi, pxl"_s
            .arg(cells.join(u", "_s), inScope.text),
        QVariantList{unit.trimmed(), reportDate.trimmed(), kVehicleLinesKind, kVehicleSummaryKind} + inScope.params);
    StoredVehicleLines lines;
    for (const QVariantMap &r : rows) {
        StoredVehicleLine line{r.value(u"biaoshi"_s).toString().trimmed(), r.value(u"pxl"_s).toInt(), {}};
        for (const QString &cell : cells)
            line.cells << r.value(cell).toString().trimmed();
        lines << line;
    }
    return lines;
}

QString NoVehicleUnitText()
{
    return u"请先定位要统计的单位封面信息！"_s;
}

LoadedVehicleReport LoadVehicleReport(const db::Database &db, const UnitScope &scope, const VehicleUnit &unit,
                                      const QString &reportDate)
{
    LoadedVehicleReport out;
    VehicleReport &r = out.report;
    r = VehicleReportTemplates();
    // Without a unit the result is the four empty templates and no loaded lines.
    // RebuildVehicleLines and SaveVehicleReport refuse the same case.
    if (unit.code.trimmed().isEmpty())
        return out;
    const QString name = unit.name.trimmed();
    SetCell(r.cover, 1, 2, u"编制单位："_s + name);
    SetCell(r.lines, 3, 3, name);
    SetCell(r.summary, 2, 2, name);
    SetCell(r.summary, 1, 8, name);
    SetCell(r.cover, 4, 2, reportDate);
    SetCell(r.cover, kVehicleCoverValueColumn, 5, unit.dwzyzz.trimmed());
    // Takes the code from the first character alone, so "2 省级" gives 2. An empty text or one that
    // starts with something else gives 0, which the callers below turn into their last choice.
    const auto digit = [](const QString &text) {
        const QString first = text.trimmed().left(1);
        return first.size() == 1 && first.at(0).isDigit() ? first.toInt() : 0;
    };
    const int level = digit(unit.a11);
    // Codes 1 to 3 are kept, and anything else, a blank included, becomes 4, the lowest level. The
    // budget level below follows the same rule.
    SetCell(r.cover, kVehicleCoverValueColumn, 6, Pick(kLevelPicks, level >= 1 && level <= 3 ? level : 4));
    const int budget = digit(unit.cz_ysjc);
    SetCell(r.cover, kVehicleCoverValueColumn, 7, Pick(kBudgetPicks, budget >= 1 && budget <= 3 ? budget : 4));
    SetCell(r.cover, kVehicleCoverValueColumn, 9, Pick(kAccountingPicks, unit.yl1.trimmed().startsWith(u"02"_s) ? 1 : 2));

    // the staff numbers of the unit's staffing table of the date, its cells named on the staffing
    // page's sheet: the authorised staff is 编制数 of 总计 as stored (a text that is no number is the
    // check's to refuse, not a 0), the actual staff the 实有人数合计 of the lines the cover counts
    const SetPageInfo &staffing = SetPageOf(SetPage::Staffing);
    // Turns a field and line of the staffing table into its grid row there, which is what pxl
    // holds for stored rows. A change to that sheet's layout is thus followed here without a
    // second list of rows.
    const auto storedLine = [&staffing](const QString &field, int line) {
        return staffing.sheet.cell(SetCellName(field, line))->gridRow;
    };
    const RowSums staff = SumStoredTextRows(db, scope, {unit.code.trimmed(), staffing.table, reportDate}, {4});
    const SqlCondition staffInScope = scope.condition(u"dwbm"_s);
    const QVariant authorised = db.scalar(
        u"select a3 from n_czb_gzbb where dwbm=? and biaoshi=? and times=? and pxl=?%1"_s.arg(staffInScope.text),
        QVariantList{unit.code.trimmed(), staffing.table, reportDate, storedLine(u"a3"_s, kStaffTotalLine)}
            + staffInScope.params);
    // Kept as the stored text and not converted to a number. A missing row leaves the cell empty,
    // and CheckVehicleReport then refuses the report until the staffing table is filled.
    SetCell(r.cover, kVehicleCoverValueColumn, kVehicleCoverStaffRow, authorised.toString().trimmed());
    double actual = 0;
    for (int line : kActualStaffLines)
        actual += staff.value(storedLine(u"a4"_s, line)).value(4);
    SetCell(r.cover, kVehicleCoverValueColumn, kVehicleCoverActualRow, DecimalText(actual, 0));

    out.loaded = LoadStoredVehicleLines(db, scope, unit.code, reportDate);
    int lineCount = 0;
    // Starts one row above the first line, so that with nothing stored lastLine + 1 -
    // kFirstVehicleLine is 0. With rows stored for the first and third line, lineCount is 2 but
    // the last row asks for 3, and 3 lines are made.
    int lastLine = kFirstVehicleLine - 1;
    for (const StoredVehicleLine &line : out.loaded) {
        if (line.kind == kVehicleLinesKind && line.row >= kFirstVehicleLine) {
            ++lineCount;
            lastLine = qMax(lastLine, line.row);
        }
    }
    // a line stored below a gap keeps its row
    SetVehicleLineCount(r.lines, qMax(lineCount, lastLine + 1 - kFirstVehicleLine));
    int summaryRows = r.summary.rows;
    for (const StoredVehicleLine &line : out.loaded)
        if (line.kind == kVehicleSummaryKind && line.row >= kFirstVehicleLine)
            summaryRows = qMax(summaryRows, line.row + 1);
    // Must precede the loop that fills the cells, since SetCell drops texts beyond the last row.
    // The count is never lowered below the template's single line.
    r.summary.rows = summaryRows;
    for (const StoredVehicleLine &line : out.loaded) {
        if (line.row < kFirstVehicleLine)
            continue;
        if (line.kind == kVehicleLinesKind) {
            // Stored cell n belongs in column n + 1, because the two button columns are not
            // stored: a1 goes to column 2 and a20 to column 21. The summary below has no such
            // shift beyond its empty column 0, so there a1 goes to column 1.
            for (int n = 1; n <= 20; ++n)
                SetCell(r.lines, n + 1, line.row, line.cells.value(n - 1));
        } else {
            for (int n = 1; n <= kVehicleStoredCells; ++n)
                SetCell(r.summary, n, line.row, line.cells.value(n - 1));
        }
    }
    // Summed from the summary lines in the database, not from the grids filled above. Edits that
    // have not been saved do not show in it.
    r.department = SumDepartmentTable(db, scope, unit, reportDate);
    return out;
}

// Builds the vehicle lines afresh from the unit's asset cards on hand at the date, without reading
// or changing the stored report. The caller gets a new grid, and anything typed into the old lines
// is not carried over.
report::GridTemplate RebuildVehicleLines(const db::Database &db, const UnitScope &scope, const VehicleUnit &unit,
                                         const QString &reportDate)
{
    report::GridTemplate lines = VehicleLinesTemplate();
    if (unit.code.trimmed().isEmpty())
        throw Refusal(NoVehicleUnitText());
    scope.require(unit.code.trimmed());
    SetCell(lines, 3, 3, unit.name.trimmed());
    const AssetKind &kind = KindOf(u"equipment"_s);
    const AssetVehicles &v = kind.vehicles;
    const SqlCondition onHand = statistics::OnHandCondition(kind, u"a"_s, reportDate);
    const SqlCondition inScope = scope.condition(u"a."_s + kind.unitColumn);
    // The position in this list is the number in the aliases c0 to c11, by which the loop below
    // reads each card. Inserting a column in the middle shifts the later numbers.
    const QStringList read{kind.codeColumn, kind.nameColumn, kind.dateColumn, kind.value, kind.nationalClass,
                           kind.useColumn,  v.staffing,      v.model,         v.acquisition, v.use,
                           v.displacement,  v.mileage};
    QStringList columns;
    for (int i = 0; i < read.size(); ++i)
        columns << u"a.%1 as c%2"_s.arg(read.at(i)).arg(i);
    // arg() with several arguments replaces the markers in one pass, so a percent sign inside an
    // inserted condition is not taken for a marker. The bound values follow the question marks:
    // class prefix, unit, the condition for cards on hand, then the scope.
    const QList<QVariantMap> cards = db.rows(
        u"select %1 from %2 a where coalesce(a.%3,'') like ? and a.%4=?%5%6%7 order by a.%8, a.%9"_s.arg(
            columns.join(u", "_s), kind.table, kind.nationalClass, kind.unitColumn, QString(), onHand.text,
            inScope.text, kind.nameColumn, kind.codeColumn),
        QVariantList{db::likePrefix(v.classPrefix), unit.code.trimmed()} + onHand.params + inScope.params);
    // The rows must exist before the loop writes to them, as SetCell ignores cells beyond the
    // grid.
    SetVehicleLineCount(lines, int(cards.size()));
    int row = kFirstVehicleLine;
    for (const QVariantMap &card : cards) {
        const auto text = [&card](int i) { return card.value(u"c%1"_s.arg(i)).toString().trimmed(); };
        const QString code = text(0);
        // left(10) cuts a time of day off the stored date: "2019-05-20 00:00:00" is read as
        // 2019-05-20 and shown as "2019-05". One invalid date refuses the whole rebuild, and the
        // message names the card.
        const QDate registered = QDate::fromString(text(2).left(10), Qt::ISODate);
        if (!registered.isValid())
            throw Refusal(u"车辆“%1”的入账日期“%2”不是有效的日期！"_s.arg(code, text(2)));
        const QString staffing = text(6);
        const QString acquisition = text(8);
        // Purchase is the fallback, so an empty or unlisted manner also counts as bought and gets
        // the first funding source further down. Two spellings of 调拨 are accepted. The fifth pick,
        // 其他, is not assigned here.
        int manner = 1;
        if (acquisition == u"调拨"_s || acquisition == u"调拔"_s)
            manner = 2;
        else if (acquisition == u"捐赠"_s)
            manner = 3;
        else if (acquisition == u"置换"_s)
            manner = 4;
        const QString use = text(9);
        // Only the listed uses make a general-purpose vehicle. Any other text, and a blank, falls
        // to the professional use, pick 1.
        const bool general = QStringList{u"领导用车"_s, u"公务用车"_s, u"生活用车"_s, u"接待用车"_s, u"其它用车"_s}.contains(use);
        const QString cls = text(4).left(4);
        // The type is decided by the first four characters of the class. A class that matches none
        // of the four below stays 5, 专项作业车.
        int type = 5;
        if (cls == u"5316"_s)
            type = 1;
        else if (cls == u"5315"_s)
            type = 2;
        else if (cls == u"5312"_s)
            type = 3;
        else if (cls == u"5311"_s)
            type = 4;
        const QString state = text(5);
        // A state other than 闲置 or 待报废, an empty one included, counts as in use.
        int condition = 1;
        if (state == u"闲置"_s)
            condition = 2;
        else if (state == u"待报废"_s)
            condition = 3;
        // The card's value is divided by 10000 to fit the captions' unit of 万元 and rounded to two
        // decimals: 185600 becomes 18.56. The same figure fills both the book price and the
        // purchase price.
        const QString price = DecimalText(RoundHalfAway(card.value(u"c3"_s).toDouble() / 10000.0, 2), 2);

        SetCell(lines, 2, row, code);
        SetCell(lines, 3, row, text(1));
        SetCell(lines, 4, row, QString::number(row - kFirstVehicleLine + 1));
        SetCell(lines, 5, row,
                Pick(kStaffingPicks, staffing == u"财政在编"_s ? 1 : (staffing == u"非财政在编"_s ? 2 : 3)));
        SetCell(lines, 6, row, text(7));
        SetCell(lines, 7, row, registered.toString(u"yyyy-MM"_s));
        SetCell(lines, 8, row, Pick(kAcquisitionPicks, manner));
        SetCell(lines, 9, row, Pick(kUsePicks, general ? 2 : 1));
        SetCell(lines, 10, row, Pick(kTypePicks, type));
        SetCell(lines, 11, row, text(10));
        SetCell(lines, 12, row, price);
        SetCell(lines, 13, row, price);
        // Left empty for a vehicle that was not bought. VehicleLineRules does not require this
        // column, so the empty cell passes the check.
        SetCell(lines, 14, row, manner == 1 ? Pick(kFundingPicks, 1) : QString());
        SetCell(lines, 15, row, Pick(kConditionPicks, condition));
        // Together with the 0 for lending below, this keeps the balance in VehicleSummarySheet for
        // rebuilt lines: a vehicle in use adds 1 to 在用 and 1 to 单位自用, an idle one adds 0 to both.
        SetCell(lines, 16, row, condition == 1 ? u"1"_s : u"0"_s);
        SetCell(lines, 18, row, u"0"_s);
        SetCell(lines, 19, row, u"0"_s);
        SetCell(lines, 20, row, text(11));
        ++row;
    }
    return lines;
}

// Gives each unit at or below the given level one line that sums the stored summary lines of
// itself and of the units beneath it. Membership goes by the prefix of xx_1, so a figure stored
// for a lower unit counts again in each unit above it. The lines must not be added up to a grand
// total.
report::GridTemplate SumDepartmentTable(const db::Database &db, const UnitScope &scope, const VehicleUnit &unit,
                                        const QString &reportDate)
{
    report::GridTemplate table = VehicleSummaryTemplate();
    SetCell(table, 2, 2, unit.name.trimmed());
    const QString level = unit.level.trimmed();
    if (unit.code.trimmed().isEmpty())
        return table;
    const SqlCondition unitsInScope = scope.condition(u"dwdm"_s);
    const QList<QVariantMap> units =
        db.rows(u"select xx_1, a1 from hzfmb where xx_1 like ?%1 order by xx_1"_s.arg(unitsInScope.text),
                QVariantList{db::likePrefix(level)} + unitsInScope.params);
    QStringList sums;
    // Columns 3 to 27 hold figures; the remark in a28 is left out. The sums lie at index n - 3, so
    // a3 is element 0 and a27 is element 24 of 25.
    for (int n = 3; n <= 27; ++n)
        sums << u"a%1"_s.arg(n);
    const SqlCondition linesInScope = scope.condition(u"dwbm"_s);
    const QList<QVariantMap> stored = db.rows(
        u"select xx_1, %1 from n_czb_gzbb where biaoshi=? and times=? and xx_1 like ?%2"_s.arg(sums.join(u", "_s),
                                                                                              linesInScope.text),
        QVariantList{kVehicleSummaryKind, reportDate, db::likePrefix(level)} + linesInScope.params);

    struct DepartmentLine {
        QString level;
        QString name;
        QList<double> sums;
    };
    QList<DepartmentLine> lines;
    QSet<QPair<QString, QString>> seen;
    for (const QVariantMap &u : units) {
        const QString code = u.value(u"xx_1"_s).toString().trimmed();
        const QString name = u.value(u"a1"_s).toString().trimmed();
        // Codes shorter than three characters get no line, and a unit listed twice with the same
        // code and name gets one. The same code under another name is kept.
        if (code.size() < 3 || seen.contains({code, name}))
            continue;
        seen.insert({code, name});
        DepartmentLine line{code, name, QList<double>(25, 0.0)};
        bool any = false;
        for (const QVariantMap &s : stored) {
            // A line stored for "001002" is added both to unit "001002" and to unit "001", since
            // both codes are prefixes of it.
            if (!s.value(u"xx_1"_s).toString().trimmed().startsWith(code))
                continue;
            any = true;
            for (int n = 3; n <= 27; ++n)
                line.sums[n - 3] += FigureOrZero(s.value(u"a%1"_s.arg(n)).toString());
        }
        // Units with nothing stored at or below them are left out. A unit whose stored figures are
        // all zero still gets its line.
        if (any)
            lines << line;
    }
    // Set before the cells are written, because SetCell drops rows beyond the count. With no lines
    // it also removes the template's blank row.
    table.rows = kFirstVehicleLine + int(lines.size());
    for (int k = 0; k < lines.size(); ++k) {
        const DepartmentLine &line = lines.at(k);
        const int row = kFirstVehicleLine + k;
        // One space for each character by which the code is longer than the chosen level, at most
        // 18. With level "001", unit "001002" is indented by 3 and "001" itself by none.
        const int indent = qBound(0, int(line.level.size() - level.size()), 18);
        SetCell(table, 1, row, QString(indent, QLatin1Char(' ')) + line.name);
        SetCell(table, 2, row, QString::number(k + 1));
        for (int n = 3; n <= 27; ++n)
            SetCell(table, n, row, VehicleFigure(line.sums.at(n - 3), SummaryAmountColumn(n)));
    }
    return table;
}

namespace {

// A cell read as a number: empty or "-" is 0; nothing for a text that is no number.
std::optional<double> VehicleNumber(const QString &text)
{
    const QString t = text.trimmed();
    // Empty counts as 0, so callers for which a blank is an error must test for it first, as
    // CheckVehicleReport does with the two staff cells.
    if (t.isEmpty() || t == u"-"_s)
        return 0.0;
    return FigureIn(t);
}

// The defaults stand for a failure that belongs to no single cell, such as a broken balance. Table
// 1 is the cover and table 2 the vehicle lines, with the column and row of the cell at fault.
VehicleCheck VehicleCheckFailure(const QString &message, int table = 0, int column = -1, int row = -1)
{
    return {false, message, table, column, row};
}

// The column of a vehicle line (of the summary line with `summary`) under the caption.
int VehicleColumn(const QString &caption, bool summary = false)
{
    for (int column = 0; column < (summary ? kVehicleSummaryColumns : kVehicleLineColumns); ++column)
        if (VehicleColumnCaption(column, summary) == caption)
            return column;
    // Q_ASSERT_X does nothing in a build without assertions, and the caller then gets -1. SetCell
    // ignores that column.
    Q_ASSERT_X(false, "VehicleColumn", "no column of that caption");
    return -1;
}

// A vehicle line's cells named by the captions of their columns.
report::SheetCells VehicleLineCells(const report::GridTemplate &lines, int row)
{
    report::SheetCells cells;
    // The captions are the keys, so two columns with the same caption would leave just one cell
    // here. Button and sequence columns are included, though the rules do not name them.
    for (int column = 0; column < kVehicleLineColumns; ++column)
        cells.insert(VehicleColumnCaption(column), lines.text(column, row));
    return cells;
}

// The cells that make a line a vehicle: a line missing one is not stored.
const QStringList kVehicleLineKeys{u"车辆编号"_s, u"车辆名称"_s, u"编制情况"_s};

// The cells of a vehicle line the clerk must fill, left to right.
const report::Sheet &VehicleLineRules()
{
    // Built at the first call and then shared. The lambda lets the sheet be filled in and still be
    // const.
    static const report::Sheet sheet = [] {
        report::Sheet s;
        s.title = u"单位车辆明细表"_s;
        // Brand, funding source, explanation and remark may stay empty, and so may the sequence
        // number. Zeros have to be typed: a vehicle that is not let needs a 0 under 出租出借.
        s.required = {u"车辆编号"_s,         u"车辆名称"_s,         u"编制情况"_s, u"购置年月"_s, u"取得方式"_s,
                      u"车辆用途"_s,         u"车辆类型"_s,         u"排气量（升）"_s, u"账面价格（万元）"_s,
                      u"购置价格（万元）"_s, u"使用状况"_s,         u"单位自用"_s, u"出租出借"_s,
                      u"其他金额（万元）"_s, u"行驶里程（公里）"_s};
        return s;
    }();
    return sheet;
}

const QString kVehicleTypeTotalsText = u"按车辆类型、排气量价格、现状分类的合计数量应该等于车辆总数！"_s;

// The summary line, its cells named by their captions on row 8: the vehicles in and out of the
// staff's count (a count) and the book value less the professional vehicles' (an amount) are its
// totals; the vehicles in staff may not pass the total, and the types and the conditions add up
// to it as the vehicles in use add up to those used by the unit and those let.
const report::Sheet &VehicleSummarySheet()
{
    static const report::Sheet sheet = [] {
        report::Sheet s = report::StoredFigureSheet(u"车辆汇总表"_s);
        // Places the figure columns 3 to 27 on the first line below the captions, the one line
        // CheckVehicleReport computes. Further summary rows are outside this sheet.
        for (int column = 3; column <= 27; ++column)
            s.cells << report::GridPlacedCell(VehicleColumnCaption(column, true), column, kFirstVehicleLine);
        report::CrossSum vehicles{u"车辆总数"_s, {u"专业业务用车"_s, u"一般公务用车"_s}, true};
        s.sums << vehicles
               << report::CrossSum{u"其他车辆价格（万元）"_s, {u"车辆价格合计（万元）"_s}, false, {}, {},
                                   {u"专业业务用车价格（万元）"_s}};
        // The figures are doubles, so the two sides of a balance are compared with this margin and
        // not for exact equality. It is far below 1, so a difference of one vehicle still breaks a
        // balance.
        constexpr double tolerance = 0.01;
        s.balances = {
            {u"车辆总数"_s, {u"在编车辆"_s}, u"在编车辆必须小于或等于车辆总数！"_s, true, {}, tolerance},
            {u"在用"_s, {u"单位自用"_s, u"出租出借"_s}, u"在用车辆必须等于自用+出租出借数量！"_s, false, {}, tolerance},
            {u"车辆总数"_s, {u"轿车"_s, u"客车"_s, u"越野车"_s, u"载货汽车"_s, u"专项作业车"_s}, kVehicleTypeTotalsText,
             false, {}, tolerance},
            {u"车辆总数"_s, {u"在用"_s, u"闲置"_s, u"待报废"_s}, kVehicleTypeTotalsText, false, {}, tolerance},
        };
        return s;
    }();
    return sheet;
}

// The name of a pick ("轿车" of "1 轿车"), which the summary's column of it bears.
QString PickName(const QStringList &picks, int code)
{
    // Takes everything after the first space. The result is used as a key among the summary's
    // captions, so the picks for use, type and condition must keep the same names as their
    // columns.
    return Pick(picks, code).section(QLatin1Char(' '), 1);
}

}  // namespace

// Checks the vehicle lines and the cover, then writes the computed summary line into the report
// and tests its balances. The first failure ends the check. Failures found before the summary is
// computed leave the report untouched, but a broken balance is reported after the new figures are
// in the grid.
VehicleCheck CheckVehicleReport(VehicleReport &report)
{
    const report::GridTemplate &lines = report.lines;
    QList<report::SheetCells> vehicles;
    for (int r = kFirstVehicleLine; r < lines.rows; ++r)
        vehicles << VehicleLineCells(lines, r);
    // Messages count the vehicle lines from 1, while the failure's row is the grid row the cell
    // can be found by. Both start from the same index k.
    const auto lineNumber = [](qsizetype k) { return int(k) + 1; };
    const auto rowOf = [](qsizetype k) { return kFirstVehicleLine + int(k); };
    // required cells, left to right, line by line
    for (qsizetype k = 0; k < vehicles.size(); ++k)
        if (const QString empty = report::EmptyRequiredCell(VehicleLineRules(), vehicles.at(k)); !empty.isEmpty())
            return VehicleCheckFailure(
                u"第 %1行,“%2”列不能为空，如果该行没用的话请直接删除！"_s.arg(lineNumber(k)).arg(empty), 2,
                VehicleColumn(empty), rowOf(k));
    const QString staffText = report.cover.text(kVehicleCoverValueColumn, kVehicleCoverStaffRow);
    const QString actualText = report.cover.text(kVehicleCoverValueColumn, kVehicleCoverActualRow);
    // Blank is tested before the conversion, because VehicleNumber would turn it into 0. The
    // message for a blank asks for the staffing table to be filled in, the one below concerns a
    // text that is no number.
    if (staffText.trimmed().isEmpty() || actualText.trimmed().isEmpty())
        return VehicleCheckFailure(u"封面信息表中的人员编制数有误！请先填写人员机构表"_s, 1, kVehicleCoverValueColumn,
                                   staffText.trimmed().isEmpty() ? kVehicleCoverStaffRow : kVehicleCoverActualRow);
    const std::optional<double> staff = VehicleNumber(staffText);
    const std::optional<double> actual = VehicleNumber(actualText);
    if (!staff || !actual)
        return VehicleCheckFailure(u"封面信息表中的人员编制数不是有效的数字！"_s, 1, kVehicleCoverValueColumn,
                                   !staff ? kVehicleCoverStaffRow : kVehicleCoverActualRow);
    // the numbers the bands and sums read
    struct LineFigures {
        double displacement, book, price;
    };
    QList<LineFigures> figures;
    for (qsizetype k = 0; k < vehicles.size(); ++k) {
        // Pairs each caption with the member it fills, so one loop can convert, refuse and round
        // all three. The pointers refer to this round's f, which is copied into the list after it
        // is filled.
        LineFigures f{};
        const std::pair<QString, double *> read[] = {{u"排气量（升）"_s, &f.displacement},
                                                     {u"账面价格（万元）"_s, &f.book},
                                                     {u"购置价格（万元）"_s, &f.price}};
        // Each figure is rounded to two decimals before the bands compare it with bounds of two
        // decimals. A displacement of 1.804 becomes 1.80 and still falls under the bound of 1.8.
        for (const auto &[caption, into] : read) {
            const std::optional<double> n = VehicleNumber(vehicles.at(k).value(caption));
            if (!n)
                return VehicleCheckFailure(u"第 %1行,“%2”列的内容不是有效的数字！"_s.arg(lineNumber(k)).arg(caption), 2,
                                           VehicleColumn(caption), rowOf(k));
            *into = RoundHalfAway(*n, 2);
        }
        figures << f;
    }
    // the lines whose pick of the column has the code
    const auto count = [&](const QString &caption, int code) {
        // The space belongs to the mark: it ties the digit to the form "1 轿车" and keeps a digit
        // inside other text from matching. The counted lists have at most five picks, so no code
        // ends in another one.
        const QString mark = QString::number(code) + QLatin1Char(' ');
        int n = 0;
        for (const report::SheetCells &vehicle : std::as_const(vehicles))
            n += vehicle.value(caption).contains(mark) ? 1 : 0;
        return double(n);
    };
    // the column's numbers over the lines, a text that is no number left out
    const auto sum = [&](const QString &caption) {
        double s = 0;
        for (const report::SheetCells &vehicle : std::as_const(vehicles))
            if (const std::optional<double> n = VehicleNumber(vehicle.value(caption)))
                s += *n;
        return s;
    };

    report::GridTemplate &summary = report.summary;
    // A summary without a line gets one, since otherwise SetCell below would drop the unit's name.
    if (summary.rows <= kFirstVehicleLine)
        summary.rows = kFirstVehicleLine + 1;
    const int row = kFirstVehicleLine;
    // The vehicle total and the price of the other vehicles are missing here on purpose.
    // RunGridSums derives them once these figures are in the grid.
    QMap<QString, double> v;   // by the summary's captions
    v[u"编制人数"_s] = *staff;
    v[u"实有人数"_s] = *actual;
    v[u"在编车辆"_s] = count(u"编制情况"_s, 1);
    for (int code = 1; code <= 2; ++code)
        v[PickName(kUsePicks, code)] = count(u"车辆用途"_s, code);
    for (int code = 1; code <= 5; ++code)
        v[PickName(kTypePicks, code)] = count(u"车辆类型"_s, code);
    v[u"车辆价格合计（万元）"_s] = sum(u"账面价格（万元）"_s);
    for (int code = 1; code <= 3; ++code)
        v[PickName(kConditionPicks, code)] = count(u"使用状况"_s, code);
    v[u"单位自用"_s] = sum(u"单位自用"_s);
    v[u"出租出借"_s] = sum(u"出租出借"_s);
    v[u"其他金额合计（万元）"_s] = sum(u"其他金额（万元）"_s);
    // the bands of displacement and price
    const QString small = u"1.8升及以下、18万元及以下"_s, smaller = u"1.6升及以下、12万元及以下"_s,
                  middle = u"1.8至2.5升、25万元及以下"_s, dearer = u"1.8至2.5升、25万至45万元"_s,
                  large = u"2.5升以上、45万元以上"_s;
    // Sets the bands to 0 first, so that a band without vehicles is written as 0 and does not keep
    // the figure of an earlier check.
    for (const QString &band : {small, smaller, middle, dearer, large})
        v[band] = 0;
    double professional = 0;
    // figures and vehicles have the same order and length, so k names the same line in both.
    for (qsizetype k = 0; k < figures.size(); ++k) {
        const LineFigures &f = figures.at(k);
        if (vehicles.at(k).value(u"车辆用途"_s).contains(u"1 "_s))
            professional += f.book;
        const double d = f.displacement;
        const double p = f.price;
        // The bands overlap and leave gaps. A vehicle of 1.6 litres at 12.00 counts in both of the
        // first two, one of 2.0 litres at 25.00 in the third and at 25.01 in the fourth, and one
        // of 1.5 litres at 20.00 in none. Their counts need not add up to the vehicle total, and
        // no balance asks for it.
        if (d <= 1.80 && p <= 18.00)
            v[small] += 1;
        if (d <= 1.60 && p <= 12.00)
            v[smaller] += 1;
        if (d > 1.80 && d <= 2.50 && p <= 25.00)
            v[middle] += 1;
        // every price bound is tested on the price the bands are set for
        if (d > 1.80 && d <= 2.50 && p > 25.00 && p <= 45.00)
            v[dearer] += 1;
        if (d > 2.50 && p > 45.00)
            v[large] += 1;
    }
    v[u"专业业务用车价格（万元）"_s] = professional;
    const report::Sheet &sheet = VehicleSummarySheet();
    // Copies the unit's name from the heading to the line, where saving reads it as a1.
    SetCell(summary, VehicleColumn(u"单位名称"_s, true), row, summary.text(2, 2));
    report::SheetCells written;
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        written.insert(it.key(), VehicleFigure(it.value(), kSummaryAmounts.contains(it.key())));
    // The order matters: the sums read the cells just put into the grid, and the balances below
    // read the totals the sums leave there. With 5 professional and 3 general vehicles the total
    // becomes 8, which the types and the conditions must then match.
    report::PutGridCells(sheet, written, summary);
    report::RunGridSums(sheet, summary);

    if (const report::SheetBalance *broken = report::BrokenBalance(sheet, report::GridSheetCells(sheet, summary)))
        return VehicleCheckFailure(broken->message);
    return {true, {}, 0, -1, -1};
}

QString VehicleReportSavedText()
{
    return u"数据保存完成！"_s;
}

// Stores the vehicle and summary lines of one unit and date in place of the earlier ones. The
// cover and the department table are not written. Refusals are thrown, and those for the unit, the
// date, the check and the row values come before the transaction opens. The stored lines are
// returned as read back.
StoredVehicleLines SaveVehicleReport(const db::Database &db, const UnitScope &scope, const VehicleReportSave &save,
                                     VehicleReport &report)
{
    const QString unit = save.unit.code.trimmed();
    if (unit.isEmpty())
        throw Refusal(NoVehicleUnitText());
    scope.require(unit);
    // the date is the period key of every stored line: a calendar date or nothing is stored
    const QString date = CheckedDate(save.reportDate.trimmed(), {u"times"_s, u"报表日期"_s}, EmptyDate::Refused);
    // Also recomputes the summary line in the report, so the summary stored below matches the
    // vehicle lines stored with it.
    const VehicleCheck check = CheckVehicleReport(report);
    if (!check.passed)
        throw Refusal(check.message);
    const QString level = save.unit.level.trimmed();
    QStringList columns;
    for (int n = 1; n <= kVehicleStoredCells; ++n)
        columns << u"a%1"_s.arg(n);
    // The values of both kinds of row are appended in exactly this order: 28 cells, then row,
    // kind, date, unit and level. A column added here needs a value in both loops below.
    columns << u"pxl"_s << u"biaoshi"_s << u"times"_s << u"dwbm"_s << u"xx_1"_s;
    // each stored cell named by the caption of the column it came from
    FieldCaptions lineCaptions{{u"a1"_s, VehicleColumnCaption(2)}, {u"a2"_s, VehicleColumnCaption(3)},
                               {u"a3"_s, VehicleColumnCaption(4)}};
    // The sequence number is a3, so from column 5 on the stored cell is one less than the column:
    // column 5 is a4 and column 21 is a20.
    for (int c = 5; c <= 21; ++c)
        lineCaptions.insert(u"a%1"_s.arg(c - 1), VehicleColumnCaption(c));
    FieldCaptions summaryCaptions{{u"a1"_s, VehicleColumnCaption(1, true)}, {u"a2"_s, VehicleColumnCaption(2, true)}};
    for (int c = 3; c <= kVehicleStoredCells; ++c)
        summaryCaptions.insert(u"a%1"_s.arg(c), VehicleColumnCaption(c, true));

    QList<QVariantList> rows;
    const report::GridTemplate &lines = report.lines;
    for (int r = kFirstVehicleLine; r < lines.rows; ++r) {
        const auto cell = [&](int c) { return lines.text(c, r).trimmed(); };
        // a line without its vehicle's number, name or staffing is no vehicle
        const report::SheetCells named = VehicleLineCells(lines, r);
        if (std::any_of(kVehicleLineKeys.begin(), kVehicleLineKeys.end(),
                        [&named](const QString &key) { return named.value(key).trimmed().isEmpty(); }))
            continue;
        // The sequence number comes from the grid row, so row 8 gives 1, whatever the cell in
        // column 4 shows. After lines are inserted or removed, the stored numbers therefore run on
        // without gaps.
        QVariantList values{cell(2), cell(3), QString::number(r - 7)};
        for (int c = 5; c <= 21; ++c)
            values << cell(c);
        // Fills a21 to a28, which a vehicle line does not use, with nulls of text type. Without
        // them the five key values would slide into the wrong columns.
        for (int n = 21; n <= kVehicleStoredCells; ++n)
            values << QVariant(QMetaType(QMetaType::QString));
        values << r << kVehicleLinesKind << date << unit << level;
        // Runs before the transaction opens, so a value that is refused leaves the stored report
        // as it was. The captions tie each stored cell to the column it was typed in.
        CheckRowValues(u"n_czb_gzbb"_s, columns, values, lineCaptions);
        rows << values;
    }
    const report::GridTemplate &summary = report.summary;
    for (int r = kFirstVehicleLine; r < summary.rows; ++r) {
        const auto cell = [&](int c) { return summary.text(c, r).trimmed(); };
        // The staff number marks a summary line as filled. CheckVehicleReport has written it on
        // the first line, so this passes over blank rows further down.
        if (cell(VehicleColumn(u"编制人数"_s, true)).isEmpty())
            continue;
        QVariantList values{cell(1), QString::number(r - 7)};
        for (int c = 3; c <= kVehicleStoredCells; ++c)
            values << cell(c);
        values << r << kVehicleSummaryKind << date << unit << level;
        CheckRowValues(u"n_czb_gzbb"_s, columns, values, summaryCaptions);
        rows << values;
    }

    // Opened for writing before the comparison with the loaded lines, so that the comparison, the
    // delete and the insert form one unit. An exception in between leaves the function before the
    // commit.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    RequireStillAsLoaded(db, RunKey{u"n_czb_gzbb 公务用车清查表"_s, {unit}, date}, save.loaded,
                         [&] { return LoadStoredVehicleLines(db, scope, unit, date); });
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    // Removes both kinds of row for this unit and date, since rows are not updated one by one. A
    // vehicle line deleted in the grid disappears from the database because it is not inserted
    // again.
    db.execute(u"delete from n_czb_gzbb where biaoshi in (?, ?) and times=? and dwbm=?"_s + inScope.text,
               QVariantList{kVehicleLinesKind, kVehicleSummaryKind, date, unit} + inScope.params);
    db::BatchInsert batch = db.batchInsert(u"n_czb_gzbb"_s, columns);
    for (const QVariantList &values : rows)
        batch.add(values);
    batch.finish();
    // Read inside the transaction, before the commit, so the result holds exactly what this save
    // wrote. It has the same form as save.loaded, against which a save compares the stored lines.
    StoredVehicleLines stored = LoadStoredVehicleLines(db, scope, unit, date);
    transaction.commit();
    return stored;
}

}  // namespace quorin::financereports
