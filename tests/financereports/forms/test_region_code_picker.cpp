// The region and code picker driven offscreen by object name over a small tree of its own: a leaf
// clicked fills the result panels and, in the address kind, the place name; a branch picks nothing;
// "选  择" refuses an empty pick and an incomplete address; "退  出" clears, the title bar keeps;
// a missing list says which file.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "CodeListForms.h"
#include "financereports/forms/Tfrm_cq_xzqhdm.h"
#include "financereports/logic/NationalCodeLists.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class RegionCodePicker : public test::CodeListForms {
protected:
    void SetUp() override
    {
        startWithLists({{u"行政区划.txt"_s, u"11.北京市[省]\n\t1101.市辖区[市]\n\t\t110101.东城区[区]\n\t\t110102.西城区[区]\n"
                               "\t\t\t11010201.德胜[街道]\n\t\t\t11010202.什刹海[街道]\n"
                               "\t\t\t\t1101020201.新街口[社区]\n12.天津市[省]\n"_s},
                        {u"行业代码.txt"_s, u"A.农、林、牧、渔业[门类]\n\tA01.农业[大类]\n\tA02.无括号\n"_s}});
    }
    std::unique_ptr<Tfrm_cq_xzqhdm> openFor(const QString &kind)
    {
        auto form = std::make_unique<Tfrm_cq_xzqhdm>(context());
        form->setKind(kind);
        form->show();
        form->TreeView1->expandAll();
        return form;
    }
    static QStringList panels(Tfrm_cq_xzqhdm &form)
    {
        QStringList texts;
        for (int i = 0; i < Tfrm_cq_xzqhdm::kPanels; ++i)
            texts << form.findChild<QLabel *>(u"StatusBar1_%1"_s.arg(i))->text();
        return texts;
    }
};

TEST_F(RegionCodePicker, ADistrictGivesItsCodeNameAndPlace)
{
    auto form = openFor(kRegionAddressKind);
    EXPECT_TRUE(form->findChild<QGroupBox *>(u"GroupBox1"_s)->isVisible());
    EXPECT_FALSE(form->Edit1->isVisible());
    ASSERT_EQ(form->TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(form->windowTitle(), u"全国行政区划代码"_s);

    clickNode(*form, u"110101"_s);   // a district at depth 2 under a province and a city
    EXPECT_EQ(panels(*form), (QStringList{u"   代    码"_s, u"110101"_s, u" 名   称 "_s, u"东城区"_s, QString(), u"区"_s,
                                          QString(), u"110101    东城区"_s}));
    EXPECT_EQ(form->placeName(), u"北京市市辖区东城区"_s);

    clickNode(*form, u"11010201"_s);
    EXPECT_EQ(form->placeName(), u"北京市市辖区西城区德胜"_s);
    // deeper than the third level: picked, the place stays
    clickNode(*form, u"1101020201"_s);
    EXPECT_EQ(form->pickedResult(), u"1101020201    新街口"_s);
    EXPECT_EQ(form->placeName(), u"北京市市辖区西城区德胜"_s);
    clickNode(*form, u"12"_s);
    EXPECT_EQ(form->placeName(), u"天津市"_s);

    // typing into the place name is ignored; the address must be typed before the choice closes
    QTest::keyClicks(form->Plane, u"x"_s);
    EXPECT_EQ(form->placeName(), u"天津市"_s);
    click(form.get(), "BitBtn1");
    EXPECT_EQ(op.messages, QStringList{u"请正确输入地址！"_s});
    EXPECT_TRUE(form->isVisible());
    type(form->Plane_list, u"解放北路1号"_s);
    click(form.get(), "BitBtn1");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->detailedAddress(), u"解放北路1号"_s);
}

TEST_F(RegionCodePicker, ABranchPicksNothingAndExitClears)
{
    auto form = openFor(kIndustryKind);
    EXPECT_FALSE(form->findChild<QGroupBox *>(u"GroupBox1"_s)->isVisible());
    EXPECT_EQ(form->TreeView1->topLevelItemCount(), 1);

    clickNode(*form, u"A01"_s);
    EXPECT_EQ(form->pickedResult(), u"A01    农业"_s);
    clickNode(*form, u"A"_s);   // a node with children empties the result
    EXPECT_EQ(form->pickedResult(), QString());
    click(form.get(), "BitBtn1");
    EXPECT_EQ(op.messages, QStringList{u"请选择末级目录！"_s});
    EXPECT_TRUE(form->isVisible());

    // a leaf without "[": no name, the code and four blanks; the industry choice closes at once
    clickNode(*form, u"A02"_s);
    EXPECT_EQ(form->pickedCode(), u"A02"_s);
    EXPECT_EQ(form->pickedResult(), u"A02    "_s);
    click(form.get(), "BitBtn1");
    EXPECT_FALSE(form->isVisible());

    // closed by the title bar, the next showing still hands back the last pick
    form->show();
    form->close();
    EXPECT_EQ(form->pickedResult(), u"A02    "_s);
    form->show();
    click(form.get(), "BitBtn2");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->pickedResult(), QString());
    EXPECT_EQ(form->pickedCode(), QString());
}

TEST_F(RegionCodePicker, AMissingListSaysWhichFile)
{
    auto form = openFor(kOrganisationFormKind);
    EXPECT_EQ(form->TreeView1->topLevelItemCount(), 0);
    EXPECT_EQ(op.messages, QStringList{u"代码文件“lsexcel\\产权参数\\组织形式.txt”不存在或无法读取，请检查程序的安装。"_s});
    // a kind no list belongs to leaves the tree empty without a word
    op.clear();
    form->hide();
    form->setKind(u"其他"_s);
    form->show();
    EXPECT_EQ(form->TreeView1->topLevelItemCount(), 0);
    EXPECT_TRUE(op.messages.isEmpty());
}

}  // namespace
}  // namespace quorin::financereports
