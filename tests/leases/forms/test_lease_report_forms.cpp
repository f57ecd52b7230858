// The lease reports' forms driven as a clerk drives them: the rent-collection table (a unit
// clicked, a month chosen, "统  计", "打印浏览") and the yearly rent card's panel ("浏  览").

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "FormDriver.h"
#include "LeaseReportWorld.h"
#include "leases/forms/Tfrm_fzjsjqkb.h"
#include "leases/forms/YearlyCardPanel.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;

class LeaseReportForms : public LeaseReportWorld, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        LeaseReportWorld::SetUp();
        startForms(db(), session);
    }
    void TearDown() override
    {
        form.reset();
        stopForms();
        LeaseReportWorld::TearDown();
    }

    template <typename T> T *find(const char *name) const
    {
        T *widget = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void click(const char *name) const { FormDriver::click(form.get(), name); }
    // Picks an entry of a chooser with the keyboard, as a clerk does.
    void choose(const char *name, const QString &text) const
    {
        QComboBox *box = find<QComboBox>(name);
        box->setFocus();
        while (box->currentIndex() > 0)
            QTest::keyClick(box, Qt::Key_Up);
        while (box->currentText() != text && box->currentIndex() < box->count() - 1)
            QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(box->currentText(), text);
    }
    void clickUnit(int row) const { clickGridRow(find<ui::DataGrid>("DBGrid3"), row, u"a1"_s); }
    QStringList listedContracts() const { return column(find<ui::DataGrid>("DBGridEh1"), u"hth"_s); }

    std::unique_ptr<ui::Form> form;
};

TEST_F(LeaseReportForms, TheCommandOpensTheCollectionTable)
{
    assets::test::ExpectCommands(db(), leasesModule(), u"经营性资产管理"_s,
                                 {{"“非转经”收缴情况表", u"“非转经”收缴情况表", "frm_fzjsjqkb",
                                   u"房屋租赁及租金收缴情况表", false, u"资产基础管理 / 经营性资产管理"}});
}

TEST_F(LeaseReportForms, AClerkCountsAUnitsMonthAndPreviewsIt)
{
    form = std::make_unique<Tfrm_fzjsjqkb>(context());
    form->show();
    EXPECT_TRUE(find<QRadioButton>("rajkqx")->isChecked());

    clickUnit(0);   // the own unit, 第一中学
    choose("ComboBox1", u"2007"_s);
    choose("ComboBox2", u"03"_s);
    click("Button1");
    EXPECT_EQ(op.messages, QStringList{u"统计完成！"_s});
    EXPECT_EQ(listedContracts(), QStringList{u"HT-A"_s});
    ui::DataGrid *grid = find<ui::DataGrid>("DBGridEh1");
    EXPECT_EQ(grid->footerText(u"address"_s), u"      合  计:"_s);
    EXPECT_EQ(grid->footerText(u"hjlj"_s), u"1550.00"_s);

    click("Button2");
    click("Button2");
    ASSERT_EQ(documents.previewed.size(), 2);
    for (const report::LaidOutDocument &document : documents.previewed)
        EXPECT_TRUE(document.toPlainText().contains(u"\n1  中山路1号  张记商行  HT-A"_s)) << document.toPlainText();

    // the unit below, by settlement day
    QTest::mouseClick(find<ui::UnitListPanel>("")->downButton(), Qt::LeftButton);
    clickUnit(0);
    QTest::mouseClick(find<QRadioButton>("RadioButton1"), Qt::LeftButton);
    click("Button1");
    EXPECT_EQ(listedContracts(), QStringList{u"HT-B"_s});
    EXPECT_EQ(grid->footerText(u"sbys"_s), u"1000.00"_s);

    // a count replaces the form's previous lines, which go with the form
    EXPECT_EQ(count(u"fzjhzb"_s), 1);
    form.reset();
    EXPECT_EQ(count(u"fzjhzb"_s), 0);
}

TEST_F(LeaseReportForms, TheUnitTheListShowsChosenIsTheOneCounted)
{
    // whichever unit the list opens on (the one kept from an earlier count in the run, else the
    // current unit), a count without a click counts it
    form = std::make_unique<Tfrm_fzjsjqkb>(context());
    form->show();
    QCoreApplication::processEvents();
    choose("ComboBox1", u"2007"_s);
    choose("ComboBox2", u"03"_s);
    click("Button1");
    EXPECT_EQ(op.messages, QStringList{u"统计完成！"_s});
    const QStringList counted = listedContracts();
    EXPECT_FALSE(counted.isEmpty());

    ui::DataGrid *units = find<ui::DataGrid>("DBGrid3");
    clickUnit(units->currentIndex().row());
    click("Button1");
    EXPECT_EQ(listedContracts(), counted);
}

TEST_F(LeaseReportForms, TheYearlyCardPanelPreviewsTheDocumentsCard)
{
    form = std::make_unique<ui::Form>(context());
    auto *panel = new YearlyCardPanel(*form, form.get());
    form->show();
    QSignalSpy closed(panel, &YearlyCardPanel::closed);
    EXPECT_EQ(find<QComboBox>("ComboBox2")->currentText(), QString::number(QDate::currentDate().year()));

    // no document listed: nothing shown
    click("btnBrowse");
    EXPECT_TRUE(documents.previewed.isEmpty());

    panel->setDocument(kLeaseA);
    panel->show();
    choose("ComboBox2", u"2007"_s);
    click("btnBrowse");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().toPlainText().contains(u"03月  1,500.00  1,000.00  0.00  2007-03-22"_s));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(closed.count(), 2);

    panel->show();
    click("btnExit");
    EXPECT_FALSE(panel->isVisible());

    // the card's lines go with the form that showed them
    EXPECT_EQ(count(u"fzjhzb"_s), 13);
    form.reset();
    EXPECT_EQ(count(u"fzjhzb"_s), 0);
}

}  // namespace
}  // namespace quorin::leases::test
