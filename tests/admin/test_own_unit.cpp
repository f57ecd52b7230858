/*
 * Tests the records that describe the organisation itself: the cover kept in fmb and hzfmb, the
 * department record, the unit code stamped on cards and the operator's default unit. A cover is
 * read, edited in memory and saved, and the tests then look at both tables, because the two must
 * agree. Refused or failed operations are followed by counts that show nothing was half written.
 * The default unit is kept in the session object, so choosing one changes the clerk used by the
 * rest of that test.
 */
#include "AdminFixture.h"
#include "admin/logic/AdminCommon.h"
#include "admin/logic/OwnUnit.h"
#include "admin/logic/UserRights.h"
#include "core/data/Units.h"

using namespace quorin;
using namespace quorin::admin;

class OwnUnit : public test::AdminFixture {
protected:
    // The table name is joined into the text because SQL cannot bind identifiers; the code is
    // bound as a value. Both fmb and hzfmb are keyed by dwdm, so one helper serves for either.
    QVariantMap rowOf(const QString &table, const QString &code) const
    {
        return db.row(QStringLiteral("select * from ") + table + QStringLiteral(" where dwdm=?"), {code});
    }
};

TEST_F(OwnUnit, CoverIsSavedIntoFmbAndHzfmbAndReadBack)
{
    UnitCover cover = ReadOwnUnitCover(db);
    // originalCode remembers the code the cover was read under, which lets a save find the old
    // rows even after dwdm has been edited.
    ASSERT_EQ(cover.originalCode, test::kOwnCode);
    EXPECT_EQ(cover.value(QStringLiteral("a1")), QStringLiteral("本单位"));
    // The surrounding spaces are there to be trimmed: the value reads back as 省教育厅.
    cover.setValue(QStringLiteral("a1"), QStringLiteral(" 省教育厅 "));
    cover.setValue(QStringLiteral("updwdm"), QStringLiteral("100000000"));
    // The quote must come back unchanged, which it would not if the value were pasted into the SQL
    // text.
    cover.setValue(QStringLiteral("a2"), QStringLiteral("王'五"));
    cover.setValue(QStringLiteral("xx_5"), QStringLiteral("100010"));
    SaveOwnUnitCover(db, cover);

    const UnitCover back = ReadOwnUnitCover(db);
    EXPECT_EQ(back.value(QStringLiteral("a1")), QStringLiteral("省教育厅"));
    EXPECT_EQ(back.value(QStringLiteral("updwdm")), QStringLiteral("100000000"));
    EXPECT_EQ(back.value(QStringLiteral("a2")), QStringLiteral("王'五"));
    const QVariantMap library = rowOf(QStringLiteral("hzfmb"), test::kOwnCode);
    EXPECT_EQ(library.value(QStringLiteral("a1")).toString(), QStringLiteral("省教育厅"));
    EXPECT_EQ(library.value(QStringLiteral("xx_5")).toString(), QStringLiteral("100010"));
    // The a7 column repeats the unit's own code, although the test never sets it.
    EXPECT_EQ(library.value(QStringLiteral("a7")).toString(), test::kOwnCode);
    // Still one row in each table, so the save updated the existing rows and did not insert second
    // ones.
    EXPECT_EQ(count(QStringLiteral("select count(*) from fmb")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from hzfmb")), 1);
    EXPECT_EQ(CoverCaption(QStringLiteral("xx_5")), QStringLiteral("邮政编码"));
}

TEST_F(OwnUnit, ANewCodeMovesTheLibraryRowAndTheUnitsBelowIt)
{
    // A hangs below the own unit by its code, so this link has to follow when the code changes.
    addUnit(QStringLiteral("A"), test::kOwnCode, QStringLiteral("教育局"), QStringLiteral("001"));
    UnitCover cover = ReadOwnUnitCover(db);
    cover.setValue(QStringLiteral("dwdm"), QStringLiteral("123456789"));
    SaveOwnUnitCover(db, cover);

    // Both the key and its copy in a7 must take the new code, in both tables, and no row may stay
    // behind under the old one.
    EXPECT_EQ(count(QStringLiteral("select count(*) from fmb where dwdm='123456789' and a7='123456789'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from hzfmb where dwdm='123456789' and a7='123456789'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from fmb where dwdm=?"), {test::kOwnCode}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from hzfmb where dwdm=?"), {test::kOwnCode}), 0);
    // The tree is built from the new code downwards; A is found only if its parent code was moved
    // along.
    const UnitTreeNode tree = OwnUnitTree(db, admin);
    ASSERT_EQ(tree.children.size(), 1);
    EXPECT_EQ(tree.children.first().code, QStringLiteral("A"));
}

TEST_F(OwnUnit, AnIncompleteOrCollidingCoverIsRefusedAndNothingChanges)
{
    addUnit(QStringLiteral("A"), test::kOwnCode, QStringLiteral("教育局"), QStringLiteral("001"));
    // The cases are a code of spaces only, a missing name and a code that belongs to unit A. The
    // column doubles as the field the refusal has to name.
    const struct {
        const char *column;
        QString value;
        QString message;
    } cases[] = {
        {"dwdm", QStringLiteral("  "), QStringLiteral("单位代码不能为空！")},
        {"a1", QString(), QStringLiteral("单位名称不能为空！")},
        {"dwdm", QStringLiteral("A"), QStringLiteral("单位代码与单位库中的其他单位重复，请重新输入！")},
    };
    for (const auto &c : cases) {
        // Read afresh for each case so that the bad value of the one before does not carry over.
        UnitCover cover = ReadOwnUnitCover(db);
        // A valid edit next to the bad one: if any part of the cover were written before the
        // refusal, the count after the loop would find it.
        cover.setValue(QStringLiteral("a2"), QStringLiteral("changed"));
        cover.setValue(QString::fromLatin1(c.column), c.value);
        QString field;
        EXPECT_EQ(test::refusalOf([&] { SaveOwnUnitCover(db, cover); }, &field), c.message) << c.column;
        EXPECT_EQ(field, QString::fromLatin1(c.column));
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from hzfmb where a2='changed'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from fmb where dwdm=?"), {test::kOwnCode}), 1);
}

TEST_F(OwnUnit, ACoverWithoutRowsIsInsertedIntoBothTables)
{
    // Without rows there is no code to read, so originalCode is empty and the save has to insert
    // instead of update.
    db.execute(QStringLiteral("delete from fmb"));
    db.execute(QStringLiteral("delete from hzfmb"));
    UnitCover cover = ReadOwnUnitCover(db);
    EXPECT_TRUE(cover.originalCode.isEmpty());
    cover.setValue(QStringLiteral("dwdm"), QStringLiteral("U9"));
    cover.setValue(QStringLiteral("a1"), QStringLiteral("新单位"));
    SaveOwnUnitCover(db, cover);
    EXPECT_EQ(rowOf(QStringLiteral("fmb"), QStringLiteral("U9")).value(QStringLiteral("a1")).toString(), QStringLiteral("新单位"));
    // The save fills a7 from dwdm on insertion as well, here with U9.
    EXPECT_EQ(rowOf(QStringLiteral("hzfmb"), QStringLiteral("U9")).value(QStringLiteral("a7")).toString(), QStringLiteral("U9"));
}

TEST_F(OwnUnit, DepartmentRecordKeepsTheNameAndThePrintFlag)
{
    DepartmentRecord d = ReadDepartment(db);
    EXPECT_EQ(d.name, QStringLiteral("本单位"));
    EXPECT_TRUE(d.printOnReports);
    d.name = QStringLiteral("省教育厅");
    d.printOnReports = false;
    SaveDepartment(db, d);
    // Compares all rows of the table, so a second row would fail as surely as a wrong value. The
    // print flag is stored as text, 0 for off and 1 for on.
    EXPECT_EQ(db.rows(QStringLiteral("select name,state1 from department")),
              (QList<QVariantMap>{{{QStringLiteral("name"), QStringLiteral("省教育厅")}, {QStringLiteral("state1"), QStringLiteral("0")}}}));
    d.name = QString();
    EXPECT_EQ(test::refusalOf([&] { SaveDepartment(db, d); }), QStringLiteral("单位名称不能为空！"));

    db.execute(QStringLiteral("delete from department"));
    // With the table emptied, saving has to insert the row.
    SaveDepartment(db, {QStringLiteral("新名"), true, QString()});
    EXPECT_EQ(count(QStringLiteral("select count(*) from department where name='新名' and state1='1'")), 1);
}

// The card tables the unit code is stamped on, and the rows keyed to cards by unit: those the
// modules describe so, whichever modules the program has.
const QStringList kStampedTables{
    QStringLiteral("apparatus"), QStringLiteral("accessory"), QStringLiteral("books"),  QStringLiteral("wxzc"),
    QStringLiteral("housestates"), QStringLiteral("room"),    QStringLiteral("zjgc"),   QStringLiteral("bdk"),
    QStringLiteral("zjbase"),    QStringLiteral("fqzj"),
};

TEST_F(OwnUnit, EnablingTheUnitCodeStampsEveryCardTable)
{
    // Each table gets one card with an old code and one with NULL. Both must be stamped; a
    // condition such as dwbm <> ? would pass over the NULL row, and the count would be 1 instead
    // of 2.
    for (const QString &table : kStampedTables) {
        insert(table, {{QStringLiteral("dwbm"), QStringLiteral("old")}});
        insert(table, {{QStringLiteral("dwbm"), QVariant()}});
    }
    // The spaces around the code must not reach the cards. The result pairs each table with the
    // number of rows changed, here 2.
    const auto changed = StampUnitCodeOnCards(db, admin, QStringLiteral("  123456789 "));

    for (const QString &table : kStampedTables) {
        EXPECT_EQ(count(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where dwbm='123456789'")), 2) << table.toStdString();
        EXPECT_TRUE(changed.contains({table, 2})) << table.toStdString();
    }
    EXPECT_EQ(test::refusalOf([&] { StampUnitCodeOnCards(db, admin, QStringLiteral(" ")); }), QStringLiteral("单位代码不能为空！"));
    EXPECT_EQ(test::refusalOf([&] { StampUnitCodeOnCards(db, clerk, QStringLiteral("X")); }), QStringLiteral("只有系统管理员才能启用单位代码！"));
}

TEST_F(OwnUnit, EnablingTheUnitCodeChangesNothingWhenATableFails)
{
    insert(QStringLiteral("apparatus"), {{QStringLiteral("dwbm"), QStringLiteral("old")}});
    insert(QStringLiteral("wxzc"), {{QStringLiteral("dwbm"), QStringLiteral("old")}});
    // Makes one stamped table fail while others hold cards, so whatever was stamped before the
    // failure has to be undone.
    makeUnwritable(QStringLiteral("zjgc"));

    // The database error reaches the caller as it is, not turned into a refusal message.
    EXPECT_THROW(StampUnitCodeOnCards(db, admin, QStringLiteral("NEW")), db::DbError);

    EXPECT_EQ(count(QStringLiteral("select count(*) from apparatus where dwbm='old'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from wxzc where dwbm='old'")), 1);
}

TEST_F(OwnUnit, TheDefaultUnitIsChosenAmongTheUnitsTheOperatorMaySee)
{
    addUnit(QStringLiteral("B"), test::kOwnCode, QStringLiteral("卫生局"), QStringLiteral("002"));
    addUnit(QStringLiteral("A"), test::kOwnCode, QStringLiteral("教育局"), QStringLiteral("001"));
    SetBarredUnits(db, admin, QStringLiteral("00001"), {QStringLiteral("B")});

    QStringList codes;
    for (const UnitChoice &c : DefaultUnitChoices(db, clerk))
        codes << c.code;
    // The own unit comes first and can be chosen too; B is left out because it is barred for this
    // operator.
    EXPECT_EQ(codes, (QStringList{test::kOwnCode, QStringLiteral("A")}));

    ChooseDefaultUnit(db, clerk, QStringLiteral("A"));
    // Choosing writes the code and name into the session passed in, and the filter for the current
    // unit is no longer empty.
    EXPECT_EQ(clerk.CurUnitCode, QStringLiteral("A"));
    EXPECT_EQ(clerk.CurUnitName, QStringLiteral("教育局"));
    EXPECT_FALSE(clerk.CurUnitFilter().isEmpty());
    EXPECT_EQ(test::refusalOf([&] { ChooseDefaultUnit(db, clerk, QStringLiteral("B")); }),
              QStringLiteral("该单位不存在或没有使用权限，请重新选择！"));
    // The refused choice leaves the session on A, so a failed call does not clear the earlier one.
    EXPECT_EQ(clerk.CurUnitCode, QStringLiteral("A"));
}
