// The two idle-asset forms of the menu "闲置资产管理" driven offscreen as a clerk does: a unit
// clicked in the unit list, the cut-off date typed, "统计", the grid and the status bar read, the
// report previewed; the distribution's chart opened on its run.

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "FormDriver.h"
#include "IdleCards.h"
#include "core/data/DataModule.h"
#include "industry/forms/IdleCommands.h"
#include "industry/forms/TFrm_xzbmb.h"
#include "industry/forms/TFrm_xztj.h"
#include "statistics/forms/Frm_tjt.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::industry::test {

namespace {

// Joins the seeded idle cards to the form driver, so each test works real form widgets against
// known figures, and the expected totals can be worked out from the card list by hand.
class IdleForms : public IdleWorld, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        // The units, thresholds and cards are in the database before the forms are started on it.
        IdleWorld::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

TEST_F(IdleForms, TheMenuOpensBothFormsAfterItsLogLine)
{
    // The command's factory is handed a parent widget and nothing else, neither database nor
    // session, so the data module over the test database is put in place first. It is released
    // only after the loop, when both forms are gone.
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    RegisterIdleCommands(registry);
    const struct {
        const char16_t *name;
        const char16_t *logText;
        const char *objectName;
        const char16_t *title;
    } cases[] = {
        {u"闲置资产统计表", u"进入闲置资产查询", "Frm_xztj", u"闲置资产十一类统计"},
        {u"闲置资产单位分布表", u"进入闲置资产分布查询", "Frm_xzbmb", u"闲置资产部门分布情况表"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        const ui::Command *command = registry.find(QString::fromUtf16(c.name));
        // An assertion that ends the test, because the pointer is dereferenced on the next lines.
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(ui::RightsCaption(*command), QStringLiteral("闲置资产管理 / ") + QString::fromUtf16(c.name));
        EXPECT_EQ(command->logText, QString::fromUtf16(c.logText));
        // Made without a parent, so the test owns the form and destroys it at the end of each
        // round.
        std::unique_ptr<QDialog> form(command->factory(nullptr));
        EXPECT_EQ(form->objectName(), QString::fromLatin1(c.objectName));
        EXPECT_EQ(form->windowTitle(), QString::fromUtf16(c.title));
    }
    ReleaseDataM1();
}

TEST_F(IdleForms, TheElevenClassTableOfTheClickedUnitWithItsTotal)
{
    auto form = open<TFrm_xztj>();
    const QList<QLabel *> labels = form->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel *l) { return l->text() == QStringLiteral("闲置资产十一类"); }));
    // the own unit, highlighted as the form opens, then the units below it: chosen, clicked or not
    ui::DataGrid *units = form->units->grid();
    // The grid lists the own unit alone; the two units below it are counted in the check list
    // further down.
    ASSERT_EQ(units->model()->rowCount(), 1);
    EXPECT_EQ(form->chosenUnits(), (QStringList{QStringLiteral("U1"), QStringLiteral("001"), QStringLiteral("0010")}));
    const QModelIndex cell = units->model()->index(0, units->columnOf(QStringLiteral("a1")));
    // The click goes to the viewport because visualRect gives the cell in viewport coordinates.
    QTest::mouseClick(units->viewport(), Qt::LeftButton, {}, units->visualRect(cell).center());
    EXPECT_EQ(form->chosenUnits(), (QStringList{QStringLiteral("U1"), QStringLiteral("001"), QStringLiteral("0010")}));
    EXPECT_EQ(form->CheckListBox1->count(), 2);

    form->optiondate->setFocus();
    // With the old text selected, the typed date replaces it instead of being inserted into it;
    // Tab then leaves the field.
    form->optiondate->selectAll();
    QTest::keyClicks(form->optiondate, "2020-12-31");
    QTest::keyClick(form->optiondate, Qt::Key_Tab);
    click(form.get(), "BitBtn5");
    const QStringList totals = column(form->DBGrid1, QStringLiteral("total"));
    // Eleven classes and the total row. The size is asserted because first() needs a list that is
    // not empty.
    ASSERT_EQ(totals.size(), 12);
    // 8000 of unit 001 and 2000 of 0010; the plot in use, valued 1, is left out.
    EXPECT_EQ(totals.first().toDouble(), 10000.0);   // the idle land
    // Land 10000, buildings 56000, equipment 3400, accessories 700, furniture 550, books 200,
    // relics 5100, clothing 40, animals and plants 20. The cards below the thresholds (100, 100
    // and 50) are in this sum; the card of 2021-01-01, valued 900, falls one day after the typed
    // date and is not.
    EXPECT_EQ(form->StB_sbmx->text(), QStringLiteral("  总计金额：  76010.00元."));
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    for (const char16_t *line : {u"闲置资产十一类统计表", u"单位：第一中学", u"76010"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(line))) << text.toStdString();

    // printed at once; the department not shown: no unit line
    db().execute(QStringLiteral("update department set state1='0'"));
    // Printed from the run already shown: "统计" is not pressed again after the department changed.
    click(form.get(), "BitBtn3");
    ASSERT_EQ(documents.printed.size(), 1);
    const QString printed = documents.printed.first().toPlainText();
    EXPECT_TRUE(printed.contains(QStringLiteral("76010"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("第一中学"))) << printed.toStdString();
}

TEST_F(IdleForms, TheDistributionOpensItsChartOnTheRunShown)
{
    // The chart is opened through the command registry, so its command is registered here with a
    // factory that builds it on the test's context.
    commands.add(statistics::TFrm_tjt::commandName(), statistics::TFrm_tjt::commandName(),
                 [this](QWidget *parent) -> QDialog * { return new statistics::TFrm_tjt(context(), parent); });
    QWidget window;
    // The registry is given the address of a local window, so the host is cleared again before the
    // test ends.
    commands.setHost(&window, &db(), &session);

    auto form = open<TFrm_xzbmb>();
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("Panel1"))->text(), QStringLiteral("闲置资产单位分布情况"));
    // No run yet, so there is nothing to chart; the button is enabled once "统计" has filled the
    // grid.
    EXPECT_FALSE(form->BitBtn2->isEnabled());
    // printed with or without rows; the department not shown: no unit line
    db().execute(QStringLiteral("update department set state1='0'"));
    click(form.get(), "BitBtn3");
    ASSERT_EQ(documents.printed.size(), 1) << op.messages.join(u'|').toStdString();
    const QString empty = documents.printed.first().toPlainText();
    EXPECT_TRUE(empty.contains(QStringLiteral("闲置资产单位分布情况表"))) << empty.toStdString();
    EXPECT_FALSE(empty.contains(QStringLiteral("单位："))) << empty.toStdString();
    db().execute(QStringLiteral("update department set state1='1'"));

    click(form.get(), "BitBtn5");
    // The own unit has no cards itself but is still listed.
    const QStringList names{QStringLiteral("一分队"), QStringLiteral("二分队"), QStringLiteral("第一中学")};
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("name")), names);
    ASSERT_TRUE(form->BitBtn2->isEnabled());

    QStringList bars;
    QList<double> values;
    // Queued before the click because the chart is modal: the click does not return until the
    // chart closes. The timer fires inside the chart's own event loop, copies the bars and closes
    // it. If no chart came up, both lists stay empty and the comparisons below fail.
    QTimer::singleShot(0, [&] {
        if (auto *chart = qobject_cast<statistics::TFrm_tjt *>(QApplication::activeModalWidget())) {
            for (const statistics::ChartBar &bar : chart->DBChart1->bars()) {
                bars << bar.label;
                values << bar.value;
            }
            chart->close();
        }
    });
    click(form.get(), "BitBtn2");
    EXPECT_EQ(bars, names);
    // No date is typed here, and the 2021 card is counted: 001 has 56010 up to the end of 2020,
    // plus 900, less the 250 of cards below the thresholds, which gives 56660. For 0010 it is 1700
    // + 200 + 100 + 2000 + 16000 = 20000, with the card of exactly 500 included.
    EXPECT_EQ(values, (QList<double>{56660, 20000, 0}));
    commands.setHost(nullptr, nullptr, nullptr);

    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("闲置资产单位分布情况表"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("56,660.00"))) << text.toStdString();
}

}  // namespace

}  // namespace quorin::industry::test
