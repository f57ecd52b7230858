/*
 * Drives the condition form the way an operator does and reads housestates back to see what was
 * stored. One button, SpeedButton3, carries out whichever mode is chosen: adding at first,
 * changing after RadioButton3 and deleting after RadioButton2. A building or record has to be
 * picked before that click, so the test searches and picks again after each switch of mode.
 * Messages and questions collect in op, which is cleared where an earlier step would blur the next
 * check.
 */
#include <QComboBox>

#include "RecordForms.h"
#include "assets/buildings/forms/Frm_fwzk.h"

namespace quorin::buildings::test {

namespace {

class ConditionForm : public RecordForms {
protected:
    // Has no where clause, so it is clear which record it returns only while the table holds a
    // single one. An empty map means nothing was stored.
    QVariantMap record() { return db().row(QStringLiteral("select * from housestates")); }
    static void typeCondition(TFrm_fwzk &form, const QString &total)
    {
        type(form.state, QStringLiteral("完好"));
        type(form.use, QStringLiteral("自用"));
        type(form.total, total);
    }
};

}  // namespace

// A condition record is added to a picked building with its area, then changed and deleted.
TEST_F(ConditionForm, AddsChangesAndDeletesARecord)
{
    storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"));
    auto form = open<TFrm_fwzk>();
    // Nothing is picked yet, so the click must end in the message alone. The space at the end of
    // the expected text is part of the comparison.
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先定位房屋！ ")});

    searchAndPick(*form, QStringLiteral("2024"), QStringLiteral("code"), QStringLiteral("20240001"));
    // The 800 comes from the stored building; typeCondition leaves the area alone, so the 800.0
    // checked in the record below can only stem from the pick.
    EXPECT_EQ(form->buildarea->text(), QStringLiteral("800"));
    typeCondition(*form, QStringLiteral("9000"));
    setDate(form.get(), "statedate", QStringLiteral("2024-06-30"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});
    QVariantMap row = record();
    ASSERT_FALSE(row.isEmpty()) << op.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(row.value("housename").toString(), QStringLiteral("教学楼"));
    EXPECT_EQ(row.value("optiondate").toString(), QStringLiteral("2024-06-30"));
    EXPECT_EQ(row.value("states").toString(), QStringLiteral("完好"));
    EXPECT_DOUBLE_EQ(row.value("buildarea").toDouble(), 800.0);
    // Not to be confused with states, which holds the typed condition 完好; state is a separate
    // column that starts as 0.
    EXPECT_EQ(row.value("state").toString(), QStringLiteral("0"));
    EXPECT_EQ(row.value("dwbm").toString(), QStringLiteral("U1"));
    EXPECT_EQ(row.value("optioner").toString(), QStringLiteral("张三"));

    click(form.get(), "RadioButton3");
    ASSERT_TRUE(form->findChild<QWidget *>(QStringLiteral("GroupBox2"))->isVisibleTo(form.get()));
    searchAndPick(*form, QStringLiteral("2024"), QStringLiteral("states"), QStringLiteral("完好"));
    EXPECT_EQ(dateOf(form.get(), "statedate"), QStringLiteral("2024-06-30"));
    type(form->total, QStringLiteral("8500.5"));
    type(form->state, QStringLiteral("一般"));
    click(form.get(), "SpeedButton3");
    row = record();
    EXPECT_DOUBLE_EQ(row.value("total").toDouble(), 8500.5);
    EXPECT_EQ(row.value("states").toString(), QStringLiteral("一般"));
    EXPECT_DOUBLE_EQ(row.value("buildarea").toDouble(), 800.0);

    click(form.get(), "RadioButton2");
    // The search is for 一般, the condition saved by the change above; 完好 would no longer find the
    // record.
    searchAndPick(*form, QStringLiteral("2024"), QStringLiteral("states"), QStringLiteral("一般"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(count(QStringLiteral("housestates")), 0);
}

// A building without an area cannot give a record its area: the message says so before anything
// is asked, where the engine's failure stood before.
TEST_F(ConditionForm, BuildingWithoutAreaIsNamed)
{
    // A QVariant made from a type alone is null, so the area is stored as missing and not as 0.
    storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"), {{"buildarea", QVariant(QMetaType(QMetaType::Double))}});
    auto form = open<TFrm_fwzk>();
    searchAndPick(*form, QStringLiteral("2024"), QStringLiteral("code"), QStringLiteral("20240001"));
    typeCondition(*form, QStringLiteral("9000"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("该房屋的建筑面积为空，请先在房屋卡片中输入建筑面积！")});
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("housestates")), 0);
}

}  // namespace quorin::buildings::test
