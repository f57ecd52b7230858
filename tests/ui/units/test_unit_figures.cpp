// The figures a window keeps for the units of its list: figures a run put on the screen leave when
// another unit is chosen, with what was typed beside them asked about first; figures read for the
// unit chosen are read at once, "否" keeps the unit shown highlighted, a failed read keeps it too,
// and a search that finds none takes them off; a run asks for a unit, a page for a run, and the
// page names the one unit the figures are of.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "FormTestContext.h"
#include "TestDb.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/schema/CoreSchema.h"
#include "ui/forms/Form.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

using namespace quorin;
using namespace Qt::StringLiterals;

namespace {

QUORIN_AT_START(schema::registerCoreTables());

// A window with the unit list, a heading, a figure and a field the clerk types into.
class FiguresForm : public ui::Form {
public:
    explicit FiguresForm(const ui::FormContext &context) : ui::Form(context)
    {
        auto *layout = new QVBoxLayout(this);
        units = new ui::UnitListPanel(db(), session(), this);
        heading = new QLabel(u"统计表"_s, this);
        figure = new QLineEdit(this);
        figure->setReadOnly(true);
        typed = new QLineEdit(this);
        for (QWidget *w : {static_cast<QWidget *>(units), static_cast<QWidget *>(heading),
                           static_cast<QWidget *>(figure), static_cast<QWidget *>(typed)})
            layout->addWidget(w);
        figures = new ui::UnitFigures(*this);
        figures->keepHeading(heading);
        trackTypedData(typed);
    }
    ui::UnitListPanel *units = nullptr;
    QLabel *heading = nullptr;
    QLineEdit *figure = nullptr;
    QLineEdit *typed = nullptr;
    ui::UnitFigures *figures = nullptr;
};

}  // namespace

// R (the own unit) with A and B below it.
class UnitFiguresTest : public ::testing::Test {
protected:
    test::TestDatabase t{true};
    TDataM1 data{t.db()};
    Session session;
    test::PromptRecorder op;
    std::unique_ptr<FiguresForm> form;

    void SetUp() override
    {
        t.db().execute(u"insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,yl2,shenh,hzbz) values ('R','R','','省财政厅','0','0','1','填报')"_s);
        for (const auto &[code, name, serial] : {std::tuple{"A", "教育局", "1"}, std::tuple{"B", "卫生局", "2"}})
            t.db().execute(u"insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,yl2,shenh,hzbz) values (?,?,'R',?,?,?,'1','填报')"_s,
                           {QString::fromLatin1(code), QString::fromLatin1(code), QString::fromUtf8(name),
                            QString::fromLatin1(serial), QString::fromLatin1(serial)});
        t.db().execute(u"insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('R','R','','省财政厅','0')"_s);
        t.db().execute(u"insert into department (name,state1) values ('省财政厅','1')"_s);
        session.CurUnitCode = u"R"_s;
        form = std::make_unique<FiguresForm>(test::FormContextOf(data, session, op));
        form->show();
    }
    // The run of a window that counts the unit chosen.
    bool count()
    {
        const QString unit = form->figures->chosenUnitOrAsk();
        if (unit.isEmpty())
            return false;
        form->figure->setText(u"1500.00 of "_s + unit);
        form->heading->setText(u"统计表（"_s + unit + u"）"_s);
        form->figures->setUnits({unit});
        return true;
    }
    // Types into the window's field, as the clerk does.
    void typeSomething()
    {
        form->typed->setFocus();
        QTest::keyClicks(form->typed, "12");
    }
};

TEST_F(UnitFiguresTest, ARunsFiguresLeaveWhenAnotherUnitIsChosenAndAPageThenAsksForARun)
{
    form->figures->follow(form->units, {.clear = [this] { form->figure->clear(); }});
    form->units->openUnit(u"A"_s);
    EXPECT_FALSE(form->figures->shownOrAsk());
    EXPECT_EQ(op.messages, QStringList{u"请先统计！"_s});
    ASSERT_TRUE(count());
    EXPECT_EQ(form->figures->printedUnit(), u"A"_s);
    // the same unit listed again keeps them
    form->units->openUnit(u"A"_s);
    EXPECT_EQ(form->figure->text(), u"1500.00 of A"_s);

    op.messages.clear();
    form->units->openUnit(u"B"_s);
    EXPECT_TRUE(form->figure->text().isEmpty());
    EXPECT_EQ(form->heading->text(), u"统计表"_s);
    EXPECT_FALSE(form->figures->shownOrAsk());
    EXPECT_EQ(op.messages, QStringList{u"请先统计！"_s});
    // the page of nothing shown names the session's unit, never A
    EXPECT_EQ(form->figures->printedUnit(), u"R"_s);

    // a list that highlights none: a run asks for a unit
    op.messages.clear();
    form->units->openByNames(u"没有这个单位"_s);
    EXPECT_FALSE(count());
    EXPECT_EQ(op.messages, QStringList{u"请先选择单位"_s});
}

TEST_F(UnitFiguresTest, WhatWasTypedBesideARunsFiguresIsAskedAboutAndNoKeepsThemWithTheirUnit)
{
    form->figures->follow(form->units, {.clear = [this] { form->figure->clear(); }});
    form->units->openUnit(u"R"_s);
    ASSERT_TRUE(form->units->drillDown());   // A and B, A highlighted
    ASSERT_TRUE(count());
    typeSomething();
    op.answer = false;
    form->units->grid()->setCurrentRow(1);
    EXPECT_EQ(op.questions, QStringList{u"输入的数据尚未保存，要放弃吗？"_s});
    EXPECT_EQ(form->figure->text(), u"1500.00 of A"_s);
    EXPECT_EQ(form->figures->chosenUnit(), u"A"_s);
    EXPECT_EQ(form->units->grid()->currentRow(), 0);

    op.answer = true;
    form->units->grid()->setCurrentRow(1);
    EXPECT_TRUE(form->figure->text().isEmpty());
    EXPECT_EQ(form->figures->chosenUnit(), u"B"_s);
}

TEST_F(UnitFiguresTest, FiguresReadForTheUnitChosenFollowItAndAFailedReadKeepsTheUnitShown)
{
    QStringList reads;
    bool fails = false;
    form->figures->follow(form->units, {.clear = [this] { form->figure->clear(); },
                                        .show = [&](const QString &unit) {
                                            reads << unit;
                                            if (fails)
                                                return false;
                                            form->figure->setText(u"800 of "_s + unit);
                                            return true;
                                        }});
    form->units->openUnit(u"R"_s);
    ASSERT_TRUE(form->units->drillDown());   // A and B, A highlighted
    EXPECT_EQ(reads, (QStringList{u"R"_s, u"A"_s}));
    EXPECT_EQ(form->figures->shownUnit(), u"A"_s);

    // typed beside A's: "否" keeps A highlighted and shown
    typeSomething();
    op.answer = false;
    form->units->grid()->setCurrentRow(1);
    EXPECT_EQ(op.questions.size(), 1);
    EXPECT_EQ(form->units->chosenUnitCode(), u"A"_s);
    EXPECT_EQ(form->figure->text(), u"800 of A"_s);

    // "是" reads B's; a read that fails leaves B's on the screen with B highlighted
    op.answer = true;
    form->units->grid()->setCurrentRow(1);
    EXPECT_EQ(form->figure->text(), u"800 of B"_s);
    fails = true;
    form->units->grid()->setCurrentRow(0);
    EXPECT_EQ(reads.last(), u"A"_s);
    EXPECT_EQ(form->units->chosenUnitCode(), u"B"_s);
    EXPECT_EQ(form->figures->shownUnit(), u"B"_s);

    // a search that highlights none takes B's off the screen
    form->units->openByNames(u"没有这个单位"_s);
    EXPECT_TRUE(form->figure->text().isEmpty());
    EXPECT_FALSE(form->figures->shown());
}
