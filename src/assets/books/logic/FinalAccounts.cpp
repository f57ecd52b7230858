/*
 * Ties the shared final-account routines to the book table: one table description serves the
 * columns, captions, reading, checking and saving, so they cannot disagree about it.
 */
#include "assets/books/logic/FinalAccounts.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

const assets::FinalAccountTable &BookFinalAccounts()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid; the eleven captions match the eleven amounts of the row.
    static const assets::FinalAccountTable table{
        u"tscwzs"_s,
        {u"中 文 图 书"_s, u"其中:港台版中文书"_s, u"外 文 图 书"_s, u"其中:原版书"_s, u"中 文 报 刊"_s,
         u"其中:港台版中文刊"_s, u"外 文 报 刊"_s, u"其中:原版报刊"_s, u"音 像 资 料"_s, u"微 缩 资 料"_s,
         u"光 盘 资 料"_s},
        {}};
    return table;
}

QStringList FinalAccountColumns()
{
    return assets::FinalAccountColumns(BookFinalAccounts());
}

QStringList FinalAccountCaptions()
{
    return BookFinalAccounts().captions;
}

QStringList ReadFinalAccounts(const db::Database &db)
{
    return assets::ReadFinalAccounts(db, BookFinalAccounts());
}

void RequireFinalAccountsComplete(const QStringList &typed)
{
    assets::RequireFinalAccountsComplete(BookFinalAccounts(), typed);
}

void SaveFinalAccounts(const db::Database &db, const QStringList &typed)
{
    assets::SaveFinalAccounts(db, BookFinalAccounts(), typed);
}

}  // namespace quorin::books
