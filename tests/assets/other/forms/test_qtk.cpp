// The other-asset card prints driven offscreen as the clerk does: the main-window command, a page
// queried by number, by registration date and, on land, by using unit; the cards and acceptance
// lists previewed under the unit line; each page keeping its own result.

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "FormDriver.h"
#include "OtherDb.h"
#include "OwnUnitName.h"
#include "assets/other/OtherModule.h"
#include "assets/other/forms/Frm_qtk.h"
#include "core/data/DataModule.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/grid/DataGrid.h"

namespace quorin::other::test {

namespace {

using namespace Qt::StringLiterals;

class OtherCardForm : public OtherDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        OtherDb::SetUp();
        seedUnitLibrary();
        db().execute(u"delete from classify where classify='单位' and code='00000'"_s);
        db().execute(u"insert into classify (classify, code, name, dwbm) values ('单位', '00000', '本单位', '')"_s);
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

TEST_F(OtherCardForm, CommandOpensTheFormOnItsFourPages)
{
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    otherModule().registerCommands(registry);
    const ui::Command *command = registry.find(u"N132"_s);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->caption, u"入库验收清单和卡片"_s);
    EXPECT_EQ(command->group, u"其他资产管理"_s);
    std::unique_ptr<QDialog> form(command->factory(nullptr));
    EXPECT_EQ(form->objectName(), u"Frm_qtk"_s);
    EXPECT_EQ(form->windowTitle(), u"其他资产卡片打印"_s);
    auto *pages = form->findChild<QTabWidget *>(u"PageControl1"_s);
    ASSERT_NE(pages, nullptr);
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        tabs << pages->tabText(i);
    EXPECT_EQ(tabs, (QStringList{u"土地管理卡"_s, u"动植物管理卡"_s, u"被服管理卡"_s, u"文物及陈列品卡"_s}));
    ReleaseDataM1();
}

TEST_F(OtherCardForm, PagesQueryAndPrintTheirOwnCards)
{
    storeCard(u"earth"_s, u"T0001"_s, u"U1"_s, {{"zd2", u"00001.办公室"_s}, {"area", 100.0}, {"name", u"东校区"_s}});
    storeCard(u"earth"_s, u"T0002"_s, u"U1"_s, {{"zd2", u"00002.财务处"_s}, {"area", 50.0}});
    storeCard(u"things"_s, u"Y0001"_s, u"U1"_s, {{"num", 1}, {"name", u"黄牛"_s}, {"optiondate", u"2000-01-01"_s}});
    storeCard(u"things"_s, u"Y0002"_s, u"U1"_s, {{"num", 1}, {"optiondate", u"1999-01-01"_s}});
    auto form = open<TFrm_qtk>();
    const TFrm_qtk::Page &land = form->page(0);
    EXPECT_TRUE(land.byNumber->isChecked());
    EXPECT_FALSE(land.office->isEnabled());

    // nothing listed: no card; the list prints its headings alone
    click(form.get(), "Button_card1");
    click(form.get(), "Button_list1");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.at(0).toPlainText().contains(u"固定资产验收清单"_s));
    EXPECT_FALSE(documents.previewed.at(0).toPlainText().contains(u"T0001"_s));

    type(land.startcode, u"T0000"_s);
    type(land.endcode, u"T0001"_s);
    click(form.get(), "Button_query1");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), QStringList{u"T0001"_s});
    click(form.get(), "Button_card1");
    ASSERT_EQ(documents.previewed.size(), 2);
    const QString card = documents.previewed.at(1).toPlainText();
    for (const QString &t : {u"土地管理卡"_s, u"单位：第一中学"_s, u"T0001"_s, u"东校区"_s})
        EXPECT_TRUE(card.contains(t)) << t.toStdString();

    // the using unit: the whole unit's entry lists every live plot
    click(form.get(), "RadioButton_office1");
    EXPECT_TRUE(land.office->isEnabled());
    land.office->setCurrentIndex(land.office->findText(u"00000.本单位"_s));
    click(form.get(), "Button_query1");
    EXPECT_EQ(form->listedCount(0), 2);
    land.office->setCurrentIndex(land.office->findText(u"00002.财务处"_s));
    click(form.get(), "Button_query1");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), QStringList{u"T0002"_s});

    // the animals' page by registration date from 1999-12-25; the land result stays
    form->PageControl1->setCurrentIndex(1);
    click(form.get(), "RadioButton_date2");
    click(form.get(), "Button_query2");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), QStringList{u"Y0001"_s});
    EXPECT_EQ(form->listedCount(0), 1);
    {
        // a unit that prints no name keeps the line the page's list printed before: blank at first
        assets::test::OwnUnitNameAs hidden(db(), u"第一中学"_s, u"0"_s);
        click(form.get(), "Button_list2");
        const QString list = documents.previewed.last().toPlainText();
        EXPECT_TRUE(list.contains(u"动植物验收清单"_s));
        EXPECT_TRUE(list.contains(u"黄牛"_s));
        EXPECT_FALSE(list.contains(u"单位：第一中学"_s));
    }
    click(form.get(), "Button_list2");
    EXPECT_TRUE(documents.previewed.last().toPlainText().contains(u"单位：第一中学"_s));

    // an empty page prints no card
    const int shown = int(documents.previewed.size());
    form->PageControl1->setCurrentIndex(3);
    click(form.get(), "Button_query4");
    click(form.get(), "Button_card4");
    EXPECT_EQ(documents.previewed.size(), shown);
}

}  // namespace

}  // namespace quorin::other::test
