// The rows behind the shared widgets: saved grid layouts, home-page buttons, the status bar's unit
// name, the account-set picker's units and the demo database's rows.

#include <gtest/gtest.h>

#include "TestDb.h"
#include "core/data/AccountSets.h"
#include "core/data/CodeLists.h"
#include "core/data/DemoData.h"
#include "core/data/GridLayoutStore.h"
#include "core/data/HomeButtons.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/schema/CoreSchema.h"

using namespace quorin;

namespace {

// Gives each test a database of its own with the shared schema, and checks the functions behind
// the shell by writing rows and reading them back. Rows are prepared either through the function
// under test or by plain SQL where a special state is needed, such as a hidden button or a barred
// unit. Results are read through the matching loader, and through count where the stored columns
// themselves matter. The demo test adds a module that throws, to show that a failed fill leaves
// nothing behind.
class ShellRows : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: the schema scope has to come before
    // the database, and db refers to t, so it must stay below it.
    test::SchemaScope scope{[] { schema::registerSharedSchema(); }};
    test::TestDatabase t{true};
    const db::Database &db = t.db();

    int count(const QString &sql, const QVariantList &params = {}) const { return db.scalar(sql, params).toInt(); }
};

// Gives one trimmed text for each row, in row order; a row without the field adds an empty text
// instead of being skipped.
QStringList fieldOf(const QList<QVariantMap> &rows, const char *field)
{
    QStringList values;
    for (const QVariantMap &row : rows)
        values << row.value(QString::fromLatin1(field)).toString().trimmed();
    return values;
}

}  // namespace

TEST_F(ShellRows, AGridLayoutIsSavedInItsOrderAndReplacedWhole)
{
    // The positions passed in, 7 and 3, are out of order on purpose: they must come back as 0 and
    // 1.
    SaveGridLayout(db, QStringLiteral("设备清单"),
                   {{QStringLiteral("资产编号"), true, 7, 80}, {QStringLiteral("资产名称及规格型号"), false, 3, 0}});
    SaveGridLayout(db, QStringLiteral("其他清单"), {{QStringLiteral("单位"), true, 0, 40}});
    const QList<SavedGridColumn> saved = ReadGridLayout(db, QStringLiteral("设备清单"));
    ASSERT_EQ(saved.size(), 2);
    // the place in the list is the position; names are cut to eight characters
    EXPECT_EQ(saved.at(0).name, QStringLiteral("资产编号"));
    EXPECT_EQ(saved.at(0).position, 0);
    EXPECT_EQ(saved.at(0).width, 80);
    EXPECT_EQ(saved.at(1).name, QStringLiteral("资产名称及规格型"));
    EXPECT_FALSE(saved.at(1).shown);
    EXPECT_EQ(saved.at(1).position, 1);

    // One column replaces two, so a size of 1 shows that the old columns were removed and not
    // merely overwritten by position.
    SaveGridLayout(db, QStringLiteral("设备清单"), {{QStringLiteral("金额"), true, 0, 60}});
    ASSERT_EQ(ReadGridLayout(db, QStringLiteral("设备清单")).size(), 1);
    EXPECT_EQ(ReadGridLayout(db, QStringLiteral("其他清单")).size(), 1);
    EXPECT_TRUE(ReadGridLayout(db, QStringLiteral("没有这个布局")).isEmpty());
}

TEST_F(ShellRows, HomeButtonsAreAppendedAfterTheLastAndOnlyVisibleOnesAreLoaded)
{
    // The hidden button has the highest number, 5. New buttons must count on from it and get 6 and
    // 7; counting from the visible 4 would give 5 a second time.
    db.execute(QStringLiteral("insert into vrk_gzgl_menu (xh, caption, menuname, picture, visible) "
                              "values (5, '隐藏', 'N1', '', '0'), (4, '已有', 'N2', 'a.png', '1')"));
    AddHomeButtons(db, {{QStringLiteral("新增一"), QStringLiteral("N3"), {}}, {QStringLiteral("新增二"), QStringLiteral("N4"), {}}});
    const QList<HomeButton> buttons = LoadHomeButtons(db);
    QStringList captions;
    for (const HomeButton &b : buttons)
        captions << b.caption;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("已有"), QStringLiteral("新增一"), QStringLiteral("新增二")}));
    EXPECT_EQ(buttons.at(0).picture, QStringLiteral("a.png"));
    EXPECT_EQ(buttons.at(2).command, QStringLiteral("N4"));
    // The buttons were added with a null picture, and the query finds both only if that is stored
    // as an empty text, since a null never equals ''.
    EXPECT_EQ(count(QStringLiteral("select count(*) from vrk_gzgl_menu where xh in (6, 7) and picture = ''")), 2);
}

TEST_F(ShellRows, AUnitIsNamedFromTheLibraryElseFromTheOwnCover)
{
    db.execute(QStringLiteral("insert into hzfmb (dwdm, a7, a1, updwdm) values ('200', '200', ' 下属单位 ', '000000000')"));
    // With the library name emptied, the name expected for the own unit below has to come from its
    // cover.
    db.execute(QStringLiteral("update hzfmb set a1 = '' where dwdm = '000000000'"));
    EXPECT_EQ(UnitNameOf(db, QStringLiteral("200")), QStringLiteral("下属单位"));
    EXPECT_EQ(UnitNameOf(db, QStringLiteral("000000000")), QStringLiteral("本单位"));
    // A null and an empty QString compare equal, so this accepts either for an unknown unit.
    EXPECT_EQ(UnitNameOf(db, QStringLiteral("999")), QString());
}

TEST_F(ShellRows, AnAccountSetListsItsUnitsWithoutTheOperatorsBarredOnes)
{
    for (const char *code : {"201", "202", "203"})
        db.execute(QStringLiteral("insert into hzfmb (dwdm, a7, a1, updwdm, yl2, xx_1) values (?, ?, ?, '000000000', ?, ?)"),
                   {QString::fromLatin1(code), QString::fromLatin1(code), QString::fromLatin1(code), QString::fromLatin1(code),
                    QString::fromLatin1(code)});
    // Only the first row bars the clerk from a unit: the second belongs to another operator, and
    // the third has office M, which is no bar. So 202 goes, while 201 and 203 stay.
    db.execute(QStringLiteral("insert into userright (code, userright, office) values ('00001', '202', 'F'), "
                              "('00002', '203', 'F'), ('00001', '201', 'M')"));
    Session clerk;
    clerk.CurUserID = QStringLiteral("00001");
    const QStringList listed = fieldOf(AccountSetUnitList(db, clerk, AccountSetUnits::Library).rows(db), "dwdm");
    EXPECT_TRUE(listed.contains(QStringLiteral("201")));
    EXPECT_FALSE(listed.contains(QStringLiteral("202")));
    EXPECT_TRUE(listed.contains(QStringLiteral("203")));
    EXPECT_EQ(fieldOf(AccountSetUnitList(db, clerk, AccountSetUnits::OwnCover).rows(db), "dwdm"),
              QStringList{QStringLiteral("000000000")});
    EXPECT_EQ(BarredUnitCodes(db, QStringLiteral("00001")), QStringList{QStringLiteral("202")});
}

namespace {

// A module whose demo rows fail after the core wrote its own.
class FailingDemoModule : public Module {
public:
    QString name() const override { return QStringLiteral("failing"); }
    void addDemoRows(const db::Database &db, const DemoUnits &) const override
    {
        // The table does not exist, so the statement throws DbError, which has to pass through
        // FillDemoRows to the caller.
        db.execute(QStringLiteral("insert into no_such_table (x) values (1)"));
    }
};

// The unit fields are code, name, parent and level code: unit 300 is later looked up with updwdm
// 000000000 and xx_1 000001. The own unit has neither parent nor level.
DemoUnits demoUnits()
{
    DemoUnits demo;
    demo.units << DemoUnits::Unit{QStringLiteral("000000000"), QStringLiteral("本单位"), {}, {}}
               << DemoUnits::Unit{QStringLiteral("300"), QStringLiteral("下属一"), QStringLiteral("000000000"), QStringLiteral("000001")};
    demo.departments << qMakePair(QStringLiteral("10000"), QStringLiteral("办公室"));
    demo.year = QStringLiteral("2026");
    return demo;
}

}  // namespace

TEST_F(ShellRows, DemoRowsGoInTogetherOrNotAtAll)
{
    const FailingDemoModule failing;
    ModuleList broken;
    broken.add(failing);
    EXPECT_THROW(FillDemoRows(db, broken, demoUnits(), {{QStringLiteral("演示"), QStringLiteral("N1"), {}}}), db::DbError);
    // These counts stay at zero only if the rows written before the module threw are rolled back
    // with it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from hzfmb where dwdm = '300'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from vrk_gzgl_menu")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from hzfmb where hzbz = '汇总'")), 0);

    // The same units and button go in again without the failing module.
    FillDemoRows(db, ModuleList(), demoUnits(), {{QStringLiteral("演示"), QStringLiteral("N1"), {}}});
    EXPECT_EQ(count(QStringLiteral("select count(*) from hzfmb where dwdm = '300' and updwdm = '000000000' and xx_1 = '000001' "
                                   "and nd = '2026' and yl2 = '2'")),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from fmb where dwdm = '000000000' and hzbz = '汇总'")), 1);
    // A department becomes an entry of the code list 单位, kept under the own unit's code in dwbm.
    EXPECT_EQ(count(QStringLiteral("select count(*) from classify where classify = '单位' and code = '10000' and dwbm = '000000000'")),
              1);
    EXPECT_EQ(LoadHomeButtons(db).size(), 1);
}

TEST_F(ShellRows, ACodeListIsSeededOnceAndReadByCode)
{
    SeedCodeList(db, QStringLiteral("测试类别"), {QStringLiteral("b"), QStringLiteral("a")});
    // The list already has entries, so this second seeding must add nothing: c does not appear
    // below.
    SeedCodeList(db, QStringLiteral("测试类别"), {QStringLiteral("c")});
    // Code 00 would sort first, but its name is empty, so it is left out of the names.
    db.execute(QStringLiteral("insert into classify (classify, code, name) values ('测试类别', '00', '')"));
    // The names come in code order and not by alphabet: b was seeded first, and a, the second, has
    // code 02.
    EXPECT_EQ(CodeListNames(db, QStringLiteral("测试类别")), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from classify where classify = '测试类别' and code = '02' and name = 'a'")), 1);
}
