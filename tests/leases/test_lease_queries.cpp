// The lease query on both engines: its lists by selection, the refunds, the reversal and undoing
// of settlements, a receipt deleted alone, the termination of a lease and the three prints.

#include <gtest/gtest.h>

#include "LeaseQueryWorld.h"
#include "LeasesDb.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "assets/common/logic/QueryConditions.h"
#include "core/data/LoadedRows.h"
#include "core/db/Database.h"
#include "leases/logic/LeaseQueries.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;
using quorin::test::RefusalOf;

// The tests hand rows read through document() and item() to the operations, as a window hands over
// the row it loaded. Such a row is a snapshot: once the stored one has moved on, the reversal, the
// undoing and the termination refuse it with ChangedByOtherText().
class LeaseQueries : public test::LeasesDb {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        seedUnitLibrary();
        // The leases go in last, on top of what the base fixture and the unit library have set up.
        settled = test::SeedLeaseQueryWorld(db());
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    // One text for each row, in the list's own order, so a comparison with it checks order and
    // number of rows as well as content. A field the list does not carry gives empty texts, not a
    // shorter result.
    QStringList column(const ListQuery &list, const QString &field) const
    {
        QStringList values;
        for (const QVariantMap &row : list.rows(db()))
            values << row.value(field).toString();
        return values;
    }
    static QVariantMap document(const QString &djh) { return db().row(u"select * from ry_zdd where djh=?"_s, {djh}); }
    static QVariantMap item(int id) { return db().row(u"select * from zdzjmx where id=?"_s, {id}); }
    // A name missing from the dictionary is recorded as a failure and an empty field is returned.
    // A fatal ASSERT cannot be used here, because it needs a function that returns void.
    static assets::QueryField field(const QString &name)
    {
        for (const assets::QueryField &f : LeaseQueryFields(db()))
            if (f.fieldName == name)
                return f;
        ADD_FAILURE() << name;
        return {};
    }
    // Ids of the first lease's three settled rent items; settled[0] is the one due on 2026-01-05.
    QList<int> settled;
};

TEST_F(LeaseQueries, ListsHoldTheSelectedDocumentsAndWhatHangsOnThem)
{
    using Kind = LeaseSelection::Kind;
    // The selections are filled by position, so the empty braces hold the places of members not
    // used; the document's number comes sixth. The counts add up over the two leases: the first
    // has 5 rent items, 3 of them settled, and 4 receipts, the second has 1 open item and no
    // receipt, which makes 6, 3 and 4 for every unit.
    const struct {
        const char *name;
        LeaseSelection selection;
        QStringList documents;
        int rentItems;
        int settledItems;
        int receipts;
        int leased;
    } cases[] = {
        // no unit chosen: every unit the operator may see
        {"every unit", {Kind::Unit}, {test::kFirstLease, test::kSecondLease}, 6, 3, 4, 2},
        {"the unit's name whole", {Kind::Unit, u"第一中学"_s}, {test::kFirstLease}, 5, 3, 4, 1},
        {"a name that only begins the unit's", {Kind::Unit, u"第一"_s}, {}, 0, 0, 0, 0},
        {"a lessee of every unit", {Kind::Lessee, {}, u"乙公司"_s}, {test::kSecondLease}, 1, 0, 0, 1},
        {"a lessee of another unit", {Kind::Lessee, u"第一中学"_s, u"乙公司"_s}, {}, 0, 0, 0, 0},
        // the boxes find their text anywhere and leave the chosen unit aside
        {"filter boxes", {Kind::Filter, u"第一中学"_s, {}, {{u"hth"_s, u"B-"_s}, {u"czkh"_s, u"乙"_s}}},
         {test::kSecondLease}, 1, 0, 0, 1},
        {"a filter text with a wildcard", {Kind::Filter, {}, {}, {{u"hth"_s, u"%"_s}}}, {}, 0, 0, 0, 0},
        {"one document", {Kind::Document, {}, {}, {}, {}, test::kFirstLease}, {test::kFirstLease}, 5, 3, 4, 1},
    };
    // The same selection goes through five lists, so a condition that one of them applies
    // differently shows up in its count. Only the documents are also compared by number and order.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(column(SelectedDocumentList(scope(), c.selection, LeaseOrder::ByContract), u"djh"_s), c.documents);
        EXPECT_EQ(RentItemList(scope(), c.selection).rows(db()).size(), c.rentItems);
        EXPECT_EQ(SettledItemList(scope(), c.selection).rows(db()).size(), c.settledItems);
        EXPECT_EQ(ReceiptList(scope(), c.selection).rows(db()).size(), c.receipts);
        EXPECT_EQ(LeasedItemList(scope(), c.selection).rows(db()).size(), c.leased);
    }
    // the order "交款人" lists by lessee
    db().execute(u"update ry_zdd set czkh='丙公司', hth='Z-1' where djh=?"_s, {test::kFirstLease});
    // The update gives the first lease a lessee that sorts first and a contract number that sorts
    // last: 丙 stands before 乙 by code point, while Z-1 comes after B-7. The two orders must
    // therefore list the leases in opposite sequence.
    EXPECT_EQ(column(SelectedDocumentList(scope(), {Kind::Unit}, LeaseOrder::ByPayer), u"czkh"_s),
              (QStringList{u"丙公司"_s, u"乙公司"_s}));
    EXPECT_EQ(column(SelectedDocumentList(scope(), {Kind::Unit}, LeaseOrder::ByContract), u"hth"_s),
              (QStringList{u"B-7"_s, u"Z-1"_s}));
    // an item's receipts: its own and those of its deadline; of the rent kinds only when asked
    test::SeedReceipt(db(), test::kFirstLease, u"退租金"_s, QString::number(settled[0]), u"2026-01-05"_s, -100);
    // This deposit shares the item's deadline but not its id, so it is found by deadline alone.
    // The item then has 3 receipts, the seeded rent, the refund of -100 and this deposit, and 2
    // when only the rent kinds are asked for.
    test::SeedReceipt(db(), test::kFirstLease, u"押金"_s, u"002"_s, u"2026-01-05"_s, 50);
    EXPECT_EQ(ItemReceiptList(scope(), item(settled[0]), false).rows(db()).size(), 3);
    EXPECT_EQ(column(ItemReceiptList(scope(), item(settled[0]), true), u"type"_s), (QStringList{u"租金"_s, u"退租金"_s}));
    EXPECT_EQ(column(OtherPaymentReceiptList(scope(), test::kFirstLease), u"type"_s).size(), 3);
}

TEST_F(LeaseQueries, CombinedFilterBindsItsValuesAndChecksItsFields)
{
    // the seed leaves a dictionary the installation keeps as it is
    WriteLeaseQueryFields(db());
    EXPECT_EQ(LeaseQueryFields(db()).size(), 26);
    EXPECT_EQ(field(u"hth"_s).caption, u"合同号"_s);
    // The last case below compares this field as a number with 500.
    EXPECT_FALSE(field(u"yjprice"_s).isText());
    const struct {
        const char *name;
        const char *column;
        const char *op;
        QString value;
        QStringList documents;
    } cases[] = {
        {"a pattern of the clerk's", "hth", "like", u"A%"_s, {test::kFirstLease}},
        {"a quote in the value", "hth", "=", u"x' or '1'='1"_s, {}},
        {"a statement in the value", "czkh", "like", u"%'; delete from ry_zdd; --"_s, {}},
        {"a number", "yjprice", ">", u"500"_s, {test::kFirstLease}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        assets::QueryConditions conditions = NewLeaseConditions();
        conditions.add(field(QString::fromLatin1(c.column)), QString::fromLatin1(c.op), c.value, assets::Relation::And);
        // "or" in the conditions cannot reach past the chosen unit
        conditions.add(field(u"djh"_s), u"like"_s, u"%"_s, assets::Relation::Or);
        // The added "or djh like '%'" is true for every document. Were the unit joined to the
        // conditions without brackets, "and" would bind first and the second lease would come
        // through. The result has to be the first lease in every case, even where the case's own
        // condition matches nothing.
        const LeaseSelection selection = CombinedSelection(u"第一中学"_s, conditions);
        EXPECT_EQ(column(SelectedDocumentList(scope(), selection, LeaseOrder::ByContract), u"djh"_s),
                  QStringList{test::kFirstLease});
        // The case's condition now stands alone, without the unit or the "or", to show what its
        // value matches by itself. The quote case finds nothing because the whole value is
        // compared as one text; spliced into the statement it would have matched both leases.
        assets::QueryConditions alone = NewLeaseConditions();
        alone.add(field(QString::fromLatin1(c.column)), QString::fromLatin1(c.op), c.value, assets::Relation::And);
        EXPECT_EQ(column(SelectedDocumentList(scope(), CombinedSelection({}, alone), LeaseOrder::ByContract), u"djh"_s),
                  c.documents);
    }
    // Both leases are still there after the value that carries a delete statement has been used in
    // two queries.
    EXPECT_EQ(count(u"ry_zdd"_s), 2);
    // no condition: the unit alone
    EXPECT_EQ(column(RentItemList(scope(), CombinedSelection(u"第二中学"_s, NewLeaseConditions())), u"djh"_s),
              QStringList{test::kSecondLease});
    // a dictionary row naming no column of the documents
    assets::QueryField forged = field(u"hth"_s);
    // A column name cannot be bound as a value the way the text beside it can, so it has to be
    // checked. Put into the statement as it stands, this one would make the condition true for
    // every row. The refusal comes while the selection is built, before a list is run.
    forged.fieldName = u"hth) or (1=1"_s;
    assets::QueryConditions conditions = NewLeaseConditions();
    conditions.add(forged, u"="_s, u"1"_s, assets::Relation::And);
    EXPECT_EQ(RefusalOf([&] { CombinedSelection({}, conditions); }).message(), u"确定您的查询语句是否有误！"_s);
}

TEST_F(LeaseQueries, RefundsRecordAReceiptAndTheRefundedTotal)
{
    // The totals are what the rows must hold after one refund made from the reset state. A rent
    // refund lowers the item's hsprice and leaves the document alone; the deposit and the
    // guarantee raise their own total on the document and leave the item at 1000.
    const struct {
        const char *name;
        QString type;
        QString amount;
        bool full;
        bool onItem;        // made from the settled list (else from the document list)
        double hsprice;     // of the first settled item afterwards
        double tyjprice;    // of the first document
        double tbzjprice;
        QString yjbz;
        QString done;
    } cases[] = {
        {"rent typed 100", u"退租金"_s, u"100"_s, false, true, 900, 0, 0, u"1"_s, {}},
        {"rent typed -100", u"退租金"_s, u"-100"_s, false, true, 900, 0, 0, u"1"_s, {}},
        {"part of the deposit typed -100", u"退押金"_s, u"-100"_s, false, false, 1000, 100, 0, u"1"_s, u"押金退款完成！"_s},
        {"the whole deposit", u"退押金"_s, u"1000"_s, true, false, 1000, 1000, 0, u"2"_s, u"押金退款完成！"_s},
        {"the guarantee", u"退保证金"_s, u"200.5"_s, false, false, 1000, 0, 200.5, u"1"_s, u"保证金退款完成！"_s},
        // the type changed in the window opened on a settled item: the refund is the document's
        {"the deposit from a settled item", u"退押金"_s, u"50"_s, false, true, 1000, 50, 0, u"1"_s, u"押金退款完成！"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same amounts, since a refund adds to totals that an earlier
        // case would otherwise have left behind.
        db().execute(u"update ry_zdd set tyjprice=0, tbzjprice=0, yjbz='1' where djh=?"_s, {test::kFirstLease});
        db().execute(u"update zdzjmx set hsprice=1000 where id=?"_s, {settled[0]});
        // The receipt is looked up below by its 退 type alone, so the refunds of earlier cases must
        // be gone or the wrong one could be read.
        db().execute(u"delete from zjskmx where type like '退%'"_s);
        RefundRequest request;
        request.rowIsItem = c.onItem;
        // The row is read after the resets, so the request carries the amounts just written and
        // not those the previous case left.
        request.row = request.rowIsItem ? item(settled[0]) : document(test::kFirstLease);
        request.type = c.type;
        request.amount = c.amount;
        request.payee = u"甲公司"_s;
        request.handler = u"李会计"_s;
        request.date = u"2026-06-01"_s;
        request.full = c.full;
        // A rent refund returns no text, so its expected value is the empty string left in the
        // table.
        EXPECT_EQ(RegisterRefund(db(), session, scope(), request), c.done);
        const QVariantMap doc = document(test::kFirstLease);
        // Only the size of the typed amount counts for the totals: 100 and -100 both take the item
        // from 1000 to 900, and -100 of the deposit raises tyjprice to 100.
        EXPECT_DOUBLE_EQ(item(settled[0]).value(u"hsprice"_s).toDouble(), c.hsprice);
        EXPECT_DOUBLE_EQ(doc.value(u"tyjprice"_s).toDouble(), c.tyjprice);
        EXPECT_DOUBLE_EQ(doc.value(u"tbzjprice"_s).toDouble(), c.tbzjprice);
        // yjbz turns to 2 only for the refund marked as full; a part of the deposit leaves it at
        // 1.
        EXPECT_EQ(doc.value(u"yjbz"_s).toString(), c.yjbz);
        const QVariantMap receipt = db().row(u"select * from zjskmx where type like '退%'"_s);
        EXPECT_EQ(receipt.value(u"type"_s).toString(), c.type);
        EXPECT_DOUBLE_EQ(receipt.value(u"price"_s).toDouble(), c.amount.toDouble());   // the sign as typed
        // a rent refund names its item; any other names none (xmcode is read as a rent item's id)
        const bool rent = c.type == RentRefundType();
        EXPECT_EQ(receipt.value(u"xmcode"_s).toString(), rent ? QString::number(settled[0]) : QString());
        EXPECT_EQ(receipt.value(u"jkqx"_s).toString(), rent ? u"2026-01-05"_s : QString());
        // The item starts with its one rent receipt. A rent refund makes it two, while a refund of
        // the deposit or the guarantee must not appear under the item, even when the window was
        // opened on it.
        EXPECT_EQ(ItemReceiptList(scope(), item(settled[0]), false).rows(db()).size(), rent ? 2 : 1);
        // Three fields are checked in one text: the operator of the session, the payee and the
        // handler, in that order.
        EXPECT_EQ(receipt.value(u"optioner"_s).toString() + receipt.value(u"jkkf"_s).toString() +
                      receipt.value(u"skr"_s).toString(),
                  u"张三甲公司李会计"_s);
        // after a full deposit refund the deposit list reads "押金已退"
        EXPECT_EQ(DepositsDocument(db(), session, {doc}).allTexts().contains(u"押金已退"_s), c.full);
    }
}

TEST_F(LeaseQueries, RefusedRefundsWriteNothing)
{
    // Each row breaks one rule and is otherwise complete, so the message shows which check
    // answered. The first amount has the letter O in its middle, a payee of one blank counts as
    // none, and 101 characters is one more than the receipt takes.
    const struct {
        const char *name;
        QString amount, payee, handler, type, date;
        bool onItem;
        QString refusal;
    } cases[] = {
        {"no number", u"1O0"_s, u"甲"_s, u"李"_s, u"退押金"_s, u"2026-06-01"_s, false, u"请输入正确的退款金额！"_s},
        {"three decimals", u"1.005"_s, u"甲"_s, u"李"_s, u"退押金"_s, u"2026-06-01"_s, false, u"请输入正确的退款金额！"_s},
        {"no payee", u"10"_s, u" "_s, u"李"_s, u"退押金"_s, u"2026-06-01"_s, false, u"请输入退款人！"_s},
        {"no handler", u"10"_s, u"甲"_s, QString(), u"退押金"_s, u"2026-06-01"_s, false, u"请输入经办人！"_s},
        {"no type", u"10"_s, u"甲"_s, u"李"_s, QString(), u"2026-06-01"_s, false, u"请选择退款类型！"_s},
        {"rent without an item", u"10"_s, u"甲"_s, u"李"_s, u"退租金"_s, u"2026-06-01"_s, false,
         u"请在租金已收列表中选择要退租金的项目。"_s},
        {"an impossible day", u"10"_s, u"甲"_s, u"李"_s, u"退押金"_s, u"2026-02-30"_s, false,
         u"退款日期不是有效的日期：2026-02-30（2026年2月没有30日）"_s},
        {"a payee longer than the receipt keeps", u"10"_s, QString(101, u'甲'), u"李"_s, u"退押金"_s, u"2026-06-01"_s,
         false, u"退款人不能超过100个字符（现有101个字符）"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The refund is marked as full, so one that slipped through would set yjbz to 2 and be
        // caught by the counts after the loop.
        RefundRequest request{c.onItem ? item(settled[0]) : document(test::kFirstLease), c.onItem, c.type, c.amount,
                              c.payee, c.handler, c.date, {}, true};
        EXPECT_EQ(RefusalOf([&] { RegisterRefund(db(), session, scope(), request); }).message(), c.refusal);
    }
    // Checked once after the loop, which covers all the cases together: a single write by one of
    // them would make a count other than 0.
    EXPECT_EQ(count(u"zjskmx"_s, u"type like '退%'"_s), 0);
    EXPECT_EQ(count(u"ry_zdd"_s, u"yjbz='2' or tyjprice<>0"_s), 0);

    // the receipt cannot be written after the deposit's total was: neither stays
    db().execute(u"alter table zjskmx rename to zjskmx_away"_s);
    RefundRequest request{document(test::kFirstLease), false, u"退押金"_s, u"10"_s, u"甲"_s, u"李"_s, u"2026-06-01"_s, {},
                          true};
    // EXPECT_THROW does not end the test when it fails, so the table gets its name back on the
    // next line in either case.
    EXPECT_THROW(RegisterRefund(db(), session, scope(), request), db::DbError);
    // The renaming was done outside the refund and is not undone with it, so it has to be reversed
    // by hand.
    db().execute(u"alter table zjskmx_away rename to zjskmx"_s);
    EXPECT_EQ(count(u"ry_zdd"_s, u"yjbz='2' or tyjprice<>0"_s), 0);
}

// Reversing opens an item again, keeps its amounts and deletes its receipts. UndoSettlements does
// the opposite with both: it clears the amounts and keeps the receipts.
TEST_F(LeaseQueries, ReversingOneOfThreeItemsDeletesOnlyItsOwnReceipts)
{
    const QString reversed = QString::number(settled[1]);
    // its rent refund goes with it; a deposit refund that names the same number (the document's id,
    // as refunds were once written) stays
    test::SeedReceipt(db(), test::kFirstLease, u"退租金"_s, reversed, u"2026-02-05"_s, -100);
    // The same number as the item's id but another type: a deletion that went by xmcode alone
    // would take this receipt too.
    test::SeedReceipt(db(), test::kFirstLease, u"退押金"_s, reversed, QString(), 300);
    ReverseSettlement(db(), scope(), item(settled[1]));
    EXPECT_EQ(item(settled[1]).value(u"start"_s).toString(), u"未结清"_s);
    // its amounts stay as they were
    EXPECT_DOUBLE_EQ(item(settled[1]).value(u"hsprice"_s).toDouble(), 1000);
    // Type and number are joined in the order the receipts were written. Four seeded and two added
    // make six; the item's rent receipt and its rent refund go, and four are left.
    QStringList receipts;
    for (const QVariantMap &r : db().rows(u"select type, xmcode from zjskmx order by id"_s))
        receipts << r.value(u"type"_s).toString() + r.value(u"xmcode"_s).toString();
    EXPECT_EQ(receipts, (QStringList{u"租金"_s + QString::number(settled[0]), u"租金"_s + QString::number(settled[2]),
                                     u"押金002"_s, u"退押金"_s + reversed}));
    // the list it was chosen from is no longer what is stored
    EXPECT_EQ(RefusalOf([&] { ReverseSettlement(db(), scope(), item(settled[1])); }).message(), ChangedByOtherText());
}

TEST_F(LeaseQueries, UndoingSettlementsOpensTheChosenItemsWithNothingReceived)
{
    // The fields are filled with values other than zero and blank first, so that finding them
    // cleared afterwards proves that the undoing did it. This comes before the rows are read, so
    // it is not the change that gets them refused.
    db().execute(u"update zdzjmx set tprice=5, jmprice=6, ssprice=7, bz='付清' where id in (?, ?)"_s, {settled[0], settled[2]});
    // the chosen items as the settled list loaded them: one changed since refuses them all
    const QList<QVariantMap> chosen{item(settled[0]), item(settled[2])};
    // Only the second chosen item changes; the first still matches what is stored. Three items
    // remain settled after the refusal, so the check on one row holds back the undoing of the
    // other as well.
    db().execute(u"update zdzjmx set hsprice=1200, username='赵会计' where id=?"_s, {settled[2]});
    EXPECT_EQ(RefusalOf([&] { UndoSettlements(db(), scope(), chosen); }).message(), ChangedByOtherText());
    EXPECT_EQ(count(u"zdzjmx"_s, u"start='已结清'"_s), 3);
    // Read again, the same two items now match and are accepted, although one was changed in the
    // meantime.
    UndoSettlements(db(), scope(), {item(settled[0]), item(settled[2])});
    EXPECT_EQ(count(u"zdzjmx"_s, u"start='未结清' and hsprice=0 and tprice=0 and jmprice=0 and ssprice=0 and bz='' "
                                 "and jsrq='' and username=''"_s),
              2);
    EXPECT_EQ(item(settled[1]).value(u"start"_s).toString(), u"已结清"_s);
    // the receipts stay
    EXPECT_EQ(count(u"zjskmx"_s), 4);
    // An empty choice is refused with its own message instead of passing as nothing to do.
    EXPECT_EQ(RefusalOf([&] { UndoSettlements(db(), scope(), {}); }).message(), u"请选择要删除的租金收益。"_s);

    const int receipt = db().scalar(u"select min(id) from zjskmx"_s).toInt();
    // Deleting a receipt alone takes nothing off an item: hsprice stays at the 0 the undoing left
    // and does not drop below it.
    DeleteReceipt(db(), scope(), receipt);
    EXPECT_EQ(count(u"zjskmx"_s), 3);
    EXPECT_DOUBLE_EQ(item(settled[0]).value(u"hsprice"_s).toDouble(), 0);
}

TEST_F(LeaseQueries, TerminationTakesAWholeDateAndDropsTheOpenItemsStillToFallDue)
{
    // Kept from before the termination: it is accepted once, then serves as the outdated row near
    // the end of the test.
    const QVariantMap loaded = document(test::kFirstLease);
    // Only the full form with two-digit month and day is taken. A missing zero, a blank at the
    // end, a day that does not exist, slashes and an empty text are refused alike, before any item
    // is deleted.
    for (const QString &typed : {u"2026-4-1"_s, u"2026-04-1 "_s, u"2026-02-30"_s, u"2026/04/01"_s, QString()}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(RefusalOf([&] { TerminateLease(db(), scope(), loaded, typed); }).message(),
                  u"请输入正确的终止日期!"_s);
    }
    // The first lease's five items and the second's one.
    EXPECT_EQ(count(u"zdzjmx"_s), 6);
    // an open item paid in part stays for its settlement, its payment with it
    db().execute(u"update zdzjmx set ysje=300, wsje=700 where djh=? and jkqx='2026-05-05'"_s, {test::kFirstLease});
    // The day chosen is the deadline of an open item, which tests the edge: an item due on the day
    // of termination itself is dropped. The returned row is the document as stored afterwards,
    // with the new end and contract amount.
    const QVariantMap stored = TerminateLease(db(), scope(), loaded, u"2026-04-05"_s);
    EXPECT_EQ(stored.value(u"zzdate"_s).toString(), u"2026-04-05"_s);
    EXPECT_TRUE(IsTerminated(stored.value(u"zzdate"_s).toString()));
    EXPECT_EQ(TerminatedDocuments(db(), scope(), {LeaseSelection::Kind::Unit}), QStringList{test::kFirstLease});
    // both open items fall due on or after the day: the one with nothing received goes; the settled
    // ones and the other lease's stay
    EXPECT_EQ(count(u"zdzjmx"_s, u"djh=?"_s, {test::kFirstLease}), 4);
    EXPECT_EQ(count(u"zdzjmx"_s, u"djh=? and jkqx='2026-04-05'"_s, {test::kFirstLease}), 0);
    EXPECT_EQ(count(u"zdzjmx"_s, u"djh=?"_s, {test::kSecondLease}), 1);
    // the contract amount is the sum of the items left: three settled and the one paid in part
    EXPECT_EQ(stored.value(u"htprice"_s).toDouble(), 4000);
    EXPECT_EQ(document(test::kSecondLease).value(u"htprice"_s).toDouble(), 5000);
    // the document as loaded before is no longer the stored one
    EXPECT_EQ(RefusalOf([&] { TerminateLease(db(), scope(), loaded, u"2026-04-06"_s); }).message(), ChangedByOtherText());
    // A terminated lease can be given another, even earlier, day as long as the row passed is the
    // current one.
    EXPECT_EQ(TerminateLease(db(), scope(), stored, u"2026-03-01"_s).value(u"zzdate"_s).toString(), u"2026-03-01"_s);
}

TEST_F(LeaseQueries, OverdueItemsAreTheOpenOnesDueBeforeTheDay)
{
    // A fixed day is passed in, so the results do not depend on when the test runs.
    const QDate today(2026, 4, 5);
    EXPECT_EQ(OverdueDay(true, {}, today), u"2026-04-05"_s);
    // 25 days reach 30 April and 6 more reach 6 May.
    EXPECT_EQ(OverdueDay(false, u"31"_s, today), u"2026-05-06"_s);
    EXPECT_EQ(RefusalOf([&] { OverdueDay(false, u"三"_s, today); }).message(), u"请输入天数查询！"_s);
    // The comparison is strict: the first lease's item due on 5 April is not yet overdue on that
    // day, which leaves the second lease's item of 10 January.
    EXPECT_EQ(column(OverdueItemList(scope(), OverdueDay(true, {}, today)), u"jkqx"_s), QStringList{u"2026-01-10"_s});
    // With 6 May as the day, the items of 5 April and 5 May join the one of January. At 30 days
    // the day would be 5 May, and the item due then would stay out.
    const QList<QVariantMap> due = OverdueItemList(scope(), OverdueDay(false, u"31"_s, today)).rows(db());
    // This has to be fatal, because due[1] is read next and would lie outside a shorter list.
    ASSERT_EQ(due.size(), 3);
    // The rows come by deadline, so the second is the first lease's April item; it carries the
    // lessee and telephone that the notice to the payer needs.
    EXPECT_EQ(due[1].value(u"czkh"_s).toString() + due[1].value(u"tel"_s).toString(), u"甲公司13800000000"_s);
}

TEST_F(LeaseQueries, PrintsLayTheListsOut)
{
    const QList<QVariantMap> items = RentItemList(scope(), {LeaseSelection::Kind::Unit, u"第一中学"_s}).rows(db());
    // The contains() calls compare whole texts, so an expected entry must be a complete printed
    // text and not a part of one. The totals are the five items' 5,000.00 and the 3,000.00
    // received on the three settled ones.
    const QStringList receivables = ReceivablesDocument(db(), session, scope(), items, QDate(2026, 6, 1)).allTexts();
    for (const QString &text : {u"租凭应收明细表"_s, u"制表单位：第一中学"_s, u"制表日期：2026-06-01"_s, u"出租单位名称"_s,
                                u"00001.办公室"_s, u"2026-01-02"_s, u"甲公司"_s, u"合计："_s, u"5,000.00"_s, u"3,000.00"_s})
        EXPECT_TRUE(receivables.contains(text)) << text << receivables.join(u'|');

    // Half a yuan shows that the total is printed with two decimals, as 250.50. It is set before
    // the documents are read, since the print works from the rows it is given.
    db().execute(u"update ry_zdd set tyjprice=250.5 where djh=?"_s, {test::kFirstLease});
    const QList<QVariantMap> documents =
        SelectedDocumentList(scope(), {LeaseSelection::Kind::Unit}, LeaseOrder::ByContract).rows(db());
    const QStringList deposits = DepositsDocument(db(), session, documents).allTexts();
    for (const QString &text : {u"租凭押金收取情况"_s, u"单位名称：第一中学"_s, u"单句号"_s, u"押金已收"_s, u"押金未收"_s,
                                u"2026-01-02"_s, u"合计    实收金额：1,000.00"_s, u"退还额：250.50"_s})
        EXPECT_TRUE(deposits.contains(text)) << text << deposits.join(u'|');

    // The earliest deadline comes first, so this is the second lease's item of 10 January. With no
    // row at all, value(0) would give an empty map and the comparison of texts below would fail.
    const QVariantMap overdue = OverdueItemList(scope(), u"2026-12-31"_s).rows(db()).value(0);
    // Unlike the two prints above, the notice is compared as a whole, so an extra, missing or
    // moved line fails the test.
    EXPECT_EQ(OverdueNoticeDocument(overdue).allTexts(),
              (QStringList{u"催款通知单"_s, u"乙公司:"_s,
                           u"你所租用的 第二中学门面 于 2026-01-10 已过期。租金标准金额：500.00 元,"_s,
                           u"合同号为：B-7 ，该租金至今尚未支付给我单位。接到本通知后，请即结算，"_s}));
}

}  // namespace
}  // namespace quorin::leases
