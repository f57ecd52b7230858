/*
 * Keeps the operating-use contracts in fzj: lists, adds, changes and deletes them, and prints
 * their statistics. A write first checks what needs no database, then opens a writing transaction
 * in which unit, loaded row and contract number are tested before the statement runs and the
 * commit follows. Failures are thrown as refusals, so a commit is reached only when no test
 * objected. Reading and writing share one notion of reach, the unit's rows plus the unstamped
 * ones.
 */
#include "leases/logic/OperatingContracts.h"

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "leases/logic/LoadedRegisterRow.h"
#include "core/db/Dialect.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

const QString kDuplicateNumber = u"合同号己存在，请从新输入！"_s;

// The form's checks, in its order; the amounts come back as numbers, the dates as ISO text.
struct CheckedContract {
    QString optiondate, startdate, enddate;
    double mysy = 0, zsy = 0, pgje = 0;
};

// Throws at the first failure, so the order below decides which message the operator sees: blank
// fields first, then amounts, dates and finally the column values. A contract with no lessor and a
// malformed amount is refused for the lessor.
CheckedContract Check(const OperatingContract &c)
{
    // Each entry pairs the entered text with its field name and message; the field name goes into
    // the refusal too. The dates are absent because CheckedDate refuses an empty one itself.
    const QList<std::pair<QString, std::pair<QString, QString>>> required = {
        {c.hdh, {u"hdh"_s, u"请输入合同号！"_s}},       {c.zlf, {u"zlf"_s, u"请输入转让方！"_s}},
        {c.jbr, {u"jbr"_s, u"请输入经办人！"_s}},       {c.mysy, {u"mysy"_s, u"请输入每月金额！"_s}},
        {c.zsy, {u"zsy"_s, u"请输入总金额！"_s}},       {c.pgje, {u"pgje"_s, u"请输入评估金额！"_s}},
        {c.lxwh, {u"lxwh"_s, u"请输入立项批准文号！"_s}}};
    for (const auto &r : required)
        if (r.first.trimmed().isEmpty())
            throw Refusal(r.second.second, r.second.first);
    CheckedContract checked;
    checked.mysy = CheckedAmount(c.mysy, {u"mysy"_s, u"每月收益"_s}, kMoneyDecimals, u"输入的每月金额无效！"_s);
    checked.zsy = CheckedAmount(c.zsy, {u"zsy"_s, u"总收益"_s}, kMoneyDecimals, u"输入的总金额无效！"_s);
    checked.pgje = CheckedAmount(c.pgje, {u"pgje"_s, u"合同金额"_s}, kMoneyDecimals, u"输入的评估金额！"_s);
    checked.optiondate = CheckedDate(c.optiondate, {u"optiondate"_s, u"登记时间"_s}, EmptyDate::Refused);
    checked.startdate = CheckedDate(c.startdate, {u"startdate"_s, u"起始时间"_s}, EmptyDate::Refused);
    checked.enddate = CheckedDate(c.enddate, {u"enddate"_s, u"终止时间"_s}, EmptyDate::Refused);
    // Names and values are matched by position, so a column added to one list needs its value at
    // the same place in the other. The number is checked trimmed, as it is stored.
    CheckRowValues(u"fzj"_s,
                   {u"classify"_s, u"name"_s, u"code"_s, u"hdh"_s, u"zlf"_s, u"jbr"_s, u"lxwh"_s, u"abstract1"_s,
                    u"state"_s, u"yl1"_s},
                   {c.classify, c.name, c.code, c.hdh.trimmed(), c.zlf, c.jbr, c.lxwh, c.abstract1, c.state,
                    c.assetKind},
                   {{u"classify"_s, u"分类号"_s}, {u"name"_s, u"名称"_s}, {u"code"_s, u"编号"_s},
                    {u"hdh"_s, u"合同号"_s}, {u"zlf"_s, u"转让方"_s}, {u"jbr"_s, u"经办人"_s},
                    {u"lxwh"_s, u"立项批准文号"_s}, {u"abstract1"_s, u"摘要"_s}, {u"state"_s, u"类型"_s},
                    {u"yl1"_s, u"资产类型"_s}});
    return checked;
}

// The contracts the unit keeps: its own rows and those not stamped with a unit yet.
SqlCondition UnitRows(const UnitScope &scope)
{
    return scope.conditionWithUnstamped(u"dwbm"_s);
}

// A contract of the unit other than `exceptId` already holds the number (blanks around it aside).
void RefuseTakenNumber(const db::Database &db, const UnitScope &scope, const QString &number, const QVariant &exceptId)
{
    const SqlCondition unit = UnitRows(scope);
    // Trimming the stored side as well makes an old " A-1 " collide with a new "A-1". The unit's
    // condition follows the first placeholder, so its parameters must be appended in that order.
    QString sql = u"select count(*) from fzj where trim(hdh)=?"_s + unit.text;
    QVariantList params{number.trimmed()};
    params += unit.params;
    // An added contract passes an invalid QVariant and is compared with every row in reach. A
    // changed one passes its key: if row 7 keeps "A-1", the count without this condition would be
    // 1 and the contract would be refused because of itself.
    if (exceptId.isValid()) {
        sql += u" and id<>?"_s;
        params << exceptId;
    }
    if (db.scalar(sql, params).toLongLong() > 0)
        throw Refusal(kDuplicateNumber, u"hdh"_s);
}

}  // namespace

QStringList OperatingUseKinds()
{
    return {u"投资"_s, u"入股"_s, u"合资"_s, u"合作"_s, u"联营"_s, u"出租"_s};
}

QList<QVariantMap> OperatingContractRows(const db::Database &db, const UnitScope &scope, const QString &numberStart)
{
    const SqlCondition unit = UnitRows(scope);
    QVariantList params{db::likePrefix(numberStart.trimmed())};
    params += unit.params;
    // A null hdh would make the like test unknown and drop the row for any pattern, so it is
    // compared as empty text. The id settles the order of rows with equal numbers.
    return db.rows(u"select * from fzj where coalesce(hdh,'') like ?"_s + unit.text + u" order by hdh, id"_s, params);
}

void AddOperatingContract(const db::Database &db, const UnitScope &scope, const OperatingContract &contract)
{
    const CheckedContract checked = Check(contract);
    // The duplicate count and the insert belong in the same transaction, so that the number is
    // tested right where it is stored.
    db::Transaction tx(db, db::TransactionStart::Writing);
    const QString unit = scope.requireCurrent();
    RefuseTakenNumber(db, scope, contract.hdh, {});
    // The literals '1','1' fill yl2 and sign and take no parameter: the fifteenth value is yl1,
    // and the two after it go to state and dwbm.
    db.execute(u"insert into fzj (classify,name,code,hdh,optiondate,zlf,jbr,startdate,enddate,mysy,zsy,pgje,lxwh,"
               "abstract1,yl1,yl2,sign,state,dwbm) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'1','1',?,?)"_s,
               {contract.classify, contract.name, contract.code, contract.hdh.trimmed(), checked.optiondate,
                contract.zlf, contract.jbr, checked.startdate, checked.enddate, checked.mysy, checked.zsy,
                checked.pgje, contract.lxwh, contract.abstract1, contract.assetKind, contract.state, unit});
    tx.commit();
}

void ChangeOperatingContract(const db::Database &db, const UnitScope &scope, const QString &id,
                             const QVariantMap &loaded, const OperatingContract &contract)
{
    // RequireLoadedRegisterRow refuses a blank id as well, but only after Check; testing here
    // tells an operator who chose no record so before any field is criticised.
    if (id.trimmed().isEmpty())
        throw Refusal(u"请选择要修改的记录！"_s);
    const CheckedContract checked = Check(contract);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // Unstamped rows are allowed because the list shows them. The update does not set dwbm, so
    // such a contract stays unstamped after a change.
    const qint64 key = RequireLoadedRegisterRow(db, scope, u"fzj"_s, id, loaded, u"请选择要修改的记录！"_s, UnstampedRows::Allowed);
    RefuseTakenNumber(db, scope, contract.hdh, key);
    // the asset kind and the marks of the adding stay as they were
    db.execute(u"update fzj set classify=?,name=?,code=?,hdh=?,zlf=?,jbr=?,startdate=?,enddate=?,mysy=?,zsy=?,"
               "pgje=?,lxwh=?,abstract1=?,state=?,optiondate=? where id=?"_s,
               {contract.classify, contract.name, contract.code, contract.hdh.trimmed(), contract.zlf, contract.jbr,
                checked.startdate, checked.enddate, checked.mysy, checked.zsy, checked.pgje, contract.lxwh,
                contract.abstract1, contract.state, checked.optiondate, key});
    tx.commit();
}

void DeleteOperatingContract(const db::Database &db, const UnitScope &scope, const QString &id,
                             const QVariantMap &loaded)
{
    if (id.trimmed().isEmpty())
        throw Refusal(u"请选择要删除的记录！"_s);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // Compares the row with the loaded values before deleting, so a contract someone else has
    // changed meanwhile is not removed unseen.
    const qint64 key = RequireLoadedRegisterRow(db, scope, u"fzj"_s, id, loaded, u"请选择要删除的记录！"_s, UnstampedRows::Allowed);
    db.execute(u"delete from fzj where id=?"_s, {key});
    tx.commit();
}

QList<QVariantMap> OperatingContractStatistics(const db::Database &db, const UnitScope &scope, const QString &kind,
                                               const QString &upToDate)
{
    // The date comes back as ISO text, which the query compares as a string with optiondate; the
    // given day itself is included.
    const QString date = CheckedDate(upToDate, {u"enddate"_s, u"截止时间"_s}, EmptyDate::Refused);
    const SqlCondition unit = UnitRows(scope);
    QString sql = u"select * from fzj where optiondate<=?"_s;
    QVariantList params{date};
    // An empty kind adds no condition and so covers all kinds. Parameters must follow the
    // placeholders: date, kind if given, then the unit's.
    if (!kind.isEmpty()) {
        sql += u" and state=?"_s;
        params << kind;
    }
    params += unit.params;
    return db.rows(sql + unit.text + u" order by optiondate, hdh, id"_s, params);
}

void CheckOperatingContract(const OperatingContract &contract)
{
    // Only the refusal matters here, so the converted values are dropped. Without a database it
    // cannot tell whether the number is taken; that shows on saving.
    Check(contract);
}

report::LaidOutDocument OperatingContractsDocument(const QList<QVariantMap> &rows, const QString &upToDate)
{
    report::TableDesign design;
    design.title = u"非转经资产统计表"_s;
    design.paper.orientation = QPageLayout::Landscape;
    // Printed as passed in and not applied to the rows, so the caller must hand over the date the
    // rows were selected with.
    design.unitLeft = u"截止时间："_s + upToDate;
    design.unitRight = u"第{page}页"_s;
    design.titleOnEveryPage = true;
    design.footerCenter.clear();
    design.footerLeft = u"打印时间：{date}"_s;
    design.fontSize = 8;
    // Heading, field, width and decimals, where -1 marks a text column. The widths add up to 267,
    // so widening one column widens the whole table.
    const QList<std::tuple<QString, QString, double, int>> columns = {
        {u"资产名称"_s, u"name"_s, 26, -1},      {u"资产编号"_s, u"code"_s, 18, -1},
        {u"合同号"_s, u"hdh"_s, 18, -1},         {u"转让方"_s, u"zlf"_s, 22, -1},
        {u"登记时间"_s, u"optiondate"_s, 18, -1}, {u"经管人"_s, u"jbr"_s, 14, -1},
        {u"起始时间"_s, u"startdate"_s, 18, -1}, {u"终止时间"_s, u"enddate"_s, 18, -1},
        {u"类型"_s, u"state"_s, 10, -1},          {u"每月收益"_s, u"mysy"_s, 18, 2},
        {u"总收益"_s, u"zsy"_s, 18, 2},           {u"合同金额"_s, u"pgje"_s, 18, 2},
        {u"立项批\n准文号"_s, u"lxwh"_s, 18, -1}, {u"摘要"_s, u"abstract1"_s, 33, -1}};
    // The decimals also choose the alignment: the amounts, with 2, go to the right and the texts,
    // with -1, to the left.
    for (const auto &c : columns)
        design.columns << report::tableColumn(std::get<0>(c), std::get<1>(c), std::get<2>(c),
                                              std::get<3>(c) >= 0 ? Qt::AlignRight : Qt::AlignLeft, std::get<3>(c));
    return report::layoutReport(report::tableReport(design), report::ReportTable::fromMaps(rows));
}

}  // namespace quorin::leases
