// The book register's saves on both engines: the number proposals, batch cards and single items
// with their numbers, the funding check, the department of the unit, the modification with its
// change record, renumbering and the figures of a partly disposed card, and the searches that
// keep to the current unit.

#include <QDate>
#include <gtest/gtest.h>

#include "BooksDb.h"
#include "assets/books/logic/BookRegister.h"
#include "assets/common/logic/CardStore.h"
#include "core/data/Refusal.h"

namespace quorin::books::test {

namespace {

// Checks what reaches the database when book cards are saved, changed, deleted and searched, by
// reading the rows back after each call. A test builds a card with typed(), alters single texts,
// hands it to InsertBooks, SaveBooksAs or UpdateBook, and then looks at it through stored() or
// counts rows. A change or deletion first needs the card from LoadBook, because the loaded values
// are passed along with the call. Refusals are thrown, and refusalOf() turns them into text, so a
// test can compare the message and then check that no card was written.
class BookRegister : public BooksDb {
protected:
    // GoogleTest builds a new fixture object for each test, so the year is read once per test and
    // prefixes the numbers made in it: year plus 0001 gives an eight-character number.
    QString year = QDate::currentDate().toString(QStringLiteral("yyyy"));

    // A card as the register's fields hold it: title, number, 2 copies for the amount, department
    // 00001, condition 在用, the whole amount under the fiscal appropriation.
    BookSave typed(const QString &number, const QString &amount, int quantity = 2, BookEntry kind = BookEntry::Batch) const
    {
        BookSave save;
        save.kind = kind;
        // The keys are column names. The amount goes into both total and caizxjfly, so the funds
        // match it from the start; a test that alters one of the two has to alter the other,
        // unless it wants the funding refusal.
        save.texts = {{"code", number},           {"name", QStringLiteral("水浒传")}, {"num", QString::number(quantity)},
                      {"total", amount},          {"office", QStringLiteral("00001.办公室")},
                      {"account", QStringLiteral("在用")}, {"classify", QStringLiteral("中文图书")},
                      {"mode", QStringLiteral("购置")}, {"caizxjfly", amount}, {"classifyno", QStringLiteral("851101")},
                      {"buydate", QStringLiteral("2024-05-06")}, {"optiondate", QStringLiteral("2024-05-06")}};
        return save;
    }

    // Gives an empty string when the call goes through, so comparing with a message also fails if
    // nothing was refused. Only Refusal is caught; any other exception leaves the helper and fails
    // the test.
    QString refusalOf(const std::function<void()> &call) const
    {
        try {
            call();
        } catch (const Refusal &r) {
            return r.message();
        }
        return {};
    }

    // Looks the card up by number alone, without the unit, so it suits tests in which a single
    // unit holds that number. A missing card shows as an empty map.
    QVariantMap stored(const QString &number) const
    {
        return db().row(QStringLiteral("select * from books where code=?"), {number});
    }
};

// The serial is compared as a number, not as text: 012 counts as 12 and leads to 0013. Four digits
// are the least width, not a limit, so 9999 is followed by 10000.
TEST_F(BookRegister, TheProposalIsTheYearsHighestNumberOfEveryUnitPlusOne)
{
    const struct {
        const char *caseName;
        QStringList stored;   // serials after the year, of unit U1 unless they name U2 after a '/'
        const char *proposed;
    } cases[] = {
        {"no card this year", {}, "0001"},
        {"…0012", {"0012", "0003"}, "0013"},
        {"…012, seven characters", {"012"}, "0013"},
        {"…A001, no serial of digits", {"A001"}, "0001"},
        {"…9999, five digits next", {"9999"}, "10000"},
        {"another unit's higher number", {"0003", "0050/U2"}, "0051"},
    };
    for (const auto &c : cases) {
        // The cases share one database, so each starts from an empty table. Otherwise the 9999 of
        // one case would still be the highest when a later one expects 0051.
        db().execute(QStringLiteral("delete from books"));
        // If the serial 77 of this card were counted, the case without cards would propose 0078
        // instead of 0001.
        storeBook(QStringLiteral("19990077"));   // another year's cards do not count
        for (const QString &s : c.stored) {
            // "0050/U2" gives the serial 0050 and the unit U2; "0012" has no second part, so the
            // unit falls back to U1.
            const QStringList parts = s.split(QLatin1Char('/'));
            storeBook(year + parts.at(0), parts.value(1, QStringLiteral("U1")));
        }
        EXPECT_EQ(ProposeBookNumber(db()), year + QString::fromLatin1(c.proposed)) << c.caseName;
    }
}

// For single items the amount typed is the price of one copy. Quantity 3 at 25 therefore gives
// three rows of quantity 1 and total 25, not one row of 75, and the numbers run on from the one
// typed.
TEST_F(BookRegister, ThreeSingleItemsAreNumberedOnWithTheirOwnFigures)
{
    InsertBooks(db(), session, typed(year + QStringLiteral("0005"), QStringLiteral("25"), 3, BookEntry::SingleItems));
    for (const char *serial : {"0005", "0006", "0007"}) {
        const QVariantMap row = stored(year + QString::fromLatin1(serial));
        // An assertion that ends the test, since the checks below would only repeat the failure on
        // an empty row.
        ASSERT_FALSE(row.isEmpty()) << serial;
        EXPECT_EQ(row.value("num").toInt(), 1);
        EXPECT_EQ(row.value("kc_num").toInt(), 1);
        EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 25);
        EXPECT_DOUBLE_EQ(row.value("total").toDouble(), 25);
        EXPECT_DOUBLE_EQ(row.value("kc_total").toDouble(), 25);
        // The unit, class6, optioner, officecode and jiazlx are not among the typed texts, so they
        // must be filled in while the card is stored. The officecode is the part of the office
        // text before the dot.
        EXPECT_EQ(row.value("dwbm").toString(), QStringLiteral("U1"));
        EXPECT_EQ(row.value("class6").toString(), QStringLiteral("05"));
        EXPECT_EQ(row.value("optioner").toString(), session.CurUserName);
        EXPECT_EQ(row.value("office").toString(), QStringLiteral("00001.办公室"));
        EXPECT_EQ(row.value("officecode").toString(), QStringLiteral("00001"));
        EXPECT_EQ(row.value("jiazlx").toString(), QStringLiteral("原值"));
    }
    EXPECT_EQ(count(QStringLiteral("books")), 3);
}

// The last eight characters are read as a number, raised by one and padded to eight digits, while
// anything before them is kept: X20240009 splits into X and 20240009 and becomes X20240010. Text
// that is no number gives no value.
TEST_F(BookRegister, SingleItemNumbersStepByTheirLastEightCharacters)
{
    EXPECT_EQ(NextSingleBookNumber(QStringLiteral("123")), QStringLiteral("00000124"));
    EXPECT_EQ(NextSingleBookNumber(QStringLiteral("X20240009")), QStringLiteral("X20240010"));
    // One more would need a ninth digit, so the number comes back unchanged. A caller cannot take
    // it for granted that the result differs from what it passed in.
    EXPECT_EQ(NextSingleBookNumber(QStringLiteral("99999999")), QStringLiteral("99999999"));
    EXPECT_EQ(NextSingleBookNumber(QStringLiteral("ABC")), std::nullopt);

    // The first card keeps the number exactly as typed; padding begins with the second. That is
    // why 123 is followed by 00000124 and not by 124.
    InsertBooks(db(), session, typed(QStringLiteral("123"), QStringLiteral("10"), 2, BookEntry::SingleItems));
    EXPECT_EQ(count(QStringLiteral("books"), QStringLiteral("code in ('123', '00000124')")), 2);
}

// A round of single items is stored whole or not at all, even when the obstacle only turns up at a
// later number.
TEST_F(BookRegister, ARefusedRoundOfSingleItemsWritesNoCard)
{
    // a number that is no whole number is refused before anything is written; in a batch it is taken
    EXPECT_EQ(refusalOf([&] { InsertBooks(db(), session, typed(QStringLiteral("ABC"), QStringLiteral("10"), 2, BookEntry::SingleItems)); }),
              QStringLiteral("本系统图书编号必须为数字！"));
    EXPECT_EQ(count(QStringLiteral("books")), 0);
    InsertBooks(db(), session, typed(QStringLiteral("ABC"), QStringLiteral("10")));
    EXPECT_EQ(count(QStringLiteral("books"), QStringLiteral("code='ABC'")), 1);

    // the third round would take a number in use: none of the three is stored
    storeBook(year + QStringLiteral("0012"), QStringLiteral("U1"), {{"state", "1"}});
    // The numbers 0010 and 0011 are free and 0012 is held by a card with state 1, so such a card
    // still blocks its number.
    EXPECT_EQ(refusalOf([&] { InsertBooks(db(), session, typed(year + QStringLiteral("0010"), QStringLiteral("10"), 3, BookEntry::SingleItems)); }),
              QStringLiteral("该编号已经存在，请重新输入！"));
    // Only the batch card ABC is left to count, because the blocking card has state 1. Had the
    // first two rounds been kept, the count would be 3.
    EXPECT_EQ(count(QStringLiteral("books"), QStringLiteral("dwbm='U1' and state='0'")), 1);
}

// A batch is one row for all copies. The amount typed is the total, and the unit price is derived
// from it: 100 for 4 copies gives 25.
TEST_F(BookRegister, ABatchCardHoldsTheQuantityAndTheAmount)
{
    InsertBooks(db(), session, typed(year + QStringLiteral("0001"), QStringLiteral("100"), 4));
    const QVariantMap row = stored(year + QStringLiteral("0001"));
    EXPECT_EQ(row.value("num").toInt(), 4);
    EXPECT_EQ(row.value("kc_num").toInt(), 4);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 25);
    EXPECT_DOUBLE_EQ(row.value("total").toDouble(), 100);
    EXPECT_DOUBLE_EQ(row.value("kc_total").toDouble(), 100);
    EXPECT_EQ(row.value("state").toString(), QStringLiteral("0"));
    // the number is taken in the unit; another unit numbers its own books
    EXPECT_EQ(refusalOf([&] { InsertBooks(db(), session, typed(year + QStringLiteral("0001"), QStringLiteral("5"))); }),
              QStringLiteral("该编号已经存在，请重新输入！"));
    // U1 holds this number at this point, so the answer for U2 shows that the lookup is bound to
    // the unit passed in.
    EXPECT_FALSE(assets::CodeTaken(db(), BookCardTable(), QStringLiteral("U2"), year + QStringLiteral("0001")));
}

// The funds are compared with the typed amount, here 60 + 30 + 10 = 100. For single items the same
// comparison is made with the unit price and has its own message.
TEST_F(BookRegister, TheFundsMakeUpTheAmountOfANewCard)
{
    BookSave split = typed(year + QStringLiteral("0001"), QStringLiteral("100"));
    split.texts.insert("caizxjfly", QStringLiteral("60"));
    split.texts.insert("syjfly", QStringLiteral("30"));
    split.texts.insert("qitjfly", QStringLiteral("10"));
    InsertBooks(db(), session, split);
    EXPECT_DOUBLE_EQ(stored(year + QStringLiteral("0001")).value("syjfly").toDouble(), 30);

    BookSave outside = typed(year + QStringLiteral("0002"), QStringLiteral("100"));
    outside.texts.insert("caizxjfly", QString());
    // The full 100 is entered, but in syyswjfly, which does not count towards the sum. With
    // caizxjfly emptied the funds come to 0 against 100, and the card is refused.
    outside.texts.insert("syyswjfly", QStringLiteral("100"));
    EXPECT_EQ(refusalOf([&] { InsertBooks(db(), session, outside); }), QStringLiteral("金额应等于财政性资金+其他资金之和！"));
    outside.kind = BookEntry::SingleItems;   // the amount typed is then the unit price
    EXPECT_EQ(refusalOf([&] { InsertBooks(db(), session, outside); }), QStringLiteral("单价应等于财政性资金+其他资金之和！"));
    outside.kind = BookEntry::Batch;
    // a copy is not checked
    SaveBooksAs(db(), session, outside);
    // The first card and the copy. The two refused attempts before the copy left nothing behind,
    // so its number was still free.
    EXPECT_EQ(count(QStringLiteral("books")), 2);
}

// Each case spoils one text of a card that is otherwise complete, so the message can be traced to
// that text. The cases can share one number because none of them stores a card.
TEST_F(BookRegister, TheChecksComeInTheRegistersOrderAndWriteNothing)
{
    const struct {
        const char *column;
        const char16_t *text;
        const char16_t *message;
    } cases[] = {
        {"code", u"", u"请输入编号"},
        {"name", u"", u"请输入名称"},
        {"total", u"", u"请输入单价！"},
        {"total", u"12a", u"输入的单价无效！"},
        {"account", u"", u"请选择现状！"},
        // a department of another unit is none of this unit's
        {"office", u"00003.教务处", u"该部门号不存在，请重新输入!"},
    };
    for (const auto &c : cases) {
        BookSave save = typed(year + QStringLiteral("0001"), QStringLiteral("100"));
        save.texts.insert(QString::fromLatin1(c.column), QString::fromUtf16(c.text));
        EXPECT_EQ(refusalOf([&] { InsertBooks(db(), session, save); }), QString::fromUtf16(c.message)) << c.column;
    }
    // A copy skips the funding check but not the department check. Its message differs from the
    // one for a new card, so the two texts must not be merged.
    BookSave copy = typed(year + QStringLiteral("0001"), QStringLiteral("100"));
    copy.texts.insert("office", QStringLiteral("00003.教务处"));
    EXPECT_EQ(refusalOf([&] { SaveBooksAs(db(), session, copy); }), QStringLiteral("该单位号不存在，请重新输入!"));
    // Covers the refused inserts and the refused copy together.
    EXPECT_EQ(count(QStringLiteral("books")), 0);
}

// A save under a new number does two things to bdk: it adds one record of the change, and it moves
// the records already kept under the old number to the new one.
TEST_F(BookRegister, AChangeIsRecordedAndItsEarlierRecordsFollowANewNumber)
{
    const int id = storeBook(year + QStringLiteral("0001"), QStringLiteral("U1"), {{"num", 1}, {"kc_num", 1}, {"price", 100.0},
                                                                                   {"total", 100.0}, {"kc_total", 100.0}});
    insertRow(QStringLiteral("bdk"), {{"type", QStringLiteral("图书")}, {"classify", QStringLiteral("修改")},
                                      {"code", year + QStringLiteral("0001")}, {"dwbm", QStringLiteral("U1")},
                                      {"memo", QStringLiteral("earlier")}});
    // Loaded before the change, since these are the old values the record is drawn up from. The
    // result can be dereferenced unchecked only because the card was just stored in the session's
    // unit.
    const assets::CardValues loaded = *LoadBook(db(), session.unitScope(), id);
    BookSave save = typed(year + QStringLiteral("0101"), QStringLiteral("120"), 1);
    // The name, number and amount change, and so do the custodian, both dates and the mode. Only
    // the first three appear in the memo, which the line count below depends on.
    save.texts.insert("name", QStringLiteral("新红楼梦"));
    save.texts.insert("dutyman", QStringLiteral("王五"));
    save.texts.insert("buydate", QStringLiteral("2023-03-01"));
    save.texts.insert("optiondate", QStringLiteral("2023-03-01"));
    save.texts.insert("mode", QStringLiteral("新购"));
    UpdateBook(db(), session, loaded, save);

    // One is the record stored above as "earlier", now under the new number; the other was written
    // by this save.
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code=? and classify='修改'"), {year + QStringLiteral("0101")}), 2);
    const QVariantMap record =
        db().row(QStringLiteral("select * from bdk where code=? and memo<>'earlier'"), {year + QStringLiteral("0101")});
    EXPECT_EQ(record.value("type").toString(), QStringLiteral("图书"));
    EXPECT_EQ(record.value("name").toString(), QStringLiteral("新红楼梦"));
    EXPECT_DOUBLE_EQ(record.value("oldtotal").toDouble(), 100);
    EXPECT_DOUBLE_EQ(record.value("newtotal").toDouble(), 120);
    // In a change record total holds the difference, 120 - 100 = 20, not the amount of the card.
    EXPECT_DOUBLE_EQ(record.value("total").toDouble(), 20);
    EXPECT_TRUE(record.value("oldman").toString().isEmpty());
    const QStringList lines = record.value("memo").toString().split(QStringLiteral("\r\n"));
    // Must hold before the lines are read, because at() needs a valid index. The six are the date
    // line, the heading, three numbered changes and the operator.
    ASSERT_EQ(lines.size(), 6) << record.value("memo").toString().toStdString();
    // The date is that of the day the change is made, not the optiondate typed into the card,
    // which is in 2023.
    EXPECT_EQ(lines.at(0), QStringLiteral("操作日期：") + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 类型：图书，方式：修改。"));
    EXPECT_EQ(lines.at(1), QStringLiteral("修改记录如下："));
    EXPECT_EQ(lines.at(2), QStringLiteral("1.原编号：") + year + QStringLiteral("0001 新编号：") + year + QStringLiteral("0101"));
    EXPECT_EQ(lines.at(3), QStringLiteral("2.原名称：红楼梦 新名称：新红楼梦"));
    // The blank before 差额 is a full-width space, which an ordinary space would not match.
    EXPECT_EQ(lines.at(4), QStringLiteral("3.原金额：100 新金额：120　差额：20"));
    EXPECT_EQ(lines.at(5), QStringLiteral("操作员:") + session.CurUserName);
}

// The card was registered with 10 copies for 1000 and now holds 7 for 700. The kc_ columns keep
// the registered figures, and a save that leaves quantity and amount alone must not overwrite them
// with the held ones.
TEST_F(BookRegister, APartlyDisposedCardKeepsItsFiguresUnlessTheyAreChanged)
{
    const int id = storeBook(year + QStringLiteral("0001"), QStringLiteral("U1"),
                             {{"num", 7}, {"kc_num", 10}, {"price", 100.0}, {"total", 700.0}, {"kc_total", 1000.0}});
    // the custodian changes; quantity and amount are shown as held
    BookSave save = typed(year + QStringLiteral("0001"), QStringLiteral("700.00"), 7);
    // typed() carries another title, so the stored one is put back to leave the name unchanged.
    save.texts.insert("name", QStringLiteral("红楼梦"));
    save.texts.insert("dutyman", QStringLiteral("赵六"));
    UpdateBook(db(), session, *LoadBook(db(), session.unitScope(), id), save);
    QVariantMap row = stored(year + QStringLiteral("0001"));
    EXPECT_EQ(row.value("num").toInt(), 7);
    EXPECT_EQ(row.value("kc_num").toInt(), 10);
    EXPECT_DOUBLE_EQ(row.value("kc_total").toDouble(), 1000);
    EXPECT_EQ(row.value("dutyman").toString(), QStringLiteral("赵六"));
    // the amount of 700 written as 700.00 is no change of value
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select newtotal from bdk")).toDouble(), 0);

    // a new amount makes the held figures the registered ones
    save.texts.insert("total", QStringLiteral("560"));
    // Follows the new amount so that the funds still add up to it.
    save.texts.insert("caizxjfly", QStringLiteral("560"));
    // The card is loaded again, so the second save is compared with what the first one stored.
    UpdateBook(db(), session, *LoadBook(db(), session.unitScope(), id), save);
    row = stored(year + QStringLiteral("0001"));
    EXPECT_EQ(row.value("num").toInt(), 7);
    EXPECT_EQ(row.value("kc_num").toInt(), 7);
    EXPECT_DOUBLE_EQ(row.value("total").toDouble(), 560);
    EXPECT_DOUBLE_EQ(row.value("kc_total").toDouble(), 560);
    // The price is worked out anew from the held copies: 560 / 7 = 80.
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 80);
}

// Of the four cards, 0002 belongs to another unit and 0003 has state 1, so 0001 and 0004 are the
// only ones a search may list. The title of 0004 contains a percent sign to test how typed
// wildcards are treated.
TEST_F(BookRegister, TheSearchesListTheCurrentUnitsLiveCards)
{
    storeBook(year + QStringLiteral("0001"), QStringLiteral("U1"), {{"name", QStringLiteral("红楼梦")}});
    storeBook(year + QStringLiteral("0002"), QStringLiteral("U2"), {{"name", QStringLiteral("红楼梦")}});
    storeBook(year + QStringLiteral("0003"), QStringLiteral("U1"), {{"name", QStringLiteral("红楼梦"), }, {"state", QStringLiteral("1")}});
    storeBook(year + QStringLiteral("0004"), QStringLiteral("U1"), {{"name", QStringLiteral("红%楼")}});
    // BookSearchList only supplies the statement and its parameters; the helper runs them. It
    // keeps the order of the rows, so the comparisons below also require ascending numbers.
    auto listed = [&](BookSearch by, const QString &text) {
        const ListQuery q = BookSearchList(by, text, session.unitScope());
        QStringList codes;
        for (const QVariantMap &row : db().rows(q.sql, q.params))
            codes << row.value(QStringLiteral("code")).toString();
        return codes;
    };
    EXPECT_EQ(listed(BookSearch::Title, QStringLiteral("红")), (QStringList{year + QStringLiteral("0001"), year + QStringLiteral("0004")}));
    // The percent sign is matched as a plain character. As a wildcard it would bring in 0001 as
    // well.
    EXPECT_EQ(listed(BookSearch::Title, QStringLiteral("红%")), QStringList{year + QStringLiteral("0004")});
    // The start of a number is enough. All four cards begin with these characters, so it is the
    // unit and the state that keep two of them out.
    EXPECT_EQ(listed(BookSearch::Number, year + QStringLiteral("000")), (QStringList{year + QStringLiteral("0001"), year + QStringLiteral("0004")}));
    // another unit's card is not loaded either
    const int otherId = db().scalar(QStringLiteral("select id from books where dwbm='U2'")).toInt();
    // Knowing the id is not enough: the scope is applied when loading too, and a card outside it
    // gives an empty optional.
    EXPECT_FALSE(LoadBook(db(), session.unitScope(), otherId).has_value());
}

// Unlike UpdateBook, which adds a row to bdk, a deletion removes the card and leaves that table
// empty.
TEST_F(BookRegister, DeletingACardWritesNoChangeRecord)
{
    const int id = storeBook(year + QStringLiteral("0001"));
    DeleteBook(db(), session, *LoadBook(db(), session.unitScope(), id));
    EXPECT_EQ(count(QStringLiteral("books")), 0);
    EXPECT_EQ(count(QStringLiteral("bdk")), 0);
}

}  // namespace

}  // namespace quorin::books::test
