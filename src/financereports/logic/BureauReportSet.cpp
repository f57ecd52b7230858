#include "financereports/logic/BureauReportSet.h"

#include <QPoint>

#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/settings/Settings.h"
#include "core/util/Text.h"
#include "financereports/logic/AnalysisRecount.h"
#include "financereports/logic/BalanceSheetPivot.h"
#include "financereports/logic/ReportPeriods.h"
#include "financereports/logic/ReportSetSave.h"
#include "financereports/logic/StoredTextTables.h"
#include "financereports/logic/UnitTreeRuns.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

using UnitRow = QMap<int, double>;

double Cents(double value)
{
    return RoundHalfAway(value, 2) + 0.0;
}

double TenThousands(double yuan)
{
    return Cents(yuan / 10000);
}

class BureauSet {
public:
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
    PivotedSheet m_xz, m_sy;
    RowSums m_staff;
    QMap<QString, UnitRow> m_rows;

    UnitRow &row(const char *grid) { return m_rows[QString::fromLatin1(grid)]; }
    double scalar(const QString &sql, const QVariantList &params) const { return m_db.scalar(sql, params).toDouble(); }
    // The fixed-asset table's line of the year: the first group's value in ten thousand yuan, the
    // second group's figure as stored.
    double g1(int line) const
    {
        return TenThousands(scalar(u"select sum(total_1) from n_gdzcb where comid=? and sb_year=? and arow_1=?"_s,
                          {m_unit, m_year, line}));
    }
    double g2(int line) const
    {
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
        return TenThousands(scalar(u"select sum(moneys) from n_tvehiclemxb where comid=? and sbnd=? and classifyno=?"_s,
                          {m_unit, m_year, classText}));
    }
    double staff(int column, std::initializer_list<int> lines) const
    {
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

void BureauSet::assetSheets()
{
    const double large = TenThousands(m_cards.largeEquipmentOn(200000, m_date));
    UnitRow &x = row("adv_2_1");
    x[3] = TenThousands(m_xz.end.value(1));
    x[5] = TenThousands(m_xz.end.value(9));
    x[6] = g1(14) - g1(15);
    x[7] = g1(15);
    x[8] = g1(22);
    x[9] = large;
    x[10] = x[5] - x[6] - x[7] - x[8] - x[9];
    x[11] = TenThousands(m_xz.end.value(5));
    x[12] = 0;
    x[13] = 0;
    x[4] = x[3] - x[13] - x[11] - x[12] - x[5];

    UnitRow &s = row("adv_3_1");
    s[3] = TenThousands(m_sy.end.value(1));
    s[4] = TenThousands(m_sy.end.value(2));
    s[5] = TenThousands(m_sy.end.value(14));
    s[6] = x[6];
    s[7] = x[7];
    s[8] = x[8];
    s[9] = TenThousands(m_cards.largeEquipmentOn(2000000, m_date));
    s[11] = TenThousands(m_sy.end.value(13));
    s[12] = TenThousands(m_sy.end.value(18));
    s[10] = s[5] - s[6] - s[7] - s[8] - s[9];
    s[13] = s[3] - s[4] - s[5] - s[11] - s[12];
}

void BureauSet::staffing()
{
    UnitRow &p = row("adv_2_2");
    p[3] = staff(3, {8});
    p[4] = staff(3, {9, 22});
    p[5] = staff(3, {17, 23});
    p[6] = staff(4, {8});
    p[7] = staff(4, {24});
    p[8] = staff(4, {27});
    p[9] = staff(11, {8});
    p[10] = staff(12, {8});
    row("adv_3_2") = p;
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
        return half;
    }
    const UnitRow &closing = row(assets);
    const UnitRow &people = row("adv_2_2");
    FillAnalysisHalf(a, b,
                     {half, &sheet->beginning, &m_cards, [&closing](int c) { return SheetFigure(closing.value(c)); },
                      [&people](int c) { return SheetFigure(people.value(c), 0); }});
    return half;
}

// The bureau's summary analysis of the year: lines 6..8, 10..12 and 14..16 give the comparison's
// rows 10..18 their second values, administrative (a7) and institution (a15).
void BureauSet::bureauFigures(report::GridTemplate &b)
{
    const QList<QVariantMap> rows =
        m_db.rows(u"select pxl, a7, a15 from n_czb_gzbb where dwbm=? and biaoshi=? and times=? order by pxl"_s,
                  {m_unit, kBureauAnalysisReport, TextTablePeriod(kBureauAnalysisReport, m_date)});
    for (const QVariantMap &r : rows) {
        const int p = r.value(u"pxl"_s).toInt();
        for (const auto &[target, line] : kComparisonRowsOfBureauLines)
            if (line == p) {
                b.texts.insert(QPoint(4, target), r.value(u"a7"_s).toString());
                b.texts.insert(QPoint(10, target), r.value(u"a15"_s).toString());
            }
    }
}

void BureauSet::fixedAssetSheets()
{
    const UnitRow &x = row("adv_2_1");
    UnitRow &f = row("adv_2_3");
    f[3] = g2(35);
    f[4] = x.value(6);
    f[5] = g2(38);
    f[6] = x.value(7);
    f[9] = g2(54);
    f[10] = g1(22);
    f[7] = equipmentCount(u"通用设备"_s);
    f[8] = g1(21) - f[10];
    f[11] = g2(65);
    f[12] = g1(27);
    f[13] = equipmentCount(u"文物陈列品"_s);
    f[14] = g1(32);
    f[15] = equipmentCount(u"图书档案"_s);
    f[16] = g1(33);
    f[17] = equipmentCount(u"家具用具"_s);
    const double fixedAssets = x.value(5) > 0 ? x.value(5) : row("adv_3_1").value(5);
    f[18] = fixedAssets - f[4] - f[6] - f[8] - f[10] - f[12] - f[14] - f[16];
    row("adv_3_3") = f;
}

// Land and buildings: area and value from the fixed-asset table, the leased part from the lease
// list of the year, never more than the whole.
void BureauSet::leasedSheets()
{
    const UnitRow &x = row("adv_2_1");
    const auto sheet = [&](const char *admin, const char *institution, double area, double value,
                           const QString &areaSum, const QString &condition) {
        UnitRow &t = row(admin);
        t[3] = area;
        t[4] = value;
        const QString base = u" from zccz where comid=? and sbnd=? and "_s + condition;
        t[7] = Cents(scalar(u"select sum(%1)"_s.arg(areaSum) + base, {m_unit, m_year}));
        t[8] = TenThousands(scalar(u"select sum(total)"_s + base, {m_unit, m_year}));
        if (t[3] < t[7])
            t[7] = t[3];
        if (t[4] < t[8])
            t[8] = t[4];
        t[5] = t[3] - t[7];
        t[6] = t[4] - t[8];
        UnitRow &i = row(institution);
        for (int c = 3; c <= 8; ++c)
            i[c] = t[c];
    };
    sheet("adv_2_4", "adv_3_4", g2(35), x.value(6), u"zprice"_s, u"classify='土地'"_s);
    sheet("adv_2_5", "adv_3_5", g2(38), x.value(7), u"zhtprice"_s,
          u"coalesce(classify,'')<>'土地' and coalesce(classify,'')<>'设备及其他资产'"_s);
}

void BureauSet::vehicleSheets()
{
    UnitRow &v = row("adv_2_6");
    v[3] = g2(54);
    v[4] = g1(22);
    v[5] = g2(56);
    v[6] = vehicleList(u"1.1轿车"_s);
    v[7] = g2(60);
    v[8] = g1(24);
    v[9] = g2(57);
    v[10] = vehicleList(u"1.2越野车"_s);
    v[11] = v[3] - v[5] - v[7] - v[9];
    v[12] = v[4] - v[6] - v[8] - v[10];
    const statistics::Figures official = m_cards.vehiclesOfUse(u"公务用车"_s, m_date);
    const statistics::Figures special = m_cards.vehiclesOfUse(u"专业用车"_s, m_date);
    v[13] = Cents(official.quantity);
    v[14] = TenThousands(official.amount);
    v[15] = Cents(special.quantity);
    v[16] = TenThousands(special.amount);
    v[17] = v[3] - v[13] - v[15];
    v[18] = v[4] - v[14] - v[16];
    v[19] = v[3];
    v[20] = v[4];
    row("adv_3_6") = v;
}

// Intangible assets: the balance sheet's value shared out over the kinds in their order, each
// kind taking its cards' value up to what is left.
void BureauSet::intangibleSheet()
{
    UnitRow &t = row("adv_3_7");
    t[4] = t[20] = TenThousands(m_sy.end.value(18));
    if (t[4] <= 0.01)
        return;
    t[3] = t[19] = m_cards.intangibles({}).first;
    double left = t[4];
    const std::pair<const char16_t *, int> kinds[] = {{u"专利权", 5},     {u"非专利权", 7}, {u"商标权", 9},
                                                      {u"土地使用权", 13}, {u"特许权", 15}, {u"商誉权", 17}};
    for (const auto &[name, column] : kinds) {
        const auto [count, value] = m_cards.intangibles({QString::fromUtf16(name)});
        t[column] = count;
        const double v = TenThousands(value);
        if (v >= left) {
            t[column + 1] = left;
            left = 0;
        } else {
            t[column + 1] = v;
            left -= v;
        }
    }
    t[11] = t[3] - t[5] - t[7] - t[9] - t[13] - t[15] - t[17];
    t[12] = t[4] - t[6] - t[8] - t[10] - t[14] - t[16] - t[18];
}

void BureauSet::write(ReportGrids &grids, int kindIndex)
{
    WriteKindRows(m_rows, kindIndex, grids);
}

BureauGeneration BureauSet::run(ReportGrids &grids, report::GridTemplate &analysis, report::GridTemplate &comparison)
{
    m_scope.require(m_unit);
    const QVariantMap unit = m_db.row(u"select a1, a10, a12, xx_3, hy from hzfmb where a7=?"_s, {m_unit});
    if (unit.isEmpty())
        throw Refusal(u"单位“%1”不在单位库中，无法生成报表。"_s.arg(m_unit));
    BureauGeneration result;
    result.type = UnitTypeOf(unit.value(u"a12"_s).toString());
    const KindSource source{unit.value(u"a10"_s).toString(), unit.value(u"xx_3"_s).toString(),
                            unit.value(u"hy"_s).toString(), unit.value(u"a1"_s).toString(), m_unit};
    result.kindIndex = result.type == UnitType::Administrative
                           ? AdministrativeKindIndex(source)
                           : InstitutionKindIndex(source, KindReading::ThirdDigit);

    PivotBalanceSheets(m_db, m_scope, m_date, {m_unit});
    m_xz = PivotedRow(m_db, AdministrativeBalancePivot(), m_unit);
    m_sy = PivotedRow(m_db, InstitutionBalancePivot(), m_unit);
    const QString staffKind = u"机构人员情况表"_s;
    m_staff = SumStoredTextRows(m_db, m_scope, {m_unit, staffKind, TextTablePeriod(staffKind, m_date)}, {3, 4, 11, 12});

    assetSheets();
    staffing();
    result.analysis = analysisHalf(analysis, comparison);
    bureauFigures(comparison);
    fixedAssetSheets();
    leasedSheets();
    vehicleSheets();
    intangibleSheet();
    write(grids, result.kindIndex);
    RecomputeSums(grids);
    return result;
}

QString UnitNamed(const db::Database &db, const QString &unit)
{
    const QString name = db.scalar(u"select a1 from hzfmb where a7=?"_s, {unit}).toString();
    return name.isEmpty() ? unit : u"%1（%2）"_s.arg(name, unit);
}

}  // namespace

BureauGeneration GenerateBureauReportSet(const db::Database &db, const UnitScope &scope,
                                         const BureauGenerationRequest &request, ReportGrids &grids,
                                         report::GridTemplate &analysis, report::GridTemplate &comparison)
{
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
    if (ReportYear(date).size() != 4)
        throw Refusal(u"请先选择报表日期！"_s);
    const bool bureauFormat = request.sixClasses || request.sixteenClasses;
    BureauRegenerationResult result;
    int done = 0;
    for (const QString &listed : request.units) {
        const QString unit = listed.trimmed();
        try {
            db::Transaction transaction(db, db::TransactionStart::Writing);
            // the lock of the set's save: a second run finds this unit's set and leaves it
            LockRun(db, RunKey{u"n_czb_hzbb"_s, {unit}, date});
            scope.require(unit);
            const bool hasSet =
                db.scalar(u"select count(*) from n_czb_hzbb where dwbm=? and times=?"_s, {unit, date}).toInt() > 0;
            const bool summaryUnit =
                db.scalar(u"select count(*) from hzfmb_nb where a7=? and tblx like ?"_s, {unit, db::likePrefix(u"汇总"_s)})
                    .toInt() > 0;
            const QString a12 = db.scalar(u"select a12 from hzfmb where a7=?"_s, {unit}).toString().trimmed();
            const UnitType type = UnitTypeOf(a12);
            const bool left = hasSet || summaryUnit || type == UnitType::Enterprise ||
                              (bureauFormat && a12.left(4) == u"0205"_s);
            if (!left) {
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
                const ReportPage page =
                    type == UnitType::Administrative ? ReportPage::Administrative : ReportPage::Institution;
                SaveReportSet(db, scope, {unit, date, page, {}}, grids);
                result.saved << unit;
            }
            transaction.commit();
        } catch (const Refusal &refusal) {
            result.failed << UnitNamed(db, unit) + u"："_s + refusal.message();
        } catch (const db::DbError &error) {
            result.failed << UnitNamed(db, unit) + u"："_s + error.message();
        }
        ++done;
        if (progress)
            progress(done, static_cast<int>(request.units.size()), unit);
    }
    return result;
}

}  // namespace quorin::financereports
