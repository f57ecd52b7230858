/*
 * Writes a book account as rows of a scratch table and returns its totals. RunBookAccount() checks
 * the request, turns it into a single condition, copies the matching cards under a new run and
 * closes them with a total row; the caller then lists that run. Copy and sum share the condition
 * and the transaction, so that the total row fits the rows above it.
 */
#include "assets/books/logic/BookAccount.h"

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

const QString kAccountScratch = u"booksls"_s;

// The department code of an entry "code.name": the text before its first "."; the unit itself
// ("0000", "00000") stands for every department.
QString accountDepartmentCode(const QString &entry)
{
    // "0102.Library" gives "0102", and an entry without a dot is taken whole. "0000.Unit" gives an
    // empty code, which narrows nothing when used as a prefix.
    QString code = entry.section(u'.', 0, 0).trimmed();
    if (code == QLatin1String("0000") || code == QLatin1String("00000"))
        code.clear();
    return code;
}

}  // namespace

QString AccountTotalRowName()
{
    return u"合计："_s;
}

AccountTotals RunBookAccount(const db::Database &db, const Session &session, const UnitScope &scope,
                             const AccountRequest &request, ScratchRun &run)
{
    // These checks, like those of the dates below, throw before the transaction opens, so a
    // refusal leaves the tables and run untouched. A department or type of blanks alone counts as
    // missing.
    if (request.byDepartment && request.department.trimmed().isEmpty())
        throw Refusal(u"请选择部门！"_s, u"ComboBox1"_s);
    if (request.byType && request.type.trimmed().isEmpty())
        throw Refusal(u"请选择类别！"_s, u"ComboBox2"_s);
    SqlCondition where{u" and state=?"_s, {request.notAccepted ? u"4"_s : u"0"_s}};
    where += scope.condition(u"dwbm"_s);
    // The match is by prefix, so a department brings those below it along: code "01" also finds
    // cards of "0102".
    if (request.byDepartment)
        where += SqlCondition{u" and office like ?"_s, {db::likePrefix(accountDepartmentCode(request.department))}};
    if (request.byType)
        where += SqlCondition{u" and classify=?"_s, {request.type.trimmed()}};
    if (request.byPeriod) {
        const QString from = CheckedDate(request.startDate, {u"DateTimePicker1"_s, u"开始日期"_s}, EmptyDate::Refused);
        const QString to = CheckedDate(request.endDate, {u"DateTimePicker2"_s, u"结束日期"_s}, EmptyDate::Refused);
        where += SqlCondition{u" and optiondate>=? and optiondate<=?"_s, {from, to}};
    }

    db::Transaction transaction(db, db::TransactionStart::Writing);
    // The new run stays in a local until the commit. If a later step throws, the caller's run
    // still names the earlier account, whose removal is undone with the transaction.
    const ScratchRun filled = StartScratchRun(db, kAccountScratch, session, run);
    const QStringList columns = CommonColumns(kAccountScratch, u"books"_s);
    // Ordering by id after code gives cards with the same number a fixed order.
    const int copied = CopyRows(db, filled, columns, {CopySource{u"books"_s, columns, where}}, u"code, id"_s);
    // The condition text begins with " and ", hence the 1=1 in front of it. Over no cards the sums
    // and the unit come back null.
    const QVariantMap sums =
        db.row(u"select sum(num) as num1, sum(total) as total1, min(dwbm) as unit from books where 1=1"_s + where.text,
               where.params);
    const AccountTotals totals{sums.value(u"num1"_s), sums.value(u"total1"_s)};
    // the total row names the unit of the cards it sums (the current one when there are none), so
    // that a page of one unit's cards names that unit alone
    const QString unit = db::isNullValue(sums.value(u"unit"_s)) ? scope.current() : sums.value(u"unit"_s).toString();
    // The total row takes the position after the last card: 25 copied cards put it at 26. Null
    // sums are written as 0 here, while the returned totals keep the null.
    AppendRow(db, filled, copied + 1,
              {{u"code"_s, u"    "_s},
               {u"name"_s, AccountTotalRowName()},
               {u"num"_s, db::isNullValue(totals.num) ? 0 : qRound64(totals.num.toDouble())},
               {u"total"_s, db::isNullValue(totals.total) ? 0.0 : totals.total.toDouble()},
               {u"state"_s, u"0"_s},
               {u"dwbm"_s, unit}});
    transaction.commit();
    run = filled;
    return totals;
}

QString AccountStatusText(const AccountTotals &totals)
{
    // A null total is left blank in the text, so an account without cards shows no figures instead
    // of zeros.
    const QString num = db::isNullValue(totals.num) ? QString() : NumberText(totals.num.toDouble());
    const QString total = db::isNullValue(totals.total) ? QString() : NumberText(totals.total.toDouble());
    return u"总计数量：  "_s + num + u" ;  "_s + u"总计金额： "_s + total + u"元."_s;
}

QStringList AccountFields()
{
    return u"classifyno,code,name,field1,field2,field3,num,total,buydate,office,username,dutyman,voucher,optiondate,"
           u"class6,accountdate,abstract"_s.split(u',');
}

assets::ListColumns AccountColumns()
{
    // The seventeen captions pair by position with AccountFields(), so both lists have to change
    // together.
    const QStringList captions{u"分类号"_s,   u"图书编号"_s, u"图书名称"_s, u"著者"_s,   u"出版者"_s,   u"页数"_s,
                               u"数量"_s,     u"金额"_s,     u"购买日期"_s, u"使用单位"_s, u"购置人"_s, u"保管人"_s,
                               u"凭证号"_s,   u"登记日期"_s, u"对应6类"_s,  u"报帐时间"_s, u"摘要"_s};
    assets::ListColumns columns = assets::ColumnsOf(AccountFields(), captions, {{u"num"_s, 0}, {u"total"_s, 2}});
    for (assets::ListColumn &c : columns)
        if (c.field == QLatin1String("accountdate"))
            c.listed = false;   // hidden until the operator chooses it
    columns << assets::ListColumn::unlisted(u"dwbm"_s, u"单位编码"_s);
    return columns;
}

}  // namespace quorin::books
