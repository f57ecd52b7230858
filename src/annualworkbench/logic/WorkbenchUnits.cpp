/*
 * Builds the statements that decide which units of a report year the workbench shows, and puts
 * them into a shared query whose current row is the starting point for going down to its children
 * or up to its parent. Going through the year's units means passing a condition to one helper,
 * which adds the operator's scope and the order. The tree's nodes are read from the same tables
 * without moving that query. A temporary summary unit is coded, inserted and summed in one
 * transaction, from units saved beforehand as a scratch run. The demo report derives its balance
 * sheet from the fixed-asset lines it has just written.
 */
#include "annualworkbench/logic/WorkbenchUnits.h"

#include "annualworkbench/logic/DemoCardTables.h"
#include "annualworkbench/logic/SubordinateSummary.h"
#include "core/data/Refusal.h"
#include "core/module/Module.h"
#include "core/data/RowSeals.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/SharedQuery.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/settings/Settings.h"
#include "core/util/FileNames.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

// The values of tblx that are written and compared here. They are stored data, so a changed text
// would no longer match rows already in the database.
const QString kReporting = u"填报单位"_s;
const QString kSummary = u"汇总单位"_s;
// The where clause is left open, so a condition starting with " and " can be appended as it is.
// The year is the first placeholder and has to stay the first parameter.
const QString kYearUnits = u"select * from hzfmb_nb where nd=?"_s;
// ListsOwnUnit recognises the own unit's list by this exact beginning, so a statement for that
// list has to start with it.
const QString kOwnUnit = u"select * from fmb where 1=1"_s;
// Both bounds have three digits, which NextTemporarySummaryCode relies on when it tells its own
// suffixes from other endings.
constexpr int kFirstSuffix = 101;
constexpr int kLastSuffix = 999;

// Replaces the query's statement and reopens it, so the former rows and the current row are gone
// afterwards. Callers that need a value of the current row read it before calling.
void OpenYearUnits(SharedQuery &units, const UnitScope &scope, const QString &year, const SqlCondition &where,
                   UnitListOrder order = UnitListOrder::OfYear)
{
    // Placeholders are matched by position: the year, then the caller's condition, then the scope.
    // Text and parameters have to be joined in that same order.
    const SqlCondition scoped = where + scope.condition(u"dwdm"_s);
    // ByLevelCode sorts by xx_1 even for 2010, the year whose own order is yl2.
    const QString orderClause = order == UnitListOrder::ByLevelCode ? u" order by xx_1 "_s : YearLayoutOf(year).orderClause();
    units.setSql(kYearUnits + scoped.text + orderClause, QVariantList{SqlText(year)} + scoped.params);
    units.open();
}

// The demo's reporting units of the annual report alone (no cards of theirs in the database) each
// hold one office building and one car (their house and vehicle rows), which their fixed-asset
// tables count.
constexpr double kDemoOfficeArea = 1200;
constexpr double kDemoOfficeValue = 3600000;
constexpr double kDemoCarValue = 180000;
// The lines of the fixed-asset table that hold the year's start and end.
constexpr int kDemoYearStartLine = 2;
// AddDemoAnnualReport looks up both lines again to fill the balance sheet, so they have to be the
// numbers used in the table below.
constexpr int kDemoYearEndLine = 5;

// The fixed-asset table of a reporting unit as the annual report lays it out: the start of the
// year, what came and went, the end of the year (lines 2 to 5); the end by class (14, 21, 27, 32,
// 33, 34), the houses (15) by use (16 to 20); the vehicles (22); in the second group the areas of
// land (1), of the houses (4) and of each use (5 to 9), the number of vehicles (20) and of special
// equipment (31). The classes add up to the end of the year, the uses to the houses, and the start
// with what came less what went to the end.
QList<FixedAssetLine> DemoFixedAssetLines(double base)
{
    // With base 30000 the classes are 3600000 for the building, 210000 general, 15000 special,
    // 6000 books and 3000 furniture, 3834000 in all. 15000 came and 3000 went, so the year began
    // with 3822000.
    const double general = kDemoCarValue + base;
    const double special = base / 2;
    const double books = base / 5;
    const double furniture = base / 10;
    const double end = kDemoOfficeValue + general + special + books + furniture;
    const double added = special;   // the special equipment came this year
    const double removed = base / 10;
    // Each entry gives the line number, then name and amount of the first group, then name and
    // count of the second group on the same line. An empty amount marks a line that has no figure
    // in the first group.
    return {
        {1, u"一、固定资产增减变动"_s, {}, u"土地面积"_s, 0.0},
        {kDemoYearStartLine, u"年初数"_s, end - added + removed},
        {3, u"本年增加"_s, added},
        {4, u"本年减少"_s, removed, u"房屋面积"_s, kDemoOfficeArea},
        {kDemoYearEndLine, u"年末数"_s, end, u"其中：办公用房"_s, kDemoOfficeArea},
        {6, {}, {}, u"业务用房"_s, 0.0},
        {7, {}, {}, u"营业用房"_s, 0.0},
        {8, {}, {}, u"职工宿舍"_s, 0.0},
        {9, {}, {}, u"其他用房"_s, 0.0},
        {13, u"二、年末数按资产类别"_s, {}},
        {14, u"土地、房屋及构筑物"_s, kDemoOfficeValue},
        {15, u"其中：房屋"_s, kDemoOfficeValue},
        {16, u"其中：办公用房"_s, kDemoOfficeValue},
        {17, u"业务用房"_s, 0.0},
        {18, u"营业用房"_s, 0.0},
        {19, u"职工宿舍"_s, 0.0},
        {20, u"其他用房"_s, 0.0, u"车辆数量"_s, 1.0},
        {21, u"通用设备"_s, general},
        {22, u"其中：车辆"_s, kDemoCarValue},
        {27, u"专用设备"_s, special},
        {31, {}, {}, u"专用设备数量"_s, 2.0},
        {32, u"文物和陈列品"_s, 0.0},
        {33, u"图书、档案"_s, books},
        {34, u"家具、用具、装具及动植物"_s, furniture},
    };
}

// The own unit's code where the operator may see it; empty otherwise.
QString visibleOwnCode(const db::Database &db, const UnitScope &scope)
{
    const SqlCondition scoped = scope.condition(u"dwdm"_s);
    // The scope's condition does the check: an own unit outside it yields no row, and so an empty
    // code.
    return SqlText(db.scalar(u"select dwdm from fmb where 1=1"_s + scoped.text, scoped.params)).trimmed();
}

}  // namespace

// The spaces around the clause let it be appended directly to a where clause.
QString YearLayout::orderClause() const
{
    return listedByFinanceCode ? u" order by yl2 "_s : u" order by xx_1 "_s;
}

// Accepts any text as a year. One not named here, such as "2012", is ordered by level code, hides
// the statistics, shows the decoupling part and numbers the captions 三 and 四.
YearLayout YearLayoutOf(const QString &year)
{
    YearLayout layout;
    layout.year = year;
    layout.listedByFinanceCode = year == u"2010"_s;
    // The list is split so that whole years are compared; a plain text search would also accept a
    // fragment such as "201".
    layout.statisticsShown = u"2011,2013,2014,2015,2016"_s.split(u',').contains(year);
    layout.decouplingShown = year != u"2015"_s;
    // The decoupling part takes a number of its own. Without it, in 2015, the two captions that
    // follow move up to 二 and 三.
    layout.transactionsCaption = layout.decouplingShown ? u"三、进场交易执行情况表"_s : u"二、进场交易执行情况表"_s;
    layout.statisticsCaption = layout.decouplingShown ? u"四、资产统计报表"_s : u"三、资产统计报表"_s;
    return layout;
}

QString ConfiguredWorkbenchYear()
{
    return AnnualReportYear();
}

bool AnnualReportOnly()
{
    // Anything but this exact text after trimming, an empty setting included, counts as false.
    return ReadIniStr(QString(), u"单位信息"_s, u"类型"_s).trimmed() == u"年报"_s;
}

QString TopUnitCode(const db::Database &db)
{
    // A configured code takes precedence; one that is blank after trimming falls back to the own
    // unit's code.
    const QString code = ReadIniStr(QString(), u"年报"_s, u"主管部门上级代码"_s).trimmed();
    return code.isEmpty() ? GetOwnUnitCode(db) : code;
}

// The two counts overlap: a reporting unit directly below the top unit is in both. In the demo
// NB0200 is such a unit when the own unit is the top, while NB0101 counts as reporting only.
AnnualUnitCounts CountAnnualUnits(const db::Database &db, const UnitScope &scope, const QString &year)
{
    const SqlCondition scoped = scope.condition(u"dwdm"_s);
    AnnualUnitCounts counts;
    counts.supervising = db.scalar(u"select count(*) from hzfmb_nb where nd=? and updwdm=?"_s + scoped.text,
                                   QVariantList{SqlText(year), SqlText(TopUnitCode(db))} + scoped.params)
                             .toInt();
    counts.reporting = db.scalar(u"select count(*) from hzfmb_nb where nd=? and tblx=?"_s + scoped.text,
                                 QVariantList{SqlText(year), kReporting} + scoped.params)
                           .toInt();
    return counts;
}

// Counts the direct children only, by comparing their updwdm with the a7 given. Units further down
// are not included.
int CountChildUnits(const db::Database &db, const UnitScope &scope, const QString &year, const QString &a7)
{
    const SqlCondition scoped = scope.condition(u"dwdm"_s);
    return db.scalar(u"select count(*) from hzfmb_nb where nd=? and updwdm=?"_s + scoped.text,
                     QVariantList{SqlText(year), SqlText(a7)} + scoped.params)
        .toInt();
}

// Reads fmb, which is not asked for a year here, so the own unit is listed whatever the report
// year is.
void OpenOwnUnit(SharedQuery &units, const UnitScope &scope)
{
    const SqlCondition scoped = scope.condition(u"dwdm"_s);
    units.setSql(kOwnUnit + scoped.text, scoped.params);
    units.open();
}

// Opens the list the workbench begins with: the own unit if the operator may see it, else the
// scope's current unit among the year's units. The query is replaced in either case; false means
// that the new list is empty.
bool OpenStartUnit(SharedQuery &units, const UnitScope &scope, const QString &year)
{
    // With neither a visible own unit nor a current one, the own unit's statement is opened all
    // the same, and the result tells whether it gave a row.
    if (!visibleOwnCode(units.database(), scope).isEmpty() || scope.current().trimmed().isEmpty()) {
        OpenOwnUnit(units, scope);
        return units.hasCurrentRow();
    }
    OpenYearUnits(units, scope, year, {u" and dwdm=?"_s, {scope.current().trimmed()}});
    return units.hasCurrentRow();
}

// Goes down one level from the current row. On false the query has not been touched, so the unit
// shown stays as it was.
bool OpenChildUnits(SharedQuery &units, const UnitScope &scope, const QString &year, UnitListOrder order)
{
    if (!units.hasCurrentRow())
        return false;
    // Read before the query is reopened, since the current row is lost then.
    const QString a7 = units.value(u"a7"_s).toString().trimmed();
    // Counting first keeps a unit without children from being replaced by an empty list.
    if (CountChildUnits(units.database(), scope, year, a7) == 0)
        return false;
    OpenYearUnits(units, scope, year, {u" and updwdm=?"_s, {a7}}, order);
    return true;
}

// Goes up one level: lists the parent together with its siblings and makes the parent current. In
// the demo, going up from NB0101 lists the units below the own unit, with NB0100 as the current
// row.
void OpenParentUnits(SharedQuery &units, const UnitScope &scope, const QString &year, UnitListOrder order)
{
    const QString parentCode = units.hasCurrentRow() ? units.value(u"updwdm"_s).toString().trimmed() : QString();
    const SqlCondition scoped = scope.condition(u"dwdm"_s);
    const QVariantMap parent =
        parentCode.isEmpty() ? QVariantMap()
                             : units.database().row(kYearUnits + u" and dwdm=?"_s + scoped.text,
                                                    QVariantList{SqlText(year), parentCode} + scoped.params);
    // Covers a query without a current row, a unit without a parent code, and a parent that is not
    // among the year's units or lies outside the scope. Each leads back to the start unit.
    if (parent.isEmpty()) {
        OpenStartUnit(units, scope, year);
        return;
    }
    // isnull treats a missing updwdm in the table like an empty one, so top units stored either
    // way come into the same list.
    OpenYearUnits(units, scope, year, {u" and isnull(updwdm,'')=?"_s, {SqlText(parent.value(u"updwdm"_s))}}, order);
    // The order decides where the parent stands, so it has to be searched for. Its code was
    // trimmed when read, and the rows' codes are trimmed here to match it.
    for (int row = 0; row < units.rowCount(); ++row)
        if (units.valueAt(row, u"dwdm"_s).toString().trimmed() == parentCode) {
            units.setCurrentIndex(row);
            break;
        }
}

void OpenUnitsBySearch(SharedQuery &units, const UnitScope &scope, const QString &year, const QString &text,
                       UnitListOrder order)
{
    const QString pattern = db::likeContaining(text);
    // The brackets around the two alternatives are needed: without them the year would bind to the
    // first alternative only and the scope to the second only.
    OpenYearUnits(units, scope, year, {u" and (a7 like ? or a1 like ?)"_s, {pattern, pattern}}, order);
}

// Looks the unit up by a7, whereas the start unit is looked up by dwdm.
void OpenAnnualUnit(SharedQuery &units, const UnitScope &scope, const QString &year, const QString &code)
{
    OpenYearUnits(units, scope, year, {u" and a7=?"_s, {SqlText(code)}});
}

void OpenAnnualUnitList(SharedQuery &units, const UnitScope &scope, const QString &year)
{
    // The empty condition leaves the year and the scope as the only limits.
    OpenYearUnits(units, scope, year, {});
}

// A standing summary has to be read from hzfmb, because MakeTemporarySummary deletes its row in
// hzfmb_nb once the sums are made. The other summaries keep that row and are found there like any
// unit of the year.
void OpenTemporarySummary(SharedQuery &units, const UnitScope &scope, const QString &year, const QString &code,
                          bool standing)
{
    if (!standing) {
        OpenAnnualUnit(units, scope, year, code);
        return;
    }
    const SqlCondition scoped = scope.condition(u"dwdm"_s);
    units.setSql(u"select * from hzfmb where dwdm=?"_s + scoped.text, QVariantList{SqlText(code)} + scoped.params);
    units.open();
}

// Runs the unchanged statement again and returns to the same unit by its dwdm, not by its row
// number, since rows may have come, gone or moved meanwhile.
void RequeryUnits(SharedQuery &units)
{
    const SharedQuery::Bookmark mark = units.bookmark(u"dwdm"_s);
    units.open();
    // Without a valid bookmark the query stays where opening it left it.
    if (mark.isValid())
        units.gotoBookmark(mark);
}

bool ListsOwnUnit(const SharedQuery &units)
{
    // Only the beginning is compared, because the scope's condition may follow it.
    return units.sql().startsWith(kOwnUnit);
}

// Level code 004001 and code NB0101 give "004001.示范省第一中学.[NB0101". The bracket is not closed; ".["
// only marks where the code begins, and CodeOfWorkbenchNode looks for the same mark.
QString WorkbenchNodeText(const QString &levelCode, const QString &name, const QString &code)
{
    return levelCode.trimmed() + u"."_s + name.trimmed() + u".["_s + code.trimmed();
}

// The inverse of WorkbenchNodeText for the code. A text without the mark gives an empty code;
// otherwise the two characters of the mark are skipped and at most 100 are taken.
QString CodeOfWorkbenchNode(const QString &text)
{
    const qsizetype at = text.indexOf(u".["_s);
    return at < 0 ? QString() : text.mid(at + 2, 100).trimmed();
}

// The node is empty when the operator may not see the own unit.
WorkbenchNode OwnUnitNode(const db::Database &db, const UnitScope &scope, bool byFinanceCode)
{
    const SqlCondition scoped = scope.condition(u"dwdm"_s);
    // A column name cannot be bound as a parameter, so one of two fixed names is put into the
    // text. The alias lets the code below read the same column in both cases.
    const QVariantMap own = db.row(u"select a1, a7, dwdm, %1 as lead from fmb where 1=1"_s.arg(byFinanceCode ? u"yl2"_s : u"xx_1"_s) +
                                       scoped.text,
                                   scoped.params);
    if (own.isEmpty())
        return {};
    QString code = own.value(u"a7"_s).toString().trimmed();
    // An own unit with a blank a7 is identified by its dwdm instead, so the node still carries a
    // code.
    if (code.isEmpty())
        code = own.value(u"dwdm"_s).toString().trimmed();
    return {code, WorkbenchNodeText(own.value(u"lead"_s).toString(), own.value(u"a1"_s).toString(), code)};
}

// Makes the same choice as OpenStartUnit, so the tree's root and the list begin at the same unit.
// The two conditions have to be changed together.
WorkbenchNode StartUnitNode(const db::Database &db, const UnitScope &scope, const QString &year, bool byFinanceCode)
{
    const QString current = scope.current().trimmed();
    if (!visibleOwnCode(db, scope).isEmpty() || current.isEmpty())
        return OwnUnitNode(db, scope, byFinanceCode);
    const SqlCondition scoped = scope.condition(u"dwdm"_s);
    const QVariantMap unit =
        db.row(u"select a1, a7, %1 as lead from hzfmb_nb where nd=? and dwdm=?"_s.arg(byFinanceCode ? u"yl2"_s : u"xx_1"_s) +
                   scoped.text,
               QVariantList{SqlText(year), current} + scoped.params);
    // The scope's current unit has no row in this year, or none the scope allows; the caller gets
    // an empty node.
    if (unit.isEmpty())
        return {};
    const QString code = unit.value(u"a7"_s).toString().trimmed();
    return {code, WorkbenchNodeText(unit.value(u"lead"_s).toString(), unit.value(u"a1"_s).toString(), code)};
}

// Reads one level only. The code of a node returned here is the parentCode for the level below it.
QList<WorkbenchNode> ChildNodes(const db::Database &db, const UnitScope &scope, const QString &year,
                                const QString &parentCode, bool byFinanceCode)
{
    const SqlCondition scoped = scope.condition(u"dwdm"_s);
    const QString order = byFinanceCode ? u"yl2"_s : u"xx_1"_s;
    QList<WorkbenchNode> nodes;
    // a7 as the second key keeps the order definite among units whose leading column is equal or
    // empty.
    const QList<QVariantMap> rows =
        db.rows(u"select a1, a7, %1 as lead from hzfmb_nb where nd=? and updwdm=?"_s.arg(order) + scoped.text +
                    u" order by %1, a7"_s.arg(order),
                QVariantList{SqlText(year), SqlText(parentCode)} + scoped.params);
    for (const QVariantMap &r : rows) {
        const QString code = r.value(u"a7"_s).toString().trimmed();
        nodes << WorkbenchNode{code, WorkbenchNodeText(r.value(u"lead"_s).toString(), r.value(u"a1"_s).toString(), code)};
    }
    return nodes;
}

// A subtree is found by the prefix of its level code: 004 takes in 004 itself and 004001, but not
// 005.
SqlCondition SubtreeCondition(const QString &levelColumn, const QString &levelCode)
{
    const QString level = levelCode.trimmed();
    // An empty code and "000" stand for the whole tree and give no condition. Used as a prefix,
    // "000" would miss units such as 004.
    if (level.isEmpty() || level == u"000"_s)
        return {};
    return {u" and "_s + levelColumn + u" like ?"_s, {db::likePrefix(level)}};
}

// Limits another table's rows to those of reporting units. The columns named in `among` are
// resolved inside the subquery, so they are those of hzfmb_nb.
SqlCondition ReportingUnitsCondition(const QString &unitColumn, const QString &year, const SqlCondition &among)
{
    SqlCondition c{u" and "_s + unitColumn + u" in (select r.dwdm from hzfmb_nb r where r.nd=? and r.tblx=?"_s,
                   {SqlText(year), kReporting}};
    // Has to be added before the closing bracket; its parameters then follow the year and the
    // type, as their placeholders do.
    c += among;
    c.text += u")"_s;
    return c;
}

// Saves the checked units of one level as a scratch run and returns how many were saved. The count
// can be 0, and MakeTemporarySummary later refuses such a run.
int SaveCheckedTopUnits(const db::Database &db, const Session &session, const UnitScope &scope,
                        const QList<CheckedNode> &nodes, ScratchRun &chosen)
{
    int level = -1;
    QStringList codes;
    for (const CheckedNode &node : nodes) {
        if (!node.checked)
            continue;
        // The first checked node sets the level, so the order of the nodes matters. Levels 1, 2,
        // 2, 1 save the first and the last; checked nodes of another level are dropped, which
        // keeps a unit's checked descendants from being saved beside it.
        if (level < 0)
            level = node.level;
        if (node.level == level && !node.code.isEmpty() && !codes.contains(node.code))
            codes << node.code;
    }
    // Codes outside the operator's scope are dropped here, so the number returned can be smaller
    // than the number checked.
    codes = scope.within(codes);
    db::Transaction t(db, db::TransactionStart::Writing);
    const ScratchRun run = StartScratchRun(db, u"lsh"_s, session, chosen);
    QList<QVariantList> rows;
    for (const QString &code : codes)
        rows << QVariantList{code, u"最上级单位"_s};
    AppendRows(db, run, {u"lsh"_s, u"hzdwdm"_s}, rows);
    t.commit();
    // Handed over after the commit, so a failure before it does not leave the caller with a run
    // whose rows were not stored.
    chosen = run;
    return int(rows.size());
}

// Gives the number after the largest one in use and does not fill gaps: with -101 and -105 taken,
// the next is -106. No year is asked for, so a code used in another year counts as taken.
QString NextTemporarySummaryCode(const db::Database &db, const QString &ownCode)
{
    const QString head = ownCode.trimmed() + u"-"_s;
    int largest = 0;
    // Both tables are searched because a standing summary remains in hzfmb only.
    for (const char *table : {"hzfmb_nb", "hzfmb"}) {
        const QList<QVariantMap> rows = db.rows(
            u"select distinct dwdm from %1 where dwdm like ?"_s.arg(QLatin1String(table)), {db::likePrefix(head)});
        for (const QVariantMap &r : rows) {
            const QString suffix = r.value(u"dwdm"_s).toString().trimmed().mid(head.size());
            bool number = false;
            const int n = suffix.toInt(&number);
            // Other codes may begin with the same head. Endings such as "7a", "1010" or "099" are
            // passed over and do not influence the numbering.
            if (number && suffix.size() == 3 && n >= kFirstSuffix && n <= kLastSuffix)
                largest = qMax(largest, n);
        }
    }
    if (largest == 0)
        return head + QString::number(kFirstSuffix);
    // The numbering stops at 999: a four-digit suffix would not be recognised by the check above.
    if (largest >= kLastSuffix)
        throw Refusal(u"临时汇总单位编码已用到“%1%2”，请先删除不再使用的临时汇总单位！"_s.arg(head).arg(kLastSuffix));
    return head + QString::number(largest + 1);
}

// Needs request.chosen to name a run that holds units, as SaveCheckedTopUnits leaves it. A refusal
// ends the work before the commit.
TemporarySummary MakeTemporarySummary(const db::Database &db, const Session &session, const UnitScope &scope,
                                      const TemporarySummaryRequest &request,
                                      const std::function<void(const QString &)> &step)
{
    const QString name = request.standing ? QString::fromUtf16(kStandingSummaryName) : request.name.trimmed();
    if (name.isEmpty())
        throw Refusal(u"临时汇总单位名称不能为空！"_s);
    db::Transaction t(db, db::TransactionStart::Writing);
    // it writes the annual unit list: that list's own lock first, as every writer of it takes it
    LockRun(db, {AnnualUnitListRun(), {}, {}});
    const QString own = GetOwnUnitCode(db).trimmed();
    scope.require(own);
    // Taken before the next code is read, so that two summaries being made for the same own unit
    // do not arrive at the same number.
    LockRun(db, {u"临时汇总单位"_s, {own}, {}});
    if (RunRowCount(db, request.chosen) == 0)
        throw Refusal(u"请选择要汇总的单位"_s);
    // The standing summary is exempt: its name is the same each time, and its row in hzfmb_nb does
    // not stay.
    if (!request.standing
        && db.scalar(u"select count(*) from hzfmb_nb where nd=? and a1=?"_s, {SqlText(request.year), name}).toInt() > 0)
        throw Refusal(u"您所要保存的单位已经存在，请重试！"_s);
    TemporarySummary made{NextTemporarySummaryCode(db, own), name, own};
    // dwdm and a7 get the same code, so the unit is found by either. The own unit as parent places
    // it directly below that unit.
    for (const char *table : {"hzfmb_nb", "hzfmb"})
        db.execute(u"insert into %1 (a1, dwdm, a7, updwdm, a9, tblx, nd) values (?, ?, ?, ?, '199', ?, ?)"_s.arg(
                       QLatin1String(table)),
                   {made.name, made.code, made.code, made.parent, kSummary, SqlText(request.year)});
    SubordinateSummaryRequest summary{made.code, made.name, made.parent, request.year};
    summary.operatingAssets = request.operatingAssets;
    summary.chosen = request.chosen;
    SumSubordinateUnits(db, session, summary, step);
    // Comes after the summing, so the year's row exists while the sums are made. The row in hzfmb
    // stays, and OpenTemporarySummary reads it.
    if (request.standing)
        db.execute(u"delete from hzfmb_nb where dwdm=? and nd=?"_s, {made.code, SqlText(request.year)});
    t.commit();
    return made;
}

// For the own unit the year and the code are ignored and fmb is read. A unit without an attachment
// gives empty bytes.
QByteArray UnitAttachment(const db::Database &db, const UnitScope &scope, const QString &year, const QString &code,
                          bool own)
{
    const SqlCondition scoped = scope.condition(u"dwdm"_s);
    const QVariant value =
        own ? db.scalar(u"select my_ole from fmb where 1=1"_s + scoped.text, scoped.params)
            : db.scalar(u"select my_ole from hzfmb_nb where nd=? and dwdm=?"_s + scoped.text,
                        QVariantList{SqlText(year), SqlText(code)} + scoped.params);
    return value.toByteArray();
}

QString AttachmentFileName(const QString &unitName)
{
    return FileNameFromData(unitName.trimmed()) + u" 卡片.dat"_s;
}

// The demo units' cards have to be in the database already, since their figures are read from them
// here. It only inserts, so a second call would try to add the same units again.
void AddDemoAnnualReport(const db::Database &db, const DemoUnits &demo)
{
    const QString ownCode = demo.units.value(0).code;
    const QString ownName = demo.units.value(0).name;
    // the demo's year, which the first start writes as the report year
    const QString year = demo.year.isEmpty() ? ConfiguredWorkbenchYear() : demo.year;
    struct Unit {
        QString code, name, parent, level, type, serial;
    };
    const auto threeDigits = [](qsizetype n) { return QString::number(n).rightJustified(3, u'0'); };
    // Two supervising departments below the own unit, each with reporting units of its own; the
    // first department sums its units, the second reports itself. They are numbered on from the
    // demo's units, which keep the level codes and serials of the unit library.
    const qsizetype next = qMax<qsizetype>(demo.units.size(), 1);
    const QString education = threeDigits(next), health = threeDigits(next + 1);
    QList<Unit> units = {
        {ownCode, ownName, {}, demo.units.value(0).level.isEmpty() ? u"000"_s : demo.units.value(0).level, kSummary,
         demo.serial(ownCode)},
        {u"NB0100"_s, u"示范省教育厅"_s, ownCode, education, kSummary, {}},
        {u"NB0101"_s, u"示范省第一中学"_s, u"NB0100"_s, education + u"001"_s, kReporting, {}},
        {u"NB0102"_s, u"示范省第二中学"_s, u"NB0100"_s, education + u"002"_s, kReporting, {}},
        {u"NB0200"_s, u"示范省卫生厅"_s, ownCode, health, kReporting, {}},
        {u"NB0201"_s, u"示范省人民医院"_s, u"NB0200"_s, health + u"001"_s, kReporting, {}},
    };
    // Runs before the demo's own units are appended, as those keep the serials they already have.
    for (qsizetype i = 1; i < units.size(); ++i)
        units[i].serial = QString::number(next + i);
    // the demo's own subordinate units report to it too, so their operators find their unit here
    for (qsizetype i = 1; i < demo.units.size(); ++i) {
        // The substitute level code is the unit's position, which lies below the numbers given to
        // the departments above.
        const DemoUnits::Unit &u = demo.units.at(i);
        units.append({u.code, u.name, ownCode, u.level.isEmpty() ? threeDigits(i) : u.level, kReporting, demo.serial(u.code)});
    }
    for (const Unit &u : units)
        db.execute(u"insert into hzfmb_nb (dwdm, a7, a1, updwdm, xx_1, tblx, nd, yl2, a12, a2, a3, a6, a4) "
                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, '张明', '李华', '0371-6000000', '示范省示范市人民路1号')"_s,
                   {u.code, u.code, u.name, u.parent, u.level, u.type, year, u.serial,
                    u.code == u"NB0100"_s ? u"01      行政单位"_s : u"02      事业单位"_s});

    const SealMarkers markers = SealMarkers::fromSettings();
    // a list row of a unit, with the unit's columns and its seal
    const auto listRow = [&](const QString &table, SealedTable sealed, QVariantMap row, const Unit &u) {
        // The row is a copy, so the columns added here do not reach the caller's map.
        row.insert(u"comid"_s, u.code);
        row.insert(u"bzdw"_s, u.name);
        row.insert(u"updwdm"_s, u.parent);
        row.insert(u"sbnd"_s, year);
        row.insert(u"xx_1"_s, u.level);
        row.insert(u"tblx"_s, u.type);
        // The seal is computed from the row, so it has to come after every other column is set and
        // before the insert.
        row.insert(u"xa_sh"_s, RowSeal(sealed, row, u.name, markers));
        // A QVariantMap gives its keys and values in the same order, which pairs each column with
        // its value.
        db::BatchInsert insert = db.batchInsert(table, row.keys());
        insert.add(row.values());
        insert.finish();
    };
    QStringList ownUnits;   // the demo's units below the own one, whose cards the database holds
    for (qsizetype i = 1; i < demo.units.size(); ++i)
        ownUnits << demo.units.at(i).code;
    for (qsizetype k = 0; k < units.size(); ++k) {
        const Unit &u = units.at(k);
        // Summary units get no figures of their own here, so the own unit and NB0100 remain
        // without rows.
        if (u.type != kReporting)
            continue;
        // The position counts the skipped units too: NB0101 is the third unit, so its base is
        // 30000, and NB0102 has 40000.
        const double base = 10000.0 * double(k + 1);
        // The demo's own units report what their cards hold; the others, whose cards are not in the
        // database, an office building, a car and a few figures of each class.
        const bool ofCards = ownUnits.contains(u.code);
        const QList<FixedAssetLine> fixedAssets = ofCards ? FixedAssetLinesOfCards(db, u.code, year) : DemoFixedAssetLines(base);
        for (const FixedAssetLine &line : fixedAssets) {
            // The columns of the second group belong together: a line without a second name gets
            // no number there either.
            QVariantMap row{{u"comid"_s, u.code}, {u"name_1"_s, line.name}, {u"arow_1"_s, line.line},
                            {u"total_1"_s, line.amount}, {u"name_2"_s, line.countName},
                            {u"arow_2"_s, line.countName.isEmpty() ? QVariant() : QVariant(line.line)},
                            {u"total_2"_s, line.count}};
            row[u"xa_sh"_s] = RowSeal(SealedTable::FixedAssets, row, u.name, markers);
            db.execute(u"insert into n_gdzcb (comid, sb_year, dwname, updwdm, xx_1, tblx, name_1, arow_1, total_1, name_2, "
                       "arow_2, total_2, xa_sh) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       {u.code, year, u.name, u.parent, u.level, u.type, row.value(u"name_1"_s), line.line,
                        row.value(u"total_1"_s), row.value(u"name_2"_s), row.value(u"arow_2"_s), row.value(u"total_2"_s),
                        row.value(u"xa_sh"_s)});
        }
        // the balance sheet's fixed assets are the fixed-asset table's, at the start and the end of the year
        const auto fixedAt = [&fixedAssets](int line) {
            // A line that is missing counts 0, and so does one without an amount.
            for (const FixedAssetLine &l : fixedAssets)
                if (l.line == line)
                    return l.amount.toDouble();
            return 0.0;
        };
        const double fixedStart = fixedAt(kDemoYearStartLine);
        const double fixedEnd = fixedAt(kDemoYearEndLine);
        const double currentStart = base;
        const double currentEnd = base + 500;
        // For NB0101 with base 30000 the assets are 30000 + 3822000 = 3852000 at the start and
        // 30500 + 3834000 = 3864500 at the end.
        const double assetsStart = currentStart + fixedStart;
        const double assetsEnd = currentEnd + fixedEnd;
        const QList<std::tuple<QString, double, double>> lines = {
            {u"流动资产"_s, currentStart, currentEnd}, {u"固定资产"_s, fixedStart, fixedEnd}, {u"资产总计"_s, assetsStart, assetsEnd}};
        for (int i = 0; i < lines.size(); ++i) {
            const auto &[name, begins, ends] = lines.at(i);
            const int line = i + 1;
            QVariantMap balance{{u"comid"_s, u.code},  {u"name_1"_s, name},          {u"arow_1"_s, line},
                                {u"begins_1"_s, begins}, {u"ends_1"_s, ends},
                                {u"name_2"_s, QString()}, {u"name_3"_s, QString()}};
            balance[u"xa_sh"_s] = RowSeal(SealedTable::BalanceSheet, balance, u.name, markers);
            db.execute(u"insert into n_zcfzb (comid, sb_year, dwname, updwdm, xx_1, tblx, name_1, arow_1, begins_1, "
                       "ends_1, xa_sh) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       {u.code, year, u.name, u.parent, u.level, u.type, name, line, begins, ends,
                        balance.value(u"xa_sh"_s)});
        }
        // the totals of assets, liabilities and net assets in the 总计 column (group 4, lines 46 to
        // 48), where the charts, the written report and the print read them
        const double liabilitiesStart = base;
        // Net assets are the difference, so assets equal liabilities plus net assets. For NB0101
        // the end of the year gives 3864500 - 30200 = 3834300.
        const double liabilitiesEnd = base + 200;
        const QList<std::tuple<QString, int, double, double>> totals = {
            {u"资产总计"_s, 46, assetsStart, assetsEnd},
            {u"负债总计"_s, 47, liabilitiesStart, liabilitiesEnd},
            {u"净资产总计"_s, 48, assetsStart - liabilitiesStart, assetsEnd - liabilitiesEnd}};
        for (const auto &[name, line, begins, ends] : totals) {
            QVariantMap row{{u"comid"_s, u.code}, {u"arow_1"_s, line}, {u"name_1"_s, QString()},
                            {u"name_2"_s, QString()}, {u"name_3"_s, QString()}};
            row[u"xa_sh"_s] = RowSeal(SealedTable::BalanceSheet, row, u.name, markers);
            db.execute(u"insert into n_zcfzb (comid, sb_year, dwname, updwdm, xx_1, tblx, arow_1, name_4, arow_4, "
                       "begins_4, ends_4, xa_sh) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       {u.code, year, u.name, u.parent, u.level, u.type, line, name, line, begins, ends,
                        row.value(u"xa_sh"_s)});
        }
        QList<QVariantMap> houses, vehicles;
        if (ofCards) {
            houses = HouseRowsOfCards(db, u.code, year);
            vehicles = VehicleRowsOfCards(db, u.code, year);
        } else {
            // The same constants as in DemoFixedAssetLines, so the single house and car add up to
            // the area and amounts of that table.
            houses = {{{u"hscode"_s, u.code + u"01"_s}, {u"hsname"_s, u.name + u"办公楼"_s}, {u"classifyno"_s, u"办公用房"_s},
                       {u"buildarea"_s, kDemoOfficeArea}, {u"housecost"_s, kDemoOfficeValue}}};
            vehicles = {{{u"dvcode"_s, u.code + u"V1"_s}, {u"dvname"_s, u"公务用车"_s}, {u"classifyno"_s, u"1.1轿车"_s},
                         {u"moneys"_s, kDemoCarValue}, {u"num"_s, 1}}};
        }
        for (qsizetype i = 0; i < houses.size(); ++i) {
            // The unit's code is part of the key because the numbering starts again with each
            // unit: NB0101-H1 for a house, NB0101-V1 for a vehicle.
            houses[i].insert(u"my_guid"_s, u"%1-H%2"_s.arg(u.code).arg(i + 1));
            listRow(u"n_thousemxb"_s, SealedTable::Buildings, houses.at(i), u);
        }
        for (qsizetype i = 0; i < vehicles.size(); ++i) {
            vehicles[i].insert(u"my_guid"_s, u"%1-V%2"_s.arg(u.code).arg(i + 1));
            listRow(u"n_tvehiclemxb"_s, SealedTable::Vehicles, vehicles.at(i), u);
        }
    }
}

}  // namespace quorin::annualworkbench
