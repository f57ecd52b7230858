// The book register's, disposal form's and disposal query's paths in the barred-unit table: U1's
// and BU's cards and disposals, and every search, load and write of the three forms.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "BooksDb.h"
#include "assets/books/logic/BookCards.h"
#include "assets/books/logic/BookDisposal.h"
#include "assets/books/logic/BookDisposalQuery.h"
#include "assets/books/logic/BookRegister.h"

namespace quorin::books::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;
using db::Database;

namespace {

// Supplies the cases that try the register's, the disposal form's and the disposal query's
// functions on a unit the operator may not see. The helpers read the barred card straight from the
// table, so a case can hand a real row or id to the function under test. A case carries either a
// reading function, whose texts are examined, or a writing one, whose effect on the tables is
// examined. The fixture seeds a card and a disposal for both units before each case, and
// CheckBarredUnitCase() does the judging.
QVariantMap barredCard(const Database &db)
{
    return db.row(QStringLiteral("select * from books where code='BAR01'"));
}

int barredCardId(const Database &db)
{
    return barredCard(db).value(QStringLiteral("id")).toInt();
}

BookSave barredSave()
{
    // The values agree with each other: the total of 60 is covered in full by caizxjfly. A save
    // refused for its figures would leave the row unchanged too, and the case would pass without
    // the unit having been tested.
    BookSave save;
    save.texts = {{"code", QStringLiteral("BAR01")}, {"name", QStringLiteral("禁区书")}, {"num", QStringLiteral("1")},
                  {"total", QStringLiteral("60")},   {"caizxjfly", QStringLiteral("60")}, {"office", QStringLiteral("00001.办公室")},
                  {"account", QStringLiteral("在用")}};
    return save;
}

const std::vector<BarredUnitCase> &bookRegisterCases()
{
    // The list is built when GoogleTest registers the tests, before any SetUp() has run. The cases
    // therefore hold functions that receive the database and session later, not values read from
    // them.
    static const std::vector<BarredUnitCase> cases{
        {"图书书名查找", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, BookSearchList(BookSearch::Title, QString(), s));
         }},
        {"图书编号查找", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, BookSearchList(BookSearch::Number, QString(), s));
         }},
        {"图书读取", [](const Database &db, const Session &, const UnitScope &s) {
             // The card is asked for by BU's own id, so U1's card cannot appear in the result. The
             // closing false marks such cases, here and in 处置图书读取.
             return TextsOf(LoadBook(db, s, barredCardId(db)));
         }, {}, false},
        {"图书修改", {}, [](const Database &db, const Session &session, const UnitScope &) {
             // The card is taken from the table and not through LoadBook(), which is given the
             // unit scope. UpdateBook(), like DeleteBook() and UndoBookDisposal(), receives no
             // scope, only the session, so this tests the write by itself.
             const assets::CardValues loaded = assets::CardValues::fromRow(BookCardTable(), barredCard(db));
             UpdateBook(db, session, loaded, barredSave());
         }},
        {"图书删除", {}, [](const Database &db, const Session &session, const UnitScope &) {
             DeleteBook(db, session, assets::CardValues::fromRow(BookCardTable(), barredCard(db)));
         }},
        {"处置图书定位", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(BookDisposalCandidates(db, s, BookLookup::Number, QString()));
         }},
        {"处置图书读取", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(LoadPickedBook(db, s, barredCardId(db)));
         }, {}, false},
        {"图书处置", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             // Manner, department, approval number and date are all filled in, so that an
             // incomplete entry is not what stops the disposal.
             assets::DisposalInput d;
             d.manner = QStringLiteral("报损");
             d.account = QStringLiteral("办公室");
             d.fileno = QStringLiteral("F-1");
             d.optiondate = QStringLiteral("2024-06-30");
             DisposeBook(db, session, s, barredCard(db), 1, QStringLiteral("30"), d);
         }},
        {"图书处置查询", [](const Database &db, const Session &session, const UnitScope &s) {
             return TextsOf(db, BookDisposalList(session, s, assets::test::WithBarredWorldChoice<BookDisposalConditions>()));
         }},
        {"图书处置明细表", [](const Database &db, const Session &session, const UnitScope &s) {
             return TextsOf(BookDisposalDetailTable(db, session, s, assets::test::WithBarredWorldChoice<BookDisposalConditions>()));
         }},
        {"图书核销单", [](const Database &db, const Session &session, const UnitScope &s) {
             return TextsOf(BookWriteOffSheets(db, session, s, assets::test::WithBarredWorldChoice<BookDisposalConditions>()));
         }},
        {"图书恢复原状", {}, [](const Database &db, const Session &session, const UnitScope &) {
             // SetUp() stores a single disposal for BU, so the unit is enough to find its id.
             UndoBookDisposal(db, session, db.scalar(QStringLiteral("select id from bookslose where dwbm=?"), {kBarredUnit}).toInt());
         }},
    };
    return cases;
}

}  // namespace

class BarredUnitOfBooks : public BooksDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        BooksDb::SetUp();
        const Database &d = db();
        // The seeding returns the session to use from here on; the unit choice below and the cases
        // must get this one, not the one BooksDb::SetUp() left.
        session = assets::test::SeedBarredUnitWorld(d, session);
        for (const auto &[unit, number, name] : {std::tuple{QStringLiteral("U1"), QStringLiteral("A01"), QStringLiteral("红楼梦")},
                                                 std::tuple{kBarredUnit, QStringLiteral("BAR01"), QStringLiteral("禁区书")}}) {
            // The card goes in before its disposal, because storeDisposal() is given only the
            // card's number and no unit.
            storeBook(number, unit, {{"name", name}});
            storeDisposal(number, 1, 30.0, QStringLiteral("报损"), QStringLiteral("2024-01-02"));
        }
        // the window's chosen units name BU too: the lists leave it out all the same
        assets::test::ChooseBarredWorldUnits(db(), session);
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

TEST_P(BarredUnitOfBooks, NoPathListsChangesOrDeletesTheBarredUnitsRows)
{
    // bdk is watched along with the two book tables because changing a card also writes a change
    // record: a refused write must not leave one behind.
    assets::test::CheckBarredUnitCase(db(), session, GetParam(),
                                      {QStringLiteral("books"), QStringLiteral("bookslose"), QStringLiteral("bdk")});
}

INSTANTIATE_TEST_SUITE_P(Books, BarredUnitOfBooks, ::testing::ValuesIn(bookRegisterCases()));

}  // namespace quorin::books::test
