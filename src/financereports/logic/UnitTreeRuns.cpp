/*
 * Rewrites stored finance rows for whole groups of units, mostly with set-based SQL.
 * FillUnitSubset leaves the chosen units in czb_units; SetUnitNature updates hzfmb through that
 * table, and RegenerateReportSets loops over it, passing each unit through generation and save.
 * SumReportSetsByLevel hands its work to LevelSummary, which levels the units in czb_levels,
 * clears the old parent rows, and then inserts sums from the deepest level upwards. Both tables
 * belong to the connection, so filling and reading them must happen on the same one. The writing
 * runs check their input first, then open a transaction and take the run lock before they touch
 * any rows.
 */
#include "financereports/logic/UnitTreeRuns.h"

#include "core/util/Crypto.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/settings/Settings.h"
#include "core/util/Text.h"
#include "financereports/logic/AnalysisReports.h"
#include "financereports/logic/OperationPassword.h"
#include "financereports/logic/AppendixTables.h"
#include "financereports/logic/ReportCatalogue.h"
#include "financereports/logic/ReportGeneration.h"
#include "financereports/logic/ReportPeriods.h"
#include "financereports/logic/ReportSetSave.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {


// The run of the level summary and the regeneration over every unit: the key of the report sets'
// save for the date, and of the analysis reports' for the year, taken for all units at once.
const QString kReportSetRun = u"n_czb_hzbb"_s;

// Puts each part in place of {} in the pattern and joins the results: f1 and f2 with "sum(r.{})"
// give "sum(r.f1), sum(r.f2)". The column list and the value list of an insert are built from the
// same parts, which keeps the two in the same order.
QString Joined(const QStringList &parts, const QString &pattern, const QString &separator = u", "_s)
{
    // The pattern is copied for each part because replace changes the string it is called on.
    QStringList out;
    for (const QString &p : parts)
        out << QString(pattern).replace(u"{}"_s, p);
    return out.join(separator);
}

// The level summary, statement by statement.
class LevelSummary {
public:
    // The database, scope and step are held by reference, so the object must not outlive the
    // arguments. SumReportSetsByLevel uses it as a temporary within one expression.
    LevelSummary(const db::Database &db, const UnitScope &scope, const QString &reportDate,
                 const std::function<void(const QString &)> &step)
        : m_db(db), m_scope(scope), m_date(reportDate.trimmed()), m_year(ReportYear(reportDate.trimmed())), m_step(step)
    {
    }
    LevelSummaryResult run();

private:
    const db::Database &m_db;
    const UnitScope &m_scope;
    // The key of the report set rows (n_czb_hzbb.times); the analysis and appendix rows are keyed
    // by m_year instead.
    QString m_date;
    QString m_year;
    const std::function<void(const QString &)> &m_step;

    // The callback is optional; an empty one is skipped.
    void tell(const QString &text) const
    {
        if (m_step)
            m_step(text);
    }
    // Takes an SQL expression, not a value, and returns the SQL that rounds it to two places and
    // writes it as text with two decimals.
    QString fixed(const QString &expr) const { return m_db.dialect().fixedText(u"round_away(%1, 2)"_s.arg(expr), 2); }
    void buildLevels(const QString &own);
    void clearTargets(const QString &own);
    void sumReportSets(int level);
    void sumAnalysis(int level, const QString &kind, const QList<int> &summed, const QList<int> &zeros);
    void sumAppendix(int level);
    void percentages();
};

// czb_levels: one row per unit of hzfmb and the own unit (from fmb), with its parent, name and
// level; levels walk down from the own unit as far as ten.
void LevelSummary::buildLevels(const QString &own)
{
    // An earlier run on this connection may have left its table behind, so the levels start from a
    // new one.
    m_db.execute(u"drop table #czb_levels"_s);
    m_db.execute(u"create table #czb_levels (dwbm varchar(50), updwdm varchar(50), dwname varchar(200), levels integer)"_s);
    // Grouping by dwdm gives one row per unit even where hzfmb holds several; a second row would
    // double that unit's figures in the joins of the sums. The own unit is left out here because
    // its row comes from fmb. 99 marks a unit the walk has not reached.
    m_db.execute(u"insert into czb_levels (dwbm, updwdm, dwname, levels) select dwdm, min(updwdm), min(a1), 99 from hzfmb "
                 "where isnull(dwdm,'')<>'' and dwdm<>? group by dwdm"_s,
                 {own});
    m_db.execute(u"insert into czb_levels (dwbm, updwdm, dwname, levels) select dwdm, min(updwdm), min(a1), 1 from fmb "
                 "where dwdm=? group by dwdm"_s,
                 {own});
    m_db.execute(u"create index ix_czb_levels_unit on #czb_levels (dwbm)"_s);
    m_db.execute(u"create index ix_czb_levels_parent on #czb_levels (updwdm)"_s);
    // a level that gains no unit ends the walk: none below it can
    bool gained = m_db.execute(u"update czb_levels set levels=2 where levels=99 and updwdm=?"_s, {own}) > 0;
    // Each pass gives level n to the unreached children of level n-1: with own unit A, B under A
    // gets 2 and C under B gets 3. Since only rows still at 99 change, a unit keeps its first
    // level even if the parent links form a loop.
    for (int n = 3; n <= 10 && gained; ++n)
        gained = m_db.execute(u"update czb_levels set levels=? where levels=99 and updwdm in "
                              "(select dwbm from czb_levels where levels=?)"_s,
                              {n, n - 1}) > 0;
}

// The rows the sums replace: the report sets of D, the analysis reports of Y and the appendix rows
// of Y of the own unit and of every parent.
void LevelSummary::clearTargets(const QString &own)
{
    // The union adds the own unit, so its rows are cleared even when no unit names it as parent.
    const QString parents = u"(select updwdm from czb_levels where updwdm is not null union select ?)"_s;
    const SqlCondition inScope = m_scope.condition(u"dwbm"_s);
    // Old parent rows must go before the first sum. The pass above reads the rows of its children,
    // so a leftover 100 beside a new 120 would reach the next level as 220, or the insert would
    // clash with it.
    m_db.execute(u"delete from n_czb_hzbb where times=? and dwbm in "_s + parents + inScope.text,
                 QVariantList{m_date, own} + inScope.params);
    // n_czb_gzbb also holds the balance sheets, stored under the full date. The year and the two
    // report names keep this delete to the analysis reports.
    m_db.execute(u"delete from n_czb_gzbb where times=? and biaoshi in (?, ?) and dwbm in "_s + parents + inScope.text,
                 QVariantList{m_year, kAnalysisReport, kComparisonReport, own} + inScope.params);
    const SqlCondition appendixScope = m_scope.condition(u"f_dwbm"_s);
    m_db.execute(u"delete from shiydwgyzcqkb where f_year=? and f_dwbm in "_s + parents + appendixScope.text,
                 QVariantList{m_year, own} + appendixScope.params);
}

// Gives each parent of the level one row per sheet (biaoshi) and row number (pxl) that at least
// one child has, with f1 to f26 summed. The joins are inner, so a parent whose children have no
// rows of the date gets none. A child that is itself a parent must already have been summed.
void LevelSummary::sumReportSets(int level)
{
    QStringList figures;
    for (int n = 1; n <= 26; ++n)
        figures << u"f%1"_s.arg(n);
    const SqlCondition parents = m_scope.condition(u"p.dwbm"_s);
    const SqlCondition children = m_scope.condition(u"c.dwbm"_s);
    // The values are bound by position: date for the new rows, date for the rows read, level, then
    // the parents' scope before the children's. Changing the order of the conditions means
    // changing this list too.
    m_db.execute(u"insert into n_czb_hzbb (%1, pxl, biaoshi, times, dwbm, dwname, updwdm) "
                 "select %2, r.pxl, r.biaoshi, ?, p.dwbm, p.dwname, p.updwdm from czb_levels p "
                 "join czb_levels c on c.updwdm=p.dwbm join n_czb_hzbb r on r.dwbm=c.dwbm and r.times=? "
                 "where p.levels=?%3%4 group by p.dwbm, p.dwname, p.updwdm, r.biaoshi, r.pxl"_s
                     .arg(figures.join(u", "_s), Joined(figures, u"sum(r.{})"_s), parents.text, children.text),
                 QVariantList{m_date, m_date, level} + parents.params + children.params);
}

// One analysis report of Y: the columns a<n> of `summed` the children's sums, those of `zeros`
// "0.00", the others empty.
void LevelSummary::sumAnalysis(int level, const QString &kind, const QList<int> &summed, const QList<int> &zeros)
{
    QStringList columns, values;
    for (int n : summed) {
        columns << u"a%1"_s.arg(n);
        values << fixed(u"sum(%1)"_s.arg(FigureOrZeroSql(u"r.a%1"_s.arg(n))));
    }
    // These columns hold percentages, which cannot be added up; percentages() fills them later,
    // and "0.00" stays where the base figure is zero.
    for (int n : zeros) {
        columns << u"a%1"_s.arg(n);
        values << u"'0.00'"_s;
    }
    const SqlCondition parents = m_scope.condition(u"p.dwbm"_s);
    const SqlCondition children = m_scope.condition(u"c.dwbm"_s);
    m_db.execute(u"insert into n_czb_gzbb (%1, pxl, biaoshi, times, dwbm, dwname, updwdm) "
                 "select %2, r.pxl, ?, ?, p.dwbm, p.dwname, p.updwdm from czb_levels p "
                 "join czb_levels c on c.updwdm=p.dwbm join n_czb_gzbb r on r.dwbm=c.dwbm and r.times=? and r.biaoshi=? "
                 "where p.levels=?%3%4 group by p.dwbm, p.dwname, p.updwdm, r.pxl"_s
                     .arg(columns.join(u", "_s), values.join(u", "_s), parents.text, children.text),
                 QVariantList{kind, m_year, m_year, kind, level} + parents.params + children.params);
}

// Gives each parent one appendix row. There is no grouping by row number, so several rows of one
// child all add into the same sum.
void LevelSummary::sumAppendix(int level)
{
    const SqlCondition parents = m_scope.condition(u"p.dwbm"_s);
    const SqlCondition children = m_scope.condition(u"c.dwbm"_s);
    const QStringList &figures = InstitutionAppendixFigures();
    // The descriptive fields cannot be summed, so they get fixed texts, blanks or the parent's own
    // name. Of the bound values, 否 goes to yijxsydwflgg, the accounting system text to danwzxqjzd,
    // and the date to both billdate and chenglrq.
    m_db.execute(u"insert into shiydwgyzcqkb (f_id, f_dwbm, f_dwbm_tb, f_sxh, billdate, f_year, datatype, auditstate, "
                 "danwmc, yijxsydwflgg, shangwjxsydwflgg, danwzxqjzd, faddbr, zhuzjgdw, pizsldw, pizslwh, yusjc, caizysdm, "
                 "chenglrq, tudisyqzh, fangwsyqzh, lianxdh, updwdm, %1) "
                 "select newid(), p.dwbm, p.dwbm, 1, ?, ?, '0', '1', p.dwname, ?, '02', ?, '', '', '', '', '', '', ?, '', '', "
                 "'', p.updwdm, %2 from czb_levels p join czb_levels c on c.updwdm=p.dwbm "
                 "join shiydwgyzcqkb r on r.f_dwbm=c.dwbm and r.f_year=? "
                 "where p.levels=?%3%4 group by p.dwbm, p.dwname, p.updwdm"_s
                     .arg(figures.join(u", "_s), Joined(figures, u"sum(r.{})"_s), parents.text, children.text),
                 QVariantList{m_date, m_year, u"否"_s, u"2-事业单位会计制度"_s, m_date, m_year, level} + parents.params +
                     children.params);
}

// The percentages of every unit's asset statistics analysis of Y, each half's change in percent of
// its balance-sheet figure (the administrative half has no row 16); a zero figure keeps the cell.
void LevelSummary::percentages()
{
    // Covers the units in scope whether or not they are parents, so stored percentages of units
    // without children are recomputed as well.
    const SqlCondition inScope = m_scope.condition(u"dwbm"_s);
    const auto n = [](int k) { return FigureOrZeroSql(u"a%1"_s.arg(k)); };
    // a6 becomes a5*100/a3: a change of 30 on a figure of 200 gives "15.00". The test on a3 also
    // prevents a division by zero.
    m_db.execute(u"update n_czb_gzbb set a6=%1 where biaoshi=? and times=? and %2<>0 and pxl<>16%3"_s.arg(
                     fixed(n(5) + u"*100/"_s + n(3)), n(3), inScope.text),
                 QVariantList{kAnalysisReport, m_year} + inScope.params);
    m_db.execute(u"update n_czb_gzbb set a14=%1 where biaoshi=? and times=? and %2<>0%3"_s.arg(
                     fixed(n(13) + u"*100/"_s + n(11)), n(11), inScope.text),
                 QVariantList{kAnalysisReport, m_year} + inScope.params);
}

LevelSummaryResult LevelSummary::run()
{
    // Checked before the transaction opens, so a missing or malformed date changes nothing.
    if (m_year.size() != 4 || !IsNumberStr(m_year))
        throw Refusal(u"请先选择报表日期！"_s);
    // Everything up to the commit is one transaction, because clearing and refilling belong
    // together: a failure between them would otherwise leave parents without rows.
    db::Transaction tx(m_db, db::TransactionStart::Writing);
    LockRun(m_db, {kReportSetRun, {}, m_date});
    RunKey analysis = AnalysisRunKey(QString(), m_year);
    // The key was built for an empty unit code; with its unit list emptied it stands for all
    // units, as the report set key above does.
    analysis.units.clear();   // every unit's reports of the year
    LockRun(m_db, analysis);
    tell(u"正在逐级生成汇总数据~~~~"_s);
    const QString own = GetOwnUnitCode(m_db);
    // The levels must exist before clearTargets, which finds the parents in them.
    buildLevels(own);
    clearTargets(own);
    LevelSummaryResult result;
    // the levels that hold parents, deepest first: each pass reads what the pass below wrote
    const QList<QVariantMap> levels =
        m_db.rows(u"select p.levels, count(*) as n from czb_levels p where exists (select 1 from czb_levels c "
                  "where c.updwdm=p.dwbm) group by p.levels order by p.levels desc"_s);
    // With A over B over C over the childless D, the passes run for levels 3, 2 and 1: C takes D's
    // figures, B takes C's, and A takes B's. In the opposite order A would read B before B had
    // been summed.
    for (const QVariantMap &row : levels) {
        const int level = row.value(u"levels"_s).toInt();
        tell(u"正在汇总第%1级单位..."_s.arg(level));
        sumReportSets(level);
        sumAnalysis(level, kAnalysisReport, {1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 15}, {6, 14});
        sumAnalysis(level, kComparisonReport, {1, 2, 3, 7, 8, 9}, {});
        sumAppendix(level);
        result.parents += row.value(u"n"_s).toInt();
        ++result.levels;
    }
    // Must follow the last pass, since it divides the summed columns of the parents.
    percentages();
    m_db.execute(u"drop table #czb_levels"_s);
    tx.commit();
    return result;
}

}  // namespace

QString FinanceOperationPassword()
{
    const QString stored = ReadIniStr(QString(), u"财政报表"_s, u"操作权限密码"_s);
    return stored.isEmpty() ? u"plowsuner"_s : stored;
}

// Once a digest is stored it alone decides; the setting in the ini file then no longer counts.
bool FinanceOperationPasswordAccepted(const QString &typed)
{
    // the administrator's own password, kept as its digest, else the plain or default one
    if (const QString digest = OperationPasswordDigest(); !digest.isEmpty())
        return VerifyPassword(typed, digest);
    return SameSecret(typed, FinanceOperationPassword());
}

// Enterprise units count as generated although they are not stored: 5 regenerated, 1 not saved and
// 2 skipped are reported as 6 generated, with the 2 named.
QString RegenerationNotice(const RegenerationResult &result, const QString &reportDate)
{
    const QString date = reportDate.trimmed();
    if (result.regenerated.isEmpty() && result.notSaved.isEmpty()) {
        if (result.skipped.isEmpty())
            return u"没有生成分析数据：所选单位都已有%1年的年报数据或没有需要生成的单位。"_s.arg(ReportYear(date));
        return u"没有生成分析数据：%1没有%2的资产负债表。"_s.arg(ShortList(result.skipped), date);
    }
    if (result.skipped.isEmpty())
        return {};
    // The names and the date go in through one call, so a percent sign followed by a digit in a
    // unit name is not taken for a placeholder.
    return u"已生成%1个单位的分析数据；%2没有%3的资产负债表，未生成。"_s.arg(result.regenerated.size() + result.notSaved.size())
        .arg(ShortList(result.skipped), date);
}

QStringList UnitNatureChoices(const QString &a12)
{
    QStringList texts;
    switch (UnitTypeOf(a12)) {
    case UnitType::Administrative:
        for (const UnitKind &k : kAdministrativeKinds)
            texts << UnitKindText(k);
        break;
    case UnitType::Institution:
        for (const UnitKind &k : kInstitutionKinds)
            texts << UnitKindText(k);
        break;
    case UnitType::Enterprise:
        texts << UnitKindText(kEnterpriseKind);
        break;
    }
    return texts;
}

// Leaves czb_units filled for the caller, which reads it in its own statements afterwards. A
// clicked unit outside the scope is refused, while subordinate or selected units outside it are
// left out without a message.
QStringList FillUnitSubset(const db::Database &db, const UnitScope &scope, const QString &clickedUnit,
                           bool withSubordinates, const QStringList &selectedUnits)
{
    const QString clicked = clickedUnit.trimmed();
    scope.require(clicked);
    db.execute(u"drop table #czb_units"_s);
    db.execute(u"create table #czb_units (a7 varchar(50), a1 varchar(200), a12 varchar(50), updwdm varchar(50))"_s);
    const QString insert = u"insert into czb_units (a7, a1, a12, updwdm) select dwdm, min(a1), min(a12), min(updwdm) "
                           "from hzfmb h where "_s;
    // Keeps each code in the table once, so a selection that repeats the clicked unit adds
    // nothing, and a loop in the parent links cannot add units again.
    const QString notYet = u" and not exists (select 1 from czb_units u where u.a7=h.dwdm)"_s;
    const SqlCondition inScope = scope.condition(u"h.dwdm"_s);
    const QString grouped = u" group by dwdm"_s;
    db.execute(insert + u"dwdm=?"_s + inScope.text + grouped, QVariantList{clicked} + inScope.params);
    if (withSubordinates) {
        // the children, then ten further generations; the walk goes through the units of the
        // subset only, so what hangs below a barred unit stays out with it
        db.execute(insert + u"updwdm=?"_s + notYet + inScope.text + grouped, QVariantList{clicked} + inScope.params);
        // Each pass adds the next generation: for A over B over C, the insert above brings B and
        // the first pass here brings C. Once the tree is exhausted, further passes insert nothing.
        for (int pass = 0; pass < 10; ++pass)
            db.execute(insert + u"updwdm in (select a7 from czb_units)"_s + notYet + inScope.text + grouped,
                       inScope.params);
    } else {
        for (const QString &unit : selectedUnits)
            db.execute(insert + u"dwdm=?"_s + notYet + inScope.text + grouped, QVariantList{unit.trimmed()} + inScope.params);
    }
    QStringList codes;
    for (const QVariantMap &row : db.rows(u"select a7 from czb_units"_s))
        codes << row.value(u"a7"_s).toString();
    return codes;
}

// The nature is checked against the texts of all unit kinds and must match one in full after
// trimming; it is not compared with the type code of the units.
int SetUnitNature(const db::Database &db, const UnitScope &scope, const UnitNatureRequest &request)
{
    if (request.clickedUnit.trimmed().isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    const QString nature = request.nature.trimmed();
    if (!UnitKindTexts().contains(nature))
        throw Refusal(u"请选择单位性质！"_s, u"ComboBox1"_s);
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {u"单位性质"_s, {}, {}});
    FillUnitSubset(db, scope, request.clickedUnit, request.withSubordinates, request.selectedUnits);
    const SqlCondition inScope = scope.condition(u"dwdm"_s);
    // The scope is applied again on the update itself, so the limit does not rest on the contents
    // of czb_units alone.
    const int set = db.execute(u"update hzfmb set hy=? where dwdm in (select a7 from czb_units)"_s + inScope.text,
                               QVariantList{nature} + inScope.params);
    tx.commit();
    return set;
}

QString WrongOperationPasswordText()
{
    return u"您输入的操作权限不对，无法重新生成主表数据。"_s;
}

RegenerationResult RegenerateReportSets(const db::Database &db, const UnitScope &scope,
                                        const RegenerationRequest &request, const RunProgress &progress)
{
    // Comes before every other check, so a wrong password gives the same answer whatever else the
    // request holds.
    if (!FinanceOperationPasswordAccepted(request.password))
        throw Refusal(WrongOperationPasswordText());
    const QString date = request.reportDate.trimmed();
    const QString year = ReportYear(date);
    if (year.size() != 4 || !IsNumberStr(year))
        throw Refusal(u"请先选择报表日期！"_s);
    if (request.clickedUnit.trimmed().isEmpty())
        throw Refusal(u"请先选择单位！"_s);

    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {kReportSetRun, {}, date});
    FillUnitSubset(db, scope, request.clickedUnit, true);
    // A unit with an hzfmb row whose nd is the year of the date is not a candidate, so its stored
    // set stays as it is.
    const QList<QVariantMap> units =
        db.rows(u"select u.a7, u.a12, u.a1 from czb_units u where not exists (select 1 from hzfmb h where h.dwdm=u.a7 and h.nd=?)"_s,
                {year});
    RegenerationResult result;
    result.candidates = int(units.size());
    int position = 0;
    for (const QVariantMap &row : units) {
        const QString unit = row.value(u"a7"_s).toString().trimmed();
        // Balance sheet rows carry the full date in times, unlike the analysis reports in the same
        // table, which carry the year.
        const int sheets = db.scalar(u"select count(*) from n_czb_gzbb where biaoshi like ? and times=? and dwbm=?"_s,
                                     {db::likeContaining(u"负债"_s), date, unit})
                               .toInt();
        // Nine rows still skip the unit and ten let it through. The test stands before the delete
        // below, so a skipped unit keeps the report set it has.
        if (sheets < 10) {
            // no balance sheets of the date: nothing to generate from, and the clerk is told so
            const QString name = row.value(u"a1"_s).toString().trimmed();
            result.skipped << (name.isEmpty() ? unit : name);
            continue;
        }
        ++position;
        if (progress)
            progress(position, result.candidates, u"正在生成分析数据%1/%2"_s.arg(position).arg(result.candidates));
        const UnitType type = UnitTypeOf(row.value(u"a12"_s).toString());
        const SqlCondition inScope = scope.condition(u"dwbm"_s);
        // For an enterprise unit this delete is the lasting change to n_czb_hzbb, as no save
        // follows it.
        db.execute(u"delete from n_czb_hzbb where dwbm=? and times=?"_s + inScope.text, QVariantList{unit, date} + inScope.params);
        // Loaded anew for each unit, so no figures of the previous unit remain in the grids.
        ReportGrids grids = LoadReportGrids(date, false);
        GenerateReportSet(db, scope, {unit, date, {}}, grids);
        if (type == UnitType::Enterprise) {
            result.notSaved << unit;
            continue;
        }
        SaveReportSet(db, scope,
                      {unit, date, type == UnitType::Administrative ? ReportPage::Administrative : ReportPage::Institution, {}},
                      grids);
        result.regenerated << unit;
    }
    db.execute(u"drop table #czb_units"_s);
    tx.commit();
    return result;
}

QString LevelSummaryDoneText()
{
    return u"数据汇总完成！"_s;
}

LevelSummaryResult SumReportSetsByLevel(const db::Database &db, const UnitScope &scope, const QString &reportDate,
                                        const std::function<void(const QString &)> &step)
{
    return LevelSummary(db, scope, reportDate, step).run();
}

}  // namespace quorin::financereports
