/*
 * Builds one unit's rows for the administrative and institution sheets and writes them into the
 * report grids, and runs that generation over a list of units. The balance sheets are pivoted and
 * the staffing figures summed first; the sheet methods then fill rows kept in one UnitRows object,
 * and those are copied to the grids before the sums are recomputed. Later sheets read rows and the
 * land value left by earlier ones, so the order of the calls in run is part of the calculation.
 * The run over several units gives each its own transaction, so one unit's refusal or database
 * error does not stop the next.
 */
#include "financereports/logic/BureauReportSet.h"

#include <QPoint>
#include <algorithm>

#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/settings/Settings.h"
#include "core/util/Text.h"
#include "financereports/logic/AnalysisRecount.h"
#include "financereports/logic/BalanceSheetPivot.h"
#include "financereports/logic/ReportPeriods.h"
#include "financereports/logic/ReportSetSave.h"
#include "financereports/logic/StoredTextTables.h"
#include "financereports/logic/UnitRows.h"
#include "financereports/logic/UnitTreeRuns.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// Rounding a small negative such as -0.001 gives -0.0; adding 0.0 turns it into plain zero, so no
// cell can show "-0".
double Cents(double value)
{
    return RoundHalfAway(value, 2) + 0.0;
}

// Rounds to two decimals after the division: 123456 yuan is 12.3456, kept as 12.35. Differences
// taken later therefore work on figures already rounded, as they are printed.
double TenThousands(double yuan)
{
    return Cents(yuan / 10000);
}

// Works for one unit and one date and is meant for a single run. It holds references to the
// database and the scope, so both must outlive it.
class BureauSet {
public:
    // Members are initialised in the order they are declared: m_year is derived from m_date, and
    // m_cards takes m_unit and m_date, so those two have to stay declared ahead of them.
    BureauSet(const db::Database &db, const UnitScope &scope, const BureauGenerationRequest &request)
        : m_db(db), m_scope(scope), m_unit(request.unit.trimmed()), m_date(request.reportDate.trimmed()),
          m_year(ReportYear(m_date)),
          m_cards(db, scope, m_unit, m_date, request.sixteenClasses ? u"classifyno11"_s : u"classifyno"_s)
    {
    }

    BureauGeneration run(ReportGrids &grids, report::GridTemplate &analysis, report::GridTemplate &comparison);

private:
    const db::Database &m_db;
    const UnitScope &m_scope;
    QString m_unit;
    QString m_date;
    QString m_year;
    UnitCardFigures m_cards;
    // The pivoted administrative (m_xz) and institution (m_sy) balance sheets, in yuan; run fills
    // them before a sheet method reads them.
    PivotedSheet m_xz, m_sy;
    RowSums m_staff;
    UnitRows m_rows{UnitRowFormat::Bureau};
    // Set by assetSheets and read by analysisHalf, fixedAssetSheets and leasedSheets; it is 0
    // until assetSheets has run.
    double m_land = 0;   // the land's value, ten thousand yuan

    // Callers keep the returned reference while asking for other sheets' rows, as assetSheets does
    // with x and s, so UnitRows must not move a row when another is added.
    UnitRow &row(const char *grid) { return m_rows[QString::fromLatin1(grid)]; }
    // A sum over no rows is NULL in SQL and becomes 0 here, so a unit without data in a table gets
    // zeros and not an error.
    double scalar(const QString &sql, const QVariantList &params) const { return m_db.scalar(sql, params).toDouble(); }
    // The fixed-asset table's line of the year: the first group's value in ten thousand yuan, the
    // second group's figure as stored.
    double g1(int line) const
    {
        // The sum is converted once, after adding, so the rounding of single rows cannot pile up:
        // 600,040 and 600,040 yuan give 120.01, where rounding each first would give 120.00.
        return TenThousands(scalar(u"select sum(total_1) from n_gdzcb where comid=? and sb_year=? and arow_1=?"_s,
                          {m_unit, m_year, line}));
    }
    double g2(int line) const
    {
        // The second group has its own line numbers in arow_2, so a line number passed to g1 does
        // not name the same line here.
        return Cents(scalar(u"select sum(total_2) from n_gdzcb where comid=? and sb_year=? and arow_2=?"_s,
                              {m_unit, m_year, line}));
    }
    double equipmentCount(const QString &name) const
    {
        return Cents(scalar(u"select sum(num) from n_apparatus where comid=? and sbnd=? and classifyno=?"_s,
                              {m_unit, m_year, name}));
    }
    double vehicleList(const QString &classText) const
    {
        // The class is compared for equality, numbering included: "1.1轿车" matches, "轿车" alone does
        // not.
        return TenThousands(scalar(u"select sum(moneys) from n_tvehiclemxb where comid=? and sbnd=? and classifyno=?"_s,
                          {m_unit, m_year, classText}));
    }
    double staff(int column, const QList<int> &lines) const
    {
        // The lines are added first and the total rounded to a whole number, so fractions in
        // single lines still count.
        double sum = 0;
        for (int line : lines)
            sum += m_staff.value(line).value(column);
        return RoundHalfAway(sum, 0) + 0.0;
    }

    void assetSheets();
    void staffing();
    AnalysisHalf analysisHalf(report::GridTemplate &a, report::GridTemplate &b);
    void bureauFigures(report::GridTemplate &b);
    void fixedAssetSheets();
    void leasedSheets();
    void vehicleSheets();
    void intangibleSheet();
    void write(ReportGrids &grids, int kindIndex);
};

// Fills the administrative row first, since the institution row takes its buildings and vehicles
// from it. The named columns are set before the two rest columns, the fixed-asset rest ahead of
// the rest of all assets.
void BureauSet::assetSheets()
{
    // the balance sheets' end amounts of the lines the asset sheet's columns are headed with
    UnitRow &x = row("adv_2_1");
    for (const auto &[column, line] : AssetRowBalanceLines(u"adv_2_1"_s))
        x.set(column, TenThousands(m_xz.end.value(line)));
    // the fixed-asset table's line 14 holds land and buildings, line 15 the buildings; the asset
    // sheet has no column of land, the fixed-asset and land sheets take it
    m_land = g1(14) - g1(15);
    x.set(u"房屋"_s, g1(15));
    x.set(u"车辆"_s, g1(22));
    x.set(u"大型设备"_s, TenThousands(m_cards.largeEquipmentOn(200000, m_date)));
    x.rest(u"其他固定资产"_s);
    x.rest(u"其他资产"_s);

    UnitRow &s = row("adv_3_1");
    for (const auto &[column, line] : AssetRowBalanceLines(u"adv_3_1"_s))
        s.set(column, TenThousands(m_sy.end.value(line)));
    s.take(x, {u"房屋"_s, u"车辆"_s});
    // Worked out anew and not taken from x, because the limit passed here is ten times that of the
    // administrative sheet.
    s.set(u"大型设备"_s, TenThousands(m_cards.largeEquipmentOn(2000000, m_date)));
    s.rest(u"其他固定资产"_s);
    s.rest(u"其他资产"_s);
}

void BureauSet::staffing()
{
    UnitRow &p = row("adv_2_2");
    // the staffing table's column and the lines summed that each indicator is read from
    const std::pair<int, QList<int>> sources[] = {
        {3, {8}}, {3, {9, 22}}, {3, {17, 23}}, {4, {8}}, {4, {24}}, {4, {27}}, {11, {8}}, {12, {8}}};
    int indicator = 1;
    for (const auto &[column, lines] : sources)
        p.set(u"指标%1"_s.arg(indicator++), staff(column, lines));
    // The institution sheet shows the same staffing figures, so its row is taken over whole.
    row("adv_3_2").take(p);
}

// The half of the analysis report of the balance sheet that holds assets: its beginning amounts
// and the cards at the end of the year before as the opening, the asset sheet's row as the
// closing; and the comparison's first and second values from the staffing and asset sheets.
AnalysisHalf BureauSet::analysisHalf(report::GridTemplate &a, report::GridTemplate &b)
{
    AnalysisHalf half = AnalysisHalf::None;
    const PivotedSheet *sheet = nullptr;
    const char *assets = nullptr;
    if (m_xz.end.value(1) > 10 || m_xz.beginning.value(1) > 10) {
        half = AnalysisHalf::Administrative;
        sheet = &m_xz;
        assets = "adv_2_1";
    } else if (m_sy.beginning.value(1) > 10 || m_sy.end.value(1) > 10) {
        half = AnalysisHalf::Institution;
        sheet = &m_sy;
        assets = "adv_3_1";
    } else {
        // Neither sheet holds assets: both grids are left as they came and the caller is told
        // None.
        return half;
    }
    // the sheets are in ten thousand yuan already
    const UnitRow &closing = row(assets);
    const UnitRow &people = row("adv_2_2");
    FillAnalysisHalf(a, b,
                     {half, &sheet->beginning, &m_cards,
                      [this, &closing](const AnalysisLine &line) {
                          // The asset row has no column of land, so a line marked for the
                          // fixed-asset sheet gets m_land; other lines read the closing row by
                          // their column name.
                          return line.fixedAssetSheet ? SheetFigure(m_land) : closing.text(line.closing);
                      },
                      [&people](const QString &name) { return people.text(name); }});
    return half;
}

// The bureau's summary analysis of the year: lines 6..8, 10..12 and 14..16 give the comparison's
// rows 10..18 their second values, administrative (a7) and institution (a15).
void BureauSet::bureauFigures(report::GridTemplate &b)
{
    // Runs whichever half analysisHalf chose, None included, and fills both the administrative and
    // the institution column.
    const QList<QVariantMap> rows =
        m_db.rows(u"select pxl, a7, a15 from n_czb_gzbb where dwbm=? and biaoshi=? and times=? order by pxl"_s,
                  {m_unit, kBureauAnalysisReport, TextTablePeriod(kBureauAnalysisReport, m_date)});
    for (const QVariantMap &r : rows) {
        const int p = r.value(u"pxl"_s).toInt();
        // The table is keyed by target row, so it is searched by line for each stored row; a line
        // that no pair names is passed over.
        for (const auto &[target, line] : kComparisonRowsOfBureauLines)
            if (line == p) {
                // The point is column, then row. insert replaces a text already in the cell, so
                // the bureau's figure wins over one that analysisHalf put there.
                b.texts.insert(QPoint(4, target), r.value(u"a7"_s).toString());
                b.texts.insert(QPoint(10, target), r.value(u"a15"_s).toString());
            }
    }
}

void BureauSet::fixedAssetSheets()
{
    const UnitRow &x = row("adv_2_1");
    UnitRow &f = row("adv_2_3");
    f.set(u"土地数量"_s, g2(35));
    f.set(u"土地金额"_s, m_land);
    f.set(u"房屋数量"_s, g2(38));
    f.set(u"房屋金额"_s, x[u"房屋"_s]);
    f.set(u"车辆数量"_s, g2(54));
    f.set(u"车辆金额"_s, g1(22));
    f.set(u"通用设备数量"_s, equipmentCount(u"通用设备"_s));
    f.set(u"通用设备金额"_s, g1(21) - f[u"车辆金额"_s]);
    f.set(u"专用设备数量"_s, g2(65));
    f.set(u"专用设备金额"_s, g1(27));
    f.set(u"文物和陈列品数量"_s, equipmentCount(u"文物陈列品"_s));
    f.set(u"文物和陈列品金额"_s, g1(32));
    f.set(u"图书档案数量"_s, equipmentCount(u"图书档案"_s));
    f.set(u"图书档案金额"_s, g1(33));
    f.set(u"家具用具数量"_s, equipmentCount(u"家具用具"_s));
    // The total comes from the administrative asset row when that is above zero, otherwise from
    // the institution row, so both rows of assetSheets must be filled by now.
    f.set(u"固定资产"_s, x[u"固定资产"_s] > 0 ? x[u"固定资产"_s] : row("adv_3_1")[u"固定资产"_s]);
    f.rest(u"其他价值"_s);
    row("adv_3_3").take(f);
}

// Land and buildings: area and value from the fixed-asset table, the leased part from the lease
// list of the year, never more than the whole.
void BureauSet::leasedSheets()
{
    const UnitRow &x = row("adv_2_1");
    // the administrative sheet's rest, copied to the institution sheet as written
    const auto sheet = [&](const char *admin, const char *institution, const QString &whole, double area,
                           double value, const QString &areaSum, const QString &condition) {
        // One routine serves land and buildings, which differ in the column summed as area and in
        // the condition on the class. Both are joined into the SQL text and must stay literals of
        // this method; the unit and year are bound.
        UnitRow &t = row(admin);
        t.set(whole + u"数量"_s, area);
        t.set(whole + u"金额"_s, value);
        const QString base = u" from zccz where comid=? and sbnd=? and "_s + condition;
        const double leasedArea = Cents(scalar(u"select sum(%1)"_s.arg(areaSum) + base, {m_unit, m_year}));
        const double leasedValue = TenThousands(scalar(u"select sum(total)"_s + base, {m_unit, m_year}));
        // Capped so that the part for own use cannot fall below zero: with 300 in all and 450 on
        // the lease list, 300 count as leased and 0 as own use.
        t.set(u"出租出借数量"_s, std::min(leasedArea, area));
        t.set(u"出租出借金额"_s, std::min(leasedValue, value));
        t.rest(u"自用数量"_s);
        t.rest(u"自用金额"_s);
        row(institution).take(t);
    };
    sheet("adv_2_4", "adv_3_4", u"土地"_s, g2(35), m_land, u"zprice"_s, u"classify='土地'"_s);
    // Everything that is neither land nor equipment counts as buildings, a lease without a class
    // included. Without coalesce the comparison with NULL would not be true and such rows would
    // drop out.
    sheet("adv_2_5", "adv_3_5", u"房屋"_s, g2(38), x[u"房屋"_s], u"zhtprice"_s,
          u"coalesce(classify,'')<>'土地' and coalesce(classify,'')<>'设备及其他资产'"_s);
}

void BureauSet::vehicleSheets()
{
    // The totals are split twice, by vehicle class and then by use. Each split sets its named
    // columns first and closes with its own pair of rest columns.
    UnitRow &v = row("adv_2_6");
    v.set(u"车辆合计数量"_s, g2(54));
    v.set(u"车辆合计金额"_s, g1(22));
    v.set(u"2030401类数量"_s, g2(56));
    v.set(u"2030401类金额"_s, vehicleList(u"1.1轿车"_s));
    v.set(u"20305类数量"_s, g2(60));
    v.set(u"20305类金额"_s, g1(24));
    v.set(u"2030402类数量"_s, g2(57));
    v.set(u"2030402类金额"_s, vehicleList(u"1.2越野车"_s));
    v.rest(u"其他类数量"_s);
    v.rest(u"其他类金额"_s);
    // The split by use is counted from the unit's cards at the report date, whereas the totals and
    // class quantities come from the fixed-asset table.
    const statistics::Figures official = m_cards.vehiclesOfUse(u"公务用车"_s, m_date);
    const statistics::Figures special = m_cards.vehiclesOfUse(u"专业用车"_s, m_date);
    v.set(u"公务用车数量"_s, Cents(official.quantity));
    v.set(u"公务用车金额"_s, TenThousands(official.amount));
    v.set(u"专业用车数量"_s, Cents(special.quantity));
    v.set(u"专业用车金额"_s, TenThousands(special.amount));
    v.rest(u"其他用途数量"_s);
    v.rest(u"其他用途金额"_s);
    // The repeated totals are read back from the row, so the two places cannot differ.
    v.set(u"合计复列数量"_s, v[u"车辆合计数量"_s]);
    v.set(u"合计复列金额"_s, v[u"车辆合计金额"_s]);
    row("adv_3_6").take(v);
}

// Intangible assets: the balance sheet's value shared out over the kinds in their order, each
// kind taking its cards' value up to what is left.
void BureauSet::intangibleSheet()
{
    UnitRow &t = row("adv_3_7");
    const double balance = TenThousands(m_sy.end.value(18));
    t.set(u"负债表金额"_s, balance);
    t.set(u"复列负债表金额"_s, balance);
    // The limit is in ten thousand yuan, so it stands for 100 yuan: a balance of 40 yuan rounds to
    // 0.00 and stops here, one of 200 yuan is 0.02 and goes on. On return only the two balance
    // columns are set.
    if (balance <= 0.01)
        return;
    const double count = m_cards.intangibles({}).first;
    t.set(u"数量"_s, count);
    t.set(u"复列数量"_s, count);
    double left = balance;
    // Each pair holds the kind as the cards name it and the heading of its columns; the two differ
    // for 非专利权 and 商誉权. The order decides who gets value first when the balance is short.
    const std::pair<const char16_t *, const char16_t *> kinds[] = {
        {u"专利权", u"专利权"},         {u"非专利权", u"非专利技术"}, {u"商标权", u"商标权"},
        {u"土地使用权", u"土地使用权"}, {u"特许权", u"特许权"},       {u"商誉权", u"商誉"}};
    for (const auto &[name, heading] : kinds) {
        const auto [number, value] = m_cards.intangibles({QString::fromUtf16(name)});
        t.set(QString::fromUtf16(heading) + u"数量"_s, number);
        const double v = TenThousands(value);
        // With a balance of 100 and kinds worth 60, 50 and 20, the first takes 60, the second the
        // remaining 40 and the third 0. The quantities are not cut, so a kind can show a number
        // with no value.
        if (v >= left) {
            t.set(QString::fromUtf16(heading) + u"金额"_s, left);
            left = 0;
        } else {
            t.set(QString::fromUtf16(heading) + u"金额"_s, v);
            left -= v;
        }
    }
    t.rest(u"其他数量"_s);
    t.rest(u"其他金额"_s);
}

void BureauSet::write(ReportGrids &grids, int kindIndex)
{
    WriteKindRows(m_rows, kindIndex, grids);
}

BureauGeneration BureauSet::run(ReportGrids &grids, report::GridTemplate &analysis, report::GridTemplate &comparison)
{
    // Checked before the first query, so nothing of a unit outside the scope is read.
    m_scope.require(m_unit);
    const QVariantMap unit = m_db.row(u"select a1, a10, a12, xx_3, hy from hzfmb where a7=?"_s, {m_unit});
    if (unit.isEmpty())
        throw Refusal(u"单位“%1”不在单位库中，无法生成报表。"_s.arg(m_unit));
    BureauGeneration result;
    result.type = UnitTypeOf(unit.value(u"a12"_s).toString());
    const KindSource source{unit.value(u"a10"_s).toString(), unit.value(u"xx_3"_s).toString(),
                            unit.value(u"hy"_s).toString(), unit.value(u"a1"_s).toString(), m_unit};
    // Every type other than administrative is placed by the institution's reading, so a kind index
    // only has meaning together with the type returned beside it.
    result.kindIndex = result.type == UnitType::Administrative
                           ? AdministrativeKindIndex(source)
                           : InstitutionKindIndex(source, KindReading::ThirdDigit);

    // Has to come before the two PivotedRow calls, which read what it prepares for this unit and
    // date.
    PivotBalanceSheets(m_db, m_scope, m_date, {m_unit});
    m_xz = PivotedRow(m_db, AdministrativeBalancePivot(), m_unit);
    m_sy = PivotedRow(m_db, InstitutionBalancePivot(), m_unit);
    const QString staffKind = u"机构人员情况表"_s;
    // The columns requested must cover those staffing reads, 3, 4, 11 and 12; an indicator from
    // another column needs that column added here.
    m_staff = SumStoredTextRows(m_db, m_scope, {m_unit, staffKind, TextTablePeriod(staffKind, m_date)}, {3, 4, 11, 12});

    // assetSheets comes first because the analysis, fixed-asset and lease steps read its rows and
    // m_land; staffing comes before analysisHalf, which reads adv_2_2.
    assetSheets();
    staffing();
    result.analysis = analysisHalf(analysis, comparison);
    bureauFigures(comparison);
    fixedAssetSheets();
    leasedSheets();
    vehicleSheets();
    intangibleSheet();
    write(grids, result.kindIndex);
    // The sums depend on the rows just written, so this stays after write.
    RecomputeSums(grids);
    return result;
}

QString UnitNamed(const db::Database &db, const QString &unit)
{
    // An unknown unit or one without a name is shown by its code alone, so a failure message still
    // tells which unit it concerns.
    const QString name = db.scalar(u"select a1 from hzfmb where a7=?"_s, {unit}).toString();
    return name.isEmpty() ? unit : u"%1（%2）"_s.arg(name, unit);
}

}  // namespace

BureauGeneration GenerateBureauReportSet(const db::Database &db, const UnitScope &scope,
                                         const BureauGenerationRequest &request, ReportGrids &grids,
                                         report::GridTemplate &analysis, report::GridTemplate &comparison)
{
    // RegenerateFromBureauData calls this with its own transaction already open, so
    // db::Transaction has to allow nesting.
    db::Transaction transaction(db);
    BureauSet generation(db, scope, request);
    const BureauGeneration result = generation.run(grids, analysis, comparison);
    transaction.commit();
    return result;
}

BureauRegenerationResult RegenerateFromBureauData(
    const db::Database &db, const UnitScope &scope, const BureauRegeneration &request,
    const std::function<void(int done, int total, const QString &unit)> &progress)
{
    if (!FinanceOperationPasswordAccepted(request.password))
        throw Refusal(WrongOperationPasswordText());
    const QString date = request.reportDate.trimmed();
    // A date without a four-digit year would fail for every unit alike, so the whole run is
    // refused before the loop.
    if (ReportYear(date).size() != 4)
        throw Refusal(u"请先选择报表日期！"_s);
    const bool bureauFormat = request.sixClasses || request.sixteenClasses;
    BureauRegenerationResult result;
    int done = 0;
    for (const QString &listed : request.units) {
        const QString unit = listed.trimmed();
        try {
            // Opened for writing from the start, so the checks for an existing set and the save
            // that depends on them belong to one transaction.
            db::Transaction transaction(db, db::TransactionStart::Writing);
            // the lock of the set's save: a second run finds this unit's set and leaves it
            LockRun(db, RunKey{u"n_czb_hzbb"_s, {unit}, date});
            // Inside the try, so a unit outside the scope is listed as failed and the run goes on
            // with the next.
            scope.require(unit);
            const bool hasSet =
                db.scalar(u"select count(*) from n_czb_hzbb where dwbm=? and times=?"_s, {unit, date}).toInt() > 0;
            const bool summaryUnit =
                db.scalar(u"select count(*) from hzfmb_nb where a7=? and tblx like ?"_s, {unit, db::likePrefix(u"汇总"_s)})
                    .toInt() > 0;
            const QString a12 = db.scalar(u"select a12 from hzfmb where a7=?"_s, {unit}).toString().trimmed();
            const UnitType type = UnitTypeOf(a12);
            // Only the first four characters of the code count, so "020501" is left out and "0206"
            // is not; in the plain format this test does not apply.
            const bool left = hasSet || summaryUnit || type == UnitType::Enterprise ||
                              (bureauFormat && a12.left(4) == u"0205"_s);
            if (!left) {
                // Loaded afresh for each unit, so no row of the unit before is carried into this
                // one's set.
                ReportGrids grids = LoadReportGrids(date, request.sixClasses);
                if (bureauFormat) {
                    AnalysisReportCells reports = LoadAnalysisReports(db, scope, unit, date);
                    report::GridTemplate analysis = reports.grids.value(QString::fromLatin1(kAnalysisGrid));
                    report::GridTemplate comparison = reports.grids.value(kComparisonGrid);
                    GenerateBureauReportSet(db, scope, {unit, date, request.sixteenClasses}, grids, analysis,
                                            comparison);
                    SaveAnalysisReports(db, scope, {unit, date, analysis, comparison, std::nullopt});
                } else {
                    GenerateReportSet(db, scope, {unit, date, QString()}, grids);
                }
                // Enterprises were left out above, so whatever is not administrative is saved as
                // the institution page.
                const ReportPage page =
                    type == UnitType::Administrative ? ReportPage::Administrative : ReportPage::Institution;
                SaveReportSet(db, scope, {unit, date, page, {}}, grids);
                result.saved << unit;
            }
            transaction.commit();
        } catch (const Refusal &refusal) {
            // The transaction was left by the exception without a commit before this handler runs,
            // so the name is looked up outside it. Other exception types are not caught and end
            // the run.
            result.failed << UnitNamed(db, unit) + u"："_s + refusal.message();
        } catch (const db::DbError &error) {
            result.failed << UnitNamed(db, unit) + u"："_s + error.message();
        }
        // Counts units left out or failed as well, so done reaches the total. A unit left out is
        // in neither list of the result.
        ++done;
        if (progress)
            progress(done, static_cast<int>(request.units.size()), unit);
    }
    return result;
}

}  // namespace quorin::financereports
