// The construction record form driven offscreen as the clerk does: a new record typed and saved,
// the label of the highest number, a copy under the copied record's number refused, a copy in a
// new form refused, the class tree and the card of the fields as they stand.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "FormDriver.h"
#include "IntangibleDb.h"
#include "assets/intangible/forms/Frm_gc.h"
#include "assets/intangible/forms/Frm_zjgc.h"
#include "assets/intangible/logic/ConstructionRecords.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::intangible::test {

namespace {

// Drives the record form against real rows of zjgc and checks both sides of each step: the
// messages, questions and focus the clerk meets, and what the table holds afterwards. Stored
// records come in through AddProject, while new ones are typed into the widgets. op keeps the
// messages and questions until it is cleared, so a test clears it before a step whose exact output
// it compares. An id in arguments, set before the form is opened, makes it open that record
// instead of a new one.
class ConstructionRecordForm : public IntangibleDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        IntangibleDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // Records made here differ only in their number. The returned id is what the form takes to
    // open the record for modification.
    int store(const QString &number)
    {
        return AddProject(db(), session, session.unitScope(),
                          {{"classifyno", "023100"}, {"itemcode", number}, {"itemname", QStringLiteral("教学楼")},
                           {"itemtype", QStringLiteral("扩建")}, {"office", QStringLiteral("00001、办公室")},
                           {"state", QStringLiteral("在建")}, {"act_engrossarea", "300"}, {"fundbuildarea", "1200"},
                           {"appengrossarea", "150"}, {"optiondate", "2024-03-01"}});
    }
    // Fills just the eight inputs that an empty form asks for on saving. The rest, budgetsum and
    // floor among them, keep what the form gave them, so a test can check those defaults in the
    // stored row.
    static void fillNew(TFrm_zjgc &form, const QString &number)
    {
        type(form.classifyno, QStringLiteral("023100"));
        type(form.itemcode, number);
        type(form.itemname, QStringLiteral("实验楼"));
        type(form.office, QStringLiteral("00001、办公室"));
        // findText gives -1 for a text the list lacks, which would leave the state unchosen and
        // the save refused.
        form.state->setCurrentIndex(form.state->findText(QStringLiteral("竣工")));
        for (const char *area : {"act_engrossarea", "fundbuildarea", "appengrossarea"})
            type(form.edit(QString::fromLatin1(area)), QStringLiteral("100"));
    }
};

TEST_F(ConstructionRecordForm, ANewRecordIsTypedSavedAndTheFormCloses)
{
    store(QStringLiteral("9"));
    store(QStringLiteral("10"));
    auto form = open<TFrm_zjgc>();
    // The highest number is the highest as text: "9" sorts after "10" because the first characters
    // are compared first.
    EXPECT_EQ(form->Lab_max->text(), QStringLiteral("当前在建工程库中最大编号为：9"));
    EXPECT_EQ(form->floor->value(), 1);
    EXPECT_EQ(form->optiondate->dateText(), QDate::currentDate().toString(Qt::ISODate));

    // a copy needs a record to copy
    click(form.get(), "btnSaveAs");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("在增加状态，不能进行另存为操作!")});
    EXPECT_TRUE(op.questions.isEmpty());

    // 保存 on the empty form names every input it needs at once, the first one focused
    op.clear();
    click(form.get(), "btnSave");
    EXPECT_TRUE(op.questions.isEmpty());
    // The eight requests arrive as one message with line breaks, so the list has a single entry.
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请输入分类号！\n请输入项目编号！\n请输入项目名称！\n请选择管理部门！\n"
                                                      "请选择现状！\n请输入实际占地面积！\n请输入批准建筑面积！\n"
                                                      "请输入分摊占地面积！")});
    // focusWidget tells which child the form would give the focus to, so the check does not depend
    // on the window being active.
    EXPECT_EQ(form->focusWidget(), form->classifyno);
    op.clear();

    fillNew(*form, QStringLiteral("11"));
    // Enter moves on to the next field
    form->itemcode->setFocus();
    QTest::keyClick(form->itemcode, Qt::Key_Return);
    EXPECT_EQ(form->focusWidget(), form->itemtype);

    // what is missing is told at once, then what is wrong, before the question
    form->edit(QStringLiteral("fundbuildarea"))->clear();
    form->itemname->clear();
    // The form now has three things wrong: two empty inputs and a number already stored. The first
    // save may speak only of the empty ones; the taken number comes up once they are filled.
    type(form->itemcode, QStringLiteral("10"));
    // Each step holds the message expected from the next save, the widget that gets the focus and
    // the correction that lets the following save get further. The steps build on each other, so
    // their order matters.
    const struct {
        const char16_t *message;
        QWidget *focused;
        std::function<void()> mend;
    } steps[] = {
        {u"请输入项目名称！\n请输入批准建筑面积！", form->itemname,
         [&] {
             type(form->itemname, QStringLiteral("实验楼"));
             type(form->edit(QStringLiteral("fundbuildarea")), QStringLiteral("88.5"));
         }},
        {u"该在建工程编号已经存在，请重新输入！", form->itemcode, [&] { type(form->itemcode, QStringLiteral("11")); }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(QString::fromUtf16(step.message).toStdString());
        op.clear();
        click(form.get(), "btnSave");
        EXPECT_TRUE(op.questions.isEmpty());
        EXPECT_EQ(op.messages, QStringList{QString::fromUtf16(step.message)});
        EXPECT_EQ(form->focusWidget(), step.focused);
        EXPECT_TRUE(form->isVisible());
        // The correction comes last, after the checks on the refused save. The final one leaves
        // the form ready for the save that succeeds.
        step.mend();
    }
    // Still the two records stored at the start: no refused save wrote a row.
    EXPECT_EQ(count("zjgc"), 2);

    op.clear();
    click(form.get(), "btnSave");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    EXPECT_FALSE(form->isVisible());
    // The form is closed but still owned by the test, so its result can be read.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const QVariantMap row = db().row(QStringLiteral("select * from zjgc where itemcode='11'"));
    EXPECT_EQ(row.value("state").toString(), QStringLiteral("竣工"));
    // Nothing was typed into budgetsum, and it is stored as 0.
    EXPECT_EQ(row.value("budgetsum").toDouble(), 0.0);
    // The first correction typed 88.5 over the cleared area, in place of the 100 from fillNew.
    EXPECT_EQ(row.value("fundbuildarea").toDouble(), 88.5);
    EXPECT_EQ(row.value("floor").toInt(), 1);
}

TEST_F(ConstructionRecordForm, ARecordOpensToModifyAndItsCopyNeedsANewNumber)
{
    const int id = store(QStringLiteral("P1"));
    // The argument has to be in place before open, since the form is opened on the record it
    // names.
    arguments = {{QString::fromLatin1(TFrm_zjgc::kIdArgument), id}};
    auto form = open<TFrm_zjgc>();
    EXPECT_EQ(form->id->text(), QString::number(id));
    EXPECT_EQ(form->itemtype->currentText(), QStringLiteral("扩建"));
    // The stored record was given no budgetsum, and the form shows that as 0.
    EXPECT_EQ(form->edit(QStringLiteral("budgetsum"))->text(), QStringLiteral("0"));
    EXPECT_EQ(form->optiondate->dateText(), QStringLiteral("2024-03-01"));

    click(form.get(), "btnSaveAs");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要另存该记录吗？")});
    // The form still holds P1, the number of the very record being copied, so the copy is refused
    // and the count below stays at 1.
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("该在建工程编号已经存在，请重新输入！")});
    EXPECT_EQ(form->focusWidget(), form->itemcode);
    EXPECT_EQ(count("zjgc"), 1);

    // the card prints the fields as they stand, not the stored row
    type(form->itemname, QStringLiteral("新体育馆"));
    click(form.get(), "btnCard");
    ASSERT_EQ(documents.previewed.size(), 1);
    // The name was typed but not saved and the row still says 教学楼, so finding the new name shows
    // that the card is made from the widgets.
    EXPECT_TRUE(documents.previewed.first().pageText(0).contains(QStringLiteral("新体育馆")));

    // the class tree writes the chosen node's code
    // Escape closes the tree, not the form
    click(form.get(), "SpeedButton1");
    ASSERT_TRUE(form->Pan_tree->isVisible());
    // A dialog closes on Escape by default, so the open tree has to take the key for itself. The
    // form must still be visible afterwards.
    QTest::keyClick(form->TreeView1, Qt::Key_Escape);
    EXPECT_FALSE(form->Pan_tree->isVisible());
    EXPECT_TRUE(form->isVisible());
    click(form.get(), "SpeedButton1");
    ASSERT_TRUE(form->Pan_tree->isVisible());
    QTreeWidgetItem *all = form->TreeView1->topLevelItem(0);
    // visualItemRect is in the viewport's coordinates, so the click is sent to the viewport and
    // not to the tree widget.
    QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, form->TreeView1->visualItemRect(all).center());
    EXPECT_EQ(form->classifyno->text(), QStringLiteral("01000000"));
    // The button is looked up inside the panel. It hides the tree and leaves the chosen code in
    // the field.
    click(form->Pan_tree, "BitBtn2");
    EXPECT_FALSE(form->Pan_tree->isVisible());
    EXPECT_EQ(form->classifyno->text(), QStringLiteral("01000000"));

    type(form->itemcode, QStringLiteral("P2"));
    op.clear();
    click(form.get(), "btnSave");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要修改该记录吗？")});
    // Reading by the old id shows that the same row took the new number, where a copy would have
    // left P1 in it.
    EXPECT_EQ(db().scalar(QStringLiteral("select itemcode from zjgc where id=?"), {id}).toString(), QStringLiteral("P2"));
    EXPECT_EQ(db().scalar(QStringLiteral("select classifyno from zjgc where id=?"), {id}).toString(), QStringLiteral("01000000"));
}


// The session works for U2 here, so the new project must be stamped with U2 and then be found from
// that unit's row in the project list.
TEST_F(ConstructionRecordForm, ASubordinateUnitsNewProjectIsItsOwnAndItsListShowsIt)
{
    seedUnitLibrary();
    // fillNew types department 00001, so U2 is given a department with that code.
    db().execute(QStringLiteral("insert into classify (classify, code, name, dwbm) values ('单位', '00001', '办公室', 'U2')"));
    // SetUp started the forms before the default unit was changed, so they are stopped and started
    // again with the changed session.
    stopForms();
    session.chooseDefaultUnit(QStringLiteral("U2"), QStringLiteral("第二中学"));
    startForms(db(), session);
    auto form = open<TFrm_zjgc>();
    fillNew(*form, QStringLiteral("S1"));
    click(form.get(), "btnSave");
    ASSERT_EQ(form->result(), QDialog::Accepted) << op.messages.join(u'|').toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("select dwbm from zjgc where itemcode='S1'")).toString(), QStringLiteral("U2"));

    // the school's project list, its own unit clicked, shows the project just saved
    auto list = open<TFrm_gc>();
    ui::DataGrid *units = list->units->grid();
    // The first row is used below, so the test stops here if the unit list is empty.
    ASSERT_GE(units->model()->rowCount(), 1);
    // The column is found by its field name, so the click does not depend on the order of the
    // grid's columns.
    const QModelIndex cell = units->model()->index(0, units->columnOf(QStringLiteral("a1")));
    EXPECT_EQ(cell.data().toString(), QStringLiteral("第二中学"));
    QTest::mouseClick(units->viewport(), Qt::LeftButton, {}, units->visualRect(cell).center());
    EXPECT_EQ(column(list->DBGrid1, QStringLiteral("itemcode")), QStringList{QStringLiteral("S1")});
}

}  // namespace

}  // namespace quorin::intangible::test
