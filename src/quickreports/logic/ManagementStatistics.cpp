/*
 * Fills, sums, saves and prints a sheet of numbered cells, passed around as a list of texts in
 * which cell n stands at index n - 1. ComputeManagementCells takes stock values from the
 * statistics rules and disposal sums from the disposal tables, SumManagementCells adds up groups
 * when a cell is left, and SaveManagementTable writes the list to the gyzcgl row of the own unit
 * and end date as columns e1, e2 and so on. The layout built by MakeManagementSheet drives summing
 * and printing, so its cell numbers, those set by the computation and the e columns must stay in
 * step.
 */
#include "quickreports/logic/ManagementStatistics.h"

#include <cmath>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportLayout.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/HoldingRules.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;
using statistics::ClassFilter;
using statistics::Source;
using statistics::SourceOf;

namespace {

// Turns yuan into units of ten thousand with two decimals asked for: 123456 becomes 12.3456 before
// rounding. A tiny remainder of floating-point sums is replaced by a plain zero, so that it cannot
// show up as a negative zero.
QString Wan(double yuan)
{
    const double wan = yuan / 10000;
    return DecimalText(qFuzzyIsNull(wan) ? 0.0 : wan, 2);
}

// Goes through an integer because QString::number on a double switches to exponent notation for
// large values, 1234567 giving "1.23457e+06".
QString Count(double n)
{
    return QString::number(qRound64(n));
}

// Lets one card table feed several stock rows, each taking its own class6 code, as equipment does
// for cells 9 and 10.
ClassFilter Class6(const char *code)
{
    ClassFilter f;
    f.column = u"class6"_s;
    f.codes = {QString::fromLatin1(code)};
    return f;
}

// The stock rows: start cell and the kinds of cards it holds.
struct StockRow {
    // Numbered from 1 and meant for the start date; the end date of the same row is 14 cells
    // further on, so 7 goes with 21.
    int cell;
    QList<SourceOf> sources;
};

// Single source of the stock cells for both ComputeManagementCells and ComputedManagementCells.
// Some rows are parts of others: cell 8 takes the buildings whose classifyno begins with 023,
// which cell 7 already holds, so the rows must not be added up blindly.
QList<StockRow> StockRows()
{
    ClassFilter offices;
    offices.condition = u"{a}.classifyno like ?"_s;
    offices.conditionParams = {u"023%"_s};
    ClassFilter cars;
    cars.codePrefix = u"5316"_s;
    cars.withoutThreshold = true;
    // in the order the statistics fill them
    return {
        {7, {{QStringLiteral("buildings"), {}}, {QStringLiteral("expansions"), {}}}},
        {9, {{QStringLiteral("equipment"), Class6("02")}, {QStringLiteral("accessories"), Class6("02")}}},
        {10, {{QStringLiteral("equipment"), Class6("03")}, {QStringLiteral("accessories"), Class6("03")}, {QStringLiteral("furniture"), {}}}},
        {11, {{QStringLiteral("equipment"), cars}}},
        {13, {{QStringLiteral("books"), {}}}},
        {12, {{QStringLiteral("relics"), {}}}},
        {14, {{QStringLiteral("land"), {}}, {QStringLiteral("things"), {}}, {QStringLiteral("clothing"), {}}}},
        {8, {{QStringLiteral("buildings"), offices}}},
    };
}

// Used for every disposal sum, so both spellings are counted together under "调拨"; other manners
// match just their own text.
QStringList Manner(const QString &manner)
{
    // older data write a transfer "调拔"
    return manner == u"调拨"_s ? QStringList{manner, u"调拔"_s} : QStringList{manner};
}

// The disposals of a manner up to the end date, from the start date when one is given.
class Disposals {
public:
    // Keeps references to the database and the rules, so both must outlive the object.
    Disposals(const db::Database &db, const statistics::Rules &rules, const QString &end)
        : m_db(db), m_rules(rules), m_end(end)
    {
    }

    // Common query behind all the disposal figures. An empty start leaves out the lower bound and
    // gives the running total up to the end date. Table and column names are joined into the SQL,
    // so they must come from the code, while dates and manners are bound as parameters.
    double sum(const QString &table, const QString &column, const QString &manner, const QString &start,
               const SqlCondition &extra = {}) const
    {
        SqlCondition where{u" and optiondate<=?"_s, {m_end}};
        if (!start.isEmpty())
            where += SqlCondition{u" and optiondate>=?"_s, {start}};
        where += InListCondition(u"state"_s, Manner(manner));
        where += m_rules.unitCondition(u"dwbm"_s);
        where += extra;
        const QVariant v =
            m_db.scalar(u"select sum("_s + column + u") from "_s + table + u" where 1=1"_s + where.text, where.params);
        return v.toDouble();
    }
    // The value disposed of, every row of the kind's disposal table (a table several kinds share whole).
    double valueOf(const QString &kind, const QString &manner, const QString &start) const
    {
        const AssetDisposals &d = KindOf(kind).disposals;
        return sum(d.table, d.value, manner, start);
    }
    // The count disposed of, the kind's own rows.
    double countOf(const QString &kind, const QString &manner, const QString &start, const SqlCondition &extra = {}) const
    {
        // Where several kinds share a disposal table, the kind column narrows the count to this
        // kind; without it the land area would also take in the counts of the other kinds in that
        // table.
        const AssetDisposals &d = KindOf(kind).disposals;
        SqlCondition own = extra;
        if (!d.kindColumn.isEmpty())
            own += SqlCondition{u" and "_s + d.kindColumn + u"=?"_s, {d.kindValue}};
        return sum(d.table, d.count, manner, start, own);
    }
    // Since valueOf reads a shared table whole, adding another kind that lives in the same table
    // as land would count its rows twice. The table wxbs is summed directly, without going through
    // a kind.
    double value(const QString &manner, const QString &start) const
    {
        // the other kinds share their disposal table: land stands for it; books are not counted
        return valueOf(u"furniture"_s, manner, start) + valueOf(u"equipment"_s, manner, start) +
               valueOf(u"buildings"_s, manner, start) + valueOf(u"land"_s, manner, start) +
               sum(u"wxbs"_s, u"total"_s, manner, start);
    }
    double buildingArea(const QString &manner, const QString &start) const
    {
        return countOf(u"buildings"_s, manner, start);
    }
    double landArea(const QString &manner, const QString &start) const
    {
        return countOf(u"land"_s, manner, start);
    }
    // The class column is named after the equipment card but applied to the disposal table, so
    // that table has to carry a column of the same name. The prefix 5316 is the one StockRows uses
    // for cell 11 and has to change together with it.
    double cars(const QString &manner, const QString &start) const
    {
        const AssetKind &equipment = KindOf(u"equipment"_s);
        return countOf(u"equipment"_s, manner, start,
                       {u" and "_s + equipment.nationalClass + u" like ?"_s, {u"5316%"_s}});
    }

private:
    const db::Database &m_db;
    const statistics::Rules &m_rules;
    // Last day counted, included in both the period and the running totals.
    QString m_end;
};

QString OwnCode(const db::Database &db)
{
    return statistics::ReadOwnUnitCover(db).code.trimmed();
}

// Unit and date match regardless of case and surrounding blanks. The column nd holds the whole end
// date here, so two end dates in one year are two rows. Should several rows match, the callers
// take the first, the one with the lowest id.
QList<QVariantMap> SavedRows(const db::Database &db, const QString &unit, const QString &end)
{
    return db.rows(u"select * from gyzcgl where lower(trim(dwbm))=lower(?) and lower(trim(nd))=lower(?) order by id"_s,
                   {unit.trimmed(), end.trimmed()});
}

}  // namespace

QStringList ClearedManagementCells()
{
    QStringList cells;
    for (int i = 0; i < kManagementCells; ++i)
        cells << u"0"_s;
    return cells;
}

// The stock cells follow StockRows, but the disposal cells are listed by hand: a cell newly set in
// ComputeManagementCells has to be added here as well.
QList<int> ComputedManagementCells()
{
    QList<int> cells;
    for (const StockRow &r : StockRows())
        cells << r.cell;
    for (const StockRow &r : StockRows())
        cells << r.cell + 14;
    cells << QList<int>{30, 39, 34, 41, 44, 53, 48, 55, 33, 47, 32, 46, 31, 45, 40, 54, 38, 52, 37, 51, 35, 49};
    return cells;
}

// Overwrites the computed cells and leaves the others as they came, so figures typed in by hand
// survive a new computation. Group totals are not refreshed here; that is the work of
// SumManagementCells.
void ComputeManagementCells(const db::Database &db, const Session &session, const UnitScope &scope,
                            const QString &start, const QString &end, QStringList &cells)
{
    // Both dates are checked before a cell is touched, so a refused date leaves the list
    // unchanged.
    const QString from = CheckedDate(start, {u"stratdate"_s, u"开始日期"_s}, EmptyDate::Refused);
    const QString to = CheckedDate(end, {u"enddate"_s, u"截止日期"_s}, EmptyDate::Refused);
    // A shorter list is filled up first, because the setter below writes by index and would
    // otherwise run past the end.
    while (cells.size() < kManagementCells)
        cells << u"0"_s;
    statistics::Rules rules(db, session, scope, statistics::UnitChoice::every());
    rules.setFurnitureThreshold(true);
    const auto set = [&cells](int cell, const QString &text) { cells[cell - 1] = text; };
    for (const StockRow &r : StockRows())
        set(r.cell, Wan(rules.heldAt(r.sources, from).amount));
    // The same rows valued at the end date, 14 cells on: the buildings of cell 7 go to cell 21.
    for (const StockRow &r : StockRows())
        set(r.cell + 14, Wan(rules.heldAt(r.sources, to).amount));

    const Disposals disposals(db, rules, to);
    // For each manner the cell of the period and the cell of the running total, 14 apart: 调拨 has
    // 30 and 44.
    const QList<QPair<QString, QPair<int, int>>> values{
        {u"调拨"_s, {30, 44}}, {u"报废"_s, {39, 53}}, {u"出售"_s, {34, 48}}, {u"报损"_s, {41, 55}}};
    for (const auto &[manner, pair] : values)
        set(pair.first, Wan(disposals.value(manner, from)));
    for (const auto &[manner, pair] : values)
        set(pair.second, Wan(disposals.value(manner, {})));
    // The loop variable hides the parameter of the same name. The first pass holds the checked
    // start date and fills the period cells, the second holds an empty text and fills the running
    // totals.
    for (const QString &start : {from, QString()}) {
        const bool period = !start.isEmpty();
        set(period ? 33 : 47, Count(disposals.cars(u"调拨"_s, start)));
        set(period ? 32 : 46, report::SheetNumberText(disposals.buildingArea(u"调拨"_s, start)));
        set(period ? 31 : 45, report::SheetNumberText(disposals.landArea(u"调拨"_s, start)));
        set(period ? 40 : 54, report::SheetNumberText(disposals.buildingArea(u"报废"_s, start)));
        // The building area sold is shown in two places, cells 35 and 38 (49 and 52 for the
        // running total), so it is queried once.
        const QString sold = report::SheetNumberText(disposals.buildingArea(u"出售"_s, start));
        set(period ? 38 : 52, sold);
        set(period ? 37 : 51, Count(disposals.cars(u"出售"_s, start)));
        set(period ? 35 : 49, sold);
    }
}

// Recalculates the groups to which the cell just left belongs and writes the results back into the
// list. Returns false, with the list unchanged, when it is too short or no sum could be run.
bool SumManagementCells(QStringList &cells, int leftCell)
{
    if (cells.size() < kManagementCells)
        return false;
    const report::Sheet &sheet = ManagementSheet();
    report::SheetCells texts;
    // The sheet addresses cells by name, so the list is turned into a map first: index 28 becomes
    // "Edit29".
    for (int n = 1; n <= kManagementCells; ++n)
        texts.insert(u"Edit%1"_s.arg(n), cells.at(n - 1));
    bool summed = false;
    for (const report::CrossSum *sum : report::SumsOnExit(sheet, u"Edit%1"_s.arg(leftCell))) {
        const std::optional<report::SheetCells> changed = report::RunSum(sheet, *sum, texts);
        if (!changed)
            continue;
        // Results go into the map as well as the list, so that a later sum in this loop works with
        // the new total. mid(4) cuts off "Edit" to get back from the name to the number.
        for (auto it = changed->cbegin(); it != changed->cend(); ++it) {
            texts.insert(it.key(), it.value());
            cells[it.key().mid(4).toInt() - 1] = it.value();
        }
        summed = true;
    }
    return summed;
}

bool ManagementTableSaved(const db::Database &db, const QString &end)
{
    const QString own = OwnCode(db);
    return !own.isEmpty() && !SavedRows(db, own, end).isEmpty();
}

ManagementSaved SaveManagementTable(const db::Database &db, const UnitScope &scope, const ManagementSave &save,
                                    std::optional<QStringList> *saved)
{
    const QString start = CheckedDate(save.start, {u"stratdate"_s, u"开始日期"_s}, EmptyDate::Refused);
    const QString end = CheckedDate(save.end, {u"enddate"_s, u"截止日期"_s}, EmptyDate::Refused);
    // Begun before the cover and the row are read, so that no step rests on a state read outside
    // the transaction. The Kept return and every refusal leave without reaching the commit.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // the cover as it is now: a parent code entered since the form opened is written
    const statistics::OwnUnitCover own = statistics::ReadOwnUnitCover(db);
    if (own.code.trimmed().isEmpty())
        throw Refusal(u"本单位编码为空，请先填写单位基本信息！"_s);
    // Checked against the code just read, not one the form may still hold.
    scope.require(own.code.trimmed());
    // the row of the unit and date is found as the other workstations left it
    const RunKey run{u"gyzcgl"_s, {own.code.trimmed().toLower()}, end.trimmed().toLower()};
    LockRun(db, run);
    const QList<QVariantMap> found = SavedRows(db, own.code, end);
    if (!found.isEmpty() && !save.replace)
        return ManagementSaved::Kept;
    // Passed to the amount check, so that a bad number is reported in the words of a first save or
    // of a change.
    const QString failure = found.isEmpty() ? u"保存出错，请确定输入的数字无误!"_s : u"修改出错，请确定输入的数字无误!"_s;
    QStringList columns;
    QVariantList values;
    // All cells are written every time, and a list that is too short yields empty texts for the
    // rest instead of an index error.
    for (int n = 1; n <= kManagementCells; ++n) {
        const QString text = save.cells.value(n - 1).trimmed();
        columns << u"e%1"_s.arg(n);
        values << CheckedAmount(text, {u"Edit%1"_s.arg(n), u"第%1格"_s.arg(n)}, kAnyDecimals, failure);
    }
    // Names and values are paired by position, so both lines must keep the same order. The end
    // date is stored twice, in nd, by which SavedRows finds the row, and in enddate.
    columns << u"dwbm"_s << u"updwdm"_s << u"dwname"_s << u"nd"_s << u"startdate"_s << u"enddate"_s;
    values << own.code.trimmed() << own.upperCode.trimmed() << own.name.trimmed() << end << start << end;
    CheckRowValues(u"gyzcgl"_s, columns, values, {});
    // Has to come after the lock and before the write: the row is read again and held against what
    // the form had loaded, and after the write it would be the new values that are compared.
    RequireStillAsLoaded(db, run, save.loaded, [&] { return SavedManagementCells(db, scope, own.code, end); });
    if (found.isEmpty()) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << u"?"_s;
        db.execute(u"insert into gyzcgl ("_s + columns.join(u", "_s) + u") values ("_s + marks.join(u", "_s) + u")"_s,
                   values);
    } else {
        QStringList sets;
        for (const QString &c : columns)
            sets << c + u"=?"_s;
        // The id is appended last because the placeholder of the where clause follows those of the
        // set list.
        values << found.first().value(u"id"_s);
        db.execute(u"update gyzcgl set "_s + sets.join(u", "_s) + u" where id=?"_s, values);
    }
    // Read back inside the transaction, so the caller gets the texts as the table now gives them,
    // which may differ in form from those typed, and can use them as the loaded state of the next
    // save.
    if (saved)
        *saved = SavedManagementCells(db, scope, own.code, end);
    transaction.commit();
    return found.isEmpty() ? ManagementSaved::Added : ManagementSaved::Changed;
}

// Meant for after a write: Kept would get the same text as Added.
QString ManagementSavedText(ManagementSaved saved)
{
    return saved == ManagementSaved::Changed ? u"修改成功!"_s : u"保存成功!"_s;
}

QString ManagementReplaceQuestion()
{
    return u"库中已存在信息是否修改?"_s;
}

// Empty both when the own unit has no code yet and when nothing is saved for the date.
std::optional<QStringList> OwnManagementCells(const db::Database &db, const UnitScope &scope, const QString &end)
{
    const QString own = OwnCode(db);
    if (own.isEmpty())
        return std::nullopt;
    return SavedManagementCells(db, scope, own, end);
}

std::optional<QStringList> SavedManagementCells(const db::Database &db, const UnitScope &scope, const QString &unit,
                                                const QString &end)
{
    scope.require(unit.trimmed());
    const QList<QVariantMap> rows = SavedRows(db, unit, end);
    if (rows.isEmpty())
        return std::nullopt;
    QStringList cells;
    for (int n = 1; n <= kManagementCells; ++n)
        cells << report::SheetNumberText(rows.first().value(u"e%1"_s.arg(n)).toDouble());
    return cells;
}

namespace {

// Lays out 41 lines of two cells each, numbered 1 to 82. The line order decides the blocks and the
// numbers decide where values are stored, so a caption inserted in the middle shifts the cells
// after it away from their saved columns.
report::Sheet MakeManagementSheet()
{
    report::Sheet sheet;
    sheet.title = u"国有资产管理信息统计表"_s;
    int line = 0;
    // Appends one line with its two cells: the first number goes to the left column, the second to
    // the right.
    const auto add = [&](const QString &group, const QString &caption, int first, int second) {
        sheet.lines << report::SheetLine{++line, caption, group, {}, false};
        for (int n : {first, second}) {
            report::SheetCell cell;
            cell.name = u"Edit%1"_s.arg(n);
            cell.line = line;
            cell.column = n == first ? 1 : 2;
            cell.entry = report::CellEntry::Signed;
            cell.caption = u"第%1格"_s.arg(n);
            sheet.cells << cell;
        }
    };
    const QStringList stock{u"一、单位户数"_s, u" 二、国有资产总量"_s, u"1、行政单位"_s, u"2、事业单位"_s,
                            u"3、企业化事业单位"_s, u" 三、固定资产总量"_s, u"1、房屋建筑物"_s, u" 其中:办公用房"_s,
                            u"2、专用设备"_s, u"3、一般设备"_s, u"其中：车辆"_s, u"4、文物陈列品"_s, u"5、图书原值"_s,
                            u"6、其他固定资产"_s};
    // Start values are cells 1 to 14 and end values 15 to 28, which gives the distance of 14 that
    // the computation relies on.
    for (int i = 0; i < stock.size(); ++i)
        add({}, stock.at(i), i + 1, i + 15);
    add({}, u"一、资产处置合计数（万元）"_s, 29, 43);
    const QString value = u"价值（万元）"_s;
    const QList<std::pair<QString, QStringList>> items{
        {u"1、调拨"_s, {value, u"土地划转（m2）"_s, u"房产划转（m2）"_s, u"车辆调拨（辆）"_s}},
        {u"2、出售"_s, {value, u"房地产转让（m2）"_s, u"股权转让（万元）"_s, u"车辆变卖（辆）"_s, u"剩余公房出售"_s}},
        {u"3、报废"_s, {value, u"房屋拆除（m2）"_s}},
        {u"4、报损"_s, {value}},
        {u"5、核销"_s, {value}}};
    // Thirteen captions take cells 30 to 42 for the month and 44 to 56 for the running total.
    // Cells 29 and 43 are already used by the total line above them.
    int cell = 30;
    for (const auto &[group, captions] : items)
        for (const QString &caption : captions) {
            add(group, caption, cell, cell + 14);
            ++cell;
        }
    const QList<std::pair<QString, QStringList>> later{
        {u"6、对外投资"_s, {value, u"500万元以上项目数（个）"_s}},
        {u"7、出租出借"_s, {value, u"建筑面积（m2）"_s}},
        {u"8、土地出让"_s, {value, u"面积（亩）"_s}},
        {u"9、土地收储"_s, {value, u"面积（亩）"_s}},
        {u"10、房地产置换"_s, {value, u"土地面积（亩）"_s, u"房产面积（亩）"_s}},
        {u"二.评估备案"_s, {u"件"_s, u"其中500万元以上项件数"_s}}};
    // From here the distance is 13, not 14, as this part has thirteen lines and no total line of
    // its own: cells 57 to 69 pair with 70 to 82.
    cell = 57;
    for (const auto &[group, captions] : later)
        for (const QString &caption : captions) {
            add(group, caption, cell, cell + 13);
            ++cell;
        }
    const QStringList disposalHeads{u"本月数"_s, u"累计数"_s};
    // Each block begins with its first line and its number of lines: 1 to 14, 15 to 28 and 29 to
    // 41. They must cover the lines added above without gap or overlap.
    sheet.blocks = {
        {1, 14, 0, u"国有资产存量情况"_s, {u"年初数（万元）"_s, u"年末数（万元）"_s},
         u"备注:根据《国有资产年度统计报告制度》和《岭东省直行政事业单位国有资产管理暂行办法》有关规定,"
         "省直行政事业单位国有资产统计报告工作每年进行一次,故国有资产存量以年度数反映。"_s, u"项目"_s},
        {15, 14, 0, u"资产处置工作情况"_s, disposalHeads, {}, u"项目"_s},
        {29, 13, 0, u" "_s, disposalHeads, {}, u"项目"_s},
    };
    // leaving the sum cell or a member of its group sums the group
    const auto group = [&sheet](int total, const QList<int> &members) {
        report::CrossSum sum;
        sum.total = u"Edit%1"_s.arg(total);
        for (int m : members)
            sum.parts << u"Edit%1"_s.arg(m);
        // The total is among its own triggers, so a figure typed over it is replaced by the sum on
        // leaving the cell.
        sum.onExit = QStringList{sum.total} + sum.parts;
        sheet.sums << sum;
    };
    group(2, {3, 4, 5});
    group(16, {17, 18, 19});
    // Takes the value line of each disposal group and leaves out areas and numbers of items, which
    // are not amounts of money. The group 评估备案 has no value line and so does not appear.
    group(29, {30, 34, 39, 41, 42, 57, 59, 61, 63, 65});
    // The same lines in the running-total column: the first five members lie 14 cells on, the
    // others 13, so 42 becomes 56 but 57 becomes 70.
    group(43, {44, 48, 53, 55, 56, 70, 72, 74, 76, 78});
    sheet.notANumber = report::NotANumber::Skipped;
    return sheet;
}

}  // namespace

const report::Sheet &ManagementSheet()
{
    // Built at the first call and shared by all later ones, so the reference stays valid until the
    // program ends.
    static const report::Sheet sheet = MakeManagementSheet();
    return sheet;
}

report::LaidOutDocument ManagementDocument(const QStringList &cells, const QString &start, const QString &end,
                                           const QString &unitName)
{
    report::SheetPrint print;
    report::TableDesign &design = print.design;
    design.title = u"国有资产管理信息统计表"_s;
    design.name = design.title;
    design.paper.orientation = QPageLayout::Landscape;
    design.unitLeft = u"单位："_s + unitName;
    design.unitRight = u"统计时间："_s + start + u" ~ "_s + end;
    design.fontSize = 8;
    design.rowHeight = 7;
    print.lineNumbers = false;
    print.blockTitles = true;
    print.groupWidth = 22;
    print.valueWidth = 20;
    // A copy, because the printed table uses another title for the first block and drops the
    // notes, while the shared sheet must keep both.
    report::Sheet printed = ManagementSheet();
    printed.blocks[0].title = u"固定资产存量情况"_s;
    for (report::SheetBlock &block : printed.blocks)
        block.note.clear();
    report::SheetCells texts;
    // A list that is too short prints blank cells rather than failing.
    for (int n = 1; n <= kManagementCells; ++n)
        texts.insert(u"Edit%1"_s.arg(n), cells.value(n - 1));
    return report::SheetBlocksDocument(printed, texts, print);
}

}  // namespace quorin::quickreports
