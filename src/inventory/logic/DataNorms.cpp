#include "inventory/logic/DataNorms.h"

#include <cmath>

#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "core/util/Text.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

const QStringList kUseColumns = {u"usecz"_s, u"usecj"_s, u"usetz"_s, u"usedb"_s, u"useqt"_s};

QString cellText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.isNull() ? QString() : value.toString();
}

// Sums of a few figures typed with decimals: rounded to a millionth so that 0.1 + 0.2 shows 0.3.
QString numberText(double value)
{
    return QString::number(RoundHalfAway(value, 6), 'g', 15);
}

double numberOr0(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

QList<QStringList> areaRows(const db::Database &db, const QString &table, const QString &areaColumn,
                            const SqlCondition &unit)
{
    QList<QStringList> rows;
    QStringList columns = {u"id"_s, u"code"_s, u"name"_s, u"optiondate"_s, u"classifyno"_s, areaColumn, u"usezy"_s};
    columns += kUseColumns;
    columns << u"total"_s << u"usezy_p"_s;
    for (const QString &c : kUseColumns)
        columns << c + u"_p"_s;
    for (const QVariantMap &card :
         db.rows(u"select %1 from %2 where state='0'%3 order by name, code"_s.arg(columns.join(u','), table, unit.text), unit.params)) {
        QStringList row;
        for (const QString &c : columns)
            row << cellText(card.value(c));
        RecomputeRemainders(row);
        rows << row;
    }
    return rows;
}

}  // namespace

QStringList VehicleNormHeadings()
{
    return {u"序号"_s, u"资产编号"_s, u"资产名称"_s, u"使用部门"_s, u"价值"_s, u"分类号"_s,
            u"编制情况"_s, u"车牌号"_s, u"发动机号"_s, u"车架号"_s, u"排气量"_s, u"车辆用途"_s};
}

QStringList AreaNormHeadings(bool land)
{
    return {u"序号"_s,     u"编号"_s,     u"名称"_s,     u"登记日期"_s,  u"分类号"_s,
            land ? u"土地面积"_s : u"建筑面积"_s,
            u"自用面积"_s, u"出租面积"_s, u"出借面积"_s, u"对外投资面积"_s, u"担保面积"_s, u"其他面积"_s,
            u"价值"_s,     u"自用价值"_s, u"出租价值"_s, u"出借价值"_s, u"对外投资价值"_s, u"担保价值"_s, u"其他价值"_s};
}

QStringList VehicleStaffingChoices()
{
    return {u"财政在编"_s, u"非财政在编"_s};
}

QStringList VehicleUseChoices()
{
    return {u"领导用车"_s, u"公务用车"_s, u"专业用车"_s, u"生活用车"_s, u"接待用车"_s, u"其它用车"_s};
}

DataNormRows LoadDataNorms(const db::Database &db, const UnitScope &scope, const QString &unitCode)
{
    if (unitCode.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    if (!scope.contains(unitCode))
        throw Refusal(u"无权查看该单位的数据！"_s);
    const SqlCondition unit{u" and dwbm=?"_s, {unitCode}};
    DataNormRows rows;
    const QString classColumn = GetClassifyTable();
    if (classColumn != u"classifyno"_s && classColumn != u"classifyno11"_s)
        throw Refusal(u"分类字段设置有误：%1"_s.arg(classColumn));
    const QStringList vehicleColumns = {u"id"_s,   u"fixtureno"_s, u"name"_s, u"office"_s, u"price"_s, u"classifyno"_s,
                                        u"zd3"_s,  u"cp"_s,        u"fdjh"_s, u"cjh"_s,    u"pql"_s,   u"assetno"_s};
    for (const QVariantMap &card : db.rows(u"select %1 from apparatus where %2 like '531%' and sign='0'%3 "
                                           "order by name, fixtureno"_s.arg(vehicleColumns.join(u','), classColumn, unit.text),
                                           unit.params)) {
        QStringList row;
        for (const QString &c : vehicleColumns)
            row << cellText(card.value(c));
        rows.vehicles << row;
    }
    rows.buildings = areaRows(db, u"house"_s, u"buildarea"_s, unit);
    rows.land = areaRows(db, u"earth"_s, u"area"_s, unit);
    return rows;
}

bool RecomputeRemainders(QStringList &row)
{
    if (row.size() <= kValueColumn + 6)
        return false;
    bool areaOk = false;
    bool valueOk = false;
    const double area = row.at(kAreaColumn).trimmed().toDouble(&areaOk);
    const double value = row.at(kValueColumn).trimmed().toDouble(&valueOk);
    if (!areaOk || !valueOk)
        return false;
    double areas = 0;
    double values = 0;
    for (int i = 1; i <= 5; ++i) {
        areas += numberOr0(row.at(kAreaRemainderColumn + i));
        values += numberOr0(row.at(kValueRemainderColumn + i));
    }
    row[kAreaRemainderColumn] = numberText(area - areas);
    row[kValueRemainderColumn] = numberText(value - values);
    return true;
}

}  // namespace quorin::inventory
