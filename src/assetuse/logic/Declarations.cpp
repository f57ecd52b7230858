/*
 * Builds and handles the asset verification declarations of public institutions and administrative
 * units: the form's lines and sums, the grid they are edited on, the item list, the handling level
 * and the workbook sheets. Each report type has one layout, made once, and nearly everything else
 * takes it as a parameter. A stored declaration goes from the database through an empty headed
 * grid into its cells; sums run only when Recompute is called. Grids then become lists of 1-based
 * sheet cells, which either the preview or the workbook writer consumes. Cell names such as
 * "L17_9" tie layout, sums and grid together.
 */
#include "assetuse/logic/Declarations.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/data/OutOfScope.h"
#include "core/data/Refusal.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"
#include "office/XlsxWriter.h"
#include "report/Sheet.h"

using namespace Qt::StringLiterals;

namespace quorin::assetuse {

namespace {

// Two halves of 11 columns stand side by side, each with a label, a line number and nine values.
// Code below steps from one half to the other by adding 11, so this number and those steps must
// change together.
constexpr int kColumns = 22;

// One listed line of a form. The blanks are put before the label as indentation, which is how "其中"
// lines show as details of the line above. The label points to a string literal, so nothing has to
// own it.
struct LineText {
    int line;
    int blanks;
    const char16_t *label;
    LineKind kind;
};

// One recomputed line: values 1..lastValue of `target` are the sum of the `plus` lines less the
// `minus` lines; with copyWhenNoNumber, a term that is empty or no number gives the target the text
// of the first plus line (the net value of fixed assets). Value 9 of the `valueNine` lines is
// values 1 + 4 + 6 + 8 of the line.
struct Step {
    // Zero means that no line is summed and the step only carries valueNine.
    int target = 0;
    // Stops at 8 by default, because value 9 has its own formula across the line. Steps set it to
    // 9 where value 9 is to come from the other lines as well.
    int lastValue = 8;
    QList<int> plus;
    QList<int> minus;
    bool copyWhenNoNumber = false;
    QList<int> valueNine;
};

// Both ends are included: Range(30, 41) gives twelve lines.
QList<int> Range(int first, int last)
{
    QList<int> out;
    for (int n = first; n <= last; ++n)
        out.append(n);
    return out;
}

// The lines, their value cells placed on the grid and the sums of the steps, in order.
void DeclareSheet(DeclarationLayout &l, std::initializer_list<LineText> texts, const QList<Step> &steps)
{
    // The caller must have set the title and the line limits of the layout by now; they are read
    // here and when the cells are placed.
    l.title = l.declarationTitle;
    l.reading = report::CellReading::Figure;
    l.notANumber = report::NotANumber::Refused;
    l.notANumberMessage = u"%1的内容“%2”不是数字，表间计算已停止。"_s;
    QHash<int, LineText> given;
    for (const LineText &t : texts)
        given.insert(t.line, t);
    // Walks the numbers rather than the listed texts, so a number the list leaves out (22 or 24 of
    // the institution form) still gets its row, as a dashed line without label.
    for (int n = 1; n <= l.lastLine; ++n) {
        const auto it = given.constFind(n);
        const LineKind kind = it == given.constEnd() ? LineKind::Placeholder : it->kind;
        const QString label = it == given.constEnd() ? QString() : QString(it->blanks, u' ') + QString::fromUtf16(it->label);
        l.lines << report::SheetLine{n, label, {}, {}, kind == LineKind::Placeholder};
        // A placeholder gets no cells at all, so a sum must not name one of its values.
        if (kind == LineKind::Placeholder)
            continue;
        for (int k = 1; k <= 9; ++k) {
            report::SheetCell cell;
            cell.name = ValueCellName(n, k);
            cell.line = n;
            cell.column = k;
            // Value 9 is computed on every line that has cells, even where the other eight are
            // typed. That is why kindOf looks at value 1 to tell the kind of a line.
            cell.role = kind == LineKind::Computed || k == 9 ? report::CellRole::Computed : report::CellRole::Typed;
            cell.caption = u"第%1行“%2”栏"_s.arg(n).arg(ValueName(k));
            cell.gridColumn = l.valueColumn(n, k);
            cell.gridRow = l.gridRowOf(n);
            l.cells << cell;
        }
    }
    for (const Step &step : steps) {
        // The sums are appended in step order, and later steps read what earlier ones wrote. A
        // step's value 9 formulas come before its own line sum.
        for (int line : step.valueNine)
            l.sums << report::CrossSum{ValueCellName(line, 9),
                                       {ValueCellName(line, 1), ValueCellName(line, 4), ValueCellName(line, 6),
                                        ValueCellName(line, 8)}};
        if (step.target == 0)
            continue;
        for (int k = 1; k <= step.lastValue; ++k) {
            report::CrossSum sum;
            sum.total = ValueCellName(step.target, k);
            for (int line : step.plus)
                sum.parts << ValueCellName(line, k);
            for (int line : step.minus)
                sum.less << ValueCellName(line, k);
            sum.copiesFirstPart = step.copyWhenNoNumber;
            l.sums << sum;
        }
    }
}

// The lines of the half that are no placeholders.
QList<int> NotPlaceholders(std::initializer_list<LineText> texts, int first, int last)
{
    QList<int> out;
    for (const LineText &t : texts)
        if (t.line >= first && t.line <= last && t.kind != LineKind::Placeholder)
            out.append(t.line);
    // The texts happen to be listed by number, but the sort keeps the result ascending if one is
    // added out of place.
    std::sort(out.begin(), out.end());
    return out;
}

// The layout of the institution form, 28 lines on either side. The limits and titles are set first
// because DeclareSheet depends on them, and the list of texts is used both for the lines and for
// the value 9 steps.
DeclarationLayout InstitutionLayout()
{
    constexpr auto S = LineKind::Stored;
    constexpr auto C = LineKind::Computed;
    DeclarationLayout l;
    l.type = ReportType::Institution;
    l.caption = u"事业单位核实管理"_s;
    l.declarationTitle = u"事业单位资产核实申报表"_s;
    l.itemsTitle = u"事业单位申报处理资产损益、资金挂账事项明细表"_s;
    l.lastLeftLine = 28;
    l.lastLine = 56;
    // The verification views show the outside system's own labels, which differ; they keep their own list.
    const std::initializer_list<LineText> texts = {
        {1, 0, u"一、资产合计", C}, {2, 8, u"现金", S}, {3, 8, u"银行存款 ", S}, {4, 8, u"财政应返还额度", S},
        {5, 8, u"应收票据", S}, {6, 8, u"应收账款", S}, {7, 8, u"预付账款", S}, {8, 8, u"其他应收款", S},
        {9, 8, u"存货", S}, {10, 16, u"其中：材料", S}, {11, 28, u"产成品", S}, {12, 8, u"未完项目成本", S},
        {13, 8, u"对外投资", S}, {14, 16, u"其中：债券投资", S}, {15, 8, u"固定资产原值", S},
        {16, 16, u"减：累计折旧", S}, {17, 16, u"固定资产净值", C}, {18, 8, u"无形资产", S},
        {19, 16, u"其中：土地使用权", S}, {20, 8, u"其他资产", S}, {21, 8, u"资产清查待处理", LineKind::Placeholder},
        {23, 0, u"二、预拨工作支出合计", S}, {25, 0, u"三、地勘工作支出合计", S}, {28, 0, u"资产部类合计", C},
        {29, 0, u"四、负债合计", C}, {30, 8, u"借入款项", S}, {31, 8, u"应付票据", S}, {32, 8, u"应付账款", S},
        {33, 8, u"预收账款", S}, {34, 8, u"其他应付款", S}, {35, 8, u"应缴预算款", S}, {36, 8, u"应缴财政专户款", S},
        {37, 8, u"应交税金", S}, {38, 8, u"应付工资（离退休费）", S}, {39, 8, u"应付地方（部门）津贴补贴", S},
        {40, 8, u"应付其他个人收入", S}, {41, 8, u"其他负债", S}, {43, 0, u"五、净资产合计", C},
        {44, 8, u"事业基金", S}, {45, 8, u"其中：一般基金", S}, {46, 21, u"投资基金", S}, {47, 8, u"固定基金", S},
        {48, 8, u"专用基金", S}, {49, 8, u"事业结余", S}, {50, 8, u"经营结余", S}, {51, 8, u"其他净资产", S},
        {53, 0, u"六、预收下年补助", S}, {55, 0, u"七、地勘工作拨款", S}, {56, 2, u"负债部类合计", C},
    };
    DeclareSheet(l, texts, {
        {17, 9, {15}, {16}, true, {}},
        {1, 8, {2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 17, 18, 20}, {}, false, {}},
        {0, 9, {}, {}, false, NotPlaceholders(texts, 1, 28)},
        {28, 9, {1, 23, 25}, {}, false, {}},
        {29, 8, Range(30, 41), {}, false, {}},
        {43, 8, {44, 47, 48, 49, 50, 51}, {}, false, {}},
        {56, 8, {29, 43, 53, 55}, {}, false, {}},
        {0, 9, {}, {}, false, NotPlaceholders(texts, 29, 56)},
    });
    // Subject codes that do not begin with this are not looked up in the list below; HandlingClass
    // gives them class "01".
    l.subjectPrefix = u"sy"_s;
    using M = ClassCode::Match;
    // HandlingClass takes the first rule that hits, so a narrower rule would have to stand before
    // a wider one that overlaps it.
    l.classCodes = {
        {M::Exact, u"sykm101"_s, {}, u"02"_s}, {M::Exact, u"sykm102"_s, {}, u"02"_s},
        {M::TextRange, u"sykm105"_s, u"sykm110"_s, u"03"_s}, {M::Exact, u"sykm115"_s, {}, u"04"_s},
        {M::Exact, u"sykm116"_s, {}, u"04"_s}, {M::Exact, u"sykm117"_s, {}, u"05"_s},
        {M::Exact, u"sykm124"_s, {}, u"06"_s}, {M::Exact, u"sykm128"_s, {}, u"07"_s},
        {M::Prefix, u"sykm4"_s, {}, u"08"_s},
    };
    return l;
}

// The administrative form, built the same way with 15 lines on either side and its own subject
// codes.
DeclarationLayout AdministrativeLayout()
{
    constexpr auto S = LineKind::Stored;
    constexpr auto C = LineKind::Computed;
    DeclarationLayout l;
    l.type = ReportType::Administrative;
    l.caption = u"行政单位核实管理"_s;
    l.declarationTitle = u"行政单位资产核实申报表"_s;
    l.itemsTitle = u"行政单位申报处理资产损益、资金挂账事项明细表"_s;
    l.lastLeftLine = 15;
    l.lastLine = 30;
    const std::initializer_list<LineText> texts = {
        {1, 0, u"一、资产合计", C}, {2, 8, u"现金", S}, {3, 8, u"银行存款 ", S}, {4, 16, u"其中：外币存款", S},
        {5, 8, u"有价证券", S}, {6, 16, u"其中：国债", S}, {7, 8, u"暂存款", S}, {8, 8, u"库存材料", S},
        {9, 8, u"固定资产", S}, {10, 8, u"财政应返还额度", S}, {11, 8, u"其他资产", S},
        {12, 8, u"资产清查待处理", LineKind::Placeholder}, {14, 0, u"二、预拨下年经费", S},
        {15, 0, u"资产部类合计", C}, {16, 0, u"三、负债合计", C}, {17, 8, u"应缴预算款", S},
        {18, 8, u"应缴财政专户款", S}, {19, 8, u"暂存款", S}, {20, 8, u"应付工资（离退休费）", S},
        {21, 8, u"应付地方（部门）津贴补贴", S}, {22, 8, u"应付其他个人收入", S}, {24, 0, u"四、净资产合计", C},
        {25, 8, u"固定基金", S}, {26, 8, u"结余", S}, {28, 0, u"五、预收下年经费", S}, {30, 2, u"负债部类合计", C},
    };
    DeclareSheet(l, texts, {
        {1, 8, {2, 3, 5, 7, 8, 9, 10, 11}, {}, false, {}},
        {0, 9, {}, {}, false, NotPlaceholders(texts, 1, 15)},
        {15, 9, {1, 14}, {}, false, {}},
        {16, 8, Range(17, 22), {}, false, {}},
        {24, 8, {25, 26}, {}, false, {}},
        {30, 8, {16, 24, 28}, {}, false, {}},
        {0, 9, {}, {}, false, NotPlaceholders(texts, 16, 30)},
    });
    l.subjectPrefix = u"xz"_s;
    using M = ClassCode::Match;
    l.classCodes = {
        {M::Exact, u"xzkm101"_s, {}, u"02"_s}, {M::Exact, u"xzkm102"_s, {}, u"02"_s},
        {M::Exact, u"xzkm104"_s, {}, u"03"_s}, {M::Exact, u"xzkm103"_s, {}, u"05"_s},
        {M::Exact, u"xzkm105"_s, {}, u"04"_s}, {M::Exact, u"xzkm108"_s, {}, u"07"_s},
        {M::Prefix, u"xzkm3"_s, {}, u"08"_s},
    };
    return l;
}

// Gives an empty text outside the grid, so the sheet builders may run past the last row without
// checking.
QString Cell(const TextGrid &grid, int row, int col)
{
    if (row < 0 || row >= grid.size() || col < 0 || col >= grid.at(row).size())
        return {};
    return grid.at(row).at(col);
}

// Running number at the end of an item identifier ("D01-1-12" is 12); items without one last.
qlonglong RunningNumber(const QString &id)
{
    // Without a dash lastIndexOf gives -1 and the whole text is tried as the number, so "12" is 12
    // too.
    const qsizetype dash = id.lastIndexOf(u'-');
    bool ok = false;
    const qlonglong n = id.mid(dash + 1).trimmed().toLongLong(&ok);
    return ok ? n : std::numeric_limits<qlonglong>::max();
}

// A database null becomes an empty text.
QString TextOf(const QVariant &value)
{
    return db::isNullValue(value) ? QString() : value.toString();
}

DeclaredItem ItemOf(const QVariantMap &row)
{
    DeclaredItem item;
    item.id = TextOf(row.value(u"f_pjid"_s));
    item.name = TextOf(row.value(u"f_pjname"_s));
    const QVariant money = row.value(u"f_dpmoney"_s);
    // A null amount stays empty instead of turning into a zero, so an amount never entered can be
    // told from one that is nothing.
    item.amount = db::isNullValue(money) ? QString() : NumberText(money.toDouble());
    item.profitLoss = row.value(u"f_paltype"_s).toInt();
    item.classCode = TextOf(row.value(u"f_assetstype"_s));
    item.className = TextOf(row.value(u"f_assetstypename"_s));
    item.evidenceId = TextOf(row.value(u"f_evidenceid"_s));
    item.evidenceCount = TextOf(row.value(u"f_evidencecnt"_s));
    item.memo = TextOf(row.value(u"f_memo"_s));
    item.handling = TextOf(row.value(u"f_dpltype"_s));
    return item;
}

// The number the report type has in F_RPITYPE of the declaration lines and in F_RPTTYPE of the
// items.
int TypeCode(const DeclarationLayout &layout)
{
    return layout.type == ReportType::Institution ? 1 : 0;
}

// The unit's items under the extra condition, read within the budget.
QList<DeclaredItem> ReadItems(const db::Database &db, const DeclarationLayout &layout, const QString &unitCode,
                              const QString &condition, const QVariantList &params)
{
    // The count and the read share this text and its parameters, so the limit is checked against
    // exactly the rows asked for. The extra condition comes last, and its parameters must follow
    // the type and the unit in the same order.
    const QString where = u" from TZC_HSMX where F_RPTTYPE=? and F_DWID=?"_s + condition;
    const QVariantList bound = QVariantList{TypeCode(layout), unitCode} + params;
    // Counted before anything is read, so a unit over the limit is refused whole and never shown
    // with a shortened list.
    const qlonglong count = db.scalar(u"select count(*)"_s + where, bound).toLongLong();
    if (count > kMaxDeclaredItems)
        throw Refusal(u"单位%1的申报事项有%2条，超过可读的%3条，未能读取。"_s.arg(unitCode).arg(count).arg(kMaxDeclaredItems));
    QList<DeclaredItem> items;
    for (const QVariantMap &row : db.rows(u"select *"_s + where, bound))
        items.append(ItemOf(row));
    return items;
}

}  // namespace

// The kind is not kept in the layout but worked out from what DeclareSheet left there: an unknown
// or dashed line is a placeholder, otherwise the role of value 1 decides.
LineKind DeclarationLayout::kindOf(int line) const
{
    const report::SheetLine *l = this->line(line);
    if (!l || l->dashed)
        return LineKind::Placeholder;
    const report::SheetCell *first = cell(ValueCellName(line, 1));
    return first && first->role == report::CellRole::Computed ? LineKind::Computed : LineKind::Stored;
}

// The caption keeps its leading blanks; an unknown number gives an empty text.
QString DeclarationLayout::labelOf(int line) const
{
    const report::SheetLine *l = this->line(line);
    return l ? l->caption : QString();
}

QString ValueCellName(int line, int k)
{
    return u"L%1_%2"_s.arg(line).arg(k);
}

// Each call returns a reference to one of two function-local statics, built together at the first
// call and kept until the program ends, so callers may hold on to it.
const DeclarationLayout &LayoutOf(ReportType type)
{
    static const DeclarationLayout institution = InstitutionLayout();
    static const DeclarationLayout administrative = AdministrativeLayout();
    return type == ReportType::Institution ? institution : administrative;
}

// The blanks centre the dashes in the grid cell; DeclarationSheetOf trims them away for the sheet.
QString PlaceholderText()
{
    return QString(7, u' ') + u"- - -"_s + QString(9, u' ');
}

// Counts from 1, like the values themselves, and gives an empty text for any other number.
QString ValueName(int k)
{
    static const QStringList names = {u"帐面数"_s,     u"增加"_s,       u"减少"_s,       u"单位已处理"_s, u"单位待处理"_s,
                                      u"主管已处理"_s, u"主管待处理"_s, u"申报处理"_s, u"申报核实数"_s};
    return k >= 1 && k <= names.size() ? names.at(k - 1) : QString();
}

// Makes the grid that PlaceLine fills: four heading rows, then the lines with label and number,
// left and right half next to each other. Value cells start empty and those of dashed lines get
// the placeholder text.
TextGrid EmptyDeclarationGrid(const DeclarationLayout &layout)
{
    TextGrid grid;
    for (int r = 0; r < layout.gridRows(); ++r)
        grid.append(QStringList(kColumns, QString()));
    // Both halves have the same headings, shifted by 11 columns. Only the column numbers run on: 1
    // to 9 on the left, 10 to 18 on the right.
    for (int half = 0; half < 2; ++half) {
        const int c = half * 11;
        grid[0][c] = u"项   目"_s;
        grid[0][c + 1] = u"行           次"_s;
        grid[0][c + 2] = u"帐    面    数"_s;
        grid[0][c + 3] = u"变    动    数"_s;
        grid[1][c + 3] = u"增         加"_s;
        grid[1][c + 4] = u"减         少"_s;
        grid[0][c + 5] = u"处    理    数"_s;
        grid[1][c + 5] = u"单位处理数"_s;
        grid[2][c + 5] = u"已处理"_s;
        grid[2][c + 6] = u"待处理"_s;
        grid[1][c + 7] = u"主管处理数"_s;
        grid[2][c + 7] = u"已处理"_s;
        grid[2][c + 8] = u"待处理"_s;
        grid[1][c + 9] = u"申报处理"_s;
        grid[0][c + 10] = u"申报核实数"_s;
        grid[3][c] = QString(16, u' ') + u"栏        次"_s;
        for (int k = 1; k <= 9; ++k)
            grid[3][c + 1 + k] = QString::number(half * 9 + k);
    }
    for (const report::SheetLine &line : layout.lines) {
        const int row = layout.gridRowOf(line.number);
        const int c = layout.isRight(line.number) ? 11 : 0;
        grid[row][c] = line.caption;
        grid[row][c + 1] = QString::number(line.number);
        if (line.dashed)
            for (int k = 1; k <= 9; ++k)
                grid[row][c + 1 + k] = PlaceholderText();
    }
    return grid;
}

// Puts the nine values of one line into the grid, as given and without summing. A number outside
// the form or a dashed line changes nothing and returns false; a list shorter than nine leaves the
// remaining values empty.
bool PlaceLine(const DeclarationLayout &layout, TextGrid &grid, int line, const QStringList &amounts)
{
    if (line < 1 || line > layout.lastLine || layout.kindOf(line) == LineKind::Placeholder)
        return false;
    report::SheetCells cells;
    for (int k = 1; k <= 9; ++k)
        cells.insert(ValueCellName(line, k), amounts.value(k - 1));
    report::PutGridCells(layout, cells, grid);
    return true;
}

// Runs the layout's sums over the grid in place. An empty result means they ran through; otherwise
// it holds the message that stopped them, such as that for a cell whose text is no number.
std::optional<QString> Recompute(const DeclarationLayout &layout, TextGrid &grid)
{
    QString stopped;
    report::RunGridSums(layout, grid, &stopped);
    if (stopped.isEmpty())
        return std::nullopt;
    return stopped;
}

// Turns a subject code into the class code of the handling limits. An empty code, or one with the
// form's prefix that no rule covers, gives an empty text, which SuggestHandling takes as the
// unit's own handling.
QString HandlingClass(const DeclarationLayout &layout, const QString &code)
{
    if (code.isEmpty())
        return {};
    if (!code.startsWith(layout.subjectPrefix))
        return u"01"_s;
    for (const ClassCode &c : layout.classCodes) {
        // The range compares texts, not numbers: "sykm107" lies between "sykm105" and "sykm110"
        // and gives class "03". It works because the codes have the same length up to the subject
        // number.
        const bool hit = c.match == ClassCode::Match::Exact    ? code == c.from
                         : c.match == ClassCode::Match::Prefix ? code.left(c.from.size()) == c.from
                                                               : code >= c.from && code <= c.to;
        if (hit)
            return c.classCode;
    }
    return {};
}

// Suggests who handles an item, or nothing when that can't be decided. The limits come through a
// callback, which is not called when the code has no class; in that case the amount isn't looked
// at either.
std::optional<QString> SuggestHandling(const DeclarationLayout &layout, const QString &code, const QString &amount,
                                       const std::function<LimitLookup(const QString &classCode)> &lookup)
{
    const QString own = u"单位自处理"_s;
    const QString classCode = HandlingClass(layout, code);
    if (classCode.isEmpty())
        return own;
    const LimitLookup found = lookup(classCode);
    if (found.tableMissing)
        return std::nullopt;
    const std::optional<double> value = FigureIn(amount);
    if (!value)
        return std::nullopt;
    // Losses may carry a minus sign; the size alone decides.
    const double a = std::abs(*value);
    // Tested before the limit is needed, so amounts from 50000 up get an answer even for a class
    // without a limit row.
    if (a >= 50000)
        return u"财政部门处理"_s;
    if (!found.limit)
        return std::nullopt;
    const HandlingLimit &limit = *found.limit;
    const QString flag = limit.isAmount.trimmed();
    // The flag decides the amount that equals the limit. With a limit of 5000 and an amount of
    // 5000, flag "1" gives the supervising department and flag "0" the unit itself. Any other flag
    // leads to the department whatever the amount.
    if ((flag == u"1"_s && a < limit.amount) || (flag == u"0"_s && a <= limit.amount))
        return own;
    return u"主管部门处理"_s;
}

QString ProfitLossText(int paltype)
{
    return paltype == 1 ? u"盘盈"_s : paltype == 2 ? u"盘亏"_s : u"挂账"_s;
}

QString HandlingText(const QString &dpltype)
{
    const QString t = dpltype.trimmed();
    return t == u"1"_s ? u"单位自处理"_s : t == u"2"_s ? u"主管部门处理"_s : u"财政部门处理"_s;
}

// Sorts in place by running number, so "D01-1-9" comes before "D01-1-12", which a text comparison
// would turn round. With byHandling the handling level goes first. Equal numbers, including items
// without one, fall back to the whole identifier.
void OrderItems(QList<DeclaredItem> &items, bool byHandling)
{
    std::stable_sort(items.begin(), items.end(), [byHandling](const DeclaredItem &a, const DeclaredItem &b) {
        if (byHandling && a.handling != b.handling)
            return a.handling < b.handling;
        const qlonglong na = RunningNumber(a.id);
        const qlonglong nb = RunningNumber(b.id);
        return na != nb ? na < nb : a.id < b.id;
    });
}

// Heading row, one row per item and one empty row at the end, so n items give n + 2 rows.
// ItemSheetOf picks its columns by position and counts the rows, so it must follow any change
// here.
TextGrid ItemGrid(const QList<DeclaredItem> &items)
{
    TextGrid grid;
    grid.append({QString(), u"项   目"_s, u"行 次"_s, u"申报损益金额"_s, u"损益类型（盘盈/盘亏/挂账）"_s,
                 u"资产分类代码(双击表格)"_s, u"资产分类名称"_s, u"证据索引编号"_s, u"证据数量"_s, u"备  注"_s,
                 u"处置类型"_s});
    for (int k = 0; k < items.size(); ++k) {
        const DeclaredItem &it = items.at(k);
        grid.append({QString(), it.name, QString::number(k + 1), it.amount, ProfitLossText(it.profitLoss),
                     it.classCode, it.className, it.evidenceId, it.evidenceCount, it.memo, HandlingText(it.handling)});
    }
    grid.append(QStringList(11, QString()));
    return grid;
}

// Lays the declaration grid out as sheet cells. Title and unit take rows 1 and 2, the four heading
// rows follow, and line i of the left half, with its neighbour on the right, stands in row i + 6.
DeclarationSheet DeclarationSheetOf(const DeclarationLayout &layout, const TextGrid &grid, const QString &unitName)
{
    DeclarationSheet sheet;
    sheet.name = layout.declarationTitle;
    const QString unit = u"填报单位："_s + unitName;
    sheet.cells.append({1, 1, layout.declarationTitle});
    sheet.cells.append({2, 1, unit});
    sheet.cells.append({2, 12, unit});
    // Headings of our own layout: rows 3 to 6 carry the grid's heading rows 0 to 3.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (const QString t = Cell(grid, r, c).trimmed(); !t.isEmpty())
                sheet.cells.append({r + 3, c + 1, t});
    for (int i = 1; i <= layout.lastLeftLine; ++i) {
        const int row = i + 3;
        for (int half = 0; half < 2; ++half) {
            const int c = half * 11;
            for (int col = c; col <= c + 10; ++col)
                sheet.cells.append({i + 6, col + 1, Cell(grid, row, col).trimmed()});
        }
    }
    // Leaves one row free under the last line: 28 left lines end in row 34 and the signatures
    // stand in row 36.
    sheet.cells.append({layout.lastLeftLine + 8, 1, u"单位负责人：                    填表人：                    填表日期："_s});
    return sheet;
}

DeclarationSheet ItemSheetOf(const DeclarationLayout &layout, const TextGrid &items, const QString &unitName)
{
    DeclarationSheet sheet;
    sheet.name = layout.itemsTitle.left(31);
    sheet.cells.append({1, 1, layout.itemsTitle});
    sheet.cells.append({2, 1, u"填报单位："_s + unitName});
    // Grid columns that go on the sheet. The empty first one, the class code (5) and the handling
    // type (10) stay out.
    static const QList<int> shown = {1, 2, 3, 4, 6, 7, 8, 9};
    for (int j = 0; j < shown.size(); ++j)
        sheet.cells.append({4, j + 1, Cell(items, 0, shown.at(j))});
    const int rows = int(items.size());
    // Rows counts the heading and the closing empty row too. With 20 items there are 22 rows, 7
    // are inserted, the body ends in row 26 and the footer moves from 20 to 27. Up to 15 rows the
    // body ends by row 19 and nothing moves.
    sheet.insertedRows = rows >= 16 ? rows - 15 : 0;
    for (int i = 1; i <= rows; ++i)
        for (int j = 0; j < shown.size(); ++j)
            sheet.cells.append({i + 4, j + 1, Cell(items, i, shown.at(j)).trimmed()});
    // The footer of the sheet stands at row 20; inserted rows push it down.
    sheet.cells.append({20 + sheet.insertedRows, 1, u"单位负责人：                    填表人：                    填表日期："_s});
    return sheet;
}

// Turns either sheet into a printable table with the spreadsheet's column letters as captions. The
// size comes from the furthest cell used, and a sheet without cells still counts as one row and
// column.
report::LaidOutDocument SheetPreviewDocument(const DeclarationSheet &sheet)
{
    report::SheetGrid grid;
    int columns = 1;
    int rows = 1;
    for (const WorkbookCell &cell : sheet.cells) {
        columns = std::max(columns, cell.col);
        rows = std::max(rows, cell.row);
    }
    for (int c = 1; c <= columns; ++c)
        grid.captions << ExcelColName(c);
    // the title stands above the table; the rows below it as the sheet holds them
    for (int r = 2; r <= rows; ++r)
        grid.rows.append(QStringList(columns, QString()));
    QString title;
    // Row 1 becomes the title, so sheet row 2 is index 0 of the table, hence the 2 taken off the
    // row and the 1 off the column.
    for (const WorkbookCell &cell : sheet.cells) {
        if (cell.row == 1)
            title = cell.text;
        else
            grid.rows[cell.row - 2][cell.col - 1] = cell.text;
    }
    // A spreadsheet lets a long label run on over the empty cells to its right; the preview's cells
    // clip, so a label of parts set apart by spaces (the signature line) puts each part into every
    // other cell to its right, when those are empty.
    static const QRegularExpression gap(u"\\s{4,}"_s);
    for (QStringList &row : grid.rows)
        for (int c = 0; c < row.size(); ++c) {
            const QStringList parts = row.at(c).split(gap, Qt::SkipEmptyParts);
            // Three parts starting in the first column go to columns 1, 3 and 5. Cells with fewer
            // than two parts, or too near the right edge, stay as they are.
            const int last = c + 2 * (int(parts.size()) - 1);
            if (parts.size() < 2 || last >= row.size())
                continue;
            bool free = true;
            // The cells in between must be empty as well. The heading "帐    面    数" stays whole
            // because its neighbour is filled.
            for (int k = c + 1; k <= last; ++k)
                free = free && row.at(k).isEmpty();
            if (!free)
                continue;
            for (int k = 0; k < parts.size(); ++k)
                row[c + 2 * k] = parts.at(k);
        }
    report::TableDesign design;
    design.title = title;
    design.paper.orientation = QPageLayout::Landscape;
    design.fontSize = 7;
    // The width tells the two sheets apart: the item sheet has 8 columns and keeps the common
    // design.
    if (columns == kColumns) {
        // the declaration page: eighteen amounts across the page beside two label and two line
        // columns; the labels and line numbers take what they need and the amounts the rest, in a
        // smaller type, so that seven-figure amounts are not cut
        design.fontSize = 5.5;
        const double label = 16, line = 4;
        // Two labels and two line numbers take 40 of the width, and the other 18 columns share the
        // rest equally; a content width of 270 would leave about 12.8 for each.
        const double amount = (design.paper.contentWidth() - 2 * (label + line)) / (kColumns - 4);
        for (int c = 0; c < kColumns; ++c) {
            const int inHalf = c % 11;
            design.columns << report::tableColumn(QString(), QString(),
                                                  inHalf == 0 ? label : inHalf == 1 ? line : amount);
        }
    }
    return report::SheetGridDocument(design, grid);
}

QString CalculatorProgram()
{
    return ConfiguredProgram(u"计算器"_s, u"gnome-calculator"_s);
}

// Writes the cells to a workbook at the path. The footer's row already includes insertedRows, so
// nothing is shifted here. Amounts go in as texts.
void WriteSheet(const DeclarationSheet &sheet, const QString &path)
{
    office::XlsxWriter writer(path);
    // Spreadsheets allow at most 31 characters in a sheet name.
    QString name = sheet.name.left(31);
    const int s = writer.addSheet(name);
    writer.setPage(s, office::XlsxWriter::Paper::A4, true);
    // Sheet cells count from 1, the writer from 0. Empty cells are skipped and so get no border.
    for (const WorkbookCell &cell : sheet.cells)
        if (!cell.text.isEmpty())
            writer.writeString(s, cell.row - 1, cell.col - 1, cell.text, office::CellStyle::Border);
    writer.save();
}

namespace {

// The unit whose declaration is read must be the operator's; a refusal names it.
void RequireDeclarationUnit(const db::Database &db, const UnitScope &scope, const QString &unitCode)
{
    if (scope.contains(unitCode))
        return;
    // Without a code there is no unit to name, so the general text is used.
    if (unitCode.trimmed().isEmpty())
        throw Refusal(UnitScope::outOfScopeText());
    // An unknown unit has no name; the outer trim then leaves the code alone in the message.
    const QString name = KnownUnitName(db, unitCode).value_or(QString()).trimmed();
    throw Refusal(OutOfScopeText((unitCode.trimmed() + u' ' + name).trimmed()));
}

}  // namespace

Declaration LoadDeclaration(const db::Database &db, const UnitScope &scope, const DeclarationLayout &layout,
                            const QString &unitCode)
{
    // Checked before any row of the unit is read.
    RequireDeclarationUnit(db, scope, unitCode);
    // Lines and items are read in one transaction, so that they belong to the same state of the
    // unit's declaration.
    db::Transaction tx(db);
    Declaration out;
    out.grid = EmptyDeclarationGrid(layout);
    // The order is that of values 1 to 9 in ValueName; PlaceLine goes by position, so a swapped
    // column would land under the wrong heading.
    static const QStringList amountColumns = {u"f_bookvalue"_s,   u"f_chkincrease"_s, u"f_chkreduce"_s,
                                              u"f_unitarddpl"_s,  u"f_unitwaitdpl"_s, u"f_deptarddpl"_s,
                                              u"f_deptwaitdpl"_s, u"f_reqdpl"_s,      u"f_verdpl"_s};
    for (const QVariantMap &row : db.rows(u"select * from TZC_HSHZ where F_RPITYPE=? and F_DWID=?"_s,
                                          {TypeCode(layout), unitCode})) {
        QStringList amounts;
        for (const QString &column : amountColumns)
            amounts << TextOf(row.value(column));
        // The result is ignored on purpose of reading on: a row whose number is outside the form
        // or dashed is passed over. Totals appear as stored, since nothing is recomputed here.
        PlaceLine(layout, out.grid, row.value(u"f_row"_s).toInt(), amounts);
    }
    out.items = ReadItems(db, layout, unitCode, {}, {});
    OrderItems(out.items, true);
    tx.commit();
    return out;
}

QList<DeclaredItem> FilteredItems(const db::Database &db, const UnitScope &scope, const DeclarationLayout &layout,
                                  const QString &unitCode, const QString &handlingFilter,
                                  const QString &profitLossFilter)
{
    RequireDeclarationUnit(db, scope, unitCode);
    // Only the first character of a filter text counts: one beginning with "2" filters by 2.
    // Anything but 1, 2 or 3, an empty text included, means no filter on that column.
    const auto picked = [](const QString &text) {
        const QString first = text.left(1);
        return first == u"1"_s || first == u"2"_s || first == u"3"_s ? first : QString();
    };
    QString condition;
    QVariantList params;
    if (const QString h = picked(handlingFilter); !h.isEmpty()) {
        condition += u" and F_DPLTYPE=?"_s;
        // Bound as text here and as a number below, following the types of the two columns.
        params << h;
    }
    if (const QString p = picked(profitLossFilter); !p.isEmpty()) {
        condition += u" and F_PALTYPE=?"_s;
        params << p.toInt();
    }
    db::Transaction tx(db);
    QList<DeclaredItem> items = ReadItems(db, layout, unitCode, condition, params);
    tx.commit();
    // By running number only, unlike LoadDeclaration, which groups by handling level first.
    OrderItems(items, false);
    return items;
}

// Reads the limit that SuggestHandling weighs an amount against. A missing table and a missing row
// are told apart, because the first stops the suggestion altogether while the second still lets
// large amounts be decided.
LimitLookup ReadHandlingLimit(const db::Database &db, const DeclarationLayout &layout, const QString &classCode)
{
    if (!db::TableExists(db, u"TZC_ZCFL"_s))
        return {true, std::nullopt};
    // institutions read the rows of every type but the administrative units', and the other way round
    const QVariantMap row = db.row(u"select F_JE, F_isje from TZC_ZCFL where F_DPLBM='2' and F_RPTTYPE<>? and F_ZCFLBM=?"_s,
                                   {layout.type == ReportType::Institution ? 0 : 1, classCode});
    if (row.isEmpty())
        return {false, std::nullopt};
    // A limit that is empty or no number counts as no limit, not as zero, which would send nearly
    // every amount to the department.
    const std::optional<double> amount = FigureIn(TextOf(row.value(u"f_je"_s)));
    if (!amount)
        return {false, std::nullopt};
    return {false, HandlingLimit{*amount, TextOf(row.value(u"f_isje"_s)).trimmed()}};
}

}  // namespace quorin::assetuse
