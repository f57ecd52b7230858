/*
 * Seeds the main database's card registers and gives tests access to the package database that the
 * cards are exchanged with. The Put functions look up a kind's description with KindOf() and take
 * table and column names from it, so one SeedCard serves different registers. The package helpers
 * empty the shared package when constructed, so they have to be built before its rows are added.
 */
#include "SeedCards.h"

#include "AssetsDb.h"
#include "CardRegisterModules.h"
#include "TestDb.h"
#include "core/data/AssetKinds.h"
#include "dalvent/DalventModule.h"
#include "dalvent/logic/CardPackage.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

void CardWorld::SetUp()
{
    static const bool declared = [] {
        assets::test::AddCardRegisterModules(assets::test::ProgramModules());
        assets::test::ProgramModules().add(dalventModule());
        return true;
    }();
    Q_UNUSED(declared);
    database();
    // The list is shared by the process, so it is extended once, before AssetsDb::SetUp() prepares
    // the test.
    static const bool listed = [] {
        QStringList &tables = assets::test::ProgramTables();
        for (const QString &key : {u"equipment"_s, u"accessories"_s, u"furniture"_s, u"buildings"_s, u"expansions"_s,
                                   u"books"_s, u"relics"_s, u"clothing"_s, u"land"_s}) {
            const AssetKind &k = KindOf(key);
            tables << k.table;
            if (k.hasDisposals())
                tables << k.disposals.table;
        }
        // A table listed already, or named by two kinds, is kept once.
        tables.removeDuplicates();
        return true;
    }();
    Q_UNUSED(listed);
    AssetsDb::SetUp();
}

TestCardPackage::TestCardPackage()
{
    EmptyPackage();
}

const db::Database &TestCardPackage::db() const
{
    return PackageDb(u"gyqccarduser"_s);
}

QVariantMap TestCardPackage::card(const QString &number) const
{
    // PostgreSQL folds the unquoted SerialCode to lower case, and the search path finds assetscfg
    // without its schema.
    return db().row(u"select * from assetscfg where SerialCode=?"_s, {number});
}

int TestCardPackage::cards() const
{
    return db().scalar(u"select count(*) from assetscfg"_s).toInt();
}

TestCodeTable::TestCodeTable()
{
    // This empties every package table, not the code table alone: built after a TestCardPackage
    // was filled, it removes those cards as well.
    EmptyPackage();
}

const db::Database &TestCodeTable::db() const
{
    return PackageDb();
}

void TestCodeTable::add(const QString &code, int grade)
{
    db().execute(u"insert into CodeTable (code, grade) values (?, ?)"_s, {code, grade});
}

void PutCard(const db::Database &db, const SeedCard &card)
{
    const AssetKind &k = KindOf(card.kind);
    QVariantMap row;
    // A column the kind lacks has an empty name and is skipped. When two fields share a column the
    // first put wins: with value and unitPrice in one column, a card of value 500 and unitPrice
    // 100 stores 500. The order of the calls below therefore matters.
    const auto put = [&row](const QString &column, const QVariant &value) {
        if (!column.isEmpty() && !row.contains(column))
            row.insert(column, value);
    };
    put(k.codeColumn, card.number);
    put(k.nationalClass, card.classCode);
    put(k.elevenClassColumn, card.class11);
    put(k.nameColumn, card.name);
    put(k.exchange.acquired, card.acquired);
    put(k.dateColumn, card.registered);
    put(k.stateColumn, card.state);
    put(k.value, card.value);
    // For a kind with registeredIsPresent the card's registeredValue is ignored, even when given.
    if (!k.registeredIsPresent)
        put(k.registeredValue, card.registeredValue);
    put(k.count, card.count);
    put(k.unitPrice, card.unitPrice);
    put(k.departmentColumn, card.department);
    put(k.modelColumn, card.model);
    put(k.measureColumn, card.measure);
    put(k.placeColumn, card.place);
    put(k.keeperColumn, card.keeper);
    put(k.exchange.remark, card.remark);
    put(k.package.certifiedArea, card.certifiedArea);
    put(k.unitColumn, card.unit);
    assets::test::InsertRow(db, k.table, row);
}

void PutAddition(const db::Database &db, const QString &additionKind, const QString &cardNumber, double value,
                 const QString &unit)
{
    const AssetKind &a = KindOf(additionKind);
    // The addition's code column holds the number of the card it adds to; nothing here checks that
    // the card exists.
    assets::test::InsertRow(db, a.table, {{a.codeColumn, cardNumber}, {a.value, value}, {a.unitColumn, unit}});
}

void PutDisposal(const db::Database &db, const QString &kind, const QString &cardNumber, const QString &day,
                 const QString &unit)
{
    // The kind has to be one that keeps disposals. The date column's name comes from the exchange
    // description, the other two from the disposals description.
    const AssetKind &k = KindOf(kind);
    assets::test::InsertRow(db, k.disposals.table,
                            {{k.disposals.codeColumn, cardNumber}, {k.exchange.disposalDate, day}, {k.disposals.unitColumn, unit}});
}

}  // namespace quorin::dalvent::test
