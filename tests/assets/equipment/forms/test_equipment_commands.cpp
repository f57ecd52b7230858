// The equipment module's main-window commands: each one's caption, side-panel group, whether it
// needs the default unit, and the form it opens; and how the rights list names the program's
// commands.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QLineEdit>
#include <QSet>
#include <QRegularExpression>
#include <QTreeWidget>

#include "FormsFixture.h"
#include "admin/AdminModule.h"
#include "admin/forms/Frm_user.h"
#include "admin/logic/AdminCommon.h"
#include "admin/logic/UserRights.h"
#include "assets/books/BooksModule.h"
#include "assets/buildings/BuildingsModule.h"
#include "assets/equipment/EquipmentModule.h"
#include "assets/equipment/forms/Frm_fix.h"
#include "assets/equipment/forms/Frm_jtsb.h"
#include "assets/equipment/forms/Frm_sbgl.h"
#include "assets/equipment/forms/Frm_zysb.h"
#include "assets/equipment/forms/OpenOnCard.h"
#include "assets/furniture/FurnitureModule.h"
#include "assets/intangible/IntangibleModule.h"
#include "assets/other/OtherModule.h"
#include "statistics/StatisticsModule.h"
#include "ui/CoreModule.h"
#include "ui/commands/CommandRegistry.h"

using namespace quorin;
using namespace quorin::equipment;
using quorin::equipment::test::EquipmentForms;

namespace {

TEST_F(EquipmentForms, EveryCommandOpensItsFormFromItsGroup)
{
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    equipmentModule().registerCommands(registry);
    const QString equipment = QStringLiteral("设备管理");
    const struct {
        const char16_t *name;
        const char16_t *caption;
        const char16_t *group;   // empty: reached by name only
        bool needsDefaultUnit;
        const char *objectName;
        const char16_t *title;
    } cases[] = {
        {u"通用及专用设备登记", u"通用及专用设备登记", u"设备管理", true, "Frm_sbgl", u"通用及专用设备登记"},
        {u"设备附件管理", u"设备附件管理", u"设备管理", false, "Frm_sbfj", u"设备附件管理"},
        {u"设备单项查询", u"设备单项查询", u"设备管理", false, "Frm_sbdxcx", u"设备单项查询"},
        {u"设备处置登记", u"设备处置登记", u"设备管理", true, "Frm_sbbs", u"设备处置登记"},
        {u"N73", u"调拨单打印", u"设备管理", false, "Frm_dbd", u"固定资产调拨单"},
        {u"N74", u"调拨单打印", u"", false, "Frm_dbd", u"固定资产调拨单"},
        {u"N119", u"附件查询", u"设备管理", false, "Frm_cxfj", u"设备附件查询"},
        {u"资产修理情况记录", u"资产修理情况记录", u"设备管理", false, "frm_fix", u"资产修理情况记录"},
        {u"N239", u"设备使用录入", u"设备效益管理", false, "Form4", u"设备使用数据录入"},
        {u"N128", u"入库验收清单和卡片", u"设备管理", false, "Frm_yqk", u"设备验收清单和卡片"},
        {u"交通设备登记", u"交通设备登记", u"设备管理", false, "Frm_jtsb", u"交通设备登记"},
        {u"专用设备登记", u"专用设备登记", u"设备管理", false, "Frm_zysb", u"专用设备登记"},
    };
    ASSERT_EQ(registry.commands().size(), int(std::size(cases)));
    for (const auto &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        const ui::Command *command = registry.find(name);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->caption, QString::fromUtf16(c.caption));
        EXPECT_EQ(command->group, QString::fromUtf16(c.group));
        EXPECT_EQ(command->needsDefaultUnit, c.needsDefaultUnit);
        ASSERT_TRUE(bool(command->factory));
        std::unique_ptr<QDialog> form(command->factory(nullptr));
        EXPECT_EQ(form->objectName(), QString::fromLatin1(c.objectName));
        EXPECT_EQ(form->windowTitle(), QString::fromUtf16(c.title));
    }
    // the repair records opened from the main window name their asset by a typed number
    std::unique_ptr<QDialog> repairs(registry.find(QStringLiteral("资产修理情况记录"))->factory(nullptr));
    EXPECT_FALSE(static_cast<Tfrm_fix *>(repairs.get())->edtcode->isReadOnly());
    ReleaseDataM1();
}

// The administrator denies commands in a list that must tell apart the commands that open the
// same form from two menus; what is stored stays the command's name.
TEST_F(EquipmentForms, TheRightsListNamesEachCommandWithItsMenuAndDeniesOnlyTheOneChecked)
{
    // the program's modules, as the program lists them
    ModuleList modules;
    modules.add(ui::coreModule());
    modules.add(admin::adminModule());
    modules.add(equipmentModule());
    modules.add(buildings::buildingsModule());
    modules.add(furniture::furnitureModule());
    modules.add(books::booksModule());
    modules.add(other::otherModule());
    modules.add(statistics::statisticsModule());
    modules.add(intangible::intangibleModule());
    // A command's name is the key of its stored rights: no two modules may register one name (the
    // later would replace the earlier, and a right on one would act on the other).
    QHash<QString, QString> ownerOfName;
    for (const Module *module : modules.modules()) {
        ui::CommandRegistry own;
        module->registerCommands(own);
        for (const QString &name : own.names()) {
            EXPECT_FALSE(ownerOfName.contains(name))
                << name.toStdString() << " of " << module->name().toStdString() << " and "
                << ownerOfName.value(name).toStdString();
            ownerOfName.insert(name, module->name());
        }
    }
    modules.registerCommands(commands);
    db().execute(QStringLiteral("delete from users where userid = '00001'"));
    db().execute(QStringLiteral("insert into users (userid, displayname, dwbm, password) values ('00001', '张三', 'U1', '')"));
    session.CurUserID = admin::kAdministratorId;

    auto form = open<admin::TFrm_user>();
    form->showOperator(QStringLiteral("00001"));
    auto *list = form->findChild<QTreeWidget *>(QStringLiteral("lvCommands"));
    ASSERT_NE(list, nullptr);
    QHash<QString, QTreeWidgetItem *> byName;
    QStringList shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        byName.insert(item->data(0, Qt::UserRole + 1).toString(), item);
        shown << item->text(0);
        // the 命令 column says what the operator reads, never an internal name
        EXPECT_FALSE(QRegularExpression(QStringLiteral("^(N\\d+|SpeedButton\\d+)$")).match(item->text(1)).hasMatch())
            << item->text(1).toStdString();
    }
    EXPECT_EQ(QSet<QString>(shown.cbegin(), shown.cend()).size(), shown.size()) << shown.join(QLatin1Char('|')).toStdString();

    for (const ui::Command &command : commands.commands()) {
        if (!command.factory)
            continue;
        SCOPED_TRACE(command.name.toStdString());
        QTreeWidgetItem *item = byName.value(command.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(1), command.caption);
        const QString caption = item->text(0);
        EXPECT_TRUE(caption.endsWith(QStringLiteral(" / ") + command.caption)) << caption.toStdString();
        EXPECT_GT(caption.indexOf(QStringLiteral(" / ")), 0) << caption.toStdString();
    }
    ASSERT_TRUE(byName.contains(QStringLiteral("N73")) && byName.contains(QStringLiteral("N74")));
    EXPECT_EQ(byName.value(QStringLiteral("N73"))->text(0), QStringLiteral("设备管理 / 调拨单打印"));
    EXPECT_EQ(byName.value(QStringLiteral("N74"))->text(0), QStringLiteral("家具管理 / 调拨单打印"));
    // the building register's menu item and its tool button open one form under two names
    EXPECT_EQ(byName.value(QStringLiteral("N37"))->text(0), QStringLiteral("房屋管理 / 房屋登记"));
    EXPECT_EQ(byName.value(QStringLiteral("SpeedButton12"))->text(0), QStringLiteral("工具栏 / 房屋管理"));

    byName.value(QStringLiteral("N74"))->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(form->saveRights());
    const QStringList denied = admin::DeniedCommands(db(), QStringLiteral("00001"));
    EXPECT_EQ(denied, QStringList{QStringLiteral("N74")});
    commands.setDenied(denied);
    EXPECT_TRUE(commands.isDenied(QStringLiteral("N74")));
    EXPECT_FALSE(commands.isDenied(QStringLiteral("N73")));

    // leaving the program, and commands whose form is not built, cannot be denied
    commands.add(QStringLiteral("N999"), QStringLiteral("尚未提供的功能"), {});
    ui::registerCoreCommands(commands);
    form.reset();
    form = open<admin::TFrm_user>();
    form->showOperator(QStringLiteral("00001"));
    list = form->findChild<QTreeWidget *>(QStringLiteral("lvCommands"));
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        for (const char16_t *never : {u"退出", u"N999"})
            EXPECT_NE(list->topLevelItem(i)->data(0, Qt::UserRole + 1).toString(), QString::fromUtf16(never));
    commands.setDenied({QStringLiteral("退出"), QStringLiteral("N74")});
    EXPECT_FALSE(commands.isDenied(QStringLiteral("退出")));
}

}  // namespace

// A list's "修改" opens the editor of its row's card on that card, through the editor's command:
// the vehicle editor for a class beginning "5", the special-equipment editor for "45", the
// general register otherwise. A row without a card number opens nothing.
TEST_F(EquipmentForms, AListOpensTheEditorOfItsRowOnThatCard)
{
    storeCard(QStringLiteral("V0001"), QStringLiteral("U1"));
    storeCard(QStringLiteral("S0001"), QStringLiteral("U1"));
    storeCard(QStringLiteral("G0001"), QStringLiteral("U1"));
    InstallDataM1(std::make_unique<TDataM1>(db()));
    commands.add(QList<ui::FormCommand>{
        {{}, QStringLiteral("交通设备登记"), [this](QWidget *p) -> QDialog * { return new TFrm_jtsb(context(), p); }},
        {{}, QStringLiteral("专用设备登记"), [this](QWidget *p) -> QDialog * { return new TFrm_zysb(context(), p); }},
        {{}, QStringLiteral("通用及专用设备登记"), [this](QWidget *p) -> QDialog * { return new TFrm_sbgl(context(), p); }},
    });
    QWidget window;
    commands.setHost(&window, &db(), &session);
    ui::Form opener(context());

    const struct {
        const char *classifyno;
        const char *number;
        const char *editor;
    } cases[] = {{"531101", "V0001", "Frm_jtsb"}, {"451001", "S0001", "Frm_zysb"}, {"201010", "G0001", "Frm_sbgl"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        QString shown, code;
        assets::CardEditorBase::Mode mode = assets::CardEditorBase::Mode::New;
        QTimer::singleShot(0, [&] {
            if (auto *editor = qobject_cast<EquipmentEditor *>(QApplication::activeModalWidget())) {
                shown = editor->objectName();
                code = editor->code->text();
                mode = editor->mode();
                editor->close();
            }
        });
        EXPECT_TRUE(OpenEditorOnRow(opener, {{QStringLiteral("classifyno"), QString::fromLatin1(c.classifyno)},
                                             {QStringLiteral("fixtureno"), QString::fromLatin1(c.number)}}));
        EXPECT_EQ(shown, QString::fromLatin1(c.editor));
        EXPECT_EQ(code, QString::fromLatin1(c.number));
        EXPECT_EQ(mode, assets::CardEditorBase::Mode::Modify);
    }
    EXPECT_FALSE(OpenEditorOnRow(opener, {{QStringLiteral("classifyno"), QStringLiteral("531101")}}));
    ReleaseDataM1();
}
