/*
 * Maintains budgets, the three dictionaries their numbers point to and the carry-over to the next
 * year, and builds the queries of the budget and payment lists. A budget arrives with names:
 * SaveBudget checks the texts, looks up the numbers inside its transaction and then inserts or
 * updates. The functions returning a ListQuery only assemble SQL and parameters and run nothing.
 * Each writer commits as its last database step, so a Refusal or early return leaves without a
 * commit.
 */
#include "workflow/logic/BudgetEntry.h"

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/db/Database.h"
#include "workflow/logic/Budgets.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// Table and column names are put into the SQL text itself, so they come only from the literals in
// TableOf; what the operator typed is bound as a parameter.
struct DictionaryTable {
    QString table;
    QString number;
    QString name;
    // the columns of other tables that point to its rows by number, "table.column"
    QStringList users;
};

// A further column that stores one of these numbers has to be added to `users`, or
// RemoveDictionaryName would delete a name that is still referred to.
DictionaryTable TableOf(BudgetDictionary dictionary)
{
    switch (dictionary) {
    case BudgetDictionary::Subject:
        return {u"budget_subject"_s, u"sjno"_s, u"sjname"_s,
                {u"budget_detail.budget_subjectno"_s, u"budget_auditing.auditing_subjectno"_s,
                 u"payment.subjno"_s, u"t_stockplanbill.subjectno"_s}};
    case BudgetDictionary::Item:
        return {u"budget_item"_s, u"imno"_s, u"imname"_s,
                {u"budget_detail.budget_itemno"_s, u"budget_auditing.auditing_itemno"_s, u"payment.itemno"_s}};
    case BudgetDictionary::Goods:
        // Goods leaves the switch for the closing return, so the function has a result on every
        // path.
        break;
    }
    return {u"budget_goods"_s, u"dtno"_s, u"dtname"_s,
            {u"budget_detail.budget_goodsno"_s, u"budget_auditing.auditing_goodsno"_s, u"payment.goodsno"_s}};
}

// The lists' select: a budget with its three names and its budget unit's names. Budgets whose
// subject, goods or project is not in its dictionary are left out, as in every list of the form.
QString ListSelect(const QString &label = {})
{
    // the label is the program's own text (the page's action)
    const QString opera = label.isEmpty() ? u"d.budget_opera"_s : db::Dialect::literal(label);
    // The text ends inside the where clause, so callers append " and ..." and then the order. The
    // budget unit is joined with a left join: a budget without a known unit stays listed, with
    // empty unit names.
    return u"select d.budget_no, d.budget_type, s.sjname, g.dtname, i.imname, d.budget_year, d.budget_inputsum,"
           " d.budget_currsum, d.budget_goodsno, m.dm_unit, m.dm_master, "_s + opera + u" as budget_opera"_s
           u" from budget_detail d"
           " join budget_subject s on s.sjno = d.budget_subjectno"
           " join budget_goods g on g.dtno = d.budget_goodsno"
           " join budget_item i on i.imno = d.budget_itemno"
           " left join budget_department m on m.dmno = d.budget_unitno"
           " where d.budget_send = 0"_s;
}

// Turns a name without a number into a refusal that shows the list's caption and the name.
int RequiredNumber(const db::Database &db, BudgetDictionary dictionary, const QString &name, const QString &caption)
{
    const std::optional<int> number = DictionaryNumber(db, dictionary, name);
    if (!number)
        throw Refusal(u"%1“%2”不在字典中，请重新选择。"_s.arg(caption, name));
    return *number;
}

}  // namespace

std::optional<BudgetUnit> CurrentBudgetUnit(const db::Database &db)
{
    // The unit with the lowest number counts as the current one: of units 3 and 7 it is 3, and
    // SaveBudget files every budget under it.
    const QVariantMap row =
        db.row(u"select dmno, dm_unit, dm_department from budget_department order by dmno"_s);
    if (row.isEmpty())
        return std::nullopt;
    return BudgetUnit{row.value(u"dmno"_s).toInt(), row.value(u"dm_department"_s).toString(),
                      row.value(u"dm_unit"_s).toString()};
}

QList<DictionaryName> DictionaryNames(const db::Database &db, BudgetDictionary dictionary, const QString &prefix)
{
    const DictionaryTable t = TableOf(dictionary);
    QList<DictionaryName> names;
    // The aliases give the three tables the same result keys, so one loop reads them all. %1 and
    // %2 are each used twice in the statement.
    for (const QVariantMap &row :
         db.rows(u"select %1 as no, %2 as name from %3 where %2 like ? order by %1"_s.arg(t.number, t.name, t.table),
                 {db::likePrefix(prefix)}))
        names << DictionaryName{row.value(u"no"_s).toInt(), row.value(u"name"_s).toString()};
    return names;
}

std::optional<int> DictionaryNumber(const db::Database &db, BudgetDictionary dictionary, const QString &name)
{
    const DictionaryTable t = TableOf(dictionary);
    // When a name occurs more than once, the order makes the lowest number the answer each time.
    const QVariant number =
        db.scalar(u"select %1 from %2 where %3 = ? order by %1"_s.arg(t.number, t.table, t.name), {name});
    if (!number.isValid() || number.isNull())
        return std::nullopt;
    return number.toInt();
}

bool AddDictionaryName(const db::Database &db, BudgetDictionary dictionary, const QString &name)
{
    const DictionaryTable t = TableOf(dictionary);
    // The length is checked before the transaction, so a name that is too long takes no lock.
    CheckLength(name, {t.name, u"新建"_s}, 100);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // The lock must precede the lookup: two operators adding the same name could otherwise both
    // find it missing and both insert it.
    LockRun(db, RunKey{t.table, {}, {}});
    // Returning here drops the transaction without a commit; nothing has been written yet.
    if (DictionaryNumber(db, dictionary, name))
        return false;
    // Only the name is given; the number is left to the table.
    db.execute(u"insert into %1 (%2) values (?)"_s.arg(t.table, t.name), {name});
    transaction.commit();
    return true;
}

void RemoveDictionaryName(const db::Database &db, BudgetDictionary dictionary, const QString &name)
{
    const DictionaryTable t = TableOf(dictionary);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    LockRun(db, RunKey{t.table, {}, {}});
    // Selects every number stored under the name, because the delete below removes all rows with
    // that name and not just the first.
    const QString numbers = u"select %1 from %2 where %3 = ?"_s.arg(t.number, t.table, t.name);
    for (const QString &user : t.users) {
        // "payment.subjno" splits at the dot into the table "payment" and the column "subjno".
        const QString table = user.section(u'.', 0, 0);
        // the purchase plans' table is there where the plans are kept
        if (!db.tableExists(table))
            continue;
        const QString column = user.section(u'.', 1);
        // A single reference is enough to refuse. The test stands in the same transaction as the
        // delete, after the lock.
        if (db.scalar(u"select count(*) from %1 where %2 in (%3)"_s.arg(table, column, numbers), {name}).toInt() > 0)
            throw Refusal(u"该名称已被预算指标使用，不能删除。"_s);
    }
    db.execute(u"delete from %1 where %2 = ?"_s.arg(t.table, t.name), {name});
    transaction.commit();
}

// Returns the whole stored row; the edit and the deletion take owner and sending state from it,
// not from what the list showed.
QVariantMap BudgetRow(const db::Database &db, const QString &number)
{
    return db.row(u"select * from budget_detail where budget_no = ?"_s, {number});
}

// Reports the first failing field only and returns the amount as a number, so the caller does not
// parse the text again.
double CheckBudgetInput(const BudgetInput &input)
{
    if (input.subjectName.isEmpty())
        throw Refusal(u"预算科目名称不能为空"_s, u"sjname"_s);
    if (input.itemName.isEmpty())
        throw Refusal(u"预算项目名称不能为空"_s, u"imname"_s);
    if (input.goodsName.isEmpty())
        throw Refusal(u"品目名称不能为空"_s, u"dtname"_s);
    // A blank amount gets its own message before the number is parsed. Amounts are in units of
    // 10,000 yuan, so one fen, 0.01 yuan, is 0.000001: hence the six decimals below.
    if (input.amountText.trimmed().isEmpty())
        throw Refusal(u"资金不能为空"_s, u"budget_inputsum"_s);
    // 10,000 yuan to the fen
    const double amount = CheckedAmount(input.amountText, {u"budget_inputsum"_s, u"录入金额"_s}, 6,
                                        u"请输入正确的资金(单位：万元)"_s);
    if (!BudgetKinds().contains(input.kind))
        throw Refusal(u"请选择指标类型。"_s, u"budget_type"_s);
    return amount;
}

SavedBudget SaveBudget(const db::Database &db, const QString &operatorName, const BudgetInput &input,
                       const QVariantMap &loaded, const QDate &today)
{
    // Runs before the transaction, so plain input errors are reported without touching the
    // database.
    const double amount = CheckBudgetInput(input);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const std::optional<BudgetUnit> unit = CurrentBudgetUnit(db);
    if (!unit)
        throw Refusal(u"没有预算单位，请先导入预算单位。"_s);
    // The lookups share the transaction with the write, and the first unknown name ends the save.
    const int subject = RequiredNumber(db, BudgetDictionary::Subject, input.subjectName, u"预算科目"_s);
    const int item = RequiredNumber(db, BudgetDictionary::Item, input.itemName, u"预算项目"_s);
    const int goods = RequiredNumber(db, BudgetDictionary::Goods, input.goodsName, u"品目"_s);
    // Adding and editing write the same values, so an edit starts the budget afresh: the year
    // becomes today's, the current sum equals the amount entered, and the state goes back to not
    // in force. An amount of 12.5 is stored in both sums.
    QVariantMap values{{u"budget_type"_s, input.kind},
                       {u"budget_subjectno"_s, subject},
                       {u"budget_goodsno"_s, goods},
                       {u"budget_itemno"_s, item},
                       {u"budget_year"_s, QString::number(today.year())},
                       {u"budget_unitno"_s, unit->number},
                       {u"budget_inputsum"_s, amount},
                       {u"budget_currsum"_s, amount},
                       {u"budget_state"_s, BudgetNotInForceText()},
                       {u"budget_date"_s, today.toString(Qt::ISODate)},
                       {u"budget_per"_s, operatorName},
                       {u"budget_opera"_s, u"修改"_s}};
    SavedBudget saved;
    // An empty number marks a new budget; anything else names the budget to change.
    if (input.number.isEmpty()) {
        // The number is taken in the transaction that inserts the row, so both are committed
        // together.
        saved.number = TakeBudgetNumber(db, today);
        saved.added = true;
        values.insert(u"budget_no"_s, saved.number);
        // Set on insert only; the update leaves the sending state alone.
        values.insert(u"budget_send"_s, int(BudgetWithOwner));
        // The placeholders carry the names of the map's keys, so a new column needs an entry in
        // the map and a place in both this insert and the update below.
        db.execute(u"insert into budget_detail (budget_no, budget_type, budget_subjectno, budget_goodsno,"
                   " budget_itemno, budget_year, budget_unitno, budget_inputsum, budget_currsum, budget_state,"
                   " budget_date, budget_per, budget_opera, budget_send) values (:budget_no, :budget_type,"
                   " :budget_subjectno, :budget_goodsno, :budget_itemno, :budget_year, :budget_unitno,"
                   " :budget_inputsum, :budget_currsum, :budget_state, :budget_date, :budget_per, :budget_opera,"
                   " :budget_send)"_s,
                   values);
        transaction.commit();
        return saved;
    }
    saved.number = input.number;
    // Compared first, so an operator working from an outdated row is told so before the ownership
    // test.
    RequireRowAsLoaded(db, u"budget_detail"_s, u"budget_no = ?"_s, {input.number}, loaded);
    const QVariantMap stored = BudgetRow(db, input.number);
    // Both conditions are tested on the stored row: the budget must belong to this operator and
    // still be with its owner.
    if (stored.value(u"budget_per"_s).toString() != operatorName ||
        stored.value(u"budget_send"_s).toInt() != BudgetWithOwner)
        throw Refusal(u"只能修改本人未发送的预算指标。"_s);
    values.insert(u"budget_no"_s, input.number);
    db.execute(u"update budget_detail set budget_type = :budget_type, budget_subjectno = :budget_subjectno,"
               " budget_goodsno = :budget_goodsno, budget_itemno = :budget_itemno, budget_year = :budget_year,"
               " budget_unitno = :budget_unitno, budget_inputsum = :budget_inputsum,"
               " budget_currsum = :budget_currsum, budget_state = :budget_state, budget_date = :budget_date,"
               " budget_per = :budget_per, budget_opera = :budget_opera where budget_no = :budget_no"_s,
               values);
    transaction.commit();
    return saved;
}

void DeleteBudget(const db::Database &db, const QString &operatorName, const QString &number,
                  const QVariantMap &loaded)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    RequireRowAsLoaded(db, u"budget_detail"_s, u"budget_no = ?"_s, {number}, loaded);
    const QVariantMap stored = BudgetRow(db, number);
    // The same rule as for editing, again on the stored row and after the comparison with the
    // listed one.
    if (stored.value(u"budget_per"_s).toString() != operatorName ||
        stored.value(u"budget_send"_s).toInt() != BudgetWithOwner)
        throw Refusal(u"只能删除本人未发送的预算指标。"_s);
    db.execute(u"delete from budget_detail where budget_no = ?"_s, {number});
    // The number is dropped in the transaction that deletes the row, so neither step takes effect
    // without the other.
    DropBudgetNumber(db, number);
    transaction.commit();
}

QStringList ListedBudgetColumns()
{
    // Each of these is a budget_detail column that ListSelect returns unchanged. The joined names
    // are left out, and so is budget_opera, which a label may replace.
    return {u"budget_no"_s,      u"budget_type"_s,     u"budget_year"_s,
            u"budget_inputsum"_s, u"budget_currsum"_s, u"budget_goodsno"_s};
}

ListQuery OwnBudgets(const QString &operatorName, const BudgetFilter &filter, const QString &label)
{
    QString sql = ListSelect(label) + u" and d.budget_per = ? and d.budget_no like ?"_s;
    // Parameters are bound by position: operator and number prefix first, and the year last, only
    // when its condition is added too.
    QVariantList params{operatorName, db::likePrefix(filter.numberPrefix)};
    if (!filter.year.isEmpty()) {
        sql += u" and d.budget_year = ?"_s;
        params << filter.year;
    }
    return {sql + u" order by d.budget_no"_s, params};
}

ListQuery QueryBudgets(const BudgetQuery &query)
{
    // Not limited to one operator, and the filters match anywhere in the text. Without a label the
    // action column shows the stored budget_opera.
    QString sql = ListSelect() + u" and d.budget_no like ? and g.dtname like ? and i.imname like ?"_s;
    QVariantList params{db::likeContaining(query.number), db::likeContaining(query.goods),
                        db::likeContaining(query.item)};
    if (!query.year.isEmpty()) {
        sql += u" and d.budget_year = ?"_s;
        params << query.year;
    }
    return {sql + u" order by d.budget_no"_s, params};
}

std::optional<QString> BudgetYearToCarry(const db::Database &db)
{
    // The minimum runs over all budgets, sent ones included. Over an empty table min gives null,
    // which becomes nullopt.
    const QVariant year = db.scalar(u"select min(budget_year) from budget_detail"_s);
    if (!year.isValid() || year.isNull() || year.toString().isEmpty())
        return std::nullopt;
    return year.toString();
}

QString CarryOverQuestion(const QString &year, const QDate &today)
{
    // A carry-over raises the year by one, so afterwards the year found no longer equals today's
    // and the second wording asks about carrying over again.
    if (year == QString::number(today.year()))
        return u"当前预算年份是："_s + year + u" 确定要结转该预算指标文件？"_s;
    return u"当前预算年份是："_s + year + u" 已结转过，确定要再次结转该预算指标文件？"_s;
}

int CarryOverBudgets(const db::Database &db, const QString &year)
{
    bool ok = false;
    const int y = year.toInt(&ok);
    // The next year must still have four digits: 9998 becomes 9999 and is accepted, while 9999
    // would become 10000 and is refused.
    if (!ok || year.size() != 4 || y >= 9999)
        throw Refusal(u"没有需要结转的预算指标。"_s);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // Locked under a name of its own, so two carry-overs do not run side by side.
    LockRun(db, RunKey{u"预算结转"_s, {}, {}});
    // Moves every budget of the year, whoever owns it. A second run with the same year finds no
    // rows left and is refused, so a budget is not moved twice by one answer.
    const int moved = db.execute(u"update budget_detail set budget_year = ? where budget_year = ?"_s,
                                 {QString::number(y + 1), year});
    if (moved == 0)
        throw Refusal(u"没有需要结转的预算指标。"_s);
    transaction.commit();
    return moved;
}

}  // namespace quorin::workflow

namespace quorin::workflow {

// Both dates are exclusive: a payment dated exactly `from` or `to` is not listed. Only the first
// four characters of the year are compared, and `office` is matched against the oper column.
ListQuery PaymentRows(const PaymentQuery &query)
{
    // The left joins keep payments whose numbers are in no dictionary, unlike the budget lists.
    // Coalesce is needed for that, since a null name would fail the like test and drop the row.
    // The eight values below follow the order of the placeholders.
    return {u"select p.oper, m.dm_unit, m.dm_master, p.class, s.sjname, i.imname, p.goodsno, g.dtname, p.accfx,"
            " p.accfy, p.buyfx, p.buyfy from payment p"
            " left join budget_department m on m.dmno = p.depmentno"
            " left join budget_subject s on s.sjno = p.subjno"
            " left join budget_item i on i.imno = p.itemno"
            " left join budget_goods g on g.dtno = p.goodsno"
            " where p.pyear = ? and p.bdate > ? and p.bdate < ? and p.oper = ?"
            " and coalesce(m.dm_unit, '') like ? and coalesce(s.sjname, '') like ?"
            " and coalesce(i.imname, '') like ? and coalesce(g.dtname, '') like ?"
            " order by p.id"_s,
            {query.year.left(4), query.from, query.to, query.office, db::likePrefix(query.unit),
             db::likePrefix(query.subject), db::likePrefix(query.item), db::likePrefix(query.goods)}};
}

QStringList PaymentHeading(const QDate &today)
{
    // Month and day are written without leading zeros, as in 3月5日.
    return {QString::number(today.year()) + u"政府采购资金支付情况表"_s, u"编报单位：集中支付中心"_s,
            u"编报日期：%1年%2月%3日"_s.arg(today.year()).arg(today.month()).arg(today.day()), u"单位：万元"_s};
}

}  // namespace quorin::workflow
