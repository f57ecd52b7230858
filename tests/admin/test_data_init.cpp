/*
 * Tests data initialisation, which empties the asset tables either completely or for one
 * second-level department. The fixture registers an extra module whose table is cleared only
 * because its schema description says so, then inserts a few rows per table. The tests compare the
 * steps that InitialiseData returns with the rows left behind, and check the wording of the
 * question put to the user beforehand. They also require that a failed or refused run changes
 * nothing.
 */
#include "AdminFixture.h"
#include "admin/logic/AdminCommon.h"
#include "admin/logic/DataInit.h"
#include "core/db/Schema.h"
#include "core/module/Module.h"

using namespace quorin;
using namespace quorin::admin;

namespace {

// The operating-use contracts belong to another subsystem, which gives its table to data
// initialisation by its role.
class ContractsModule : public Module {
public:
    QString name() const override { return QStringLiteral("contracts"); }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        // Neither column holds a second-level department, so a run for one department has to leave
        // this table alone.
        schema.table(QStringLiteral("fzj"), QStringLiteral("code:v50, dwbm:v50"), name());
        // The role enrols the table for clearing, and the text is what the confirmation question
        // calls it.
        schema.describe(QStringLiteral("fzj"), db::ClearedByInit, QStringLiteral("非经营性转经营资产合同"));
    }
};
// Lives as long as the program, so the pointer handed to the fixture stays valid in all the tests.
const ContractsModule kContractsModule;

}  // namespace

// Rows of two second-level departments, "本部" and "分部", in tables with each kind of department
// column, and rows in tables that have none.
class DataInit : public test::AdminFixture {
protected:
    DataInit() : AdminFixture(&kContractsModule) {}
    void SetUp() override
    {
        insert(QStringLiteral("fzj"), {{QStringLiteral("code"), QStringLiteral("1")}});
        // One row per department in each of the five tables, whose department columns are
        // variously named field1, field4, office_2 and office2. A full run thus deletes two rows
        // from each, a run for one department only one.
        for (const QString &dept : {QStringLiteral("本部"), QStringLiteral("分部")}) {
            insert(QStringLiteral("apparatus"), {{QStringLiteral("field1"), dept}});
            insert(QStringLiteral("books"), {{QStringLiteral("field4"), dept}});
            insert(QStringLiteral("accessory"), {{QStringLiteral("office_2"), dept}});
            insert(QStringLiteral("wxzc"), {{QStringLiteral("office2"), dept}});
            insert(QStringLiteral("bdk"), {{QStringLiteral("office_2"), dept}});
        }
        insert(QStringLiteral("housestates"), {{QStringLiteral("housecode"), QStringLiteral("F1")}});
        insert(QStringLiteral("zjbase"), {{QStringLiteral("drinum"), QStringLiteral("1")}});
        insert(QStringLiteral("fqzj"), {{QStringLiteral("drinum"), QStringLiteral("1")}});
    }
    int rows(const QString &table) const { return count(QStringLiteral("select count(*) from ") + table); }
    // The result refers into the list passed in, so the caller must keep that list alive.
    static const DataInitStep &step(const QList<DataInitStep> &steps, const QString &table)
    {
        for (const DataInitStep &s : steps)
            if (s.table.table == table)
                return s;
        // ADD_FAILURE records the failure but does not stop the test, so there must be something
        // to return. Being static, this empty step outlives the call.
        static const DataInitStep none;
        ADD_FAILURE() << "no step for " << table.toStdString();
        return none;
    }
};

TEST_F(DataInit, EmptiesEveryAssetTableAndKeepsTheConfiguration)
{
    // Counted before the run, as these rows come from the seeding and not from this test.
    const int lists = rows(QStringLiteral("classify"));
    const int printedColumns = rows(QStringLiteral("tempwx"));
    // Without rows here, the later comparison would pass as 0 equal to 0 and prove nothing.
    ASSERT_GT(printedColumns, 0);

    const QList<DataInitStep> steps = InitialiseData(db, admin);

    for (const QString &table : {QStringLiteral("apparatus"), QStringLiteral("books"), QStringLiteral("accessory"),
                                 QStringLiteral("wxzc"), QStringLiteral("bdk"), QStringLiteral("housestates"),
                                 QStringLiteral("zjbase"), QStringLiteral("fqzj"), QStringLiteral("fzj")})
        EXPECT_EQ(rows(table), 0) << table.toStdString();
    EXPECT_EQ(step(steps, QStringLiteral("apparatus")).deleted, 2);
    EXPECT_EQ(step(steps, QStringLiteral("fzj")).deleted, 1);
    EXPECT_EQ(rows(QStringLiteral("classify")), lists);
    EXPECT_EQ(rows(QStringLiteral("tempwx")), printedColumns);
    EXPECT_EQ(rows(QStringLiteral("fmb")), 1);
    EXPECT_EQ(rows(QStringLiteral("users")), 2);
}

TEST_F(DataInit, OneDepartmentTakesOnlyItsRowsAndNamesTheTablesItLeaves)
{
    // The blanks around the name must be dropped, or no row would match "本部".
    const QList<DataInitStep> steps = InitialiseData(db, admin, QStringLiteral(" 本部 "));

    for (const QString &table :
         {QStringLiteral("apparatus"), QStringLiteral("books"), QStringLiteral("accessory"), QStringLiteral("wxzc"), QStringLiteral("bdk")}) {
        EXPECT_EQ(rows(table), 1) << table.toStdString();
        EXPECT_EQ(step(steps, table).deleted, 1) << table.toStdString();
    }
    // A count of one does not tell whose row survived; this shows it is the other department's.
    EXPECT_EQ(count(QStringLiteral("select count(*) from apparatus where field1='分部'")), 1);
    for (const QString &table : {QStringLiteral("housestates"), QStringLiteral("zjbase"), QStringLiteral("fqzj"), QStringLiteral("fzj")}) {
        EXPECT_EQ(rows(table), 1) << table.toStdString();
        // Tables without a department column still get a step, marked as untouched, so the caller
        // can name them.
        EXPECT_TRUE(step(steps, table).untouched) << table.toStdString();
    }
    EXPECT_FALSE(step(steps, QStringLiteral("apparatus")).untouched);
    // A blank department is refused and not taken for a full run, which is asked for by leaving
    // the argument out.
    EXPECT_EQ(test::refusalOf([&] { InitialiseData(db, admin, QStringLiteral(" ")); }), QStringLiteral("请指定二级部门！"));
}

TEST_F(DataInit, TheQuestionNamesWhatGoes)
{
    const QString all = DataInitConfirmation(db);
    EXPECT_TRUE(all.startsWith(QStringLiteral("将删除以下数据：设备、设备附件、"))) << all.toStdString();
    EXPECT_TRUE(all.endsWith(QStringLiteral("非经营性转经营资产合同，确定吗？"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("、资产变动记录、")));

    // With a department given, the tables that cannot be divided by department drop out of the
    // question.
    const QString one = DataInitConfirmation(db, QStringLiteral("本部"));
    EXPECT_TRUE(one.startsWith(QStringLiteral("将删除以下数据：二级部门“本部”的设备、"))) << one.toStdString();
    EXPECT_FALSE(one.contains(QStringLiteral("房屋状况记录")));
    EXPECT_FALSE(one.contains(QStringLiteral("折旧基础数据")));

    // a table the database lacks is neither named nor emptied
    db.execute(QStringLiteral("drop table fzj"));
    // The question follows the tables actually present: with fzj gone, it ends with another
    // table's label.
    const QString without = DataInitConfirmation(db);
    EXPECT_TRUE(without.endsWith(QStringLiteral("、无形资产财产账结果，确定吗？"))) << without.toStdString();
    for (const AssetTable &t : DataInitTables(db))
        EXPECT_NE(t.table, QStringLiteral("fzj"));
}

TEST_F(DataInit, AFailureLeavesEveryTableAsItWas)
{
    // Makes the run fail with a database error. Whatever was deleted by then must come back, so
    // the deletes have to share one transaction.
    makeUnwritable(QStringLiteral("zjgc"));
    EXPECT_THROW(InitialiseData(db, admin), db::DbError);
    EXPECT_EQ(rows(QStringLiteral("apparatus")), 2);
    EXPECT_EQ(rows(QStringLiteral("accessory")), 2);

    // The table is still unwritable, so a refusal here instead of a DbError shows that the
    // operator's role is checked before the deletes get that far.
    EXPECT_EQ(test::refusalOf([&] { InitialiseData(db, clerk); }), QStringLiteral("只有系统管理员才能进行数据初始化！"));
    EXPECT_EQ(rows(QStringLiteral("apparatus")), 2);
}
