#include "assets/equipment/logic/Depreciation.h"

#include "core/data/SqlCondition.h"
#include "core/util/Text.h"

namespace quorin::equipment {

namespace {

const QString kNoDepreciation = QStringLiteral("不提折旧");
const QString kWorkloadMethod = QStringLiteral("工作量法");

void annualRateAndMonthlyAmount(DepreciationBase &b)
{
    if (b.zjns <= 0)
        return;
    if (b.source == 0) {
        b.nzjl = 0;
        b.Monthzje = 0;
    } else {
        b.nzjl = RoundTo((b.source - b.cz) / b.zjns / b.source * 100, 3);
        b.Monthzje = RoundTo(b.source * (b.nzjl / 100 / 12), 3);
    }
    b.Bqyjzj = b.Monthzje;
}

void accruedAndNetValue(DepreciationBase &b, bool monthsChanged)
{
    if (monthsChanged || b.monthzj > 0)
        b.ljzj = RoundTo(b.Monthzje * b.monthzj, 3);
    b.jz = RoundTo(b.source - b.ljzj, 3);
}

void residualRateFromValue(DepreciationBase &b)
{
    if (b.source != 0)
        b.czl = RoundTo(b.cz / b.source * 100, 2);
}

// Only numbers rounded on the way in reach zjbase: the pages format them and read them back.
QVariantList storedValues(const DepreciationKey &key, const DepreciationBase &b)
{
    const bool workload = b.mould == kWorkloadMethod;
    const double monthly = RoundTo(b.Monthzje, 3);
    return {SqlText(b.qydate), TodayText(), SqlText(key.drinum), SqlText(key.driName), RoundTo(b.source, 2), SqlText(b.mould),
            b.zjns, RoundTo(b.nzjl, 2), RoundTo(b.ljzj, 2), RoundTo(b.czl, 2), b.monthzj, monthly, monthly,
            RoundTo(b.cz, 2), RoundTo(b.jz, 2), SqlText(b.addtype), workload ? RoundTo(b.zgzl, 2) : 0.0,
            workload ? RoundTo(b.mygzl, 2) : 0.0, SqlText(b.gzldw), SqlText(b.lastdate), SqlText(b.office)};
}

const QString kStoredColumns = QStringLiteral(
    "qydate,createdate,drinum,driname,source,mould,zjns,nzjl,ljzj,czl,monthzj,bqyjzj,monthzje,cz,jz,addtype,zgzl,"
    "mygzl,gzldw,lastdate,office");

const QString kKeyCondition = QStringLiteral(" where classify='设备' and drinum=? and isnull(dwbm,'')=?");

QVariantList keyValues(const DepreciationKey &key)
{
    return {SqlText(key.drinum), SqlText(key.dwbm)};
}

void insertBase(const db::Database &db, const DepreciationKey &key, const DepreciationBase &b)
{
    QStringList columns = kStoredColumns.split(QLatin1Char(','));
    QVariantList values = storedValues(key, b);
    columns << QStringLiteral("classify") << QStringLiteral("dwbm") << QStringLiteral("zjstate");
    values << QStringLiteral("设备") << SqlText(key.dwbm) << QStringLiteral("在提");
    if (b.T_KSHS) {
        columns << QStringLiteral("t_kshs");
        values << SqlText(*b.T_KSHS);
    }
    const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','));
    db.execute(QStringLiteral("insert into zjbase (%1) values (%2)").arg(columns.join(QLatin1Char(',')), marks), values);
}

void updateBase(const db::Database &db, const DepreciationKey &key, const DepreciationBase &b)
{
    QStringList sets;
    for (const QString &c : kStoredColumns.split(QLatin1Char(',')))
        sets << c + QStringLiteral("=?");
    QVariantList values = storedValues(key, b);
    if (b.T_KSHS) {
        sets << QStringLiteral("t_kshs=?");
        values << SqlText(*b.T_KSHS);
    }
    values += keyValues(key);
    db.execute(QStringLiteral("update zjbase set ") + sets.join(QLatin1Char(',')) + kKeyCondition, values);
}

}  // namespace

double RoundTo(double value, int decimals)
{
    return QString::number(value, 'f', decimals).toDouble();
}

void Recompute(DepreciationBase &b, DepreciationInput changed)
{
    switch (changed) {
    case DepreciationInput::BookValue:
        b.cz = RoundTo(b.source * b.czl / 100, 2);
        annualRateAndMonthlyAmount(b);
        accruedAndNetValue(b, false);
        break;
    case DepreciationInput::ResidualRate:
        b.cz = RoundTo(b.source * b.czl / 100, 2);
        residualRateFromValue(b);
        annualRateAndMonthlyAmount(b);
        accruedAndNetValue(b, false);
        break;
    case DepreciationInput::ResidualValue:
        residualRateFromValue(b);
        annualRateAndMonthlyAmount(b);
        accruedAndNetValue(b, false);
        break;
    case DepreciationInput::Years:
        annualRateAndMonthlyAmount(b);
        accruedAndNetValue(b, false);
        break;
    case DepreciationInput::Months:
        accruedAndNetValue(b, true);
        break;
    }
}

Outcome CheckDepreciationInput(const DepreciationTexts &t)
{
    if (t.source.trimmed().isEmpty())
        return Outcome::refuse(QStringLiteral("入账原值不能为空"), QStringLiteral("source"));
    const struct {
        const QString &text;
        const char *field;
        const char16_t *message;
    } numbers[] = {
        {t.czl, "czl", u"预计净残值率输入错误!"}, {t.cz, "cz", u"预计净残值输入错误!"},
        {t.ljzj, "ljzj", u"已提折旧输入错误!"},   {t.nzjl, "nzjl", u"年折旧率输入错误!"},
        {t.monthzje, "monthzje", u"月折旧额输入错误!"},
    };
    for (const auto &n : numbers) {
        if (!IsNumberStr(n.text))
            return Outcome::refuse(QString::fromUtf16(n.message), QString::fromLatin1(n.field));
    }
    return Outcome::success();
}

DepreciationKey DepreciationKey::of(const EquipmentCard &card)
{
    return {card.fixtureno.trimmed(), card.name, card.dwbm};
}

std::optional<DepreciationBase> LoadDepreciationBase(const db::Database &db, const DepreciationKey &key)
{
    const QVariantMap row = db.row(QStringLiteral("select * from zjbase") + kKeyCondition, keyValues(key));
    if (row.isEmpty())
        return std::nullopt;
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
    if (!row.value(QStringLiteral("t_kshs")).isNull())
        b.T_KSHS = text("t_kshs");
    b.zjstate = text("zjstate");
    b.CreateDate = text("createdate");
    return b;
}

Outcome SaveDepreciationBase(const db::Database &db, const DepreciationKey &key, const DepreciationBase &base,
                             const std::function<bool(const QString &question)> &confirm)
{
    if (base.mould == kNoDepreciation)
        return Outcome::refuse(QStringLiteral("不提折旧设备,不需保存!"));
    if (key.drinum.trimmed().isEmpty())
        return Outcome::refuse(QStringLiteral("基本资料还未填完整, 不能进行折旧！"), QStringLiteral("fixtureno"));
    try {
        const bool exists = db.scalar(QStringLiteral("select count(*) from zjbase") + kKeyCondition, keyValues(key)).toInt() > 0;
        if (exists) {
            if (!confirm(QStringLiteral("要修改折旧资料吗？")))
                return Outcome::refuse(QString());
            updateBase(db, key, base);
            return Outcome::success(QStringLiteral("完成数据修改!"));
        }
        if (!confirm(QStringLiteral("是否要保存折旧资料?")))
            return Outcome::refuse(QString());
        insertBase(db, key, base);
        return Outcome::success(QStringLiteral("完成数据保存!"));
    } catch (const db::DbError &e) {
        return Outcome::refuse(e.message());
    }
}

}  // namespace quorin::equipment
