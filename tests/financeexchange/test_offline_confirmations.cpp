// The disposal documents of an offline package complete the disposal rows of the cards they name.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FinanceWorld.h"
#include "OfflineFixture.h"
#include "core/data/AssetKinds.h"
#include "core/db/Database.h"
#include "financeexchange/logic/OfflineConfirmations.h"
#include "financeexchange/logic/OfflineReceive.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

// Checks how disposal documents end up in disposal rows: head and item records are joined into
// confirmations, confirmations are written to the tables their card class points to, and the last
// test takes the whole path from a package's files. The fixture finds tables and columns through
// KindOf, so a test names only the kind and the card. Each database test seeds bare rows with
// dispose(), runs the step, then compares the strings that completed() builds, so a value written
// to a wrong row or column shows up as a changed string.
class OfflineConfirmations : public FinanceWorld {
protected:
    // A disposal row of the kind for the card identifier in the unit.
    void dispose(const QString &key, const QString &card, const QString &unit = u"U1"_s)
    {
        const AssetKind &k = KindOf(key);
        QVariantMap row{{k.disposals.identifierColumn, card}, {k.disposals.unitColumn, unit}};
        // A kind with a kind column needs its value in the row, because completed() filters on the
        // same column and would not find the row without it.
        if (!k.disposals.kindColumn.isEmpty())
            row.insert(k.disposals.kindColumn, k.disposals.kindValue);
        assets::test::InsertRow(db(), k.disposals.table, row);
    }
    // The completed values of the kind's disposal rows of the card: date|file|remark|appraised|proceeds.
    QStringList completed(const QString &key, const QString &card)
    {
        const AssetKind &k = KindOf(key);
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the card and the kind value are bound. The short aliases let the loop below read
        // the same keys whichever kind's columns were selected.
        QString sql = u"select %1 as d, %2 as f, %3 as r, %4 as a, %5 as p from %6 where %7=?"_s.arg(
            k.exchange.disposalDate, k.exchange.disposalFile, k.exchange.disposalRemark, k.disposals.appraised,
            k.disposals.proceeds, k.disposals.table, k.disposals.identifierColumn);
        QVariantList params{card};
        if (!k.disposals.kindColumn.isEmpty()) {
            sql += u" and "_s + k.disposals.kindColumn + u"=?"_s;
            params << k.disposals.kindValue;
        }
        QStringList found;
        for (const QVariantMap &r : db().rows(sql, params))
            found << QStringList{r.value(u"d"_s).toString(), r.value(u"f"_s).toString(), r.value(u"r"_s).toString(),
                                 QString::number(r.value(u"a"_s).toDouble()), QString::number(r.value(u"p"_s).toDouble())}
                         .join(u'|');
        return found;
    }
};

}  // namespace

TEST(OfflineConfirmationJoin, Cases)
{
    const QList<DisposalHead> heads{{u"H1"_s, u"1367"_s, u"2012-05-06 00:00:00"_s, u"财资[2012]1号"_s},
                                    {u""_s, u"1367"_s, u"2012-01-01"_s, u"X"_s},
                                    {u"H2"_s, u"1377"_s, u"2013-01-02"_s, u""_s}};
    // An item gives the proceeds before the appraised value: the last one holds 300 and 120.5 and
    // must come out as proceeds 300, appraised 120.5. Its head id has blanks around it and still
    // has to match H1.
    const QList<DisposalItem> items{{u"H2"_s, u"C2"_s, u"10"_s, u"4"_s, u"r2"_s},
                                    {u""_s, u"C0"_s, u"1"_s, u"1"_s, u""_s},    // belongs to the head of no id
                                    {u"H9"_s, u"C9"_s, u"1"_s, u"1"_s, u""_s},  // to no head
                                    {u" H1 "_s, u"C1"_s, u"300"_s, u"120.5"_s, u"它's"_s}};
    // Two of the four items survive, in the order of the items and not of the heads, so C2 of the
    // last head comes first. An empty id joins nothing, even though a head with an empty id
    // exists.
    const QList<DisposalConfirmation> joined = JoinDisposalDocuments(heads, items);
    ASSERT_EQ(joined.size(), 2);
    EXPECT_EQ(joined[0].card, u"C2"_s);
    EXPECT_EQ(joined[0].cardSort, u"1377"_s);
    EXPECT_EQ(joined[1].card, u"C1"_s);
    EXPECT_EQ(joined[1].date, u"2012-05-06"_s);
    EXPECT_EQ(joined[1].approval, u"财资[2012]1号"_s);
    EXPECT_EQ(joined[1].appraised, u"120.5"_s);
    EXPECT_EQ(joined[1].proceeds, u"300"_s);
    EXPECT_EQ(joined[1].remark, u"它's"_s);

    // A class number can stand for several kinds, and a confirmation then has to be tried on the
    // disposal rows of each of them. Numbers outside the known classes, here 0 and 12, give an
    // empty list.
    EXPECT_EQ(ConfirmationKinds(11), (QStringList{u"furniture"_s, u"clothing"_s, u"things"_s}));
    EXPECT_EQ(ConfirmationKinds(10), (QStringList{u"books"_s, u"relics"_s}));
    EXPECT_EQ(ConfirmationKinds(5), QStringList{u"equipment"_s});
    EXPECT_TRUE(ConfirmationKinds(0).isEmpty());
    EXPECT_TRUE(ConfirmationKinds(12).isEmpty());
}

TEST_F(OfflineConfirmations, Apply)
{
    // a furniture card's rows in fitlose and qtlose (clothing, things); a relic row of the same
    // identifier is another class's
    dispose(u"furniture"_s, u"F1"_s);
    dispose(u"clothing"_s, u"F1"_s);
    dispose(u"things"_s, u"F1"_s);
    dispose(u"relics"_s, u"F1"_s);
    dispose(u"equipment"_s, u"E1"_s);
    dispose(u"equipment"_s, u"E2"_s);
    dispose(u"equipment"_s, u"E3"_s, u"U9"_s);   // a unit the operator is barred from
    db().execute(u"insert into userright (code, office, userright) values (?, 'F', 'U9')"_s, {session.CurUserID});
    // The barred units must be loaded after the insert, since the scope handed to the apply step
    // comes from this session. E3's row lies in U9 and so has to stay untouched.
    session.loadBarredUnits(db());
    dispose(u"land"_s, u"L1"_s);
    dispose(u"buildings"_s, u"B1"_s);
    dispose(u"equipment"_s, u"E4"_s);   // the card step gave it its day
    const AssetKind &equipment = KindOf(u"equipment"_s);
    db().execute(u"update %1 set %2='2011-01-01' where %3='E4'"_s.arg(equipment.disposals.table,
                                                                      equipment.exchange.disposalDate,
                                                                      equipment.disposals.identifierColumn));

    // The appraised value comes before the proceeds here, as in the strings of completed() but
    // unlike in DisposalItem.
    const auto confirm = [](const QString &card, int elevenClass, const QString &date, const QString &appraised,
                            const QString &proceeds, const QString &remark = u"备注"_s) {
        DisposalConfirmation c;
        c.card = card;
        c.elevenClass = elevenClass;
        c.date = date;
        c.approval = u"批文1"_s;
        c.remark = remark;
        c.appraised = appraised;
        c.proceeds = proceeds;
        return c;
    };
    const QList<DisposalConfirmation> confirmations{
        confirm(u"F1"_s, 11, u"2012-05-06"_s, u"4"_s, u"10"_s, u"它's"_s),
        confirm(u"E1"_s, 5, u"2012-05-07"_s, u"壹佰"_s, u"10"_s),   // no number: the date alone
        confirm(u"E2"_s, 5, u"2012-02-30"_s, u"1"_s, u"1"_s),      // no calendar day: passed over
        confirm(u"E3"_s, 5, u"2012-05-08"_s, u"1"_s, u"1"_s),
        confirm(u"L1"_s, 1, u"2012-05-09"_s, u"1"_s, u"2"_s),
        confirm(u"B1"_s, 0, u"2012-05-09"_s, u"1"_s, u"2"_s),      // a card type of no class
        confirm(u"E4"_s, 5, u""_s, u"5"_s, u"6"_s),                // no date: the row keeps its day
    };
    ConfirmationCounts counts;
    {
        // The apply step runs inside a transaction that its caller opens and commits; the Receive
        // test below calls its step without opening one.
        db::Transaction t(db(), db::TransactionStart::Writing);
        counts = ApplyDisposalConfirmations(db(), session.unitScopeOfVisibleUnits(), confirmations);
        t.commit();
    }
    // Rows are counted, not confirmations: three for F1 and one each for E1, L1 and E4 make 6. E1
    // counts here and under dateOnly as well, while the barred E3 appears in none of these counts.
    EXPECT_EQ(counts.rows, 6);
    EXPECT_EQ(counts.dateOnly, 1);
    EXPECT_EQ(counts.badDate, 1);
    EXPECT_EQ(counts.noClass, 1);

    const QString furniture = u"2012-05-06|批文1|它's|4|10"_s;
    EXPECT_EQ(completed(u"furniture"_s, u"F1"_s), QStringList{furniture});
    EXPECT_EQ(completed(u"clothing"_s, u"F1"_s), QStringList{furniture});
    EXPECT_EQ(completed(u"things"_s, u"F1"_s), QStringList{furniture});
    // Class 11 does not cover relics, so sharing the identifier F1 is not enough to complete this
    // row.
    EXPECT_EQ(completed(u"relics"_s, u"F1"_s), QStringList{u"|||0|0"_s});
    // One unreadable amount holds back the approval, the remark and the valid proceeds of 10 too;
    // only the date is written.
    EXPECT_EQ(completed(u"equipment"_s, u"E1"_s), QStringList{u"2012-05-07|||0|0"_s});
    EXPECT_EQ(completed(u"equipment"_s, u"E2"_s), QStringList{u"|||0|0"_s});
    EXPECT_EQ(completed(u"equipment"_s, u"E3"_s), QStringList{u"|||0|0"_s});
    EXPECT_EQ(completed(u"land"_s, u"L1"_s), QStringList{u"2012-05-09|批文1|备注|1|2"_s});
    EXPECT_EQ(completed(u"buildings"_s, u"B1"_s), QStringList{u"|||0|0"_s});
    // An empty date does not clear the day already in the row, and the other four values are still
    // written.
    EXPECT_EQ(completed(u"equipment"_s, u"E4"_s), QStringList{u"2011-01-01|批文1|备注|5|6"_s});
}

// A confirmation is received data: an approval number longer than its column or an amount out of
// range passes over the whole confirmation, named, and writes none of its values.
TEST_F(OfflineConfirmations, ValuesThatDoNotFit)
{
    for (const QString &card : {u"E1"_s, u"E2"_s, u"E3"_s})
        dispose(u"equipment"_s, card);
    const auto confirm = [](const QString &card, const QString &approval, const QString &appraised) {
        DisposalConfirmation c;
        c.card = card;
        c.elevenClass = 5;
        c.date = u"2012-05-08"_s;
        c.approval = approval;
        c.remark = u"备注"_s;
        c.appraised = appraised;
        c.proceeds = u"2"_s;
        return c;
    };
    ConfirmationCounts counts;
    {
        db::Transaction t(db(), db::TransactionStart::Writing);
        // One call mixes an approval of 101 characters, an amount of 100000000000000 and a
        // confirmation that fits. The first two must not stop the third from being written.
        counts = ApplyDisposalConfirmations(db(), session.unitScopeOfVisibleUnits(),
                                            {confirm(u"E1"_s, QString(101, u'批'), u"1"_s),
                                             confirm(u"E2"_s, u"批文2"_s, u"100000000000000"_s),
                                             confirm(u"E3"_s, u"批文3"_s, u"1"_s)});
        t.commit();
    }
    EXPECT_EQ(counts.rows, 1);
    // An assertion that ends the test, because the next lines index the list. The refusals keep
    // the order of the confirmations.
    ASSERT_EQ(counts.refused.size(), 2);
    EXPECT_TRUE(counts.refused[0].contains(u"E1"_s)) << counts.refused[0].toStdString();
    EXPECT_TRUE(counts.refused[1].contains(u"E2"_s)) << counts.refused[1].toStdString();
    // The valid date is withheld as well, unlike with an amount that is no number, where the date
    // alone is still written.
    EXPECT_EQ(completed(u"equipment"_s, u"E1"_s), QStringList{u"|||0|0"_s});
    EXPECT_EQ(completed(u"equipment"_s, u"E2"_s), QStringList{u"|||0|0"_s});
    EXPECT_EQ(completed(u"equipment"_s, u"E3"_s), QStringList{u"2012-05-08|批文3|备注|1|2"_s});
}

// The step reads every head and item file of the package; a package without them has nothing
// to confirm.
TEST_F(OfflineConfirmations, Receive)
{
    dispose(u"equipment"_s, u"E1"_s);
    dispose(u"buildings"_s, u"B1"_s);
    const QStringList headColumns{u"G_ID"_s, u"CARDSORTID"_s, u"CONFIRMDATE"_s, u"PIZWH"_s, u"PIZDW"_s};
    // ORGNVALUE becomes the proceeds and ZHANGMJZ the appraised value, so the record 10, 4 reads
    // back as "4|10".
    const QStringList itemColumns{u"ORGNVALUE"_s, u"ZHANGMJZ"_s, u"MASTERGUID"_s, u"CARDGUID"_s, u"REMARK"_s};
    QTemporaryDir dir;
    // Each item's head sits in a separate file, so the join has to work across files. The items
    // carry no class; the head's card sort leads to the kind, 1352 to equipment and 1363 to
    // buildings.
    const OfflinePackage p = FetchOfflinePackage(MakeOfflinePackage(
        dir.path(),
        {{u"GD_AssetDisMOF_H_1.data"_s, headColumns, {{u"H1"_s, u"1352"_s, u"2012-05-06 00:00:00"_s, u"批1"_s, u""_s}}},
         {u"GD_AssetDisMOF_H_2.data"_s, headColumns, {{u"H2"_s, u"1363"_s, u"2012-06-07"_s, u"批2"_s, u""_s}}},
         {u"GD_AssetDisMOF_I_1.data"_s, itemColumns, {{u"10"_s, u"4"_s, u"H1"_s, u"E1"_s, u"甲"_s}}},
         {u"GD_AssetDisMOF_I_2.data"_s, itemColumns, {{u"20"_s, u"8"_s, u"H2"_s, u"B1"_s, u"乙"_s}}},
         {u"sys_orgunit.data"_s, {u"G_ID"_s}, {}}}));
    const ReceiveResult result = ReceiveDisposalConfirmations(db(), session, p);
    EXPECT_EQ(result.confirmations, 2);
    EXPECT_TRUE(result.notes.isEmpty());
    EXPECT_EQ(completed(u"equipment"_s, u"E1"_s), QStringList{u"2012-05-06|批1|甲|4|10"_s});
    EXPECT_EQ(completed(u"buildings"_s, u"B1"_s), QStringList{u"2012-06-07|批2|乙|8|20"_s});

    QTemporaryDir other;
    // The empty unit table is there because a package with no .data file at its top is refused
    // when fetched, before this step could run.
    const OfflinePackage none = FetchOfflinePackage(
        MakeOfflinePackage(other.path(), {{u"sys_orgunit.data"_s, {u"G_ID"_s}, {}}}));
    EXPECT_EQ(ReceiveDisposalConfirmations(db(), session, none).confirmations, 0);
}

}  // namespace quorin::financeexchange::test
