// Book disposals on both engines: a part and the rest of a batch card and their undo, the value the
// clerk overwrites, the refusals, and the disposal query's criteria, totals and prints.

#include <gtest/gtest.h>

#include "BooksDb.h"
#include "PrintedCells.h"
#include "assets/books/logic/BookDisposal.h"
#include "assets/books/logic/BookDisposalQuery.h"
#include "core/data/Refusal.h"
#include "core/data/Units.h"
#include "core/util/Text.h"

namespace quorin::books::test {

namespace {

// Each test stores cards, takes them through a disposal and reads both tables back. A disposal
// writes a bookslose row and lowers num and total on the card, while kc_num and kc_total keep
// their first values; the row's id is the handle that an undo needs. The query tests work on the
// same rows through a stored choice of units, which has to be filled before a list, a total or a
// print reads it.
class BookDisposal : public BooksDb {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the delete already works on the database. Clearing
        // lsh gives each test the same start.
        BooksDb::SetUp();
        db().execute(QStringLiteral("delete from lsh"));
    }

    // A form that passes every check, so a test can spoil one field and know which refusal to
    // expect. The appraisal text is left unset, which the first test sees stored as a pgje of 0.
    static assets::DisposalInput input(const QString &manner = QStringLiteral("报损"))
    {
        assets::DisposalInput i;
        i.manner = manner;
        i.account = QStringLiteral("办公室");
        i.fileno = QStringLiteral("批2024-1");
        i.optiondate = QStringLiteral("2008-05-06");
        i.abstract = QStringLiteral("图书报损");
        return i;
    }

    // Dereferences the result unchecked, so the id must belong to a card that LoadPickedBook finds
    // in the session's unit scope.
    QVariantMap picked(int id) const { return *LoadPickedBook(db(), session.unitScope(), id); }

    // Loads the card afresh on each call, so a second disposal starts from the copies the first
    // one left. The amount is text, as a clerk types it, and the returned id is the one
    // UndoBookDisposal takes.
    int dispose(int id, int count, const QString &amount, const QString &manner = QStringLiteral("报损"))
    {
        return DisposeBook(db(), session, session.unitScope(), picked(id), count, amount, input(manner));
    }

    // Reads by id alone, with no filter on unit or state, so a card can still be inspected once
    // the lookup has stopped listing it.
    QVariantMap card(int id) const { return db().row(QStringLiteral("select * from books where id=?"), {id}); }

    // Gives an empty text when nothing was refused, which then fails against the expected message.
    // Exceptions other than Refusal pass through to the test.
    QString refusalOf(const std::function<void()> &call) const
    {
        try {
            call();
        } catch (const Refusal &r) {
            return r.message();
        }
        return {};
    }

    // A batch card of 10 copies worth 1000 (unit price 100), bought in 2003.
    int batchCard() const
    {
        // The price times the copies equals the total, 100 x 10 = 1000, so expected amounts follow
        // by hand. The purchase date feeds the years used in the detail table, and field4 is the
        // text that a disposal carries over to office_2.
        return storeBook(QStringLiteral("20030001"), QStringLiteral("U1"),
                         {{"num", 10}, {"kc_num", 10}, {"price", 100.0}, {"total", 1000.0}, {"kc_total", 1000.0},
                          {"buydate", QStringLiteral("2003-04-01")}, {"field4", QStringLiteral("二级一")}});
    }
};

// The card goes from 10 copies worth 1000 to 7 worth 700, then to 0, back to 3 worth 300 and
// finally to 10 worth 1000. The undos run in the order of the disposals, not in reverse, so each
// must add back its own row's figures instead of restoring an earlier picture of the card.
TEST_F(BookDisposal, APartAndTheRestOfABatchCardAndTheirUndo)
{
    const int id = batchCard();
    // Three copies at 100 each; the proposal is text with two decimals.
    EXPECT_EQ(ProposedDisposalAmount(picked(id), 3), QStringLiteral("300.00"));
    const int first = dispose(id, 3, QStringLiteral("300.00"));
    QVariantMap row = db().row(QStringLiteral("select * from bookslose where id=?"), {first});
    EXPECT_EQ(row.value("num").toInt(), 3);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 100);
    EXPECT_DOUBLE_EQ(row.value("total").toDouble(), 300);
    EXPECT_EQ(row.value("office_2").toString(), QStringLiteral("二级一"));
    EXPECT_EQ(row.value("state").toString(), QStringLiteral("报损"));
    EXPECT_EQ(row.value("dwbm").toString(), QStringLiteral("U1"));
    EXPECT_EQ(row.value("optioner").toString(), session.CurUserName);
    EXPECT_DOUBLE_EQ(row.value("pgje").toDouble(), 0);
    QVariantMap held = card(id);
    EXPECT_EQ(held.value("num").toInt(), 7);
    EXPECT_DOUBLE_EQ(held.value("total").toDouble(), 700);
    EXPECT_EQ(held.value("state").toString(), QStringLiteral("0"));
    // The disposal leaves these two alone: they keep the 10 copies and 1000 the card came with,
    // beside the 7 and 700 still held.
    EXPECT_EQ(held.value("kc_num").toInt(), 10);
    EXPECT_DOUBLE_EQ(held.value("kc_total").toDouble(), 1000);

    // the rest, written 调拔 on the form, disposes of the card, which is no longer found
    const int rest = dispose(id, 7, QStringLiteral("700"), QStringLiteral("调拔"));
    held = card(id);
    EXPECT_EQ(held.value("num").toInt(), 0);
    EXPECT_DOUBLE_EQ(held.value("total").toDouble(), 0);
    EXPECT_EQ(held.value("state").toString(), QStringLiteral("1"));
    EXPECT_EQ(db().scalar(QStringLiteral("select state from bookslose where id=?"), {rest}).toString(), QStringLiteral("调拨"));
    // The card's number does begin with 2003, so the empty result comes from its state and not
    // from the search text.
    EXPECT_TRUE(BookDisposalCandidates(db(), session.unitScope(), BookLookup::Number, QStringLiteral("2003")).isEmpty());

    // undoing the first while the card is disposed of brings it back in use with those copies
    UndoBookDisposal(db(), session, first);
    held = card(id);
    EXPECT_EQ(held.value("num").toInt(), 3);
    EXPECT_DOUBLE_EQ(held.value("total").toDouble(), 300);
    EXPECT_EQ(held.value("state").toString(), QStringLiteral("0"));
    UndoBookDisposal(db(), session, rest);
    held = card(id);
    EXPECT_EQ(held.value("num").toInt(), 10);
    EXPECT_DOUBLE_EQ(held.value("total").toDouble(), 1000);
    EXPECT_EQ(held.value("state").toString(), QStringLiteral("0"));
    // An undo removes its disposal row as well as correcting the card.
    EXPECT_EQ(count(QStringLiteral("bookslose")), 0);
}

// The clerk writes 250 where 300 would be proposed: the card keeps 1000 - 250 = 750, and the undo
// gives back the same 250. Going by the unit price instead would end at 750 + 300 = 1050.
TEST_F(BookDisposal, AnOverwrittenAmountIsWhatTheCardLoses)
{
    const int id = batchCard();
    const int d = dispose(id, 3, QStringLiteral("250"));
    EXPECT_DOUBLE_EQ(card(id).value("total").toDouble(), 750);
    UndoBookDisposal(db(), session, d);
    EXPECT_DOUBLE_EQ(card(id).value("total").toDouble(), 1000);
}

TEST_F(BookDisposal, RefusedDisposalsWriteNothing)
{
    const int id = batchCard();
    const int missing = storeBook(QStringLiteral("20030002"), QStringLiteral("U1"),
                                  {{"state", QStringLiteral("2")}, {"account", QStringLiteral("有帐无物(盘亏)")}});
    // Each of these copies of the valid form has a single field spoilt, so only one check can be
    // the cause of the refusal.
    assets::DisposalInput noAccount = input();
    noAccount.account.clear();
    assets::DisposalInput noFile = input();
    noFile.fileno.clear();
    assets::DisposalInput badAppraisal = input();
    badAppraisal.pgjeText = QStringLiteral("abc");
    // The exact message shows which check stopped the call. Asking for 11 copies of a card that
    // holds 10 is paired with a valid amount, so only the count can be at fault; "1x" must be
    // refused, not read as 1.
    const struct {
        const char *caseName;
        std::function<void()> call;
        const char16_t *message;
    } cases[] = {
        {"no card", [&] { DisposeBook(db(), session, session.unitScope(), {}, 1, QStringLiteral("1"), input()); }, u"请先定位要处置的图书！"},
        {"no receiving department", [&] { DisposeBook(db(), session, session.unitScope(), picked(id), 1, QStringLiteral("1"), noAccount); },
         u"请选择回收部门！"},
        {"no approval number", [&] { DisposeBook(db(), session, session.unitScope(), picked(id), 1, QStringLiteral("1"), noFile); },
         u"请输入批文号！"},
        {"a stocktaking loss", [&] { dispose(missing, 1, QStringLiteral("1")); }, u"盘盈/盘亏资产，不能作处置！"},
        {"more than held", [&] { dispose(id, 11, QStringLiteral("1")); }, u"报损数量不能大于现存数量"},
        {"appraisal no amount", [&] { DisposeBook(db(), session, session.unitScope(), picked(id), 1, QStringLiteral("1"), badAppraisal); },
         u"输入金额有误!"},
        {"amount no amount", [&] { dispose(id, 1, QStringLiteral("1x")); }, u"输入金额有误!"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(refusalOf(c.call), QString::fromUtf16(c.message)) << c.caseName;
    // Looked at once after all the cases, so a row written by any one of them would show here, as
    // would a card that lost copies.
    EXPECT_EQ(count(QStringLiteral("bookslose")), 0);
    EXPECT_EQ(card(id).value("num").toInt(), 10);
}

TEST_F(BookDisposal, TheLookupListsTheCurrentUnitsLiveCards)
{
    // The batch card is stored without a name of its own, so the search for 红 meets the fixture's
    // default title. The other two cards share that title and drop out for their unit and their
    // state.
    batchCard();
    storeBook(QStringLiteral("20030003"), QStringLiteral("U2"));
    storeBook(QStringLiteral("20030004"), QStringLiteral("U1"), {{"state", QStringLiteral("1")}});
    QStringList found;
    for (const QVariantMap &row : BookDisposalCandidates(db(), session.unitScope(), BookLookup::Title, QStringLiteral("红")))
        found << row.value(QStringLiteral("code")).toString();
    EXPECT_EQ(found, QStringList{QStringLiteral("20030001")});
}

// Tests belong to the fixture they name, so deriving from BookDisposal reuses its helpers and
// set-up without running its tests again.
class BookDisposalQuery : public BookDisposal {
protected:
    ScratchRun chosen;   // the window's choice of units
    // Copies chosen as it stands at the moment of the call, so the units must have been selected
    // before; a choice already in the argument is overwritten.
    BookDisposalConditions withChoice(BookDisposalConditions c = {}) const
    {
        c.chosen = chosen;
        return c;
    }
    // Selects the units first, because the list reads the choice that this stores. Each entry
    // joins number and amount, such as "A3/30.5", so one comparison covers both.
    QStringList listed(const BookDisposalConditions &c)
    {
        SelectBookDisposalUnits(db(), session, QStringLiteral("U1"), c, chosen);
        QStringList codes;
        for (const QVariantMap &row : BookDisposalList(session, session.unitScopeOfVisibleUnits(), withChoice(c)).rows(db()))
            codes << row.value(QStringLiteral("code")).toString() + QLatin1Char('/') + NumberText(row.value(QStringLiteral("total")).toDouble());
        return codes;
    }
};

TEST_F(BookDisposalQuery, TheCriteriaKeepTheirDisposals)
{
    // The amounts 30, 30.5, 300 and 3000 begin alike, so a match on the leading text would list
    // too many. The dates lie on both sides of the year's start and of the end of September.
    for (const auto &[number, value, date] : {std::tuple{"A1", 300.0, "2008-01-05"}, std::tuple{"A2", 30.0, "2008-09-30"},
                                              std::tuple{"A3", 30.5, "2008-10-01"}, std::tuple{"A4", 3000.0, "2007-12-31"}}) {
        storeBook(QString::fromLatin1(number));
        storeDisposal(QString::fromLatin1(number), 1, value, QStringLiteral("报废"), QString::fromLatin1(date));
    }
    // another unit's disposal is not listed
    storeBook(QStringLiteral("B1"), QStringLiteral("U9"));
    // Its amount of 30 and its date in February 2008 would meet both the value and the month
    // criteria below, so a leak between units would show in either.
    storeDisposal(QStringLiteral("B1"), 1, 30.0, QStringLiteral("报废"), QStringLiteral("2008-02-02"));

    EXPECT_EQ(listed({}), (QStringList{"A1/300", "A2/30", "A3/30.5", "A4/3000"}));
    BookDisposalConditions value;
    value.value = QStringLiteral("30");
    EXPECT_EQ(listed(value), QStringList{"A2/30"});
    BookDisposalConditions months;
    // The start of a date as text: it takes the months 01 to 09 of 2008, so 2008-09-30 is in while
    // 2008-10-01 and 2007-12-31 are out.
    months.optiondate = QStringLiteral("2008-0");
    EXPECT_EQ(listed(months), (QStringList{"A1/300", "A2/30"}));
    BookDisposalConditions sold;
    sold.manner = QStringLiteral("出售");
    EXPECT_TRUE(listed(sold).isEmpty());
    BookDisposalConditions bad;
    bad.value = QStringLiteral("3o");
    EXPECT_THROW(listed(bad), Refusal);

    // Works on the choice left by the earlier calls of listed. A1 and A2 give 1 + 1 copies and 300
    // + 30 = 330.
    const BookDisposalTotals totals = BookDisposalTotalsOf(db(), session, session.unitScopeOfVisibleUnits(), withChoice(months));
    EXPECT_EQ(totals.text(), QStringLiteral("合计数量：2   合计金额：330"));
}

TEST_F(BookDisposalQuery, TheDetailTableAndTheWriteOffSheets)
{
    db().execute(QStringLiteral("update department set name='第一中学', state1='1'"));
    const int id = batchCard();
    dispose(id, 3, QStringLiteral("300"));
    // The update has no condition, so it must run before the next disposal is stored; that way
    // only the batch card's row gets these values.
    db().execute(QStringLiteral("update bookslose set classifyno='851101', pgje=20, czje=10"));
    // a disposal whose card was deleted since
    storeDisposal(QStringLiteral("20039999"), 1, 5.0, QStringLiteral("报废"), QStringLiteral("2008-06-01"), {{"dwbm", QStringLiteral("U1")}});

    // The function in the argument runs before the table is built and fills chosen, which the
    // write-off sheets below use again.
    const report::LaidOutDocument table = BookDisposalDetailTable(db(), session, session.unitScopeOfVisibleUnits(), [&] {
        BookDisposalConditions none;
        SelectBookDisposalUnits(db(), session, QStringLiteral("U1"), none, chosen);
        return withChoice(none);
    }());
    const QString text = table.toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("行政事业单位国有资产处置情况明细表")));
    EXPECT_TRUE(text.contains(QStringLiteral("编制单位：第一中学")));
    const QStringList all = table.allTexts();
    EXPECT_TRUE(all.contains(QStringLiteral("图    书")));
    EXPECT_TRUE(all.contains(QStringLiteral("2003-04-01")));
    EXPECT_TRUE(all.contains(QStringLiteral("5")));   // years used: 2008 less 2003
    EXPECT_TRUE(all.contains(QStringLiteral("办公室")));
    EXPECT_TRUE(all.contains(QStringLiteral("合   计")));

    const report::LaidOutDocument sheets = BookWriteOffSheets(db(), session, session.unitScopeOfVisibleUnits(), withChoice());
    // One sheet per disposal, the one without a card included. The heading says 报废 on both,
    // although the batch card's disposal was entered as 报损.
    EXPECT_EQ(sheets.allTexts().count(QStringLiteral("第一中学报废固定资产核销单")), 2);
    EXPECT_TRUE(sheets.toPlainText().contains(QStringLiteral("办公室")));
    EXPECT_TRUE(sheets.toPlainText().contains(QStringLiteral("册")));
    EXPECT_EQ(assets::test::ValuesBeside(sheets, QStringLiteral("分类号")).value(0), QStringLiteral("851101"));
    EXPECT_EQ(assets::test::ValuesBeside(sheets, QStringLiteral("规格型号")).value(0), QStringLiteral("/"));
}

}  // namespace

}  // namespace quorin::books::test
