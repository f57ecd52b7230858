// The administration commands in the main window's registry: names, captions, the forms they
// open, and the road from "请先选择默认单位！" to the default-unit form.

#include <QFile>

#include "FormTestSupport.h"
#include "admin/forms/AdminCommands.h"
#include "admin/forms/Form2.h"
#include "admin/forms/Frm_bdwdm.h"
#include "admin/forms/Frm_department.h"
#include "admin/forms/Frm_dmwh.h"
#include "admin/forms/Frm_ini.h"
#include "admin/forms/Frm_user.h"
#include "core/data/DataModule.h"
#include "core/data/UnitTreeFile.h"
#include "core/ui/commands/CommandRegistry.h"

using namespace quorin;
using namespace quorin::admin;

namespace {

class AdminCommands : public test::AdminFixture {
protected:
    AdminCommands()
    {
        InstallDataM1(std::make_unique<TDataM1>(db));
        saved = Session::current();
        Session::current() = Session();
        Session::current().CurUserID = kAdministratorId;
        registerAdminCommands(registry);
        registry.setHost(nullptr, &db, &Session::current());
    }
    ~AdminCommands() override
    {
        Session::current() = saved;
        ReleaseDataM1();
    }

    ui::CommandRegistry registry;
    Session saved;
};

TEST_F(AdminCommands, EachCommandOpensItsForm)
{
    const QList<QPair<QString, QString>> expected{
        {kUserRightsCommand, QStringLiteral("quorin::admin::TFrm_user")},
        {kUnitInfoCommand, QStringLiteral("quorin::admin::TForm2")},
        {kUnitNameCommand, QStringLiteral("quorin::admin::TFrm_department")},
        {QString::fromUtf16(ui::kDefaultUnitCommand), QStringLiteral("quorin::admin::Tfrm_bdwdm")},
        {kCodeMaintenanceCommand, QStringLiteral("quorin::admin::TFrm_dmwh")},
        {kDataInitCommand, QStringLiteral("quorin::admin::TFrm_ini")},
    };
    for (const auto &[name, form] : expected) {
        const ui::Command *command = registry.find(name);
        ASSERT_NE(command, nullptr) << name.toStdString();
        EXPECT_EQ(command->caption, name);
        EXPECT_FALSE(command->needsDefaultUnit);
        EXPECT_EQ(command->group, QStringLiteral("系统管理"));   // reachable from the side panel
        std::unique_ptr<QDialog> dialog(command->factory(nullptr));
        EXPECT_EQ(QString::fromLatin1(dialog->metaObject()->className()), form);
    }
    ASSERT_TRUE(registry.contains(kRebuildUnitsCommand));
    EXPECT_TRUE(registry.find(kRebuildUnitsCommand)->action != nullptr);
}

TEST_F(AdminCommands, ACardCommandWithoutDefaultUnitLeadsToTheDefaultUnitForm)
{
    addUnit(QStringLiteral("A"), test::kOwnCode, QStringLiteral("教育局"), QStringLiteral("001"));
    ui::Command card;
    card.name = QStringLiteral("N37");
    card.caption = QStringLiteral("房屋登记");
    card.needsDefaultUnit = true;
    card.factory = [](QWidget *parent) { return new QDialog(parent); };
    registry.add(card);

    test::ModalHandler handler([](QDialog *dialog) {
        if (auto *form = qobject_cast<Tfrm_bdwdm *>(dialog)) {
            form->selectUnit(QStringLiteral("A"));
            form->okClick();
        }
    });
    EXPECT_FALSE(registry.runCommand(QStringLiteral("N37")));
    EXPECT_EQ(handler.messages(), QStringList{QStringLiteral("请先选择默认单位！")});
    EXPECT_EQ(handler.dialogs(), QStringList{QStringLiteral("quorin::admin::Tfrm_bdwdm")});
    EXPECT_EQ(Session::current().CurUnitCode, QStringLiteral("A"));
    EXPECT_FALSE(Session::current().CurUnitFilter().isEmpty());
}

TEST_F(AdminCommands, RebuildingUnitsWritesTheOperatorsTreeFile)
{
    test::ModalHandler handler;
    EXPECT_TRUE(registry.runCommand(kRebuildUnitsCommand));
    EXPECT_EQ(handler.messages(), QStringList{QStringLiteral("单位重建完成。")});
    EXPECT_TRUE(QFile::exists(UnitTreeFilePath()));

    Session::current().CurUserID = QStringLiteral("00001");
    QFile::remove(UnitTreeFilePath());
    EXPECT_FALSE(registry.runCommand(kRebuildUnitsCommand));
    EXPECT_EQ(handler.messages().last(), AdministratorOnlyMessage());
    EXPECT_FALSE(QFile::exists(UnitTreeFilePath()));
}

}  // namespace
