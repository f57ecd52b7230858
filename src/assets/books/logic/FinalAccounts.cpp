#include "assets/books/logic/FinalAccounts.h"

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

QString editOf(int i)
{
    return u"Ed_%1"_s.arg(i + 1, 2, 10, QLatin1Char('0'));
}

}  // namespace

QStringList FinalAccountColumns()
{
    QStringList columns;
    for (int i = 1; i <= 11; ++i)
        columns << u"code%1"_s.arg(i, 2, 10, QLatin1Char('0'));
    return columns;
}

QStringList FinalAccountCaptions()
{
    return {u"中 文 图 书"_s, u"其中:港台版中文书"_s, u"外 文 图 书"_s, u"其中:原版书"_s,
            u"中 文 报 刊"_s, u"其中:港台版中文刊"_s, u"外 文 报 刊"_s, u"其中:原版报刊"_s,
            u"音 像 资 料"_s, u"微 缩 资 料"_s,       u"光 盘 资 料"_s};
}

QStringList ReadFinalAccounts(const db::Database &db)
{
    const QStringList columns = FinalAccountColumns();
    const QVariantMap row = db.row(u"select "_s + columns.join(u", "_s) + u" from tscwzs"_s);
    QStringList texts;
    for (const QString &column : columns) {
        const QVariant value = row.value(column);
        texts << (value.isNull() ? QString() : NumberText(value.toDouble()));
    }
    return texts;
}

void RequireFinalAccountsComplete(const QStringList &typed)
{
    for (int i = 0; i < FinalAccountColumns().size(); ++i)
        if (typed.value(i).trimmed().isEmpty())
            throw Refusal(u"数据未完全录入！"_s, editOf(i));
}

void SaveFinalAccounts(const db::Database &db, const QStringList &typed)
{
    const QStringList columns = FinalAccountColumns();
    const QStringList captions = FinalAccountCaptions();
    RequireFinalAccountsComplete(typed);
    QVariantList amounts;
    for (int i = 0; i < columns.size(); ++i)
        amounts << CheckedAmount(typed.at(i), {editOf(i), captions.at(i).simplified().remove(u' ')});

    db::Transaction transaction(db, db::TransactionStart::Writing);
    QStringList sets;
    for (const QString &column : columns)
        sets << column + u"=?"_s;
    // the row belongs to the installation; a database that lost it gets it again, so the amounts
    // are kept rather than silently dropped
    if (db.execute(u"update tscwzs set "_s + sets.join(u", "_s), amounts) == 0)
        db.execute(u"insert into tscwzs ("_s + columns.join(u", "_s) + u") values (?,?,?,?,?,?,?,?,?,?,?)"_s, amounts);
    transaction.commit();
}

}  // namespace quorin::books
