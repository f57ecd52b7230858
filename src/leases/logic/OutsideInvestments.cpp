/*
 * Lists, adds, changes and deletes the investments of the scope's current unit in dwtzqk6.
 * InvestmentColumns fixes one order for the column names in the SQL and for the values
 * CheckedValues prepares; the add and the change then append the unit's code and name, and the
 * change the row's key, so statement and parameters must be altered together. Typed values are
 * checked before the transaction opens. A change or a delete first requires, inside its
 * transaction, that the row is still as the caller listed it.
 */
#include "leases/logic/OutsideInvestments.h"

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "leases/logic/LoadedRegisterRow.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

const FieldCaptions &InvestmentCaptions()
{
    static const FieldCaptions captions{
        {u"btzdw"_s, u"被投资单位"_s},  {u"zms"_s, u"起初金额"_s},     {u"zj"_s, u"增加金额"_s},
        {u"js"_s, u"减少金额"_s},       {u"qcs"_s, u"清查数"_s},        {u"cstzxj"_s, u"其中"_s},
        {u"cstzhb"_s, u"货币基金"_s},   {u"cstzsw"_s, u"实物资产"_s},   {u"ljsjtz"_s, u"累计实际投资金额"_s},
        {u"sf"_s, u"是否直属/控制"_s},  {u"tzxs"_s, u"投资形式"_s},     {u"cgbl"_s, u"持股比例"_s},
        {u"btzzc"_s, u"资产总额"_s},    {u"btzfz"_s, u"负债总额"_s},    {u"btzqy"_s, u"所有者权益/净资产"_s},
        {u"btzsr"_s, u"收入"_s},        {u"btzlr"_s, u"利润/结余"_s},   {u"dnyssy"_s, u"当年实收收益"_s},
        {u"dnsssy"_s, u"当年收益"_s},   {u"zqgmrq"_s, u"购买日期"_s},   {u"zqtzje"_s, u"投资金额"_s},
        {u"zqpmje"_s, u"票面金额"_s},   {u"bdyy"_s, u"变动原因"_s}};
    return captions;
}

// The values to write, in InvestmentColumns() order: the two summed figures as numbers (null when
// empty), every other value as typed; each checked against its column.
QVariantList CheckedValues(const InvestmentValues &values)
{
    QVariantList row;
    for (const QString &column : InvestmentColumns()) {
        const QString text = values.value(column);
        // An empty amount is written as a null of type double, not as 0, so "not given" stays
        // distinct from zero. The other columns keep their text untouched, figures among them.
        if (column == u"zms"_s || column == u"qcs"_s)
            row << (text.trimmed().isEmpty()
                        ? QVariant(QMetaType::fromType<double>())
                        : QVariant(CheckedAmount(text, {column, InvestmentCaptions().value(column)})));
        else
            row << text;
    }
    CheckRowValues(u"dwtzqk6"_s, InvestmentColumns(), row, InvestmentCaptions());
    return row;
}

// A unit without a known name gives an empty text, so the investment is still saved, with dwname
// empty.
QString UnitName(const db::Database &db, const QString &unit)
{
    return KnownUnitName(db, unit).value_or(QString());
}

}  // namespace

// These names are joined straight into the insert and the update, so they must be fixed column
// names of dwtzqk6, never typed text.
QStringList InvestmentColumns()
{
    return {u"btzdw"_s,  u"zms"_s,    u"zj"_s,     u"js"_s,     u"qcs"_s,    u"cstzxj"_s, u"cstzhb"_s, u"cstzsw"_s,
            u"ljsjtz"_s, u"sf"_s,     u"tzxs"_s,   u"cgbl"_s,   u"btzzc"_s,  u"btzfz"_s,  u"btzqy"_s,  u"btzsr"_s,
            u"btzlr"_s,  u"dnyssy"_s, u"dnsssy"_s, u"zqgmrq"_s, u"zqtzje"_s, u"zqpmje"_s, u"bdyy"_s};
}

QList<QVariantMap> InvestmentRows(const db::Database &db, const UnitScope &scope)
{
    const SqlCondition unit = scope.currentCondition(u"dwbm"_s);
    // "where 1=1" gives the scope's condition, which is appended as a further "and", something to
    // follow.
    return db.rows(u"select * from dwtzqk6 where 1=1"_s + unit.text + u" order by id"_s, unit.params);
}

void AddInvestment(const db::Database &db, const UnitScope &scope, const InvestmentValues &values)
{
    QVariantList row = CheckedValues(values);
    db::Transaction tx(db, db::TransactionStart::Writing);
    const QString unit = scope.requireCurrent();
    row << unit << UnitName(db, unit);
    // One placeholder stands in the literal and size() + 1 more are repeated: for the 23 columns
    // that is 1 + 24 = 25, the 23 values plus dwbm and dwname.
    db.execute(u"insert into dwtzqk6 ("_s + InvestmentColumns().join(u',') + u",dwbm,dwname) values (?"_s +
                   u",?"_s.repeated(InvestmentColumns().size() + 1) + u")"_s,
               row);
    tx.commit();
}

void ChangeInvestment(const db::Database &db, const UnitScope &scope, const QString &id, const QVariantMap &loaded,
                      const InvestmentValues &values)
{
    if (id.trimmed().isEmpty())
        throw Refusal(u"请选择要修改的记录！"_s);
    QVariantList row = CheckedValues(values);
    db::Transaction tx(db, db::TransactionStart::Writing);
    const qint64 key = RequireLoadedRegisterRow(db, scope, u"dwtzqk6"_s, id, loaded, u"请选择要修改的记录！"_s, UnstampedRows::Refused);
    // Code and name are written anew, so a change also brings dwname up to the unit's present
    // name.
    const QString unit = scope.requireCurrent();
    row << unit << UnitName(db, unit) << key;
    // The join puts "=?," between the names and the literal after it completes the last one:
    // "btzdw=?,zms=?, ... bdyy=?,dwbm=?,dwname=?". The key comes last in the parameters, for the
    // where clause.
    db.execute(u"update dwtzqk6 set "_s + InvestmentColumns().join(u"=?,"_s) + u"=?,dwbm=?,dwname=? where id=?"_s,
               row);
    tx.commit();
}

void DeleteInvestment(const db::Database &db, const UnitScope &scope, const QString &id, const QVariantMap &loaded)
{
    if (id.trimmed().isEmpty())
        throw Refusal(u"请选择要删除的记录！"_s);
    db::Transaction tx(db, db::TransactionStart::Writing);
    const qint64 key = RequireLoadedRegisterRow(db, scope, u"dwtzqk6"_s, id, loaded, u"请选择要删除的记录！"_s, UnstampedRows::Refused);
    db.execute(u"delete from dwtzqk6 where id=?"_s, {key});
    tx.commit();
}

}  // namespace quorin::leases
