// The registers' descriptions of their cards, which every report assembles its statements from:
// each names only declared tables and columns, so a misspelt column fails here and not in a
// clerk's report.

#include <gtest/gtest.h>

#include "TransferDb.h"
#include "core/data/AssetKinds.h"
#include "core/db/Schema.h"

namespace quorin::statistics::test {

namespace {

using namespace Qt::StringLiterals;

// Checks the catalogue of asset kinds from three sides: the names it holds against the schema
// registry, its sets of card states against rows in a database, and its lookups by key and by
// table. The first test only reads the catalogue and the schema, so it needs no cards. The second
// writes one card per state and asks each set twice, once through stateIn on the value and once
// through the condition cardsIn adds to a query; both must give the same states. The fixture adds
// nothing to TransferDb, which supplies the database.
class AssetKindsOfRegisters : public transfer::test::TransferDb {};

// Walks all kinds with EXPECT rather than ASSERT, so one run reports each wrong name, with the
// kind's key in the trace. A field added to the descriptions is checked only once it is also
// listed here.
TEST_F(AssetKindsOfRegisters, EveryDescribedColumnIsDeclared)
{
    const db::SchemaRegistry &schema = db::SchemaRegistry::instance();
    const QStringList keys = AssetKinds::instance().keys();
    // These keys are a minimum: a further kind does not fail the test, but a missing or renamed
    // one does.
    for (const char *key : {"equipment", "accessories", "furniture", "buildings", "expansions", "books", "land", "relics",
                            "clothing", "things"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
    for (const AssetKind &kind : AssetKinds::instance().all()) {
        SCOPED_TRACE(kind.key.toStdString());
        EXPECT_FALSE(kind.caption.isEmpty());
        const QStringList columns{kind.codeColumn,     kind.nameColumn,      kind.unitColumn,        kind.dateColumn,
                                  kind.stateColumn,    kind.count,           kind.value,             kind.registeredCount,
                                  kind.registeredValue, kind.unitPrice,      kind.thresholdColumn,   kind.nationalClass,
                                  kind.elevenClassColumn, kind.sixClassColumn, kind.departmentColumn, kind.placeColumn,
                                  kind.keeperColumn,   kind.modelColumn,     kind.typeColumn,
                                  kind.voucherColumn,  kind.invoiceColumn,
                                  kind.disposedOn,     kind.leasedCount,     kind.letArea,
                                  kind.industryClassColumn, kind.internalClassColumn, kind.netValueColumn,
                                  kind.useKindColumn};
        for (const QString &column : columns) {
            // An empty name means the kind has no such column, so it is passed over and not looked
            // up.
            if (!column.isEmpty()) {
                EXPECT_TRUE(schema.knowsColumn(kind.table, column)) << kind.table.toStdString() << "." << column.toStdString();
            }
        }
        // the columns the verification packages exchange
        const AssetExchange &x = kind.exchange;
        // useDirection and maker belong to the exchange columns too, but are checked with the
        // finance list below.
        for (const QString &column : {x.acquired, x.accountDate, x.remark, x.standard, x.condition, x.receiver, x.enteredBy,
                                      x.plate, x.usedArea, x.occupiedArea, x.floor, x.kindMark, x.buildingUse,
                                      x.certificate, x.sharedArea, x.acquisition, x.markA, x.markB, x.bookClass,
                                      x.outlay}) {
            if (!column.isEmpty()) {
                EXPECT_TRUE(schema.knowsColumn(kind.table, column)) << kind.table.toStdString() << "." << column.toStdString();
            }
        }
        // the columns the finance ministry's task files read
        const AssetFinance &f = kind.finance;
        // The list is spelled out as a QStringList because the funding, area, value and room lists
        // are appended with +, which a bare braced list does not allow.
        for (const QString &column : QStringList{f.certificateNumber, f.certificateDate, f.brand, f.landUsedArea,
                                                 f.buildingArea, f.relicPlace, f.departmentCode, f.titleHolder, f.voucher,
                                                 f.department, f.place, f.conversionPlace, f.location, f.rowKey,
                                                 f.changeMode, f.classCopy, f.warrantyDate, f.vehicleUser, f.accessoryNumber,
                                                 f.accessoryCount, f.landArea, f.useArea, f.landUse, x.useDirection,
                                                 x.maker}
                                         + f.funding + f.useAreas + f.useValues + f.roomAreas) {
            if (!column.isEmpty()) {
                EXPECT_TRUE(schema.knowsColumn(kind.table, column)) << kind.table.toStdString() << "." << column.toStdString();
            }
        }
        // The disposal count is a column of the disposals table, not of the card table, so a kind
        // that names one must also have disposals.
        if (!f.disposalCount.isEmpty()) {
            EXPECT_TRUE(kind.hasDisposals());
            EXPECT_TRUE(schema.knowsColumn(kind.disposals.table, f.disposalCount));
        }
        for (const QString &column : {x.disposalManner, x.disposalDate, x.disposalRemark, x.disposalFile,
                                      x.disposalReceiver, x.disposalDepartment}) {
            if (!column.isEmpty()) {
                EXPECT_TRUE(kind.hasDisposals());
                EXPECT_TRUE(schema.knowsColumn(kind.disposals.table, column))
                    << kind.disposals.table.toStdString() << "." << column.toStdString();
            }
        }
        // Changes of the kinds are looked up in the one table bdk, whatever the kind's own table
        // is.
        if (kind.hasChanges() && !kind.changeCount.isEmpty()) {
            EXPECT_TRUE(schema.knowsColumn(QStringLiteral("bdk"), kind.changeCount));
        }
        const AssetDisposals &d = kind.disposals;
        for (const QString &column : {d.codeColumn, d.rowKey, d.count, d.value, d.kindColumn, d.name, d.keeper,
                                      d.departmentCode, d.address, d.warrantyDate}) {
            // Unlike the exchange columns above, these names are skipped, not failed, when the
            // kind has no disposals.
            if (kind.hasDisposals() && !column.isEmpty()) {
                EXPECT_TRUE(schema.knowsColumn(d.table, column)) << d.table.toStdString() << "." << column.toStdString();
            }
        }
        // An addition refers to another kind by key; find gives a null pointer for a key that is
        // not in the catalogue.
        for (const AssetAddition &addition : kind.additions) {
            EXPECT_NE(AssetKinds::instance().find(addition.kind), nullptr) << addition.kind.toStdString();
        }
        // a kind is one class or names the column of its classes
        EXPECT_NE(kind.elevenClassColumn.isEmpty(), kind.elevenClass.isEmpty());
    }
}

// Each set a report asks for by name takes the states its name says, as a statement's test and as
// a test of a state read from a card alike; a card of no state is of the sets of every state but
// some. An intangible asset's codes beyond "1" are manners of disposal: it is never lost or found.
TEST_F(AssetKindsOfRegisters, EachSetOfCardsTakesTheStatesItsNameSays)
{
    // The position of a state here becomes its card's code, and the null string stands for a card
    // without a state. The members of a case must follow this same order, since both results are
    // gathered in it and compared as lists.
    const QStringList states{u"0"_s, u"8"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, QString()};
    const struct {
        const char *kind;
        CardSet set;
        QStringList members;
    } cases[] = {
        {"furniture", CardSet::Held, {u"0"_s, u"8"_s}},
        {"furniture", CardSet::InUse, {u"0"_s}},
        {"furniture", CardSet::HeldOrDisposed, {u"0"_s, u"8"_s, u"1"_s}},
        {"furniture", CardSet::HeldOrFound, {u"0"_s, u"8"_s, u"3"_s}},
        {"furniture", CardSet::NotDisposed, {u"0"_s, u"8"_s, u"2"_s, u"3"_s, u"4"_s, QString()}},
        {"furniture", CardSet::NotFound, {u"0"_s, u"8"_s, u"1"_s, u"2"_s, u"4"_s, QString()}},
        {"furniture", CardSet::Disposed, {u"1"_s}},
        {"furniture", CardSet::Lost, {u"2"_s}},
        {"furniture", CardSet::Found, {u"3"_s}},
        {"furniture", CardSet::Unaccepted, {u"4"_s}},
        {"furniture", CardSet::Idle, {u"8"_s}},
        {"intangibles", CardSet::Disposed, {u"1"_s, u"2"_s, u"3"_s, u"4"_s}},
        {"intangibles", CardSet::NotDisposed, {u"0"_s, u"8"_s, QString()}},
        {"intangibles", CardSet::Lost, {}},
        {"intangibles", CardSet::NotFound, states},
    };
    for (const auto &c : cases) {
        const AssetKind &kind = KindOf(QString::fromLatin1(c.kind));
        SCOPED_TRACE(std::string(c.kind) + " " + kind.stateTest(c.set, u"a"_s).toStdString());
        // Each case starts from an empty table, as the codes C0 to C6 are used again and cards of
        // an earlier case would otherwise be selected too.
        db().execute(u"delete from "_s + kind.table);
        QStringList read;
        for (int i = 0; i < states.size(); ++i) {
            const QString code = u"C%1"_s.arg(i);
            // Table and column names cannot be bound as values, so they are put into the text; an
            // empty state is bound as a null QVariant and stored as NULL.
            db().execute(u"insert into %1 (%2, %3, dwbm) values (?, ?, 'U1')"_s.arg(kind.table, kind.codeColumn, kind.stateColumn),
                         {code, states.at(i).isEmpty() ? QVariant() : QVariant(states.at(i))});
            if (kind.stateIn(c.set, states.at(i)))
                read << states.at(i);
        }
        EXPECT_EQ(read, c.members);
        QStringList selected;
        // The 1=1 gives the condition from cardsIn something to follow. Each code is turned back
        // into its state by its number: for furniture and HeldOrFound the rows C0, C1 and C4 give
        // "0", "8" and "3". Ordering by code matches the order of the states only while the
        // numbers have one digit, as C10 would sort before C2.
        for (const QVariantMap &r : db().rows(u"select a.%1 as code from %2 a where 1=1"_s.arg(kind.codeColumn, kind.table)
                                              + kind.cardsIn(c.set, u"a"_s) + u" order by a.%1"_s.arg(kind.codeColumn)))
            selected << states.at(r.value(u"code"_s).toString().mid(1).toInt());
        EXPECT_EQ(selected, c.members);
    }
}

// KindOf throws on an unknown key, where find returns a null pointer to be tested.
TEST_F(AssetKindsOfRegisters, AnUndescribedKindIsRefused)
{
    EXPECT_THROW(KindOf(QStringLiteral("no such kind")), std::out_of_range);
    EXPECT_EQ(AssetKinds::instance().ofTable(QStringLiteral("fitment"))->key, QStringLiteral("furniture"));
}

}  // namespace

}  // namespace quorin::statistics::test
