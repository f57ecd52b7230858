/*
 * Sets one year of the current database against a year of a comparison account set and returns the
 * result as a report of eleven-column rows. RunAssetAnalysis reads both unit lists first; the unit
 * scheme compares these lists alone, while the other schemes add stored figures up into one map
 * per side and join the two maps by key. The department serial yl2 is what matches units across
 * the two sets, while the unit code finds names and types within one set. FilterAnalysisRows works
 * later on the finished rows by column position, so the column order of both report builders and
 * the filter must change together.
 */
#include "annualworkbench/logic/AssetAnalysis.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "annualworkbench/logic/ForeignAccountSet.h"
#include "core/util/Text.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Dialect.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

const QString kAnalysisReportingUnit = u"填报单位"_s;

// A unit of a set's annual unit list.
struct AnalysisUnit {
    // Trimmed dwdm; the scope test and the lookups from a figure's comid both match on it, so it
    // must stay trimmed like the comid values.
    QString code;
    QString name;
    QString serial;   // yl2
    QString type;     // a12
    QString method;   // a9
    // True when the trimmed tblx equals 填报单位 exactly; the unit comparison drops the others, while
    // the figure comparisons still look names and types up among them.
    bool reporting = false;
};

// AnalysisUnitOfRow reads these columns by position, so a column added or moved here has to be
// moved there as well.
const QString kAnalysisUnitColumns = u"dwdm, a1, yl2, a12, a9, tblx"_s;

AnalysisUnit AnalysisUnitOfRow(const QSqlQuery &q)
{
    return {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
            q.value(3).toString().trimmed(),  q.value(4).toString().trimmed(), q.value(5).toString().trimmed() == kAnalysisReportingUnit};
}

// Lists the units of the year within the operator's scope, reporting or not, in code order. The
// scope narrows the statement itself here, unlike on the comparison side, where each row is tested
// after it is read.
QList<AnalysisUnit> AnalysisCurrentUnits(const db::Database &main, const UnitScope &scope, const QString &year)
{
    const SqlCondition where = SqlCondition{u" where nd=?"_s, {year}} + scope.condition(u"dwdm"_s);
    QList<AnalysisUnit> units;
    QSqlQuery q = main.exec(u"select "_s + kAnalysisUnitColumns + u" from hzfmb_nb"_s + where.text + u" order by dwdm"_s, where.params);
    while (q.next())
        units << AnalysisUnitOfRow(q);
    return units;
}

// Lists the comparison year's units in code order. That order matters later:
// CompareAnalysisFigures names a serial after the first unit it meets with it, which is therefore
// the one with the lowest code.
QList<AnalysisUnit> AnalysisComparisonUnits(ForeignAccountSet &set, const UnitScope &scope, const QString &year)
{
    // Names the columns of the select below and also nd, which only its where clause uses; a
    // column added to the statement belongs in this list too.
    set.require({u"hzfmb_nb"_s, {u"dwdm"_s, u"a1"_s, u"yl2"_s, u"a12"_s, u"a9"_s, u"tblx"_s, u"nd"_s}});
    QList<AnalysisUnit> units;
    set.each(u"select "_s + kAnalysisUnitColumns + u" from hzfmb_nb where nd=? order by dwdm"_s, {year}, [&](const QSqlQuery &q) {
        AnalysisUnit unit = AnalysisUnitOfRow(q);
        // the operator's barred units stay out of the comparison set's side too
        if (scope.contains(unit.code))
            units << unit;
    });
    return units;
}

// Takes the tiny residue of binary arithmetic off sums and differences. For example 0.1 + 0.2 -
// 0.3 leaves about 5.6e-17, which becomes 0 here, so that the difference filter's exact test for 0
// finds the row.
double AnalysisRounded(double value)
{
    return RoundHalfAway(value, 6);
}

// ---- the unit comparison ----

AnalysisReport CompareAnalysisUnits(const QList<AnalysisUnit> &current, const QList<AnalysisUnit> &comparison)
{
    // Matches reporting units by serial in three passes: units of the current year only, units of
    // the comparison year only, then the pairs. Each pair of units sharing a serial gives a row of
    // its own, so two current units and one comparison unit with the same serial give two rows.
    QList<AnalysisUnit> here;
    QList<AnalysisUnit> there;
    for (const AnalysisUnit &u : current)
        if (u.reporting)
            here << u;
    for (const AnalysisUnit &u : comparison)
        if (u.reporting)
            there << u;
    // Empty serials are left out of this set, so an empty serial on the comparison side can never
    // count as matched.
    QSet<QString> hereSerials;
    QSet<QString> thereSerials;
    for (const AnalysisUnit &u : std::as_const(here))
        if (!u.serial.isEmpty())
            hereSerials.insert(u.serial);
    for (const AnalysisUnit &u : std::as_const(there))
        thereSerials.insert(u.serial);

    struct Line {
        QString serial, code, item, currentName, comparisonName;
    };
    QList<Line> lines;
    for (const AnalysisUnit &u : std::as_const(here))
        if (u.serial.isEmpty() || !thereSerials.contains(u.serial))
            lines << Line{u.serial, u.code, u"当年库多报单位"_s, u.name, {}};
    for (const AnalysisUnit &u : std::as_const(there))
        if (!hereSerials.contains(u.serial) || u.method.isEmpty())
            lines << Line{u.serial, u.code, u"对比库多报单位"_s, {}, u.name};
    for (const AnalysisUnit &h : std::as_const(here))
        for (const AnalysisUnit &t : std::as_const(there))
            if (!h.serial.isEmpty() && h.serial == t.serial)
                lines << Line{h.serial, h.code, u"相同单位"_s, h.name, t.name};
    // a serial shorter than three characters names no unit of a department
    lines.removeIf([](const Line &l) { return l.serial.size() < 3; });
    // Only the serial is compared, so the sort has to be stable to keep lines of one serial in the
    // order of the passes above.
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.serial < b.serial; });

    AnalysisReport report;
    report.captions = {QString(),        u"项目类型"_s, u"厅局序号"_s, u"单位编码"_s, u"项目名称"_s, u"单位名称[当年库]"_s,
                       u"单位名称[对比库]"_s, QString(),  u"差额"_s,     QString(),   u"备注"_s};
    // Columns 7 and 9 are empty in this report. They are kept, hidden, so that the difference
    // stands in column 8 here as in the figure reports, which is where FilterAnalysisRows looks
    // for it.
    report.hiddenColumns = {7, 9};
    for (const Line &l : std::as_const(lines)) {
        // The blank name decides the side: no current name gives -1 and counts as under, no
        // comparison name gives 1 and counts as over, and a pair with both names stays 0.
        int difference = 0;
        if (l.currentName.trimmed().isEmpty()) {
            difference = -1;
            ++report.under;
        } else if (l.comparisonName.trimmed().isEmpty()) {
            difference = 1;
            ++report.over;
        }
        report.rows << QVariantList{int(report.rows.size() + 1), AnalysisKinds().constFirst(), l.serial, l.code, l.item,
                                    l.currentName, l.comparisonName, QVariant(), difference, QVariant(), QString()};
    }
    // Counts rows, not distinct units, so a serial that matches several times is counted once per
    // pair.
    report.units = int(report.rows.size());
    report.countsText = u"合计单位数：%1  多报单位数：%2少报单位数：%3"_s.arg(report.units).arg(report.over).arg(report.under);
    return report;
}

// ---- the figure comparisons ----

// A figure of a unit: its line (group and line number) or item, its caption and value, and the
// unit code of the row it came from.
struct AnalysisFigure {
    QString unit;
    QString caption;
    // Starts at 0 because the readers add to an entry which the map creates on first access;
    // several source rows with the same key end up as one sum.
    double value = 0;
};
// (kind, serial, group, line)
using AnalysisKey = std::tuple<int, QString, int, int>;
using AnalysisFigures = QMap<AnalysisKey, AnalysisFigure>;

// Picks which of a sheet's two figure columns is read, as the same sheet may show its opening
// amount on one side and its closing amount on the other.
enum class AnalysisSide { Current, Comparison };

// A figure's kind k is shown as AnalysisKinds()[k + 1]; the balance sheet's kind is the unit's type.
constexpr int kAnalysisBalanceKind = -1;   // resolved by the unit's type
constexpr int kAnalysisFixedAssetKind = 3;

// A sheet of line groups side by side: per group a line name, a line number and the figure each
// side reads ("%1" the group).
struct AnalysisSheet {
    QString table;
    // A balance sheet carries the placeholder kind -1 in its keys until the rows are built, so
    // both sides meet under one key even if the unit's type changed between the years.
    int kind;
    int groups;
    QString currentFigure;
    QString comparisonFigure;
};

// A detail list summed per unit: its items' captions and sums.
struct AnalysisDetailItem {
    QString caption;
    // An SQL aggregate, evaluated per unit code and serial; its result is then added to those of
    // other unit codes with the same serial.
    QString sum;
};
struct AnalysisDetailList {
    QString table;
    int kind;
    QList<AnalysisDetailItem> items;
    QStringList columns;   // what the sums read
};

// An item's position in its list becomes the line number of its key, counted from 1, so the order
// here sets both the shown number and the row order. The kinds continue after the fixed-asset
// table's 3 and index AnalysisKinds one higher: 4 shows 5、房屋明细表.
const QList<AnalysisDetailList> &AnalysisDetailLists()
{
    static const QList<AnalysisDetailList> lists = {
        {u"n_thousemxb"_s, 4, {{u"数量"_s, u"count(*)"_s}, {u"建筑面积"_s, u"sum(buildarea)"_s}, {u"价值"_s, u"sum(housecost)"_s}}},
        {u"n_tgroundmxb"_s, 5, {{u"数量"_s, u"count(*)"_s}, {u"面积"_s, u"sum(bulidhouse)"_s}, {u"价值"_s, u"sum(groundcost)"_s}}},
        {u"n_tvehiclemxb"_s, 6, {{u"数量"_s, u"sum(num)"_s}, {u"价值"_s, u"sum(moneys)"_s}}, {u"num"_s, u"moneys"_s}},
        {u"zccz"_s,
         7,
         {{u"出租条数"_s, u"count(*)"_s},
          {u"年合同价值"_s, u"sum(price)"_s},
          {u"年收益"_s, u"sum(ysje)"_s},
          {u"当年未收益"_s, u"sum(price)-sum(ysje)"_s}},
         {u"price"_s, u"ysje"_s}},
        {u"dwtz"_s,
         8,
         {{u"投资条数"_s, u"count(*)"_s},
          {u"年末投资额"_s, u"sum(zms)"_s},
          {u"初始投资货币额"_s, u"sum(cstzhb)"_s},
          {u"初始投资实物额"_s, u"sum(cstzsw)"_s},
          {u"初始投资无形资产额"_s, u"sum(ljsjtz)"_s}},
         {u"zms"_s, u"cstzhb"_s, u"cstzsw"_s, u"ljsjtz"_s}},
    };
    return lists;
}

// The sheets a scheme sets side by side; the fixed-asset table has one figure per line, so every
// scheme compares it with itself.
QList<AnalysisSheet> AnalysisSheets(AnalysisScheme scheme)
{
    const QString opening = u"begins_%1"_s;
    const QString closing = u"ends_%1"_s;
    const QString fixed = u"total_%1"_s;
    // The starting pair sets the current year's opening amounts against the comparison year's
    // closing amounts; the branches below change one side for the two schemes that compare like
    // with like.
    AnalysisSheet balance{u"n_zcfzb"_s, kAnalysisBalanceKind, 4, opening, closing};
    if (scheme == AnalysisScheme::ClosingAgainstClosing)
        balance.currentFigure = closing;
    else if (scheme == AnalysisScheme::OpeningAgainstOpening)
        balance.comparisonFigure = opening;
    return {balance, {u"n_gdzcb"_s, kAnalysisFixedAssetKind, 3, fixed, fixed}};
}

// The statement's unit condition on the table's yl2: every unit, or those of the shown unit's serial.
SqlCondition AnalysisSerialCondition(const AnalysisRequest &request)
{
    // An empty condition adds neither text nor parameters, so the callers can append it without a
    // test of their own.
    if (request.allUnits)
        return {};
    return {u" and yl2 like ?"_s, {db::likePrefix(request.unitSerial.trimmed())}};
}

// Reads a stored figure for summing: NULL, blank, unreadable and non-finite values count as 0, so
// that one such cell cannot turn a whole sum into NaN or infinity.
double AnalysisNumber(const QVariant &value)
{
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

// A cell of the result that holds a number (an empty cell holds none).
std::optional<double> AnalysisCellNumber(const QVariant &value)
{
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Reads a side's rows of a table through `read` (the current set or the comparison set) and adds
// them up by key.
using AnalysisRowReader = std::function<void(const QString &sql, const QVariantList &params,
                                     const std::function<void(const QSqlQuery &)> &take)>;

// Turns each row, which holds several line groups side by side, into one figure per group and adds
// it to the map. Rows of different units with one serial fall on the same key; their values add
// up, while unit and caption stay those of the last row read.
void ReadAnalysisSheet(const AnalysisRowReader &read, const AnalysisSheet &sheet, AnalysisSide side, const QString &year, const SqlCondition &units,
                   AnalysisFigures &into)
{
    // The unit code has to come first: the comparison side's reader tests column 0 against the
    // operator's scope.
    QStringList columns{u"comid"_s, u"yl2"_s};
    const QString figure = side == AnalysisSide::Current ? sheet.currentFigure : sheet.comparisonFigure;
    for (int k = 1; k <= sheet.groups; ++k)
        columns << u"name_%1"_s.arg(k) << u"arow_%1"_s.arg(k) << figure.arg(k);
    const QString sql = u"select "_s + columns.join(u',') + u" from "_s + sheet.table + u" where sb_year=?"_s + units.text;
    // The year's placeholder comes first in the statement, so its value has to lead the parameters
    // of the unit condition.
    read(sql, QVariantList{year} + units.params, [&](const QSqlQuery &q) {
        const QString unit = q.value(0).toString().trimmed();
        const QString serial = q.value(1).toString().trimmed();
        for (int k = 0; k < sheet.groups; ++k) {
            // After the two leading columns each group takes three: name, line number, figure. For
            // the second group, k = 1, these are columns 5, 6 and 7. A group without a line number
            // has no place in the key and is skipped.
            const QVariant line = q.value(2 + 3 * k + 1);
            if (line.isNull() || line.toString().trimmed().isEmpty())
                continue;
            AnalysisFigure &f = into[{sheet.kind, serial, k + 1, line.toInt()}];
            f.unit = unit;
            f.caption = q.value(2 + 3 * k).toString().trimmed();
            f.value += AnalysisNumber(q.value(2 + 3 * k + 2));
        }
    });
}

// Lets the database sum the rows per unit code and serial, then adds these sums up by serial. A
// unit without rows in the list gives no group and so no entry, which the comparison later shows
// as 0 if the other side has one.
void ReadAnalysisDetailList(const AnalysisRowReader &read, const AnalysisDetailList &list, const QString &year, const SqlCondition &units,
                    AnalysisFigures &into)
{
    QStringList sums;
    for (const AnalysisDetailItem &item : list.items)
        sums << item.sum;
    // comid stands first here too, for the scope test of the comparison reader, and the sums
    // follow from column 2 in the order of the items.
    const QString sql = u"select comid, yl2, "_s + sums.join(u',') + u" from "_s + list.table + u" where sbnd=?"_s + units.text
        + u" group by comid, yl2"_s;
    read(sql, QVariantList{year} + units.params, [&](const QSqlQuery &q) {
        const QString unit = q.value(0).toString().trimmed();
        const QString serial = q.value(1).toString().trimmed();
        for (int i = 0; i < list.items.size(); ++i) {
            // Detail lists have no line groups, so the group part of the key is 0, while the
            // sheets count theirs from 1.
            AnalysisFigure &f = into[{list.kind, serial, 0, i + 1}];
            f.unit = unit;
            f.caption = list.items[i].caption;
            f.value += AnalysisNumber(q.value(2 + i));
        }
    });
}

// "01..." administrative, "02..." institution, anything else (none too) an enterprise.
int AnalysisBalanceKind(const QString &unitType)
{
    const QString code = unitType.trimmed().left(2);
    return code == u"01"_s ? 0 : code == u"02"_s ? 1 : 2;
}

// Joins the two maps over the union of their keys, so a figure found on one side only still gets a
// row, with 0 for the other. With 80 in the comparison year and nothing in the current one, the
// row shows 80, 0, a difference of -80 and a ratio of -100 percent.
AnalysisReport CompareAnalysisFigures(const AnalysisFigures &current, const AnalysisFigures &comparison, const QList<AnalysisUnit> &currentUnits,
                              const QList<AnalysisUnit> &comparisonUnits)
{
    QHash<QString, AnalysisUnit> hereByCode;
    for (const AnalysisUnit &u : currentUnits)
        hereByCode.insert(u.code, u);
    QHash<QString, AnalysisUnit> thereByCode;
    // The first unit is kept where a serial repeats, whereas the two tables by code let a later
    // duplicate replace an earlier one.
    QHash<QString, QString> thereNameBySerial;   // of the comparison year: its first unit of the serial
    for (const AnalysisUnit &u : comparisonUnits) {
        thereByCode.insert(u.code, u);
        if (!thereNameBySerial.contains(u.serial))
            thereNameBySerial.insert(u.serial, u.name);
    }

    struct Line {
        AnalysisKey key;
        int kind;
        QString name, caption;
        double previous, now;
    };
    QList<Line> lines;
    std::set<AnalysisKey> keys;
    for (auto it = current.cbegin(); it != current.cend(); ++it)
        keys.insert(it.key());
    for (auto it = comparison.cbegin(); it != comparison.cend(); ++it)
        keys.insert(it.key());
    for (const AnalysisKey &key : std::as_const(keys)) {
        const auto here = current.constFind(key);
        const auto there = comparison.constFind(key);
        const bool inHere = here != current.cend();
        const bool inThere = there != comparison.cend();
        Line line{key, std::get<0>(key), {}, {}, inThere ? there->value : 0, inHere ? here->value : 0};
        // The current year's caption wins where both sides have the line; a key comes from at
        // least one map, so the other iterator is valid when the first is not.
        line.caption = inHere ? here->caption : there->caption;
        if (inHere)
            line.name = hereByCode.value(here->unit).name;
        // a unit this set does not list is named as the comparison year lists it
        if (line.name.isEmpty())
            line.name = thereNameBySerial.value(std::get<1>(key));
        if (line.kind == kAnalysisBalanceKind) {
            // The current unit's type decides, and the comparison unit's is used only when the
            // current side has no figure or does not list the unit. If neither gives a type, the
            // empty text makes it an enterprise.
            const QString type = inHere && hereByCode.contains(here->unit) ? hereByCode.value(here->unit).type
                                 : inThere                                ? thereByCode.value(there->unit).type
                                                                          : QString();
            line.kind = AnalysisBalanceKind(type);
        }
        lines << line;
    }
    // The keys came out of the set in order, but the balance sheet's kind was resolved only
    // afterwards, so the lines are sorted again by the shown kind, then serial, group and line.
    std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        return std::tie(a.kind, std::get<1>(a.key), std::get<2>(a.key), std::get<3>(a.key))
               < std::tie(b.kind, std::get<1>(b.key), std::get<2>(b.key), std::get<3>(b.key));
    });

    AnalysisReport report;
    report.captions = {QString(),     u"项目类型"_s, u"序号"_s, u"单位编码"_s, u"单位名称"_s, u"项目名称"_s,
                       u"上年数"_s,   u"本年数"_s,   u"差额"_s, u"增长比率"_s, u"备注"_s};
    for (const Line &l : std::as_const(lines)) {
        const double difference = AnalysisRounded(l.now - l.previous);
        // A previous value of 0 gives a ratio of 0 instead of a division by zero. Otherwise 200
        // before and 250 now give 50 / 200 = 0.25, shown as 25 percent with two decimals.
        const double ratio = l.previous != 0 ? difference / l.previous : 0;
        report.rows << QVariantList{int(report.rows.size() + 1),
                                    AnalysisKinds().value(l.kind + 1),
                                    std::get<3>(l.key),
                                    std::get<1>(l.key),
                                    l.name,
                                    l.caption,
                                    AnalysisRounded(l.previous),
                                    AnalysisRounded(l.now),
                                    difference,
                                    DecimalText(ratio * 100, 2),
                                    QString()};
    }
    return report;
}

}  // namespace

// The position in this list is the meaning of a kind: the unit comparison takes the first entry
// and a figure of kind k the entry k + 1, so entries cannot be reordered or inserted alone.
const QStringList &AnalysisKinds()
{
    static const QStringList kinds = {u"0、单位信息表"_s,         u"1、资产负债表--行政类"_s, u"2、资产负债表--事业类"_s,
                                      u"3、资产负债表--企业类"_s, u"4、固定资产表"_s,         u"5、房屋明细表"_s,
                                      u"6、土地明细表"_s,         u"7、交通明细表"_s,         u"8、出租出借表"_s,
                                      u"9、对外投资表"_s};
    return kinds;
}

QStringList AnalysisSchemeCaptions()
{
    return {u"上报单位对比表"_s, u"负债[固资]表当年年初与往年年末对比表"_s, u"负债[固资]表当年年末与往年年末对比表"_s,
            u"负债[固资]表当年年初与往年年初对比表"_s, u"各明细表当年与往年总数对比表"_s};
}

// The comparison set is opened and both unit lists are read for every scheme, since the figure
// comparisons need them for names and unit types.
AnalysisReport RunAssetAnalysis(const db::Database &main, const UnitScope &scope, const AnalysisRequest &request)
{
    ForeignAccountSet set(request.comparison, request.comparisonName, request.limits, u"对比套帐"_s, main.engine());
    const QList<AnalysisUnit> here = AnalysisCurrentUnits(main, scope, request.year);
    const QList<AnalysisUnit> there = AnalysisComparisonUnits(set, scope, request.comparisonYear);
    if (request.scheme == AnalysisScheme::Units)
        return CompareAnalysisUnits(here, there);

    const SqlCondition units = AnalysisSerialCondition(request);
    // Only the current database's statements carry the scope as a condition; the comparison side
    // gets the serial condition alone and leaves the scope to its reader.
    const SqlCondition hereUnits = units + scope.condition(u"comid"_s);
    const AnalysisRowReader readHere = [&](const QString &sql, const QVariantList &params,
                                   const std::function<void(const QSqlQuery &)> &take) {
        QSqlQuery q = main.exec(sql, params);
        while (q.next())
            take(q);
    };
    const AnalysisRowReader readThere = [&](const QString &sql, const QVariantList &params,
                                    const std::function<void(const QSqlQuery &)> &take) {
        set.each(sql, params, [&](const QSqlQuery &q) {
            // Keeps figures of units outside the operator's scope from entering the sums; it
            // relies on every statement given to this reader selecting comid first.
            if (scope.contains(q.value(0).toString().trimmed()))
                take(q);
        });
    };
    AnalysisFigures current;
    AnalysisFigures comparison;
    if (request.scheme == AnalysisScheme::DetailTotals) {
        for (const AnalysisDetailList &list : AnalysisDetailLists()) {
            set.require({list.table, QStringList{u"comid"_s, u"yl2"_s, u"sbnd"_s} + list.columns});
            ReadAnalysisDetailList(readHere, list, request.year, hereUnits, current);
            ReadAnalysisDetailList(readThere, list, request.comparisonYear, units, comparison);
        }
    } else {
        for (const AnalysisSheet &sheet : AnalysisSheets(request.scheme)) {
            QStringList columns{u"comid"_s, u"yl2"_s, u"sb_year"_s};
            // Only the comparison figure's columns are named, because the current side's figure is
            // read from the main database and may be a different column.
            for (int k = 1; k <= sheet.groups; ++k)
                columns << u"name_%1"_s.arg(k) << u"arow_%1"_s.arg(k) << sheet.comparisonFigure.arg(k);
            set.require({sheet.table, columns});
            ReadAnalysisSheet(readHere, sheet, AnalysisSide::Current, request.year, hereUnits, current);
            ReadAnalysisSheet(readThere, sheet, AnalysisSide::Comparison, request.comparisonYear, units, comparison);
        }
    }
    return CompareAnalysisFigures(current, comparison, here, there);
}

// Returns the indexes of the rows that meet all the chosen filters, in their existing order; the
// rows themselves are neither copied nor changed.
QList<int> FilterAnalysisRows(const QList<QVariantList> &rows, const AnalysisFilter &filter)
{
    // A box that is blank, set to 全部 or still showing its own caption sets no condition.
    const auto chosen = [](const QString &text, const QString &caption) {
        const QString t = text.trimmed();
        return !t.isEmpty() && t != u"全部"_s && t != caption;
    };
    struct TextChoice {
        int column;
        QString text;
    };
    QList<TextChoice> texts;
    if (chosen(filter.kind, u"项目类型"_s))
        texts << TextChoice{1, filter.kind.trimmed()};
    if (chosen(filter.item, u"项目名称"_s))
        texts << TextChoice{5, filter.item.trimmed()};
    if (chosen(filter.serial, u"序号"_s))
        texts << TextChoice{2, filter.serial.trimmed()};
    if (chosen(filter.remark, u"备注"_s))
        texts << TextChoice{kAnalysisRemarkColumn, filter.remark.trimmed()};
    // Runs of spaces are reduced to one so that the text can equal "<0 || >0" below; a choice that
    // matches none of the four forms leaves the rows unrestricted.
    const QString difference = chosen(filter.difference, u"差额比对"_s) ? filter.difference.simplified() : QString();

    QList<int> kept;
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList &row = rows[r];
        bool meets = std::all_of(texts.cbegin(), texts.cend(),
                                 [&](const TextChoice &c) { return row.value(c.column).toString().trimmed() == c.text; });
        // With a difference choice set, a row whose difference cell holds no number is dropped,
        // even for the choice 0.
        const std::optional<double> d = AnalysisCellNumber(row.value(8));
        if (difference == u"0"_s)
            meets = meets && d && *d == 0;
        else if (difference == u"<0 || >0"_s)
            meets = meets && d && *d != 0;
        else if (difference == u"<0"_s)
            meets = meets && d && *d < 0;
        else if (difference == u">0"_s)
            meets = meets && d && *d > 0;
        // Column 7 is the current year's figure. The unit comparison leaves that column empty, so
        // this box keeps none of its rows.
        if (filter.currentZero) {
            const std::optional<double> now = AnalysisCellNumber(row.value(7));
            meets = meets && now && *now == 0;
        }
        if (meets)
            kept << r;
    }
    return kept;
}

}  // namespace quorin::annualworkbench
