// The operators and rights form: what the administrator sets there holds at login and in the
// unit routines; anyone else only looks.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "FormTestSupport.h"
#include "admin/AdminModule.h"
#include "admin/forms/AdminCommands.h"
#include "admin/forms/Frm_user.h"
#include "admin/logic/Operators.h"
#include "admin/logic/OwnUnit.h"
#include "admin/logic/UserRights.h"
#include "core/data/UnitTreeFile.h"
#include "core/data/Units.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/units/UnitCheckTree.h"

using namespace quorin;
using namespace quorin::admin;

namespace {

// Tests the operators and rights form from the button pressed to its effect: what is added or
// ticked there is read back through the login check, the stored rights, the unit routines and a
// newly opened form. The form works on the operator it currently shows, so tests call
// showOperator, or add one, before they change rights. The two trees tick in opposite senses, a
// checked unit being allowed and a checked command denied. findItem walks a whole tree depth first
// and returns the first item whose data matches, or nullptr, and the fixture's helpers use it to
// find units and commands by their codes and names.
QTreeWidgetItem *findItem(QTreeWidget *tree, int column, int role, const QString &value)
{
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it)
        if ((*it)->data(column, role).toString() == value)
            return *it;
    return nullptr;
}

// Sets up three units below the own one and the registered commands, and leaves it to each test
// whether the administrator or an ordinary operator opens the form.
class UserForm : public test::AdminFormFixture {
protected:
    UserForm()
    {
        // The units: A with A1 below it, and B.
        addUnit(QStringLiteral("A"), test::kOwnCode, QStringLiteral("教育局"), QStringLiteral("001"));
        addUnit(QStringLiteral("A1"), QStringLiteral("A"), QStringLiteral("一中"), QStringLiteral("001001"));
        addUnit(QStringLiteral("B"), test::kOwnCode, QStringLiteral("卫生局"), QStringLiteral("002"));
        // Done before any form is opened, so that the commands looked up by name in its list
        // exist.
        adminModule().registerCommands(registry);
    }

    // The session passed in decides the mode: the administrator's form can be edited, another
    // operator's is read-only.
    std::unique_ptr<TFrm_user> open(Session &session) { return std::make_unique<TFrm_user>(context(session)); }
    void type(const QObject *form, const QString &edit, const QString &text)
    {
        if (auto *e = test::child<QLineEdit>(form, edit))
            e->setText(text);
    }
    // A new operator of unit A typed into the record, with the password "pw" typed twice.
    void typeNewOperator(const QObject *form, const QString &userid, const QString &name)
    {
        type(form, QStringLiteral("edUserId"), userid);
        type(form, QStringLiteral("edDisplayName"), name);
        auto *unit = test::child<QComboBox>(form, QStringLiteral("cbUnit"));
        // findData gives -1 for a unit that is not offered, which would leave the box without a
        // selection. The helper presses no button, so the test chooses how the record is saved.
        unit->setCurrentIndex(unit->findData(QStringLiteral("A")));
        type(form, QStringLiteral("edPassword"), QStringLiteral("pw"));
        type(form, QStringLiteral("edPassword2"), QStringLiteral("pw"));
    }
    QTreeWidgetItem *unitItem(const QObject *form, const QString &code)
    {
        // Looks for the code kept in the item's data and not for its caption, so unit names may
        // change freely.
        return findItem(test::child<QTreeWidget>(form, QStringLiteral("tvUnits")), 0, ui::UnitCheckTree::CodeRole, code);
    }
    QTreeWidgetItem *commandItem(const QObject *form, const QString &name)
    {
        // The role has to be the one under which the form stores command names; with another, no
        // item would be found.
        return findItem(test::child<QTreeWidget>(form, QStringLiteral("lvCommands")), 0, Qt::UserRole + 1, name);
    }
};

TEST_F(UserForm, AnOperatorAddedWithAPasswordLogsInAndLosesTheUnitsBarredInTheForm)
{
    auto form = open(admin);
    type(form.get(), QStringLiteral("edUserId"), QStringLiteral("00002"));
    type(form.get(), QStringLiteral("edDisplayName"), QStringLiteral("资产员"));
    auto *unit = test::child<QComboBox>(form.get(), QStringLiteral("cbUnit"));
    unit->setCurrentIndex(unit->findData(QStringLiteral("A")));
    type(form.get(), QStringLiteral("edPassword"), QStringLiteral("s3cret"));
    type(form.get(), QStringLiteral("edPassword2"), QStringLiteral("s3cret"));
    // On a form just opened the first click already adds the typed operator. With an operator
    // shown, it clears the form instead, as the next test has it.
    test::click(form.get(), QStringLiteral("btnAdd"));

    EXPECT_TRUE(CheckLogin(db, QStringLiteral("00002"), QStringLiteral("s3cret")));
    EXPECT_FALSE(CheckLogin(db, QStringLiteral("00002"), QStringLiteral("other")));
    EXPECT_EQ(FindOperator(db, QStringLiteral("00002"))->dwbm, QStringLiteral("A"));
    // The added operator becomes the current one, and the ticks that follow are saved as his.
    ASSERT_EQ(form->currentOperator(), QStringLiteral("00002"));

    // Every unit starts allowed; unchecking A1 bars it and leaves A, its only parent, allowed.
    ASSERT_NE(unitItem(form.get(), QStringLiteral("A1")), nullptr);
    EXPECT_EQ(unitItem(form.get(), QStringLiteral("A1"))->checkState(0), Qt::Checked);
    unitItem(form.get(), QStringLiteral("A1"))->setCheckState(0, Qt::Unchecked);
    // A tick denies a command, the reverse of the unit tree, where the unchecked A1 is the barred
    // one.
    commandItem(form.get(), kCodeMaintenanceCommand)->setCheckState(0, Qt::Checked);
    test::click(form.get(), QStringLiteral("btnSaveRights"));

    EXPECT_EQ(BarredUnits(db, QStringLiteral("00002")), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(DeniedCommands(db, QStringLiteral("00002")), QStringList{kCodeMaintenanceCommand});
    // Only the user id is set and loadBarredUnits is not called, so the unit routines must find
    // the bars in the database by themselves.
    Session op;
    op.CurUserID = QStringLiteral("00002");
    // The walk from the own unit gives A and B; without the bar A1 would come as well.
    EXPECT_EQ(SubUnitCodes(db, op, test::kOwnCode), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QStringList choices;
    for (const UnitChoice &c : DefaultUnitChoices(db, op))
        choices << c.code;
    EXPECT_FALSE(choices.contains(QStringLiteral("A1")));

    // A new form shows the rights as saved.
    auto again = open(admin);
    // The form starts on its own choice of operator, so the one to compare has to be asked for.
    again->showOperator(QStringLiteral("00002"));
    EXPECT_EQ(unitItem(again.get(), QStringLiteral("A1"))->checkState(0), Qt::Unchecked);
    EXPECT_EQ(unitItem(again.get(), QStringLiteral("A"))->checkState(0), Qt::Checked);
    EXPECT_EQ(unitItem(again.get(), QStringLiteral("B"))->checkState(0), Qt::Checked);
    EXPECT_EQ(commandItem(again.get(), kCodeMaintenanceCommand)->checkState(0), Qt::Checked);
}

// "新增" on the operator shown clears the form for a new one, with every unit allowed and his
// rights open to ticking; the units and commands ticked before the second "新增" are his from the start.
TEST_F(UserForm, NewClearsTheFormAndAddsTheOperatorWithTheRightsTicked)
{
    auto form = open(admin);
    // With an existing operator on display, the click below must not try to add him a second time;
    // the empty message list confirms that it only cleared the form.
    form->showOperator(QStringLiteral("00001"));
    test::click(form.get(), QStringLiteral("btnAdd"));
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(u'|').toStdString();
    EXPECT_TRUE(test::child<QLineEdit>(form.get(), QStringLiteral("edUserId"))->text().isEmpty());
    EXPECT_TRUE(test::child<QLineEdit>(form.get(), QStringLiteral("edDisplayName"))->text().isEmpty());
    // The tree must be filled and enabled though no stored operator is shown, since rights can be
    // ticked before the record exists.
    ASSERT_NE(unitItem(form.get(), QStringLiteral("B")), nullptr);
    EXPECT_EQ(unitItem(form.get(), QStringLiteral("B"))->checkState(0), Qt::Checked);
    EXPECT_TRUE(test::child<QTreeWidget>(form.get(), QStringLiteral("tvUnits"))->isEnabled());

    typeNewOperator(form.get(), QStringLiteral("00003"), QStringLiteral("新会计"));
    unitItem(form.get(), QStringLiteral("B"))->setCheckState(0, Qt::Unchecked);
    commandItem(form.get(), kCodeMaintenanceCommand)->setCheckState(0, Qt::Checked);
    // The second click finds a typed record and adds it together with the rights ticked so far.
    test::click(form.get(), QStringLiteral("btnAdd"));
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("操作员已添加。")});
    EXPECT_TRUE(CheckLogin(db, QStringLiteral("00003"), QStringLiteral("pw")));
    EXPECT_EQ(BarredUnits(db, QStringLiteral("00003")), QStringList{QStringLiteral("B")});
    EXPECT_EQ(DeniedCommands(db, QStringLiteral("00003")), QStringList{kCodeMaintenanceCommand});
}

// "保存权限" on a new operator typed after "新增" adds him with the rights ticked, without a second
// "新增" first.
TEST_F(UserForm, SavingTheRightsOfANewOperatorAddsHimWithThem)
{
    auto form = open(admin);
    test::click(form.get(), QStringLiteral("btnAdd"));
    typeNewOperator(form.get(), QStringLiteral("00004"), QStringLiteral("新出纳"));
    unitItem(form.get(), QStringLiteral("B"))->setCheckState(0, Qt::Unchecked);
    // Drops whatever the earlier steps recorded, so the comparison below sees the messages of this
    // click alone.
    prompts.messages.clear();
    test::click(form.get(), QStringLiteral("btnSaveRights"));
    // One message and not two: adding the operator and storing his rights count as a single
    // action.
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("操作员已添加。")});
    EXPECT_TRUE(CheckLogin(db, QStringLiteral("00004"), QStringLiteral("pw")));
    EXPECT_EQ(BarredUnits(db, QStringLiteral("00004")), QStringList{QStringLiteral("B")});

    // his rights are the operator's shown now: a later change is saved as any operator's
    unitItem(form.get(), QStringLiteral("A"))->setCheckState(0, Qt::Unchecked);
    prompts.messages.clear();
    test::click(form.get(), QStringLiteral("btnSaveRights"));
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("权限已保存。")});
    // Only A is looked for, because the list holds more by now: B has been barred since the
    // operator was added, and unchecking A also unchecks A1 below it.
    EXPECT_TRUE(BarredUnits(db, QStringLiteral("00004")).contains(QStringLiteral("A")));
}

TEST_F(UserForm, AParentUnitIsBarredWhileItsChildStaysAllowed)
{
    auto form = open(admin);
    form->showOperator(QStringLiteral("00001"));
    const auto clickBox = [&](const QString &code) {
        QTreeWidgetItem *item = unitItem(form.get(), code);
        // Flips the state as a click on the box would; the tree reacts to the change of the item
        // and carries it to the units below.
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    // unchecking the bureau unchecks the school below it; checking the school again leaves the
    // bureau barred
    clickBox(QStringLiteral("A"));
    // The state goes downwards on its own.
    EXPECT_EQ(unitItem(form.get(), QStringLiteral("A1"))->checkState(0), Qt::Unchecked);
    clickBox(QStringLiteral("A1"));
    EXPECT_EQ(unitItem(form.get(), QStringLiteral("A1"))->checkState(0), Qt::Checked);
    // It does not go upwards: checking a child leaves its parent as it was, so "A barred, A1
    // allowed" can be expressed.
    EXPECT_EQ(unitItem(form.get(), QStringLiteral("A"))->checkState(0), Qt::Unchecked);
    test::click(form.get(), QStringLiteral("btnSaveRights"));
    // A1 does not appear among the barred units although it lies below a barred one, because it
    // was allowed on its own.
    EXPECT_EQ(BarredUnits(db, QStringLiteral("00001")), QStringList{QStringLiteral("A")});

    // shown again as saved: the school allowed under the barred bureau
    auto again = open(admin);
    again->showOperator(QStringLiteral("00001"));
    EXPECT_EQ(unitItem(again.get(), QStringLiteral("A"))->checkState(0), Qt::Unchecked);
    EXPECT_EQ(unitItem(again.get(), QStringLiteral("A1"))->checkState(0), Qt::Checked);

    // the operator's lists over the database leave the bureau out and keep the school
    Session op;
    op.CurUserID = QStringLiteral("00001");
    // The session's scopes use the bars loaded into it, so this call comes before they are asked
    // for.
    op.loadBarredUnits(db);
    op.CurUnitCode = QStringLiteral("A1");
    EXPECT_FALSE(op.unitScopeOfVisibleUnits().contains(QStringLiteral("A")));
    EXPECT_TRUE(op.unitScopeOfVisibleUnits().contains(QStringLiteral("A1")));
    // With A1 as the current unit the scope is that unit alone, and the bar on its parent does not
    // empty it.
    EXPECT_EQ(op.unitScope().codes(), QStringList{QStringLiteral("A1")});
    // and the unit routines walk through the barred bureau to the school
    const QStringList below = SubUnitCodes(db, op, test::kOwnCode);
    // Stopping at a barred unit would lose everything below it; the walk skips A itself and still
    // goes on to A1.
    EXPECT_TRUE(below.contains(QStringLiteral("A1")));
    EXPECT_FALSE(below.contains(QStringLiteral("A")));
}

// A bar stored alone (before the form barred the units below with it) covers the school below the
// bureau: the form shows it barred, the operator's scopes leave it out, and allowing it in the
// form allows it on its own.
TEST_F(UserForm, ABarStoredAloneCoversTheUnitsBelowUntilOneIsAllowed)
{
    // Written straight to the table, because saving through the form would not leave a bar on A
    // with nothing recorded for A1.
    db.execute(QStringLiteral("insert into userright (code,userright,office) values ('00001','A','F')"));
    Session op;
    op.CurUserID = QStringLiteral("00001");
    op.CurUnitCode = test::kOwnCode;
    op.loadBarredUnits(db);
    EXPECT_FALSE(op.unitScopeOfVisibleUnits().contains(QStringLiteral("A1")));
    EXPECT_FALSE(SubUnitCodes(db, op, test::kOwnCode).contains(QStringLiteral("A1")));

    auto form = open(admin);
    form->showOperator(QStringLiteral("00001"));
    QTreeWidgetItem *school = unitItem(form.get(), QStringLiteral("A1"));
    EXPECT_EQ(school->checkState(0), Qt::Unchecked);
    school->setCheckState(0, Qt::Checked);
    test::click(form.get(), QStringLiteral("btnSaveRights"));
    // The barred list names A alone even now, so the list by itself does not tell whether A1 is
    // allowed; the scopes checked below do.
    EXPECT_EQ(BarredUnits(db, QStringLiteral("00001")), QStringList{QStringLiteral("A")});
    // The session still holds the bars as they were before the form saved, and must load them
    // again to see A1 allowed.
    op.loadBarredUnits(db);
    EXPECT_TRUE(op.unitScopeOfVisibleUnits().contains(QStringLiteral("A1")));
    EXPECT_FALSE(op.unitScopeOfVisibleUnits().contains(QStringLiteral("A")));
}

TEST_F(UserForm, ThePasswordMustBeTypedTheSameTwice)
{
    auto form = open(admin);
    form->showOperator(QStringLiteral("00001"));
    type(form.get(), QStringLiteral("edPassword"), QStringLiteral("one"));
    type(form.get(), QStringLiteral("edPassword2"), QStringLiteral("two"));
    test::click(form.get(), QStringLiteral("btnPassword"));
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("两次输入的密码不一致，请重新输入！")});
    // The refused change must not store the first of the two entries either.
    EXPECT_FALSE(CheckLogin(db, QStringLiteral("00001"), QStringLiteral("one")));

    // Only the repetition is typed again, so the first edit must have kept "one" through the
    // refusal.
    type(form.get(), QStringLiteral("edPassword2"), QStringLiteral("one"));
    test::click(form.get(), QStringLiteral("btnPassword"));
    EXPECT_TRUE(CheckLogin(db, QStringLiteral("00001"), QStringLiteral("one")));
}

TEST_F(UserForm, ModifyAndDeleteActOnTheTypedOperatorAndDeleteAsksFirst)
{
    auto form = open(admin);
    form->showOperator(QStringLiteral("00001"));
    type(form.get(), QStringLiteral("edDisplayName"), QStringLiteral("保管员"));
    auto *group = test::child<QComboBox>(form.get(), QStringLiteral("cbGroup"));
    // The group is chosen by the data of its entry, which is also the value expected in the stored
    // record.
    group->setCurrentIndex(group->findData(QStringLiteral("主管审核组")));
    test::click(form.get(), QStringLiteral("btnModify"));
    EXPECT_EQ(FindOperator(db, QStringLiteral("00001"))->displayname, QStringLiteral("保管员"));
    EXPECT_EQ(FindOperator(db, QStringLiteral("00001"))->groups, QStringLiteral("主管审核组"));

    prompts.answer = false;
    test::click(form.get(), QStringLiteral("btnDelete"));
    // Asserted because first() below needs a list that is not empty. It also shows that modifying
    // the operator asked nothing.
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_TRUE(prompts.questions.first().contains(QStringLiteral("00001")));
    EXPECT_TRUE(FindOperator(db, QStringLiteral("00001")).has_value());

    prompts.answer = true;
    // Shown again so that the deletion starts from the stored record and does not depend on what
    // the declined attempt left in the edits.
    form->showOperator(QStringLiteral("00001"));
    test::click(form.get(), QStringLiteral("btnDelete"));
    EXPECT_FALSE(FindOperator(db, QStringLiteral("00001")).has_value());
}

// Escape on the unit box: its open list closes alone; closed, it asks before the operator typed
// is dropped ("否" keeps him); once added, Escape closes the form without asking.
TEST_F(UserForm, EscapeOnTheUnitBoxNeverDropsATypedOperatorSilently)
{
    auto form = open(admin);
    form->show();
    QApplication::setActiveWindow(form.get());
    // Mouse and key events are sent here in place of direct calls, because the point is which
    // widget gets the key and what the form makes of it.
    QTest::mouseClick(test::child<QPushButton>(form.get(), QStringLiteral("btnAdd")), Qt::LeftButton);
    QTest::keyClicks(test::child<QLineEdit>(form.get(), QStringLiteral("edUserId")), QStringLiteral("00003"));
    QTest::keyClicks(test::child<QLineEdit>(form.get(), QStringLiteral("edDisplayName")), QStringLiteral("clerk"));
    auto *unit = test::child<QComboBox>(form.get(), QStringLiteral("cbUnit"));
    unit->setFocus();
    unit->showPopup();
    ASSERT_TRUE(unit->view()->isVisible());
    // Sent to the list and not to the box, since an open popup is what receives the keyboard. The
    // form must not take this Escape as its own.
    QTest::keyClick(unit->view(), Qt::Key_Escape);
    EXPECT_FALSE(unit->view()->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(prompts.questions.isEmpty());

    // With the list closed, this key changes the box's own selection, so the Escape that follows
    // comes from a box just used.
    QTest::keyClick(unit, Qt::Key_Down);
    prompts.answers = {false};
    QTest::keyClick(unit, Qt::Key_Escape);
    EXPECT_EQ(prompts.questions, QStringList{QStringLiteral("输入的数据尚未保存，要放弃吗？")});
    EXPECT_TRUE(form->isVisible());
    // Answering no keeps the form open with the typed name in place, so the operator can still be
    // added below.
    EXPECT_EQ(test::child<QLineEdit>(form.get(), QStringLiteral("edDisplayName"))->text(), QStringLiteral("clerk"));

    QTest::keyClicks(test::child<QLineEdit>(form.get(), QStringLiteral("edPassword")), QStringLiteral("pw"));
    QTest::keyClicks(test::child<QLineEdit>(form.get(), QStringLiteral("edPassword2")), QStringLiteral("pw"));
    QTest::mouseClick(test::child<QPushButton>(form.get(), QStringLiteral("btnAdd")), Qt::LeftButton);
    // Asserted before the last step, since an operator who was not added would rightly bring the
    // question up again.
    ASSERT_TRUE(FindOperator(db, QStringLiteral("00003")).has_value());
    // Empties the recorder of the question asked earlier; the check below could not otherwise tell
    // whether a new one was asked.
    prompts.clear();
    QTest::keyClick(unit, Qt::Key_Escape);
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(UserForm, AnOrdinaryOperatorSeesTheFormReadOnlyAndChangesNothing)
{
    // Prepared with the administrator's session, so that there is a right in the database whose
    // survival can be checked at the end.
    SetBarredUnits(db, admin, QStringLiteral("00001"), {QStringLiteral("B")});
    auto form = open(clerk);
    form->showOperator(QStringLiteral("00001"));

    EXPECT_TRUE(form->isReadOnly());
    // isHidden() looks at the label's own flag, which works although the form is never shown;
    // isVisible() would be false in any case.
    EXPECT_FALSE(test::child<QLabel>(form.get(), QStringLiteral("lbReadOnly"))->isHidden());
    for (const char *name : {"btnAdd", "btnModify", "btnDelete", "btnPassword", "btnSaveRights", "btnRebuild"})
        EXPECT_FALSE(test::child<QPushButton>(form.get(), QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(test::child<QLineEdit>(form.get(), QStringLiteral("edDisplayName"))->isReadOnly());
    EXPECT_FALSE(test::child<QWidget>(form.get(), QStringLiteral("tvUnits"))->isEnabled());
    EXPECT_FALSE(test::child<QWidget>(form.get(), QStringLiteral("lvCommands"))->isEnabled());

    // A read-only edit refuses the keyboard but not setText, so a complete record can be put in
    // and the refusal is left to the methods.
    type(form.get(), QStringLiteral("edUserId"), QStringLiteral("00009"));
    type(form.get(), QStringLiteral("edDisplayName"), QStringLiteral("自建"));
    // The methods are called directly, since their buttons are disabled and a click would do
    // nothing. Each has to check the operator itself.
    EXPECT_FALSE(form->addOperator());
    EXPECT_FALSE(form->modifyOperator());
    EXPECT_FALSE(form->deleteOperator());
    EXPECT_FALSE(form->setPassword());
    EXPECT_FALSE(form->saveRights());
    EXPECT_FALSE(form->rebuildUnits());

    // One refusal for each of the six calls, and no question, so the check comes before deletion
    // or rebuilding asks anything.
    EXPECT_EQ(prompts.messages, QStringList(6, AdministratorOnlyMessage()));
    EXPECT_TRUE(prompts.questions.isEmpty());
    // Still two operators: "00009" was not added and nobody was deleted.
    EXPECT_EQ(count(QStringLiteral("select count(*) from users")), 2);
    EXPECT_EQ(BarredUnits(db, QStringLiteral("00001")), QStringList{QStringLiteral("B")});
}

TEST_F(UserForm, TheAdministratorCannotBeDeniedTheRightsForm)
{
    auto form = open(admin);
    form->showOperator(kAdministratorId);
    QTreeWidgetItem *rights = commandItem(form.get(), kUserRightsCommand);
    ASSERT_NE(rights, nullptr);
    EXPECT_TRUE(rights->isDisabled());
    auto *commands = test::child<QTreeWidget>(form.get(), QStringLiteral("lvCommands"));
    // Disabling an item stops the user but not setCheckState, so this loop ticks the rights
    // command as well, and saving has to leave it out.
    for (int i = 0; i < commands->topLevelItemCount(); ++i)
        commands->topLevelItem(i)->setCheckState(0, Qt::Checked);
    test::click(form.get(), QStringLiteral("btnSaveRights"));

    const QStringList denied = DeniedCommands(db, kAdministratorId);
    EXPECT_FALSE(denied.contains(kUserRightsCommand));
    // Another command ticked by the same loop is stored, so the missing one was left out on
    // purpose and the save as a whole did take place.
    EXPECT_TRUE(denied.contains(kDataInitCommand));
}

TEST_F(UserForm, RebuildingStoresTheChosenOperatorsTreeAndWritesTheFileOnlyForOneself)
{
    auto form = open(admin);
    form->showOperator(QStringLiteral("00001"));
    test::click(form.get(), QStringLiteral("btnRebuild"));
    // The tree is stored with the operator's own record in users, whoever presses the button.
    EXPECT_FALSE(db.scalar(QStringLiteral("select unittree from users where userid='00001'")).isNull());
    // The file belongs to the operator logged in, so rebuilding for "00001" from the
    // administrator's form must not write it.
    EXPECT_FALSE(QFile::exists(UnitTreeFilePath()));

    form->showOperator(kAdministratorId);
    test::click(form.get(), QStringLiteral("btnRebuild"));
    // Tells a file that could not be read from one that holds an empty tree.
    bool ok = false;
    const QList<UnitTreeNode> tree = ReadUnitTreeFile({}, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(tree.size(), 1);
    // The root is the own unit with A and B directly below it; A1 hangs under A and is not counted
    // here.
    EXPECT_EQ(tree.first().children.size(), 2);
}

}  // namespace
