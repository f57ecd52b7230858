/*
 * Builds a unit's quick-report rows for one quarter by adding up the rows that name it as their
 * parent (updwdm). SummariseQuickReport turns the request into a Target, then hands it inside one
 * transaction to a pass for the two class tables, one for the basic-situation table and one for
 * the detail tables. Each pass deletes the unit's own rows, reads the subordinates' rows within
 * the scope, checks figures and sums against the limit and inserts the result. Only direct
 * subordinates are read, so a lower summary unit must be summarised before the one above it.
 */
#include "workbench/logic/QuickReportSummary.h"

#include <QCryptographicHash>
#include <QDate>
#include <QRegularExpression>
#include <cmath>

#include "core/util/Text.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/util/Gbk.h"
#include "summary/logic/QuickReportStore.h"
#include "workbench/logic/QuickReportMarks.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

// Marks the total rows of the detail tables. The additions condition in DetailTables spells the
// same text inside its SQL, so the two must change together.
const QString kTotalName = u"||汇总合计||"_s;
// Compared exactly, including the two spaces between the characters.
const QString kTotalLine = u"合  计"_s;

// Class names read by their prefix, the first rule that fits counting.
const QList<std::pair<QString, QString>> &ElevenClassNames()
{
    static const QList<std::pair<QString, QString>> names = {
        {u"家具"_s, u"家具用具及其他"_s}, {u"土地"_s, u"土地"_s},         {u"房屋"_s, u"房屋及构筑物"_s},
        {u"通用"_s, u"通用设备"_s},       {u"专用"_s, u"专用设备"_s},     {u"交通"_s, u"交通运输设备"_s},
        {u"电气"_s, u"电气设备"_s},       {u"电子"_s, u"电子产品通讯设备"_s}, {u"仪器"_s, u"仪器仪表及量具类"_s},
        {u"文化"_s, u"文化体育设备"_s},   {u"图书"_s, u"图书文物及陈列品"_s}};
    return names;
}

// Kept apart from the eleven-class rules because the same prefix leads elsewhere: 房屋 becomes
// 房屋及建筑物 here but 房屋及构筑物 there.
const QList<std::pair<QString, QString>> &SixClassNames()
{
    static const QList<std::pair<QString, QString>> names = {
        {u"房屋"_s, u"房屋及建筑物"_s}, {u"专用"_s, u"专用设备"_s}, {u"一般"_s, u"一般设备"_s},
        {u"文物"_s, u"文物及陈列品"_s}, {u"图书"_s, u"图书"_s},     {u"其他"_s, u"其他"_s}};
    return names;
}

// A name that fits no rule comes back unchanged. The total line relies on this: it stays equal to
// kTotalLine and so forms its own group.
QString NormalisedName(const QString &name, const QList<std::pair<QString, QString>> &rules)
{
    for (const auto &[prefix, normalised] : rules)
        if (name.startsWith(prefix))
            return normalised;
    return name;
}

// As PeriodOf returns it: a year of four digits and one of the four quarter captions, both used as
// stored key values.
struct SummaryPeriod {
    QString year, quarter;
};

// The unit and period being written. The parent goes into updwdm of the new rows, which is how a
// summary one level up finds them.
struct Target {
    SummaryUnit unit;
    QString parent;
    SummaryPeriod period;
    QString today;
};

// An amount kept to the fen as the stamp writes it: halves away from zero.
double ToFen(double amount)
{
    // Reading the number back from the stamp's own text keeps the stored amount in step with the
    // amount that is stamped.
    return StampAmountText(amount).toDouble();
}

// A line of the basic-situation table as the summary writes it: shortest form, at most 15
// significant digits, never in exponent form.
QString LineText(double value)
{
    // Fifteen digits hide binary noise: 0.1 + 0.2 gives "0.3". This format switches to an exponent
    // for large or tiny values, such as "1e+15", which the branch below rewrites.
    QString text = QString::number(value, 'g', 15);
    if (text.contains(u'e')) {
        text = DecimalText(value, 15);
        // The test for a point protects the zeros of a whole number: "1000.00" loses two zeros and
        // then the point, and stops at "1000".
        while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
            text.chop(1);
    }
    return text;
}

// What differs between the two class tables. `names` and `stamp` are used without a null test, so
// a scheme must set both.
struct ClassScheme {
    QString table;
    QString totalCode;   // the stored code of the total line
    bool toFen = false;  // amounts kept to the fen
    // The table also has a bz column, which is written empty.
    bool hasMarker = false;
    const QList<std::pair<QString, QString>> *names = nullptr;
    QString (*stamp)(const ClassRowAmounts &, QChar) = nullptr;
};

// A subordinate's row is received data: its figures must lie within the core's limit before they
// are summed (two subordinates' 1e308 would sum to inf), named by the table, the unit and the column.
void CheckSubordinateRow(const QString &table, const QStringList &columns, const QVariantList &values,
                         const QString &rowName)
{
    CheckReceivedRow(table, columns, values, {table, 0, rowName});
}

// A sum of figures within the limit may still pass it: refused the same way, named by its line.
void CheckSum(const QString &table, const QString &column, double sum, const QString &line = {})
{
    CheckReceivedFigure(table, column, sum, {table, 0, line.isEmpty() ? u"汇总合计"_s : u"汇总合计（%1）"_s.arg(line)});
}

// Groups the subordinates' rows by class code and normalised name and writes one row per group.
// Without subordinate rows the unit is left with no rows in the table.
void SummariseClasses(const db::Database &db, const UnitScope &scope, const Target &t, const ClassScheme &scheme,
                      QChar separator)
{
    // Deleting before reading also keeps a unit recorded as its own parent from adding its old
    // totals to the new ones.
    db.execute(u"delete from "_s + scheme.table + u" where dwbm=? and nd=? and jd=?"_s,
               {t.unit.code, t.period.year, t.period.quarter});
    const SqlCondition units = scope.condition(u"dwbm"_s);
    // Rows without a name are left out. The scope's text stands last among the placeholders, so
    // its parameters are appended last.
    const QList<QVariantMap> rows = db.rows(
        u"select dwbm, classify, name, startnum, starttotal, addnum, addtotal, subnum, subtotal, endnum, endtotal from "_s
            + scheme.table + u" where updwdm=? and nd=? and jd=? and coalesce(name,'')<>''"_s + units.text
            + u" order by classify, name"_s,
        QVariantList{t.unit.code, t.period.year, t.period.quarter} + units.params);
    // The order matters: odd positions are the amounts, and both the rounding and the stamp below
    // pick them by index 1, 3, 5 and 7.
    static const QStringList figures{u"startnum"_s, u"starttotal"_s, u"addnum"_s, u"addtotal"_s,
                                     u"subnum"_s,   u"subtotal"_s,   u"endnum"_s, u"endtotal"_s};
    struct Group {
        QString classify, name;
        double sums[8] = {};
    };
    QList<Group> groups;
    for (const QVariantMap &row : rows) {
        const QString classify = row.value(u"classify"_s).toString();
        QVariantList received;
        for (const QString &f : figures)
            received << row.value(f);
        CheckSubordinateRow(scheme.table, figures, received,
                            u"单位%1、分类%2"_s.arg(row.value(u"dwbm"_s).toString(), classify));
        const QString name = NormalisedName(row.value(u"name"_s).toString(), *scheme.names);
        // Two spellings under one class code fall together here: 通用设备 and 通用类 both normalise to
        // 通用设备 and are added up. The same name under another code stays a separate line.
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const Group &g) { return g.classify == classify && g.name == name; });
        if (it == groups.end()) {
            groups.append(Group{classify, name});
            // Appending may move the list's storage, so the iterator is taken afresh.
            it = std::prev(groups.end());
        }
        for (int i = 0; i < 8; ++i)
            it->sums[i] += row.value(figures[i]).toDouble();
    }
    // The query's order no longer holds once names are normalised, and the database may collate
    // differently from QString, so the final order is set here.
    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) {
        return a.classify != b.classify ? a.classify < b.classify : a.name < b.name;
    });

    QStringList columns{u"classify"_s, u"name"_s};
    columns << figures << u"xayzxx"_s << u"dwbm"_s << u"dwname"_s << u"updwdm"_s << u"nd"_s << u"jd"_s;
    if (scheme.hasMarker)
        columns << u"bz"_s;
    db::BatchInsert batch = db.batchInsert(scheme.table, columns);
    for (Group &g : groups) {
        // Checked on the raw sums, before any rounding.
        for (int i = 0; i < 8; ++i)
            CheckSum(scheme.table, figures[i], g.sums[i], u"分类%1 %2"_s.arg(g.classify, g.name));
        if (scheme.toFen)
            for (int i : {1, 3, 5, 7})
                g.sums[i] = ToFen(g.sums[i]);
        // Must follow the rounding, so that the stamp covers the amounts that are stored.
        const QString stamp = scheme.stamp({g.classify, g.sums[1], g.sums[3], g.sums[5], g.sums[7]}, separator);
        // The total line is stored under the scheme's code, whatever code its received rows carry.
        // From here on the values must follow the order of `columns`.
        QVariantList values{g.name == kTotalLine ? scheme.totalCode : g.classify, g.name};
        for (double sum : g.sums)
            values << sum;
        values << stamp << t.unit.code << t.unit.name << t.parent << t.period.year << t.period.quarter;
        if (scheme.hasMarker)
            values << QString();
        batch.add(values);
    }
    batch.finish();
}

// The lines are read as text: a blank counts as 0, while something like "1,234" does not parse and
// is refused with the unit and column named.
double ReadLine(const QVariant &value, const QString &unit, const QString &column)
{
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw Refusal(u"单位%1的基本情况表中%2的值“%3”不是数字，请更正后再汇总！"_s.arg(unit, column, text));
    CheckReceivedFigure(u"kb_gdzcqkb"_s, column, number, {u"kb_gdzcqkb"_s, 0, u"单位"_s + unit});
    return number;
}

// Unlike the class tables, this pass writes exactly one row, even when no subordinate has
// reported.
void SummariseBasicSituation(const db::Database &db, const UnitScope &scope, const Target &t)
{
    db.execute(u"delete from kb_gdzcqkb where dwbm=? and nd=? and jd=?"_s, {t.unit.code, t.period.year, t.period.quarter});
    // One column list drives the select, the sums and the insert, which keeps the values aligned
    // with their columns.
    const QStringList lines = summary::QuickReportBasicValueColumns();
    const SqlCondition units = scope.condition(u"dwbm"_s);
    // Ordering by unit makes the refusal predictable: within a line, the first unit in code order
    // with a bad value is the one named.
    const QList<QVariantMap> rows =
        db.rows(u"select dwbm, "_s + lines.join(u", "_s) + u" from kb_gdzcqkb where updwdm=? and nd=? and jd=?"_s
                    + units.text + u" order by dwbm"_s,
                QVariantList{t.unit.code, t.period.year, t.period.quarter} + units.params);
    QStringList columns{u"biao"_s, u"bumen"_s, u"tb_date"_s};
    columns << lines << u"dwbm"_s << u"dwname"_s << u"updwdm"_s << u"nd"_s << u"jd"_s;
    QVariantList values{u"固定资产基本情况表"_s, t.unit.name, t.period.year};
    for (const QString &line : lines) {
        double sum = 0;
        for (const QVariantMap &row : rows)
            sum += ReadLine(row.value(line), row.value(u"dwbm"_s).toString(), line);
        CheckSum(u"kb_gdzcqkb"_s, line, sum);
        // Blank means that no subordinate row exists; rows whose cells are all blank give "0"
        // instead.
        values << (rows.isEmpty() ? QString() : LineText(sum));
    }
    values << t.unit.code << t.unit.name << t.parent << t.period.year << t.period.quarter;
    db::BatchInsert batch = db.batchInsert(u"kb_gdzcqkb"_s, columns);
    batch.add(values);
    batch.finish();
}

// One of the detail tables: the unit's own rows go, then one total row (or one per kind of change).
struct DetailTable {
    QString table;
    QString unitColumn;    // dwbm or comid
    QString nameColumn;    // the column that carries "||汇总合计||"
    QString unitName;      // dwname or bzdw
    QStringList summed;
    // Appended directly after the where clause, so it must begin with " and "; empty adds no
    // restriction.
    QString condition;     // program text: the subordinates' rows that count
    // Groups by the type column and writes one total row per type.
    bool perType = false;
    // The value "@type" stands for the type of the group being written.
    QVariantMap constants;   // further columns of the total row
};

// Lets the database do the adding, after a separate query has looked for single figures beyond the
// limit.
void SummariseDetails(const db::Database &db, const UnitScope &scope, const Target &t, const DetailTable &d)
{
    db.execute(u"delete from "_s + d.table + u" where "_s + d.unitColumn + u"=? and nd=? and jd=?"_s,
               {t.unit.code, t.period.year, t.period.quarter});
    QStringList sums;
    for (const QString &c : d.summed)
        sums << u"sum("_s + c + u") as "_s + c;
    const SqlCondition units = scope.condition(d.unitColumn);
    // Shared by the limit query and the summing query, so both see the same rows.
    const QString from = u" from "_s + d.table + u" where updwdm=? and nd=? and jd=?"_s + d.condition + units.text;
    const QVariantList params = QVariantList{t.unit.code, t.period.year, t.period.quarter} + units.params;
    // the engine sums these: a subordinate's figure beyond the limit is found and named first
    QStringList beyond;
    // The limits come after the shared parameters because their placeholders stand at the end of
    // the statement.
    QVariantList beyondParams = params;
    for (const QString &c : d.summed) {
        beyond << u"abs("_s + c + u")>=?"_s;
        beyondParams << kAmountLimit;
    }
    const QList<QVariantMap> outside = db.rows(u"select "_s + d.unitColumn + u", "_s + d.summed.join(u", "_s) + from
                                                   + u" and ("_s + beyond.join(u" or "_s) + u") order by "_s + d.unitColumn,
                                               beyondParams);
    // Normally empty. A row found here goes through the common check, so the refusal names its
    // table, unit and column.
    for (const QVariantMap &row : outside) {
        QVariantList received;
        for (const QString &c : d.summed)
            received << row.value(c);
        CheckSubordinateRow(d.table, d.summed, received, u"单位"_s + row.value(d.unitColumn).toString());
    }
    // Without a group by, the aggregate returns one row even when nothing matches, so a total row
    // of zeros is written. With a group by, no match means no row.
    const QList<QVariantMap> groups =
        d.perType ? db.rows(u"select type, "_s + sums.join(u", "_s) + from + u" group by type order by type"_s, params)
                  : db.rows(u"select "_s + sums.join(u", "_s) + from, params);
    QStringList columns = d.summed;
    columns << d.nameColumn << d.unitColumn << d.unitName << u"updwdm"_s << u"nd"_s << u"jd"_s;
    if (d.perType)
        columns << u"type"_s;
    const QStringList constants = d.constants.keys();
    columns << constants;
    db::BatchInsert batch = db.batchInsert(d.table, columns);
    for (const QVariantMap &g : groups) {
        QVariantList values;
        for (const QString &c : d.summed) {
            const double sum = g.value(c).toDouble();
            CheckSum(d.table, c, sum, d.perType ? g.value(u"type"_s).toString() : QString());
            // The column named num is stored as a whole number, halves rounded away from zero: 2.5
            // becomes 3.
            values << (c == u"num"_s ? QVariant(std::llround(sum)) : QVariant(sum));
        }
        values << kTotalName << t.unit.code << t.unit.name << t.parent << t.period.year << t.period.quarter;
        if (d.perType)
            values << g.value(u"type"_s);
        for (const QString &c : constants) {
            const QVariant v = d.constants.value(c);
            // For kb_apparatus this puts the group's type into state as well as into type.
            values << (v.toString() == u"@type"_s ? g.value(u"type"_s) : v);
        }
        batch.add(values);
    }
    batch.finish();
}

// The additions condition needs its outer brackets: without them the "or" would escape the parent
// and period filter. Total rows written from this list leave lb unset, which is why they are
// recognised by name.
QList<DetailTable> DetailTables(const QString &today, const QString &unitName)
{
    // The additions' subtotal lines are the reporting unit's own; a subordinate summary unit's
    // total row carries no category and counts all the same.
    const QString additions =
        u" and ((lb is not null and lb not in ('小计:','小计','合计:')) or name='||汇总合计||')"_s;
    // The entries are positional, in the field order of DetailTable. The tables keyed by comid
    // keep the unit's name in bzdw, those keyed by dwbm in dwname.
    return {
        {u"kb_bmc"_s, u"dwbm"_s, u"name"_s, u"dwname"_s, {u"num"_s, u"total"_s}, additions, false,
         {{u"buydate"_s, today}, {u"djdate"_s, today}, {u"optiondate"_s, today}, {u"office"_s, unitName},
          {u"classify"_s, kTotalName}}},
        {u"kb_mxlose"_s, u"dwbm"_s, u"aname"_s, u"dwname"_s, {u"nnum"_s, u"nprice"_s}, {}, false,
         {{u"abuydate"_s, today}, {u"dj"_s, 0}, {u"pgje"_s, 0}, {u"classifyno"_s, u"合计"_s}}},
        {u"kb_bdk"_s, u"dwbm"_s, u"name"_s, u"dwname"_s, {u"total"_s}, {}, false, {}},
        {u"kb_apparatus"_s, u"dwbm"_s, u"name"_s, u"dwname"_s, {u"price"_s}, {}, true,
         {{u"bddata"_s, today}, {u"buydate"_s, today}, {u"fixtureno"_s, u"2008"_s}, {u"state"_s, u"@type"_s},
          {u"classifyno"_s, u"01"_s}}},
        {u"kb_thousemxb"_s, u"comid"_s, u"hsname"_s, u"bzdw"_s, {u"buildarea"_s, u"housecost"_s}, {}, true, {}},
        {u"kb_tgroundmxb"_s, u"comid"_s, u"gdname"_s, u"bzdw"_s, {u"bulidhouse"_s, u"groundcost"_s}, {}, true, {}},
        {u"kb_tvehiclemxb"_s, u"comid"_s, u"dvname"_s, u"bzdw"_s, {u"moneys"_s}, {}, true, {}},
    };
}

// Takes the first four characters, so "2008年" gives "2008", while "08年" is refused. The quarter
// must match a caption exactly, as it is not trimmed.
SummaryPeriod PeriodOf(const QuickReportSummaryRequest &request)
{
    const QString year = request.yearText.trimmed().left(4);
    if (!QRegularExpression(u"^\\d{4}$"_s).match(year).hasMatch())
        throw Refusal(u"请选择汇总年度！"_s, u"HZND"_s);
    static const QStringList quarters{u"第一季度"_s, u"第二季度"_s, u"第三季度"_s, u"第四季度"_s};
    if (!quarters.contains(request.quarter))
        throw Refusal(u"请选择汇总季度！"_s, u"HZJD"_s);
    return {year, request.quarter};
}

}  // namespace

// Splits at the first "&", so "001&甲&乙" gives the code 001 and the name 甲&乙. A text without "&" is
// refused.
SummaryUnit SummaryUnitOf(const QString &unitText)
{
    const qsizetype amp = unitText.indexOf(u'&');
    if (amp < 0)
        throw Refusal(u"汇总单位名称应为“单位编码&单位名称”，请在单位列表中点选汇总单位！"_s, u"hzdwname"_s);
    // The code is trimmed; the name is not, but is cut to 100 characters.
    SummaryUnit unit{unitText.left(amp).trimmed(), unitText.mid(amp + 1).left(100)};
    if (unit.code.isEmpty())
        throw Refusal(u"请先选择汇总单位！"_s, u"hzdwname"_s);
    return unit;
}

// Tries three tables in turn. The first that has a row for the unit decides, even if its parent is
// blank; the result is empty when none has one.
QString SummaryParentCode(const db::Database &db, const QString &unitCode)
{
    for (const QString &sql : {u"select updwdm from kb_hzfmb where a7=? order by nd desc, jd desc"_s,
                               u"select updwdm from hzfmb where a7=?"_s, u"select updwdm from fmb where a7=?"_s}) {
        const QList<QVariantMap> rows = db.rows(sql, {unitCode});
        if (!rows.isEmpty())
            return rows.first().value(u"updwdm"_s).toString().trimmed();
    }
    return {};
}

// The first 15 of the digest's 32 hex digits. The text is hashed as GBK bytes; another encoding
// would give a different stamp.
QString SummaryUnitStamp(const QString &unitCode)
{
    const QByteArray digest = QCryptographicHash::hash(ToGbk(u"快报"_s + unitCode), QCryptographicHash::Md5).toHex();
    return QString::fromLatin1(digest.left(15));
}

void SummariseQuickReport(const db::Database &db, const Session &session, const UnitScope &scope,
                          const QuickReportSummaryRequest &request)
{
    (void)session;
    // Unit, period and scope are checked before the transaction starts, so a refusal here has
    // touched nothing.
    Target t;
    t.unit = SummaryUnitOf(request.unitText);
    t.period = PeriodOf(request);
    scope.require(t.unit.code);
    t.today = request.today.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : request.today;
    // Read once, so both class tables are stamped with the same separator.
    const QChar separator = ReadQuickReportMarkSettings().separator;

    db::Transaction tx(db, db::TransactionStart::Writing);
    // the unit's summary rows of the quarter are replaced: a second summary of them waits, then
    // replaces what the first wrote instead of adding to it
    LockRun(db, {u"快报汇总"_s, {t.unit.code}, t.period.year + u'/' + t.period.quarter});
    // Looked up once, so the rows of all the tables carry the same parent.
    t.parent = SummaryParentCode(db, t.unit.code);
    db.execute(u"update fmb set a9=?"_s, {SummaryUnitStamp(t.unit.code)});
    // Positional: table, code of the total line, rounding to the fen, bz column, names and stamp.
    SummariseClasses(db, scope, t, {u"kb_gz11zj"_s, u"12"_s, true, true, &ElevenClassNames(), &ElevenClassRowStamp},
                     separator);
    SummariseClasses(db, scope, t, {u"kb_gz6zj"_s, u"07"_s, false, false, &SixClassNames(), &SixClassRowStamp},
                     separator);
    SummariseBasicSituation(db, scope, t);
    for (const DetailTable &d : DetailTables(t.today, t.unit.name))
        SummariseDetails(db, scope, t, d);
    // Reached only when every pass has succeeded; a refusal from any of them leaves before the
    // commit.
    tx.commit();
}

}  // namespace quorin::workbench
