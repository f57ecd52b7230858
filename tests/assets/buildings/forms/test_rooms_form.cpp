#include <QComboBox>
#include <QSpinBox>

#include "RecordForms.h"
#include "assets/buildings/forms/Frm_fwfj.h"

namespace quorin::buildings::test {

namespace {

class RoomForm : public RecordForms {
protected:
    void SetUp() override
    {
        RecordForms::SetUp();
        storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"));
        storeHouse(QStringLiteral("20240002"), QStringLiteral("U2"), {{"name", QStringLiteral("他校楼")}});
    }
    // The room's fields typed as the operator does.
    static void typeRoom(TFrm_fwfj &form, const QString &number, const QString &usearea)
    {
        if (form.roomcode->isEnabled())
            type(form.roomcode, number);
        type(form.use, QStringLiteral("教室"));
        type(form.buildarea, QStringLiteral("30"));
        type(form.usearea, usearea);
        type(form.office, QStringLiteral("办公室"));
    }
    QVariantMap storedRoom(const QString &number)
    {
        return db().row(QStringLiteral("select * from room where housecode='20240001' and roomcode=?"), {number});
    }
};

}  // namespace

// A room is registered under a picked building of the current unit, refused a second time under
// the same number, changed and deleted; every row it writes carries the current unit.
TEST_F(RoomForm, RegistersChangesAndDeletesARoom)
{
    auto form = open<TFrm_fwfj>();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先定位房间所属房屋")});
    EXPECT_TRUE(op.questions.isEmpty());

    type(form->housecode, QStringLiteral("2024"));
    EXPECT_EQ(listed(form->DBGrid1, QStringLiteral("code")), QStringList{QStringLiteral("20240001")});   // not U2's
    searchAndPick(*form, QStringLiteral("2024"), QStringLiteral("code"), QStringLiteral("20240001"));
    typeRoom(*form, QStringLiteral("101"), QStringLiteral("25"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("保存成功!")});
    QVariantMap room = storedRoom(QStringLiteral("101"));
    ASSERT_FALSE(room.isEmpty()) << op.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(room.value("housename").toString(), QStringLiteral("教学楼"));
    EXPECT_EQ(room.value("dwbm").toString(), QStringLiteral("U1"));
    EXPECT_EQ(room.value("state").toString(), QStringLiteral("0"));
    EXPECT_EQ(room.value("optioner").toString(), QStringLiteral("张三"));
    EXPECT_EQ(room.value("usedate").toString(), QStringLiteral("1999-10-24"));
    EXPECT_DOUBLE_EQ(room.value("usearea").toDouble(), 25.0);
    EXPECT_TRUE(form->housecode->isEnabled());   // cleared for the next room

    // the same number again under the same building
    searchAndPick(*form, QStringLiteral("2024"), QStringLiteral("code"), QStringLiteral("20240001"));
    typeRoom(*form, QStringLiteral("101"), QStringLiteral("20"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("该房间编号已经存在，请重新输入！")});
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("room")), 1);

    // modified: the room number stays, the typed fields are written
    click(form.get(), "RadioButton3");
    EXPECT_EQ(form->statusText(5), QStringLiteral("修改记录"));
    searchAndPick(*form, QStringLiteral("2024"), QStringLiteral("roomcode"), QStringLiteral("101"));
    EXPECT_FALSE(form->roomcode->isEnabled());
    EXPECT_EQ(form->usearea->text(), QStringLiteral("25"));
    type(form->usearea, QStringLiteral("22.5"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要修改该记录吗？")});
    room = storedRoom(QStringLiteral("101"));
    EXPECT_DOUBLE_EQ(room.value("usearea").toDouble(), 22.5);
    EXPECT_EQ(room.value("dwbm").toString(), QStringLiteral("U1"));

    click(form.get(), "RadioButton2");
    searchAndPick(*form, QStringLiteral("2024"), QStringLiteral("roomcode"), QStringLiteral("101"));
    op.answer = false;   // Cancel keeps the room
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(count(QStringLiteral("room")), 1);
    op.answer = true;
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(count(QStringLiteral("room")), 0);
    EXPECT_EQ(op.kinds, QList<ui::Question>{ui::Question::Remove});
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("删除成功!")});
}

// A clerk clicks one building, then the right one, types the room with its date and saves: the
// room goes to the building clicked last, the date as typed, and the save is confirmed. Escape on
// a typed room asks first.
TEST_F(RoomForm, TheBuildingClickedLastTakesTheRoomAndTheSaveIsConfirmed)
{
    storeHouse(QStringLiteral("20240003"), QStringLiteral("U1"), {{"name", QStringLiteral("实验楼")}});
    auto form = open<TFrm_fwfj>();
    type(form->housecode, QStringLiteral("2024"));
    const QStringList codes = listed(form->DBGrid1, QStringLiteral("code"));
    ASSERT_EQ(codes, (QStringList{QStringLiteral("20240001"), QStringLiteral("20240003")}));
    clickRow(form->DBGrid1, 0);
    clickRow(form->DBGrid1, 1);
    EXPECT_EQ(form->housecode->text(), QStringLiteral("20240003"));
    EXPECT_EQ(form->housename->text(), QStringLiteral("实验楼"));
    typeRoom(*form, QStringLiteral("105"), QStringLiteral("25"));
    auto *usedate = field<ui::DateInput>(form.get(), "usedate");
    usedate->setFocus();
    QTest::keyClick(usedate, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(usedate, "2012-07-15");

    op.clear();
    op.answers = {false};
    QTest::keyClick(usedate, Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("输入的数据尚未保存，要放弃吗？")});
    EXPECT_TRUE(form->isVisible());

    op.clear();
    click(form.get(), "SpeedButton3");
    const QVariantMap room = db().row(QStringLiteral("select * from room where roomcode='105'"));
    ASSERT_FALSE(room.isEmpty()) << op.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(room.value("housecode").toString(), QStringLiteral("20240003"));
    EXPECT_EQ(room.value("housename").toString(), QStringLiteral("实验楼"));
    EXPECT_EQ(room.value("usedate").toString(), QStringLiteral("2012-07-15"));
    EXPECT_EQ(op.kinds, QList<ui::Question>{ui::Question::Change});
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("保存成功!")});

    // saved: Escape closes without a question
    op.clear();
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_FALSE(form->isVisible());
}

// A new room starts with no second-level department, even right after a room that has one was
// picked for a change.
TEST_F(RoomForm, NewRoomHasNoSecondLevelDepartmentOfAnEarlierPick)
{
    db().execute(QStringLiteral("insert into room (housecode, housename, roomcode, uses, office, office_2, state, dwbm, "
                                "buildarea, usearea, usedate) values ('20240001', '教学楼', '201', '教室', '办公室', "
                                "'教务科', '0', 'U1', 30, 25, '2020-01-01')"));
    auto form = open<TFrm_fwfj>();
    click(form.get(), "RadioButton3");
    searchAndPick(*form, QStringLiteral("2024"), QStringLiteral("roomcode"), QStringLiteral("201"));
    EXPECT_EQ(form->office2->text(), QStringLiteral("教务科"));

    click(form.get(), "RadioButton1");
    searchAndPick(*form, QStringLiteral("2024"), QStringLiteral("code"), QStringLiteral("20240001"));
    typeRoom(*form, QStringLiteral("202"), QStringLiteral("25"));
    click(form.get(), "SpeedButton3");
    const QVariantMap room = storedRoom(QStringLiteral("202"));
    ASSERT_FALSE(room.isEmpty()) << op.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(room.value("office_2").toString(), QString());
}

// Coming back to the form (after a message box or the preview) refills the choosers but keeps
// what the operator typed and the date set.
TEST_F(RoomForm, ActivationKeepsWhatWasTyped)
{
    addCodeListEntry(QStringLiteral("房间用途"), QStringLiteral("01"), QStringLiteral("办公"));
    auto form = open<TFrm_fwfj>();
    type(form->roomcode, QStringLiteral("301"));
    type(form->use, QStringLiteral("实验室"));
    setDate(form.get(), "usedate", QStringLiteral("2021-03-04"));
    reactivate(form.get());
    EXPECT_EQ(form->roomcode->text(), QStringLiteral("301"));
    EXPECT_EQ(form->use->currentText(), QStringLiteral("实验室"));
    EXPECT_EQ(dateOf(form.get(), "usedate"), QStringLiteral("2021-03-04"));
    EXPECT_GE(form->use->findText(QStringLiteral("办公")), 0);
}

// The main window's commands of the room, expansion and condition forms.
TEST_F(RecordForms, CommandsOpenTheRoomExpansionAndConditionForms)
{
    expectCommands({
        {"N1", u"房间登记", "Frm_fwfj", u"房屋房间管理", true},
        {"N9", u"房屋扩建登记", "Frm_fwkj", u"房屋扩建管理", true},
        {"房屋状况", u"房屋状况", "Frm_fwzk", u"房屋状况", true},
    });
}

}  // namespace quorin::buildings::test
