// The cards as the packages carry them, read through each kind's description; the card numbers an
// import continues with; the package codes and date forms; the package folder fixture as our
// reader sees it.

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PackageDb.h"
#include "PackageFolderFixture.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/data/SqlCondition.h"
#include "office/DbfReader.h"
#include "assets/common/logic/ExchangeCards.h"
#include "verifypackages/logic/VerificationCodes.h"

namespace quorin::verifypackages::test {

using namespace Qt::StringLiterals;

namespace {

class ExchangeCards : public PackageDb {};

// Every kind's sample card of U1 comes back whole, with the field its kind alone carries; U2's
// cards stay out of U1's scope.
TEST_F(ExchangeCards, EveryKindIsReadThroughItsDescription)
{
    addSampleCards();
    const QList<assets::ExchangeCard> written = sampleCards(u"1"_s);
    struct Case {
        QString number;
        std::function<QString(const assets::ExchangeCard &)> ownField;
        QString expected;
    };
    const QList<Case> cases = {
        {u"10000001"_s, [](const assets::ExchangeCard &c) { return c.standard + c.model + c.department; }, u"P4AB00001、办公室"_s},
        {u"10000002"_s, [](const assets::ExchangeCard &c) { return c.plate + u'|' + c.displacement + u'|' + c.vehicleUse; },
         u"京A12345|1.8|公务用车"_s},
        {u"10000003"_s, [](const assets::ExchangeCard &c) { return c.standard + u'|' + c.class11; }, u"1.6米|11"_s},
        {u"10000004"_s, [](const assets::ExchangeCard &c) { return c.bookClass + u'|' + c.units; }, u"中文图书|册"_s},
        {u"10000005"_s, [](const assets::ExchangeCard &c) { return c.condition + u'|' + c.class11; }, u"在用|10"_s},
        {u"10000006"_s, [](const assets::ExchangeCard &c) { return c.class11; }, u"11"_s},
        {u"10000007"_s, [](const assets::ExchangeCard &c) { return c.class11; }, u"11"_s},
        {u"10000008"_s, [](const assets::ExchangeCard &c) { return QString::number(c.usedArea) + u'|' + QString::number(c.letArea) + u'|' + c.buildingUse + u'|' + c.acquired; },
         u"1000|200|办公|1998"_s},
        {u"10000009"_s, [](const assets::ExchangeCard &c) { return c.certificate + u'|' + c.acquisition + u'|' + c.markA + u'|' + c.address; },
         u"京国用2003第1号|划拨|00001、办公室|学院路1号"_s},
    };
    QHash<QString, assets::ExchangeCard> read;
    int seen = 0;
    for (const QString &kind : exchangedKinds())
        assets::ForEachExchangeCard(db(), session.unitScope(), kind, {}, {}, [&](const assets::ExchangeCard &c) {
            ++seen;
            read.insert(c.number, c);
        });
    EXPECT_EQ(seen, written.size()) << "U2's cards are not in U1's scope";
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].number.toStdString());
        ASSERT_TRUE(read.contains(cases[i].number));
        const assets::ExchangeCard &c = read[cases[i].number];
        EXPECT_EQ(c.kind, written[i].kind);
        EXPECT_EQ(c.classCode, written[i].classCode);
        EXPECT_EQ(c.name, written[i].name);
        EXPECT_DOUBLE_EQ(c.count, written[i].count);
        EXPECT_DOUBLE_EQ(c.value, written[i].value);
        EXPECT_EQ(c.status, u"0"_s);
        EXPECT_EQ(c.remark, written[i].remark);
        EXPECT_EQ(cases[i].ownField(c), cases[i].expected);
    }
}

// A condition and an order over the kind's own columns narrow and sort the cards.
TEST_F(ExchangeCards, ConditionAndOrderAreTheCallers)
{
    assets::ExchangeCard a = sampleCards(u"1"_s).at(0);
    assets::ExchangeCard b = a;
    b.number = u"10000099"_s;
    b.classCode = u"051000"_s;
    assets::ExchangeCard gone = a;
    gone.number = u"10000098"_s;
    gone.status = u"1"_s;
    for (const assets::ExchangeCard &c : {a, b, gone})
        addCard(c);
    const AssetKind &k = KindOf(u"equipment"_s);
    QStringList numbers;
    assets::ForEachExchangeCard(db(), session.unitScope(), u"equipment"_s, SqlCondition{k.heldCondition({}), {}}, k.nationalClass,
                        [&](const assets::ExchangeCard &c) { numbers << c.number; });
    EXPECT_EQ(numbers, (QStringList{u"10000099"_s, u"10000001"_s}));
}

// Written cards come back as they were given, under the current unit with fresh identifiers; a
// disposal goes to its kind's disposal table (the shared one marked with the kind), also for a
// card numbered but not written.
TEST_F(ExchangeCards, WrittenCardsAndDisposalsComeBack)
{
    QList<assets::ExchangeCard> cards = sampleCards(u"3"_s);
    assets::ExchangeDisposal loss{u"报损"_s, u"2008-06-01"_s, {}, {}, u"财务处"_s, {}, {}, {}, 1, 800};
    cards[0].disposal = loss;       // equipment
    cards[4].disposal = loss;       // relics, in the table the other kinds share
    cards[7].disposal = loss;       // buildings
    cards[7].insert = false;
    for (assets::ExchangeCard &c : cards) {
        c.enteredBy = u"系统管理员"_s;
        c.registered = u"2008-06-01"_s;
    }
    db::Transaction writing(db(), db::TransactionStart::Writing);
    const assets::ExchangeCounts counts = assets::WriteExchangeCards(db(), session, cards, u"清查.txt"_s);
    writing.commit();
    EXPECT_EQ(counts.cards, cards.size() - 1);
    EXPECT_EQ(counts.disposals, 3);

    QHash<QString, assets::ExchangeCard> read;
    for (const QString &kind : exchangedKinds())
        assets::ForEachExchangeCard(db(), session.unitScope(), kind, {}, {},
                            [&](const assets::ExchangeCard &c) { read.insert(c.number, c); });
    EXPECT_EQ(read.size(), cards.size() - 1);
    EXPECT_FALSE(read.contains(cards[7].number));
    for (const assets::ExchangeCard &c : cards) {
        if (!c.insert)
            continue;
        SCOPED_TRACE(c.number.toStdString());
        const assets::ExchangeCard &r = read[c.number];
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.enteredBy, c.enteredBy);
        EXPECT_EQ(r.registered, c.registered);
        EXPECT_DOUBLE_EQ(r.value, c.value);
        const AssetKind &k = KindOf(c.kind);
        EXPECT_EQ(count(k.table, k.codeColumn + u"=? and "_s + k.unitColumn + u"='U1' and "_s + k.identifierColumn + u"<>''"_s,
                        {c.number}),
                  1);
    }
    for (int i : {0, 4, 7}) {
        const AssetKind &k = KindOf(cards[i].kind);
        QString where = k.disposals.codeColumn + u"=? and "_s + k.unitColumn + u"='U1'"_s;
        if (!k.disposals.kindColumn.isEmpty())
            where += u" and "_s + k.disposals.kindColumn + u"='"_s + k.disposals.kindValue + u"'"_s;
        EXPECT_EQ(count(k.disposals.table, where, {cards[i].number}), 1) << cards[i].kind.toStdString();
    }
}

// Every row a write stamps (cards and disposals, over two writes) carries its own random
// identifier in the one text form: 32 upper-case hex digits of a version 4 UUID.
TEST_F(ExchangeCards, IdentifiersAreDistinctRandomUuids)
{
    QStringList ids;
    const QRegularExpression form(u"^[0-9A-F]{12}4[0-9A-F]{3}[89AB][0-9A-F]{15}$"_s);
    int written = 0;
    for (const QString &prefix : {u"3"_s, u"4"_s}) {
        QList<assets::ExchangeCard> cards = sampleCards(prefix);
        for (assets::ExchangeCard &c : cards)
            c.disposal = assets::ExchangeDisposal{u"报废"_s, u"2008-06-01"_s, {}, {}, {}, {}, {}, {}, 1, 100};
        db::Transaction writing(db(), db::TransactionStart::Writing);
        const assets::ExchangeCounts counts = assets::WriteExchangeCards(db(), session, cards, u"清查.txt"_s);
        writing.commit();
        written += counts.cards + counts.disposals;
    }
    QSet<QString> tables;
    for (const QString &kind : exchangedKinds()) {
        const AssetKind &k = KindOf(kind);
        ASSERT_FALSE(k.identifierColumn.isEmpty()) << kind.toStdString();
        tables.insert(k.table + u'.' + k.identifierColumn);
        if (k.hasDisposals() && !k.disposals.identifierColumn.isEmpty())
            tables.insert(k.disposals.table + u'.' + k.disposals.identifierColumn);
    }
    for (const QString &column : tables)
        for (const QVariantMap &row : db().rows(u"select %2 as id from %1"_s.arg(column.section(u'.', 0, 0),
                                                                                   column.section(u'.', 1))))
            ids << row.value(u"id"_s).toString();
    EXPECT_EQ(ids.size(), written);
    for (const QString &id : ids)
        EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
}

// A value that does not fit its column refuses the write naming the file and the card's line;
// nothing is written, not even the rows before it.
TEST_F(ExchangeCards, ARowThatDoesNotFitWritesNothing)
{
    QList<assets::ExchangeCard> cards = sampleCards(u"3"_s).mid(0, 3);
    cards[2].name = QString(300, u'长');
    cards[2].sourceLine = 3;
    try {
        db::Transaction writing(db(), db::TransactionStart::Writing);
        assets::WriteExchangeCards(db(), session, cards, u"清查.txt"_s);
        writing.commit();
        FAIL() << "a name longer than its column was written";
    } catch (const Refusal &r) {
        EXPECT_TRUE(r.message().contains(u"清查.txt"_s)) << r.message().toStdString();
        EXPECT_TRUE(r.message().contains(u"第3行"_s)) << r.message().toStdString();
    }
    for (const QString &kind : {u"equipment"_s, u"furniture"_s})
        EXPECT_EQ(count(KindOf(kind).table), 0);
}

// A write of many thousand cards, made on the caller's thread or on one of its own.
class ManyCards : public PackageDb, public ::testing::WithParamInterface<bool> {
protected:
    // Equipment cards of U1, the i-th numbered by `number(i)` and named "新<i>".
    static assets::ExchangeCard equipment(const QString &number, int i)
    {
        assets::ExchangeCard c = sampleCards(u"1"_s).at(0);
        c.number = number;
        c.name = u"新%1"_s.arg(i);
        c.sourceLine = i + 1;
        return c;
    }
    assets::ExchangeWrite how() const
    {
        assets::ExchangeWrite w;
        w.unit = assets::UnitStamp{u"U1"_s, u"第一单位"_s, {}};
        w.replaceSameNumbers = true;
        w.source = u"备份.txt"_s;
        w.sourceApart = GetParam();
        return w;
    }
};

// A replacing write of several runs replaces what the unit held under a number it brings in a
// later run; other units' cards and the numbers the write does not bring stay.
TEST_P(ManyCards, AReplacingWriteReplacesWhatTheUnitHeld)
{
    addSampleCards();
    assets::ExchangeCard otherUnits = sampleCards(u"1"_s).at(0);
    addCard(otherUnits, u"U2"_s);   // U2 holds U1's number "10000001" too
    constexpr int kCards = 10'000;
    const QString held = u"10000001"_s;   // U1's computer
    const auto source = [&](const assets::ExchangeCardSink &sink) {
        for (int i = 0; i < kCards; ++i)
            sink(equipment(i == 5'000 ? held : u"E%1"_s.arg(i, 5, 10, QChar(u'0')), i));
    };
    db::Transaction writing(db(), db::TransactionStart::Writing);
    const assets::ExchangeCounts counts = assets::WriteExchangeCards(db(), session, source, how());
    writing.commit();
    EXPECT_EQ(counts.cards, kCards);

    const AssetKind &k = KindOf(u"equipment"_s);
    const QString unitIs = k.unitColumn + u"=?"_s;
    // the cards written and U1's car, which the write does not bring
    EXPECT_EQ(count(k.table, unitIs, {u"U1"_s}), kCards + 1);
    EXPECT_EQ(count(k.table, unitIs + u" and "_s + k.codeColumn + u"=?"_s, {u"U1"_s, held}), 1);
    EXPECT_EQ(count(k.table, unitIs + u" and "_s + k.codeColumn + u"=? and "_s + k.nameColumn + u"='新5000'"_s,
                    {u"U1"_s, held}),
              1);
    EXPECT_EQ(count(k.table, unitIs + u" and "_s + k.codeColumn + u"=?"_s, {u"U2"_s, held}), 1);
    EXPECT_EQ(count(k.table, unitIs + u" and "_s + k.codeColumn + u"=?"_s, {u"U1"_s, u"E09999"_s}), 1);
    EXPECT_EQ(count(KindOf(u"furniture"_s).table, KindOf(u"furniture"_s).unitColumn + u"=?"_s, {u"U1"_s}), 1);
}

// A refusal late in the write, the source's or a value's, ends it; the caller's transaction takes
// back the runs written before, and the cards the unit held are there as they were.
TEST_P(ManyCards, ARefusalLateInTheWriteLeavesWhatWasThere)
{
    addSampleCards();
    const AssetKind &k = KindOf(u"equipment"_s);
    const int before = count(k.table);
    struct Case {
        const char *what;
        bool sourceRefuses;
        QString message;
    };
    for (const Case &c : {Case{"the source refuses", true, u"第9001条记录有误"_s}, Case{"a name too long", false, u"第9001行"_s}}) {
        SCOPED_TRACE(c.what);
        const auto source = [&](const assets::ExchangeCardSink &sink) {
            for (int i = 0; i < 10'000; ++i) {
                assets::ExchangeCard card = equipment(i == 50 ? u"10000001"_s : u"E%1"_s.arg(i), i);
                if (i == 9'000) {
                    if (c.sourceRefuses)
                        throw Refusal(u"第9001条记录有误"_s);
                    card.name = QString(300, u'长');
                }
                sink(card);
            }
        };
        try {
            db::Transaction writing(db(), db::TransactionStart::Writing);
            assets::WriteExchangeCards(db(), session, source, how());
            writing.commit();
            ADD_FAILURE() << "the write went through";
        } catch (const Refusal &r) {
            EXPECT_TRUE(r.message().contains(c.message)) << r.message().toStdString();
        }
        EXPECT_EQ(count(k.table), before);
        EXPECT_EQ(count(k.table, k.codeColumn + u"=? and "_s + k.nameColumn + u"='电脑'"_s, {u"10000001"_s}), 1);
    }
}

// A write the database refuses in its first run ends with the database's failure while the
// cards are still being made, and the making ends there: the rest are never made.
TEST_P(ManyCards, AFailedWriteEndsTheMaking)
{
    const AssetKind &k = KindOf(u"equipment"_s);
    constexpr int kCards = 100'000;
    int made = 0;
    const auto source = [&](const assets::ExchangeCardSink &sink) {
        for (int i = 0; i < kCards; ++i, ++made)
            sink(equipment(u"E%1"_s.arg(i), i));
    };
    {
        db::Transaction writing(db(), db::TransactionStart::Writing);
        db().execRaw(u"drop table "_s + k.table);   // taken back with the transaction
        EXPECT_THROW(assets::WriteExchangeCards(db(), session, source, how()), db::DbError);
    }
    EXPECT_LT(made, kCards);
    EXPECT_EQ(count(k.table), 0);
}

// A number the write brings twice for the unit, in one run or thousands of cards apart, refuses
// the write naming the number and both lines; the runs written before are taken back.
TEST_P(ManyCards, ANumberBroughtTwiceIsRefusedNamingBothLines)
{
    addSampleCards();
    const AssetKind &k = KindOf(u"equipment"_s);
    const int before = count(k.table);
    for (const int again : {1, 5'000}) {
        SCOPED_TRACE(again);
        const auto source = [&](const assets::ExchangeCardSink &sink) {
            for (int i = 0; i < 6'000; ++i)
                sink(equipment(i == again ? u"E00000"_s : u"E%1"_s.arg(i, 5, 10, QChar(u'0')), i));
        };
        try {
            db::Transaction writing(db(), db::TransactionStart::Writing);
            assets::WriteExchangeCards(db(), session, source, how());
            writing.commit();
            ADD_FAILURE() << "a number was written twice";
        } catch (const Refusal &r) {
            const QString expected = u"编号“E00000”在备份.txt中出现了两次（第1行和第%1行），同一单位的设备编号不能重复，"
                                     "没有写入任何卡片。"_s.arg(again + 1);
            EXPECT_EQ(r.message(), expected);
        }
        EXPECT_EQ(count(k.table), before);
    }
}

// A number any number of cards may carry (the furniture's "no number yet") brought in two runs
// of a replacing write: the later run does not take the card the earlier one wrote.
TEST_P(ManyCards, ASharedNumberInTwoRunsKeepsBothCards)
{
    addSampleCards();
    const AssetKind &k = KindOf(u"furniture"_s);
    ASSERT_FALSE(k.sharedCodes.isEmpty());
    const QString unnumbered = k.sharedCodes.first();
    assets::ExchangeCard held = sampleCards(u"1"_s).at(2);
    held.number = unnumbered;
    addCard(held, u"U1"_s);   // replaced by the write
    const auto source = [&](const assets::ExchangeCardSink &sink) {
        for (int i = 0; i < 6'000; ++i) {
            assets::ExchangeCard desk = sampleCards(u"1"_s).at(2);
            desk.number = i == 0 || i == 5'000 ? unnumbered : u"F%1"_s.arg(i, 5, 10, QChar(u'0'));
            desk.name = u"新%1"_s.arg(i);
            desk.sourceLine = i + 1;
            sink(desk);
        }
    };
    db::Transaction writing(db(), db::TransactionStart::Writing);
    assets::WriteExchangeCards(db(), session, source, how());
    writing.commit();
    QStringList names;
    for (const QVariantMap &row : db().rows(u"select %1 as n from %2 where %3='U1' and %4=? order by %1"_s.arg(
                                                k.nameColumn, k.table, k.unitColumn, k.codeColumn),
                                            {unnumbered}))
        names << row.value(u"n"_s).toString();
    EXPECT_EQ(names, (QStringList{u"新0"_s, u"新5000"_s}));
}

INSTANTIATE_TEST_SUITE_P(OnTheCallersThreadAndApart, ManyCards, ::testing::Bool());

class NumberRuns : public PackageDb {};

// The numbers continue after the highest whole number of the range the unit uses in any of the
// run's kinds; other units, other ranges and codes with letters do not count.
TEST_F(NumberRuns, ContinueAfterTheHighestOfTheUnit)
{
    struct Held {
        QString kind;
        QString number;
        QString unit;
    };
    struct Case {
        const char *name;
        QList<Held> held;
        QStringList kinds;
        qint64 start;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"none in use", {}, {u"equipment"_s}, assets::kEquipmentNumbers, {u"30000001"_s, u"30000002"_s}},
        {"after the highest",
         {{u"equipment"_s, u"30000007"_s, u"U1"_s}, {u"furniture"_s, u"30000003"_s, u"U1"_s}},
         {u"equipment"_s, u"furniture"_s}, assets::kEquipmentNumbers, {u"30000008"_s, u"30000009"_s}},
        {"the highest in another kind of the run",
         {{u"equipment"_s, u"30000002"_s, u"U1"_s}, {u"relics"_s, u"30000011"_s, u"U1"_s}},
         {u"equipment"_s, u"relics"_s}, assets::kEquipmentNumbers, {u"30000012"_s}},
        {"another unit's number", {{u"equipment"_s, u"30000050"_s, u"U2"_s}}, {u"equipment"_s}, assets::kEquipmentNumbers,
         {u"30000001"_s}},
        {"letters and other lengths",
         {{u"equipment"_s, u"3000009A"_s, u"U1"_s}, {u"equipment"_s, u"300000999"_s, u"U1"_s},
          {u"equipment"_s, u"30000004"_s, u"U1"_s}},
         {u"equipment"_s}, assets::kEquipmentNumbers, {u"30000005"_s}},
        {"the next range", {{u"buildings"_s, u"20000005"_s, u"U1"_s}}, {u"buildings"_s}, assets::kLandBuildingNumbers,
         {u"10000001"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const Held &h : c.held) {
            assets::ExchangeCard card;
            card.kind = h.kind;
            card.number = h.number;
            card.status = u"0"_s;
            addCard(card, h.unit);
        }
        // inside a writing transaction, as an import draws them under the unit's number lock
        db::Transaction tx(db(), db::TransactionStart::Writing);
        assets::NumberRun run(db(), session.unitScope(), c.kinds, c.start);
        QStringList given;
        for (int i = 0; i < c.expected.size(); ++i)
            given << run.next();
        EXPECT_EQ(given, c.expected);
    }
}

// The date forms of the two text packages, as ISO text or none.
TEST(VerificationCodes, DatesOfThePackages)
{
    struct Case {
        QString text;
        QString form;   // empty: a comma file's date
        std::optional<QString> expected;
    };
    const QString dotted = u"YYYY.MM.DD"_s, slashed = u"YYYY/MM/DD"_s, chinese = u"YYYY年MM月DD日"_s;
    const QList<Case> cases = {
        {u"2003.7.5"_s, dotted, u"2003-07-05"_s},
        {u"98/12/1"_s, slashed, u"1998-12-01"_s},
        {u"2003"_s, dotted, u"2003-01-01"_s},
        {u"2003年12月25日"_s, chinese, u"2003-12-25"_s},
        {u"2003年7月"_s, chinese, u"2003-07-01"_s},
        {u"2003.11"_s, dotted, u"2003-11-01"_s},
        {u"2003.2.30"_s, dotted, std::nullopt},
        {u"abcd.1.1"_s, dotted, std::nullopt},
        {u"2003.7.5"_s, u"DD.MM.YYYY"_s, std::nullopt},
        {u"    /  /  "_s, {}, u"1990-01-01"_s},
        {u"2003/7"_s, {}, u"2003-07-01"_s},
        {u"2003"_s, {}, u"2003-01-01"_s},
        {u"2003/07/15"_s, {}, u"2003-07-15"_s},
        {u" 98/1/5 "_s, {}, u"1998-01-05"_s},
        {u"2003/123/1"_s, {}, u"2003-01-01"_s},
        {u"2003/2/30"_s, {}, std::nullopt},
        {u"20030715"_s, {}, u"2003-07-15"_s},
        {u"20030230"_s, {}, std::nullopt},
        {u""_s, {}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.text + u" "_s + c.form).toStdString());
        EXPECT_EQ(c.form.isEmpty() ? CommaDate(c.text) : PackageDate(c.text, c.form), c.expected);
    }
}

// Years in use, status digits and condition texts, vehicle uses and department codes.
TEST(VerificationCodes, CodesAndTexts)
{
    const QDate today(2008, 6, 1);
    EXPECT_EQ(YearsInUse(u"2003-07-15"_s, today), 5);
    EXPECT_EQ(YearsInUse(u"2008"_s, today), 0);
    EXPECT_EQ(YearsInUse(u"03-7-15"_s, today), std::nullopt);
    EXPECT_EQ(YearsInUse(QString(), today), std::nullopt);

    const QList<QPair<QString, QString>> statuses = {
        {u"1"_s, u"在用"_s}, {u"2"_s, u"未使用"_s}, {u"3"_s, u"不需用"_s}, {u"4"_s, u"报损"_s}};
    for (const auto &[code, text] : statuses) {
        EXPECT_EQ(ConditionOfPackageStatus(code), text);
        EXPECT_EQ(PackageStatusOfCondition(text), code);
    }
    for (const QString &other : {u"0"_s, u"7"_s, u"11"_s, QString()})
        EXPECT_EQ(ConditionOfPackageStatus(other), QString()) << other.toStdString();
    EXPECT_EQ(PackageStatusOfCondition(u"有帐无物(盘亏)"_s), QString());

    const QList<QPair<QString, QString>> uses = {{u"领导用车"_s, u"1"_s}, {u"接待用车"_s, u"5"_s}, {u"其他用车"_s, u"6"_s},
                                                 {QString(), u"6"_s},      {u"货运"_s, QString()}};
    for (const auto &[use, code] : uses)
        EXPECT_EQ(VehicleUseCode(use), code) << use.toStdString();
    EXPECT_EQ(VehicleUseOfCode(u"2"_s), u"公务用车"_s);
    EXPECT_EQ(VehicleUseOfCode(u"9"_s), u"其它用车"_s);
    EXPECT_EQ(VehicleUseOfCode(QString()), u"其它用车"_s);

    EXPECT_EQ(DepartmentCodeOfEntry(u"001、办公室"_s), u"001"_s);
    EXPECT_EQ(DepartmentCodeOfEntry(u"00001、办公室"_s), u"00001"_s);
    EXPECT_EQ(DepartmentCodeOfEntry(u"办公室财务处"_s), u"办公室财务"_s);
}

// The package folder as our reader sees it: the cover table under its upper-case name, the deleted
// rows left out, the equipment memo read from the .fpt, the decimals of the number columns.
TEST(PackageFolder, FixtureReadsAsThePackage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tables = WritePackageFolder(dir.path());
    EXPECT_TRUE(QDir(tables).entryList(QDir::Files).contains(u"FM_0.DBF"_s));

    office::DbfReader units(PackageTablePath(dir.path(), u"fm_0"_s));
    EXPECT_EQ(units.recordCount(), 4);
    ASSERT_EQ(units.records().size(), 3);
    EXPECT_EQ(units.records().at(1).at(0).toString(), u"123456789H"_s);
    EXPECT_EQ(units.records().at(1).at(1).toString(), u"第一中学"_s);

    office::DbfReader equipment(PackageTablePath(dir.path(), u"sbzc_0"_s));
    ASSERT_EQ(equipment.records().size(), 1);
    const QList<office::DbfField> fields = equipment.fields();
    ASSERT_EQ(fields.size(), 15);
    EXPECT_EQ(fields.at(11).decimals, 2);
    EXPECT_EQ(fields.last().type, 'M');
    const QVariantList other = equipment.records().at(0);
    EXPECT_EQ(other.at(1).toString(), u"5555555550"_s);
    EXPECT_EQ(other.at(6).toDate(), QDate(2003, 7, 15));
    EXPECT_DOUBLE_EQ(other.at(11).toDouble(), 800);
    EXPECT_EQ(other.at(14).toString(), u"清查备注"_s);

    office::DbfReader vehicles(PackageTablePath(dir.path(), u"gjzc_0"_s));
    ASSERT_EQ(vehicles.records().size(), 1);
    EXPECT_DOUBLE_EQ(vehicles.records().at(0).at(14).toDouble(), 90000);
    EXPECT_EQ(vehicles.records().at(0).at(15).toString(), u"4"_s);
    office::DbfReader buildings(PackageTablePath(dir.path(), u"fjzc_0"_s));
    ASSERT_EQ(buildings.records().size(), 1);
    EXPECT_EQ(buildings.records().at(0).at(5).toString(), u"教学楼"_s);
}

}  // namespace

}  // namespace quorin::verifypackages::test
