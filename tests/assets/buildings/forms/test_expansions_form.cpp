/*
 * Checks expansions of a building at three levels: through the form with typed input and clicks,
 * through AddExpansion called directly, and through the schema upgrade of an old houseexpand
 * table. The fixture stores building 20240001 of unit U1 before each test, and the tests then read
 * houseexpand to see which row changed. The row id ties the steps together, because several
 * expansions may share one building code. In the form a row must be picked before SpeedButton3
 * saves, changes or deletes it.
 */
#include <QComboBox>

#include "RecordForms.h"
#include "assets/buildings/forms/Frm_fwkj.h"
#include "assets/buildings/logic/Expansions.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"

namespace quorin::buildings::test {

namespace {

class ExpansionForm : public RecordForms {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since storing the building needs the database it
        // provides.
        RecordForms::SetUp();
        storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"));
    }
    // An expansion of the building stored as an earlier save left it.
    int storeExpansion(const QString &voucher, const QString &state = QStringLiteral("0"))
    {
        // Written straight to the table, so none of the form's checks or conversions apply: the
        // office keeps its 、 here, while a save through the form stores it with a full stop. Only
        // the voucher and the state vary, which lets a test tell two rows apart or start from a
        // disposed one.
        db().execute(QStringLiteral("insert into houseexpand (code, name, structure, buildyear, useoffice, floor, engrossarea, "
                                    "buildarea, usearea, uses, voucher, optiondate, accountoffice, total, state, dwbm) "
                                    "values ('20240001', '教学楼', '砖混', '2023-01-01', '00001、办公室', 2, 10, 50, 40, "
                                    "'办公', ?, '2023-01-02', '在用', 500, ?, 'U1')"),
                     {voucher, state});
        // The highest id is taken as that of the row just inserted, which holds as long as ids
        // grow with each insert and nothing else writes in between.
        return db().scalar(QStringLiteral("select max(id) from houseexpand")).toInt();
    }
    // Returns an empty map once the row is gone, which is how the deletion test tells the removed
    // expansion from the one that stays.
    QVariantMap expansion(int id) { return db().row(QStringLiteral("select * from houseexpand where id=?"), {id}); }
    static void typeExpansion(TFrm_fwkj &form, const QString &total)
    {
        // Fills in a complete, acceptable entry apart from the dates and the voucher; a test that
        // needs a refusal spoils one field afterwards. A building must be picked before saving, as
        // this only types values.
        type(form.structure, QStringLiteral("框架"));
        type(form.use, QStringLiteral("办公"));
        type(form.useoffice, QStringLiteral("00001、办公室"));
        type(form.engrossarea, QStringLiteral("12"));
        type(form.buildarea, QStringLiteral("60"));
        type(form.usearea, QStringLiteral("55"));
        type(form.accountoffice, QStringLiteral("有物无帐(盘盈)"));
        type(form.total, total);
    }
};

}  // namespace

// A new expansion is its own row: keyed, stamped with the current unit, its state from the condition.
TEST_F(ExpansionForm, RegistersAnExpansionOfThePickedBuilding)
{
    auto form = open<TFrm_fwkj>();
    searchAndPick(*form, QStringLiteral("2024"), QStringLiteral("code"), QStringLiteral("20240001"));
    typeExpansion(*form, QStringLiteral("800"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});
    const QVariantMap row = db().row(QStringLiteral("select * from houseexpand"));
    ASSERT_FALSE(row.isEmpty()) << op.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(row.value("id").toInt(), 0);
    EXPECT_EQ(row.value("code").toString(), QStringLiteral("20240001"));
    EXPECT_EQ(row.value("dwbm").toString(), QStringLiteral("U1"));
    // Derived from the typed accountoffice: 有物无帐(盘盈) gives state 3. The state is not typed
    // anywhere in the form's input here.
    EXPECT_EQ(row.value("state").toString(), QStringLiteral("3"));
    // Typed as 00001、办公室 and stored as 00001.办公室, so a comparison with stored offices has to use
    // the full stop.
    EXPECT_EQ(row.value("useoffice").toString(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(row.value("optioner").toString(), QStringLiteral("张三"));
    EXPECT_DOUBLE_EQ(row.value("total").toDouble(), 800.0);
}

// Of two expansions of one building, a change and a deletion reach the picked one only.
TEST_F(ExpansionForm, ModifyAndDeleteActOnThePickedExpansionOnly)
{
    const int first = storeExpansion(QStringLiteral("V1"));
    const int second = storeExpansion(QStringLiteral("V2"));
    auto form = open<TFrm_fwkj>();
    click(form.get(), "RadioButton3");
    type(form->housecode, QStringLiteral("2024"));
    // The code search must list both expansions, as otherwise the test could not show that the
    // unpicked one is left alone.
    ASSERT_EQ(listed(form->DBGrid1, QStringLiteral("id")).size(), 2);
    // The row is located by its id and not by a fixed position, so the test does not depend on the
    // order of the list. Were the id not listed, indexOf would give -1 and no valid row would be
    // clicked.
    clickRow(form->DBGrid1, int(listed(form->DBGrid1, QStringLiteral("id")).indexOf(QString::number(first))));
    EXPECT_EQ(form->voucher->text(), QStringLiteral("V1"));
    type(form->total, QStringLiteral("650"));
    click(form.get(), "SpeedButton3");
    EXPECT_DOUBLE_EQ(expansion(first).value("total").toDouble(), 650.0) << op.messages.join(QLatin1Char('|')).toStdString();
    // Both rows began with total 500, so a change that matched on the building code would turn
    // this one into 650 as well.
    EXPECT_DOUBLE_EQ(expansion(second).value("total").toDouble(), 500.0);
    EXPECT_EQ(expansion(second).value("voucher").toString(), QStringLiteral("V2"));

    click(form.get(), "RadioButton2");
    // The search is repeated after switching to deletion, so the row clicked next comes from a
    // fresh list.
    type(form->housecode, QStringLiteral("2024"));
    clickRow(form->DBGrid1, int(listed(form->DBGrid1, QStringLiteral("id")).indexOf(QString::number(first))));
    click(form.get(), "SpeedButton3");
    EXPECT_TRUE(expansion(first).isEmpty());
    EXPECT_FALSE(expansion(second).isEmpty());
}

// An expansion of a disposed building is listed and can be corrected, and stays disposed.
TEST_F(ExpansionForm, ModificationKeepsTheDisposedState)
{
    const int disposed = storeExpansion(QStringLiteral("V1"), QStringLiteral("1"));
    auto form = open<TFrm_fwkj>();
    click(form.get(), "RadioButton3");
    // Picked by id, with the row stored in state 1: this also shows that the list does not leave
    // disposed expansions out.
    searchAndPick(*form, QStringLiteral("2024"), QStringLiteral("id"), QString::number(disposed));
    // The condition is typed again on purpose. A new expansion takes its state from this field,
    // whereas a change must leave the stored 1 as it is.
    type(form->accountoffice, QStringLiteral("在用"));
    type(form->voucher, QStringLiteral("V9"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(expansion(disposed).value("voucher").toString(), QStringLiteral("V9")) << op.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(expansion(disposed).value("state").toString(), QStringLiteral("1"));
}

// Coming back to the form keeps the typed values and the dates the operator set.
TEST_F(ExpansionForm, ActivationKeepsTypedValuesAndDates)
{
    auto form = open<TFrm_fwkj>();
    searchAndPick(*form, QStringLiteral("2024"), QStringLiteral("code"), QStringLiteral("20240001"));
    type(form->total, QStringLiteral("123"));
    type(form->useoffice, QStringLiteral("00001、办公室"));
    setDate(form.get(), "buildyear", QStringLiteral("2020-02-03"));
    setDate(form.get(), "optiondate", QStringLiteral("2020-02-04"));
    // Values and dates are set before this call and compared after it, so a reset or reload on
    // activation would show up as a lost 123 or a changed date.
    reactivate(form.get());
    EXPECT_EQ(form->total->text(), QStringLiteral("123"));
    EXPECT_EQ(form->useoffice->currentText(), QStringLiteral("00001、办公室"));
    EXPECT_EQ(dateOf(form.get(), "buildyear"), QStringLiteral("2020-02-03"));
    EXPECT_EQ(dateOf(form.get(), "optiondate"), QStringLiteral("2020-02-04"));
    EXPECT_EQ(form->housecode->text(), QStringLiteral("20240001"));
}

// The refusals of a new expansion, each before anything is asked or written, naming its field.
TEST_F(ExpansionForm, RefusalsNameTheirField)
{
    // Built by hand in place of a pick in the form, so the rules of AddExpansion are tested
    // without any widget involved.
    const PickedHouse house{1, QStringLiteral("20240001"), QStringLiteral("教学楼"), 800.0};
    ExpansionEntry good;
    good.structure = QStringLiteral("框架");
    good.uses = QStringLiteral("办公");
    good.useoffice = QStringLiteral("00001、办公室");
    good.engrossarea = QStringLiteral("12");
    good.buildarea = QStringLiteral("60");
    good.usearea = QStringLiteral("55");
    good.accountoffice = QStringLiteral("在用");
    good.total = QStringLiteral("800");
    // Each case spoils one field of the good entry and gives the message and field name expected
    // in return. An empty value and an unreadable one are told apart: a cleared usearea asks for
    // input, while 5x is called invalid. The total 1.234, with three decimals, is refused although
    // it is a number.
    const struct {
        std::function<void(ExpansionEntry &)> change;
        QString message;
        QString field;
    } cases[] = {
        {[](ExpansionEntry &e) { e.usearea.clear(); }, QStringLiteral("请输入使用面积！"), QStringLiteral("usearea")},
        {[](ExpansionEntry &e) { e.usearea = QStringLiteral("5x"); }, QStringLiteral("输入的面积无效！"), QStringLiteral("usearea")},
        {[](ExpansionEntry &e) { e.buildarea.clear(); }, QStringLiteral("请输入建筑面积！"), QStringLiteral("buildarea")},
        {[](ExpansionEntry &e) { e.total = QStringLiteral("1.234"); }, QStringLiteral("输入的金额无效！"), QStringLiteral("total")},
        // a unit code of two digits, and a department of another unit
        {[](ExpansionEntry &e) { e.useoffice = QStringLiteral("01、办公室"); }, QStringLiteral("该单位号不存在，请重新输入!"),
         QStringLiteral("useoffice")},
        {[](ExpansionEntry &e) { e.useoffice = QStringLiteral("00003、教务处"); }, QStringLiteral("该单位号不存在，请重新输入!"),
         QStringLiteral("useoffice")},
    };
    for (const auto &c : cases) {
        // A fresh copy for each case keeps the faults apart; otherwise the first cleared usearea
        // would go on causing the refusal in the cases after it.
        ExpansionEntry entry = good;
        c.change(entry);
        try {
            AddExpansion(db(), session, session.unitScope(), house, entry);
            // Reached only when the call returns without throwing. It records a failure and lets
            // the loop go on, so the remaining cases still run.
            ADD_FAILURE() << c.message.toStdString();
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), c.message);
            EXPECT_EQ(r.field(), c.field) << c.message.toStdString();
        }
    }
    // Checked once after the loop: a row left by any of the cases would make the count differ from
    // 0.
    EXPECT_EQ(count(QStringLiteral("houseexpand")), 0);

    // through the form: the message, and nothing asked
    auto form = open<TFrm_fwkj>();
    searchAndPick(*form, QStringLiteral("2024"), QStringLiteral("code"), QStringLiteral("20240001"));
    typeExpansion(*form, QStringLiteral("800"));
    form->usearea->clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请输入使用面积！")});
    EXPECT_TRUE(op.questions.isEmpty());
}

// A database made before expansions had a key gets one: the rows it holds are numbered and new
// rows are numbered on insert.
TEST_F(ExpansionForm, UpgradeGivesOldExpansionsAKey)
{
    // Replaces the current table with one that has no id column. The two rows share code and name,
    // so only a generated key can separate them.
    db().execRaw(QStringLiteral("drop table houseexpand"));
    db().execRaw(QStringLiteral("create table houseexpand (code varchar(50), name varchar(200), total float, state varchar(10))"));
    db().execute(QStringLiteral("insert into houseexpand (code, name, total, state) values ('20240001', '教学楼', 100, '0')"));
    db().execute(QStringLiteral("insert into houseexpand (code, name, total, state) values ('20240001', '教学楼', 200, '0')"));
    // Returns the failures as a list of texts; an empty list means the upgrade went through.
    const QStringList failures = db::SchemaRegistry::instance().ensureSchema(db());
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(count(QStringLiteral("houseexpand"), QStringLiteral("id is null")), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(distinct id) from houseexpand")).toInt(), 2);
    db().execute(QStringLiteral("insert into houseexpand (code, total) values ('20240001', 300)"));
    // count(distinct id) skips nulls, so a third row without a key would leave the result at 2, as
    // would a key already in use.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(distinct id) from houseexpand")).toInt(), 3);
    // running the upgrade again changes nothing
    const QList<QVariantMap> before = db().rows(QStringLiteral("select id, total from houseexpand order by id"));
    EXPECT_TRUE(db::SchemaRegistry::instance().ensureSchema(db()).isEmpty());
    // Compares ids together with totals, so renumbering the three rows would fail even if the ids
    // stayed unique.
    EXPECT_EQ(db().rows(QStringLiteral("select id, total from houseexpand order by id")), before);
}

}  // namespace quorin::buildings::test
