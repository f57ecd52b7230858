// Department shares of an equipment card: the chooser entry's parts, the ratio/amount
// conversions, and storing the card's shares (its own number and unit, all or nothing).

#include "AssetsDb.h"
#include "Refusals.h"
#include "assets/common/logic/DepartmentShares.h"

namespace quorin::assets::test {

using quorin::test::RefusalOf;

namespace {

// Builds the card that the save tests write from: its name, classify and price texts come back as
// columns of each saved row. The fourth text is priceText, which some tests clear or overwrite to
// reach the price checks. Without a unit the card stands for rows whose dwbm is null or empty.
SharedCard card(const QString &number, const QString &unit = {})
{
    return {number, QStringLiteral("小轿车"), QStringLiteral("531101"), QStringLiteral("10000"), unit};
}

// The code is read as Latin-1, so it must stay plain ASCII; the other texts are taken as QString
// because they hold Chinese.
DepartmentShare share(const char *code, const QString &name, const QString &ratio, const QString &amount)
{
    return {QString::fromLatin1(code), name, ratio, amount};
}

}  // namespace

// In GBK an ASCII character takes one byte and a Chinese one two, so twenty bytes are ten Chinese
// characters. With a leading A, nine more make 19 bytes and the tenth would make 21, so the name
// stops at 19 bytes rather than keep half a character.
TEST(DepartmentEntry, CodeAndNameCutToTwentyGbkBytes)
{
    // The last two rows are about the split itself: a full stop separates code and name just as 、
    // does, and an entry that ends at its separator gives an empty name without being refused.
    const struct {
        QString entry, code, name;
    } cases[] = {
        {QStringLiteral("00001、办公室"), QStringLiteral("00001"), QStringLiteral("办公室")},
        // eleven characters are 22 bytes: ten stay
        {QStringLiteral("00002、一二三四五六七八九十甲"), QStringLiteral("00002"), QStringLiteral("一二三四五六七八九十")},
        // 20 bytes would end inside the tenth character: it goes whole
        {QStringLiteral("00003、A一二三四五六七八九十"), QStringLiteral("00003"), QStringLiteral("A一二三四五六七八九")},
        {QStringLiteral("00004.教务处"), QStringLiteral("00004"), QStringLiteral("教务处")},
        {QStringLiteral("00005、"), QStringLiteral("00005"), QString()},
    };
    for (const auto &c : cases) {
        const DepartmentEntry e = SplitDepartmentEntry(c.entry);
        EXPECT_EQ(e.code, c.code) << c.entry;
        EXPECT_EQ(e.name, c.name) << c.entry;
    }
}

// Each refused case lacks exactly one input, so its message can come from that input alone. The
// amount of a single space shows that blank text counts as missing.
TEST(DepartmentEntry, NewShareNeedsEveryInput)
{
    const QString entry = QStringLiteral("00001、办公室");
    const struct {
        QString entry, ratio, amount, message;
    } cases[] = {
        {QString(), QStringLiteral("25"), QStringLiteral("2500"), QStringLiteral("请选择部门！")},
        {entry, QString(), QStringLiteral("2500"), QStringLiteral("请输入占用比率！")},
        {entry, QStringLiteral("25"), QStringLiteral(" "), QStringLiteral("请输入占用资金！")},
        {entry, QStringLiteral("25"), QStringLiteral("2500"), QString()},
    };
    for (const auto &c : cases) {
        // An empty message marks the case that has to pass without throwing.
        if (c.message.isEmpty())
            EXPECT_NO_THROW(CheckNewShare(c.entry, c.ratio, c.amount));
        else
            EXPECT_EQ(RefusalOf([&] { CheckNewShare(c.entry, c.ratio, c.amount); }).message(), c.message) << c.ratio << c.amount;
    }
    // NewShare splits the entry into code and name and takes both figures as typed: 2500.00 keeps
    // its decimals and is not rewritten as 2500.
    const DepartmentShare s = NewShare(entry, QStringLiteral("25"), QStringLiteral("2500.00"));
    EXPECT_EQ(s.bmbh, QStringLiteral("00001"));
    EXPECT_EQ(s.bmname, QStringLiteral("办公室"));
    EXPECT_EQ(s.zybl, QStringLiteral("25"));
    EXPECT_EQ(s.zyzj, QStringLiteral("2500.00"));
}

// The amount is book value times ratio over 100, so 10000 at 25 gives 2500.00. The ratio is amount
// over book value times 100, so 100 of 300 gives 33.33. Both results are texts with two decimals.
TEST(ShareConversion, RatioAndAmountFollowTheBookValue)
{
    enum Way { Amount, Ratio };
    const struct {
        Way way;
        QString bookValue, typed;
        // No value means that the other field is left alone, which is not the same as an empty
        // text that would clear it.
        std::optional<QString> result;
        // An empty message here means that the conversion must say nothing. A book value of 0
        // therefore gives neither text nor message, while unreadable input gives a message and no
        // text.
        QString message;   // what it contains
    } cases[] = {
        {Amount, QStringLiteral("10000"), QStringLiteral("25"), QStringLiteral("2500.00"), {}},
        {Ratio, QStringLiteral("10000"), QStringLiteral("2000"), QStringLiteral("20.00"), {}},
        {Ratio, QStringLiteral("300"), QStringLiteral("100"), QStringLiteral("33.33"), {}},
        // a book value of 0 leaves the other field as it is, whatever its text
        {Amount, QStringLiteral("0"), QStringLiteral("25"), std::nullopt, {}},
        {Ratio, QStringLiteral("0.00"), QStringLiteral("25"), std::nullopt, {}},
        // what does not read is named instead of failing
        {Amount, QStringLiteral("10000"), QString(), std::nullopt, QStringLiteral("请输入占用比率！")},
        {Ratio, QStringLiteral("10000"), QString(), std::nullopt, QStringLiteral("请输入占用资金！")},
        {Amount, QStringLiteral("10000"), QStringLiteral("2.5.1"), std::nullopt, QStringLiteral("占用比率“2.5.1”不是有效的数字")},
        {Ratio, QString(), QStringLiteral("2000"), std::nullopt, QStringLiteral("入帐原值")},
        {Amount, QStringLiteral("1,000"), QStringLiteral("25"), std::nullopt, QStringLiteral("入帐原值“1,000”")},
    };
    for (const auto &c : cases) {
        const ShareConversion r =
            c.way == Amount ? ShareAmountFromRatio(c.bookValue, c.typed) : ShareRatioFromAmount(c.bookValue, c.typed);
        // This compares the optional itself, so a conversion that returned an empty text where
        // nothing is expected would fail here.
        EXPECT_EQ(r.text, c.result) << c.bookValue << " " << c.typed;
        if (c.message.isEmpty())
            EXPECT_TRUE(r.message.isEmpty()) << r.message;
        else
            EXPECT_TRUE(r.message.contains(c.message)) << r.message;
    }
}

class DepartmentShares : public AssetsDb {
protected:
    // Writes a row by plain SQL, so the tests have stored shares that do not depend on
    // SaveDepartmentShares. The old name and the figures of 50 differ from what the tests save,
    // which tells a surviving row from a new one.
    static void store(const QString &number, const QString &code, const QString &unit = {})
    {
        db().execute(QStringLiteral("insert into bmmore (name, fixtureno, classify, price, bmbh, bmname, zybl, zyzj, dwbm) "
                                    "values ('旧车', ?, '531101', 100, ?, '旧部门', 50, 50, ?)"),
                     {number, code, unit});
    }
    // Reads through LoadDepartmentShares, so each use also checks the filter on number and unit.
    // The lists compared with it hold one code at most, which keeps the tests free of any
    // assumption about row order.
    static QStringList storedCodes(const QString &number, const QString &unit = {})
    {
        QStringList codes;
        for (const DepartmentShare &s : LoadDepartmentShares(db(), card(number, unit)))
            codes << s.bmbh;
        return codes;
    }
};

TEST_F(DepartmentShares, ACardReadsOnlyItsOwnNumberAndUnit)
{
    store(QStringLiteral("123"), QStringLiteral("00001"));
    // 1234 begins with 123, so a search by prefix instead of the whole number would return two
    // rows below.
    store(QStringLiteral("1234"), QStringLiteral("00002"));
    store(QStringLiteral("123"), QStringLiteral("00003"), QStringLiteral("U2"));

    const QList<DepartmentShare> own = LoadDepartmentShares(db(), card(QStringLiteral("123")));
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first().bmbh, QStringLiteral("00001"));
    EXPECT_EQ(own.first().bmname, QStringLiteral("旧部门"));
    // The figure was inserted as the number 50 and reads back as plain text without added
    // decimals.
    EXPECT_EQ(own.first().zybl, QStringLiteral("50"));
    EXPECT_EQ(storedCodes(QStringLiteral("123"), QStringLiteral("U2")), QStringList{QStringLiteral("00003")});
    // Nothing is stored under 12, though it is the beginning of both stored numbers.
    EXPECT_TRUE(storedCodes(QStringLiteral("12")).isEmpty());
}

TEST_F(DepartmentShares, SavingReplacesTheCardsSharesOnly)
{
    // These two rows belong to the card and must both go. The next two differ from it in number or
    // in unit alone and must survive the save.
    store(QStringLiteral("123"), QStringLiteral("00009"));
    store(QStringLiteral("123"), QStringLiteral("00008"));
    store(QStringLiteral("1234"), QStringLiteral("00002"));
    store(QStringLiteral("123"), QStringLiteral("00003"), QStringLiteral("U2"));

    // Both new rows name the same department, which a save accepts, and their ratios add up to
    // 37.5, so a total of 100 is not demanded.
    const QString saved = SaveDepartmentShares(
        db(), card(QStringLiteral("123")),
        {share("00001", QStringLiteral("办公室"), QStringLiteral("25"), QStringLiteral("2500.00")),
         share("00001", QStringLiteral("办公室"), QStringLiteral("12.5"), QStringLiteral("1250"))});
    EXPECT_EQ(saved, QStringLiteral("保存成功"));

    // Read by SQL because a DepartmentShare does not carry the card's name, classify and price.
    // Sorting by ratio, largest first, puts the 25 row at 0 and the 12.5 row, whose amount is
    // 1250, at 1.
    const auto rows = db().rows(QStringLiteral("select name, classify, price, bmbh, bmname, zybl, zyzj, dwbm from bmmore "
                                               "where fixtureno='123' and isnull(dwbm,'')='' order by zybl desc"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).value(QStringLiteral("name")).toString(), QStringLiteral("小轿车"));
    EXPECT_EQ(rows.at(0).value(QStringLiteral("classify")).toString(), QStringLiteral("531101"));
    EXPECT_DOUBLE_EQ(rows.at(0).value(QStringLiteral("price")).toDouble(), 10000);
    EXPECT_EQ(rows.at(0).value(QStringLiteral("bmname")).toString(), QStringLiteral("办公室"));
    EXPECT_DOUBLE_EQ(rows.at(0).value(QStringLiteral("zybl")).toDouble(), 25);
    EXPECT_DOUBLE_EQ(rows.at(1).value(QStringLiteral("zyzj")).toDouble(), 1250);
    EXPECT_EQ(storedCodes(QStringLiteral("1234")), QStringList{QStringLiteral("00002")});
    EXPECT_EQ(storedCodes(QStringLiteral("123"), QStringLiteral("U2")), QStringList{QStringLiteral("00003")});

    // a card of a stamped unit keeps its unit on the rows; an empty price is 0
    SharedCard stamped = card(QStringLiteral("123"), QStringLiteral("U2"));
    stamped.priceText.clear();
    SaveDepartmentShares(db(), stamped, {share("00003", QStringLiteral("教务处"), QStringLiteral("100"), QStringLiteral("0"))});
    EXPECT_EQ(count(QStringLiteral("bmmore"), QStringLiteral("fixtureno='123' and dwbm='U2' and price=0 and bmname='教务处'")), 1);
    // Four rows remain: the two new ones of 123 without a unit, the one of 1234, and the one of U2
    // that has just replaced its predecessor.
    EXPECT_EQ(count(QStringLiteral("bmmore")), 4);
}

TEST_F(DepartmentShares, RefusedSavesLeaveTheStoredShares)
{
    const DepartmentShare good = share("00001", QStringLiteral("办公室"), QStringLiteral("25"), QStringLiteral("2500"));
    // The field is empty when the refusal concerns the card or a row as a whole, and holds the
    // column name when one figure is at fault. Row numbers in the messages count from 1, so the
    // second element of the list is 第2行.
    const struct {
        SharedCard card;
        QList<DepartmentShare> rows;
        QString message;   // its start
        QString field;
    } cases[] = {
        {card(QStringLiteral(" ")), {good}, QStringLiteral("基本资料还未填完整,不可登记资产多部门使用！"), {}},
        {card(QStringLiteral("123")), {good, share("00002", QStringLiteral("财务处"), QString(), QStringLiteral("1"))},
         QStringLiteral("请输入多部门信息！"), {}},
        {card(QStringLiteral("123")), {share("00002", QString(), QStringLiteral("1"), QStringLiteral("1"))},
         QStringLiteral("请输入多部门信息！"), {}},
        // a figure that is no number is found before anything is deleted
        {card(QStringLiteral("123")), {good, share("00002", QStringLiteral("财务处"), QStringLiteral("1.2.3"), QStringLiteral("1"))},
         QStringLiteral("数据存储出错，请重新保存！\n第2行的占用比率“1.2.3”"), QStringLiteral("zybl")},
        {card(QStringLiteral("123")), {share("00002", QStringLiteral("财务处"), QStringLiteral("1"), QStringLiteral("."))},
         QStringLiteral("数据存储出错，请重新保存！\n第1行的占用金额"), QStringLiteral("zyzj")},
        {{QStringLiteral("123"), {}, {}, QStringLiteral("abc"), {}}, {good},
         QStringLiteral("数据存储出错，请重新保存！\n单价"), QStringLiteral("price")},
    };
    // Stored once for the whole loop: a case that deleted or added a row of card 123 shows in the
    // check at the end of its own pass.
    store(QStringLiteral("123"), QStringLiteral("00009"));
    for (const auto &c : cases) {
        const Refusal r = RefusalOf([&] { SaveDepartmentShares(db(), c.card, c.rows); });
        EXPECT_TRUE(r.message().startsWith(c.message)) << r.message();
        EXPECT_EQ(r.field(), c.field) << r.message();
        EXPECT_EQ(storedCodes(QStringLiteral("123")), QStringList{QStringLiteral("00009")}) << r.message();
    }
}

// Ratios, amounts and the price are amounts of at most two decimals, and the texts fit their
// columns: what does not is refused before the stored rows are touched, the same on every engine.
TEST_F(DepartmentShares, FiguresAndTextsThatCannotBeStoredAreRefused)
{
    // A double ends near 1.8e308, so 400 nines would overflow to infinity if they were simply
    // converted. The texts 1e309 and 1e400 below go past the same limit in exponent form.
    const QString huge(400, QLatin1Char('9'));
    // The messages are compared whole here, since they must quote the offending text or give its
    // length. The two long texts are one character over their limits, 101 against 100 and 51
    // against 50.
    const struct {
        DepartmentShare row;
        QString price;
        QString message;
        QString field;
    } cases[] = {
        {share("00001", QStringLiteral("办公室"), huge, QStringLiteral("1")), QStringLiteral("100"),
         QStringLiteral("数据存储出错，请重新保存！\n第1行的占用比率“") + huge + QStringLiteral("”不是数字。"), QStringLiteral("zybl")},
        {share("00001", QStringLiteral("办公室"), QStringLiteral("1e309"), QStringLiteral("1")), QStringLiteral("100"),
         QStringLiteral("数据存储出错，请重新保存！\n第1行的占用比率“1e309”不是数字。"), QStringLiteral("zybl")},
        {share("00001", QStringLiteral("办公室"), QStringLiteral("25"), QStringLiteral("25.125")), QStringLiteral("100"),
         QStringLiteral("数据存储出错，请重新保存！\n第1行的占用金额“25.125”不是数字。"), QStringLiteral("zyzj")},
        {share("00001", QStringLiteral("办公室"), QStringLiteral("25"), QStringLiteral("25")), QStringLiteral("1e400"),
         QStringLiteral("数据存储出错，请重新保存！\n单价“1e400”不是数字。"), QStringLiteral("price")},
        {share("00001", QString(101, QChar(u'部')), QStringLiteral("25"), QStringLiteral("25")), QStringLiteral("100"),
         QStringLiteral("部门名称不能超过100个字符（现有101个字符）"), QStringLiteral("bmname")},
        {share("00001000010000100001000010000100001000010000100001x", QStringLiteral("办公室"), QStringLiteral("25"), QStringLiteral("25")),
         QStringLiteral("100"), QStringLiteral("部门代码不能超过50个字符（现有51个字符）"), QStringLiteral("bmbh")},
    };
    store(QStringLiteral("123"), QStringLiteral("00009"));
    for (const auto &c : cases) {
        SharedCard shared = card(QStringLiteral("123"));
        // Replaces the valid price of card(), so a case can break either the price or the row and
        // leave the rest valid.
        shared.priceText = c.price;
        const Refusal r = RefusalOf([&] { SaveDepartmentShares(db(), shared, {c.row}); });
        EXPECT_EQ(r.message(), c.message);
        EXPECT_EQ(r.field(), c.field);
        EXPECT_EQ(storedCodes(QStringLiteral("123")), QStringList{QStringLiteral("00009")}) << r.message();
    }
    // a figure too long to be a number is not turned into inf by the conversion either
    EXPECT_FALSE(ShareAmountFromRatio(QStringLiteral("10000"), huge).text.has_value());
}

TEST_F(DepartmentShares, AFailingInsertKeepsTheEarlierShares)
{
    store(QStringLiteral("123"), QStringLiteral("00009"));
    // A unique index for this test only makes the second row of one department fail.
    db().execute(QStringLiteral("create unique index ix_bmmore_test_once on bmmore (fixtureno, bmbh)"));
    // The first copy goes in and the second breaks the index, so the failure comes after the old
    // row was deleted and a new one written. Only undoing the whole save brings 00009 back.
    const DepartmentShare twice = share("00001", QStringLiteral("办公室"), QStringLiteral("25"), QStringLiteral("2500"));
    // Stays empty if the save does not fail, and the check of the message's start then reports it.
    QString failure;
    try {
        SaveDepartmentShares(db(), card(QStringLiteral("123")), {twice, twice});
    } catch (const db::DbError &e) {
        failure = e.message();
    }
    // Dropped before the expectations, so the table has its usual shape again whatever they find.
    db().execute(QStringLiteral("drop index ix_bmmore_test_once"));

    EXPECT_TRUE(failure.startsWith(QStringLiteral("数据存储出错，请重新保存！\n"))) << failure;
    // More has to follow the fixed first line, so the message also tells what went wrong.
    EXPECT_GT(failure.size(), QStringLiteral("数据存储出错，请重新保存！\n").size());
    EXPECT_EQ(storedCodes(QStringLiteral("123")), QStringList{QStringLiteral("00009")});
}

// A share stored without a ratio or an amount reads empty: saved again as it is, it is refused
// instead of becoming a share of 0.
TEST_F(DepartmentShares, AFigureNeverStoredReadsEmptyAndIsNotSavedAsZero)
{
    // Inserted directly because store() gives both figures a value. One row lacks the ratio and
    // the other the amount, so each column is tried on its own.
    db().execute(QStringLiteral("insert into bmmore (fixtureno, bmbh, bmname, zybl, zyzj) values ('123', '00001', '办公室', null, 2500)"));
    db().execute(QStringLiteral("insert into bmmore (fixtureno, bmbh, bmname, zybl, zyzj) values ('123', '00002', '财务处', 25, null)"));
    const QList<DepartmentShare> shares = LoadDepartmentShares(db(), card(QStringLiteral("123")));
    ASSERT_EQ(shares.size(), 2);
    EXPECT_TRUE(shares.at(0).zybl.isEmpty());
    EXPECT_EQ(shares.at(0).zyzj, QStringLiteral("2500"));
    EXPECT_EQ(shares.at(1).zybl, QStringLiteral("25"));
    EXPECT_TRUE(shares.at(1).zyzj.isEmpty());

    // The loaded list goes back unchanged, as when a user opens the shares and saves at once. An
    // empty figure counts as a missing input, hence the general message instead of one that names
    // a number.
    EXPECT_EQ(RefusalOf([&] { SaveDepartmentShares(db(), card(QStringLiteral("123")), shares); }).message(),
              QStringLiteral("请输入多部门信息！"));
    // The null ratio is still in its row; a save that took it for 0 would leave no such row.
    EXPECT_EQ(count(QStringLiteral("bmmore"), QStringLiteral("zybl is null")), 1) << "nothing was written";
}

}  // namespace quorin::assets::test
