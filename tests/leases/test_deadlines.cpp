// The deadlines of a document's open rent items moved one by one, on both engines.

#include <gtest/gtest.h>

#include <functional>

#include "LeasesDb.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "core/data/LoadedRows.h"
#include "leases/logic/Deadlines.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

// Seeds one document with three open rent items and a settled one, beside documents that differ
// only in number and owning unit, and checks the listing, the parsing of typed deadlines and the
// moving of deadlines. A move starts from the rows OpenRentItems returned, which travel in the
// request so that MoveDeadlines can tell whether the table has changed since. It stores the whole
// request or refuses it and stores nothing. The move cases share the seeded rows, so every pass
// restores them at its end.
const QString kDocument = u"ZL-201000001"_s;

class Deadlines : public test::LeasesDb {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        addDocument(kDocument, u"第一中学"_s);
        addDocument(u"ZL-201000002"_s, u"第一中学分校"_s);
        addDocument(u"ZL-201000003"_s, u"第二中学"_s);
        // The one document without an owning unit, which an empty name has to find.
        addDocument(u"ZL-201000004"_s, QString());
        // three open months and a settled one, entered out of deadline order
        addItem(u"2010-03-01"_s, u"2010-03-05"_s, u"未结清"_s);
        addItem(u"2010-01-01"_s, u"2010-01-05"_s, u"未结清"_s);
        addItem(u"2010-02-01"_s, u"2010-02-05"_s, u"未结清"_s);
        addItem(u"2010-04-01"_s, u"2010-04-05"_s, u"已结清"_s);
    }
    static void addDocument(const QString &djh, const QString &owner)
    {
        assets::test::InsertRow(db(), u"ry_zdd"_s, {{u"djh"_s, djh}, {u"dwbm"_s, u"U1"_s}, {u"zrbm"_s, owner}});
    }
    // The column start holds the settlement state, while startdate holds the date the period
    // begins. The end date keeps the first eight characters of the start, so 2010-03-01 gives
    // 2010-03-28. Price, bz and name are the same for every item, which lets one count prove later
    // that a move left them alone.
    static void addItem(const QString &start, const QString &deadline, const QString &state)
    {
        assets::test::InsertRow(db(), u"zdzjmx"_s,
                                {{u"djh"_s, kDocument}, {u"start"_s, state}, {u"startdate"_s, start},
                                 {u"enddate"_s, start.left(8) + u"28"_s}, {u"jkqx"_s, deadline}, {u"price"_s, 1000},
                                 {u"bz"_s, u"月租"_s}, {u"name"_s, u"临街门面"_s}});
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    // period start -> deadline of every item of the document, in period order
    static QStringList deadlines()
    {
        // Characters 5 and 6 of the start date are the month, so the March item reads
        // "03>2010-03-05".
        QStringList texts;
        for (const QVariantMap &row : db().rows(u"select startdate, jkqx from zdzjmx order by startdate"_s))
            texts << row.value(u"startdate"_s).toString().mid(5, 2) + u">"_s + row.value(u"jkqx"_s).toString();
        return texts;
    }
    // Start dates are unique among the seeded items, so one date finds one id. The lookup ignores
    // scope and state and therefore also finds the settled April item.
    QVariant idOf(const QString &start) const
    {
        return db().scalar(u"select id from zdzjmx where startdate=?"_s, {start});
    }
};

TEST_F(Deadlines, ListsTheOwningUnitsDocumentsAndTheirOpenItemsByDeadline)
{
    // the owning unit's name anywhere in zrbm; no name: the documents of no owning unit
    EXPECT_EQ(LeaseNumbersOfOwningUnit(db(), scope(), u"第一中学"_s), (QStringList{kDocument, u"ZL-201000002"_s}));
    EXPECT_EQ(LeaseNumbersOfOwningUnit(db(), scope(), QString()), QStringList{u"ZL-201000004"_s});
    // a typed wildcard is text
    EXPECT_EQ(LeaseNumbersOfOwningUnit(db(), scope(), u"%"_s), QStringList());

    // March was entered first, so January leading the list shows sorting by deadline and not by
    // entry.
    QStringList listed;
    for (const QVariantMap &row : OpenRentItems(db(), scope(), kDocument))
        listed << row.value(u"jkqx"_s).toString() + u" "_s + row.value(u"start"_s).toString() + u" "_s
                      + row.value(u"name"_s).toString();
    EXPECT_EQ(listed, (QStringList{u"2010-01-05 未结清 临街门面"_s, u"2010-02-05 未结清 临街门面"_s,
                                   u"2010-03-05 未结清 临街门面"_s}));
}

TEST_F(Deadlines, ReadsATypedDeadlineAsACalendarDate)
{
    // A time is dropped from the result but still has to be valid: 8:05 passes, 25:00 spoils the
    // whole text. 2009 is no leap year, so 29 February gives no date.
    const struct {
        const char *typed;
        const char *stored;   // empty: no date
    } cases[] = {
        {"2009-3-5", "2009-03-05"},  {"2009-03-05", "2009-03-05"}, {" 2009-03-05 10:20:30 ", "2009-03-05"},
        {"2009-03-05 8:05", "2009-03-05"}, {"2009-02-29", ""}, {"2009-03-05 25:00", ""}, {"20090305", ""},
        {"2009/03/05", ""}, {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TypedDeadline(QString::fromUtf8(c.typed)).value_or(QString()), QString::fromUtf8(c.stored)) << c.typed;
}

TEST_F(Deadlines, MovesTheTickedItemsOnlyOrRefusesWritingNothing)
{
    // Taken before any case runs, because the refused cases use it as their expected result.
    const QStringList before = deadlines();
    EXPECT_EQ(before, (QStringList{u"01>2010-01-05"_s, u"02>2010-02-05"_s, u"03>2010-03-05"_s, u"04>2010-04-05"_s}));
    // Two of the refused cases put a good January move ahead of the failing February one. January
    // must still read 2010-01-05 afterwards, which shows that nothing is written before every row
    // has passed.
    const struct {
        const char *name;
        QList<std::pair<QString, QString>> moves;   // period start, typed deadline
        // Left empty when nobody interferes.
        std::function<void()> meanwhile;            // another workstation, after the grid loaded
        QString refusal;
        QStringList after;
    } cases[] = {
        {"one item, written as a date",
         {{u"2010-02-01"_s, u"2010-2-20 9:30"_s}},
         {},
         {},
         {u"01>2010-01-05"_s, u"02>2010-02-20"_s, u"03>2010-03-05"_s, u"04>2010-04-05"_s}},
        {"before its period and past another's deadline: accepted",
         {{u"2010-01-01"_s, u"2009-12-01"_s}, {u"2010-03-01"_s, u"2010-01-02"_s}},
         {},
         {},
         {u"01>2009-12-01"_s, u"02>2010-02-05"_s, u"03>2010-01-02"_s, u"04>2010-04-05"_s}},
        {"a bad date in the second row",
         {{u"2010-01-01"_s, u"2010-01-10"_s}, {u"2010-02-01"_s, u"2010-13-01"_s}},
         {},
         u"第2行交款期限不是有效的日期：2010-13-01（应为YYYY-MM-DD）"_s,
         before},
        {"an item settled meanwhile",
         {{u"2010-01-01"_s, u"2010-01-10"_s}, {u"2010-02-01"_s, u"2010-02-10"_s}},
         [] { db().execute(u"update zdzjmx set start='已结清' where startdate='2010-02-01'"_s); },
         ChangedByOtherText(),
         before},
        {"an item moved meanwhile",
         {{u"2010-03-01"_s, u"2010-03-10"_s}},
         [] { db().execute(u"update zdzjmx set jkqx='2010-03-08' where startdate='2010-03-01'"_s); },
         ChangedByOtherText(),
         {u"01>2010-01-05"_s, u"02>2010-02-05"_s, u"03>2010-03-08"_s, u"04>2010-04-05"_s}},
        {"a settled item the grid never listed",
         {{u"2010-04-01"_s, u"2010-04-10"_s}},
         {},
         ChangedByOtherText(),
         before},
    };
    // The closing update rebuilds each deadline from its period, 2010-02-01 giving 2010-02-05, and
    // reopens the items. April is left out because it has to stay settled.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows must be loaded before meanwhile runs. Loaded afterwards, they would already
        // hold the other workstation's change and there would be no difference to refuse.
        DeadlineRequest request{kDocument, OpenRentItems(db(), scope(), kDocument), {}};
        int row = 0;
        // Rows count from 1 in the order of the moves, which is why a bad date in the second move
        // is reported as 第2行.
        for (const auto &move : c.moves)
            request.moves << DeadlineMove{++row, idOf(move.first), move.second};
        if (c.meanwhile)
            c.meanwhile();
        if (c.refusal.isEmpty()) {
            const QList<QVariantMap> stored = MoveDeadlines(db(), scope(), request);
            // what the grid keeps as loaded is what is now stored
            EXPECT_EQ(stored, OpenRentItems(db(), scope(), kDocument));
        } else {
            EXPECT_EQ(quorin::test::RefusalOf([&] { MoveDeadlines(db(), scope(), request); }).message(), c.refusal);
        }
        // Checked after success and refusal alike. In the case of the item moved meanwhile, the
        // other workstation's 2010-03-08 must survive.
        EXPECT_EQ(deadlines(), c.after);
        // nothing else of an item changes
        EXPECT_EQ(count(u"zdzjmx"_s, u"price=1000 and bz='月租' and name='临街门面' and enddate like '2010-__-28'"_s), 4);
        // as it was for the next case
        db().execute(u"update zdzjmx set start='未结清', jkqx=substr(startdate, 1, 8) || '05' where startdate<>'2010-04-01'"_s);
    }
}

}  // namespace
}  // namespace quorin::leases
