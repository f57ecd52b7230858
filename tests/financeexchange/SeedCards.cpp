// The registers' cards of the world's units.
#include "SeedCards.h"

#include <QCryptographicHash>

#include "AssetsDb.h"
#include "assets/intangible/logic/IntangibleTables.h"
#include "core/data/AssetKinds.h"
#include "core/db/Database.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

// The MD5 of the text as 32 upper-case hex digits. The same text gives the same identifier in
// every run, so a test can work out a card's identifier from its unit and code, as in
// SeedGuid("U1H001").
QString SeedGuid(const QString &code)
{
    return QString::fromLatin1(QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

// Translates fields into the kind's own column names, so one call form serves every register.
// Unit, code and identifier are filled in first; a value passed for one of these fields replaces
// the default, because inserting into the map overwrites.
void SeedCard(const db::Database &db, const QString &kind, const QString &unit, const QString &code,
              const CardValues &values)
{
    QVariantMap row{{CardColumn(kind, CardField::Unit), unit},
                    {CardColumn(kind, CardField::Code), code},
                    {CardColumn(kind, CardField::Identifier), SeedGuid(unit + code)}};
    for (const auto &[field, value] : values) {
        const QString column = CardColumn(kind, field);
        // An empty name means the kind has no column for the field. The test is marked as failed,
        // but the loop goes on and the row is still inserted without that value.
        if (column.isEmpty())
            ADD_FAILURE() << "the kind " << kind.toStdString() << " reads no such field";
        else
            row.insert(column, value);
    }
    assets::test::InsertRow(db, KindOf(kind).table, row);
}

// The caller supplies the identifier, since one card can have several disposals and its unit and
// code would not tell them apart.
void SeedDisposal(const db::Database &db, const QString &kind, const QString &unit, const QString &code,
                  const QString &identifier, const QVariant &count, const QVariant &amount)
{
    const AssetDisposals &d = KindOf(kind).disposals;
    // The amount goes into the unit price column where the kind has one and into the value column
    // otherwise, so its meaning depends on the kind.
    QVariantMap row{{d.unitColumn, unit}, {d.codeColumn, code}, {d.identifierColumn, identifier}, {d.count, count},
                    {d.unitPrice.isEmpty() ? d.value : d.unitPrice, amount}};
    if (!d.kindColumn.isEmpty())
        row.insert(d.kindColumn, d.kindValue);
    assets::test::InsertRow(db, d.table, row);
}

// Writes no identifier; several expansions of one building are separate rows with the same unit
// and code, as with H001 below.
void SeedExpansion(const db::Database &db, const QString &unit, const QString &code, double value, const QString &state)
{
    const AssetKind &x = KindOf(u"expansions"_s);
    assets::test::InsertRow(db, x.table, {{x.unitColumn, unit}, {x.codeColumn, code}, {x.value, value}, {x.stateColumn, state}});
}

// Takes its columns from IntangibleFinance instead of CardColumn. The date and remark are the same
// for every row, so tests can rely on them.
void SeedIntangible(const db::Database &db, const QString &unit, const QString &code, const QString &name,
                    const QString &voucher, double value)
{
    const intangible::IntangibleFinanceColumns &w = intangible::IntangibleFinance();
    assets::test::InsertRow(db, w.table,
                            {{w.unit, unit}, {w.code, code}, {w.identifier, SeedGuid(unit + code)}, {w.name, name},
                             {w.voucher, voucher}, {w.value, value}, {w.date, u"2023-07-15"_s}, {w.remark, u"购入"_s}});
}

// The g_id is derived from unit, code and name only. Rows that differ just in rwid or kind
// therefore get the same g_id.
void SeedFinanceCode(const db::Database &db, CodeKind kind, const QString &unit, const QString &rwid,
                     const QString &stdcode, const QString &stdname)
{
    assets::test::InsertRow(db, u"jc_bmls"_s,
                            {{u"g_id"_s, SeedGuid(unit + stdcode + stdname)}, {u"rwid"_s, rwid}, {u"stdcode"_s, stdcode},
                             {u"stdname"_s, stdname}, {u"classify"_s, CodeKindText(kind)}, {u"dwbm"_s, unit}});
}

// Inserts count cards for U1 in one batch, numbered from first: count 3 and first 10 give S000010
// to S000012. A second call needs a first beyond the earlier range, or codes and identifiers
// repeat.
void SeedEquipmentRows(const db::Database &db, int count, const QString &class11, int first)
{
    const QString kind = u"equipment"_s;
    // The order of this list must match the order of the values in batch.add below, which are
    // matched to columns by position.
    const QList<CardField> fields{CardField::Unit,   CardField::Code,        CardField::Identifier, CardField::Name,
                                  CardField::Date,   CardField::ElevenClass, CardField::Status,     CardField::Count,
                                  CardField::Value,  CardField::Catalogue,   CardField::Department, CardField::Place};
    QStringList columns;
    for (CardField f : fields)
        columns << CardColumn(kind, f);
    db::BatchInsert batch = db.batchInsert(KindOf(kind).table, columns);
    for (int i = first; i < first + count; ++i) {
        // The day is 1 + i % 28, so it stays between 01 and 28 and is always a valid March date: i
        // = 7 gives 2022-03-08, i = 28 gives 2022-03-01.
        const QString code = u"S%1"_s.arg(i, 6, 10, QLatin1Char('0'));
        batch.add({u"U1"_s, code, SeedGuid(u"U1"_s + code), u"电脑"_s, u"2022-03-%1"_s.arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                   class11, u"0"_s, 1, 4999.5, u"2131"_s, u"00001.办公室"_s, u"三楼"_s});
    }
    batch.finish();
}

// Spreads cards over U1 and U2 and leaves U3 without any. The equipment argument sets only how
// many generated U1 rows there are; the U2 vehicle comes on top.
void SeedPackageCards(const db::Database &db, int equipment)
{
    using F = CardField;
    SeedCard(db, u"buildings"_s, u"U1"_s, u"H001"_s,
             {{F::Value, 1000}, {F::Count, 200}, {F::OccupiedArea, 150}, {F::Model, u"框架结构"_s}, {F::Status, u"0"_s},
              {F::Date, u"2020-05-10"_s}, {F::Department, u"00001.办公室"_s}, {F::Keeper, u"李四"_s}, {F::Catalogue, u"186"_s}});
    // Two expansions on one card, 100 and 50, add up to 150 beside the card's own value of 1000.
    SeedExpansion(db, u"U1"_s, u"H001"_s, 100, u"0"_s);
    SeedExpansion(db, u"U1"_s, u"H001"_s, 50, u"0"_s);
    SeedCard(db, u"land"_s, u"U2"_s, u"E001"_s,
             {{F::Value, 80000}, {F::Count, 400}, {F::Status, u"0"_s}, {F::Date, u"2018-01-20"_s}, {F::EnteredBy, u"张三"_s},
              {F::LandUsedArea, u"350"_s}});
    SeedCard(db, u"books"_s, u"U1"_s, u"B001"_s,
             {{F::Count, 3}, {F::Value, 300}, {F::Purchaser, u"赵六"_s}, {F::Status, u"0"_s}, {F::Date, u"2021-09-01"_s}});
    SeedDisposal(db, u"books"_s, u"U1"_s, u"B001"_s, SeedGuid(u"bookslose1"_s), 1, 40);
    SeedDisposal(db, u"books"_s, u"U1"_s, u"B001"_s, SeedGuid(u"bookslose2"_s), 2, 45);
    SeedCard(db, u"relics"_s, u"U2"_s, u"R001"_s,
             {{F::Count, 1}, {F::Value, 5000}, {F::EnteredBy, u"王五"_s}, {F::RelicPlace, u"展厅"_s}, {F::Status, u"0"_s}});
    // A card disposed of completely: 3 registered, 0 left, matched by the three disposals of one
    // piece each below. F002 is the contrast, with all 2 still present.
    SeedCard(db, u"furniture"_s, u"U1"_s, u"F001"_s,
             {{F::RegisteredCount, 3}, {F::Count, 0}, {F::Value, 0}, {F::Status, u"1"_s}, {F::Purchaser, u"赵六"_s}});
    for (const char *d : {"fitlose1", "fitlose2", "fitlose3"})
        SeedDisposal(db, u"furniture"_s, u"U1"_s, u"F001"_s, SeedGuid(QString::fromLatin1(d)), 1, 100);
    SeedCard(db, u"furniture"_s, u"U1"_s, u"F002"_s,
             {{F::RegisteredCount, 2}, {F::Count, 2}, {F::Value, 500}, {F::Status, u"0"_s}, {F::Model, u"1.2米"_s}});
    SeedCard(db, u"clothing"_s, u"U1"_s, u"C001"_s,
             {{F::Count, 5}, {F::Value, 250}, {F::EnteredBy, u"王五"_s}, {F::Status, u"0"_s}});
    SeedCard(db, u"things"_s, u"U1"_s, u"T001"_s, {{F::Count, 1}, {F::Value, 80}, {F::Status, u"0"_s}});
    SeedEquipmentRows(db, equipment, u"03"_s);
    // The code lies far above the generated S000000 series, and the class 05 differs from the 03
    // of the batch.
    SeedCard(db, u"equipment"_s, u"U2"_s, u"S900001"_s,
             {{F::ElevenClass, u"05"_s}, {F::Count, 1}, {F::Value, 180000}, {F::Status, u"0"_s}, {F::Name, u"小轿车"_s},
              {F::VehicleUse, u"接待用车"_s}, {F::Plate, u"粤A12345"_s}, {F::Date, u"2019-06-30"_s}});
    SeedIntangible(db, u"U1"_s, u"W001"_s, u"专利权"_s, QString(), 50000);
}

}  // namespace quorin::financeexchange::test
