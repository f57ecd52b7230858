#include "annualworkbench/logic/SubordinateSummary.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <sqlite3.h>
#include <tuple>

#include "core/data/Refusal.h"
#include "core/data/RowSeals.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/util/Text.h"

namespace quorin::annualworkbench {

using namespace Qt::StringLiterals;

QString summarymsg::notANumber(const QString &set, const QString &unitName, const QString &unitCode, const QString &value)
{
    return u"“%1”中单位“%2”（%3）的数据“%4”不是数字，汇总未进行，数据未作改动。"_s.arg(set, unitName, unitCode, value.left(40));
}

// (a namespace of its own: the library is built as one unity, and these short names are common)
namespace summarysteps {

const QString kRun = u"年报汇总"_s;
const QString kNone = u"无"_s;
// The finance-format sets the summary writes, in its order.
const QStringList kFinanceSets = {u"进场交易自查总表"_s,   u"脱钩汇总分析表"_s,     u"资产汇总分析报告"_s, u"分析报告"_s,
                                  u"决算对比报告"_s,       u"国有资产收益情况表"_s, u"财政对外投资情况表"_s,
                                  u"企业财务情况表"_s,     u"所属企业财务情况表"_s, u"事业特殊财务情况表"_s,
                                  u"企业特殊财务情况表"_s};

QStringList Columns(const QString &prefix, int from, int to)
{
    QStringList out;
    for (int k = from; k <= to; ++k)
        out << prefix + QString::number(k);
    return out;
}

// A sum as the text columns keep it: two decimals, halves away from zero.
QString Fixed2(double value)
{
    return DecimalText(RoundHalfAway(value, 2) + 0.0, 2);
}

std::optional<double> Number(const QVariant &value)
{
    if (db::isNullValue(value))
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// A figure under a money, float or decimal sum: a blank one counts nothing, a figure (FigureIn,
// thousands commas allowed) its value; anything else is no number.
std::optional<double> SummedFigure(const QVariant &value)
{
    const QString text = db::isNullValue(value) ? QString() : value.toString();
    return text.trimmed().isEmpty() ? std::optional<double>(0.0) : FigureIn(text);
}

// The rows one batch writes into a table.
struct Written {
    QString table;
    QStringList columns;
    QList<QVariantList> rows;
};

// The balance sheet and the fixed-asset table: summed by their lines (the least name of a line,
// the sums of its figures), every row written with its seal.
struct SealedSheet {
    QString table;
    SealedTable sealed;
    int groups;             // column groups k: name_k, arow_k and a figure column per prefix
    QStringList figures;    // the prefixes of the summed figure columns
    QString step;           // the progress form's text
};
const SealedSheet kSealedSheets[] = {
    {u"n_zcfzb"_s, SealedTable::BalanceSheet, 4, {u"begins_"_s, u"ends_"_s}, u"正在汇总资产负债表..."_s},
    {u"n_gdzcb"_s, SealedTable::FixedAssets, 3, {u"total_"_s}, u"正在汇总固定资产情况表..."_s},
};

class Summary {
public:
    Summary(const db::Database &db, const Session &session, const SubordinateSummaryRequest &request,
            const std::function<void(const QString &)> &step)
        : m_db(db), m_session(session), m_request(request), m_step(step), m_scope(session.unitScopeOfVisibleUnits()),
          m_children(request.chosen)
    {
    }

    void run();

private:
    const db::Database &m_db;
    const Session &m_session;
    const SubordinateSummaryRequest &m_request;
    const std::function<void(const QString &)> &m_step;
    const UnitScope m_scope;
    QString m_level;          // the summary unit's level code of the year
    QString m_setName;        // dwname and updwdm of the finance-format sets
    QString m_setParent;
    QList<Written> m_written;
    QList<QVariantMap> m_sheets;   // the finance-ministry rows written, as the sets' post-steps read them
    ScratchRun m_children;         // the units summed: the window's choice, or the run of the year's children

    void tell(const QString &text) const
    {
        if (m_step)
            m_step(text);
    }
    // The rows of the units summed within the scope; the column holds the row's unit code.
    SqlCondition children(const QString &column) const
    {
        return ChosenUnitsCondition(m_children, column) + m_scope.condition(column);
    }
    void readUnit();
    void fillChildren();
    void clearRows();
    void sumSealedSheet(const SealedSheet &sheet);
    void sumEquipment();
    void sumFinanceSheets();
    void sumFinanceSets();
    void sumRowByRowSets(QList<QVariantMap> &out);
    // The finance-format sets this summary writes.
    QStringList financeSets() const
    {
        if (!m_request.operatingAssets)
            return kFinanceSets;
        QStringList sets = kFinanceSets;
        sets.removeOne(u"脱钩汇总分析表"_s);
        return QStringList{u"经营资产汇总表"_s} + sets;
    }
    void sumChildSets(QList<QVariantMap> &out);
    void sumIncomeTables();
    void write();
};

void Summary::run()
{
    const SubordinateSummaryRequest &r = m_request;
    if (r.code.trimmed().isEmpty())
        throw Refusal(summarymsg::noUnit());
    if (r.year.size() != 4 || !IsNumberStr(r.year))
        throw Refusal(summarymsg::noYear());
    m_scope.require(r.code);

    db::Transaction tx(m_db, db::TransactionStart::Writing);
    tell(u"正在准备汇总单位..."_s);
    // the annual unit list's own lock first, as every writer of that list takes it
    if (r.ownUnitRefreshed)
        RefreshAnnualUnitTable(m_db, r.year);
    LockRun(m_db, {kRun, {r.code}, r.year});
    readUnit();
    if (r.childrenOfYear)
        fillChildren();
    clearRows();
    for (const SealedSheet &sheet : kSealedSheets)
        sumSealedSheet(sheet);
    sumEquipment();
    sumFinanceSheets();
    sumFinanceSets();
    sumIncomeTables();
    tell(u"正在保存汇总数据..."_s);
    write();
    if (r.childrenOfYear)
        EndScratchRun(m_db, m_children);
    tx.commit();
}

void Summary::readUnit()
{
    const QVariantMap unit =
        m_db.row(u"select a1, updwdm, xx_1, tblx from hzfmb_nb where dwdm=? order by case when nd=? then 0 else 1 end, nd desc"_s,
                 {m_request.code, m_request.year});
    if (unit.value(u"tblx"_s).toString().trimmed() == u"填报单位"_s)
        throw Refusal(summarymsg::reportingUnit());
    m_level = unit.value(u"xx_1"_s).toString();
    m_setName = unit.isEmpty() ? m_request.name : unit.value(u"a1"_s).toString();
    m_setParent = unit.isEmpty() ? m_request.parent : unit.value(u"updwdm"_s).toString();
}

// The children of the year's unit list: a unit that moved to another parent since is summed only
// where the year has it.
void Summary::fillChildren()
{
    m_children = FillChildrenOfYear(m_db, m_session, m_request.code, m_request.year);
}

void Summary::clearRows()
{
    const QString &code = m_request.code;
    const QString &year = m_request.year;
    // an empty amount of the year-end detail reads as 0 (of the units the operator may reach)
    const SqlCondition reached = m_scope.condition(u"comid"_s);
    m_db.execute(u"update n_yearbbmxb set sy_total=0 where sy_total is null"_s + reached.text, reached.params);
    for (const QString &table : {u"n_tgroundmxb"_s, u"n_thousemxb"_s, u"n_tvehiclemxb"_s, u"n_yearbbmxb"_s, u"n_soft_sy"_s,
                                 u"dwtz"_s, u"zccz"_s, u"n_apparatus"_s, u"n_jcjyqk"_s, u"n_gznb_sybb"_s})
        m_db.execute(u"delete from %1 where comid=? and sbnd=?"_s.arg(table), {code, year});
    for (const QString &table : {u"n_gdzcb"_s, u"n_zcfzb"_s})
        m_db.execute(u"delete from %1 where comid=? and sb_year=?"_s.arg(table), {code, year});
    m_db.execute(u"delete from n_czb_hzbb where dwbm=? and times like ?"_s, {code, db::likePrefix(year + u"-12-31"_s)});
    // the finance-format sets are replaced set by set: other kinds of the unit's year stay
    const SqlCondition sets = InListCondition(u"biaoshi"_s, financeSets());
    m_db.execute(u"delete from n_czb_gzbb where dwbm=? and times=?%1"_s.arg(sets.text), QVariantList{code, year} + sets.params);
}

void Summary::sumSealedSheet(const SealedSheet &sheet)
{
    tell(sheet.step);
    const SqlCondition units = children(u"t.comid"_s);
    QString sums;
    for (int k = 1; k <= sheet.groups; ++k) {
        sums += u", min(t.name_%1) as name_%1"_s.arg(k);
        for (const QString &figure : sheet.figures)
            sums += u", sum(t.%1%2) as %1%2"_s.arg(figure, QString::number(k));
    }
    const QString lines = Columns(u"t.arow_"_s, 1, sheet.groups).join(u", "_s);
    const QList<QVariantMap> groups = m_db.rows(u"select %1%2 from %3 t where t.sb_year=?%4 group by %1 order by %1"_s
                                                    .arg(lines, sums, sheet.table, units.text),
                                                QVariantList{m_request.year} + units.params);
    const SealMarkers markers = SealMarkers::fromSettings();
    Written w{sheet.table,
              QStringList{u"comid"_s, u"sb_year"_s, u"dwname"_s, u"updwdm"_s, u"xx_1"_s, u"xa_sh"_s} +
                  Columns(u"name_"_s, 1, sheet.groups) + Columns(u"arow_"_s, 1, sheet.groups),
              {}};
    for (const QString &figure : sheet.figures)
        w.columns += Columns(figure, 1, sheet.groups);
    for (QVariantMap row : groups) {
        row.insert(u"comid"_s, m_request.code);
        QVariantList values{m_request.code, m_request.year, m_request.name, m_request.parent, m_level,
                            RowSeal(sheet.sealed, row, {}, markers)};
        for (int c = 6; c < w.columns.size(); ++c)
            values << row.value(w.columns[c]);
        w.rows << values;
    }
    m_written << w;
}

// One row per child and class: the child's name, its count and value, "无" in the descriptive
// columns.
void Summary::sumEquipment()
{
    tell(u"正在汇总设备明细表..."_s);
    const SqlCondition units = children(u"t.comid"_s);
    const QList<QVariantMap> groups =
        m_db.rows(u"select t.comid, min(t.bzdw) as bzdw, t.classifyno, sum(t.num) as num, sum(t.price) as price "
                  "from n_apparatus t where t.sbnd=?%1 group by t.comid, t.classifyno order by t.comid, t.classifyno"_s
                      .arg(units.text),
                  QVariantList{m_request.year} + units.params);
    const SealMarkers markers = SealMarkers::fromSettings();
    const QString sealName = SealUnitName(m_db, m_request.code, m_request.year);
    Written w{u"n_apparatus"_s,
              {u"comid"_s, u"bzdw"_s, u"updwdm"_s, u"sbnd"_s, u"xx_1"_s, u"xa_sh"_s, u"classifyno"_s, u"fixtureno"_s,
               u"name"_s, u"specify"_s, u"buydate"_s, u"field2"_s, u"depotno"_s, u"num"_s, u"price"_s, u"usedirection"_s,
               u"abstract"_s},
              {}};
    for (const QVariantMap &g : groups) {
        const QVariant price = Number(g.value(u"price"_s)) ? QVariant(RoundHalfAway(*Number(g.value(u"price"_s)), 2) + 0.0)
                                                           : QVariant();
        const QVariantMap sealed{{u"comid"_s, m_request.code}, {u"fixtureno"_s, kNone}, {u"name"_s, g.value(u"bzdw"_s)},
                                 {u"buydate"_s, kNone},        {u"usedirection"_s, kNone}};
        w.rows << QVariantList{m_request.code, m_request.name, m_request.parent, m_request.year, m_level,
                               RowSeal(SealedTable::Equipment, sealed, sealName, markers), g.value(u"classifyno"_s), kNone,
                               g.value(u"bzdw"_s), kNone, kNone, kNone, kNone, g.value(u"num"_s), price, kNone, kNone};
    }
    m_written << w;
}

// The finance-ministry sheets by line; then each fixed-asset sheet is balanced against its
// assets sheet: the difference of the asset sheet's fixed assets and the even columns of the
// fixed-asset line goes to its column 22 (row p of Z2-1 pairs with row p + 1 of Z2-3).
void Summary::sumFinanceSheets()
{
    tell(u"正在汇总财政部报表..."_s);
    const SqlCondition units = children(u"t.dwbm"_s);
    QString sums;
    for (int f = 1; f <= 25; ++f)
        sums += u", sum(t.f%1) as f%1"_s.arg(f);
    const QString times = m_request.year + u"-12-31"_s;
    m_sheets = m_db.rows(u"select t.biaoshi, t.pxl, min(t.captions) as captions%1 from n_czb_hzbb t where t.times=?%2 "
                         "group by t.biaoshi, t.pxl order by t.biaoshi, t.pxl"_s
                             .arg(sums, units.text),
                         QVariantList{times} + units.params);
    const auto find = [this](const QString &sheet, const QVariant &pxl) -> QVariantMap * {
        for (QVariantMap &row : m_sheets)
            if (row.value(u"biaoshi"_s).toString() == sheet && !db::isNullValue(row.value(u"pxl"_s)) &&
                row.value(u"pxl"_s).toInt() == pxl.toInt())
                return &row;
        return nullptr;
    };
    for (const auto &[assets, fixed, offset] : {std::tuple{u"Z1-1"_s, u"Z1-3"_s, 0}, std::tuple{u"Z2-1"_s, u"Z2-3"_s, 1}}) {
        for (QVariantMap &row : m_sheets) {
            if (row.value(u"biaoshi"_s).toString() != fixed || db::isNullValue(row.value(u"pxl"_s)))
                continue;
            const QVariantMap *line = find(assets, row.value(u"pxl"_s).toInt() - offset);
            if (!line)
                continue;
            double difference = Number(line->value(u"f3"_s)).value_or(0);
            for (int f = 2; f <= 22; f += 2)
                difference -= Number(row.value(u"f%1"_s.arg(f))).value_or(0);
            if (difference != 0)
                row.insert(u"f22"_s, Number(row.value(u"f22"_s)).value_or(0) + difference);
        }
    }
    Written w{u"n_czb_hzbb"_s,
              Columns(u"f"_s, 1, 25) + QStringList{u"pxl"_s, u"biaoshi"_s, u"times"_s, u"dwbm"_s, u"dwname"_s, u"updwdm"_s,
                                                   u"captions"_s},
              {}};
    for (const QVariantMap &row : m_sheets) {
        QVariantList values;
        for (int f = 1; f <= 25; ++f)
            values << row.value(u"f%1"_s.arg(f));
        values << row.value(u"pxl"_s) << row.value(u"biaoshi"_s) << times << m_request.code << m_request.name
               << m_request.parent << row.value(u"captions"_s);
        w.rows << values;
    }
    m_written << w;
}

// The finance-format sets in n_czb_gzbb of the units whose parent the summary unit is.
void Summary::sumFinanceSets()
{
    tell(u"正在汇总财政格式报表..."_s);
    QList<QVariantMap> out;
    sumRowByRowSets(out);
    sumChildSets(out);
    Written w{u"n_czb_gzbb"_s,
              Columns(u"a"_s, 1, 18) + QStringList{u"pxl"_s, u"biaoshi"_s, u"times"_s, u"dwbm"_s, u"dwname"_s, u"updwdm"_s},
              {}};
    for (const QVariantMap &row : out) {
        QVariantList values;
        for (int a = 1; a <= 18; ++a)
            values << row.value(u"a%1"_s.arg(a));
        values << row.value(u"pxl"_s) << row.value(u"biaoshi"_s) << m_request.year << m_request.code << m_setName
               << m_setParent;
        w.rows << values;
    }
    m_written << w;
}

// The five sets summed row by row (rows of one pxl): money sums of the figures that are numbers,
// the carried texts of the line, and the ratios of the two analysis reports.
void Summary::sumRowByRowSets(QList<QVariantMap> &out)
{
    struct RowSet {
        QString biaoshi;
        QStringList carried;   // texts of the line
        QStringList money;     // figures that are numbers summed, others 0
        QStringList yes;       // the same, "是" counting 1
        QStringList zero;      // "0.00"
    };
    const auto a = [](std::initializer_list<int> numbers) {
        QStringList out;
        for (int n : numbers)
            out << u"a%1"_s.arg(n);
        return out;
    };
    QList<RowSet> sets = {
        {u"进场交易自查总表"_s, {}, a({1, 2, 3, 4}), a({5, 6}), {}},
        {u"脱钩汇总分析表"_s, a({1}), a({2, 3, 4, 5, 6}), {}, {}},
        {u"资产汇总分析报告"_s, a({17, 18}), a({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 15, 16}), {}, a({6, 14})},
        {u"分析报告"_s, {}, a({1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 15}), {}, a({6, 14})},
        {u"决算对比报告"_s, a({5, 6}), a({1, 2, 3, 7, 8, 9}), {}, {}},
    };
    if (m_request.operatingAssets) {
        sets.removeIf([](const RowSet &set) { return set.biaoshi == u"脱钩汇总分析表"_s; });
        sets.prepend({u"经营资产汇总表"_s, a({1}), a({2, 3, 4, 5}), {}, {}});
    }
    const SqlCondition units = m_scope.condition(u"t.dwbm"_s);
    const auto figure = [](const QString &column) { return FigureOrZeroSql(u"t."_s + column); };
    for (const RowSet &set : sets) {
        // a line's texts tell its rows apart: children's rows of one line number with other texts
        // (another use, another label) stay rows of their own
        QString columns, grouped;
        for (const QString &c : set.carried) {
            columns += u", t.%1"_s.arg(c);
            grouped += u", t.%1"_s.arg(c);
        }
        for (const QString &c : set.money)
            columns += u", sum(%1) as %2"_s.arg(figure(c), c);
        for (const QString &c : set.yes)
            columns += u", sum(case when trim(t.%1)='是' then 1 else %2 end) as %1"_s.arg(c, figure(c));
        const QList<QVariantMap> rows =
            m_db.rows(u"select t.pxl%1 from n_czb_gzbb t where t.updwdm=? and t.times=? and t.biaoshi=?%2 "
                      "group by t.pxl%3 order by t.pxl%3"_s
                          .arg(columns, units.text, grouped),
                      QVariantList{m_request.code, m_request.year, set.biaoshi} + units.params);
        for (const QVariantMap &row : rows) {
            QVariantMap written{{u"biaoshi"_s, set.biaoshi}, {u"pxl"_s, row.value(u"pxl"_s)}};
            for (const QString &c : set.carried)
                written.insert(c, row.value(c));
            for (const QString &c : set.money + set.yes)
                written.insert(c, Fixed2(Number(row.value(c)).value_or(0)));
            for (const QString &c : set.zero)
                written.insert(c, u"0.00"_s);
            out << written;
        }
    }

    const auto value = [](const QVariantMap &row, const QString &column) -> std::optional<double> {
        const QVariant v = row.value(column);
        if (db::isNullValue(v))
            return std::nullopt;
        return Number(v);
    };
    const auto text = [](std::optional<double> v) { return v ? QVariant(Fixed2(*v)) : QVariant(); };
    const auto share = [](std::optional<double> part, std::optional<double> whole) -> std::optional<double> {
        if (!part || !whole)
            return std::nullopt;
        return *part * 100 / *whole;
    };
    // the staff count of the finance-ministry sheets just summed (its row 8, column 7); none where
    // no child's sheet has that row
    const auto staff = [this](const QString &sheet) -> std::optional<QVariant> {
        for (const QVariantMap &row : m_sheets)
            if (row.value(u"biaoshi"_s).toString() == sheet && row.value(u"pxl"_s).toInt() == 8 &&
                !db::isNullValue(row.value(u"pxl"_s)))
                return Number(row.value(u"f7"_s)) ? QVariant(Fixed2(*Number(row.value(u"f7"_s)))) : QVariant();
        return std::nullopt;
    };
    for (QVariantMap &row : out) {
        const QString set = row.value(u"biaoshi"_s).toString();
        if (set == u"资产汇总分析报告"_s) {
            const auto a1 = value(row, u"a1"_s), a9 = value(row, u"a9"_s);
            row.insert(u"a4"_s, a1 && *a1 > 0 ? text(share(value(row, u"a3"_s), a1)) : QVariant(u"0"_s));
            row.insert(u"a12"_s, a9 && *a9 > 0 ? text(share(value(row, u"a11"_s), a9)) : QVariant(u"0"_s));
        } else if (set == u"分析报告"_s) {
            // the staff counts from the sheets that have them; without one the row keeps the
            // children's sum, as every other figure of the row
            if (!db::isNullValue(row.value(u"pxl"_s)) && row.value(u"pxl"_s).toInt() == 5) {
                for (const auto &[column, sheet] : {std::pair{u"a4"_s, u"Z1-2"_s}, std::pair{u"a12"_s, u"Z2-2"_s}})
                    if (const std::optional<QVariant> count = staff(sheet))
                        row.insert(column, *count);
            }
            for (const auto &[now, before, change, ratio] :
                 {std::tuple{u"a4"_s, u"a3"_s, u"a5"_s, u"a6"_s}, std::tuple{u"a12"_s, u"a11"_s, u"a13"_s, u"a14"_s}}) {
                const auto n = value(row, now), b = value(row, before);
                const std::optional<double> difference = n && b ? std::optional<double>(*n - *b) : std::nullopt;
                row.insert(change, text(difference));
                const auto d = value(row, change);
                if (b && *b > 0)
                    row.insert(ratio, text(share(d, b)));
            }
        }
    }
}

// The rows of a statement as lists of their values, in the statement's column order: the sets and
// income tables read a row of every child's line, and a map per row would cost more than the read.
void EachRow(const db::Database &db, const QString &sql, const QVariantList &params,
             const std::function<void(const QVariantList &)> &row)
{
    QVariantList values;
    const bool native = db.eachNativeRow(sql, params, [&](sqlite3_stmt *statement) {
        const int count = sqlite3_column_count(statement);
        values.resize(count);
        for (int c = 0; c < count; ++c)
            values[c] = db::Database::sqliteColumnValue(statement, c);
        row(values);
    });
    if (native)
        return;
    QSqlQuery query = db.exec(sql, params);
    const int count = query.record().count();
    values.resize(count);
    while (query.next()) {
        for (int c = 0; c < count; ++c)
            values[c] = query.value(c);
        row(values);
    }
}

// The a-columns from one number to another.
QList<int> Cells(int from, int to)
{
    QList<int> out;
    for (int k = from; k <= to; ++k)
        out << k;
    return out;
}

// The rows of the sets summed by line start [biaoshi, unit code, unit name, a1, a2, ...].
constexpr int kFirstCell = 3;   // a1's place in such a row

const QVariant &Cell(const QVariantList &row, int a)
{
    return row[kFirstCell + a - 1];
}

// A set whose rows are summed by line: its biaoshi, how the clerk knows it (its biaoshi where
// empty) and the a-columns summed.
struct SummedSet {
    QString biaoshi;
    QString caption;
    QList<int> sums;
};

// A line of a set: the first row read of it, the first name of its rows that is not empty, and
// its sums.
struct SummedLine {
    QVariantList first;
    QString name;
    QList<double> sums;
};

// The lines of each set, in the order met, summed from the statement's rows (see kFirstCell):
// `key` tells a row's line within its set, the unit's code first. A unit's name is trimmed where
// `trimNames`; a figure that is no number stops the summary.
QList<QList<SummedLine>> SumLines(const db::Database &db, const QString &sql, const QVariantList &params,
                                  const QList<SummedSet> &sets, bool trimNames,
                                  const std::function<QString(int set, const QVariantList &row)> &key)
{
    QHash<QString, int> setOf;
    for (int i = 0; i < sets.size(); ++i)
        setOf.insert(sets[i].biaoshi, i);
    QList<QList<SummedLine>> lines(sets.size());
    QList<QHash<QString, int>> byKey(sets.size());
    EachRow(db, sql, params, [&](const QVariantList &row) {
        const int s = setOf.value(row[0].toString(), -1);
        if (s < 0)
            return;
        const SummedSet &set = sets[s];
        const QString k = key(s, row);
        int at = byKey[s].value(k, -1);
        if (at < 0) {
            at = int(lines[s].size());
            byKey[s].insert(k, at);
            lines[s].append(SummedLine{row, {}, QList<double>(set.sums.size(), 0.0)});
        }
        SummedLine &line = lines[s][at];
        const QString child = row[1].toString();
        const QString name = trimNames ? row[2].toString().trimmed() : row[2].toString();
        if (line.name.isEmpty())
            line.name = name;
        for (int c = 0; c < set.sums.size(); ++c) {
            const QVariant &value = Cell(row, set.sums[c]);
            const std::optional<double> figure = SummedFigure(value);
            if (!figure)
                throw Refusal(summarymsg::notANumber(set.caption.isEmpty() ? set.biaoshi : set.caption,
                                                     name.isEmpty() ? child : name, child, value.toString()));
            line.sums[c] += *figure;
        }
    });
    return lines;
}

// The six sets that keep one row per child: the summary unit's and the child's names, the
// figures summed; a figure that is no number stops the summary.
void Summary::sumChildSets(QList<QVariantMap> &out)
{
    struct ChildSet {
        QString biaoshi;
        int summaryName;   // the a-column of the summary unit's name (0: none)
        int childName;     // the a-column of the child's name
        QList<int> none;   // "无"
        QList<int> sums;
    };
    const QList<ChildSet> sets = {
        {u"国有资产收益情况表"_s, 1, 16, {}, Cells(2, 15)},  {u"财政对外投资情况表"_s, 0, 1, Cells(2, 4), Cells(5, 8)},
        {u"企业财务情况表"_s, 1, 16, {}, Cells(2, 14)},      {u"所属企业财务情况表"_s, 1, 2, {}, Cells(3, 15)},
        {u"事业特殊财务情况表"_s, 1, 2, {}, Cells(3, 18)},   {u"企业特殊财务情况表"_s, 1, 2, {}, Cells(3, 18)},
    };
    QList<SummedSet> summed;
    QStringList names;
    for (const ChildSet &set : sets) {
        summed << SummedSet{set.biaoshi, {}, set.sums};
        names << set.biaoshi;
    }
    const SqlCondition in = InListCondition(u"t.biaoshi"_s, names);
    const SqlCondition units = m_scope.condition(u"t.dwbm"_s);
    const QList<QList<SummedLine>> lines = SumLines(
        m_db,
        u"select t.biaoshi, t.dwbm, coalesce(nullif(t.dwname, ''), (select max(n.a1) from hzfmb_nb n where n.dwdm=t.dwbm "
        "and n.nd=?)), "_s +
            Columns(u"t.a"_s, 1, 18).join(u", "_s) +
            u" from n_czb_gzbb t where t.updwdm=? and t.times=?%1%2 order by t.biaoshi, t.dwbm"_s.arg(in.text, units.text),
        QVariantList{m_request.year, m_request.code, m_request.year} + in.params + units.params, summed, true,
        [](int, const QVariantList &row) { return row[1].toString(); });
    for (int s = 0; s < sets.size(); ++s) {
        const ChildSet &set = sets[s];
        for (const SummedLine &line : lines[s]) {
            QVariantMap written{{u"biaoshi"_s, set.biaoshi}, {u"pxl"_s, 1}, {u"a%1"_s.arg(set.childName), line.name}};
            if (set.summaryName)
                written.insert(u"a%1"_s.arg(set.summaryName), m_setName);
            for (int c : set.none)
                written.insert(u"a%1"_s.arg(c), kNone);
            for (int k = 0; k < set.sums.size(); ++k)
                written.insert(u"a%1"_s.arg(set.sums[k]), Fixed2(line.sums[k]));
            out << written;
        }
    }
}

// The income tables: one row per child and line of its table, the figures summed; a figure that
// is no number stops the summary.
void Summary::sumIncomeTables()
{
    tell(u"正在汇总收益报表..."_s);
    struct IncomeSet {
        QString biaoshi;
        QString caption;     // how the clerk knows the table
        int childName;       // the a-column of the child's name
        QList<int> grouped;  // the line's texts
        QList<int> starred;  // "*"
        QList<int> sums;
    };
    const QList<IncomeSet> sets = {
        {u"adv_sy_hz1"_s, u"收益汇总表（收益总体情况）"_s, 1, {2}, {}, Cells(3, 7)},
        {u"adv_sy_hz2"_s, u"收益汇总表（出租出借）"_s, 1, {2, 3}, {}, Cells(4, 18)},
        {u"adv_sy_hz3"_s, u"收益汇总表（对外投资）"_s, 1, {2}, {}, Cells(3, 19)},
        {u"adv_sy_hz4"_s, u"收益汇总表（资产处置）"_s, 1, {2}, {}, Cells(3, 17)},
        {u"执行企业会计制度的事业单位财务情况表"_s, {}, 11, {}, {}, Cells(1, 10)},
        {u"省直行政事业单位所属企业财务情况表"_s, {}, 1, {}, {}, Cells(2, 11)},
        {u"省直行政事业单位部分经营性资产情况表"_s, {}, 1, {}, Cells(2, 4), Cells(5, 14)},
    };
    QList<SummedSet> summed;
    QStringList names;
    for (const IncomeSet &set : sets) {
        summed << SummedSet{set.biaoshi, set.caption, set.sums};
        names << set.biaoshi;
    }
    const SqlCondition in = InListCondition(u"t.biaoshi"_s, names);
    const SqlCondition units = children(u"t.comid"_s);
    const QList<QList<SummedLine>> lines = SumLines(
        m_db,
        u"select t.biaoshi, t.comid, t.bzdw, "_s + Columns(u"t.a"_s, 1, 22).join(u", "_s) +
            u" from n_gznb_sybb t where t.sbnd=?%1%2 order by t.biaoshi, t.comid, t.id"_s.arg(in.text, units.text),
        QVariantList{m_request.year} + in.params + units.params, summed, false, [&sets](int s, const QVariantList &row) {
            QString key = row[1].toString();
            for (int c : sets[s].grouped)
                key += QChar(0x1f) + Cell(row, c).toString();
            return key;
        });
    Written w{u"n_gznb_sybb"_s, QStringList{u"comid"_s, u"bzdw"_s, u"updwdm"_s, u"sbnd"_s, u"biaoshi"_s} + Columns(u"a"_s, 1, 22), {}};
    for (int s = 0; s < sets.size(); ++s) {
        const IncomeSet &set = sets[s];
        for (const SummedLine &line : lines[s]) {
            QVariantList values{m_request.code, m_request.name, m_request.parent, m_request.year, set.biaoshi};
            QVariantList cells(22);
            cells[set.childName - 1] = line.name;
            for (int c : set.grouped)
                cells[c - 1] = Cell(line.first, c);
            for (int c : set.starred)
                cells[c - 1] = u"*"_s;
            for (int k = 0; k < set.sums.size(); ++k)
                cells[set.sums[k] - 1] = Fixed2(line.sums[k]);
            w.rows << values + cells;
        }
    }
    m_written << w;
}

void Summary::write()
{
    for (const Written &w : m_written) {
        if (w.rows.isEmpty())
            continue;
        db::BatchInsert batch = m_db.batchInsert(w.table, w.columns);
        for (const QVariantList &row : w.rows)
            batch.add(row);
        batch.finish();
    }
}

}  // namespace summarysteps

ScratchRun FillChildrenOfYear(const db::Database &db, const Session &session, const QString &code, const QString &year,
                              const SqlCondition &within)
{
    const ScratchRun run = StartScratchRun(db, u"lsh"_s, session);
    db.execute(u"insert into lsh (runid, djh, made, xh, lsh, hzdwdm) select cast(? as varchar(32)), cast(? as varchar(10)), "
               "cast(? as varchar(19)), row_number() over (order by dwdm), dwdm, cast(? as varchar(200)) "
               "from hzfmb_nb where updwdm=? and nd=? and isnull(dwdm,'')<>''%1 group by dwdm"_s.arg(within.text),
               QVariantList{run.id, run.djh, run.made, u"最上级单位"_s, code, year} + within.params);
    return run;
}

void SumSubordinateUnits(const db::Database &db, const Session &session, const SubordinateSummaryRequest &request,
                         const std::function<void(const QString &)> &step)
{
    summarysteps::Summary(db, session, request, step).run();
}

}  // namespace quorin::annualworkbench
