// The windows that count the cards of a chosen unit, driven as a clerk does, each one alike: the
// unit highlighted as the window opens is the one "统计" counts; the heading and the printed page
// name the unit the figures are of; choosing another unit in the list (下级, a click) takes the
// figures off the screen, so that "预览" never puts that unit's name over them; a list that
// highlights no unit has "统计" ask for one. Each page says whether the units below are in, a page
// asked for before any figure says so, and one Escape closes a preview alone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "FormDriver.h"
#include "IndustryDb.h"
#include "core/data/AssetKinds.h"
#include "industry/forms/TFrm_xztj.h"
#include "industry/forms/Tfrm_dk_zj18.h"
#include "industry/forms/Tfrm_tj6zjb.h"
#include "report/LaidOutDocument.h"
#include "statistics/forms/ElevenClassForms.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::industry::test {
namespace {

using namespace Qt::StringLiterals;

// The own unit U1 (第一中学) with 第二中学 (U2) and 第三小学 (U3) below it; one idle general-purpose
// machine each, in every class scheme: U2's at 1,500, U3's at 2,000.
class UnitFigures : public IndustryDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        IndustryDb::SetUp();
        seedOwnUnit();
        addUnit(u"U2"_s, u"U1"_s, u"第二中学"_s);
        addUnit(u"U3"_s, u"U1"_s, u"第三小学"_s);
        setBase(500, 100);
        setClassList(u"tj_classify6"_s, {{u"01"_s, u"房屋及构筑物"_s}, {u"02"_s, u"专用设备-仪器"_s}, {u"03"_s, u"专用设备-其它"_s},
                                         {u"04"_s, u"一般设备"_s},     {u"05"_s, u"图书"_s},           {u"06"_s, u"文物及陈列品"_s},
                                         {u"07"_s, u"交通运输设备"_s}, {u"08"_s, u"其他"_s}});
        setClassList(u"classify18"_s, {{u"01"_s, u"通用设备"_s}});
        const AssetKind &equipment = KindOf(u"equipment"_s);
        for (const auto &[code, unit, price] : {std::tuple{"E2", "U2", 1500.0}, std::tuple{"E3", "U3", 2000.0}})
            assets::test::InsertReportCard(db(), {.kind = u"equipment"_s, .code = QString::fromLatin1(code),
                                                  .unit = QString::fromLatin1(unit), .count = 1, .value = price,
                                                  .date = u"2020-05-05"_s, .state = u"8"_s,
                                                  .extra = {{equipment.elevenClassColumn, u"03"_s},
                                                            {equipment.internalClassColumn, u"C.一般设备"_s},
                                                            {equipment.industryClassColumn, u"0101"_s}}});
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

struct Window {
    const char *name;
    std::function<std::unique_ptr<statistics::StatisticRunForm>(const ui::FormContext &)> open;
    QString totalField;
    bool search;   // the unit list can be searched (and so left with no unit)
};

template <class Form>
std::function<std::unique_ptr<statistics::StatisticRunForm>(const ui::FormContext &)> opener()
{
    return [](const ui::FormContext &context) { return std::make_unique<Form>(context); };
}

// The largest figure of the column (the total row's, every figure being positive); 0 for none.
double largest(ui::DataGrid *grid, const QString &field)
{
    double most = 0;
    for (const QString &text : assets::test::FormDriver::column(grid, field))
        most = std::max(most, text.toDouble());
    return most;
}

QList<Window> Windows()
{
    return {
        {"质监七类增减表", opener<Tfrm_tj6zjb>(), u"endtotal"_s, true},
        {"地堪十八类增减表", opener<Tfrm_dk_zj18>(), u"endtotal"_s, true},
        {"闲置资产统计表", opener<TFrm_xztj>(), u"total"_s, false},
        {"十一类统计表", opener<statistics::TFrm_gztj>(), u"total"_s, true},
    };
}

TEST_F(UnitFigures, EachWindowCountsTheUnitItHighlightsAndNamesItOnScreenAndPage)
{
    const QList<Window> windows = Windows();
    // one window's fault stops its own walk, not the others'
    const auto walk = [&](const Window &w) {
        op.messages.clear();
        documents.previewed.clear();
        std::unique_ptr<statistics::StatisticRunForm> form = w.open(context());
        form->show();
        auto *heading = form->findChild<QLabel *>(u"LabelEffect1"_s);
        auto *units = form->findChild<ui::UnitListPanel *>();
        ASSERT_TRUE(heading && units);
        const QString plain = heading->text();

        // opened with the own unit highlighted: "统计" without a click counts it with the units below
        ASSERT_EQ(units->currentUnitCode(), u"U1"_s);
        click(form.get(), "BitBtn5");
        EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
        EXPECT_EQ(largest(form->DBGrid1, w.totalField), 3500.0);
        EXPECT_TRUE(heading->text().contains(u"第一中学"_s)) << heading->text().toStdString();

        // 下级 highlights 第二中学: the figures of 第一中学 leave the screen, nothing to preview
        click(form.get(), "BitBtn21");
        ASSERT_EQ(units->currentUnitCode(), u"U2"_s);
        EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
        EXPECT_EQ(heading->text(), plain);
        click(form.get(), "BitBtn4");
        EXPECT_TRUE(documents.previewed.isEmpty());

        // 第三小学 clicked and counted, then 第二中学 clicked: again nothing shown under its name
        clickGridRow(units->grid(), 1, u"a1"_s);
        click(form.get(), "BitBtn5");
        EXPECT_EQ(largest(form->DBGrid1, w.totalField), 2000.0);
        EXPECT_TRUE(heading->text().contains(u"第三小学"_s)) << heading->text().toStdString();
        clickGridRow(units->grid(), 0, u"a1"_s);
        EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
        click(form.get(), "BitBtn4");
        EXPECT_TRUE(documents.previewed.isEmpty());

        // counted: the screen and the page name 第二中学 over its own figures
        click(form.get(), "BitBtn5");
        EXPECT_EQ(largest(form->DBGrid1, w.totalField), 1500.0);
        EXPECT_TRUE(heading->text().contains(u"第二中学"_s)) << heading->text().toStdString();
        click(form.get(), "BitBtn4");
        ASSERT_EQ(documents.previewed.size(), 1);
        const QString page = documents.previewed.first().toPlainText();
        EXPECT_TRUE(page.contains(u"单位：第二中学"_s)) << page.toStdString();
        EXPECT_TRUE(page.contains(u"1,500"_s) || page.contains(u"1500"_s)) << page.toStdString();
        EXPECT_FALSE(page.contains(u"第三小学"_s) || page.contains(u"第一中学"_s)) << page.toStdString();

        if (!w.search)
            return;
        // a search that finds no unit highlights none: the figures go and "统计" asks for a unit
        auto *search = form->findChild<QLineEdit *>(u"Edit2"_s);
        ASSERT_NE(search, nullptr);
        type(search, u"没有这个单位"_s);
        click(form.get(), "Button7");
        ASSERT_EQ(units->model()->rowCount(), 0);
        EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
        op.messages.clear();
        click(form.get(), "BitBtn5");
        EXPECT_EQ(op.messages, QStringList{u"请先选择单位"_s});
        EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
    };
    for (const Window &w : windows) {
        SCOPED_TRACE(w.name);
        walk(w);
    }
}

// The page says whether the units below are in as the heading on the screen does, whatever the
// brackets its title is written with.
TEST_F(UnitFigures, EachPageSaysWhetherTheUnitsBelowAreInAsItsHeadingDoes)
{
    for (const Window &w : Windows()) {
        SCOPED_TRACE(w.name);
        documents.previewed.clear();
        std::unique_ptr<statistics::StatisticRunForm> form = w.open(context());
        form->show();
        click(form.get(), "BitBtn5");
        const QString heading = form->findChild<QLabel *>(u"LabelEffect1"_s)->text();   // "…（第一中学，含下级单位）"
        const qsizetype comma = heading.lastIndexOf(u'，');
        ASSERT_GT(comma, 0) << heading.toStdString();
        const QString covered = heading.mid(comma + 1, heading.size() - comma - 2);
        ASSERT_FALSE(covered.isEmpty());
        click(form.get(), "BitBtn4");
        ASSERT_EQ(documents.previewed.size(), 1);
        const QString page = documents.previewed.first().toPlainText();
        EXPECT_TRUE(page.contains(u"（"_s + covered + u"）"_s)) << covered.toStdString() << "\n" << page.toStdString();
        EXPECT_TRUE(page.contains(u"单位：第一中学"_s)) << page.toStdString();
    }
}

// 预览 and 打印 with no figures on the screen say so, and put nothing out.
TEST_F(UnitFigures, EachWindowAsksForFiguresBeforeAPage)
{
    for (const Window &w : Windows()) {
        SCOPED_TRACE(w.name);
        op.messages.clear();
        documents.previewed.clear();
        documents.printed.clear();
        std::unique_ptr<statistics::StatisticRunForm> form = w.open(context());
        form->show();
        click(form.get(), "BitBtn4");
        click(form.get(), "BitBtn3");
        EXPECT_EQ(op.messages, (QStringList{u"请先统计！"_s, u"请先统计！"_s}));
        EXPECT_TRUE(documents.previewed.isEmpty());
        EXPECT_TRUE(documents.printed.isEmpty());
    }
}

// The page previewed over each window: one Escape closes the preview and leaves the window, also
// when the Escape reaches the window (no window manager gave the preview the keyboard).
TEST_F(UnitFigures, OneEscapeClosesThePreviewAloneOverEachWindow)
{
    for (const Window &w : Windows()) {
        SCOPED_TRACE(w.name);
        ui::FormContext shown = context();
        shown.documents = ui::DocumentSink::standard();   // the program's own preview window
        std::unique_ptr<statistics::StatisticRunForm> form = w.open(shown);
        form->show();
        click(form.get(), "BitBtn5");
        click(form.get(), "BitBtn4");
        QPointer<QWidget> preview;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == u"Frmmypreview"_s && top->isVisible())
                preview = top;
        ASSERT_TRUE(preview);
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(preview.isNull());
        EXPECT_TRUE(form->isVisible());
    }
}

}  // namespace
}  // namespace quorin::industry::test
