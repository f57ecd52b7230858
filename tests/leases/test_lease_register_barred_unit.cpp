// The lease registration in the barred-unit table: no list, look-up or asset search shows BU's
// documents, amounts or buildings, and no save, modification or deletion reaches them.
#include <gtest/gtest.h>

#include "BarredUnitLeases.h"
#include "core/data/AssetKinds.h"
#include "leases/logic/LeaseRegister.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;

// SetUp stores BU's rows under this number, and the cases that aim at a single document ask for
// it.
const QString kRegisterBarredDocument = u"BAR-1"_s;

QList<QVariantMap> RowsOfTable(const db::Database &db, const QString &table)
{
    // Reads past the scope, to get rows the unit itself could not load. A table name cannot be
    // bound as a parameter, so it is joined into the text; the callers here pass literals.
    return db.rows(u"select * from "_s + table + u" where djh=?"_s, {kRegisterBarredDocument});
}

assets::test::ListedTexts TextsOfList(const QStringList &texts)
{
    QList<QVariantMap> rows;
    for (const QString &text : texts)
        rows << QVariantMap{{u"text"_s, text}};
    return TextsOf(rows);
}

// A request aimed at BU's document, as a form that had loaded it would make it.
LeaseRequest BarredRequest(const db::Database &db, LeaseMode mode)
{
    LeaseRequest r;
    r.mode = mode;
    // The document's row and its items as they stand in the tables. value(0) gives an empty map if
    // the document is absent, where first() would not be allowed.
    r.loaded = {RowsOfTable(db, u"ry_zdd"_s).value(0), RowsOfTable(db, u"zd_xmmx"_s), {}};
    r.header.zrdw = u"00001.办公室"_s;
    // A new lease needs a number not yet taken, or the duplicate check could refuse it before the
    // unit matters. The other modes aim at the stored document.
    r.header.djh = mode == LeaseMode::New ? u"DH-BAR-2"_s : kRegisterBarredDocument;
    r.header.djdate = u"2010-01-01"_s;
    r.header.office = u"禁区单位"_s;
    // BU is the owner in all modes, so the new lease too is one for the barred unit although its
    // number is its own.
    r.header.ownerUnit = kBarredUnit;
    r.header.zruser = u"禁区负责人"_s;
    r.header.czkh = u"禁区客户"_s;
    r.header.hth = u"BAR-HT"_s;
    r.header.address = u"禁区路"_s;
    r.item = LeasedItem();
    r.item.name = u"禁区门面"_s;
    r.item.units = u"间"_s;
    r.item.num = u"1"_s;
    r.item.start = u"2010-01-01"_s;
    r.item.end = u"2010-12-31"_s;
    r.item.rent = u"9"_s;
    r.item.mode = u"月"_s;
    // Twelve months at 9 are 108. The item is complete and agrees with itself, so a refusal is not
    // owed to a missing or wrong entry.
    r.item.amount = u"108"_s;
    return r;
}

const std::vector<BarredUnitCase> &leaseRegisterCases()
{
    static const std::vector<BarredUnitCase> cases{
        {u"租赁单列表"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             return TextsOf(LeaseDocumentRows(db, scope));
         },
         {}},
        {u"合同号列表"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             return TextsOfList(ContractNumbersOf(db, scope, {}));
         },
         {}},
        {u"出租资产信息"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             // The character 路 is in both seeded addresses, 中山路 and 禁区路, so the text matches both
             // units and the scope alone must tell them apart.
             return TextsOf(EarlierLeases(db, scope, u"路"_s));
         },
         {}},
        {u"租赁单调出"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             const LeaseDocument document = LoadLeaseDocument(db, scope, kRegisterBarredDocument);
             // Header, items and particular amounts are put into one list, so a leak in any of the
             // three parts shows.
             return TextsOf(QList<QVariantMap>{document.header} + document.items + document.particulars);
         },
         {}, false},
        {u"特殊租金明细"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             return TextsOf(ParticularAmountRows(db, scope, kRegisterBarredDocument));
         },
         {}, false},
        {u"产权单位选择"_s,
         [](const db::Database &db, const Session &session, const UnitScope &scope) {
             const OwnerChoices c = OwnerChoicesOf(db, session, scope, kBarredUnit);
             // Single texts and the four lists are joined, so BU's contracts, persons, lessees and
             // buildings are looked at along with its name.
             return TextsOfList(QStringList{c.name, c.lastPersonTel} + c.contracts + c.persons + c.lessees + c.buildings);
         },
         {}, false},
        {u"出租资产查询"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             // The search text is empty, so nothing but the owner asked for and the scope narrows
             // the result.
             return TextsOf(LeasableAssets(db, scope, u"房屋"_s, kBarredUnit, {}));
         },
         {}, false},
        {u"出租房屋"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             const QVariantMap building = LetBuilding(db, scope, u"禁区楼"_s);
             // An empty map means no building was found. Wrapped in a list it would count as one
             // row, so it is turned into no texts at all.
             return building.isEmpty() ? assets::test::ListedTexts() : TextsOf(QList<QVariantMap>{building});
         },
         {}, false},
        {u"新租赁单"_s, {},
         [](const db::Database &db, const Session &session, const UnitScope &scope) {
             // This case and the next two differ in the mode alone; SaveLease branches on it, so
             // each branch has to refuse for itself.
             SaveLease(db, session, scope, BarredRequest(db, LeaseMode::New));
         }},
        {u"租赁单修改"_s, {},
         [](const db::Database &db, const Session &session, const UnitScope &scope) {
             SaveLease(db, session, scope, BarredRequest(db, LeaseMode::Modify));
         }},
        {u"租赁单删除"_s, {},
         [](const db::Database &db, const Session &session, const UnitScope &scope) {
             SaveLease(db, session, scope, BarredRequest(db, LeaseMode::Delete));
         }},
        {u"删除单据"_s, {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             DeleteLeaseDocument(db, scope, kRegisterBarredDocument);
         }},
        {u"特殊租金保存"_s, {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             // The loaded rows are the stored ones and the line has a valid date and amount, so
             // neither the comparison with the loaded state nor the line checks give a reason to
             // refuse.
             SaveParticularAmounts(db, scope,
                                   {kRegisterBarredDocument, RowsOfTable(db, u"zdtsbz"_s), {{u"2010-10-31"_s, u"1"_s, {}, {}}},
                                    {}, {}, {}});
         }},
    };
    return cases;
}

class BarredUnitLeaseRegister : public BarredUnitLeasesDb {
protected:
    void SetUp() override
    {
        BarredUnitLeasesDb::SetUp();
        const AssetKind &building = KindOf(u"buildings"_s);
        // Both units get the same set of rows. With U1's beside them, the lists have something to
        // show, and BU's texts differ from U1's so that a leak can be recognised.
        for (const QString &unit : {u"U1"_s, kBarredUnit}) {
            const bool isBarred = unit == kBarredUnit;
            const QString djh = isBarred ? kRegisterBarredDocument : u"DH-201000001"_s;
            const QString name = isBarred ? u"禁区门面"_s : u"门面"_s;
            SeedUnitLease(db(), unit, djh,
                          {{u"zrbm"_s, isBarred ? u"禁区单位"_s : u"第一中学"_s}, {u"name"_s, name},
                           {u"address"_s, isBarred ? u"禁区路"_s : u"中山路"_s}, {u"hth"_s, isBarred ? u"BAR-HT"_s : u"HT-1"_s},
                           {u"czkh"_s, isBarred ? u"禁区客户"_s : u"王五"_s}},
                          {{u"start"_s, u"未结清"_s}, {u"price"_s, 9}, {u"name"_s, name}});
            assets::test::InsertRow(db(), u"zd_xmmx"_s,
                                    {{u"djh"_s, djh}, {u"dwbm"_s, unit}, {u"name"_s, name}, {u"units"_s, u"间"_s}});
            // Unlike the item row above, this one is given no unit: it is tied to BU through its
            // document number alone, so a query on this table has to find the unit by way of the
            // document.
            assets::test::InsertRow(db(), u"zdtsbz"_s,
                                    {{u"djh"_s, djh}, {u"price"_s, 9}, {u"jkqx"_s, u"2010-09-30"_s}, {u"bz"_s, name}});
            // The let area is filled and the name 禁区楼 is the one the let-building case asks for,
            // so the look-up would find it if the scope did not hold.
            assets::test::InsertRow(db(), building.table,
                                    {{building.codeColumn, isBarred ? u"BAR-F"_s : u"F001"_s},
                                     {building.nameColumn, isBarred ? u"禁区楼"_s : u"教学楼"_s},
                                     {building.unitColumn, unit}, {building.letArea, 10}});
        }
    }
};

TEST_P(BarredUnitLeaseRegister, NeverReachesTheBarredUnitsRows)
{
    // The building table's name is taken from the asset kind, as in SetUp, so the check follows
    // the table that was seeded.
    assets::test::CheckBarredUnitCase(db(), barred, GetParam(),
                                      {u"ry_zdd"_s, u"zd_xmmx"_s, u"zdzjmx"_s, u"zdtsbz"_s, KindOf(u"buildings"_s).table});
}

INSTANTIATE_TEST_SUITE_P(LeaseRegister, BarredUnitLeaseRegister, ::testing::ValuesIn(leaseRegisterCases()));

}  // namespace
}  // namespace quorin::leases::test
