// The administration commands in the main window's registry: names, captions, the forms they
// open on the program's context, the refusals an ordinary operator gets from them, and the road
// from "请先选择默认单位！" to the default-unit form.

#include <QFile>
#include <QLineEdit>

#include "FormTestSupport.h"
#include "admin/AdminModule.h"
#include "admin/forms/AdminCommands.h"
#include "admin/forms/Frm_bdwdm.h"
#include "admin/forms/Frm_department.h"
#include "admin/forms/Frm_ini.h"
#include "core/data/DataModule.h"
#include "core/data/UnitTreeFile.h"
#include "ui/commands/CommandRegistry.h"

using namespace quorin;
using namespace quorin::admin;

namespace {

// Checks the administration commands through the registry that holds them, with the administrator
// logged in at the start of each test. Control takes one of two roads: openForm has a command's
// factory build the form, which the test then drives directly while the recorder answers, or
// runCommand carries out the whole command under a ModalHandler that deals with the dialogs it
// opens. Forms made by the registry get no context argument, so they work on the global DataM1()
// and Session::current(). The fixture therefore installs both before registering the commands, and
// gives them up again afterwards.
class AdminCommands : public test::AdminFormFixture {
protected:
    AdminCommands()
    {
        // The module has to be in place before a form is built, because a factory takes nothing
        // but a parent widget and the form is expected to use DataM1() itself.
        InstallDataM1(std::make_unique<TDataM1>(db));
        // Copied before the reset below, since Session::current() is one global object that
        // outlives the test.
        saved = Session::current();
        Session::current() = Session();
        Session::current().CurUserID = kAdministratorId;
        adminModule().registerCommands(registry);
        // The registry gets the address of the current session and not a copy, so a test can
        // change CurUserID later without calling setHost again.
        registry.setHost(nullptr, &db, &Session::current());
    }
    ~AdminCommands() override
    {
        // Without this the administrator's id, or a default unit chosen in a test, would carry
        // over into the next test run in the same process.
        Session::current() = saved;
        ReleaseDataM1();
    }
    // The form of a command, as the registry creates it, answering through the recorder.
    std::unique_ptr<ui::Form> openForm(const QString &name)
    {
        const ui::Command *command = registry.find(name);
        EXPECT_NE(command, nullptr) << name.toStdString();
        // An unknown name gives a null dialog here: the expectation above records the failure, and
        // the function goes on to return nullptr instead of calling through a null command.
        std::unique_ptr<QDialog> dialog(command ? command->factory(nullptr) : nullptr);
        auto *form = qobject_cast<ui::Form *>(dialog.get());
        EXPECT_NE(form, nullptr) << name.toStdString();
        if (!form)
            return nullptr;
        // Ownership passes from dialog to the pointer returned; without the release both would
        // delete the same object. On the early return above, dialog still owns a form of the wrong
        // class and deletes it.
        dialog.release();
        form->setPrompts(prompts.prompts());
        return std::unique_ptr<ui::Form>(form);
    }

    Session saved;
};

TEST_F(AdminCommands, EachCommandOpensItsFormOnTheProgramsData)
{
    // className() gives the name with its namespaces, and for a class without its own Q_OBJECT it
    // gives the base's name, so the full names also show that each form has its own meta-object.
    const QList<QPair<QString, QString>> expected{
        {kUserRightsCommand, QStringLiteral("quorin::admin::TFrm_user")},
        {kUnitInfoCommand, QStringLiteral("quorin::admin::TForm2")},
        {kUnitNameCommand, QStringLiteral("quorin::admin::TFrm_department")},
        {QString::fromUtf16(ui::kDefaultUnitCommand), QStringLiteral("quorin::admin::Tfrm_bdwdm")},
        {kCodeMaintenanceCommand, QStringLiteral("quorin::admin::TFrm_dmwh")},
        {kDataInitCommand, QStringLiteral("quorin::admin::TFrm_ini")},
    };
    for (const auto &[name, formClass] : expected) {
        const ui::Command *command = registry.find(name);
        ASSERT_NE(command, nullptr) << name.toStdString();
        EXPECT_EQ(command->caption, name);
        // For the default-unit command this matters most: it is the form that sets the unit, so it
        // must open while there is none.
        EXPECT_FALSE(command->needsDefaultUnit);
        EXPECT_EQ(command->group, kAdminGroup);   // reachable from the side panel
        const std::unique_ptr<ui::Form> form = openForm(name);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(QString::fromLatin1(form->metaObject()->className()), formClass);
        // Addresses are compared, so a form working on a copy of the module or of the session
        // would fail.
        EXPECT_EQ(&form->data(), &DataM1());
        EXPECT_EQ(&form->session(), &Session::current());
    }
    ASSERT_TRUE(registry.contains(kRebuildUnitsCommand));
    // Rebuilding has an action and no form to open, which is why it is missing from the table
    // above.
    EXPECT_TRUE(registry.find(kRebuildUnitsCommand)->action != nullptr);
    EXPECT_EQ(registry.find(kRebuildUnitsCommand)->group, kAdminGroup);
}

// What only the administrator may do: anyone else gets the rule's refusal without a question
// first, and nothing changes.
TEST_F(AdminCommands, AnOrdinaryOperatorIsRefusedWithoutBeingAsked)
{
    // Both commands would touch this row if they went ahead, one by stamping a new dwbm on it and
    // the other by deleting it, so finding it still marked "old" covers the two cases.
    insert(QStringLiteral("apparatus"), {{QStringLiteral("dwbm"), QStringLiteral("old")}});
    Session::current().CurUserID = QStringLiteral("00001");
    const struct {
        QString command;
        // Each press casts the form to its class without a check, so the command and the class in
        // one entry must belong together as in the table of the first test.
        std::function<bool(ui::Form &)> press;
        QString message;
    } cases[] = {
        {kUnitNameCommand,
         [](ui::Form &form) {
             // A code is typed so that an empty field cannot be the reason for the refusal.
             test::child<QLineEdit>(&form, QStringLiteral("edCode"))->setText(QStringLiteral("X"));
             return static_cast<TFrm_department &>(form).Btn_codeClick();
         },
         QStringLiteral("只有系统管理员才能启用单位代码！")},
        {kDataInitCommand, [](ui::Form &form) { return static_cast<TFrm_ini &>(form).initialiseData(); },
         QStringLiteral("只有系统管理员才能进行数据初始化！")},
    };
    for (const auto &c : cases) {
        // The recorder is shared by the cases; the second would otherwise find the first one's
        // message too.
        prompts.clear();
        const std::unique_ptr<ui::Form> form = openForm(c.command);
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(c.press(*form)) << c.command.toStdString();
        EXPECT_TRUE(prompts.questions.isEmpty()) << c.command.toStdString();
        EXPECT_EQ(prompts.messages, QStringList{c.message});
        EXPECT_EQ(count(QStringLiteral("select count(*) from apparatus where dwbm='old'")), 1) << c.command.toStdString();
    }
}

TEST_F(AdminCommands, ACardCommandWithoutDefaultUnitLeadsToTheDefaultUnitFormThenOpens)
{
    addUnit(QStringLiteral("A"), test::kOwnCode, QStringLiteral("教育局"), QStringLiteral("001"));
    ui::Command card;
    card.name = QStringLiteral("N37");
    card.caption = QStringLiteral("房屋登记");
    card.needsDefaultUnit = true;
    // A bare QDialog stands for the card form, so that it can be told from the default-unit form
    // by class name.
    card.factory = [](QWidget *parent) { return new QDialog(parent); };
    registry.add(card);

    // The handler must exist before runCommand, which does not return until the modal dialogs it
    // opens are closed.
    test::ModalHandler handler([](QDialog *dialog) {
        if (auto *form = qobject_cast<Tfrm_bdwdm *>(dialog)) {
            form->selectUnit(QStringLiteral("A"));
            form->okClick();
        }
    });
    EXPECT_TRUE(registry.runCommand(QStringLiteral("N37")));
    EXPECT_EQ(handler.messages(), QStringList{QStringLiteral("请先选择默认单位！")});
    // the unit chosen, the command asked for opens
    EXPECT_EQ(handler.dialogs(), (QStringList{QStringLiteral("quorin::admin::Tfrm_bdwdm"), QStringLiteral("QDialog")}));
    EXPECT_EQ(Session::current().CurUnitCode, QStringLiteral("A"));
    // The filter shows that the choice went through the form: assigning CurUnitCode alone leaves
    // it empty.
    EXPECT_FALSE(Session::current().CurUnitFilter().isEmpty());
}

TEST_F(AdminCommands, RebuildingUnitsWritesTheOperatorsTreeFile)
{
    test::ModalHandler handler;
    EXPECT_TRUE(registry.runCommand(kRebuildUnitsCommand));
    EXPECT_EQ(handler.messages(), QStringList{QStringLiteral("单位重建完成。")});
    EXPECT_TRUE(QFile::exists(UnitTreeFilePath()));

    Session::current().CurUserID = QStringLiteral("00001");
    // The administrator's run has left the file behind; unless it goes first, the last check could
    // not show that the refused run writes none.
    QFile::remove(UnitTreeFilePath());
    EXPECT_FALSE(registry.runCommand(kRebuildUnitsCommand));
    EXPECT_EQ(handler.messages().last(), AdministratorOnlyMessage());
    EXPECT_FALSE(QFile::exists(UnitTreeFilePath()));
}

}  // namespace
