/*
 * Describes one fixed-asset form in two variants as data (lines, cells, sums and blocks) and uses
 * that description to compute, save, load and print it. AddCommonLines lays down the shared part,
 * each Make function alters and completes it, and Finish sorts the result, which is then kept for
 * the life of the program. Cell names tie the steps together: computed figures, typed texts and
 * table columns all meet through them. A save writes the whole sheet as one row and reads it back
 * through LoadBasicSituationSheet before it commits.
 */
#include "workbench/logic/BasicSituationSheet.h"

#include <QtMath>

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Schema.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::workbench {

namespace {

using namespace Qt::StringLiterals;
using report::CellRole;
using report::SheetBlock;
using report::SheetCell;
using report::SheetLine;

// Also stored in the biao column of a saved row, so changing it changes the data and not just the
// heading.
const QString kSheetTitle = u"固定资产基本情况表"_s;

// Adds the lines and cells of a sheet.
struct LineAdder {
    // A reference, so the const methods below still append to the caller's layout, which must
    // outlive the adder.
    SheetLayout &s;
    void line(int row, const QString &caption, bool dashed = false, const QString &printed = {}) const
    {
        s.lines << SheetLine{row, caption, {}, printed, dashed};
    }
    // One box may be stored in several columns: a save writes its value to all of them, a load
    // reads the first.
    void cell(int row, const QString &box, const QStringList &columns, CellEntry entry,
              CellRole role = CellRole::Typed) const
    {
        SheetCell c;
        c.name = box;
        c.line = row;
        c.entry = entry;
        c.role = role;
        c.stored = columns;
        s.cells << c;
    }
    // a line with its box named after the row, stored in one column
    void boxed(int row, const QString &caption, const QString &column, CellEntry entry, const QString &printed = {}) const
    {
        line(row, caption, false, printed);
        cell(row, u"ed%1"_s.arg(row), {column}, entry);
    }
    // a heading whose total is kept in a hidden box, shown "--"
    void hidden(int row, const QString &caption, const QString &column) const
    {
        line(row, caption, true);
        cell(row, u"ed%1"_s.arg(row), {column}, CellEntry::Decimal, CellRole::Hidden);
    }
};

// The lines both variants share, with the eleven-class entry filters; each variant then changes
// what differs.
void AddCommonLines(SheetLayout &s)
{
    const LineAdder add{s};
    const CellEntry D = CellEntry::Decimal, N = CellEntry::Digits, F = CellEntry::Free;
    // Numbers are fixed places on the form, not a running count: 7, 12 and 13 are left out, and 54
    // to 66 are left to the variants. Box names, sums and blocks are built on these numbers, so
    // renumbering a line means changing them too.
    add.hidden(1, u"一、固定资产变动情况："_s, u"gtzcbd"_s);
    add.boxed(2, u"（一）年初固定资产原值"_s, u"bd2"_s, D);
    add.boxed(3, u"（二）本年度增加"_s, u"bd3"_s, D);
    add.boxed(4, u"（三）本年度减少"_s, u"bd4"_s, D);
    add.boxed(5, u"（四）年末固定资产原值"_s, u"bd5"_s, F);
    add.boxed(6, u"其中：用外交支出和外事服务收入购建"_s, u"bd6"_s, F);
    add.hidden(8, u"二、固定资产分类："_s, u"gtzcfl"_s);
    add.hidden(9, u"（一）按使用情况分："_s, u"fl9"_s);
    add.boxed(10, u"1、在用固定资产"_s, u"fl10"_s, D, u"1、在用固定资产原值"_s);
    add.boxed(11, u"2、闲置固定资产"_s, u"fl11"_s, D, u"2、闲置固定资产原值"_s);
    add.hidden(14, u"（二）按经济用途分："_s, u"fl14"_s);
    add.boxed(15, u"1、房屋建筑物原值"_s, u"fl15"_s, D);
    add.boxed(16, u"（1）办公用房"_s, u"fl16"_s, D);
    add.boxed(17, u"（2）职工宿舍"_s, u"fl17"_s, D);
    add.boxed(18, u"（3）特殊业务用房"_s, u"fl18"_s, D);
    add.boxed(19, u"（4）附属用房及其他"_s, u"fl19"_s, D);
    add.boxed(20, u"2、专用设备原值"_s, u"fl20"_s, D);
    add.boxed(21, u"3、一般设备原值"_s, u"fl21"_s, D);
    add.boxed(22, u"其中：车辆"_s, u"fl22"_s, D);
    const QStringList vehicles{u"小轿车"_s, u"中型客车（旅行车）"_s, u"大客车"_s, u"货车"_s, u"其他车辆"_s};
    for (int i = 0; i < vehicles.size(); ++i)
        add.boxed(23 + i, u"（%1）"_s.arg(i + 1) + vehicles.at(i), u"fl%1"_s.arg(23 + i), D);
    add.boxed(28, u"4、文物陈列品原值"_s, u"fl28"_s, D);
    add.boxed(29, u"5、图书原值"_s, u"fl29"_s, D);
    add.boxed(30, u"6、其他固定资产原值"_s, u"fl30"_s, D);
    add.boxed(34, u"三、房屋建筑物面积合计（平方米）"_s, u"fw"_s, D);
    const QStringList uses{u"（一）办公用房"_s, u"（二）职工宿舍"_s, u"（三）特殊业务用房"_s, u"（四）附属用房及其他"_s};
    for (int i = 0; i < uses.size(); ++i)
        add.boxed(35 + i, uses.at(i), u"fw%1"_s.arg(35 + i), N);
    add.boxed(39, u"四、单位供暖面积（平方米）"_s, u"twgl"_s, N);
    add.boxed(40, u"（一）集中供暖面积"_s, u"tw40"_s, N);
    add.boxed(41, u"其中：  职工宿舍"_s, u"tw41"_s, N);
    add.boxed(42, u"办公用房"_s, u"tw42"_s, N);
    add.boxed(43, u"（二）自有锅炉承担的供暖面积"_s, u"tw43"_s, N);
    add.boxed(44, u"其中：  职工宿舍"_s, u"tw44"_s, N);
    add.boxed(45, u"办公用房"_s, u"tw45"_s, N);
    add.hidden(46, u"五、危房面积情况（平方米）："_s, u"wfmj"_s);
    add.boxed(47, u"（一）上年年末数"_s, u"wf47"_s, D);
    add.boxed(48, u"（二）本年增加数"_s, u"wf48"_s, D);
    add.boxed(49, u"（三）本年减少数"_s, u"wf49"_s, D);
    add.boxed(50, u"其中：本年修复数"_s, u"wf50"_s, D);
    add.boxed(51, u"（四）年末数"_s, u"wf51"_s, D);
    add.boxed(52, u"六、单位负担费用的房改宿舍面积（平方米）"_s, u"fg"_s, D);
    // Has no box here; the sixteen-class sheet adds a hidden one.
    add.line(53, u"七、单位机动车辆情况（辆）："_s, true, u"七、单位机动车辆实际数（辆）："_s);
    add.line(67, u"补充指标："_s, true);
    add.boxed(69, u"一、房屋建筑物日常开支费用合计"_s, u"fwkz"_s, D);
    // the office line of each pair is stored in the higher-numbered column, and its box is named
    // after that column (the eleven-class sheet names its boxes after their lines)
    const QList<std::pair<int, QString>> costs{{70, u"（一）供暖费用"_s},   {74, u"（二）日常维护费用"_s},
                                               {78, u"（三）物业管理费"_s}, {82, u"（四）水电费"_s},
                                               {85, u"（五）其他费用"_s}};
    for (const auto &[row, caption] : costs) {
        add.boxed(row, caption, u"kz%1"_s.arg(row), D);
        if (row == 82) {
            add.boxed(83, u"其中：  办公用房"_s, u"kz83"_s, D);
            continue;
        }
        add.line(row + 1, u"其中：  办公用房"_s);
        add.cell(row + 1, u"ed%1"_s.arg(row + 2), {u"kz%1"_s.arg(row + 2)}, D);
        add.line(row + 2, u"职工宿舍"_s);
        add.cell(row + 2, u"ed%1"_s.arg(row + 1), {u"kz%1"_s.arg(row + 1)}, D);
    }
}

// Lists the totals both variants share. onChange fills the change list of a sum and, where given,
// its exit list; onExit uses the parts themselves as the exit list and leaves the change list
// empty.
QList<CrossSum> CommonSums()
{
    const auto boxes = [](std::initializer_list<int> rows) {
        QStringList list;
        for (int r : rows)
            list << u"ed%1"_s.arg(r);
        return list;
    };
    const auto onChange = [](const QString &total, const QStringList &parts, const QStringList &changes,
                             const QStringList &exits = {}) { return CrossSum{total, parts, false, changes, exits}; };
    const auto onExit = [](const QString &total, const QStringList &parts, bool whole = false) {
        return CrossSum{total, parts, whole, {}, parts};
    };
    return {
        onChange(u"ed1"_s, boxes({2, 3, 4, 5}), boxes({2, 3}), boxes({4, 5})),
        onChange(u"ed9"_s, boxes({10, 11}), boxes({10, 11})),
        onChange(u"ed8"_s, boxes({9, 14}), boxes({9, 14})),
        onChange(u"ed14"_s, boxes({15, 20, 21, 28, 29, 30}), boxes({15, 20, 21, 28, 29, 30})),
        onExit(u"ed15"_s, boxes({16, 17, 18, 19})),
        onExit(u"ed22"_s, boxes({23, 24, 25, 26, 27})),
        onExit(u"ed34"_s, boxes({35, 36, 37, 38})),
        onExit(u"ed39"_s, boxes({40, 43}), true),
        onExit(u"ed46"_s, boxes({47, 48, 49, 51})),
        onExit(u"ed69"_s, boxes({70, 74, 78, 82, 85})),
    };
}

// Lines and cells in line order; the form's three blocks of 33 lines and the report's heading.
void Finish(SheetLayout &s)
{
    std::stable_sort(s.lines.begin(), s.lines.end(), [](const SheetLine &a, const SheetLine &b) { return a.number < b.number; });
    std::stable_sort(s.cells.begin(), s.cells.end(), [](const SheetCell &a, const SheetCell &b) { return a.line < b.line; });
    s.title = kSheetTitle;
    const QString wide = u"项                  目"_s;
    s.blocks = {{1, 33, 0, {}, {u"金额"_s}, {}, u"项              目"_s},
                {34, 33, 0, {}, {u"数量"_s}, {}, wide},
                {67, 33, 0, {}, {u"金额"_s}, {}, wide}};
}

QList<SheetBlock> PrintedBlocks(int secondLines)
{
    const QString head = u"项              目"_s;
    return {{1, 30, 0, {}, {u"金额"_s}, {}, head}, {34, secondLines, 3, {}, {u"数量"_s}, {}, head},
            {67, 30, 6, {}, {u"金额"_s}, {}, head}};
}

SheetLayout MakeElevenClassSheet()
{
    SheetLayout s;
    s.kind = BasicSituationLayout::ElevenClass;
    AddCommonLines(s);
    // the eleven-class sheet names each box after its line, the office/dormitory pairs included
    for (SheetCell &c : s.cells)
        c.name = u"ed%1"_s.arg(c.line);
    const LineAdder add{s};
    const auto boxed = [&add](int row, const QString &caption, const QString &box, const QStringList &columns,
                              CellEntry entry) {
        add.line(row, caption);
        add.cell(row, box, columns, entry);
    };
    boxed(54, u"（一）机动车辆编制数"_s, u"bs"_s, {u"bs"_s}, CellEntry::Free);
    const QStringList vehicles{u"1、小轿车"_s, u"2、中型客车（旅行车）"_s, u"3、大客车"_s, u"4、货车"_s, u"5、其他车辆"_s};
    for (int i = 0; i < vehicles.size(); ++i)
        boxed(55 + i, vehicles.at(i), u"b%1"_s.arg(i + 1), {u"b%1"_s.arg(i + 1)}, CellEntry::Free);
    // line 60 is kept twice: ss and twcl always hold the same value
    boxed(60, u"（二）机动车辆实际数"_s, u"ss"_s, {u"ss"_s, u"twcl"_s}, CellEntry::Digits);
    for (int i = 0; i < vehicles.size(); ++i)
        boxed(61 + i, vehicles.at(i), u"ed%1"_s.arg(61 + i), {u"cl%1"_s.arg(61 + i)}, CellEntry::Digits);
    boxed(66, u"八、专用仪器设备数量（台）"_s, u"zysl"_s, {u"zysl"_s}, CellEntry::Digits);
    Finish(s);
    s.sums = CommonSums();
    // The exit list holds the total bs as well as its parts; the sum for ss below lists its parts
    // alone.
    s.sums << CrossSum{u"bs"_s, {u"b1"_s, u"b2"_s, u"b3"_s, u"b4"_s, u"b5"_s}, false, {},
                       {u"bs"_s, u"b1"_s, u"b2"_s, u"b3"_s, u"b4"_s, u"b5"_s}};
    const QStringList actual{u"ed61"_s, u"ed62"_s, u"ed63"_s, u"ed64"_s, u"ed65"_s};
    s.sums << CrossSum{u"ss"_s, actual, false, {}, actual};
    s.printed = PrintedBlocks(33);
    return s;
}

SheetLayout MakeSixteenClassSheet()
{
    SheetLayout s;
    s.kind = BasicSituationLayout::SixteenClass;
    AddCommonLines(s);
    // both key filters take digits and the point; lines 5 and 6 take anything
    for (SheetCell &c : s.cells)
        c.entry = (c.line == 5 || c.line == 6) ? CellEntry::Free : CellEntry::Decimal;
    // line 53 keeps the vehicles' total in a hidden box
    LineAdder add{s};
    // Added after the loop above, with its own entry filter. This variant has no ss box, so twcl
    // is the one column its vehicle total is stored in.
    add.cell(53, u"ed53"_s, {u"twcl"_s}, CellEntry::Decimal, CellRole::Hidden);
    const QStringList vehicles{u"1、小轿车"_s, u"2、中型客车（旅行车）"_s, u"3、大客车"_s, u"4、货车"_s, u"5、其他车辆"_s};
    for (int i = 0; i < vehicles.size(); ++i) {
        add.line(54 + i, vehicles.at(i));
        add.cell(54 + i, u"ed%1"_s.arg(61 + i), {u"cl%1"_s.arg(61 + i)}, CellEntry::Decimal);
    }
    Finish(s);
    s.sums = CommonSums();
    s.printed = PrintedBlocks(30);
    return s;
}

// Not the whole set of columns a save writes: tw40 to tw45, b1 to b5, twcl, dwbm, nd and tb_date
// are not declared in this text. A new cell needs its column declared before a save can write it.
const QString kSheetColumns =
    u"biao:v100, bumen:v200, dwname:v200, updwdm:v50, gtzcbd:v50, bd2:v50, bd3:v50, bd4:v50, bd5:v50, bd6:v50,"
    " gtzcfl:v50, fl9:v50, fl10:v50, fl11:v50, fl12:v50, fl13:v50, fl14:v50, fl15:v50, fl16:v50, fl17:v50,"
    " fl18:v50, fl19:v50, fl20:v50, fl21:v50, fl22:v50, fl23:v50, fl24:v50, fl25:v50, fl26:v50, fl27:v50,"
    " fl28:v50, fl29:v50, fl30:v50, fw:v50, fw35:v50, fw36:v50, fw37:v50, fw38:v50, twgl:v50, wfmj:v50,"
    " wf47:v50, wf48:v50, wf49:v50, wf50:v50, wf51:v50, fg:v50, cl61:v50, cl62:v50, cl63:v50, cl64:v50,"
    " cl65:v50, bs:v50, ss:v50, zysl:v50, fwkz:v50, kz70:v50, kz71:v50, kz72:v50, kz74:v50, kz75:v50,"
    " kz76:v50, kz78:v50, kz79:v50, kz80:v50, kz82:v50, kz83:v50, kz85:v50, kz86:v50, kz87:v50"_s;

// A cell's text bound as its column holds it: a number for a float column (tw40, b1 ... as the
// received tables declare them), the text otherwise.
QVariant BoundValue(const QString &column, const QString &text, double number)
{
    // "12.50" is bound as the number 12.5 for a float column and stays "12.50" for a text column.
    // If the table or the column is not registered, the text is used.
    const db::TableDef *table = db::SchemaRegistry::instance().find(u"gdzcqkb"_s);
    const db::ColumnDef *def = table ? table->column(column) : nullptr;
    if (def && (def->type == db::ColumnType::Float || def->type == db::ColumnType::Integer))
        return number;
    return text;
}

// The way back from BoundValue: null becomes an empty text, floating-point values are formatted as
// sheet numbers, and other types keep their plain text.
QString StoredText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return report::SheetNumberText(value.toDouble());
    return value.toString();
}

}  // namespace

const QString &BasicSituationSheetColumns()
{
    return kSheetColumns;
}

const SheetLayout &ElevenClassSheet()
{
    // Built on the first call and never changed after, so the reference stays valid and callers
    // share one layout.
    static const SheetLayout sheet = MakeElevenClassSheet();
    return sheet;
}

const SheetLayout &SixteenClassSheet()
{
    static const SheetLayout sheet = MakeSixteenClassSheet();
    return sheet;
}

const SheetLayout &SheetOf(BasicSituationLayout layout)
{
    return layout == BasicSituationLayout::SixteenClass ? SixteenClassSheet() : ElevenClassSheet();
}

// Checks the request, computes the figures for its units and period, and returns them as texts
// under box names. Nothing is written; a failed check ends the call with a Refusal before any
// figure is computed.
SheetCells ComputeSheetFigures(const db::Database &db, const Session &session, const UnitScope &scope,
                               const SheetStatisticsRequest &request)
{
    const bool eleven = request.layout == BasicSituationLayout::ElevenClass;
    // The eleven-class sheet picks its unit from a list, so a missing name and a missing unit
    // share one message; the sixteen-class sheet, where the name is typed, tells the two apart.
    if (eleven && (request.units.isEmpty() || request.unitName.trimmed().isEmpty()))
        throw Refusal(u"请先选择编制单位！"_s);
    if (!eleven && request.unitName.trimmed().isEmpty())
        throw Refusal(u"请先输入编制单位！"_s, u"bumen"_s);
    if (!eleven && request.units.isEmpty())
        throw Refusal(u"请先选择单位"_s);
    // All units are put to the scope before the dates are looked at, so one refused unit stops the
    // whole request.
    for (const QString &unit : request.units)
        scope.require(unit);
    const QString start = CheckedDate(request.start, {u"startdate"_s, u"起始日期"_s}, EmptyDate::Refused);
    const QString end = CheckedDate(request.end, {u"enddate"_s, eleven ? u"截止日期"_s : u"终止日期"_s},
                                    EmptyDate::Refused);
    // A comparison of texts, which orders dates properly as long as CheckedDate returns both in
    // the same year-first, zero-padded form. Equal dates pass, giving a period of one day.
    if (start > end)
        throw Refusal(u"起始日期不能晚于截止日期！"_s, u"startdate"_s);

    BasicSituationRequest figures;
    figures.layout = request.layout;
    figures.units = request.units;
    figures.start = start;
    figures.end = end;
    figures.unitName = request.unitName;
    // Figures already on the sheet are handed to the computation if they read as numbers; an empty
    // or unreadable box is left out, not refused.
    for (auto it = request.shown.cbegin(); it != request.shown.cend(); ++it)
        if (const AmountReading number = ReadAmount(it.value(), kAnyDecimals); number.ok())
            figures.standing.insert(it.key(), number.value);
    const BasicSituationFigures computed = ComputeBasicSituationTable(db, session, scope, figures);
    const SheetLayout &sheet = SheetOf(request.layout);
    SheetCells cells;
    // A computed figure without a box in this variant is dropped, so the result can be laid over
    // the sheet as it is.
    for (auto it = computed.cbegin(); it != computed.cend(); ++it)
        if (sheet.cell(it.key()))
            cells.insert(it.key(), BasicSituationFigureText(request.layout, it.key(), it.value()));
    return cells;
}

// Works in two stages: all values are gathered and checked first, then one writing transaction
// compares, deletes, inserts and reads back. Returns the sheet as stored.
std::optional<SheetCells> SaveBasicSituationSheet(const db::Database &db, const UnitScope &scope, const SheetSave &save)
{
    const bool eleven = save.layout == BasicSituationLayout::ElevenClass;
    const QString unitCode = save.unitCode.trimmed();
    // An eleven-class row belongs to a unit code; a sixteen-class row is known by its unit name
    // alone and is inserted without dwbm.
    if (eleven && (save.unitName.trimmed().isEmpty() || unitCode.isEmpty()))
        throw Refusal(u"请先选择编制单位！"_s);
    if (!eleven && save.unitName.trimmed().isEmpty())
        throw Refusal(u"请先输入编制单位！"_s, u"bumen"_s);
    if (eleven)
        scope.require(unitCode);

    // every box a number (an empty one is saved as "0"), checked before anything is written
    const SheetLayout &sheet = SheetOf(save.layout);
    // columns and values run in parallel and become one insert, so whatever is added to one must
    // be added to the other at the same place.
    QStringList columns{u"biao"_s, u"bumen"_s, u"tb_date"_s};
    QVariantList values{kSheetTitle, save.unitName, save.savedOn.toString(Qt::ISODate)};
    for (const report::SheetCell &cell : sheet.cells) {
        // A box missing from save.cells counts as empty and is stored as 0 too.
        QString text = save.cells.value(cell.name).trimmed();
        if (text.isEmpty())
            text = u"0"_s;
        const double number = CellNumber(sheet, cell.name, text);
        // A 12 typed in the eleven-class ss box goes into both ss and twcl.
        for (const QString &column : cell.stored) {
            columns << column;
            values << BoundValue(column, text, number);
        }
    }
    if (eleven) {
        // the parent of the unit the sheet is of: its row in the unit library, else the own cover
        QVariant parent = db.scalar(u"select updwdm from hzfmb where dwdm=?"_s, {unitCode});
        // The cover table is asked only if the unit library has no row and the unit is the own
        // one. If no parent is found, updwdm is stored as an empty text.
        if (!parent.isValid() && unitCode == GetOwnUnitCode(db))
            parent = db.scalar(u"select updwdm from fmb where dwdm=?"_s, {unitCode});
        columns << u"dwbm"_s << u"dwname"_s << u"updwdm"_s << u"nd"_s;
        // The end date goes into nd. An empty or invalid one is refused here, still ahead of the
        // transaction.
        values << unitCode << save.unitName << parent.toString().trimmed()
               << CheckedDate(save.end, {u"enddate"_s, u"截止日期"_s}, EmptyDate::Refused);
    }
    // Checks the very lists the insert uses, so columns added later in the method would escape it.
    CheckRowValues(u"gdzcqkb"_s, columns, values, {{u"bumen"_s, u"编制单位"_s}});

    // Opened for writing before the comparison below, so that no other save can slip in between
    // the check of the loaded sheet and its replacement.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // the eleven-class sheet replaces its unit's rows, the sixteen-class one those of its 编制单位
    // over the units of the scope: it waits for every other save of a sheet
    const auto readNow = [&] { return LoadBasicSituationSheet(db, scope, save.layout, save.unitName, unitCode); };
    RequireStillAsLoaded(db, {u"gdzcqkb"_s, eleven ? QStringList{unitCode} : QStringList{}, {}}, save.loaded, readNow);
    if (eleven) {
        // Deletes by code alone: a row saved under a former name of the unit, or with another nd,
        // is replaced as well, which leaves one sheet for the unit.
        db.execute(u"delete from gdzcqkb where dwbm=?"_s, {unitCode});
    } else {
        // Sixteen-class rows carry no dwbm, so the condition has to let unstamped rows through;
        // with the plain one the old row would stay beside the new.
        const SqlCondition units = scope.conditionWithUnstamped(u"dwbm"_s);
        db.execute(u"delete from gdzcqkb where bumen=?"_s + units.text, QVariantList{save.unitName} + units.params);
    }
    QStringList marks;
    // One placeholder for each column: three columns give "?,?,?".
    for (int i = 0; i < columns.size(); ++i)
        marks << u"?"_s;
    db.execute(u"insert into gdzcqkb (%1) values (%2)"_s.arg(columns.join(u','), marks.join(u',')), values);
    // Read inside the transaction, so the caller gets exactly what this save stored, including the
    // zeros put in for empty boxes.
    std::optional<SheetCells> saved = readNow();
    transaction.commit();
    return saved;
}

// Returns nullopt when no row matches, which differs from a stored sheet with empty boxes. The
// sixteen-class variant ignores unitCode.
std::optional<SheetCells> LoadBasicSituationSheet(const db::Database &db, const UnitScope &scope,
                                                  BasicSituationLayout layout, const QString &unitName,
                                                  const QString &unitCode)
{
    QVariantMap stored;
    if (layout == BasicSituationLayout::ElevenClass) {
        const QString code = unitCode.trimmed();
        // Without a code the name is searched among the units of the scope; with one, the scope
        // must allow it and both name and code must match.
        if (code.isEmpty()) {
            const SqlCondition units = scope.condition(u"dwbm"_s);
            stored = db.row(u"select * from gdzcqkb where bumen=?"_s + units.text + u" order by id"_s,
                            QVariantList{unitName} + units.params);
        } else {
            scope.require(code);
            stored = db.row(u"select * from gdzcqkb where bumen=? and dwbm=? order by id"_s, {unitName, code});
        }
    } else {
        const SqlCondition units = scope.conditionWithUnstamped(u"dwbm"_s);
        // Several rows may bear the same name; ordering by id makes the choice among them the same
        // at each load.
        stored = db.row(u"select * from gdzcqkb where bumen=?"_s + units.text + u" order by id"_s,
                        QVariantList{unitName} + units.params);
    }
    if (stored.isEmpty())
        return std::nullopt;
    // The layouts name their columns in lower case, while the keys of the row may come in another
    // case, so they are folded before the lookup.
    QVariantMap lower;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        lower.insert(it.key().toLower(), it.value());
    SheetCells cells;
    for (const report::SheetCell &cell : SheetOf(layout).cells)
        cells.insert(cell.name, StoredText(lower.value(cell.stored.first())));
    return cells;
}

// Lays the given cells out on a landscape A4 page. The texts are taken as passed in; nothing is
// computed or read from the database here.
report::LaidOutDocument BasicSituationSheetDocument(const SheetLayout &sheet, const SheetCells &cells,
                                                    const QString &unitName, const QString &periodLine,
                                                    const QDate &printedOn)
{
    report::SheetPrint print;
    report::TableDesign &design = print.design;
    design.title = u"固 定 资 产 基 本 情 况 表"_s;
    design.name = kSheetTitle;
    design.unitLeft = u"编制单位："_s + unitName;
    design.unitRight = periodLine + u"    金额单位：（元）"_s;
    design.paper.size = QPageSize::A4;
    design.paper.orientation = QPageLayout::Landscape;
    design.fontSize = 7;
    design.rowHeight = 4.4;
    design.headerRowHeight = 5;
    design.footerCenter.clear();
    print.columnNumbers = true;
    print.printedOn = u"打印时间："_s + printedOn.toString(Qt::ISODate);
    // A copy, because the layout passed in may be the shared one; its screen blocks are exchanged
    // for the printed ones in the copy alone.
    report::Sheet printed = sheet;
    printed.blocks = sheet.printed;
    return report::SheetBlocksDocument(printed, cells, print);
}

}  // namespace quorin::workbench
