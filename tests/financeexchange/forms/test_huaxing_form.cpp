// The 华星 conversion form driven as a clerk does: the settings shown and kept, the tree searched,
// the steps pressed in and out of order against the tests' target.

#include <QApplication>
#include <QLineEdit>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include "FinanceWorld.h"
#include "FormDriver.h"
#include "HuaxingTarget.h"
#include "core/settings/Settings.h"
#include "financeexchange/forms/Tfrm_vrktohx.h"
#include "ui/forms/DateInput.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

class HuaxingForm : public FinanceWorld, public assets::test::FormDriver {
protected:
    static void SetUpTestSuite() { HuaxingTarget::SetUpTestSuite(); }
    static void TearDownTestSuite() { HuaxingTarget::TearDownTestSuite(); }
    void SetUp() override
    {
        FinanceWorld::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // The tree's item of the unit.
    static QTreeWidgetItem *unitItem(ui::UnitCheckTree *tree, const QString &code)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, ui::UnitCheckTree::CodeRole).toString() == code)
                return *it;
        return nullptr;
    }
    // A click on the unit's row, as the clerk selects it.
    static void clickUnit(ui::UnitCheckTree *tree, const QString &code)
    {
        QTreeWidgetItem *item = unitItem(tree, code);
        ASSERT_NE(item, nullptr) << code.toStdString();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
    // A click on the check box of the unit's row.
    static void checkUnit(ui::UnitCheckTree *tree, const QString &code)
    {
        QTreeWidgetItem *item = unitItem(tree, code);
        ASSERT_NE(item, nullptr) << code.toStdString();
        QStyleOptionViewItem option;
        option.initFrom(tree->viewport());
        option.rect = tree->visualItemRect(item);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = item->text(0);
        const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    }
};

TEST_F(HuaxingForm, Clerk)
{
    const QString hx = u"HXSOFT"_s;
    // an empty server shows the defaults, whatever the other keys hold
    ASSERT_TRUE(WriteIniStr({}, hx, u"IP"_s, QString()));
    ASSERT_TRUE(WriteIniStr({}, hx, u"tablename"_s, u"hx_old"_s));
    auto form = open<Tfrm_vrktohx>();
    EXPECT_EQ(form->Edit1->text(), u"."_s);
    EXPECT_EQ(form->hx_office->text(), u"HxJcZcTz001"_s);
    EXPECT_EQ(form->Edit2->text(), u"sa"_s);
    EXPECT_EQ(form->Edit3->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(form->radio_ds->isChecked());
    EXPECT_TRUE(form->raid_class6->isChecked());
    EXPECT_FALSE(form->Pan_caption->isVisible());

    // the search starts after the selected node (the first when none is) and does not wrap
    form->Rz_hzfmb->setUnits({{u"U1"_s, u"U1.第一中学[001]"_s,
                               {{u"U2"_s, u"U2.第二中学[001001]"_s, {}}, {u"U3"_s, u"U3.第三中学[001002]"_s, {}}}}});
    const auto selected = [&form] {
        const QTreeWidgetItem *item = form->Rz_hzfmb->currentItem();
        return item ? item->data(0, ui::UnitCheckTree::CodeRole).toString() : QString();
    };
    type(form->xmname_find, u"中学"_s);
    click(form.get(), "xmname_findButton");
    EXPECT_EQ(selected(), u"U2"_s);
    click(form.get(), "xmname_findButton");
    EXPECT_EQ(selected(), u"U3"_s);
    click(form.get(), "xmname_findButton");
    EXPECT_EQ(selected(), u"U3"_s) << "an earlier match is not found again";
    type(form->xmname_find, u"第一"_s);
    click(form.get(), "xmname_findButton");
    EXPECT_EQ(selected(), u"U3"_s);

    // Enter in the search field searches and starts no step
    type(form->xmname_find, u"第三"_s);
    clickUnit(form->Rz_hzfmb, u"U1"_s);
    EXPECT_EQ(selected(), u"U1"_s);
    op.messages.clear();
    op.errors.clear();
    QTest::keyClick(form->xmname_find, Qt::Key_Return);
    EXPECT_EQ(selected(), u"U3"_s);
    EXPECT_EQ(op.messages + op.errors, QStringList());

    // the later steps need the first
    op.messages.clear();
    click(form.get(), "BitBtn3");
    EXPECT_EQ(op.messages, QStringList{u"请先连接华星数据库（第一步）"_s});

    if (HuaxingTarget::target().isValid()) {
        const HuaxingSettings target = HuaxingTarget::targetSettings();
        type(form->Edit1, target.server);
        type(form->hx_office, target.accountSet);
        type(form->Edit2, target.user);
        op.messages.clear();
        click(form.get(), "BitBtn2");
        EXPECT_EQ(op.messages, QStringList{u"数据库连接成功！"_s}) << op.errors.join(u'|');
        HuaxingTarget::target().execute(u"insert into t_zckp(f_bm) values ('left over')"_s);
        op.messages.clear();
        click(form.get(), "BitBtn3");
        EXPECT_EQ(op.messages, QStringList{u"数据初始化完成！"_s}) << op.errors.join(u'|');
        EXPECT_EQ(HuaxingTarget::countOf(u"t_zckp"_s), 0);

        // a checked unit without its personnel table of the date: refused, the panel stays hidden
        db().execute(u"update hzfmb set a12='0201'"_s);
        checkUnit(form->Rz_hzfmb, u"U2"_s);
        ASSERT_EQ(unitItem(form->Rz_hzfmb, u"U2"_s)->checkState(0), Qt::Checked);
        type(form->str_date, u"2024-12-31"_s);
        op.messages.clear();
        click(form.get(), "BitBtn4");
        ASSERT_EQ(op.messages.size(), 1) << op.errors.join(u'|');
        EXPECT_TRUE(op.messages[0].startsWith(u"人员机构表不全，请到专用报表中处理！"_s)) << op.messages[0];
        EXPECT_TRUE(form->BitBtn4->isEnabled());

        // with its personnel table the unit converts; the panel goes when the run is done
        db().execute(u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a3) values ('U2', '机构人员情况表', '2024-12-31', 1, '5')"_s);
        op.messages.clear();
        click(form.get(), "BitBtn4");
        EXPECT_EQ(op.messages, QStringList{u"基础数据导入完成！"_s}) << op.errors.join(u'|');
        EXPECT_EQ(HuaxingTarget::countOf(u"t_fgdw"_s), 1);
        EXPECT_FALSE(form->Pan_caption->isVisible());

        // step 4 over a converted card, then again: refused until step 2 has run
        HuaxingTarget::target().execute(u"insert into t_zckp(f_bm, f_flbm, f_dwbm, f_rzrq, f_bf, f_initje, f_initsl) "
                                        "values ('K1', '0102011', '001001', '2012-03-04', 0, 100, 1)"_s);
        op.messages.clear();
        click(form.get(), "BitBtn1");
        EXPECT_EQ(op.messages, QStringList{u"基础数据导入完成！"_s}) << op.errors.join(u'|');
        const qint64 cards = HuaxingTarget::countOf(u"t_zckp"_s);
        EXPECT_EQ(HuaxingTarget::countOf(u"t_netvalue"_s), cards);
        EXPECT_FALSE(form->Pan_caption->isVisible());
        EXPECT_TRUE(form->BitBtn1->isEnabled());
        op.messages.clear();
        click(form.get(), "BitBtn1");
        EXPECT_EQ(op.messages, QStringList{u"已执行过分类查错，请先执行第二步初始化数据。"_s});
        EXPECT_EQ(HuaxingTarget::countOf(u"t_netvalue"_s), cards);
        EXPECT_FALSE(form->Pan_caption->isVisible()) << "no progress of a check that did not start";

        // a server that cannot be reached
        type(form->hx_office, target.accountSet + u"_none"_s);
        op.errors.clear();
        click(form.get(), "BitBtn2");
        ASSERT_EQ(op.errors.size(), 1);
        EXPECT_TRUE(op.errors[0].startsWith(u"数据库连接失败！"_s)) << op.errors[0];
        op.messages.clear();
        click(form.get(), "BitBtn3");
        EXPECT_EQ(op.messages, QStringList{u"请先连接华星数据库（第一步）"_s});
    }

    // closing keeps server, account set and login; a password never
    type(form->Edit1, u"db7:5433"_s);
    type(form->hx_office, u"hx7"_s);
    type(form->Edit2, u"hx"_s);
    type(form->Edit3, u"secret"_s);
    QTest::keyClick(form->Edit3, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ReadIniStr({}, hx, u"IP"_s), u"db7:5433"_s);
    EXPECT_EQ(ReadIniStr({}, hx, u"tablename"_s), u"hx7"_s);
    EXPECT_EQ(ReadIniStr({}, hx, u"userid"_s), u"hx"_s);
    IniFile ini(ProgramPath(u"qmr.ini"_s));
    ASSERT_TRUE(ini.load());
    EXPECT_FALSE(ini.contains(hx, u"password"_s));
}

}  // namespace

}  // namespace quorin::financeexchange::test
