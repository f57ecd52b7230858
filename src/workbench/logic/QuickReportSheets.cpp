/*
 * Loads the received quick-report data of a unit and quarter into grids, and also summarises,
 * prints, deletes and, for the contacts, saves it. LoadQuickReportSheets starts from the
 * placeholder grids of ClearedSheet and lays the database rows over them, with the Ledgers table
 * telling FillLedger and ChildSummary which columns to read and sum. Cell positions are the shared
 * contract: the ledger columns, the captions and total line of ClearedSheet and the total indexes
 * in FillLedger must change together. Contacts are saved only against the state read at load time,
 * so SaveContacts needs the rows that UnitContacts gave then.
 */
#include "workbench/logic/QuickReportSheets.h"

#include <QDateTime>
#include <functional>

#include "core/util/Text.h"
#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "core/settings/Settings.h"
#include "core/util/Gbk.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"
#include "workbench/logic/QuickReportMarks.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

// The name that marks a total row inside a received ledger table. FillLedger leaves such rows out
// and adds up its own total, so an amount is not counted twice.
const QString kTotalRow = u"||汇总合计||"_s;
// The data kind for which the cover status speaks of summarised or reported data instead of
// collected data.
const QString kSummaryData = u"汇总数据"_s;

QString Money(double value)
{
    return DecimalText(value, 2);
}

// A value as the database gives it, numbers in their shortest form.
QString Shown(const QVariant &value)
{
    // Null is caught first, so a missing amount shows as an empty cell and not as 0.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return report::SheetNumberText(value.toDouble());
    default:
        return value.toString();
    }
}

QStringList Repeat(const QString &text, int count)
{
    return QStringList(count, text);
}

// The quarter that the received rows are filtered by: `year` is compared with the `nd` column and
// `quarter` with `jd`, both as text parameters.
struct Period {
    QString year;
    QString quarter;
};

// " and nd=? and jd=?"
SqlCondition PeriodCondition(const Period &period)
{
    return {u" and nd=? and jd=?"_s, {SqlText(period.year), SqlText(period.quarter)}};
}

// Joins head, condition and tail into one statement. The `where 1=1` is there because each
// condition text begins with " and ", so conditions can be added in any number, even none. The
// class query becomes "select * from kb_gz6zj where 1=1 and dwbm=? and nd=? and jd=?", then the
// scope's condition, then " order by classify".
QList<QVariantMap> Select(const db::Database &db, const QString &head, const SqlCondition &where, const QString &tail)
{
    return db.rows(head + u" where 1=1"_s + where.text + tail, where.params);
}

// One change ledger: its table, unit column, the name column that marks total rows, the columns
// of its grid in order ("" for a cell left empty), its order, and how the total line is made.
struct Ledger {
    // The sheet number ties the entry to its grid in LoadedSheets and is what LedgerOf searches
    // by.
    int sheet;
    QString table;
    QString unitColumn;
    QString nameColumn;
    QString unitNameColumn;
    QStringList columns;
    QString orderBy;
    // Further SQL put into the statement as it is, without parameters, so it must begin with " and
    // " and hold no placeholder. It applies to both the ledger rows and the summary.
    QString extraCondition;
    // the summary grid's change text, or empty when it is the row's `type`
    QString change;
    // An aggregate such as `sum(nnum)` or `count(*)`, since ChildSummary places it in a grouped
    // select without wrapping it.
    QString quantity;   // the summary's quantity expression
    // A bare column name; ChildSummary puts the `sum()` around it.
    QString amount;     // the summary's amount column
};

// The seven change ledgers. Position c in `columns` fills cell c of the grid, so it must agree
// with caption c in ClearedSheet and with the indexes totalled in FillLedger. An empty entry keeps
// the following cells in place when the table has nothing for that caption.
const QList<Ledger> &Ledgers()
{
    // Built once and kept for the life of the program, which is why LedgerOf may hand out pointers
    // into it.
    static const QList<Ledger> ledgers = {
        {SheetDisposals, u"kb_mxlose"_s, u"dwbm"_s, u"aname"_s, u"dwname"_s,
         {u"aclassifyno"_s, u"code"_s, u"aname"_s, {}, u"abuydate"_s, u"nuseyear"_s, u"nnum"_s, u"nprice"_s,
          u"astyle"_s, u"adepartment"_s, u"acivil"_s, u"aremark"_s, u"dwbm"_s, u"dwname"_s},
         u" order by dwbm, aclassifyno"_s, {}, u"减少"_s, u"sum(nnum)"_s, u"nprice"_s},
        {SheetAdditions, u"kb_bmc"_s, u"dwbm"_s, u"name"_s, u"dwname"_s,
         {u"lb"_s, u"code"_s, u"name"_s, u"specify"_s, u"num"_s, u"total"_s, u"djdate"_s, u"abstract"_s, u"dwbm"_s,
          u"dwname"_s},
         u" order by dwbm, lb, djdate"_s, u" and coalesce(lb,'') not in ('小计:','小计','合计:')"_s, u"新增"_s,
         u"sum(num)"_s, u"total"_s},
        {SheetAdjustments, u"kb_bdk"_s, u"dwbm"_s, u"name"_s, u"dwname"_s,
         {u"sj"_s, u"name"_s, u"classifyno"_s, u"specify"_s, u"oldtotal"_s, u"newtotal"_s, u"total"_s, u"memo"_s, {}},
         u" order by dwbm, classify, sj"_s, {}, u"变动"_s, u"count(*)"_s, u"total"_s},
        {SheetVehicles, u"kb_tvehiclemxb"_s, u"comid"_s, u"dvname"_s, u"bzdw"_s,
         {u"type"_s, u"bddata"_s, u"dvname"_s, u"dvxh"_s, u"checode"_s, u"chepql"_s, u"buydate"_s, u"usedyear"_s,
          u"moneys"_s, u"remark"_s, u"comid"_s, u"bzdw"_s},
         u" order by comid, bddata"_s, {}, {}, u"count(*)"_s, u"moneys"_s},
        {SheetEquipment, u"kb_apparatus"_s, u"dwbm"_s, u"name"_s, u"dwname"_s,
         {u"type"_s, u"bddata"_s, u"name"_s, u"specify"_s, u"factory"_s, u"buydate"_s, u"price"_s, u"price"_s,
          u"price"_s, u"zprice"_s, u"jprice"_s, u"abstract"_s, u"dwbm"_s, u"dwname"_s},
         u" order by bddata"_s, {}, {}, u"count(*)"_s, u"price"_s},
        {SheetBuildings, u"kb_thousemxb"_s, u"comid"_s, u"hsname"_s, u"bzdw"_s,
         {u"type"_s, u"bddata"_s, u"hsname"_s, u"addr"_s, u"structure"_s, u"floor"_s, u"buildarea"_s, u"ifinput"_s,
          u"housecost"_s, u"ifcq"_s, u"housecard"_s, u"remark"_s, u"comid"_s, u"bzdw"_s},
         u" order by comid, bddata"_s, {}, {}, u"sum(buildarea)"_s, u"housecost"_s},
        {SheetLand, u"kb_tgroundmxb"_s, u"comid"_s, u"gdname"_s, u"bzdw"_s,
         {u"type"_s, u"bddata"_s, u"gdname"_s, u"groundadd"_s, u"ifcq"_s, u"groundadd"_s, u"bulidhouse"_s,
          u"usearea"_s, u"proportion"_s, u"ifinput"_s, u"groundcost"_s, {}, u"remark"_s, u"comid"_s, u"bzdw"_s},
         u" order by comid, bddata"_s, {}, {}, u"sum(bulidhouse)"_s, u"groundcost"_s},
    };
    return ledgers;
}

// Finds a ledger by sheet number with a linear search. Sheets without a change ledger, such as the
// class tables and the contacts, give a null pointer that the caller must test.
const Ledger *LedgerOf(int sheet)
{
    for (const Ledger &l : Ledgers())
        if (l.sheet == sheet)
            return &l;
    return nullptr;
}

// Eleven classes and the total, in class order. FillClassSheet replaces a caption with the
// received name once a row arrives for that line, so these show for lines that got no data.
const QStringList kElevenRows = {u"土地(平方米)"_s,       u"房屋及构筑物(平方米)"_s, u"通用设备"_s,
                                 u"专用设备"_s,           u"交通运输设备"_s,         u"电气设备"_s,
                                 u"电子产品通讯设备"_s,   u"仪器仪表及量具类"_s,     u"文艺体育设备"_s,
                                 u"图书文物及陈列品"_s,   u"家具及其他"_s,           u"  合计"_s};
// The same for six classes and the total; buildings come first here, which is why only class 01 is
// measured as an area in this table.
const QStringList kSixRows = {u"房屋及构筑物(平方米)"_s, u"专用设备"_s, u"一般设备"_s,   u"文物及陈列品"_s,
                              u"图书"_s,                 u"其他"_s,     u"  合计"_s};
// Ten captions: an empty-by-default first column, the class name, and eight figures that
// FillClassSheet writes from cell 2 on, in this order.
const QStringList kClassCaptions = {u"类别"_s,         u"资产名称"_s,     u"期初数量/面积"_s, u"期初金额"_s,
                                    u"本期增加数量"_s, u"本期增加金额"_s, u"本期减少数量"_s, u"本期减少金额"_s,
                                    u"期末数量/面积"_s, u"期末金额"_s};

// Turns a numeric code, counted from 1, into its text. The trimmed code must have exactly `width`
// characters: with width 2, "03" gives the third text, while "3" gives an empty string. Zero, text
// that is no number and a number beyond the list also give an empty string, so an unknown code
// leaves the field blank.
QString CodeText(const QString &code, const QStringList &texts, int width)
{
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > texts.size() || code.trimmed().size() != width)
        return {};
    return texts.at(n - 1);
}

// The rows of a unit's class table of the period, ordered by class.
QList<QVariantMap> ClassRows(const db::Database &db, const UnitScope &scope, const QString &table, const QString &unit,
                             const Period &period)
{
    // The scope's condition is added to the unit's own, so a unit outside the scope yields no rows
    // even when asked for by code.
    const SqlCondition where = SqlCondition{u" and dwbm=?"_s, {SqlText(unit)}} + PeriodCondition(period)
                               + scope.condition(u"dwbm"_s);
    // The order matters: FillClassSheet puts the rows into the grid by position, not by looking up
    // the class.
    return Select(db, u"select * from "_s + table, where, u" order by classify"_s);
}

// Writes the received class rows over the placeholder lines of ClearedSheet, the first row into
// the first line and so on. The name comes from the row together with its figures, so the two stay
// in step. Lines beyond the received rows keep their zeros.
void FillClassSheet(SheetGrid &grid, const QList<QVariantMap> &rows, bool eleven)
{
    // The grid is never extended: received rows beyond its 12 or 7 lines are ignored, which also
    // keeps the index below in range.
    const int last = int(grid.rows.size());
    for (int i = 0; i < rows.size() && i < last; ++i) {
        const QVariantMap &row = rows.at(i);
        QStringList &cells = grid.rows[i];
        const QString classify = row.value(u"classify"_s).toString().trimmed();
        // Classes counted in square metres get the unit added to their name: 01 in both tables,
        // and 02 in the eleven-class table only, where land and buildings are separate classes.
        const bool area = classify == u"01"_s || (eleven && classify == u"02"_s);
        cells[1] = row.value(u"name"_s).toString() + (area ? u"(平方米)"_s : QString());
        const QStringList values = {u"startnum"_s, u"starttotal"_s, u"addnum"_s, u"addtotal"_s,
                                    u"subnum"_s,   u"subtotal"_s,   u"endnum"_s, u"endtotal"_s};
        for (int c = 0; c < values.size(); ++c)
            cells[2 + c] = Shown(row.value(values.at(c)));
        // The closing amount is written a second time, with two decimals, replacing the shortest
        // form the loop has just put into cell 9. The six-class table keeps the shortest form.
        if (eleven)
            cells[9] = Money(row.value(u"endtotal"_s).toDouble());
    }
}

// Appends the period's rows of the given units to a grid from ClearedSheet, then writes the sums
// into its first row. The grid must already hold that total row, as the last step writes to
// `rows[0]` without testing for it.
void FillLedger(const db::Database &db, const UnitScope &scope, const Ledger &ledger, const QStringList &units,
                const Period &period, const QuickReportMarkSettings &marks, SheetGrid &grid)
{
    // Each column is selected once even when it fills several cells, as `price` does in three
    // cells of the equipment ledger. The row map is keyed by column name, so one copy serves them
    // all.
    QStringList selected;
    for (const QString &c : ledger.columns)
        if (!c.isEmpty() && !selected.contains(c))
            selected << c;
    // The marker is not shown in the grid, but ShownAmount needs it to decide whether the stored
    // amount is scaled.
    if (ledger.sheet == SheetAdditions)
        selected << u"bz"_s;
    // The `+` joins texts and parameters in the same order, so the placeholders stay matched to
    // their values. The `coalesce` keeps rows whose name is null, because a null compared with
    // `<>` would otherwise drop them.
    const SqlCondition where = InListCondition(ledger.unitColumn, units) + PeriodCondition(period)
                               + scope.condition(ledger.unitColumn)
                               + SqlCondition{u" and coalesce(%1,'')<>?"_s.arg(ledger.nameColumn), {kTotalRow}}
                               + SqlCondition{ledger.extraCondition, {}};
    const QList<QVariantMap> rows =
        Select(db, u"select "_s + selected.join(u","_s) + u" from "_s + ledger.table, where, ledger.orderBy);

    // One running sum for each column, whether numeric or not. Text that does not parse as a
    // number adds 0, and the switch further down picks the sums that mean something.
    QList<double> sums(ledger.columns.size(), 0.0);
    for (const QVariantMap &row : rows) {
        QStringList cells;
        for (int c = 0; c < ledger.columns.size(); ++c) {
            const QString &column = ledger.columns.at(c);
            cells << (column.isEmpty() ? QString() : Shown(row.value(column)));
            sums[c] += row.value(column).toDouble();
        }
        // The additions show the amount after the marker is applied, so both the cell and the sum
        // are corrected. With 200 stored and 50 shown, the loop above has added 200, and taking
        // off 200 and adding 50 leaves 50 in the sum.
        if (ledger.sheet == SheetAdditions) {
            const double shown = ShownAmount(row.value(u"total"_s).toDouble(), row.value(u"bz"_s).toString(), marks);
            cells[5] = Money(shown);
            sums[5] = sums[5] - row.value(u"total"_s).toDouble() + shown;
        }
        // An equipment row stands for one item. Cell 6 was filled from `price` only to hold the
        // place, and its total is the number of rows.
        if (ledger.sheet == SheetEquipment)
            cells[6] = u"1"_s;
        grid.rows << cells;
    }
    const int n = int(rows.size());
    // The appends above may move the list's storage, so a reference taken before the loop could be
    // left dangling.
    QStringList &total = grid.rows[0];   // taken once every row is in
    switch (ledger.sheet) {
    case SheetDisposals:
        total[6] = Money(sums[6]);
        total[7] = Money(sums[7]);
        break;
    case SheetAdditions:
        total[4] = Money(sums[4]);
        // Up to 15 significant digits without trailing zeros, which hides binary rounding: 0.1 +
        // 0.2 gives "0.3". With no rows the "0.00" of ClearedSheet stays.
        if (n > 0)
            total[5] = QString::number(sums[5], 'g', 15);
        break;
    case SheetVehicles:
        total[8] = Money(sums[8]);
        // This cell lies under the remarks column, so the count carries its own label.
        total[9] = u"数量:"_s + QString::number(n);
        break;
    case SheetEquipment:
        total[6] = QString::number(n);
        // Cell 7, the unit price, is left at "*" because a sum of unit prices is not shown; the
        // amount, increase and decrease are summed.
        for (int c : {8, 9, 10})
            total[c] = Money(sums[c]);
        break;
    case SheetBuildings:
        total[6] = Money(sums[6]);
        total[8] = Money(sums[8]);
        break;
    case SheetLand:
        // Total area, area used, shared area and book value; cell 9 between them is a yes/no
        // column and keeps its "*".
        for (int c : {6, 7, 8, 10})
            total[c] = Money(sums[c]);
        break;
    default:
        break;   // the adjustments' total line keeps its placeholders
    }
}

}  // namespace

// Indexed by sheet number, so the order must follow the sheet constants. SheetDocument takes the
// document name from here.
const QStringList &SheetCaptions()
{
    static const QStringList captions = {
        u"封面信息表"_s,           u"国有资产基本情况表"_s,       u"十一类增减表"_s,
        u"六类增减表"_s,           u"国有资产新增情况明细帐"_s,   u"国有资产处置情况明细帐"_s,
        u"国有资产变动调整明细帐"_s, u"土地变动明细帐"_s,         u"房屋建筑物变动明细帐"_s,
        u"交通工具变动明细帐"_s,   u"设备变动明细帐"_s,           u"工作联系一览表"_s,
        u"清查对比未报单位"_s,     u"全部清查单位快报报送情况"_s, u"省直116个主管厅局报送情况"_s};
    return captions;
}

// The list texts carry their own number: two spaces, then two digits. SheetOfListItem reads the
// number from that fixed place, so the start of an item must keep this shape.
const QStringList &SheetListItems()
{
    static const QStringList items = {
        u"  01、单位信息表"_s,         u"  02、国有资产基本情况表"_s,       u"  03、十一类增减表"_s,
        u"  04、六类增减表"_s,         u"  05、国有资产新增情况明细帐"_s,   u"  06、国有资产处置情况明细帐"_s,
        u"  07、国有资产变动调整明细帐"_s, u"  08、土地变动明细帐"_s,       u"  09、房屋构筑物表动明细帐"_s,
        u"  10、交通工具变动明细帐"_s, u"  11、设备变动明细帐"_s,           u"  12、人员工作一览表"_s,
        u"  13、对比清查未报单位"_s,   u"  14、全部清查单位快报报送情况"_s, u"  15、省直116个主管厅局报送情况"_s};
    return items;
}

// Reads the two digits after the leading spaces and counts from 0: "  05、…" gives 5 and so sheet
// 4. Text without a number there, or a number outside 1 to 15, gives -1.
int SheetOfListItem(const QString &item)
{
    bool ok = false;
    const int n = item.mid(2, 2).toInt(&ok);
    return ok && n >= 1 && n <= 15 ? n - 1 : -1;
}

// Titles exist for the sheets from the eleven-class table to the contacts and are indexed from the
// first of these; any other sheet gives an empty string. The spaces around the first title are
// trimmed by SheetDocument.
QString SheetPrintTitle(int sheet)
{
    static const QStringList titles = {u"              国有资产十一类增减表       "_s,
                                       u"国有资产六类增减表"_s,
                                       u"国有资产增加明细帐"_s,
                                       u"国有资产处置减少明细帐"_s,
                                       u"国有资产调整变动明细帐"_s,
                                       u"国有资产土地变动明细帐"_s,
                                       u"国有资产房屋变动明细帐"_s,
                                       u"资产交通工具变动明细帐"_s,
                                       u"国有资产设备变动明细帐"_s,
                                       u"工作联系一览表"_s};
    return sheet >= SheetElevenClass && sheet <= SheetContacts ? titles.at(sheet - SheetElevenClass) : QString();
}

// A range test, so it depends on the ledger sheets having consecutive numbers from the additions
// to the equipment.
bool IsLedgerSheet(int sheet)
{
    return sheet >= SheetAdditions && sheet <= SheetEquipment;
}

// Fourteen captions in the order in which LoadQuickReportSheets fills `cover`; a field added to
// one must be added to the other at the same place.
const QStringList &CoverCaptions()
{
    static const QStringList captions = {
        u"   单 位 名 称 (公章)："_s,   u"   单 位 统 一 代 码："_s, u"   上 级 单 位 代 码："_s,
        u"   单 位 负 责 人："_s,       u"   填         表      人："_s, u"   电    话    号    码："_s,
        u"   单    位    地    址："_s, u"   所    在    地    区："_s, u"   邮    政    编    码："_s,
        u"   报    送    日    期："_s, u"   会   计   制   度："_s,   u"   单 位 基 本 性 质"_s,
        u"   财 务 隶 属 关 系："_s,    u"   隶属关系（国家标准：部门标识代码）"_s};
    return captions;
}

namespace {

// One printed line of the basic-situation table: its number, its caption and the `kb_gdzcqkb`
// column with its value, empty for a line without a stored value.
struct ReceivedLine {
    int line;
    QString caption;
    QString column;
};

// Builds the sheet description from the line list, which serves both the cells on screen and the
// printed table.
report::Sheet MakeReceivedBasicSituationSheet()
{
    const QList<ReceivedLine> lines = {
        {1, u"一、固定资产变动情况："_s, u"gtzcbd"_s}, {2, u"（一）期初固定资产原值"_s, u"bd2"_s},
        {3, u"（二）期中增加"_s, u"bd3"_s}, {4, u"（三）期中减少"_s, u"bd4"_s},
        {5, u"（四）期末固定资产原值"_s, u"bd5"_s}, {6, u"其中：用外交支出和外事服务收入购建"_s, u"bd6"_s},
        {8, u"二、固定资产分类："_s, u"gtzcfl"_s}, {9, u"（一）按使用情况分："_s, u"fl9"_s},
        {10, u"1、在用固定资产"_s, u"fl10"_s}, {11, u"2、闲置固定资产"_s, u"fl11"_s},
        {14, u"（二）按经济用途分："_s, u"fl14"_s}, {15, u"1、房屋建筑物原值"_s, u"fl15"_s},
        {16, u"（1）办公用房"_s, u"fl16"_s}, {17, u"（2）职工宿舍"_s, u"fl17"_s},
        {18, u"（3）特殊业务用房"_s, u"fl18"_s}, {19, u"（4）附属用房及其他"_s, u"fl19"_s},
        {20, u"2、专用设备原值"_s, u"fl20"_s}, {21, u"3、一般设备原值"_s, u"fl21"_s},
        {22, u"其中：车辆"_s, u"fl22"_s}, {23, u"（1）小轿车"_s, u"fl23"_s},
        {24, u"（2）中型客车（旅行车）"_s, u"fl24"_s}, {25, u"（3）大客车"_s, u"fl25"_s},
        {26, u"（4）货车"_s, u"fl26"_s}, {27, u"（5）其他车辆"_s, u"fl27"_s},
        {28, u"4、文物陈列品原值"_s, u"fl28"_s}, {29, u"5、图书原值"_s, u"fl29"_s},
        {30, u"6、其他固定资产原值"_s, u"fl30"_s},
        {34, u"三、房屋建筑物面积合计（平方米）"_s, u"fw"_s}, {35, u"（一）办公用房"_s, u"fw35"_s},
        {36, u"（二）职工宿舍"_s, u"fw36"_s}, {37, u"（三）特殊业务用房"_s, u"fw37"_s},
        {38, u"（四）附属用房及其他"_s, u"fw38"_s}, {39, u"四、单位供暖面积（平方米）"_s, u"twgl"_s},
        {40, u"（一）集中供暖面积"_s, u"tw40"_s}, {41, u"其中：  职工宿舍"_s, u"tw41"_s},
        {42, u"办公用房"_s, u"tw42"_s}, {43, u"（二）自有锅炉承担的供暖面积"_s, u"tw43"_s},
        {44, u"其中：  职工宿舍"_s, u"tw44"_s}, {45, u"办公用房"_s, u"tw45"_s},
        {46, u"五、危房面积情况（平方米）："_s, u"wfmj"_s}, {47, u"（一）期初数"_s, u"wf47"_s},
        {48, u"（二）期中增加数"_s, u"wf48"_s}, {49, u"（三）期中减少数"_s, u"wf49"_s},
        {50, u"其中：期中修复数"_s, u"wf50"_s}, {51, u"（四）其末数"_s, u"wf51"_s},
        {52, u"六、单位负担费用的房改宿舍面积（平方米）"_s, u"fg"_s}, {53, u"七、单位机动车辆情况（辆）："_s, {}},
        {54, u"（一）机动车辆编制数"_s, {}}, {55, u"1、小轿车"_s, {}}, {56, u"2、中型客车（旅行车）"_s, {}},
        {57, u"3、大客车"_s, {}}, {58, u"4、货车"_s, {}}, {59, u"5、其他车辆"_s, {}},
        {60, u"（二）机动车辆实际数"_s, u"twcl"_s}, {61, u"1、小轿车"_s, u"cl61"_s},
        {62, u"2、中型客车（旅行车）"_s, u"cl62"_s}, {63, u"3、大客车"_s, u"cl63"_s},
        {64, u"4、货车"_s, u"cl64"_s}, {65, u"5、其他车辆"_s, u"cl65"_s},
        {66, u"八、专用仪器设备数量（台）"_s, u"zysl"_s}, {67, u"补充指标："_s, {}},
        {69, u"一、房屋建筑物日常开支费用合计"_s, u"fwkz"_s}, {70, u"（一）供暖费用"_s, u"kz70"_s},
        {71, u"其中：  办公用房"_s, u"kz72"_s}, {72, u"职工宿舍"_s, u"kz71"_s},
        {74, u"（二）日常维护费用"_s, u"kz74"_s}, {75, u"其中：  办公用房"_s, u"kz76"_s},
        {76, u"职工宿舍"_s, u"kz75"_s}, {78, u"（三）物业管理费"_s, u"kz78"_s},
        {79, u"其中：  办公用房"_s, u"kz80"_s}, {80, u"职工宿舍"_s, u"kz79"_s},
        {82, u"（四）水电费"_s, u"kz82"_s}, {83, u"其中：  办公用房"_s, u"kz83"_s},
        {85, u"（五）其他费用"_s, u"kz85"_s}, {86, u"其中：  办公用房"_s, u"kz87"_s},
        {87, u"职工宿舍"_s, u"kz86"_s},
    };
    report::Sheet sheet;
    sheet.title = u"国有资产基本情况表"_s;
    for (const ReceivedLine &l : lines) {
        sheet.lines << report::SheetLine{l.line, l.caption, {}, {}, false};
        if (l.column.isEmpty() && (l.line < 54 || l.line > 59))
            continue;
        report::SheetCell cell;
        cell.name = u"ed"_s + (l.column.isEmpty() ? QString::number(l.line) : l.column);
        cell.line = l.line;
        // A cell without a `stored` entry is the sign, for the functions below, that there is
        // nothing to read from the database.
        if (!l.column.isEmpty())
            cell.stored = QStringList{l.column};
        sheet.cells << cell;
    }
    const QString wide = u"项                  目"_s;
    sheet.blocks = {{1, 33, 0, {}, {u"金额"_s}, {}, u"项              目"_s},
                    {34, 33, 0, {}, {u"数量"_s}, {}, wide},
                    {67, 33, 0, {}, {u"金额"_s}, {}, wide}};
    return sheet;
}

}  // namespace

// Built on the first call and then shared, so callers may keep the reference.
const report::Sheet &ReceivedBasicSituationSheet()
{
    static const report::Sheet sheet = MakeReceivedBasicSituationSheet();
    return sheet;
}

// Maps the stored values to cell names. The row's keys must be lower case, as
// LoadQuickReportSheets makes them in `basicSituation`, because the column names are looked up in
// that form. A column missing from the row gives an empty text.
report::SheetCells ReceivedBasicSituationCells(const QMap<QString, QString> &row)
{
    report::SheetCells cells;
    for (const report::SheetCell &cell : ReceivedBasicSituationSheet().cells)
        if (!cell.stored.isEmpty())
            cells.insert(cell.name, row.value(cell.stored.first()));
    return cells;
}


// Gives the sheet as it looks without data. Class tables have all their lines with zeros and the
// total last; ledgers have one total line, first and fixed, below which FillLedger appends. The
// cover and the basic situation are not grids of this kind and come back empty.
SheetGrid ClearedSheet(int sheet)
{
    SheetGrid g;
    // The total line needs as many cells as there are captions, because FillLedger writes into it
    // by index.
    const auto ledger = [&g](const QStringList &captions, const QStringList &total) {
        g.captions = captions;
        g.rows = {total};
        g.fixedRows = 1;
    };
    switch (sheet) {
    case SheetElevenClass:
    case SheetSixClass: {
        g.captions = kClassCaptions;
        // An empty cell, the class name and eight zeros make the ten cells of `kClassCaptions`.
        for (const QString &name : sheet == SheetElevenClass ? kElevenRows : kSixRows)
            g.rows << (QStringList{QString(), name} + Repeat(u"0"_s, 8));
        g.markedRow = int(g.rows.size()) - 1;   // the total
        break;
    }
    case SheetAdditions:
        // Six cells and four stars match the ten captions. A "*" marks a column that is not
        // totalled; the zeros at 4 and 5 are the cells FillLedger overwrites.
        ledger({u"资产类别"_s, u"资产编号"_s, u"资产名称"_s, u"资产型号"_s, u"数量"_s, u"金额"_s, u"购买日期"_s,
                u"备注"_s, u"单位代码"_s, u"单位名称"_s},
               QStringList{u"   合 计："_s, u"*"_s, u"*"_s, u"*"_s, u"0"_s, u"0.00"_s} + Repeat(u"*"_s, 4));
        break;
    case SheetDisposals:
        // 1 + 5 + 2 + 4 + 2 cells make 14; the two zeros fall on cells 6 and 7, quantity and book
        // value, which are the ones summed.
        ledger({u"资产类别"_s, u"资产编号"_s, u"资产名称"_s, u"资产型号"_s, u"购买日期"_s, u"已使用年限"_s,
                u"数量(台/件)"_s, u"账面价值(元)"_s, u"处置方式"_s, u"批准机关"_s, u"批准文号"_s, u"备注"_s,
                u"单位代码"_s, u"单位名称"_s},
               QStringList{u"合 计："_s} + Repeat(u"*"_s, 5) + QStringList{u"0"_s, u"0"_s} + Repeat(u"*"_s, 4)
                   + QStringList{QString(), QString()});
        break;
    case SheetAdjustments:
        ledger({u"调整日期"_s, u"资产名称"_s, u"国标分类"_s, u"型号规格"_s, u"调整前原值"_s, u"调整后原值"_s,
                u"调整额"_s, u"调整原因"_s, u"备  注"_s},
               QStringList{u"   合 计："_s} + Repeat(u"*"_s, 3) + Repeat(u"0.00"_s, 3) + Repeat(u"*"_s, 2));
        break;
    case SheetLand:
        // A "|" in a caption separates a group heading from the column under it, here up to three
        // levels deep. The total line has 15 cells, with amounts at 6, 7, 8 and 10.
        ledger({u"变动情况"_s, u"变动日期"_s, u"土地名称"_s, u"地    址"_s, u"产权情况|是否办理产权"_s,
                u"产权情况|土地证号"_s, u"土地面积|总面积(平方米)"_s, u"土地面积|其中|使用面积(平方米)"_s,
                u"土地面积|其中|共有分摊面积(平方米)"_s, u"是否入账"_s, u"账面原值(元)"_s,
                u"土地取得方式(划拨/出让)"_s, u"备注  "_s, u"单位代码"_s, u"单位名称"_s},
               QStringList{QString(), QString(), u"合计"_s} + Repeat(u"*"_s, 3) + Repeat(u"0.00"_s, 3)
                   + QStringList{u"*"_s, u"0.00"_s, u"*"_s, u"*"_s, QString(), QString()});
        break;
    case SheetBuildings:
        ledger({u"变动情况"_s, u"变动日期"_s, u"房屋建筑名称"_s, u"座落地址"_s, u"结构"_s, u"层次"_s,
                u"建筑面积（平方米）"_s, u"是否入账"_s, u"账面原值（元）"_s, u"产权情况|是否办理产权"_s,
                u"产权情况|房产证号"_s, u"备注"_s, u"单位代码"_s, u"单位名称"_s},
               QStringList{QString(), QString(), u"  合计"_s} + Repeat(u"*"_s, 3)
                   + QStringList{u"0.00"_s, u"*"_s, u"0.00"_s} + Repeat(u"*"_s, 4) + QStringList{QString()});
        break;
    case SheetVehicles:
        ledger({u"变动情况"_s, u"变动日期"_s, u"        名       称"_s, u"    具体型号"_s, u"    牌照号码"_s,
                u"排气量(升)"_s, u" 购买日期"_s, u"已使用年限"_s, u"账面原值"_s, u"  备       注"_s, u"单位代码"_s,
                u"单位名称"_s},
               QStringList{u"合 计："_s} + Repeat(u"*"_s, 7) + QStringList{u"0"_s, u"0"_s, QString(), QString()});
        break;
    case SheetEquipment:
        // 1 + 5 + 2 + 3 + 3 cells make 14. Cell 6 takes the number of rows and cells 8 to 10 the
        // sums.
        ledger({u"变动情况"_s, u"变动日期"_s, u"设备名称"_s, u"设备型号"_s, u"厂家"_s, u"购买日期"_s, u"数量"_s,
                u"单价"_s, u"   发生金额"_s, u"     增加额"_s, u"     减少额"_s, u"    备    注"_s, u"单位代码"_s,
                u"单位名称"_s},
               QStringList{u"   合 计："_s} + Repeat(u"*"_s, 5) + QStringList{u"0"_s, u"*"_s} + Repeat(u"0.00"_s, 3)
                   + QStringList{u"*"_s, QString(), QString()});
        break;
    case SheetContacts:
        // No total line here: the contact rows are appended to an empty grid.
        g.captions = {u"  单位名称"_s, u"  单位统一代码"_s, u"  工作部门"_s, u" 工作部门负责人"_s, u"   联系人  "_s,
                      u"   联系电话"_s};
        break;
    default:
        break;
    }
    return g;
}

// The five columns of each ChildSummary row, in the same order.
const QStringList &ChildSummaryCaptions()
{
    static const QStringList captions = {u"单位编码"_s, u"单位名称"_s, u"变动情况"_s, u"数量"_s, u"金额"_s};
    return captions;
}

// Codes have one digit, from 1 to 4; "01" gives an empty text.
QString AccountingSystemText(const QString &code)
{
    return CodeText(code, {u"行政单位会计制度"_s, u"事业单位会计制度"_s, u"民间非营利组织会计制度"_s, u"其他"_s}, 1);
}

// Codes have two digits, "01" to "12", so the leading zero is required: "03" gives 行政机关 and "3"
// gives an empty text.
QString UnitNatureText(const QString &code)
{
    return CodeText(code,
                    {u"党的机关"_s, u"人大机关"_s, u"行政机关"_s, u"政协机关"_s, u"审判机关"_s, u"检察机关"_s,
                     u"民主党派机关"_s, u"参照公务员制度管理的事业单位和社会团体"_s, u"财政补助事业单位"_s,
                     u"经费自理事业单位"_s, u"其他社会团体"_s, u"企业化管理事业单位"_s},
                    2);
}

QString SubordinationText(const QString &code)
{
    return CodeText(code, {u"一级单位"_s, u"二级单位"_s, u"三级单位(含三级以下)"_s}, 1);
}

QString AdministrativeLevelText(const QString &code)
{
    return CodeText(code,
                    {u"中央级"_s, u"地（市）级"_s, u"地级直属乡"_s, u"地级直属镇"_s, u"县级"_s, u"县级直属乡"_s,
                     u"县级直属镇"_s},
                    1);
}

// Totals one ledger by unit for the units whose `updwdm` is the given parent, within the scope. A
// sheet without a ledger gives the captions and no rows.
SheetGrid ChildSummary(const db::Database &db, const UnitScope &scope, int sheet, const QString &parent,
                       const QString &year, const QString &quarter)
{
    SheetGrid grid;
    grid.captions = ChildSummaryCaptions();
    const Ledger *ledger = LedgerOf(sheet);
    if (!ledger)
        return grid;
    // the kind of change: the ledger's own word (program text), else the row's type
    const QString change = ledger->change.isEmpty() ? u"type"_s : u"'"_s + ledger->change + u"'"_s;
    // Where the kind of change is a column, it must be grouped too, giving one line for each unit
    // and type. Where it is a fixed word, there is one line for each unit.
    const QString groupBy = ledger->unitColumn + u","_s + ledger->unitNameColumn
                            + (ledger->change.isEmpty() ? u",type"_s : QString());
    SqlCondition where = SqlCondition{u" and updwdm=?"_s, {SqlText(parent)}} + PeriodCondition({year, quarter})
                         + scope.condition(ledger->unitColumn) + SqlCondition{ledger->extraCondition, {}};
    const QVariantList params = where.params;
    // The placeholders are all in the condition, so its parameters serve the whole statement. One
    // `arg` call fills all eight markers at once, so text already put in is not searched for
    // markers again. Names and expressions come from the Ledgers table, while the parent and the
    // period are bound as parameters.
    const QString sql = u"select %1 as code, %2 as name, %3 as kind, %4 as quantity, sum(%5) as amount from %6"
                        " where 1=1%7 group by %8 order by %1"_s.arg(ledger->unitColumn, ledger->unitNameColumn, change,
                                                                    ledger->quantity, ledger->amount, ledger->table,
                                                                    where.text, groupBy);
    for (const QVariantMap &row : db.rows(sql, params))
        grid.rows << QStringList{row.value(u"code"_s).toString(), row.value(u"name"_s).toString(),
                                 row.value(u"kind"_s).toString(), Shown(row.value(u"quantity"_s)),
                                 Shown(row.value(u"amount"_s))};
    return grid;
}

// Loads everything the quick-report window shows for one unit and quarter. The grids are first set
// to their placeholders, so a sheet for which nothing is found still has its captions.
LoadedSheets LoadQuickReportSheets(const db::Database &db, const UnitScope &scope, const SheetRequest &request)
{
    LoadedSheets loaded;
    for (int sheet = SheetElevenClass; sheet <= SheetContacts; ++sheet)
        loaded.grids.insert(sheet, ClearedSheet(sheet));
    // Without a unit, or with one outside the scope, the placeholders are returned before any
    // query is run.
    if (request.unit.isEmpty() || !scope.contains(request.unit))
        return loaded;
    const Period period{request.year(), request.quarter};

    // the cover: the own unit's, else the received one
    QVariantMap cover = db.row(u"select * from fmb where a7=?"_s, {request.unit});
    // The scope's text and parameters are added separately, in the same order, after the unit's
    // own placeholder.
    if (cover.isEmpty())
        cover = db.row(u"select * from kb_hzfmb where a7=?"_s + scope.condition(u"a7"_s).text,
                       QVariantList{request.unit} + scope.condition(u"a7"_s).params);
    // Read before the cover is filled in, because whether these rows exist decides the status
    // text; the same rows then fill the eleven-class sheet.
    const QList<QVariantMap> eleven = ClassRows(db, scope, u"kb_gz11zj"_s, request.unit, period);
    if (!cover.isEmpty()) {
        loaded.coverFound = true;
        const auto v = [&cover](const char *column) { return cover.value(QString::fromLatin1(column)).toString(); };
        QString status;
        // Three wordings, each with a form for no class rows. Other kinds than summary data speak
        // of 采集. For summary data, a unit that is named as the superior of some received cover
        // gets 汇总, and one without such units gets 上报.
        if (request.dataKind != kSummaryData)
            status = eleven.isEmpty() ? u"  (该单位数据未采集)"_s : u"  (该单位数据已采集)"_s;
        else if (db.scalar(u"select count(*) from kb_hzfmb where updwdm=?"_s, {request.unit}).toInt() > 0)
            status = eleven.isEmpty() ? u"  (该单位数据未汇总)"_s : u"  (该单位数据已汇总)"_s;
        else
            status = eleven.isEmpty() ? u"  (该单位数据未上报)"_s : u"  (该单位数据已上报)"_s;
        // In the order of CoverCaptions. The tenth entry, period and status together, is read back
        // by ShownSheetDocument for the printed report date.
        loaded.cover = {v("a1"), v("a7"), v("updwdm"), v("a2"), v("a3"), v("a6"), v("a4"), v("a13"), v("a8"),
                        request.yearText + request.quarter + status, AccountingSystemText(v("yl1")),
                        UnitNatureText(v("a10")), SubordinationText(v("a12")), AdministrativeLevelText(v("a11"))};
    }
    FillClassSheet(loaded.grids[SheetElevenClass], eleven, true);
    FillClassSheet(loaded.grids[SheetSixClass], ClassRows(db, scope, u"kb_gz6zj"_s, request.unit, period), false);

    QStringList units = request.shownUnits;
    // The selected unit is included even when the caller's list lacks it, and is not put in twice.
    if (!units.contains(request.unit))
        units.prepend(request.unit);
    const QuickReportMarkSettings marks = ReadQuickReportMarkSettings();
    // In the summary view the ledgers go into `childSummaries`, by `listUnit`, and their grids
    // stay at the placeholders; otherwise the grids are filled with the single rows.
    for (const Ledger &ledger : Ledgers()) {
        if (request.summaryView())
            loaded.childSummaries.insert(ledger.sheet,
                                         ChildSummary(db, scope, ledger.sheet, request.listUnit, period.year, period.quarter));
        else
            FillLedger(db, scope, ledger, units, period, marks, loaded.grids[ledger.sheet]);
    }

    // The grid shows the contacts of all the units in the list, unlike `contactsAsLoaded` below.
    const SqlCondition contacts = InListCondition(u"comid"_s, units) + PeriodCondition(period) + scope.condition(u"comid"_s);
    for (const QVariantMap &row :
         Select(db, u"select comname, comcode, depart, depman, linkman, tel from kb_tgzgluser"_s, contacts,
                u" order by comid"_s)) {
        QStringList cells;
        for (const char *column : {"comname", "comcode", "depart", "depman", "linkman", "tel"})
            cells << Shown(row.value(QString::fromLatin1(column)));
        loaded.grids[SheetContacts].rows << cells;
    }

    // Only the selected unit's rows, read by the same function that SaveContacts uses for its
    // comparison. They must go back unchanged as the request's `loaded` rows.
    loaded.contactsAsLoaded = UnitContacts(db, scope, request.unit, period.year, period.quarter);

    const QVariantMap basic =
        db.row(u"select * from kb_gdzcqkb where dwbm=? and nd=? and jd=?"_s + scope.condition(u"dwbm"_s).text,
               QVariantList{request.unit, period.year, period.quarter} + scope.condition(u"dwbm"_s).params);
    // Keys are put in lower case so that the column names in the line list match, however the
    // database spells them.
    for (auto it = basic.begin(); it != basic.end(); ++it)
        loaded.basicSituation.insert(it.key().toLower(), Shown(it.value()));
    return loaded;
}

// Removes one unit's rows for one quarter from the eleven received tables and returns how many
// went. The received cover goes too, but only once the unit has no rows left for any quarter.
DeletedQuarter DeleteReceivedQuarter(const db::Database &db, const UnitScope &scope, const QString &unit,
                                     const QString &year, const QString &quarter)
{
    // The check comes before the scope test, so that a missing selection gets its own message.
    if (unit.trimmed().isEmpty())
        throw Refusal(u"请先选择单位"_s);
    scope.require(unit);
    // Each table with its unit column, which is `dwbm` in some and `comid` in others. The cover
    // table is left out because its row is kept as long as any quarter remains.
    static const QList<std::pair<QString, QString>> tables = {
        {u"kb_gz11zj"_s, u"dwbm"_s},      {u"kb_gz6zj"_s, u"dwbm"_s},        {u"kb_gdzcqkb"_s, u"dwbm"_s},
        {u"kb_mxlose"_s, u"dwbm"_s},      {u"kb_apparatus"_s, u"dwbm"_s},    {u"kb_bmc"_s, u"dwbm"_s},
        {u"kb_bdk"_s, u"dwbm"_s},         {u"kb_tgroundmxb"_s, u"comid"_s},  {u"kb_tgzgluser"_s, u"comid"_s},
        {u"kb_tvehiclemxb"_s, u"comid"_s}, {u"kb_thousemxb"_s, u"comid"_s}};
    DeletedQuarter deleted;
    db::Transaction transaction(db, db::TransactionStart::Writing);
    for (const auto &[table, column] : tables)
        deleted.rows += db.execute(u"delete from %1 where %2=? and nd=? and jd=?"_s.arg(table, column),
                                   {unit, SqlText(year), SqlText(quarter)});
    // Counted without the period and after the deletes, inside the same transaction, so only rows
    // of other quarters are found. With two quarters received, deleting the first keeps the cover
    // and deleting the second removes it.
    int remaining = 0;
    for (const auto &[table, column] : tables)
        remaining += db.scalar(u"select count(*) from %1 where %2=?"_s.arg(table, column), {unit}).toInt();
    if (remaining == 0)
        deleted.coverDeleted = db.execute(u"delete from kb_hzfmb where a7=?"_s, {unit}) > 0;
    transaction.commit();
    return deleted;
}

// Reads one unit's contacts for a quarter as rows of six texts. Used for loading, for the check
// before saving and for reading back, so all three see values in the same form.
QList<QStringList> UnitContacts(const db::Database &db, const UnitScope &scope, const QString &unit,
                                const QString &year, const QString &quarter)
{
    scope.require(unit);
    static const QStringList columns{u"comname"_s, u"comcode"_s, u"depart"_s, u"depman"_s, u"linkman"_s, u"tel"_s};
    QList<QStringList> rows;
    // Sorting by all six columns gives equal data the same order each time, so two readings can be
    // compared row by row.
    for (const QVariantMap &row :
         Select(db, u"select "_s + columns.join(u',') + u" from kb_tgzgluser"_s,
                SqlCondition{u" and comid=?"_s, {unit}} + PeriodCondition({year, quarter}),
                u" order by "_s + columns.join(u','))) {
        QStringList cells;
        for (const QString &column : columns)
            cells << Shown(row.value(column));
        rows << cells;
    }
    return rows;
}

// Replaces the unit's contacts for the quarter with the request's rows. Lines that lack a required
// field are left out and returned as messages while the others are saved. As the old rows are
// deleted first, a line left out is no longer in the table afterwards.
QStringList SaveContacts(const db::Database &db, const UnitScope &scope, const ContactsRequest &request,
                         QList<QStringList> *saved)
{
    if (request.unit.trimmed().isEmpty())
        throw Refusal(u"请先选择单位"_s);
    scope.require(request.unit);
    const QStringList columns = {u"comname"_s, u"comcode"_s, u"depart"_s, u"depman"_s, u"linkman"_s, u"tel"_s,
                                 u"comid"_s,   u"bzdw"_s,    u"updwdm"_s, u"nd"_s,     u"jd"_s};
    // The captions cover the fields a user types, so a message about a value can use the heading
    // seen on screen.
    const FieldCaptions captions = {{u"comname"_s, u"单位名称"_s}, {u"comcode"_s, u"单位统一代码"_s},
                                    {u"depart"_s, u"工作部门"_s},  {u"depman"_s, u"工作部门负责人"_s},
                                    {u"linkman"_s, u"联系人"_s},   {u"tel"_s, u"联系电话"_s}};
    QStringList problems;
    QList<QVariantList> rows;
    for (int i = 0; i < request.rows.size(); ++i) {
        QStringList cells = request.rows.at(i);
        // Short rows are padded so that the six cells can be read by index; cells beyond the sixth
        // are ignored.
        while (cells.size() < 6)
            cells << QString();
        if (cells.at(0).trimmed().isEmpty() || cells.at(1).trimmed().isEmpty() || cells.at(2).trimmed().isEmpty()) {
            const bool blank = std::all_of(cells.begin(), cells.end(), [](const QString &c) { return c.trimmed().isEmpty(); });
            // A fully blank last line is passed over silently, as it is just an empty entry line.
            // A blank line further up, or a partly filled last one, is reported.
            if (i + 1 < request.rows.size() || !blank)
                problems << u"第 %1 行数据有问题！下面数据将继续保存！"_s.arg(i + 1);
            continue;
        }
        QVariantList values;
        for (int c = 0; c < 6; ++c)
            values << cells.at(c);
        // Unit, parent and period come from the request, not from the cells. With the six cells
        // they make eleven values, in the order of `columns`.
        values << request.unit << SqlText(request.unitName) << SqlText(request.parent) << SqlText(request.year)
               << SqlText(request.quarter);
        // All lines are checked before the transaction is opened, so this step is done before
        // anything is deleted.
        CheckRowValues(u"kb_tgzgluser"_s, columns, values, captions);
        rows << values;
    }
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const auto readNow = [&] { return UnitContacts(db, scope, request.unit, request.year, request.quarter); };
    // Compares the table's present rows with those the user started from. It must come before the
    // delete, and within the transaction, so that the state compared is the one replaced.
    RequireStillAsLoaded(db, {u"kb_tgzgluser"_s, {request.unit}, request.year + u'/' + request.quarter}, request.loaded,
                         readNow);
    db.execute(u"delete from kb_tgzgluser where comid=? and nd=? and jd=?"_s,
               {request.unit, SqlText(request.year), SqlText(request.quarter)});
    db::BatchInsert batch = db.batchInsert(u"kb_tgzgluser"_s, columns);
    for (const QVariantList &row : rows)
        batch.add(row);
    batch.finish();
    // Read after the batch is finished and before the commit, so the caller gets the rows in
    // stored form and order, ready to serve as `loaded` for the next save.
    if (saved)
        *saved = readNow();
    transaction.commit();
    return problems;
}

namespace {

// The parts shared by the printed documents: title, unit line and print time. Callers override
// single fields afterwards, as BasicSituationDocument does with the unit line.
report::TableDesign PrintDesign(const db::Database &db, const QString &unit, const QString &title)
{
    report::TableDesign design;
    design.title = title;
    design.unitLeft = PrintedUnitOf(db, unit).line();
    design.footerLeft = u"打印时间：{date} {time}"_s;
    return design;
}

}  // namespace

// Prints the cover as two columns, caption and content. Values are matched to the 13 captions by
// position, and a missing one prints as an empty cell.
report::LaidOutDocument CoverDocument(const db::Database &db, const QString &unit, const QStringList &cover)
{
    static const QStringList captions = {u"单位名称（盖章）"_s, u"单位统一代码："_s, u"上级单位代码："_s,
                                         u"单位负责人"_s,       u"填   报  人："_s,  u"电话号码："_s,
                                         u"单位地址："_s,       u"所在地区："_s,     u"邮政编码："_s,
                                         u"报送日期："_s,       u"会计制度："_s,     u"单位基本性质："_s,
                                         u"财务隶属关系"_s};
    report::TableDesign design = PrintDesign(db, unit, u"单位信息基本情况表"_s);
    design.columns = {report::tableColumn({}, {}, 60), report::tableColumn({}, {}, 125)};
    SheetGrid grid{{u"项目"_s, u"内容"_s}, {}};
    for (int i = 0; i < captions.size(); ++i)
        grid.rows << QStringList{captions.at(i), cover.value(i)};
    return report::SheetGridDocument(design, grid);
}

// Prints the basic-situation table from the database, not from the cells on screen. If no row is
// found, the captions and line numbers are still printed, with empty amounts.
report::LaidOutDocument BasicSituationDocument(const db::Database &db, const UnitScope &scope, const QString &unit,
                                               const QString &year, const QString &quarter)
{
    const QVariantMap row =
        db.row(u"select * from kb_gdzcqkb where dwbm=? and nd=? and jd=?"_s + scope.condition(u"dwbm"_s).text,
               QVariantList{unit, SqlText(year), SqlText(quarter)} + scope.condition(u"dwbm"_s).params);
    QVariantMap values;
    for (auto it = row.begin(); it != row.end(); ++it)
        values.insert(it.key().toLower(), it.value());
    report::TableDesign design = PrintDesign(db, unit, u"固 定 资 产 基 本 情 况 表"_s);
    design.paper.orientation = QPageLayout::Landscape;
    // Replaces the line set by PrintDesign with the unit name stored in the received row itself.
    design.unitLeft = u"编制单位："_s + values.value(u"dwname"_s).toString();
    design.unitRight = u"统计时间："_s + year + quarter + u"    金额单位：（元）"_s;
    design.columns = {report::tableColumn({}, {}, 120), report::tableColumn({}, {}, 20, Qt::AlignCenter),
                      report::tableColumn({}, {}, 60, Qt::AlignRight)};
    const report::Sheet &sheet = ReceivedBasicSituationSheet();
    SheetGrid grid{{u"项              目"_s, u"行次"_s, u"金额/数量"_s}, {}};
    for (const report::SheetLine &line : sheet.lines) {
        const report::SheetCell *cell = sheet.cellAt(line.number, 1);
        const bool stored = cell && !cell->stored.isEmpty();
        grid.rows << QStringList{line.caption, QString::number(line.number),
                                 stored ? Shown(values.value(cell->stored.first())) : QString()};
    }
    return report::SheetGridDocument(design, grid);
}

// Chooses the printing path for the sheet on screen: the cover from its shown values, the basic
// situation from the database, and any other sheet from its shown grid.
report::LaidOutDocument ShownSheetDocument(const db::Database &db, const UnitScope &scope, const ShownSheet &shown)
{
    // Rows are counted from 1, as on the cover, and the value is the second cell of the row. A
    // missing row or cell gives an empty text.
    const auto coverValue = [&shown](int row) { return shown.cover.value(row - 1).value(1); };
    if (shown.sheet == SheetCover) {
        QStringList values;
        // Thirteen values, as many as CoverDocument has captions; the fourteenth cover line is not
        // printed.
        for (int row = 1; row <= 13; ++row)
            values << coverValue(row);
        return CoverDocument(db, shown.unit, values);
    }
    if (shown.sheet == SheetBasicSituation)
        return BasicSituationDocument(db, scope, shown.unit, shown.year, shown.quarter);
    // Row 1 is the unit name and row 10 the report date with its status, which the line under the
    // title needs.
    return SheetDocument(db, shown.unit, shown.sheet, shown.grid, coverValue(1), coverValue(10));
}

QString UnreportedUnitsTitle(const QString &unitName, const QString &quarter)
{
    return unitName + u"  "_s + quarter + u" 下属未报单位名单"_s;
}

// Rows are read by position: name, code, head, finance head, telephone. The table's field names
// must equal those in the design's columns, since these link the two.
report::LaidOutDocument UnreportedUnitsDocument(const db::Database &db, const QString &unit, const QString &title,
                                                const QList<QStringList> &rows)
{
    report::TableDesign design = PrintDesign(db, unit, title);
    design.columns = {report::tableColumn(u"单位名称"_s, u"a1"_s, 60), report::tableColumn(u"单位代码"_s, u"dwdm"_s, 35),
                      report::tableColumn(u"单位负责人"_s, u"a2"_s, 30), report::tableColumn(u"财务负责人"_s, u"a3"_s, 30),
                      report::tableColumn(u"电话号码"_s, u"a6"_s, 35)};
    design.footerRight = u"共 %1 家"_s.arg(rows.size());
    report::ReportTable table({u"a1"_s, u"dwdm"_s, u"a2"_s, u"a3"_s, u"a6"_s});
    for (const QStringList &row : rows)
        table.appendRow({row.value(0), row.value(1), row.value(2), row.value(3), row.value(4)});
    report::LaidOutDocument document = report::layoutReport(report::tableReport(design), table);
    return document;
}

// Builds the unit and date line. The date is the first 14 GBK bytes of the cover's status text,
// where a Chinese character takes two: 2006年第一季度 is 4 + 5 × 2 = 14, so the collection status that
// follows is cut off.
QString SheetPrintUnitLine(int sheet, const QString &coverUnitName, const QString &coverStatus)
{
    const QString spaces(sheet == SheetElevenClass ? 135 : 136, QLatin1Char(' '));
    return u"填报单位："_s + coverUnitName + spaces + u"报表日期："_s + FromGbk(ToGbk(coverStatus).left(14));
}

// Reads margins, font size and direction. A value that is missing, not a number or out of range
// leaves the default of SheetPrintSettings in place, each setting on its own: a left margin of 60
// is ignored while a right margin of 10 is taken.
SheetPrintSettings ReadSheetPrintSettings()
{
    SheetPrintSettings s;
    const auto number = [](const char16_t *key, double &value, double low, double high) {
        bool ok = false;
        const double read = ReadIniStr({}, u"PRINTSETTINGS"_s, QString::fromUtf16(key)).trimmed().toDouble(&ok);
        if (ok && read >= low && read <= high)
            value = read;
    };
    number(u"左边距", s.left, 0, 50);
    number(u"右边距", s.right, 0, 50);
    number(u"上边距", s.top, 0, 50);
    number(u"下边距", s.bottom, 0, 50);
    number(u"字号", s.fontSize, 5, 20);
    const QString orientation = ReadIniStr({}, u"PRINTSETTINGS"_s, u"方向"_s).trimmed();
    // Only this exact word switches to portrait; anything else keeps the default direction.
    if (orientation == u"竖打"_s)
        s.landscape = false;
    return s;
}

// Prints a grid as shown, with the user's print settings. Title and subtitle are set over those of
// PrintDesign.
report::LaidOutDocument SheetDocument(const db::Database &db, const QString &unit, int sheet, const SheetGrid &grid,
                                      const QString &coverUnitName, const QString &coverStatus)
{
    const SheetPrintSettings settings = ReadSheetPrintSettings();
    report::TableDesign design = PrintDesign(db, unit, SheetPrintTitle(sheet));
    design.name = SheetCaptions().value(sheet);
    // under the title, the line of the unit and the report's period (its run of spaces narrowed)
    design.title = SheetPrintTitle(sheet).trimmed();
    // `simplified()` shrinks the run of 135 or 136 spaces to a single one.
    design.subtitle = SheetPrintUnitLine(sheet, coverUnitName, coverStatus).simplified();
    design.paper.orientation = settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // QMarginsF takes left, top, right, bottom, which is not the order in which the settings are
    // read.
    design.paper.margins = QMarginsF(settings.left, settings.top, settings.right, settings.bottom);
    design.fontSize = settings.fontSize;
    return report::SheetGridDocument(design, grid);
}

}  // namespace quorin::workbench
