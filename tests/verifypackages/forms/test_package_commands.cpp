// The maintenance commands open the two package forms: the text form laid out for either package
// and the FoxPro interface, each with its pages.

#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

#include "FormDriver.h"
#include "PackageDb.h"
#include "core/data/DataModule.h"
#include "ui/commands/CommandRegistry.h"
#include "verifypackages/VerifyPackagesModule.h"

namespace quorin::verifypackages::test {

using namespace Qt::StringLiterals;

namespace {

class PackageCommands : public PackageDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        PackageDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

TEST_F(PackageCommands, EachCommandOpensItsFormOnTheCurrentUnit)
{
    // the commands' forms take the program's data module, as the main window opens them
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    verifyPackagesModule().registerCommands(registry);
    const struct {
        QString name;
        QString rights;
        QString objectName;
        QStringList pages;
    } cases[] = {
        {u"N156"_s, u"维护 / 与财政部清产核资久其接口"_s, u"TFrm_cchz"_s, {u"数据导出"_s, u"接口选项"_s, u" 数据导入 "_s}},
        {u"N189"_s, u"维护 / 数据传送"_s, u"TFrm_xacchz"_s, {u"数据导出"_s, u"数据导入"_s}},
        {u"N153"_s, u"维护 / 与财政部清产核资弦安接口"_s, u"Tfrm_xajk"_s, {u"数据导出"_s, u"数据导入"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const ui::Command *command = registry.find(c.name);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(ui::RightsCaption(*command), c.rights);
        EXPECT_TRUE(command->group.isEmpty());   // reached by name only
        EXPECT_TRUE(command->needsDefaultUnit);
        std::unique_ptr<QDialog> form(command->factory(nullptr));
        EXPECT_EQ(form->objectName(), c.objectName);
        auto *pages = form->findChild<QTabWidget *>(u"PageControl1"_s);
        ASSERT_NE(pages, nullptr);
        QStringList captions;
        for (int i = 0; i < pages->count(); ++i)
            captions << pages->tabText(i);
        EXPECT_EQ(captions, c.pages);
    }
    ReleaseDataM1();
}

}  // namespace

}  // namespace quorin::verifypackages::test
