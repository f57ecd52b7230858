// The summary unit list, the competent-department summary, the unit library tidy and the
// comparison window, driven as a clerk drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "FormTestContext.h"
#include "SummaryDb.h"
#include "core/data/DataModule.h"
#include "core/data/LoadedRows.h"
#include "summary/forms/Frm_hd.h"
#include "summary/forms/Frm_sbhz.h"
#include "summary/forms/Frm_szhzdw.h"
#include "summary/forms/SummaryUnitTidy.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"
#include "ui/units/UnitListPanel.h"

using namespace quorin;
using namespace quorin::summary;

namespace {

// Drives the unit list, department summary, library tidy and comparison window over a small fixed
// library: U1 in fmb as the clerk's own unit, with U2, U3 and U4 below it. Each test builds on
// context(), which connects the form to data, the session and the recorders for prompts and
// printed documents. Results are then read from the widgets through listed() and gridColumn(),
// from the recorders, and from the database. Expected lists are exact, so SetUp empties hzfmb and
// department before it seeds them, and builds data last.
class SummaryForms : public summary::test::SummaryDb {
protected:
    void SetUp() override
    {
        SummaryDb::SetUp();
        // Rows already in these tables would turn up in the lists below, which expect exactly
        // three units.
        clear({QStringLiteral("hzfmb"), QStringLiteral("department")});
        db().execute(QStringLiteral("insert into department (name) values ('第一中学')"));
        insert(db(), QStringLiteral("fmb"), {{QStringLiteral("dwdm"), QStringLiteral("U1")}, {QStringLiteral("a7"), QStringLiteral("U1")},
                                             {QStringLiteral("a1"), QStringLiteral("第一中学")}});
        // The last argument is the level code, 01 to 03 and distinct here; the tidy test creates
        // its duplicate by repeating 01.
        libraryUnit(QStringLiteral("U2"), QStringLiteral("U1"), QStringLiteral("第二中学"), QStringLiteral("01"));
        libraryUnit(QStringLiteral("U3"), QStringLiteral("U1"), QStringLiteral("第三中学"), QStringLiteral("02"));
        libraryUnit(QStringLiteral("U4"), QStringLiteral("U1"), QStringLiteral("第四中学"), QStringLiteral("03"));
        data = std::make_unique<TDataM1>(db());
    }
    ui::FormContext context() { return quorin::test::FormContextOf(*data, session, prompts, &documents); }
    static QStringList listed(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Reads by field name from the model and not by visible column, so hidden columns can be
    // checked too. The grid must hold a ui::GridModel. Padding around the stored text is trimmed
    // off before comparing.
    static QStringList gridColumn(const ui::DataGrid *grid, const QString &field)
    {
        auto *model = qobject_cast<ui::GridModel *>(grid->model());
        QStringList out;
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->rawValue(row, field).toString().trimmed();
        return out;
    }

    std::unique_ptr<TDataM1> data;
    quorin::test::PromptRecorder prompts;
    quorin::test::DocumentRecorder documents;
};

TEST_F(SummaryForms, TheUnitListMovesUnitsAndSavesThemInOrder)
{
    // The last argument is the list the caller believes to be saved. Passing what is stored right
    // now makes the save go through.
    SaveSummaryUnits(db(), session.unitScopeOfVisibleUnits(), {{QStringLiteral("U4"), QStringLiteral("第四中学")}}, SavedSummaryUnits(db(), session.unitScopeOfVisibleUnits()));
    Tfrm_szhzdw form(context());
    form.show();
    EXPECT_EQ(listed(form.ListBox1), QStringList{QStringLiteral("第四中学")});
    // Names and codes sit in two parallel lists, and the same row must mean the same unit in both.
    // The code list is kept hidden.
    EXPECT_EQ(listed(form.ListBox2), QStringList{QStringLiteral("U4")});
    EXPECT_FALSE(form.ListBox2->isVisible());

    // down from the own unit to the units below it
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("BitBtn7")), Qt::LeftButton);
    ASSERT_EQ(gridColumn(form.units->grid(), QStringLiteral("a1")),
              (QStringList{QStringLiteral("第二中学"), QStringLiteral("第三中学"), QStringLiteral("第四中学")}));
    EXPECT_TRUE(form.units->grid()->isColumnVisible(QStringLiteral("a1")));
    EXPECT_FALSE(form.units->grid()->isColumnVisible(QStringLiteral("a7")));
    // Row 2 is U4, the unit saved at the start, so adding it alone is refused with a message.
    form.units->grid()->setCurrentRow(2);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("该单位已经存在！")});
    QTest::mouseClick(form.Button2, Qt::LeftButton);   // the others, without a word
    EXPECT_EQ(prompts.messages.size(), 1);
    // Units added together go behind those already listed, in grid order, and U4 is passed over
    // and not repeated.
    EXPECT_EQ(listed(form.ListBox1), (QStringList{QStringLiteral("第四中学"), QStringLiteral("第二中学"), QStringLiteral("第三中学")}));

    // the second goes with its code; the list saved in its order
    form.ListBox1->setCurrentRow(1);
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    EXPECT_EQ(listed(form.ListBox2), (QStringList{QStringLiteral("U4"), QStringLiteral("U3")}));
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    EXPECT_EQ(SavedSummaryUnits(db(), session.unitScopeOfVisibleUnits()),
              (QList<ChosenSummaryUnit>{{QStringLiteral("U4"), QStringLiteral("第四中学")}, {QStringLiteral("U3"), QStringLiteral("第三中学")}}));
    // Emptying works on the widgets alone. The two rows saved a moment ago stay in nydw until
    // Button5 is clicked again.
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    EXPECT_TRUE(listed(form.ListBox1).isEmpty());
    EXPECT_EQ(count(QStringLiteral("nydw")), 2);   // not saved: nothing changes
}

// The form saves over the list it loaded only: a list another workstation saved since stays, and
// the clerk is told; opened again, the form saves.
TEST_F(SummaryForms, TheUnitListIsNotSavedOverAnotherWorkstationsList)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    Tfrm_szhzdw form(context());
    form.show();
    // Nothing was saved yet, so the other workstation passes an empty list as the previous one.
    // From here on the list this form loaded no longer matches the stored one.
    SaveSummaryUnits(otherWorkstation(), scope, {{QStringLiteral("U2"), QStringLiteral("第二中学")}}, {});
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{ChangedByOtherText()});
    // The form tried to save an empty list; U2 still being there shows that the refused save wrote
    // nothing.
    EXPECT_EQ(SavedSummaryUnits(db(), scope), (QList<ChosenSummaryUnit>{{QStringLiteral("U2"), QStringLiteral("第二中学")}}));

    // A new form loads the list with U2, so what it compares against agrees with the database
    // again.
    Tfrm_szhzdw again(context());
    again.show();
    QTest::mouseClick(again.Button3, Qt::LeftButton);
    QTest::mouseClick(again.Button5, Qt::LeftButton);
    QTest::mouseClick(again.Button5, Qt::LeftButton);   // and again, over what it saved
    // The one message is still the first form's refusal. The last click passes because a save
    // makes the saved list the new basis for comparison; held against the U2 list loaded at
    // opening, it would have been refused.
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(SavedSummaryUnits(db(), scope).isEmpty());
}

TEST_F(SummaryForms, TheDepartmentSummaryRunsOverTheLibraryAndSaysSo)
{
    insert(db(), QStringLiteral("sb_data"), {{QStringLiteral("sbdataname"), QStringLiteral("house")}, {QStringLiteral("sbbz"), QStringLiteral("1")}});
    // H1 is stored without dwname and updwdm. The summary fills both from U3's entry in the
    // library, giving 第三中学 and U1.
    insert(db(), QStringLiteral("house"), {{QStringLiteral("dwbm"), QStringLiteral("U3")}, {QStringLiteral("code"), QStringLiteral("H1")}});
    Tfrm_sbhz form(context());
    form.show();
    EXPECT_EQ(gridColumn(form.DBGrid1, QStringLiteral("dwdm")), (QStringList{QStringLiteral("U2"), QStringLiteral("U3"), QStringLiteral("U4")}));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("汇总完成!")});
    // The label still names the table handled, house, after the run has ended.
    EXPECT_EQ(form.classname->text(), QStringLiteral("house"));
    EXPECT_EQ(db().scalar(QStringLiteral("select dwname from house where code='H1'")).toString(), QStringLiteral("第三中学"));
    EXPECT_EQ(db().scalar(QStringLiteral("select updwdm from house where code='H1'")).toString(), QStringLiteral("U1"));
}

TEST_F(SummaryForms, TheTidyPutsTheFirstDuplicateTakenOnTheClipboard)
{
    libraryUnit(QStringLiteral("U5"), QStringLiteral("U1"), QStringLiteral("第五中学"), QStringLiteral("01"));   // U2's level code
    insert(db(), QStringLiteral("apparatus"), {{QStringLiteral("dwbm"), QStringLiteral("U2")}, {QStringLiteral("fixtureno"), QStringLiteral("A1")},
                                               {QStringLiteral("sign"), QStringLiteral("1")}});
    // A known text is put on the clipboard first, so the comparison below can only pass if the
    // tidy really wrote to it.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    prompts.answers = {true};
    // Accepting the copy ends the tidy there: one question is asked, and the library keeps its
    // four units, U2 to U5, duplicate included.
    EXPECT_EQ(TidySummaryUnitLibrary(context(), nullptr), TidyOutcome::CopiedCheck);
    EXPECT_EQ(prompts.questions, QStringList{QStringLiteral("封面信息表中层次代码有重复记录？是否复制到剪贴版？")});
    EXPECT_EQ(QApplication::clipboard()->text(), DuplicateChecks().first().sql);
    EXPECT_EQ(count(QStringLiteral("hzfmb"), QStringLiteral("hzbz='填报'")), 4);

    // passing over the duplicate, the orphan card is offered for deletion, "否" first
    prompts.clear();
    // The first no passes over the duplicate level code and lets the tidy go on; the second
    // declines the deletion, so the card stays.
    prompts.answers = {false, false};
    EXPECT_EQ(TidySummaryUnitLibrary(context(), nullptr), TidyOutcome::KeptOrphans);
    ASSERT_EQ(prompts.questions.size(), 2);
    EXPECT_TRUE(prompts.questions.last().startsWith(QStringLiteral("是否删除设备多余卡片数据？")));
    EXPECT_EQ(prompts.kinds.last(), ui::Question::Remove);
    EXPECT_EQ(count(QStringLiteral("apparatus")), 1);
    // The same path with yes at the end: the deletion goes ahead and the only card is gone.
    prompts.answers = {false, true};
    EXPECT_EQ(TidySummaryUnitLibrary(context(), nullptr), TidyOutcome::RemovedOrphans);
    EXPECT_EQ(count(QStringLiteral("apparatus")), 0);
}

TEST_F(SummaryForms, TheComparisonWindowShowsItsThreeResultsAndPrintsTwoLists)
{
    const db::Database &past = pastYears({QStringLiteral("apparatus")});
    // The past year's database is registered under the name olddata before the form is built, so
    // the comparison has both sides to read.
    data->useDatabase(QStringLiteral("olddata"), past);
    // The number doubles as the name, which is why the memo below shows A1 twice. All cards belong
    // to U3, the unit chosen in the form.
    const auto equipment = [](const db::Database &d, const QString &no, double price, const QString &model) {
        insert(d, QStringLiteral("apparatus"),
               {{QStringLiteral("dwbm"), QStringLiteral("U3")}, {QStringLiteral("dwname"), QStringLiteral("第三中学")},
                {QStringLiteral("classifyno"), QStringLiteral("03")}, {QStringLiteral("fixtureno"), no}, {QStringLiteral("name"), no},
                {QStringLiteral("price"), price}, {QStringLiteral("specify"), model}, {QStringLiteral("optiondate"), QStringLiteral("2010-01-01")},
                {QStringLiteral("sign"), QStringLiteral("0")}});
    };
    // One card for each result: A1 is in both years with prices 10 and 12, A2 only in the current
    // one, A3 only in the past one. A1's model is the same in both, so price is its only
    // difference.
    equipment(db(), QStringLiteral("A1"), 10, QStringLiteral("M1"));
    equipment(db(), QStringLiteral("A2"), 20, QStringLiteral("M2"));
    equipment(past, QStringLiteral("A1"), 12, QStringLiteral("M1"));
    equipment(past, QStringLiteral("A3"), 30, QStringLiteral("M3"));

    TFrm_hd form(context());
    form.show();
    // U2, U3 and U4 are offered; the clerk's own unit U1 is not among them.
    ASSERT_EQ(form.cboffice->count(), 3);
    form.cboffice->setCurrentIndex(form.cboffice->findText(QStringLiteral("第三中学")));
    // the year list fills the cut-offs; a typed impossible date is refused naming its field
    form.CheckListBox1->item(12)->setCheckState(Qt::Checked);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(form.startdate1->dateText(), QStringLiteral("2012-12-31"));
    form.enddate1->clear();
    // The date is typed key by key because a date value could not hold 30 February at all. The
    // refusal has to come from the form's own check of the text.
    QTest::keyClicks(form.enddate1, QStringLiteral("2011-02-30"));
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.messages.last().contains(QStringLiteral("往年截止日期"))) << prompts.messages.last().toStdString();
    form.enddate1->clear();
    // The cards are dated 2010-01-01, before both cut-offs, so neither date leaves one out.
    QTest::keyClicks(form.enddate1, QStringLiteral("2011-12-31"));
    prompts.clear();

    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(u'|').toStdString();
    EXPECT_FALSE(form.Panel1->isVisible());
    EXPECT_EQ(gridColumn(form.DBGrid1, QStringLiteral("code")), QStringList{QStringLiteral("A2")});
    EXPECT_EQ(gridColumn(form.DBGrid2, QStringLiteral("code")), QStringList{QStringLiteral("A3")});
    // Prices are written with two decimals, 12.00 against 10.00, and nothing is said about the
    // model because it agrees.
    EXPECT_EQ(form.Memo1->toPlainText(),
              QStringLiteral("资产编号为：A1  资产名称为：A1  的数据存在如下问题：\n       往年价格为：12.00  现在价格为：10.00"));

    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    // Only the two grids are printed, one document each; the differences in the memo do not make a
    // third.
    ASSERT_EQ(documents.previewed.size(), 2);
    EXPECT_TRUE(documents.previewed.at(0).allTexts().contains(QStringLiteral("(本年有而往年没有的资产)")));
    EXPECT_TRUE(documents.previewed.at(1).allTexts().contains(QStringLiteral("(本年没有而往年有的资产)")));

    // another kind with no cards: the message, and empty lists
    form.findChild<QRadioButton *>(QStringLiteral("RadioKind2"))->click();
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("该下属单位无数据，没必要核对！")});
    // A2 from the previous comparison must not stay on screen beside the message that there is no
    // data.
    EXPECT_TRUE(gridColumn(form.DBGrid1, QStringLiteral("code")).isEmpty());

    // Without a unit there is nothing to compare, so the button is switched off instead of
    // answering with a message.
    form.cboffice->setCurrentIndex(-1);
    EXPECT_FALSE(form.BitBtn1->isEnabled());
}

}  // namespace
