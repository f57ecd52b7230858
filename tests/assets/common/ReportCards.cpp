/*
 * Writes a test's card as one row of the table its kind uses, taking the column names from the
 * AssetKind. An empty column name means the kind has no such column, and that value is left out.
 */
#include "ReportCards.h"

#include "AssetsDb.h"
#include "core/data/AssetKinds.h"

namespace quorin::assets::test {

void InsertReportCard(const db::Database &db, const ReportCard &card)
{
    const AssetKind &kind = KindOf(card.kind);
    const double registeredCount = card.registeredCount.value_or(card.count);
    const double registeredValue = card.registeredValue.value_or(card.value);
    QVariantMap row{{kind.codeColumn, card.code}, {kind.unitColumn, card.unit}, {kind.stateColumn, card.state},
                    {kind.dateColumn, card.date}, {kind.value, card.value}};
    // Where registeredIsPresent is set, the present figure is written here and any registeredValue
    // given by the test is ignored.
    if (!kind.registeredValue.isEmpty())
        row.insert(kind.registeredValue, kind.registeredIsPresent ? card.value : registeredValue);
    if (!kind.count.isEmpty()) {
        row.insert(kind.count, card.count);
        if (!kind.registeredCount.isEmpty())
            row.insert(kind.registeredCount, kind.registeredIsPresent ? card.count : registeredCount);
        const QString &price = kind.unitPrice;
        // A value of 1200 over a count of 4 gives 300. A zero count leaves the price out, and a
        // price column that is also the value column keeps the total.
        if (!price.isEmpty() && price != kind.value && registeredCount != 0)
            row.insert(price, registeredValue / registeredCount);
    }
    // Inserted last, so an extra entry replaces a computed column of the same name.
    for (auto it = card.extra.cbegin(); it != card.extra.cend(); ++it)
        row.insert(it.key(), it.value());
    InsertRow(db, kind.table, row);
}

}  // namespace quorin::assets::test
