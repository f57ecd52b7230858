// The other-asset disposal query on both engines: a kind's disposals with their totals, the undo
// of a whole and of a partial disposal, the list reports and the write-off sheets.

#include <gtest/gtest.h>

#include "OtherDb.h"
#include "PrintedCells.h"
#include "assets/other/logic/OtherDisposalQuery.h"
#include "core/util/Text.h"

namespace quorin::other::test {

namespace {

// Disposes of cards and follows the qtlose rows into what is built from them. OtherDisposals reads
// the rows of one kind, and those rows feed the totals, the list report and the write-off sheets.
// UndoOtherDisposal takes the id of one row and changes the tables, so rows read earlier are out
// of date and have to be read again. The scope includes the units below the session's own, which
// the print test needs for its row of U2.
class OtherDisposalQuery : public OtherDb {
protected:
    // Fills in only the manner and the date, so the voucher, invoice and account are not typed
    // here. Picking and disposing use the same scope, and the returned id is the one an undo
    // needs.
    int dispose(OtherAsset kind, int id, int count)
    {
        assets::DisposalInput i;
        i.manner = QStringLiteral("报损");
        i.optiondate = QStringLiteral("2024-05-06");
        const QVariantMap card = *LoadPickedOther(db(), session.unitScopeWithSubunits(db()), kind, id);
        return DisposeOther(db(), session, session.unitScopeWithSubunits(db()), kind, card, count,
                            ProposedOtherAmount(card, count), i);
    }
    // Reads the status straight from the card's table, so the check does not lean on the query
    // under test.
    QString state(const QString &table, int id) const
    {
        return SqlText(db().scalar(QStringLiteral("select state from %1 where id=?").arg(table), {id}));
    }
};

// Two plots and two parts of one relic card give each kind two rows, so an undo can be seen to
// remove its own row and leave the other.
TEST_F(OtherDisposalQuery, ListsTheKindsDisposalsWithTotalsAndUndoesThem)
{
    const int plot = storeCard(QStringLiteral("earth"), QStringLiteral("T0001"), QStringLiteral("U1"),
                               {{"area", 100.0}, {"total", 5000.0}, {"state", QStringLiteral("8")}});
    const int second = storeCard(QStringLiteral("earth"), QStringLiteral("T0002"), QStringLiteral("U1"), {{"total", 700.0}});
    const int relic = storeCard(QStringLiteral("relic"), QStringLiteral("W0001"), QStringLiteral("U1"),
                                {{"num", 10}, {"price", 50.0}, {"total", 500.0}, {"state", QStringLiteral("8")}});
    // The id is kept for the undo further down; the second plot's disposal is the row that must
    // stay.
    const int plotLose = dispose(OtherAsset::Land, plot, 1);
    dispose(OtherAsset::Land, second, 1);
    const int first = dispose(OtherAsset::Relic, relic, 3);
    dispose(OtherAsset::Relic, relic, 2);

    const UnitScope scope = session.unitScopeWithSubunits(db());
    QList<QVariantMap> land = OtherDisposals(db(), scope, OtherAsset::Land);
    ASSERT_EQ(land.size(), 2);
    // Each plot counts as one, and the amounts add up to 5000 + 700 = 5700.
    EXPECT_EQ(OtherDisposalTotalsOf(land, OtherAsset::Land).text(), QStringLiteral(" 总报损数： 2  总报损金额：5700.00元"));
    const QList<QVariantMap> relics = OtherDisposals(db(), scope, OtherAsset::Relic);
    // The count adds the items, not the rows: 3 + 2 = 5, which at 50 each make 250.
    EXPECT_EQ(OtherDisposalTotalsOf(relics, OtherAsset::Relic).text(), QStringLiteral(" 总报损数： 5  总报损金额：250.00元"));
    // The kinds share the qtlose table, so a kind without disposals has to come back empty
    // although other rows exist.
    EXPECT_TRUE(OtherDisposals(db(), scope, OtherAsset::Thing).isEmpty());

    // a whole disposal undone: the idle plot comes back in use
    UndoOtherDisposal(db(), session, OtherAsset::Land, plotLose);
    EXPECT_EQ(state(QStringLiteral("earth"), plot), "0");
    land = OtherDisposals(db(), scope, OtherAsset::Land);
    EXPECT_EQ(OtherDisposalTotalsOf(land, OtherAsset::Land).count, 1);

    // one of two partial disposals undone: its items back, the card keeps its status
    UndoOtherDisposal(db(), session, OtherAsset::Relic, first);
    const QVariantMap card = db().row(QStringLiteral("select * from relic where id=?"), {relic});
    // After both parts the card held 5 items and 250; the undo adds 3 and 150, which makes 8 and
    // 400.
    EXPECT_EQ(card.value("num").toInt(), 8);
    EXPECT_DOUBLE_EQ(card.value("total").toDouble(), 400.0);
    EXPECT_EQ(SqlText(card.value("state")), "8");
    EXPECT_EQ(OtherDisposals(db(), scope, OtherAsset::Relic).size(), 1);
}

// The unit library is seeded here because each sheet prints the name of the unit that owns the
// disposal.
TEST_F(OtherDisposalQuery, ListReportsAndWriteOffSheetsPrintTheListedDisposals)
{
    seedUnitLibrary();
    const int plot = storeCard(QStringLiteral("earth"), QStringLiteral("T0001"), QStringLiteral("U1"),
                               {{"area", 100.0}, {"total", 5000.0}, {"earthcard", QStringLiteral("证-1")}});
    dispose(OtherAsset::Land, plot, 1);
    // a disposal of the unit below, as its upload brought it
    storeCard(QStringLiteral("qtlose"), QStringLiteral("T0002"), QStringLiteral("U2"),
              {{"classify", QStringLiteral("02")}, {"area", 30.5}, {"total", 700.0}, {"account", QStringLiteral("后勤处")},
               {"classifyno", QStringLiteral("0101")},
               {"optiondate", QStringLiteral("2024-01-02")}});
    const int relic = storeCard(QStringLiteral("relic"), QStringLiteral("W0001"), QStringLiteral("U1"),
                                {{"num", 10}, {"price", 50.0}, {"total", 500.0}, {"name", QStringLiteral("青铜鼎")}});
    dispose(OtherAsset::Relic, relic, 3);

    const UnitScope scope = session.unitScopeWithSubunits(db());
    const QList<QVariantMap> land = OtherDisposals(db(), scope, OtherAsset::Land);
    // One row comes from the disposal made above, the other was stored directly in qtlose, where
    // classify 02 puts it among the land.
    ASSERT_EQ(land.size(), 2);
    const QString landList = OtherDisposalListReport(OtherAsset::Land, land).toPlainText();
    for (const QString &t : {QStringLiteral("土地报损清单"), QStringLiteral("金额：（元）"), QStringLiteral("面积"),
                             QStringLiteral("T0001"), QStringLiteral("证-1"), QStringLiteral("5,000.00"), QStringLiteral("30.5"),
                             QStringLiteral("2024-05-06"), QStringLiteral("总报损数： 2  总报损金额：5700.00元"),
                             QStringLiteral("打印时间："), QStringLiteral("第 1 页")})
        EXPECT_TRUE(landList.contains(t)) << t.toStdString();
    // The list measures plots by area, so it has no quantity heading. The totals line does not
    // upset the check, since 总报损数 does not contain the word searched for.
    EXPECT_FALSE(landList.contains(QStringLiteral("数量")));

    // each sheet names its own unit; a plot has no quantity, and no sheet a measuring unit
    const report::LaidOutDocument landSheets = OtherWriteOffSheets(db(), session, OtherAsset::Land, land);
    const QString landText = landSheets.toPlainText();
    EXPECT_TRUE(landText.contains(QStringLiteral("第一中学报废固定资产核销单")));
    EXPECT_TRUE(landText.contains(QStringLiteral("第二中学报废固定资产核销单")));
    using assets::test::ValuesBeside;
    // There is one value per sheet in the order of the rows, so position 0 is the plot of U1 and
    // position 1 that of U2.
    EXPECT_EQ(ValuesBeside(landSheets, QStringLiteral("编    号")), (QStringList{QStringLiteral("T0001"), QStringLiteral("T0002")}));
    // T0001 was stored without a class number. A blank cell still yields an entry, which keeps the
    // values lined up with their sheets.
    EXPECT_EQ(ValuesBeside(landSheets, QStringLiteral("分类号")), (QStringList{QString(), QStringLiteral("0101")}));
    EXPECT_EQ(ValuesBeside(landSheets, QStringLiteral("规格型号")), (QStringList{QStringLiteral("/"), QStringLiteral("/")}));
    EXPECT_EQ(ValuesBeside(landSheets, QStringLiteral("数量")), (QStringList{QString(), QString()}));
    EXPECT_EQ(ValuesBeside(landSheets, QStringLiteral("单位")), (QStringList{QString(), QString()}));
    EXPECT_EQ(ValuesBeside(landSheets, QStringLiteral("原值")), (QStringList{QStringLiteral("5,000.00"), QStringLiteral("700.00")}));
    // Only the directly stored row has an account; disposing of a plot leaves it blank, so the
    // second sheet is the one to look at.
    EXPECT_EQ(ValuesBeside(landSheets, QStringLiteral("使用单位：")).value(1), QStringLiteral("后勤处"));

    const QList<QVariantMap> relics = OtherDisposals(db(), scope, OtherAsset::Relic);
    const QString relicList = OtherDisposalListReport(OtherAsset::Relic, relics).toPlainText();
    for (const QString &t : {QStringLiteral("文物及陈列品报损清单"), QStringLiteral("数量"), QStringLiteral("青铜鼎"),
                             QStringLiteral("总报损数： 3  总报损金额：150.00元")})
        EXPECT_TRUE(relicList.contains(t)) << t.toStdString();
    const report::LaidOutDocument relicSheets = OtherWriteOffSheets(db(), session, OtherAsset::Relic, relics);
    // The sheet shows what was disposed of, 3 items worth 3 x 50 = 150, not the ten items and 500
    // the card began with.
    assets::test::ExpectCells(relicSheets, {{u"名    称", u"青铜鼎"}, {u"数量", u"3"}, {u"原值", u"150.00"}});
}

}  // namespace

}  // namespace quorin::other::test
