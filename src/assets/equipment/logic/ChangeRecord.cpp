#include "assets/equipment/logic/ChangeRecord.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/util/Text.h"

namespace quorin::equipment {

namespace {

// Memo lines end as in the records the original program wrote (CR LF), so old and new read alike.
const QString kLineBreak = QStringLiteral("\r\n");

WatchedField field(const char *column, const QString &oldLabel, const QString &newLabel,
                   CompareAs compare = CompareAs::Text, ChangeEffect effect = ChangeEffect::None)
{
    return {QString::fromLatin1(column), oldLabel, newLabel, compare, effect};
}

// A date written year first, with "-", "/" or "." between its parts and an optional time.
std::optional<QDate> readDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})(?:[ T].*)?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<double> readNumber(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int)
        return value.toDouble();
    const QString text = value.toString();
    if (!IsNumberStr(text))
        return std::nullopt;
    return text.trimmed().toDouble();
}

bool sameNumber(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

bool sameValue(CompareAs compare, const QVariant &stored, const QVariant &typed)
{
    if (compare == CompareAs::Number) {
        const auto a = readNumber(stored);
        const auto b = readNumber(typed);
        if (a && b)
            return sameNumber(*a, *b);
    } else if (compare == CompareAs::Date) {
        const auto a = readDate(stored.toString());
        const auto b = readDate(typed.toString());
        if (a && b)
            return *a == *b;
    }
    return stored.toString() == typed.toString();
}

QString displayText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double)
        return NumberText(value.toDouble());
    return value.toString();
}

void applyEffect(ChangeRecord &record, ChangeEffect effect, const QVariant &stored, const QVariant &typed)
{
    switch (effect) {
    case ChangeEffect::None:
        break;
    case ChangeEffect::Office:
        record.oldOffice = stored.toString();
        record.newOffice = typed.toString();
        break;
    case ChangeEffect::Price:
        record.oldTotal = readNumber(stored).value_or(0);
        record.newTotal = readNumber(typed).value_or(0);
        record.total = record.newTotal - record.oldTotal;
        break;
    case ChangeEffect::State:
        record.oldState = stored.toString();
        record.newState = typed.toString();
        break;
    case ChangeEffect::Keeper:
        record.oldMan = stored.toString();
        record.newMan = typed.toString();
        break;
    case ChangeEffect::Place:
        record.oldPlace = stored.toString();
        record.newPlace = typed.toString();
        break;
    }
}

}  // namespace

QString NumberText(double value)
{
    return QString::number(value, 'g', 15);
}

const ChangeTable &VehicleChangeTable()
{
    static const ChangeTable table{
        QStringLiteral("类型：设备，方式：修改"),
        QStringLiteral("修改记录如下:"),
        {
            field("classifyno", QStringLiteral(".原分类号为："), QStringLiteral(" 新分类号为：")),
            field("name", QStringLiteral(".原名称："), QStringLiteral(" 新名称：")),
            field("fixtureno", QStringLiteral(".原车辆编号："), QStringLiteral(" 新车辆编号：")),
            field("field1", QStringLiteral(".原二级部门："), QStringLiteral(" 新二级部门：")),
            field("office", QStringLiteral(".原使用部门："), QStringLiteral(" 新使用部门："), CompareAs::Text, ChangeEffect::Office),
            field("price", QStringLiteral(".原金额："), QStringLiteral(" 新金额："), CompareAs::Number, ChangeEffect::Price),
            field("voucher", QStringLiteral(".原凭证号："), QStringLiteral(" 新凭证号：")),
            field("invoice", QStringLiteral(".原发票号："), QStringLiteral(" 新发票号：")),
            field("factory", QStringLiteral(".原厂家："), QStringLiteral(" 新厂家：")),
            field("usedirection", QStringLiteral(".原使用方向："), QStringLiteral(" 新使用方向：")),
            field("buydate", QStringLiteral(".原购买日期："), QStringLiteral(" 新购买日期："), CompareAs::Date),
            field("specify", QStringLiteral(".原型号："), QStringLiteral(" 新型号：")),
            field("specs", QStringLiteral(".原规格："), QStringLiteral(" 新规格：")),
            field("state", QStringLiteral(".原现状："), QStringLiteral(" 新现状：")),
            field("optiondate", QStringLiteral(".原登记日期："), QStringLiteral(" 新登记日期："), CompareAs::Date),
            field("username", QStringLiteral(".原购置人："), QStringLiteral(" 新购置人：")),
            field("account", QStringLiteral(".原验收人："), QStringLiteral(" 新验收人：")),
            field("pql", QStringLiteral(".原排气量："), QStringLiteral(" 新排气量：")),
            field("cp", QStringLiteral(".原车牌号码："), QStringLiteral(" 新车牌号码：")),
            field("fdjh", QStringLiteral(".原发动机号："), QStringLiteral(" 新发动机号：")),
            field("cjh", QStringLiteral(".原底盘号："), QStringLiteral(" 新底盘号：")),
            field("assetno", QStringLiteral(".原车辆用途："), QStringLiteral(" 新车辆用途：")),
            field("zsy", QStringLiteral(".原驾驶员："), QStringLiteral(" 新驾驶员：")),
            field("lx", QStringLiteral(".原车辆类型："), QStringLiteral(" 新车辆类型：")),
            field("abstract", QStringLiteral(".原摘要："), QStringLiteral(" 新摘要：")),
            field("dutyman", QStringLiteral(".原保管人："), QStringLiteral(" 新保管人："), CompareAs::Text, ChangeEffect::Keeper),
            field("field2", QStringLiteral(".原存放地点："), QStringLiteral(" 新存放地点："), CompareAs::Text, ChangeEffect::Place),
        },
    };
    return table;
}

const ChangeTable &DedicatedChangeTable()
{
    static const ChangeTable table{
        QStringLiteral(" 类型：设备，方式：修改。"),
        QStringLiteral("修改记录如下："),
        {
            field("classifyno", QStringLiteral(".原分类号为："), QStringLiteral(" 新分类号为：")),
            field("name", QStringLiteral(".原名称："), QStringLiteral(" 新名称：")),
            field("fixtureno", QStringLiteral(".原设备编号："), QStringLiteral(" 新设备编号：")),
            field("field1", QStringLiteral(".原二级部门："), QStringLiteral(" 新二级部门：")),
            field("office", QStringLiteral(".原使用部门："), QStringLiteral(" 新使用部门："), CompareAs::Text, ChangeEffect::Office),
            field("price", QStringLiteral(".原金额："), QStringLiteral(" 新金额："), CompareAs::Number, ChangeEffect::Price),
            field("voucher", QStringLiteral(".原凭证号："), QStringLiteral(" 新凭证号：")),
            field("invoice", QStringLiteral(".原发票号："), QStringLiteral(" 新发票号：")),
            // the funding is written to outlay, so that is the column compared
            field("outlay", QStringLiteral(".原经费来源："), QStringLiteral(" 新经费来源：")),
            field("factory", QStringLiteral(".原厂家："), QStringLiteral(" 新厂家：")),
            field("usedirection", QStringLiteral(".原使用方向："), QStringLiteral(" 新使用方向：")),
            field("buydate", QStringLiteral(".原购买日期："), QStringLiteral(" 新购买日期："), CompareAs::Date),
            field("specify", QStringLiteral(".原型号："), QStringLiteral(" 新型号：")),
            field("specs", QStringLiteral(".原规格："), QStringLiteral(" 新规格：")),
            field("state", QStringLiteral(".原现状："), QStringLiteral(" 新现状："), CompareAs::Text, ChangeEffect::State),
            field("optiondate", QStringLiteral(".原登记日期："), QStringLiteral(" 新登记日期："), CompareAs::Date),
            field("username", QStringLiteral(".原购置人："), QStringLiteral(" 新购置人：")),
            field("account", QStringLiteral(".原验收人："), QStringLiteral(" 新验收人：")),
            field("abstract", QStringLiteral(".原摘要："), QStringLiteral(" 新摘要：")),
            field("dutyman", QStringLiteral(".原保管员："), QStringLiteral(" 新保管员："), CompareAs::Text, ChangeEffect::Keeper),
            field("field2", QStringLiteral(".原存放地点："), QStringLiteral(" 新存放地点："), CompareAs::Text, ChangeEffect::Place),
        },
    };
    return table;
}

ChangeRecord BuildChangeRecord(const ChangeTable &table, const EquipmentCard &stored, const EquipmentCard &typed,
                               const QString &today, const QString &operatorName)
{
    ChangeRecord record;
    for (const WatchedField &f : table.fields) {
        const QVariant before = stored.value(f.column);
        const QVariant after = typed.value(f.column);
        if (sameValue(f.compare, before, after))
            continue;
        QString line = QString::number(record.lines.size() + 1) + f.oldLabel + displayText(before) + f.newLabel
                       + displayText(after);
        applyEffect(record, f.effect, before, after);
        if (f.effect == ChangeEffect::Price)
            line += QStringLiteral("　差额：") + NumberText(record.total);
        record.lines << line;
    }
    if (record.isEmpty())
        return record;
    QStringList memo;
    memo << QStringLiteral("操作日期：") + today + table.kindText << table.listTitle;
    memo += record.lines;
    memo << QStringLiteral("操作员:") + operatorName;
    record.memo = memo.join(kLineBreak);
    return record;
}

}  // namespace quorin::equipment
