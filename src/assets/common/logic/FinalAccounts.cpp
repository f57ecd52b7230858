/*
 * Reads and saves one row of amounts whose columns follow from the number of captions. The list
 * index ties everything together: caption i, typed text i, column code(i+1) and edit Ed_(i+1)
 * belong to the same amount. Saving checks names, completeness and amounts first, and only then
 * opens its transaction.
 */
#include "assets/common/logic/FinalAccounts.h"

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"

namespace quorin::assets {

using namespace Qt::StringLiterals;

namespace {

QString finalAccountEdit(int i)
{
    return u"Ed_%1"_s.arg(i + 1, 2, 10, QLatin1Char('0'));
}

}  // namespace

QStringList FinalAccountColumns(const FinalAccountTable &table)
{
    QStringList columns;
    for (int i = 1; i <= table.captions.size(); ++i)
        columns << u"code%1"_s.arg(i, 2, 10, QLatin1Char('0'));
    return columns;
}

QStringList ReadFinalAccounts(const db::Database &db, const FinalAccountTable &table)
{
    db::requireKnown(table.table);
    const QStringList columns = FinalAccountColumns(table);
    const QVariantMap row = db.row(u"select "_s + columns.join(u", "_s) + u" from "_s + table.table);
    QStringList texts;
    for (const QString &column : columns) {
        const QVariant value = row.value(column);
        texts << (value.isNull() ? QString() : NumberText(value.toDouble()));
    }
    return texts;
}

void RequireFinalAccountsComplete(const FinalAccountTable &table, const QStringList &typed)
{
    // value(i) gives an empty text past the end, so a typed list shorter than the captions is
    // refused too.
    for (int i = 0; i < table.captions.size(); ++i)
        if (typed.value(i).trimmed().isEmpty())
            throw Refusal(u"数据未完全录入！"_s, finalAccountEdit(i));
}

void SaveFinalAccounts(const db::Database &db, const FinalAccountTable &table, const QStringList &typed)
{
    db::requireKnown(table.table);
    for (const QString &column : table.zeroed)
        db::requireKnown(table.table, column);
    const QStringList columns = FinalAccountColumns(table) + table.zeroed;
    RequireFinalAccountsComplete(table, typed);
    QVariantList amounts;
    for (int i = 0; i < table.captions.size(); ++i)
        amounts << CheckedAmount(typed.at(i), {finalAccountEdit(i), table.captions.at(i).simplified().remove(u' ')});
    // The zeros go last because the reserved columns were appended last; both statements bind by
    // position.
    for (int i = 0; i < table.zeroed.size(); ++i)
        amounts << 0.0;

    db::Transaction transaction(db, db::TransactionStart::Writing);
    QStringList sets;
    QStringList marks;
    for (const QString &column : columns) {
        sets << column + u"=?"_s;
        marks << u"?"_s;
    }
    // The update has no condition, so zero rows changed means the table is empty and the insert
    // follows.
    if (db.execute(u"update "_s + table.table + u" set "_s + sets.join(u", "_s), amounts) == 0)
        db.execute(u"insert into "_s + table.table + u" ("_s + columns.join(u", "_s) + u") values ("_s + marks.join(u',') +
                       u")"_s,
                   amounts);
    transaction.commit();
}

}  // namespace quorin::assets
