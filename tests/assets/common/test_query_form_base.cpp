// A register's list form on the kit's base, as a new register declares one: the grid from the
// declared columns, the list opened for the session's unit scope (the units below the current one,
// barred ones left out), a refused or failed query leaving the list closed, a composed list read
// again only when its statement changed, and the unit line of prints kept once read.

#include <QPushButton>
#include <QVBoxLayout>

#include "AssetsDb.h"
#include "FormDriver.h"
#include "assets/common/forms/QueryFormBase.h"
#include "assets/common/logic/QueryConditions.h"
#include "core/data/Refusal.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::assets::test {

namespace {

// A list of depreciation bases (a table of the kit's own) as a register would declare its cards.
class DeclaredList : public QueryFormBase {
public:
    explicit DeclaredList(const ui::FormContext &context)
        : QueryFormBase(context, nullptr, QStringLiteral("Frm_declared"), QStringLiteral("声明的查询"))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(buildList({{QStringLiteral("drinum"), QStringLiteral("资产编号")},
                                     ListColumn::amount(QStringLiteral("source"), QStringLiteral("原值"), 2, true),
                                     {QStringLiteral("dwbm"), QStringLiteral("单位")},
                                     ListColumn::unlisted(QStringLiteral("driname"), QStringLiteral("资产名称"))},
                                    this, true));
    }

    // The query the form runs: the cards of the scope it is handed, refused on demand.
    bool query(bool refuse = false)
    {
        return openList([&](const UnitScope &scope) {
            if (refuse)
                throw Refusal(QStringLiteral("请先选择单位！"));
            const SqlCondition units = scope.condition();
            return ListQuery{QStringLiteral("select drinum, driname, source, dwbm from zjbase where 1=1") + units.text
                                 + QStringLiteral(" order by drinum"),
                             units.params};
        });
    }
    bool composed(const QString &number, bool *reread)
    {
        return openComposedList(
            [&](const UnitScope &) {
                return ListQuery{QStringLiteral("select drinum, source from zjbase where drinum") + number, {}};
            },
            reread);
    }
    QString printedUnitLine() { return unitLine(m_kept); }
    // A second page's list of the same columns, the first list in use again afterwards.
    void addPage()
    {
        buildList(listColumns(), this, true);
        useList(0);
    }
    using QueryFormBase::useList;

private:
    QString m_kept = QStringLiteral("   ");
};

}  // namespace

class QueryFormBaseTest : public AssetsDb, public FormDriver {
protected:
    void SetUp() override
    {
        AssetsDb::SetUp();
        for (const char *table : {"hzfmb", "userright", "department"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
        // U1 with U2 and the barred U3 below it; U9 elsewhere
        const QString unit = QStringLiteral("insert into hzfmb (dwdm, a7, updwdm, a1, xx_1, shenh) values (?, ?, ?, ?, ?, '1')");
        for (const auto &[code, upper] : {std::pair{"U2", "U1"}, std::pair{"U3", "U1"}, std::pair{"U9", "U0"}})
            db().execute(unit, {QString::fromLatin1(code), QString::fromLatin1(code), QString::fromLatin1(upper),
                                QStringLiteral("单位") + QString::fromLatin1(code), QString::fromLatin1(code)});
        db().execute(QStringLiteral("insert into userright (userright, code, office) values ('U3', ?, 'F')"), {session.CurUserID});
        session.loadBarredUnits(db());
        const QString card = QStringLiteral("insert into zjbase (classify, drinum, driname, source, dwbm) values ('设备', ?, '计算机', ?, ?)");
        for (const auto &[number, price, unit] : {std::tuple{"A1", 100.5, "U1"}, std::tuple{"A2", 200.0, "U2"},
                                                  std::tuple{"A3", 300.0, "U3"}, std::tuple{"A9", 900.0, "U9"}})
            db().execute(card, {QString::fromLatin1(number), price, QString::fromLatin1(unit)});
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    static QStringList listed(const DeclaredList &form)
    {
        QStringList numbers;
        for (int row = 0; row < form.DBGrid1->model()->rowCount(); ++row)
            numbers << form.DBGrid1->value(row, QStringLiteral("drinum")).toString();
        return numbers;
    }
};

TEST_F(QueryFormBaseTest, TheListShowsTheDeclaredColumnsOfTheUnitsInScope)
{
    auto form = open<DeclaredList>();
    EXPECT_EQ(form->DBGrid1->objectName(), QStringLiteral("DBGrid1"));
    EXPECT_FALSE(form->isListOpen());
    ASSERT_TRUE(form->query());
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    EXPECT_EQ(form->rowCount(), 2);

    auto *model = static_cast<ui::SqlGridModel *>(form->DBGrid1->model());
    EXPECT_EQ(model->caption(model->fieldIndex(QStringLiteral("source"))), QStringLiteral("原值"));
    EXPECT_EQ(model->caption(model->fieldIndex(QStringLiteral("driname"))), QStringLiteral("资产名称"));
    EXPECT_FALSE(form->DBGrid1->isColumnVisible(QStringLiteral("driname")));
    EXPECT_TRUE(form->DBGrid1->isColumnVisible(QStringLiteral("dwbm")));
    EXPECT_EQ(form->DBGrid1->footerText(QStringLiteral("source")), QStringLiteral("300.50"));
}

TEST_F(QueryFormBaseTest, ARefusedOrFailedQueryLeavesTheListClosed)
{
    auto form = open<DeclaredList>();
    ASSERT_TRUE(form->query());
    EXPECT_FALSE(form->query(true));
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先选择单位！")});
    EXPECT_FALSE(form->isListOpen());
    EXPECT_EQ(form->rowCount(), 0);

    bool reread = false;
    EXPECT_FALSE(form->composed(QStringLiteral(" =="), &reread));
    EXPECT_TRUE(op.errors.value(0).startsWith(BadConditionsMessage())) << op.errors.value(0).toStdString();
    EXPECT_FALSE(form->isListOpen());
}

TEST_F(QueryFormBaseTest, AComposedListIsReadAgainOnlyWhenItsStatementChanged)
{
    auto form = open<DeclaredList>();
    bool reread = false;
    ASSERT_TRUE(form->composed(QStringLiteral("='A1'"), &reread));
    EXPECT_TRUE(reread);
    db().execute(QStringLiteral("update zjbase set source=999 where drinum='A1'"));
    ASSERT_TRUE(form->composed(QStringLiteral("='A1'"), &reread));
    EXPECT_FALSE(reread);
    EXPECT_DOUBLE_EQ(form->DBGrid1->value(0, QStringLiteral("source")).toDouble(), 100.5);
    ASSERT_TRUE(form->composed(QStringLiteral(" like 'A%'"), &reread));
    EXPECT_TRUE(reread);
    EXPECT_EQ(form->rowCount(), 4);
}

TEST_F(QueryFormBaseTest, EachPagesListKeepsItsOwnRows)
{
    auto form = open<DeclaredList>();
    form->addPage();
    ui::DataGrid *first = form->DBGrid1;
    ASSERT_TRUE(form->query());
    form->useList(1);
    EXPECT_NE(form->DBGrid1, first);
    EXPECT_FALSE(form->isListOpen());
    EXPECT_FALSE(form->query(true));   // the second page's refusal closes its list alone
    form->useList(0);
    EXPECT_EQ(form->DBGrid1, first);
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
}

TEST_F(QueryFormBaseTest, TheUnitLineIsKeptWhileTheUnitPrintsNoName)
{
    auto form = open<DeclaredList>();
    EXPECT_EQ(form->printedUnitLine(), QStringLiteral("   "));
    db().execute(QStringLiteral("insert into department (name, state1) values ('第一中学', '1')"));
    EXPECT_EQ(form->printedUnitLine(), QStringLiteral("单位：第一中学"));
    db().execute(QStringLiteral("update department set state1='0'"));
    EXPECT_EQ(form->printedUnitLine(), QStringLiteral("单位：第一中学"));
}

}  // namespace quorin::assets::test
