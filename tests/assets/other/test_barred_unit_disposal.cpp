// The other-asset disposal's and card prints' paths in the barred-unit table: U1's and BU's plots
// and relics and their disposals, and every lookup, load and write of the disposal form, the
// disposal query with its undo, and the card prints' lists.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "OtherDb.h"
#include "assets/other/logic/OtherCardPrints.h"
#include "assets/other/logic/OtherDisposal.h"
#include "assets/other/logic/OtherDisposalQuery.h"

namespace quorin::other::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;
using db::Database;

namespace {

// Reads BU's row straight from the table by its number, outside any unit scope, so a case can hand
// that card to a function as if it had been picked earlier. The number alone is enough because
// SetUp gives BU's cards BAR01 and U1's cards A01.
QVariantMap barredCard(const Database &db, const QString &table)
{
    return db.row(QStringLiteral("select * from %1 where code='BAR01'").arg(table));
}

// Each entry gives a name, then a function returning what a path shows, then a function that
// writes. A pure write passes {} in the listing place, and a pure read leaves the writing place
// out or empty.
const std::vector<BarredUnitCase> &disposalCases()
{
    static const std::vector<BarredUnitCase> cases{
        {"其他资产处置定位", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(OtherDisposalCandidates(db, s, OtherAsset::Relic, QString()));
         }},
        {"其他资产处置读取", [](const Database &db, const Session &, const UnitScope &s) {
             // Takes the id from BU's own plot, so the load is asked for exactly the barred card
             // instead of searching for it.
             return TextsOf(LoadPickedOther(db, s, OtherAsset::Land, barredCard(db, QStringLiteral("earth")).value("id").toInt()));
         }, {}, false},
        {"其他资产处置", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             assets::DisposalInput d;
             d.manner = QStringLiteral("报损");
             d.optiondate = QStringLiteral("2024-06-30");
             // One piece for 30 fits the stored relic, which has 10 pieces at 30 each and 300 in
             // total, so neither quantity nor amount exceeds the card.
             DisposeOther(db, session, s, OtherAsset::Relic, barredCard(db, QStringLiteral("relic")), 1, QStringLiteral("30"), d);
         }},
        {"土地调整", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             AdjustLand(db, session, s, barredCard(db, QStringLiteral("earth")),
                        {QStringLiteral("120"), QStringLiteral("6000"), QStringLiteral("2024-06-30"), QString()});
         }},
        {"其他资产报损查询", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(OtherDisposals(db, s, OtherAsset::Relic));
         }},
        {"其他资产卡片按编号", [](const Database &db, const Session &, const UnitScope &s) {
             // Compared as text, the range A to Z takes in both A01 and BAR01, so the number
             // criterion itself does not leave BU's card out.
             OtherCardSelection numbers;
             numbers.firstNumber = QStringLiteral("A");
             numbers.lastNumber = QStringLiteral("Z");
             return TextsOf(db, OtherCardList(s, OtherAsset::Relic, numbers));
         }},
        {"土地卡片按使用部门", [](const Database &db, const Session &, const UnitScope &s) {
             OtherCardSelection unit;
             unit.criterion = OtherCardCriterion::UsingUnit;
             unit.usingUnit = QStringLiteral("00000.本单位");
             return TextsOf(db, OtherCardList(s, OtherAsset::Land, unit));
         }},
        {"其他资产恢复原状", {}, [](const Database &db, const Session &, const UnitScope &s) {
             // The id comes from BU's row in qtlose, where SetUp stores one row per unit, so the
             // undo is aimed at the barred disposal.
             assets::UndoDisposal(db, s, CardTableOf(OtherAsset::Relic),
                                  db.scalar(QStringLiteral("select id from qtlose where dwbm=?"), {kBarredUnit}).toInt());
         }},
    };
    return cases;
}

}  // namespace

class BarredUnitOfOtherDisposal : public OtherDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        OtherDb::SetUp();
        const Database &d = db();
        // The base SetUp must come first, since the seeding needs its database and session. The
        // returned session replaces the old one, and the cases run with it.
        session = assets::test::SeedBarredUnitWorld(d, session);
        for (const QString &unit : {QStringLiteral("U1"), kBarredUnit}) {
            const QString number = unit == kBarredUnit ? QStringLiteral("BAR01") : QStringLiteral("A01");
            storeCard(QStringLiteral("earth"), number, unit, {{"area", 100.0}});
            storeCard(QStringLiteral("relic"), number, unit, {{"num", 10}, {"price", 30.0}, {"total", 300.0}});
            // The disposal row carries the number and unit of the relic stored just before it, and
            // its amount of 30 is one piece at the relic's price.
            d.execute(QStringLiteral("insert into qtlose (classify, code, name, num, total, dwbm) values ('04', ?, '样品', 1, 30, ?)"),
                      {number, unit});
        }
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

TEST_P(BarredUnitOfOtherDisposal, NoPathListsChangesOrDeletesTheBarredUnitsRows)
{
    // SetUp fills earth, relic and qtlose itself. The list also names bdk, where land
    // modifications leave their change records.
    assets::test::CheckBarredUnitCase(db(), session, GetParam(),
                                      {QStringLiteral("earth"), QStringLiteral("relic"), QStringLiteral("qtlose"), QStringLiteral("bdk")});
}

INSTANTIATE_TEST_SUITE_P(Other, BarredUnitOfOtherDisposal, ::testing::ValuesIn(disposalCases()));

}  // namespace quorin::other::test
