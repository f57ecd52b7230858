// The money of a lease as the collection and the part payments leave it in the rent items, the
// receipts and the document: settlements with their tax, one-off payments, part payments, rent
// adjustments, and refusals that leave everything as it was.

#include <gtest/gtest.h>

#include <functional>

#include "LeasesDb.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "leases/logic/RentCollection.h"
#include "leases/logic/RentPayments.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

// Drives settlements, one-off payments, part payments and adjustments against one lease with three
// open items, then compares the items, receipts and document as short texts. The fixture's helpers
// fill requests as a screen would: they read the current rows, build lines from them and send
// both, because rows changed since loading make the save refuse. Each case starts by seeding the
// lease again. Further tests cover the text describing an item's state, the rounding of the tax
// and the digit boxes of the printed receipt.
constexpr auto kMoneyDocument = u"DJ-202600001";

class RentMoney : public test::LeasesDb {
public:
    // The cases get the fixture as RentMoney&. C++ lets a derived test class reach protected
    // members only through its own type, so what the cases call on that reference has to be
    // public.
    const Session &clerk() const { return session; }
    UnitScope scope() const { return session.unitScope(); }

protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        assets::test::InsertRow(db(), u"ry_zdd"_s,
                                {{u"djh"_s, djh()}, {u"dwbm"_s, u"U1"_s}, {u"htprice"_s, 2820}, {u"zrbm"_s, u"第一中学"_s},
                                 {u"czkh"_s, u"王五"_s}});
        // three open items: January 1020, February 800, March 1000
        for (const auto &[jkqx, price] : {std::pair{u"2026-01-10"_s, 1020.0}, std::pair{u"2026-02-10"_s, 800.0},
                                          std::pair{u"2026-03-10"_s, 1000.0}})
            assets::test::InsertRow(db(), u"zdzjmx"_s,
                                    {{u"djh"_s, djh()}, {u"start"_s, u"未结清"_s}, {u"jkqx"_s, jkqx}, {u"price"_s, price},
                                     {u"zhtprice"_s, price}, {u"zprice"_s, 0}, {u"tprice"_s, 0}, {u"hsprice"_s, 0},
                                     {u"wsje"_s, price}, {u"ysje"_s, 0}, {u"name"_s, u"门面"_s}});
    }

public:

    static QString djh() { return QString::fromUtf16(kMoneyDocument); }
    // Rounds to the fen before making text, so binary remainders don't show. A null column becomes
    // 0, which is why fields the seeding leaves out, such as ssprice, read as 0.
    static QString money(const QVariant &v) { return NumberText(RoundHalfAway(v.toDouble(), 2)); }
    // The deadline's first item (a deadline may hold more than one; the engine returns them in no
    // set order).
    static QString itemId(const QString &jkqx)
    {
        return db().scalar(u"select min(id) from zdzjmx where jkqx=?"_s, {jkqx}).toString();
    }

    // The kind is a code and a name parted by a space. The receipts show them apart: 002 押金 is
    // stored with type 押金 and xmcode 002.
    CollectionHeader header(const QString &kind = u"001 租金"_s) const
    {
        CollectionHeader h;
        h.djh = djh();
        h.unitText = u"第一中学"_s;
        h.lessee = u"王五"_s;
        h.kind = kind;
        h.method = u"1 现金"_s;
        h.receiptNo = u"P-7"_s;
        h.collector = u"张三"_s;
        h.date = u"2026-02-01"_s;
        h.invoiceKind = u"房租发票"_s;
        return h;
    }
    // The grid row of a listed item as filled, with the clerk's late fee, adjustment and remission.
    static SettlementLine line(const QVariantMap &item, const QString &zprice = u"0"_s, const QString &jmprice = u"0"_s)
    {
        const double total = item.value(u"price"_s).toDouble() + FigureOrZero(zprice) +
                             item.value(u"tprice"_s).toDouble() - FigureOrZero(jmprice);
        return {item.value(u"id"_s).toString(), money(item.value(u"price"_s)), zprice, money(item.value(u"tprice"_s)),
                jmprice, NumberText(total), u"0"_s, NumberText(total), {}};
    }
    // Settles the open items of the given deadlines and returns the result of SettleRent, which is
    // 1 when one item is settled. A header without a document number means the default one, so a
    // missing number can't be tried through this helper.
    int settle(const QStringList &deadlines, const std::function<void(SettlementLine &)> &edit = {},
               const CollectionHeader &h = {})
    {
        SettlementRequest request;
        request.header = h.djh.isEmpty() ? header() : h;
        // Read anew on every call, so a case that has just saved part payments settles against the
        // current rows and is not refused for old ones.
        request.loaded = CollectableRentItems(db(), session.unitScope(), djh());
        for (const QVariantMap &item : request.loaded)
            if (deadlines.contains(item.value(u"jkqx"_s).toString())) {
                request.lines << line(item);
                // Edits the line already in the request, so the change is what gets sent.
                if (edit)
                    edit(request.lines.last());
            }
        return SettleRent(db(), session, session.unitScope(), request);
    }
    // Saves the given amounts as the full set of payments of one item; receipts saved before are
    // replaced, not added to.
    void pay(const QString &jkqx, const QStringList &amounts)
    {
        ItemPaymentsRequest request;
        request.djh = djh();
        request.itemId = itemId(jkqx);
        request.jkqx = jkqx;
        request.unitText = u"第一中学"_s;
        // The amount due is zhtprice, which includes an adjustment, whereas price stays as first
        // agreed: after adding 100 to February it would be 900, not 800.
        request.due = money(db().scalar(u"select zhtprice from zdzjmx where id=?"_s, {request.itemId.toLongLong()}));
        request.method = u"1 现金"_s;
        request.loaded = ItemPayments(db(), session.unitScope(), djh(), request.itemId);
        for (const QString &amount : amounts)
            request.lines << PaymentLine{u"2026-01-20"_s, u"张三"_s, amount, u"王五"_s, u"P-1"_s, u"分期"_s};
        SaveItemPayments(db(), session, session.unitScope(), request);
    }
    // Loads the whole open list but selects only the given deadlines, so the items left out serve
    // to notice changes by others.
    void adjust(const QStringList &deadlines, const QString &amount)
    {
        AdjustmentRequest request;
        request.djh = djh();
        request.loaded = CollectableRentItems(db(), session.unitScope(), djh());
        for (const QString &jkqx : deadlines)
            request.ids << itemId(jkqx);
        request.adjustment = amount;
        request.reason = u"市场调价"_s;
        AdjustRent(db(), session.unitScope(), request);
    }

    // The state of the money: each item "jkqx start hsprice ysje wsje zhtprice tprice ssprice", each
    // receipt "type item price sysy wsje" (a rent receipt names its item by deadline), the document
    // "htprice yjprice yjbz".
    static QString items()
    {
        // Sorted by deadline, so items sharing one would have no fixed order; the cases using this
        // text have one item per deadline.
        QStringList lines;
        for (const QVariantMap &r : db().rows(u"select * from zdzjmx order by jkqx"_s))
            lines << QStringList{r.value(u"jkqx"_s).toString().mid(5), r.value(u"start"_s).toString(),
                                 money(r.value(u"hsprice"_s)), money(r.value(u"ysje"_s)), money(r.value(u"wsje"_s)),
                                 money(r.value(u"zhtprice"_s)), money(r.value(u"tprice"_s)), money(r.value(u"ssprice"_s))}
                         .join(u' ');
        return lines.join(u" | "_s);
    }
    // For rent, xmcode holds the item's id as text; for a one-off payment it holds the code of the
    // kind. The id is cast to text for the join, so code 002 can't match an item with id 2. A
    // receipt that finds no item shows its xmcode instead of a deadline.
    static QString receipts()
    {
        QStringList lines;
        for (const QVariantMap &r : db().rows(u"select r.*, i.jkqx as itemday from zjskmx r left join zdzjmx i "
                                              "on cast(i.id as varchar(20))=r.xmcode order by r.id"_s))
            lines << QStringList{r.value(u"type"_s).toString(),
                                 r.value(u"itemday"_s).isNull() ? r.value(u"xmcode"_s).toString()
                                                                : r.value(u"itemday"_s).toString().mid(5),
                                 money(r.value(u"price"_s)), money(r.value(u"sysy"_s)), money(r.value(u"wsje"_s))}
                         .join(u' ');
        return lines.join(u" | "_s);
    }
    // Reads without a condition and so relies on there being one document. While yjbz is empty the
    // text ends in a space, as in "2820 0 ".
    static QString document()
    {
        const QVariantMap r = db().row(u"select htprice, yjprice, yjbz from ry_zdd"_s);
        return money(r.value(u"htprice"_s)) + u" "_s + money(r.value(u"yjprice"_s)) + u" "_s + r.value(u"yjbz"_s).toString();
    }
};

// The items as SetUp leaves them: nothing received, and the unpaid amount equal to the contract
// amount.
const QString kUntouched = u"01-10 未结清 0 0 1020 1020 0 0 | 02-10 未结清 0 0 800 800 0 0 | 03-10 未结清 0 0 1000 1000 0 0"_s;

TEST_F(RentMoney, CasesLeaveItemsReceiptsAndDocument)
{
    // An act gets the fixture and may call it several times; the three texts describe the state
    // after the last call.
    struct Case {
        const char *name;
        std::function<void(RentMoney &)> act;
        QString items;
        QString receipts;
        QString document;
    };
    const QList<Case> cases{
        {"settle 1020 on a rent invoice",
         [](RentMoney &t) { EXPECT_EQ(t.settle({u"2026-01-10"_s}), 1); },
         u"01-10 已结清 1020 1020 0 1020 0 180.03 | 02-10 未结清 0 0 800 800 0 0 | 03-10 未结清 0 0 1000 1000 0 0"_s,
         u"租金 01-10 1020 1020 0"_s, u"2820 0 "_s},
        {"late fee and remission in fen, tax paid elsewhere",
         [](RentMoney &t) {
             // Tax paid elsewhere uses a much lower rate: 1010.25 leaves a tax of 1.01, where the
             // first case has 180.03 on 1020.
             CollectionHeader h = t.header();
             h.taxElsewhere = true;
             t.settle({u"2026-03-10"_s}, [](SettlementLine &l) {
                 // 1000 + 10.5 - 0.25 = 1010.25. Both totals are set by hand because line() worked
                 // them out before the edit.
                 l.zprice = u"10.5"_s;
                 l.jmprice = u"0.25"_s;
                 l.hsprice = l.ysje = u"1010.25"_s;
             }, h);
         },
         u"01-10 未结清 0 0 1020 1020 0 0 | 02-10 未结清 0 0 800 800 0 0 | 03-10 已结清 1010.25 1010.25 0 1000 0 1.01"_s,
         u"租金 03-10 1010.25 1010.25 0"_s, u"2820 0 "_s},
        {"a deposit on the document",
         [](RentMoney &t) {
             CollectionHeader h = t.header(u"002 押金"_s);
             h.amount = u"500.5"_s;
             // Only the deposit changes the document: yjprice becomes 500.5 and yjbz 1. The state
             // passed last is loaded just before, so it matches the stored one.
             EXPECT_EQ(RecordOneOffPayment(db(), t.clerk(), t.scope(), h, LoadOneOffState(db(), t.scope(), h.djh)),
                       u"押金收取完成！"_s);
         },
         kUntouched, u"押金 002 500.5 500.5 0"_s, u"2820 500.5 1"_s},
        {"a kind typed by hand: a receipt alone",
         [](RentMoney &t) {
             CollectionHeader h = t.header(u"006 杂费"_s);
             h.amount = u"20"_s;
             // A kind without a place on the document returns an empty message and leaves yjprice
             // and yjbz alone.
             EXPECT_EQ(RecordOneOffPayment(db(), t.clerk(), t.scope(), h, LoadOneOffState(db(), t.scope(), h.djh)), QString());
         },
         kUntouched, u"杂费 006 20 20 0"_s, u"2820 0 "_s},
        {"payments of 300 and 200 on 800",
         [](RentMoney &t) { t.pay(u"2026-02-10"_s, {u"300"_s, u"200"_s}); },
         u"01-10 未结清 0 0 1020 1020 0 0 | 02-10 未结清 0 500 300 800 0 0 | 03-10 未结清 0 0 1000 1000 0 0"_s,
         u"租金 02-10 300 800 500 | 租金 02-10 200 800 300"_s, u"2820 0 "_s},
        {"an item paid in parts settles without a new receipt, its receipts owe the late fee",
         [](RentMoney &t) {
             // The payments leave receipts owing 800 - 300 = 500 and 500 - 200 = 300. Settling
             // with a late fee of 10 raises the due amount to 810, so the same two receipts then
             // owe 510 and 310.
             t.pay(u"2026-02-10"_s, {u"300"_s, u"200"_s});
             t.settle({u"2026-02-10"_s}, [](SettlementLine &l) {
                 l.zprice = u"10"_s;
                 // The whole 810 is entered, not just the 310 still open; the item ends with 810
                 // received and nothing unpaid.
                 l.hsprice = l.ysje = u"810"_s;
             });
         },
         u"01-10 未结清 0 0 1020 1020 0 0 | 02-10 已结清 810 810 0 800 0 142.97 | 03-10 未结清 0 0 1000 1000 0 0"_s,
         u"租金 02-10 300 810 510 | 租金 02-10 200 810 310"_s, u"2820 0 "_s},
        {"two adjustments: the second replaces the first, the contract moves by the difference",
         [](RentMoney &t) {
             // The first call adds 100 to two items: 2820 + 200 = 3020. The second puts 50.5 in
             // place of March's 100, so the contract falls by 49.5 to 2970.5. The unpaid amounts
             // stay at 800 and 1000, since an adjustment changes tprice and zhtprice only.
             t.adjust({u"2026-02-10"_s, u"2026-03-10"_s}, u"100"_s);
             t.adjust({u"2026-03-10"_s}, u"50.5"_s);
         },
         u"01-10 未结清 0 0 1020 1020 0 0 | 02-10 未结清 0 0 800 900 100 0 | 03-10 未结清 0 0 1000 1050.5 50.5 0"_s, {},
         u"2970.5 0 "_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already run SetUp once for the test. Running it again per case works only
        // as long as the base SetUp clears the earlier rows; otherwise the texts would list more
        // than three items.
        SetUp();
        c.act(*this);
        EXPECT_EQ(items(), c.items);
        EXPECT_EQ(receipts(), c.receipts);
        EXPECT_EQ(document(), c.document);
    }
}

TEST_F(RentMoney, RefusalsWriteNothing)
{
    struct Case {
        const char *name;
        std::function<void(RentMoney &)> act;
        QString message;
    };
    const QList<Case> cases{
        {"a total that does not add up",
         [](RentMoney &t) {
             // Adds a late fee of 5 and leaves the total: 1020 + 5 is not 1020.
             t.settle({u"2026-01-10"_s, u"2026-02-10"_s}, [](SettlementLine &l) { l.zprice = u"5"_s; });
         },
         u"应收租金+滞纳金+调整额-减免=合计"_s},
        {"an amount of three decimals",
         [](RentMoney &t) {
             // The total no longer adds up here either, but the message is about the decimals, so
             // the form of an amount is judged before the sum.
             t.settle({u"2026-01-10"_s}, [](SettlementLine &l) { l.jmprice = u"0.125"_s; });
         },
         u"减免不是有效的金额：0.125（最多2位小数）"_s},
        // the first item is written before the second's note is found too long
        {"a failure at the second item",
         [](RentMoney &t) {
             t.settle({u"2026-01-10"_s, u"2026-02-10"_s}, [](SettlementLine &l) {
                 // Picks February by the price text money() produced. Its note is one character
                 // over the limit of 500, while January's line stays valid.
                 if (l.price == u"800"_s)
                     l.bz = QString(501, u'长');
             });
         },
         u"备注不能超过500个字符（现有501个字符）"_s},
        {"a one-off payment without a document",
         [](RentMoney &t) {
             CollectionHeader h = t.header(u"003 保证金"_s);
             // Clears the number after header() has filled it in; the amount is valid, so only the
             // missing lease can be the reason.
             h.djh.clear();
             h.amount = u"100"_s;
             RecordOneOffPayment(db(), t.clerk(), t.scope(), h, {});
         },
         u"请选择租赁单号！"_s},
        {"items settled by another workstation since they were listed",
         [](RentMoney &t) {
             SettlementRequest request;
             request.header = t.header();
             request.loaded = CollectableRentItems(db(), t.scope(), djh());
             // Only January is to be settled, but March is the item changed next. The refusal
             // shows that the whole loaded list is compared with the stored rows, not just the
             // submitted lines.
             request.lines << line(request.loaded.first());
             db().execute(u"update zdzjmx set start='已结清' where jkqx='2026-03-10'"_s);
             SettleRent(db(), t.clerk(), t.scope(), request);
             db().execute(u"update zdzjmx set start='未结清'"_s);
         },
         u"数据已被其他操作员修改，请重新调出后再修改。"_s},
        {"part payments of an amount that is no money",
         [](RentMoney &t) { t.pay(u"2026-02-10"_s, {u"300"_s, u"三百"_s}); }, u"收款金额不是有效的金额：三百"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const Refusal refusal = quorin::test::RefusalOf([&] { c.act(*this); });
        EXPECT_EQ(refusal.message(), c.message);
        // In the case of the other workstation the act itself sets March to settled, so the items
        // can't equal the untouched text. Receipts and document are compared there all the same.
        if (c.message != u"数据已被其他操作员修改，请重新调出后再修改。"_s)
            EXPECT_EQ(items(), kUntouched);
        EXPECT_EQ(receipts(), QString());
        EXPECT_EQ(document(), u"2820 0 "_s);
    }
}

TEST_F(RentMoney, SavingNoPartPaymentsEmptiesTheItemsReceiptsAndOtherItemsOfTheDeadlineKeepTheirs)
{
    // A second item due on the same day. It gets the higher id, so itemId() still returns the
    // seeded one of 800.
    assets::test::InsertRow(db(), u"zdzjmx"_s,
                            {{u"djh"_s, djh()}, {u"start"_s, u"未结清"_s}, {u"jkqx"_s, u"2026-02-10"_s}, {u"price"_s, 50},
                             {u"zhtprice"_s, 50}, {u"wsje"_s, 50}, {u"ysje"_s, 0}});
    const QString first = db().scalar(u"select min(id) from zdzjmx where jkqx='2026-02-10'"_s).toString();
    pay(u"2026-02-10"_s, {u"300"_s});
    // 800 - 300 = 500 is left on the first item, and the item of 50 is unchanged: payments go by
    // item id, not by deadline.
    EXPECT_EQ(count(u"zdzjmx"_s, u"ysje=300 and wsje=500"_s), 1);
    EXPECT_EQ(count(u"zdzjmx"_s, u"price=50 and ysje=0 and wsje=50"_s), 1);
    // saved again with no line: the receipts go, the item owes everything again
    ItemPaymentsRequest request;
    request.djh = djh();
    request.itemId = first;
    request.jkqx = u"2026-02-10"_s;
    request.due = u"800"_s;
    // Holds the receipt of 300 just saved. The empty set of lines is accepted because this list
    // matches what is stored.
    request.loaded = ItemPayments(db(), session.unitScope(), djh(), first);
    const ItemPaymentTotals totals = SaveItemPayments(db(), session, session.unitScope(), request);
    EXPECT_DOUBLE_EQ(totals.received, 0);
    EXPECT_DOUBLE_EQ(totals.unpaid, 800);
    EXPECT_EQ(count(u"zjskmx"_s), 0);
    // The id is bound as a number to suit the column, though requests carry it as text.
    EXPECT_EQ(count(u"zdzjmx"_s, u"id=? and ysje=0 and wsje=800"_s, {first.toLongLong()}), 1);
}

TEST_F(RentMoney, ItemStateTellsWhatWasReceived)
{
    const QVariantMap item{{u"start"_s, u"未结清"_s}, {u"price"_s, 800.0}};
    EXPECT_EQ(ItemStateText(item, 0), u"未结清"_s);
    // 800 - 500.5 = 299.5. With nothing received, the stored state is shown as it is; with the
    // full price received, a closing note is added.
    EXPECT_EQ(ItemStateText(item, 500.5), u"已结过500.5元，未结清299.5元"_s);
    EXPECT_EQ(ItemStateText(item, 800), u"已结过800元，未结清0元      该记录租金已全部收取完成，请选择入库！"_s);
}

}  // namespace
}  // namespace quorin::leases

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

// A settlement's tax is money: its rate of the total rounded to the fen on the exact product, half
// a fen away from zero.
TEST(RentTax, IsTheRateOfTheTotalInWholeFen)
{
    // On a rent invoice 1020 x 17.65% is exactly 180.03, and 50 gives 8.825, which rounds away
    // from zero to 8.83, or -8.83 for -50. Paid elsewhere, 15 x 0.1% = 0.015 becomes 0.02. An
    // invoice kind without a rate gives 0.
    const struct { double total; const char16_t *kind; bool elsewhere; double tax; } cases[] = {
        {15, u"房租发票", true, 0.02},   {50, u"房租发票", false, 8.83},   {50, u"服务性发票", false, 2.78},
        {1020, u"房租发票", false, 180.03}, {-50, u"房租发票", false, -8.83}, {1000, u"其他", false, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SettlementTax(c.total, QString::fromUtf16(c.kind), c.elsewhere), c.tax) << c.total;
}

TEST(RentReceipt, AmountFillsEightBoxesFromHundredThousandsToFen)
{
    // The total is written in fen and filled with zeros to eight digits: 1200 yuan are 120000 fen,
    // so 00120000. 999999.99 fills every box; 1000000 would need a ninth and is refused.
    const struct {
        const char *total;
        const char *boxes;     // 拾万 … 分, joined
        const char16_t *refusal;
    } cases[] = {
        {"1200", "00120000", u""},
        {"1234.56", "00123456", u""},
        {"999999.99", "99999999", u""},
        {"1000000", "", u"合计1000000超出收据的金额格（最多999999.99元），不能打印。"},
        {"12a", "", u"合计不是有效的金额：12a"},
    };
    for (const auto &c : cases) {
        const ReceiptPrint print{u"2026-02-01"_s, u"王五"_s, u"0"_s, u"001 租金"_s, QString::fromLatin1(c.total)};
        // An empty refusal text marks a total that can be printed; its first character is then the
        // terminating zero.
        if (*c.refusal) {
            EXPECT_EQ(quorin::test::RefusalOf([&] { ReceiptDocument(print); }).message(), QString::fromUtf16(c.refusal));
            // A refused total yields no document, so the checks of page size and boxes don't
            // apply.
            continue;
        }
        const report::LaidOutDocument receipt = ReceiptDocument(print);
        EXPECT_EQ(receipt.pageSizeMm, QSizeF(210, 130)) << "the receipt's own slip";
        const QStringList texts = receipt.texts(0);
        // the boxes, then the empty foreign-currency cell
        EXPECT_EQ(texts.mid(texts.size() - 9, 8).join(QString()), QString::fromLatin1(c.boxes)) << c.total;
    }
}

}  // namespace
}  // namespace quorin::leases
