#include "financereports/logic/ReportGeneration.h"

#include <QPoint>

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/db/Dialect.h"
#include "core/settings/Settings.h"
#include "core/util/Text.h"
#include "financereports/logic/AnalysisGrid.h"
#include "financereports/logic/AnalysisRecount.h"
#include "financereports/logic/AnalysisReports.h"
#include "financereports/logic/ReportPeriods.h"
#include "financereports/logic/StoredTextTables.h"
#include "financereports/logic/UnitRows.h"
#include "report/Sheet.h"
#include "statistics/logic/HoldingRules.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

using statistics::ClassFilter;
using statistics::Figures;
using statistics::SourceOf;

// The kinds of cards the fixed-asset sheet counts by national class code.
const QStringList kClassifiedKinds{u"equipment"_s, u"buildings"_s, u"land"_s,     u"furniture"_s,
                                   u"books"_s,     u"relics"_s,    u"clothing"_s, u"things"_s};

// The uses of land and buildings the institution sheets count apart, as the sums of heldUseSums
// give them: leased or lent, invested, other.
const QStringList kInstitutionUses{u"出租出借数量"_s, u"出租出借金额"_s, u"对外投资数量"_s,
                                   u"对外投资金额"_s, u"其他数量"_s,   u"其他金额"_s};

const QStringList kBusinessUses{u"业务"_s, u"教"_s, u"堂"_s, u"医"_s, u"生"_s, u"福"_s, u"接待"_s, u"大楼"_s, u"职工"_s};

double Rounded(double value)
{
    return RoundHalfAway(value, 2) + 0.0;
}

}  // namespace

UnitCardFigures::UnitCardFigures(const db::Database &db, const UnitScope &scope, const QString &unit,
                                 const QString &reportDate, const QString &classColumn)
    : m_date(reportDate.trimmed()), m_rules(db, scope, statistics::UnitChoice::listed({unit.trimmed()}))
{
    const QString column = classColumn.isEmpty() ? GetClassifyTable() : classColumn;
    m_class = column == u"classifyno11"_s ? column : u"classifyno"_s;
    const int year = ReportYear(m_date).toInt();
    m_opening = u"%1-12-31"_s.arg(year - 1, 4, 10, QLatin1Char('0'));
}

SourceOf UnitCardFigures::equipment(const QString &condition, const QVariantList &params, bool countsCards) const
{
    ClassFilter classes;
    classes.condition = QString(condition).replace(u"{c}"_s, m_class);
    classes.conditionParams = params;
    classes.withoutThreshold = true;
    classes.countsCards = countsCards;
    return {u"equipment"_s, classes};
}

Figures UnitCardFigures::held(const QList<SourceOf> &sources, const QString &date) const
{
    return m_rules.heldAt(sources, date);
}

Figures UnitCardFigures::vehiclesOfUse(const QString &use, const QString &date) const
{
    return held({equipment(u"coalesce({a}.{c},'') like ? and {a}.assetno=?"_s, {db::likePrefix(u"203"_s), use}, true)},
                date);
}

double UnitCardFigures::largeEquipmentOn(double threshold, const QString &date) const
{
    const QString value = KindOf(u"equipment"_s).value;
    return held({equipment(u"coalesce({a}.{c},'') not like ? and {a}.%1>=?"_s.arg(value),
                           {db::likePrefix(u"203"_s), threshold})},
                date)
        .amount;
}

double UnitCardFigures::vehicleValueOn(const QString &date) const
{
    QStringList tests;
    QVariantList params;
    for (int k = 1; k <= 7; ++k) {
        tests << u"coalesce({a}.{c},'') like ?"_s;
        params << db::likePrefix(u"2030%1"_s.arg(k));
    }
    return held({equipment(tests.join(u" or "_s), params)}, date).amount;
}

// Land ("01") or buildings at the end of the year before D's year: what the holding rule counts
// then, each card with its own later changes taken off.
double UnitCardFigures::landOrHouseOpening(const QString &kind) const
{
    return held({{kind == u"01"_s ? u"land"_s : u"buildings"_s, {}}}, m_opening).amount;
}

// Count and value of the unit's intangible assets of the names (all when none) held at D, as the
// holding rule counts them: registered by D and not disposed of by D, at the value each had then.
std::pair<double, double> UnitCardFigures::intangibles(const QStringList &names) const
{
    const QString key = u"intangibles"_s;
    const AssetKind *kind = AssetKinds::instance().find(key);
    if (!kind)
        return {0, 0};
    ClassFilter classes;
    classes.countsCards = true;
    if (!names.isEmpty()) {
        classes.condition =
            u"{a}.%1 in (%2)"_s.arg(kind->typeColumn, QStringList(names.size(), u"?"_s).join(u","_s));
        for (const QString &n : names)
            classes.conditionParams << n;
    }
    const Figures f = held({{key, classes}}, m_date);
    return {f.quantity, f.amount};
}

namespace {

class Generation {
public:
    Generation(const db::Database &db, const UnitScope &scope, const GenerationRequest &request)
        : m_db(db), m_scope(scope), m_unit(request.unit.trimmed()), m_date(request.reportDate.trimmed()),
          m_cards(db, scope, request.unit, request.reportDate, request.classColumn)
    {
    }

    GenerationResult run(ReportGrids &grids);

private:
    const db::Database &m_db;
    const UnitScope &m_scope;
    QString m_unit;
    QString m_date;
    UnitCardFigures m_cards;
    RowSums m_xz, m_sy, m_ry;
    UnitRows m_rows{UnitRowFormat::ReportSet};

    UnitRow &row(const char *grid) { return m_rows[QString::fromLatin1(grid)]; }
    static double at(const RowSums &sheet, int column, int line) { return sheet.value(line).value(column); }

    Figures classPrefix(const QString &prefix) const;
    QVariantMap heldUseSums(const QString &kindKey, const QStringList &expressions) const;
    Figures buildingsOfUses(const QStringList &uses) const;

    void assetSheets();
    void fixedAssetSheet();
    void staffing();
    AnalysisHalf analysis(report::GridTemplate *grid);
    void land();
    void buildings();
    void vehicles();
    void intangibleSheet();
};

Figures Generation::classPrefix(const QString &prefix) const
{
    QList<SourceOf> sources;
    for (const QString &key : kClassifiedKinds) {
        if (!AssetKinds::instance().find(key))
            continue;
        ClassFilter classes;
        classes.condition = u"coalesce({a}.classifyno,'') like ?"_s;
        classes.conditionParams = {db::likePrefix(prefix)};
        classes.withoutThreshold = true;
        sources << SourceOf{key, classes};
    }
    return m_cards.held(sources, m_date);
}

// Sums over the unit's cards of the kind held at D (as the holding rule lists them: registered by
// D, held or disposed of after D), each expression a figure of the card (alias a).
QVariantMap Generation::heldUseSums(const QString &kindKey, const QStringList &expressions) const
{
    const AssetKind &kind = KindOf(kindKey);
    const SqlCondition onHand = statistics::OnHandCondition(kind, u"a"_s, m_date);
    const SqlCondition inScope = m_scope.condition(u"a."_s + kind.unitColumn);
    QStringList sums;
    for (int i = 0; i < expressions.size(); ++i)
        sums << u"sum(%1) as s%2"_s.arg(expressions.at(i)).arg(i + 1);
    return m_db.row(u"select %1 from %2 a where a.%3=?%4%5"_s.arg(sums.join(u", "_s), kind.table, kind.unitColumn,
                                                                  onHand.text, inScope.text),
                    QVariantList{m_unit} + onHand.params + inScope.params);
}

Figures Generation::buildingsOfUses(const QStringList &uses) const
{
    QStringList tests;
    QVariantList params;
    for (const QString &use : uses) {
        tests << u"coalesce({a}.uses,'') like ?"_s;
        params << db::likeContaining(use);
    }
    ClassFilter classes;
    classes.condition = tests.join(u" or "_s);
    classes.conditionParams = params;
    return m_cards.held({{u"buildings"_s, classes}}, m_date);
}

// The asset sheets from the balance sheets (closing amounts, each on the column headed with its
// line) and the large equipment.
void Generation::assetSheets()
{
    // each column headed with a balance-sheet line takes the line's closing amount (its grid row
    // as stored, line + 4)
    UnitRow &s = row("adv_3_1");
    for (const auto &[column, line] : AssetRowBalanceLines(u"adv_3_1"_s))
        s.set(column, Rounded(at(m_sy, 4, line + 4)));
    s.rest(u"其他资产"_s);

    UnitRow &a = row("adv_2_1");
    for (const auto &[column, line] : AssetRowBalanceLines(u"adv_2_1"_s))
        a.set(column, Rounded(at(m_xz, 4, line + 4)));
    a.rest(u"其他资产"_s);

    a.set(u"大型设备"_s, Rounded(m_cards.largeEquipmentOn(200000, m_date)));
    const double large = Rounded(m_cards.largeEquipmentOn(2000000, m_date));
    s.set(u"大型设备"_s, large);
    row("adv_4_1").set(u"大型设备"_s, large);
}

void Generation::fixedAssetSheet()
{
    UnitRow &f = row("adv_2_3");
    const std::pair<const char *, const char16_t *> classes[] = {{"101", u"土地"},    {"112", u"房屋"},
                                                                 {"203", u"车辆"},    {"3", u"专用设备"},
                                                                 {"4", u"文物和陈列品"}, {"5", u"图书档案"}};
    for (const auto &[prefix, heading] : classes) {
        const Figures figures = classPrefix(QString::fromLatin1(prefix));
        f.set(QString::fromUtf16(heading) + u"数量"_s, Rounded(figures.quantity));
        f.set(QString::fromUtf16(heading) + u"金额"_s, Rounded(figures.amount));
    }
    // general equipment without the vehicles
    const Figures general = classPrefix(u"2"_s);
    f.set(u"通用设备数量"_s, Rounded(general.quantity) - f[u"车辆数量"_s]);
    f.set(u"通用设备金额"_s, Rounded(general.amount) - f[u"车辆金额"_s]);
    f.set(u"家具用具数量"_s, Rounded(classPrefix(u"6"_s).quantity));
    const double adminFixed = row("adv_2_1")[u"固定资产"_s];
    f.set(u"固定资产"_s, adminFixed > 0 ? adminFixed : row("adv_3_1")[u"固定资产"_s]);
    f.rest(u"其他价值"_s);

    for (const char *grid : {"adv_2_4", "adv_3_4"})
        row(grid).take(f, {u"土地数量"_s, u"土地金额"_s});
    for (const char *grid : {"adv_2_5", "adv_3_5"})
        row(grid).take(f, {u"房屋数量"_s, u"房屋金额"_s});
    for (const char *grid : {"adv_2_6", "adv_3_6"}) {
        row(grid).set(u"车辆合计数量"_s, f[u"车辆数量"_s]);
        row(grid).set(u"车辆合计金额"_s, f[u"车辆金额"_s]);
    }
    row("adv_3_3").take(f);

    for (const char *grid : {"adv_2_1", "adv_3_1"}) {
        UnitRow &a = row(grid);
        a.set(u"房屋"_s, f[u"房屋金额"_s]);
        a.set(u"车辆"_s, f[u"车辆金额"_s]);
        a.rest(u"其他固定资产"_s);
    }
}

void Generation::staffing()
{
    UnitRow &p = row("adv_2_2");
    const auto whole = [](double v) { return RoundHalfAway(v, 0) + 0.0; };
    // the staffing table's column and the lines summed that each indicator is read from
    const std::pair<int, QList<int>> sources[] = {{3, {8}},  {3, {9}},      {3, {19}}, {4, {8}},
                                                  {4, {23}}, {4, {26, 27}}, {11, {8}}, {12, {8}}};
    int indicator = 1;
    for (const auto &[column, lines] : sources) {
        double value = 0;
        for (const int line : lines)
            value += at(m_ry, column, line);
        p.set(u"指标%1"_s.arg(indicator++), whole(value));
    }
    row("adv_3_2").take(p);
}

// The analysis report's half of the balance sheet the unit stored, line by line as the analysis
// defines its lines: the balance sheet's beginning-of-year amounts and the cards at the end of the
// year before as the opening, the asset and fixed-asset sheets' rows as the closing, in yuan as
// those sheets are. The comparison is not the generation's: its rows stay as stored.
AnalysisHalf Generation::analysis(report::GridTemplate *grid)
{
    AnalysisHalf half = AnalysisHalf::None;
    const RowSums *balance = nullptr;
    if (row("adv_2_1")[u"负债表第5行"_s] > 10) {
        half = AnalysisHalf::Administrative;
        balance = &m_xz;
    } else if (row("adv_3_1")[u"负债表第5行"_s] > 10) {
        half = AnalysisHalf::Institution;
        balance = &m_sy;
    } else {
        return half;
    }
    QHash<int, double> beginning;
    for (const AnalysisLine &l : AnalysisLineDefinitions(half))
        if (const int line = AnalysisBalanceLine(half, l))
            beginning.insert(line, at(*balance, 3, line + 4));
    const UnitRow &staff = row("adv_2_2");
    report::GridTemplate filled;
    report::GridTemplate comparison;
    FillAnalysisHalf(filled, comparison,
                     {half, &beginning, &m_cards,
                      ClosingOfSheets(half, [this](const QString &grid, const QString &column) {
                          return m_rows[grid].text(column);
                      }),
                      [&staff](const QString &name) { return staff.text(name); }, false, 1});
    if (grid)
        for (auto it = filled.texts.cbegin(); it != filled.texts.cend(); ++it)
            if (it.key().x() < grid->columns && it.key().y() < grid->rows)
                grid->texts.insert(it.key(), it.value());
    return half;
}

void Generation::land()
{
    const auto n = [](const QString &column) { return FigureOrZeroSql(u"a."_s + column); };
    const QVariantMap sums = heldUseSums(
        u"land"_s, {n(u"usecz"_s) + u"+"_s + n(u"usecj"_s), n(u"usecz_p"_s) + u"+"_s + n(u"usecj_p"_s), n(u"usetz"_s),
                    n(u"usetz_p"_s), n(u"useqt"_s), n(u"useqt_p"_s)});
    const auto s = [&sums](int k) { return Rounded(sums.value(u"s%1"_s.arg(k)).toDouble()); };
    UnitRow &a = row("adv_2_4");
    a.set(u"出租出借数量"_s, s(1));
    a.set(u"出租出借金额"_s, s(2));
    a.set(u"其他数量"_s, s(5));
    a.set(u"其他金额"_s, s(6));
    a.rest(u"自用数量"_s);
    a.rest(u"自用金额"_s);
    UnitRow &i = row("adv_3_4");
    for (int k = 1; k <= 6; ++k)
        i.set(kInstitutionUses[k - 1], s(k));
    i.rest(u"自用数量"_s);
    i.rest(u"自用金额"_s);
}

void Generation::buildings()
{
    UnitRow &a = row("adv_2_5");
    const Figures office = buildingsOfUses({u"办公"_s});
    a.set(u"办公用房数量"_s, Rounded(office.quantity));
    a.set(u"办公用房金额"_s, Rounded(office.amount));
    const Figures business = buildingsOfUses(kBusinessUses);
    a.set(u"业务用房数量"_s, Rounded(business.quantity));
    a.set(u"业务用房金额"_s, Rounded(business.amount));
    a.rest(u"自用数量"_s);
    a.rest(u"自用金额"_s);

    const auto n = [](const QString &column) { return FigureOrZeroSql(u"a."_s + column); };
    const QVariantMap sums = heldUseSums(
        u"buildings"_s, {n(u"usecz"_s) + u"+"_s + n(u"usecj"_s), n(u"usecz_p"_s) + u"+"_s + n(u"usecj_p"_s),
                         n(u"usetz"_s), n(u"usetz_p"_s), n(u"useqt"_s), n(u"useqt_p"_s)});
    UnitRow &i = row("adv_3_5");
    for (int k = 1; k <= 6; ++k)
        i.set(kInstitutionUses[k - 1], Rounded(sums.value(u"s%1"_s.arg(k)).toDouble()));
    i.rest(u"自用数量"_s);
    i.rest(u"自用金额"_s);
    // the enterprise sheet takes the institution's own use and other uses, not the whole
    // the whole too, so that the part in own use is the whole less the other uses there as well
    row("adv_4_5").take(i, QStringList{u"房屋数量"_s, u"房屋金额"_s, u"自用数量"_s, u"自用金额"_s} + kInstitutionUses);
}

void Generation::vehicles()
{
    const QString vehicle = u"coalesce({a}.{c},'') like ?"_s;
    QList<Figures> b;
    b << m_cards.held({m_cards.equipment(vehicle, {db::likePrefix(u"203"_s)}, true)}, m_date);
    for (const char *prefix : {"2030401", "20305", "2030402"})
        b << m_cards.held({m_cards.equipment(vehicle, {db::likePrefix(QString::fromLatin1(prefix))}, true)}, m_date);
    const QStringList uses{u"领导用车"_s, u"公务用车"_s, u"执(勤)法用车"_s, u"专业用车"_s};
    for (const QString &use : uses)
        b << m_cards.held({m_cards.equipment(vehicle + u" and {a}.assetno=?"_s, {db::likePrefix(u"203"_s), use}, true)}, m_date);
    // the groups of b after the total: the classes, then the uses
    const QStringList groups = QStringList{u"2030401类"_s, u"20305类"_s, u"2030402类"_s} + uses;
    for (const char *grid : {"adv_2_6", "adv_3_6"}) {
        UnitRow &v = row(grid);
        for (int g = 1; g <= 7; ++g) {
            v.set(groups.at(g - 1) + u"数量"_s, Rounded(b.at(g).quantity));
            v.set(groups.at(g - 1) + u"金额"_s, Rounded(b.at(g).amount));
        }
        for (const QString &rest : {u"其他类数量"_s, u"其他类金额"_s, u"其他用途数量"_s, u"其他用途金额"_s})
            v.rest(rest);
        v.set(u"车辆卡片数量"_s, Rounded(b.at(0).quantity));
        v.set(u"车辆卡片金额"_s, Rounded(b.at(0).amount));
    }
    // the enterprise sheet takes the institution's figures but the other use and the cards
    QStringList taken;
    for (const QString &heading : QStringList{u"车辆合计"_s, u"其他类"_s} + groups)
        taken << heading + u"数量"_s << heading + u"金额"_s;
    row("adv_4_6").take(row("adv_3_6"), taken);
    const double value = Rounded(b.at(0).amount);
    for (const char *grid : {"adv_2_1", "adv_3_1", "adv_4_1"})
        row(grid).set(u"车辆"_s, value);
}

void Generation::intangibleSheet()
{
    UnitRow &t = row("adv_3_7");
    const double balance = row("adv_3_1")[u"负债表第22行"_s];
    t.set(u"负债表金额"_s, balance);
    t.set(u"复列负债表金额"_s, balance);
    if (Rounded(t[u"负债表金额"_s]) <= 0.01)
        return;
    const double count = m_cards.intangibles({}).first;
    t.set(u"数量"_s, count);
    t.set(u"复列数量"_s, count);
    const std::pair<QStringList, const char16_t *> groups[] = {
        {{u"专利权"_s}, u"专利权"},         {{u"非专利权"_s}, u"非专利技术"}, {{u"商标权"_s}, u"商标权"},
        {{u"土地使用权"_s}, u"土地使用权"}, {{u"特许权"_s}, u"特许权"},       {{u"商誉权"_s, u"无形资产"_s}, u"商誉"}};
    for (const auto &[names, heading] : groups) {
        const auto [number, value] = m_cards.intangibles(names);
        t.set(QString::fromUtf16(heading) + u"数量"_s, number);
        t.set(QString::fromUtf16(heading) + u"金额"_s, Rounded(value));
    }
    t.rest(u"其他数量"_s);
    t.rest(u"其他金额"_s);
}


GenerationResult Generation::run(ReportGrids &grids)
{
    m_scope.require(m_unit);
    const QVariantMap unit = m_db.row(u"select a1, a10, a12, xx_3, hy from hzfmb where a7=?"_s, {m_unit});
    if (unit.isEmpty())
        throw Refusal(u"单位“%1”不在单位库中，无法生成报表。"_s.arg(m_unit));
    GenerationResult result;
    result.type = UnitTypeOf(unit.value(u"a12"_s).toString());
    const KindSource source{unit.value(u"a10"_s).toString(), unit.value(u"xx_3"_s).toString(),
                            unit.value(u"hy"_s).toString(), unit.value(u"a1"_s).toString(), m_unit};
    result.kindIndex = result.type == UnitType::Administrative ? AdministrativeKindIndex(source)
                                                               : InstitutionKindIndex(source);

    const auto sheet = [this](const QString &kind, const QList<int> &columns) {
        return SumStoredTextRows(m_db, m_scope, {m_unit, kind, TextTablePeriod(kind, m_date)}, columns);
    };
    m_ry = sheet(u"机构人员情况表"_s, {3, 4, 5, 6, 7, 8, 11, 12});
    m_xz = sheet(u"行政资产负债表"_s, {3, 4, 7, 8});
    m_sy = sheet(u"事业单位资产负债表"_s, {3, 4, 7, 8});

    assetSheets();
    fixedAssetSheet();
    staffing();
    // the analysis reads the asset sheets as they stand before the vehicle cards replace the
    // vehicle value of the fixed-asset sheet
    auto analysisGrid = grids.find(QString::fromLatin1(kAnalysisGrid));
    result.analysis = analysis(analysisGrid == grids.end() ? nullptr : &*analysisGrid);
    land();
    buildings();
    vehicles();
    intangibleSheet();
    for (const char *grid : {"adv_2_1", "adv_3_1", "adv_4_1"})
        row(grid).rest(u"其他固定资产"_s);
    WriteKindRows(m_rows, result.kindIndex, grids);
    RecomputeSums(grids);
    return result;
}

}  // namespace

GenerationResult GenerateReportSet(const db::Database &db, const UnitScope &scope, const GenerationRequest &request,
                                   ReportGrids &grids)
{
    GenerationRequest checked = request;
    checked.reportDate = CheckedReportDate(request.reportDate);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    Generation generation(db, scope, checked);
    // the analysis reports as stored lie under what the generation writes, so the cells it does
    // not write keep their stored texts; the grids change only once everything succeeded
    ReportGrids work = grids;
    const AnalysisReportCells stored = LoadAnalysisReports(db, scope, checked.unit.trimmed(), checked.reportDate);
    for (const QString &name : {QString::fromLatin1(kAnalysisGrid), kComparisonGrid})
        work[name].texts.insert(stored.grids.value(name).texts);
    GenerationResult result = generation.run(work);
    // the analysis reports are stored with every generation, whichever half it filled
    const SavedAnalysis saved = SaveAnalysisReports(
        db, scope,
        {checked.unit.trimmed(), checked.reportDate, work.value(QString::fromLatin1(kAnalysisGrid)),
         work.value(kComparisonGrid), std::nullopt});
    work[QString::fromLatin1(kAnalysisGrid)] = saved.analysis;
    work[kComparisonGrid] = saved.comparison;
    result.analysisRows = saved.loaded;
    transaction.commit();
    grids = work;
    return result;
}

}  // namespace quorin::financereports
