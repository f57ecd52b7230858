/*
 * Brings the test database to a known state and writes rows straight into its tables, so that a
 * test decides the columns itself instead of going through the program's forms. SetUp registers
 * what the base fixture works from, lets it run and then seeds the starting rows. The store
 * helpers build a full default row and hand it to insertRow, which lays the test's own columns
 * over it. A disposal copies title, kind, unit and price from the stored card, so the card has to
 * be stored first.
 */
#include "BooksDb.h"

#include "assets/books/BooksModule.h"
#include "assets/books/logic/BookTables.h"
#include "ui/CoreModule.h"

namespace quorin::books::test {

void BooksDb::SetUp()
{
    // the schema is the modules' (made with the first test); each test starts without cards
    assets::test::ProgramModules().add(ui::coreModule());
    assets::test::ProgramModules().add(booksModule());
    QStringList &tables = assets::test::ProgramTables();
    // The list is held by reference and SetUp runs again for each test, so a name is added only
    // when it is not there yet.
    for (const char *table : {"books", "bookslose", "booksjj", "booksqc", "booksls", "tempts", "tsqc", "tscwzs", "cardtrail"}) {
        if (!tables.contains(QString::fromLatin1(table)))
            tables << QString::fromLatin1(table);
    }
    AssetsDb::SetUp();
    // The seeds come after the base SetUp, because tsqc and tscwzs are among the tables named
    // above for emptying.
    SeedCheckCategories(db());
    SeedFinalAccountRow(db());
}

void BooksDb::insertRow(const QString &table, QVariantMap row, const QVariantMap &extra)
{
    // insert replaces the value under an existing key, so extra wins: {"total", 300.0} turns a
    // default of 60 into 300.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    assets::test::InsertRow(db(), table, row);
}

int BooksDb::storeBook(const QString &number, const QString &unit, const QVariantMap &extra)
{
    // The figures agree with each other: 2 copies at 30 make 60. An extra that changes total alone
    // leaves num, price and kc_total as they are here.
    const QVariantMap row{{"code", number},
                          {"dwbm", unit},
                          {"dwname", unit == QLatin1String("U1") ? QStringLiteral("第一中学") : QStringLiteral("第二中学")},
                          {"classifyno", QStringLiteral("851101")},
                          {"name", QStringLiteral("红楼梦")},
                          {"classify", QStringLiteral("中文图书")},
                          {"version", QStringLiteral("")},
                          {"mode", QStringLiteral("新购")},
                          {"office", QStringLiteral("00001.办公室")},
                          {"officecode", QStringLiteral("00001")},
                          {"num", 2},
                          {"kc_num", 2},
                          {"price", 30.0},
                          {"total", 60.0},
                          {"kc_total", 60.0},
                          {"account", QStringLiteral("在用")},
                          {"state", QStringLiteral("0")},
                          {"class6", QStringLiteral("05")},
                          {"dutyman", QStringLiteral("王五")},
                          {"buydate", QStringLiteral("2023-03-01")},
                          {"accountdate", QStringLiteral("2023-03-01")},
                          {"optiondate", QStringLiteral("2023-03-01")}};
    insertRow(QStringLiteral("books"), row, extra);
    // Several rows may share a number, so the highest id is taken as the row just stored; extra
    // must leave code alone for this lookup to find it.
    return db().scalar(QStringLiteral("select max(id) from books where code=?"), {number}).toInt();
}

void BooksDb::storeDisposal(const QString &number, int num, double total, const QString &kind, const QString &date,
                            const QVariantMap &extra)
{
    // num and total come from the caller and are not worked out from the card's price, so a test
    // that needs them to agree passes matching figures.
    const QVariantMap card = db().row(QStringLiteral("select * from books where code=?"), {number});
    const QVariantMap row{{"code", number},
                          {"name", card.value(QStringLiteral("name"))},
                          {"classify", card.value(QStringLiteral("classify"))},
                          {"version", card.value(QStringLiteral("version"))},
                          {"dwbm", card.value(QStringLiteral("dwbm"))},
                          {"num", num},
                          {"price", card.value(QStringLiteral("price"))},
                          {"total", total},
                          {"state", kind},
                          {"optiondate", date},
                          {"fileno", QStringLiteral("批1")},
                          {"account", QStringLiteral("办公室")}};
    insertRow(QStringLiteral("bookslose"), row, extra);
}

}  // namespace quorin::books::test
