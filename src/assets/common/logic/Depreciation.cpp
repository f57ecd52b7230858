/*
 * Derives the figures of a card's depreciation base from one another, checks them and keeps them
 * in the card's zjbase row. Recompute works purely in memory on the struct; the checks throw a
 * Refusal and write nothing. SaveDepreciationBase ties the rest together: it checks, opens a
 * transaction, compares the stored row with the loaded one, writes, reloads and commits.
 * WriteDepreciationBase, RequireBaseAsLoaded and RebaseDepreciation open no transaction and work
 * within the caller's. One column list and one key condition are shared by the statements, so the
 * order of values has to follow them.
 */
#include "assets/common/logic/Depreciation.h"

#include "assets/common/logic/LoadedRows.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"

namespace quorin::assets {

namespace {

const QString kWorkloadMethod = QStringLiteral("工作量法");

// Returns early without years, leaving the rate, monthly amount and current period as they were.
// The two monthly formulas can differ in the last decimals: 10000 without residual over 3 years
// gives a rate of 33.333, hence 277.775 a month from the rate but 277.778 from the depreciable
// amount.
void annualRateAndMonthlyAmount(DepreciationBase &b, const DepreciationFormats &f)
{
    if (b.zjns <= 0)
        return;
    // A book value of 0 would be a divisor in the rate below.
    if (b.source == 0) {
        b.nzjl = 0;
        b.Monthzje = 0;
    } else {
        b.nzjl = RoundTo((b.source - b.cz) / b.zjns / b.source * 100, f.rate);
        b.Monthzje = f.monthlyFromDepreciable ? RoundTo((b.source - b.cz) / b.zjns / 12, f.amount)
                                              : RoundTo(b.source * (b.nzjl / 100 / 12), f.amount);
    }
    b.Bqyjzj = b.Monthzje;
}

// With no months counted, a change of another figure leaves ljzj alone, so an amount typed by hand
// survives. When the months themselves changed, 0 months has to reset it to 0, which is why the
// flag is passed.
void accruedAndNetValue(DepreciationBase &b, bool monthsChanged, const DepreciationFormats &f)
{
    if (monthsChanged || b.monthzj > 0)
        b.ljzj = RoundTo(b.Monthzje * b.monthzj, f.amount);
    b.jz = RoundTo(b.source - b.ljzj, f.amount);
}

// With a book value of 0 the rate keeps its last value instead of being divided by zero.
void residualRateFromValue(DepreciationBase &b, const DepreciationFormats &f)
{
    if (b.source != 0)
        b.czl = RoundTo(b.cz / b.source * 100, f.residualRateDecimals());
}

// Only numbers rounded on the way in reach zjbase: the pages format them and read them back.
QVariantList storedValues(const DepreciationKey &key, const DepreciationBase &b, const DepreciationFormats &f)
{
    // Workload figures left over from another choice of method are stored as 0 for every method
    // but this one.
    const bool workload = b.mould == kWorkloadMethod;
    // Fills both bqyjzj and monthzje, so the struct's own Bqyjzj is not what gets stored.
    const double monthly = RoundTo(b.Monthzje, f.storedMonthly);
    // The order here has to match kStoredColumns position by position, since insert, update and
    // check pair the two lists by index. The second value, today's date, goes to createdate, so
    // each write renews it.
    return {SqlText(b.qydate), TodayText(), SqlText(key.drinum), SqlText(key.driName), RoundTo(b.source, f.stored),
            SqlText(b.mould), b.zjns, RoundTo(b.nzjl, f.stored), RoundTo(b.ljzj, f.stored), RoundTo(b.czl, f.stored),
            b.monthzj, monthly, monthly, RoundTo(b.cz, f.stored), RoundTo(b.jz, f.stored), SqlText(b.addtype),
            workload ? RoundTo(b.zgzl, f.stored) : 0.0, workload ? RoundTo(b.mygzl, f.stored) : 0.0, SqlText(b.gzldw),
            SqlText(b.lastdate), SqlText(b.office)};
}

const QString kStoredColumns = QStringLiteral(
    "qydate,createdate,drinum,driname,source,mould,zjns,nzjl,ljzj,czl,monthzj,bqyjzj,monthzje,cz,jz,addtype,zgzl,"
    "mygzl,gzldw,lastdate,office");

// Kept without the word "where" because RequireBaseAsLoaded passes the bare condition on. A null
// unit in the row matches an empty one in the key. The markers are filled by keyValues in the same
// order: kind, card number, unit.
const QString kKeyWhere = QStringLiteral("classify=? and drinum=? and isnull(dwbm,'')=?");
// Has to stay below kKeyWhere: these constants are initialised from top to bottom, and this one
// reads the other.
const QString kKeyCondition = QStringLiteral(" where ") + kKeyWhere;

QVariantList keyValues(const DepreciationKey &key)
{
    return {SqlText(key.kind), SqlText(key.drinum), SqlText(key.dwbm)};
}

// What the depreciation page's labels call the stored columns.
FieldCaptions baseCaptions(const DepreciationKey &key)
{
    return {
        {QStringLiteral("qydate"), QStringLiteral("启用日期")},     {QStringLiteral("drinum"), key.kind + QStringLiteral("编号")},
        {QStringLiteral("driname"), key.kind + QStringLiteral("名称")}, {QStringLiteral("source"), QStringLiteral("入帐原值")},
        {QStringLiteral("mould"), QStringLiteral("折旧方法")},      {QStringLiteral("zjns"), QStringLiteral("预计使用年限")},
        {QStringLiteral("nzjl"), QStringLiteral("年折旧率%")},      {QStringLiteral("ljzj"), QStringLiteral("已提折旧额")},
        {QStringLiteral("czl"), QStringLiteral("预计净残值率%")},   {QStringLiteral("monthzj"), QStringLiteral("已提折旧月份")},
        {QStringLiteral("bqyjzj"), QStringLiteral("本期应提折旧")}, {QStringLiteral("monthzje"), QStringLiteral("月折旧额")},
        {QStringLiteral("cz"), QStringLiteral("预计净残值")},       {QStringLiteral("jz"), QStringLiteral("净值")},
        {QStringLiteral("addtype"), QStringLiteral("增减方式")},    {QStringLiteral("zgzl"), QStringLiteral("预计总工作量")},
        {QStringLiteral("mygzl"), QStringLiteral("预计每月工作量")}, {QStringLiteral("gzldw"), QStringLiteral("工作量单位")},
        {QStringLiteral("lastdate"), QStringLiteral("最后提取时间")}, {QStringLiteral("office"), QStringLiteral("使用部门")},
        {QStringLiteral("classify"), QStringLiteral("资产类别")},   {QStringLiteral("dwbm"), QStringLiteral("单位代码")},
        {QStringLiteral("t_kshs"), QStringLiteral("是否进入科室核算")},
    };
}

// The captions are built once from an empty key, so those of drinum and driname lack the kind of
// card. Use it just for columns whose caption does not depend on the kind, as
// CheckDepreciationInput does.
FieldName baseField(const char *column)
{
    static const FieldCaptions captions = baseCaptions({});
    return FieldOf(captions, QString::fromLatin1(column));
}

void insertBase(const db::Database &db, const DepreciationKey &key, const DepreciationBase &b, const DepreciationFormats &f)
{
    QStringList columns = kStoredColumns.split(QLatin1Char(','));
    QVariantList values = storedValues(key, b, f);
    // The key columns and the state are written on insert alone; updateBase leaves zjstate as
    // stored.
    columns << QStringLiteral("classify") << QStringLiteral("dwbm") << QStringLiteral("zjstate");
    values << SqlText(key.kind) << SqlText(key.dwbm) << QStringLiteral("在提");
    // An unset value leaves the column out of the statement, so the database decides what the new
    // row holds.
    if (b.T_KSHS) {
        columns << QStringLiteral("t_kshs");
        values << SqlText(*b.T_KSHS);
    }
    // One marker for each column, counted after the optional t_kshs was added, so columns and
    // values stay equal in number.
    const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','));
    db.execute(QStringLiteral("insert into zjbase (%1) values (%2)").arg(columns.join(QLatin1Char(',')), marks), values);
}

void updateBase(const db::Database &db, const DepreciationKey &key, const DepreciationBase &b, const DepreciationFormats &f)
{
    QStringList sets;
    for (const QString &c : kStoredColumns.split(QLatin1Char(',')))
        sets << c + QStringLiteral("=?");
    QVariantList values = storedValues(key, b, f);
    if (b.T_KSHS) {
        sets << QStringLiteral("t_kshs=?");
        values << SqlText(*b.T_KSHS);
    }
    // The key values come last because the markers of the where condition follow those of the set
    // list.
    values += keyValues(key);
    db.execute(QStringLiteral("update zjbase set ") + sets.join(QLatin1Char(',')) + kKeyCondition, values);
}

// A zjbase row as the page shows it.
DepreciationBase baseOfRow(const QVariantMap &row)
{
    auto text = [&row](const char *column) { return SqlText(row.value(QString::fromLatin1(column))); };
    auto number = [&row](const char *column) { return row.value(QString::fromLatin1(column)).toDouble(); };
    DepreciationBase b;
    b.qydate = text("qydate");
    b.source = number("source");
    b.mould = text("mould");
    b.zjns = row.value(QStringLiteral("zjns")).toInt();
    b.nzjl = number("nzjl");
    b.ljzj = number("ljzj");
    b.czl = number("czl");
    b.monthzj = row.value(QStringLiteral("monthzj")).toInt();
    b.Bqyjzj = number("bqyjzj");
    b.Monthzje = number("monthzje");
    b.cz = number("cz");
    b.jz = number("jz");
    b.addtype = text("addtype");
    b.zgzl = number("zgzl");
    b.mygzl = number("mygzl");
    b.gzldw = text("gzldw");
    b.lastdate = text("lastdate");
    b.office = text("office");
    // A null column stays unset, distinct from an empty text, so a later update with this base
    // does not touch t_kshs.
    if (!row.value(QStringLiteral("t_kshs")).isNull())
        b.T_KSHS = text("t_kshs");
    b.zjstate = text("zjstate");
    b.CreateDate = text("createdate");
    return b;
}

// Every figure and text of a base, by its zjbase column, for comparing a loaded base with the stored one.
QVariantMap baseValues(const DepreciationBase &b)
{
    return {
        {QStringLiteral("qydate"), b.qydate},     {QStringLiteral("source"), b.source},
        {QStringLiteral("mould"), b.mould},       {QStringLiteral("zjns"), b.zjns},
        {QStringLiteral("nzjl"), b.nzjl},         {QStringLiteral("ljzj"), b.ljzj},
        {QStringLiteral("czl"), b.czl},           {QStringLiteral("monthzj"), b.monthzj},
        {QStringLiteral("bqyjzj"), b.Bqyjzj},     {QStringLiteral("monthzje"), b.Monthzje},
        {QStringLiteral("cz"), b.cz},             {QStringLiteral("jz"), b.jz},
        {QStringLiteral("addtype"), b.addtype},   {QStringLiteral("zgzl"), b.zgzl},
        {QStringLiteral("mygzl"), b.mygzl},       {QStringLiteral("gzldw"), b.gzldw},
        {QStringLiteral("lastdate"), b.lastdate}, {QStringLiteral("office"), b.office},
        {QStringLiteral("t_kshs"), b.T_KSHS ? QVariant(*b.T_KSHS) : QVariant()},
        {QStringLiteral("zjstate"), b.zjstate},   {QStringLiteral("createdate"), b.CreateDate},
    };
}

// The card's name is left out, so a renamed card still counts as the same one. Card numbers are
// compared trimmed, units as SqlText gives them.
bool sameCard(const DepreciationKey &a, const DepreciationKey &b)
{
    return a.kind == b.kind && a.drinum.trimmed() == b.drinum.trimmed() && SqlText(a.dwbm) == SqlText(b.dwbm);
}

}  // namespace

QString NoDepreciationMethod()
{
    return QStringLiteral("不提折旧");
}

// Each case runs its steps in order of dependence: residual, rate, monthly amount, then accrued
// and net value. For a book value of 12000 at 5 per cent over 5 years with 10 months counted, cz
// is 600, nzjl 19, the monthly amount 190, ljzj 1900 and jz 10100.
void Recompute(DepreciationBase &b, DepreciationInput changed, const DepreciationFormats &f)
{
    switch (changed) {
    case DepreciationInput::BookValue:
        // The residual rate is held and the residual value follows the new book value; czl is not
        // derived again here.
        b.cz = RoundTo(b.source * b.czl / 100, f.residual);
        annualRateAndMonthlyAmount(b, f);
        accruedAndNetValue(b, false, f);
        break;
    case DepreciationInput::ResidualRate:
        b.cz = RoundTo(b.source * b.czl / 100, f.residual);
        // The typed rate is replaced by the one the rounded residual value really gives: with two
        // decimals, 3.33 per cent of 10 is 0.33, which turns the rate into 3.3.
        residualRateFromValue(b, f);
        annualRateAndMonthlyAmount(b, f);
        accruedAndNetValue(b, false, f);
        break;
    case DepreciationInput::ResidualValue:
        residualRateFromValue(b, f);
        annualRateAndMonthlyAmount(b, f);
        accruedAndNetValue(b, false, f);
        break;
    case DepreciationInput::Years:
        annualRateAndMonthlyAmount(b, f);
        accruedAndNetValue(b, false, f);
        break;
    case DepreciationInput::Months:
        // The monthly amount is taken as it stands; months do not influence it.
        accruedAndNetValue(b, true, f);
        break;
    case DepreciationInput::Accrued:
        // Months and monthly amount stay, so the next change of another figure overwrites the
        // typed amount if months are counted.
        b.jz = RoundTo(b.source - b.ljzj, f.amount);
        break;
    }
}

void CheckDepreciationInput(const DepreciationTexts &t, const DepreciationFormats &f)
{
    // Tested ahead of CheckedAmount so that an empty book value gets its own message.
    if (t.source.trimmed().isEmpty())
        throw Refusal(QStringLiteral("入账原值不能为空"), QStringLiteral("source"));
    CheckedAmount(t.source, baseField("source"), f.stored);
    // The table's order decides which message the operator sees first when several figures are
    // wrong. It holds references into t, which outlives the loop.
    const struct {
        const QString &text;
        const char *field;
        int decimals;
        const char16_t *message;
    } numbers[] = {
        {t.czl, "czl", f.residualRateDecimals(), u"预计净残值率输入错误!"}, {t.cz, "cz", f.residual, u"预计净残值输入错误!"},
        {t.ljzj, "ljzj", f.amount, u"已提折旧输入错误!"},     {t.nzjl, "nzjl", f.rate, u"年折旧率输入错误!"},
        {t.monthzje, "monthzje", f.amount, u"月折旧额输入错误!"},
    };
    for (const auto &n : numbers)
        CheckedAmount(n.text, baseField(n.field), n.decimals, QString::fromUtf16(n.message));
    for (const auto &[text, field] : {std::pair{&t.zgzl, "zgzl"}, std::pair{&t.mygzl, "mygzl"}}) {
        // Workloads may be left empty, unlike the figures above, which go to their check whatever
        // they hold.
        if (!text->trimmed().isEmpty())
            CheckedFigure(*text, baseField(field), f.stored);
    }
    CheckedDate(t.lastdate, baseField("lastdate"), EmptyDate::Allowed);
}

std::optional<DepreciationBase> LoadDepreciationBase(const db::Database &db, const DepreciationKey &key)
{
    const QVariantMap row = db.row(QStringLiteral("select * from zjbase") + kKeyCondition, keyValues(key));
    if (row.isEmpty())
        return std::nullopt;
    return baseOfRow(row);
}

bool HasDepreciationBase(const db::Database &db, const DepreciationKey &key)
{
    return db.scalar(QStringLiteral("select count(*) from zjbase") + kKeyCondition, keyValues(key)).toInt() > 0;
}

void CheckDepreciationStorable(const DepreciationKey &key, const DepreciationBase &base)
{
    if (base.mould == NoDepreciationMethod())
        throw Refusal(QStringLiteral("不提折旧设备,不需保存!"));
    if (key.drinum.trimmed().isEmpty())
        throw Refusal(QStringLiteral("基本资料还未填完整, 不能进行折旧！"), QStringLiteral("fixtureno"));
}

// Checks the values as storedValues rounds them, that is, the very ones insertBase and updateBase
// will send, rather than the raw figures. The dates are checked separately beforehand, as texts.
void CheckDepreciationBase(const DepreciationKey &key, const DepreciationBase &base, const DepreciationFormats &formats)
{
    const FieldCaptions captions = baseCaptions(key);
    CheckedDate(base.qydate, FieldOf(captions, QStringLiteral("qydate")), EmptyDate::Allowed);
    CheckedDate(base.lastdate, FieldOf(captions, QStringLiteral("lastdate")), EmptyDate::Allowed);
    QStringList columns = kStoredColumns.split(QLatin1Char(','));
    QVariantList values = storedValues(key, base, formats);
    columns << QStringLiteral("classify") << QStringLiteral("dwbm") << QStringLiteral("t_kshs");
    // An unset t_kshs is checked as an empty text to keep columns and values paired, although a
    // write would leave the column out.
    values << SqlText(key.kind) << SqlText(key.dwbm) << SqlText(base.T_KSHS.value_or(QString()));
    CheckRowValues(QStringLiteral("zjbase"), columns, values, captions);
}

// The check runs first, so a base that is refused leaves the table untouched, and it runs even
// when the stored row is then kept. Kept means that nothing was written, whether or not the
// figures differ.
BaseWrite WriteDepreciationBase(const db::Database &db, const DepreciationKey &key, const DepreciationBase &base,
                                bool replaceStored, const DepreciationFormats &formats)
{
    CheckDepreciationBase(key, base, formats);
    if (!HasDepreciationBase(db, key)) {
        insertBase(db, key, base, formats);
        return BaseWrite::Inserted;
    }
    if (!replaceStored)
        return BaseWrite::Kept;
    updateBase(db, key, base, formats);
    return BaseWrite::Replaced;
}

void RequireBaseAsLoaded(const db::Database &db, const LoadedBase &loaded)
{
    // An empty list stands for "no base was loaded", so a row that has appeared since is a
    // mismatch too.
    QList<QVariantMap> rows;
    if (loaded.base)
        rows << baseValues(*loaded.base);
    // The stored row goes through baseOfRow and baseValues like the loaded one, so both sides are
    // compared in the same form. As createdate is among the values, a save on another day counts
    // as a change even with equal figures.
    RequireRowsAsLoaded(db, {QStringLiteral("zjbase"), kKeyWhere, keyValues(loaded.key)},
                        rows, [](const QVariantMap &row) { return baseValues(baseOfRow(row)); });
}

QString KeptBaseNotice(const DepreciationBase &stored)
{
    return QStringLiteral("折旧资料未修改，折旧基数仍为原值 %1。").arg(NumberText(stored.source));
}

QString SaveDepreciationBase(const db::Database &db, const DepreciationKey &key, const DepreciationBase &base,
                             bool replaceStored, const DepreciationFormats &formats, LoadedBase *loaded,
                             const std::function<void()> &alsoWrite)
{
    CheckDepreciationStorable(key, base);
    // A loaded base of another card, for instance after the number was changed on the form, is
    // neither compared nor updated.
    const bool guarded = loaded && sameCard(loaded->key, key);
    db::Transaction tx(db);
    // Has to come before the write, which would itself change the row being compared.
    if (guarded)
        RequireBaseAsLoaded(db, *loaded);
    const BaseWrite written = WriteDepreciationBase(db, key, base, replaceStored, formats);
    if (written != BaseWrite::Kept && alsoWrite)
        alsoWrite();
    // Read back rather than copied from base, because the row holds rounded figures, today's
    // createdate and perhaps a kept older base. Reading before the commit shows exactly what this
    // transaction leaves.
    const std::optional<DepreciationBase> stored = guarded ? LoadDepreciationBase(db, key) : std::nullopt;
    tx.commit();
    // Set after the commit, so an exception on the way leaves the form's loaded base as it was.
    if (guarded)
        loaded->base = stored;
    if (written == BaseWrite::Kept)
        return {};
    return written == BaseWrite::Inserted ? QStringLiteral("完成数据保存!") : QStringLiteral("完成数据修改!");
}

// Leaves the accrued amount, months, years, rates and residual value of the row as stored; the
// residual is taken afresh from the stored rate and not from cz.
void RebaseDepreciation(const db::Database &db, const DepreciationKey &key, double newValue)
{
    const QVariantMap base = db.row(QStringLiteral("select ljzj, czl, zjns, monthzj from zjbase") + kKeyCondition, keyValues(key));
    if (base.isEmpty())
        return;
    const double accrued = base.value(QStringLiteral("ljzj")).toDouble();
    const double residualRate = base.value(QStringLiteral("czl")).toDouble();
    // 5 years with 12 months accrued leave 48 months; a new value of 12000 at a residual rate of 5
    // per cent then gives 11400 / 48 = 237.5 a month. Once the months reach the service life, the
    // test below avoids dividing by zero or a negative count.
    const int monthsLeft = base.value(QStringLiteral("zjns")).toInt() * 12 - base.value(QStringLiteral("monthzj")).toInt();
    const double monthly = monthsLeft > 0 ? (newValue - newValue / 100 * residualRate) / monthsLeft : 0.0;
    db.execute(QStringLiteral("update zjbase set source=?, jz=?, bqyjzj=?, monthzje=?") + kKeyCondition,
               QVariantList{newValue, newValue - accrued, monthly, monthly} + keyValues(key));
}

}  // namespace quorin::assets
