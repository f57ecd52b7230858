// The two basic-situation forms driven offscreen: the cross sums as a table of cases (typed and
// loaded values, change and exit triggers, the whole-number row), the key filters, the unit tree
// and the unit list, saving and reloading, the report, and the workbook fill.

#include <QDate>
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "../WorkbenchDb.h"
#include "FormDriver.h"
#include "core/data/ForeignSqlite.h"
#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"
#include "summary/logic/QuickReportStore.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitListPanel.h"
#include "workbench/WorkbenchModule.h"
#include "workbench/forms/TfHZZcase.h"
#include "workbench/forms/TfHZZcase16.h"

namespace quorin::workbench::test {

namespace {

using namespace Qt::StringLiterals;

// Plays a clerk at the two sheets: synthetic keys and clicks go into a shown form, and the outcome
// is read from its boxes, the notices and questions gathered in op, the printed documents and the
// database rows. SetUp prepares database, units and forms in that order, and openActive then hands
// each test a form that has the focus. The op lists grow through a test, so a test either clears
// them before a step or reads the next index. Within a test the steps build on each other: a sheet
// saved early is the one reloaded, printed or handed over later.
class BasicSituationForms : public WorkbenchDb, public assets::test::FormDriver {
protected:
    // The database has to exist before units are seeded into it, and the forms start last because
    // they are handed db() and the session.
    void SetUp() override
    {
        WorkbenchDb::SetUp();
        seedUnitLibrary();
        db().execute(u"update fmb set updwdm = 'P0'"_s);   // the own unit's parent, which the report sends up
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // Types into the box; with leave, moves on with Tab as the clerk does.
    static void typeInto(BasicSituationSheetForm &form, const QString &box, const QString &text, bool leave)
    {
        // The box is looked up by its name in the form. The ASSERT ends this helper but not the
        // calling test, which carries on with its next step.
        QLineEdit *edit = form.box(box);
        ASSERT_NE(edit, nullptr) << box.toStdString();
        // Taking the focus also makes the box typed into before lose it, so with leave false a box
        // is left no later than the next call. A case that must not leave its box therefore types
        // it last.
        edit->setFocus();
        // With the old text selected, whatever follows replaces it instead of being appended.
        edit->selectAll();
        bool ascii = true;
        for (const QChar c : text)
            ascii = ascii && c.unicode() < 128;
        // Typing an empty string would send no key at all and leave the old text standing;
        // Backspace deletes the selection made above.
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else if (ascii) {
            // Sent key by key, so the box's filter judges each character by itself.
            QTest::keyClicks(edit, text);
        } else {
            QInputMethodEvent event;   // Chinese comes through the input method
            event.setCommitString(text);
            QApplication::sendEvent(edit, &event);
        }
        if (leave)
            QTest::keyClick(edit, Qt::Key_Tab);
    }
    // A form shown as the active window, so that leaving a box is leaving it.
    template <class Form>
    std::unique_ptr<Form> openActive()
    {
        // Qt gives the keyboard focus to widgets of the active window, so without activation and
        // the wait the focus changes in typeInto would not arrive and the sums that run on leaving
        // would not be tested.
        auto form = open<Form>();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    // Finds the tree item by the unit code it carries, not by its label. The iterator ends on null
    // when no item has the code, which the ASSERT reports before the item is used.
    static void clickUnit(TfHZZcase &form, const QString &code)
    {
        QTreeWidgetItemIterator it(form.TreeView1);
        for (; *it; ++it)
            if ((*it)->data(0, ui::UnitCheckTree::CodeRole).toString() == code)
                break;
        ASSERT_NE(*it, nullptr);
        // visualItemRect is in the viewport's coordinates, and item views take their mouse events
        // there, so the click goes to the viewport and not to the tree itself.
        QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {}, form.TreeView1->visualItemRect(*it).center());
    }
};

// One typing step: the text replaces what the box holds, and leave decides whether a Tab follows.
// The difference tells sums that run on each change from those that wait until the box is left.
struct Typed {
    const char *box;
    const char *text;
    bool leave;
};
// One row of the table below. The steps run as typed, then loaded, then expected, and refused says
// whether a notice must appear; left at false it demands that none does.
struct SumCase {
    const char *name;
    QList<Typed> typed;
    QList<std::pair<const char *, const char *>> loaded;   // set as a load sets them, after the typing
    QList<std::pair<const char *, const char *>> expected;
    bool refused = false;
};

// Every case gets a form of its own, so no figure carries over from the case before. Boxes not
// named in a case's expected list are not checked.
TEST_F(BasicSituationForms, CrossSumsFollowTheirPartsOnTheirTriggers)
{
    // Worked through: rows 16 and 17 left with 1.5 and 2 give 3.5 in row 15, which row 14 takes
    // over, and with 1 in row 9 row 8 becomes 4.5. Row 46 is 1 + 2 + 3 + 4 = 10, the 100 of row 50
    // staying out. In the loaded case row 15 keeps its 9 although row 16 holds 4, since nothing
    // was left, while row 14 follows at once with 9 + 1 = 10.
    const QList<SumCase> cases{
        {"row 1 follows rows 2 and 3 as they are typed",
         {{"ed2", "5", false}, {"ed3", "2.5", false}},
         {},
         {{"ed1", "7.5"}, {"ed4", "0"}, {"ed5", "0"}}},
        {"row 1 follows rows 4 and 5 when they are left",
         {{"ed4", "3", false}},
         {},
         {{"ed1", ""}}},
        {"leaving row 5 sums row 1, the decrease added",
         {{"ed2", "10", false}, {"ed4", "3", false}, {"ed5", "1.25", true}},
         {},
         {{"ed1", "14.25"}}},
        {"clearing a part of a change-triggered sum puts 0 back",
         {{"ed10", "3", false}, {"ed10", "", false}},
         {},
         {{"ed10", "0"}, {"ed9", "0"}, {"ed8", "0"}}},
        {"leaving rows 16 and 17 sums row 15, and rows 14 and 8 follow",
         {{"ed16", "1.5", true}, {"ed17", "2", true}, {"ed11", "1", false}},
         {},
         {{"ed15", "3.5"}, {"ed14", "3.5"}, {"ed9", "1"}, {"ed8", "4.5"}}},
        {"rows 55 and 56 left sum row 54, which leaving it recomputes",
         {{"b1", "5", true}, {"b2", "7", true}, {"bs", "20", true}},
         {},
         {{"bs", "12"}, {"b3", "0"}}},
        {"row 39 sums rows 40 and 43 in whole numbers",
         {{"ed40", "10", true}, {"ed43", "5", true}},
         {},
         {{"ed39", "15"}}},
        {"row 46 leaves row 50 out",
         {{"ed47", "1", true}, {"ed48", "2", true}, {"ed49", "3", true}, {"ed50", "100", true}, {"ed51", "4", true}},
         {},
         {{"ed46", "10"}}},
        {"rows 61 to 65 left sum row 60", {{"ed61", "2", true}, {"ed65", "1", true}}, {}, {{"ss", "3"}}},
        {"row 69 sums the five costs without their office and dormitory rows",
         {{"ed70", "100", true}, {"ed71", "60", true}, {"ed85", "0.5", true}},
         {},
         {{"ed69", "100.5"}}},
        {"loaded values run the change sums, not those of leaving",
         {},
         {{"ed15", "9"}, {"ed16", "4"}, {"ed20", "1"}},
         {{"ed15", "9"}, {"ed14", "10"}, {"ed8", "10"}}},
        {"a part that is no number is named and nothing is summed",
         {{"b1", "5", true}, {"b2", "两", true}},
         {},
         {{"bs", "5"}},
         true},
    };
    for (const SumCase &k : cases) {
        SCOPED_TRACE(k.name);
        // op outlives the form of one case; without clearing it, a notice from an earlier case
        // would count as a refusal in this one.
        op.messages.clear();
        auto form = openActive<TfHZZcase>();
        for (const Typed &t : k.typed)
            typeInto(*form, QString::fromLatin1(t.box), QString::fromUtf8(t.text), t.leave);
        SheetCells loaded;
        for (const auto &[box, text] : k.loaded)
            loaded.insert(QString::fromLatin1(box), QString::fromUtf8(text));
        // Cases without loaded values skip the call, so their result comes from typing alone.
        if (!loaded.isEmpty())
            form->putFigures(loaded);
        for (const auto &[box, text] : k.expected)
            EXPECT_EQ(form->box(QString::fromLatin1(box))->text(), QString::fromUtf8(text)) << box;
        // Compared in both directions: a notice nobody expected fails the case just as an absent
        // one does.
        EXPECT_EQ(!op.messages.isEmpty(), k.refused) << op.messages.join(u'|').toStdString();
        if (k.refused) {
            // The notice has to name the row of the bad part, here row 56, box b2. Row 54 keeps
            // the 5 it got when b1 was left.
            EXPECT_TRUE(op.messages.first().contains(u"第56行"_s)) << op.messages.first().toStdString();
        }
    }
}

TEST_F(BasicSituationForms, BoxesTakeOnlyWhatTheirFilterLets)
{
    auto form = openActive<TfHZZcase>();
    // The minus, the letters and the space are dropped one by one, and 1.5 remains.
    typeInto(*form, u"ed2"_s, u"-a 1.5x"_s, false);
    EXPECT_EQ(form->box(u"ed2"_s)->text(), u"1.5"_s);
    // This box refuses the point as well, so the keys 1, point, 5 leave 15 and not a rounded
    // number.
    typeInto(*form, u"ed35"_s, u"1.5"_s, false);
    EXPECT_EQ(form->box(u"ed35"_s)->text(), u"15"_s);   // whole square metres
    // Were Ctrl+A swallowed by the filter, the 7 would join the 15 still in the box instead of
    // replacing it.
    QTest::keyClick(form->box(u"ed35"_s), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->box(u"ed35"_s), u"7"_s);
    EXPECT_EQ(form->box(u"ed35"_s)->text(), u"7"_s);     // Ctrl+A selects, as everywhere
    QTest::keyClick(form->box(u"ed35"_s), Qt::Key_Return);
    EXPECT_TRUE(form->box(u"ed36"_s)->hasFocus());
    typeInto(*form, u"bs"_s, u"约5"_s, false);           // a free box
    EXPECT_EQ(form->box(u"bs"_s)->text(), u"约5"_s);
    // Escape is the form's: typed data is not dropped without a question
    op.answer = false;
    // Pressed inside a box, Escape still has to reach the form, which asks first; the answer is
    // no, so the form stays open.
    QTest::keyClick(form->box(u"ed2"_s), Qt::Key_Escape);
    EXPECT_EQ(op.questions.value(0), u"输入的数据尚未保存，要放弃吗？"_s);
    EXPECT_TRUE(form->isVisible());
    auto sixteen = openActive<TfHZZcase16>();
    typeInto(*sixteen, u"ed40"_s, u"12.5"_s, true);       // its square metres take a point
    EXPECT_EQ(sixteen->box(u"ed40"_s)->text(), u"12.5"_s);
    // Row 39 adds in whole numbers, so leaving row 40 with 12.5 is refused: the sum stays empty
    // and a single notice names row 40. The question asked above went to op.questions and does not
    // count here.
    EXPECT_EQ(sixteen->box(u"ed39"_s)->text(), QString());
    ASSERT_EQ(op.messages.size(), 1) << op.messages.join(u'|').toStdString();
    EXPECT_TRUE(op.messages.first().contains(u"第40行"_s));
}

// Follows one sheet through its life: refused without a unit, counted, corrected by hand, saved
// for U2 and for U1, reloaded, printed and handed over. The order matters, since the counts and
// reloaded values at the end come from the saves before.
TEST_F(BasicSituationForms, TheElevenClassSheetIsSavedPerUnitAndReloads)
{
    assets::test::ExpectCommands(db(), workbenchModule(), u"国有资产快报"_s,
                                 {{"十一类资产基本情况表", u"十一类资产基本情况表", "fHZZcase", u"固定资产基本情况表"},
                                  {"十六类资产基本情况表", u"十六类资产基本情况表", "fHZZcase16", u"固定资产基本情况表"}});
    auto form = openActive<TfHZZcase>();
    EXPECT_EQ(form->bumen->text(), u"第一中学"_s);
    // The form shows the name of the preparing unit from the start, but that is no choice: until a
    // unit is clicked in the tree, saving and counting both refuse and no row is written.
    click(form.get(), "BitBtnSave");
    EXPECT_EQ(op.messages.value(0), u"请先选择编制单位！"_s);
    click(form.get(), "BitBtnStat");
    EXPECT_EQ(op.messages.value(1), u"请先选择编制单位！"_s);
    EXPECT_EQ(count(u"gdzcqkb"_s), 0);
    QApplication::setActiveWindow(form.get());   // back from the notice of the run

    // Set before the unit is clicked; this end date is what the saved row holds in nd.
    form->enddate->setDateText(u"2020-12-31"_s);
    clickUnit(*form, u"U2"_s);
    EXPECT_EQ(form->bumen->text(), u"第二中学"_s);
    EXPECT_EQ(form->box(u"ed1"_s)->text(), u"0"_s);   // emptied: the change sums put their zeros
    EXPECT_EQ(form->box(u"ed15"_s)->text(), u"0"_s);
    // Row 16 is a part of row 15, which is summed on leaving, so it stays blank. Row 15 itself is
    // a part of row 14, a change sum, and gets its zero.
    EXPECT_EQ(form->box(u"ed16"_s)->text(), QString());
    // "统计" puts the unit's figures of the period into their boxes
    assets::test::InsertRow(db(), u"apparatus"_s, {{"fixtureno", "S1"}, {"dwbm", "U2"}, {"name", "电脑"}, {"num", 1},
                                                   {"price", 5000}, {"optiondate", "2019-01-01"}, {"sign", "0"},
                                                   {"class6", "03"}});
    form->startdate->setDateText(u"2020-01-01"_s);
    click(form.get(), "BitBtnStat");
    QApplication::setActiveWindow(form.get());
    // One item at 5000 dated 2019, before the period starts on 2020-01-01, shows in row 2 and in
    // row 5 alike.
    EXPECT_EQ(form->box(u"ed2"_s)->text(), u"5000.00"_s);
    EXPECT_EQ(form->box(u"ed5"_s)->text(), u"5000.00"_s);
    // The hand-typed 100 replaces the counted 5000.00, and it is the 100 that must be found in the
    // table after saving.
    typeInto(*form, u"ed2"_s, u"100"_s, true);
    typeInto(*form, u"ed61"_s, u"2"_s, true);
    click(form.get(), "BitBtnSave");
    EXPECT_EQ(form->box(u"ed16"_s)->text(), u"0"_s);   // saved as 0, shown as 0
    // U1 has no saved sheet yet, so its row 2 is 0; the 100 of U2 must not stay on the screen
    // under the new unit.
    clickUnit(*form, u"U1"_s);
    EXPECT_EQ(form->box(u"ed2"_s)->text(), u"0"_s);
    typeInto(*form, u"ed2"_s, u"300"_s, true);
    click(form.get(), "BitBtnSave");
    // One row for each of the two units: saving U1 neither replaced nor changed the sheet of U2.
    EXPECT_EQ(count(u"gdzcqkb"_s), 2);
    EXPECT_EQ(db().scalar(u"select bd2 from gdzcqkb where dwbm='U2'"_s).toString(), u"100"_s);
    EXPECT_EQ(db().scalar(u"select nd from gdzcqkb where dwbm='U2'"_s).toString(), u"2020-12-31"_s);

    clickUnit(*form, u"U2"_s);
    EXPECT_EQ(form->box(u"ed2"_s)->text(), u"100"_s);
    EXPECT_EQ(form->box(u"ss"_s)->text(), u"2"_s);
    click(form.get(), "bt_preview");
    ASSERT_EQ(documents.previewed.size(), 1);
    // Joined with bars so that the search for 100 between two bars matches a whole printed text
    // and not a part of a longer number.
    const QString text = documents.previewed.first().allTexts().join(u'|');
    EXPECT_TRUE(text.contains(u"编制单位：第二中学"_s));
    EXPECT_TRUE(text.contains(u"日期：  2020-12-31"_s));
    EXPECT_TRUE(text.contains(u"|100|"_s));

    // "快报导入" hands the clicked unit's saved sheet to the quick-report folder, under the
    // year and quarter chosen
    QTemporaryDir folder;
    ASSERT_TRUE(WriteIniStr(QString(), u"快报"_s, u"国资年报目录"_s, folder.path()));
    form->nd->setCurrentText(u"2009年"_s);
    form->jd->setCurrentText(u"第二季度"_s);
    op.messages.clear();
    click(form.get(), "Button2");
    EXPECT_EQ(op.messages.value(0), u"导入成功！"_s);
    auto found = summary::OpenQuickReportStore(folder.path());
    // A reference into the store that found owns. The rows are copied out first, because the
    // reference ends with the reset, which also lets go of the store before its temporary folder
    // is removed.
    const db::Database &store = found->db();
    const QList<QVariantMap> rows = store.rows(u"select dwbm, nd, jd, bd2 from gdzcqkb"_s);
    found.reset();
    // The folder setting is emptied before the ASSERT below, since a failure there would leave the
    // test with the setting still pointing to a folder about to vanish.
    WriteIniStr(QString(), u"快报"_s, u"国资年报目录"_s, QString());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(u"dwbm"_s).toString(), u"U2"_s);
    // In the handed-over row nd is the bare year chosen in the box, 2009 without its 年, whereas
    // the form's own table keeps the end date in nd.
    EXPECT_EQ(rows.first().value(u"nd"_s).toString(), u"2009"_s);
    EXPECT_EQ(rows.first().value(u"jd"_s).toString(), u"第二季度"_s);
    EXPECT_EQ(rows.first().value(u"bd2"_s).toString(), u"100"_s);

    // a second opening shows the preparing unit's saved sheet, and asks for a unit before a hand-over
    auto again = openActive<TfHZZcase>();
    EXPECT_EQ(again->box(u"ed2"_s)->text(), u"300"_s);
    op.messages.clear();
    click(again.get(), "Button2");
    EXPECT_EQ(op.messages.value(0), u"请先选择要导入的单位！"_s);
}

// A blank parent code is no reason to stop counting: the form gives its notice, runs the command
// that opens the unit's data, and then goes on with the statistics.
TEST_F(BasicSituationForms, AnOwnUnitWithoutAParentIsAskedForItAndTheRunGoesOn)
{
    // Takes back the parent code that SetUp gave.
    db().execute(u"update fmb set updwdm = ''"_s);
    QStringList opened;
    commands.add(u"单位基本信息"_s, u"单位基本信息"_s, [&opened](QWidget *) -> QDialog * {
        opened << u"单位基本信息"_s;
        return nullptr;
    });
    QWidget window;
    commands.setHost(&window, &db(), &session);
    auto form = openActive<TfHZZcase>();
    clickUnit(*form, u"U2"_s);
    click(form.get(), "BitBtnStat");
    // The host is taken away before the local window it points to goes out of scope.
    commands.setHost(nullptr, nullptr, nullptr);
    EXPECT_EQ(op.messages.value(0), u"上级单位编码不能为空，请填写！"_s);
    EXPECT_EQ(opened, QStringList{u"单位基本信息"_s});
    EXPECT_EQ(op.messages.size(), 1);   // then the statistics ran
    // 0.00 is the format of a counted figure; an emptied sheet would show 0, so this proves that
    // the statistics ran.
    EXPECT_EQ(form->box(u"ed2"_s)->text(), u"0.00"_s);
}

// The sixteen-class sheet is the sheet of the unit its list highlights: the own unit as it opens
// (统计 counts it with the unit below), the one 下级 highlights after a question about what was
// typed ("否" keeps the sheet with its unit), and so the page names the unit whose figures it
// holds, never a unit chosen after the figures were computed.
TEST_F(BasicSituationForms, TheSixteenClassSheetIsTheHighlightedUnitsAndItsPageNamesIt)
{
    const QString question = u"输入的数据尚未保存，要放弃吗？"_s;
    assets::test::InsertRow(db(), u"apparatus"_s, {{"fixtureno", "S1"}, {"dwbm", "U1"}, {"name", "电脑"}, {"num", 1},
                                                   {"price", 7300}, {"optiondate", "2019-01-01"}, {"sign", "0"},
                                                   {"class6", "03"}});
    auto form = openActive<TfHZZcase16>();
    EXPECT_EQ(form->units->chosenUnitCode(), u"U1"_s);
    EXPECT_EQ(form->chosenUnits(), (QStringList{u"U1"_s, u"U2"_s}));
    form->startdate->setDateText(u"2020-01-01"_s);
    form->enddate->setDateText(u"2020-12-31"_s);
    click(form.get(), "BitBtnStat");
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    const QString counted = form->box(u"ed2"_s)->text();
    // Compared as a number so the format does not matter; the text itself is kept to show below
    // that the box was left untouched.
    ASSERT_EQ(counted.toDouble(), 7300.0);
    // Makes the sheet unsaved, which is what brings up the question at the next change of unit.
    typeInto(*form, u"ed61"_s, u"2"_s, true);

    // The list moves down a level although the answer is no, but the name, the figures and the
    // units to count for all stay with 第一中学.
    op.answers = {false};
    click(form.get(), "BitBtn21");   // 下级: 第二中学 highlighted
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form->bumen->text(), u"第一中学"_s);
    EXPECT_EQ(form->box(u"ed2"_s)->text(), counted);
    EXPECT_EQ(form->box(u"ed61"_s)->text(), u"2"_s);
    EXPECT_EQ(form->chosenUnits(), (QStringList{u"U1"_s, u"U2"_s}));
    EXPECT_EQ(form->units->chosenUnitCode(), QString());   // 第一中学 is not listed: none is highlighted

    op.questions.clear();
    op.answers = {true};
    // The list now holds the subordinate in its first row; choosing it with yes drops the typed
    // sheet and takes over the new unit.
    clickGridRow(form->units->grid(), 0, u"a1"_s);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form->bumen->text(), u"第二中学"_s);
    EXPECT_EQ(form->chosenUnits(), QStringList{u"U2"_s});
    EXPECT_NE(form->box(u"ed2"_s)->text(), counted);
    click(form.get(), "bt_preview");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString page = documents.previewed.first().allTexts().join(u'|');
    EXPECT_TRUE(page.contains(u"第二中学"_s)) << page.toStdString();
    // 7300 was counted for the other unit and must not be printed under this one's name.
    EXPECT_FALSE(page.contains(u"7300"_s)) << page.toStdString();
}

TEST_F(BasicSituationForms, TheSixteenClassSheetByItsPreparingUnit)
{
    auto form = openActive<TfHZZcase16>();
    EXPECT_EQ(form->bumen->text(), u"第一中学"_s);
    const int year = QDate::currentDate().year();
    EXPECT_EQ(form->startdate->dateText(), u"%1-01-01"_s.arg(year));   // this year
    // A name that belongs to no unit is wiped on Return, so the save that follows finds the box
    // empty, refuses and puts the focus back there.
    type(form->bumen, u"无此单位"_s);
    QTest::keyClick(form->bumen, Qt::Key_Return);
    EXPECT_EQ(form->bumen->text(), QString());
    click(form.get(), "BitBtnSave");
    EXPECT_EQ(op.messages.value(0), u"请先输入编制单位！"_s);
    EXPECT_TRUE(form->bumen->hasFocus());

    // A typed name is enough to save a sheet under, but not to count for: the statistics want
    // units chosen in the list.
    type(form->bumen, u"财政局"_s);
    click(form.get(), "BitBtnStat");
    EXPECT_EQ(op.messages.value(1), u"请先选择单位"_s);
    QApplication::setActiveWindow(form.get());
    typeInto(*form, u"ed3"_s, u"1.50"_s, false);
    typeInto(*form, u"ed2"_s, u"2"_s, false);
    EXPECT_EQ(form->box(u"ed1"_s)->text(), u"3.5"_s);
    click(form.get(), "BitBtnSave");
    // The figure is stored as it was typed, 1.50 with its last zero, although the sum above shows
    // 3.5.
    EXPECT_EQ(count(u"gdzcqkb"_s, u"bumen='财政局' and bd3='1.50'"_s), 1);
    EXPECT_EQ(form->box(u"ed72"_s)->text(), u"0"_s);

    // the unit list names the preparing unit and the units computed for; the sheet shown is the
    // one saved under its name (none: an empty sheet, the parts of its sums 0), not 财政局's
    // figures under its name
    ui::DataGrid *grid = form->units->grid();
    // Looks for the first column on view, because a hidden column has no area in which a click
    // could land.
    int column = 0;
    while (column < grid->model()->columnCount() && grid->isColumnHidden(column))
        ++column;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, column)).center());
    EXPECT_EQ(form->bumen->text(), u"第一中学"_s);
    EXPECT_EQ(form->chosenUnits(), (QStringList{u"U1"_s, u"U2"_s}));
    EXPECT_EQ(form->box(u"ed2"_s)->text(), u"0"_s);
    EXPECT_EQ(form->box(u"ed3"_s)->text(), u"0"_s);

    // Return in the name box loads the sheet saved under that name, so the unsaved 7 gives way to
    // the stored 2.
    type(form->bumen, u"财政局"_s);
    typeInto(*form, u"ed2"_s, u"7"_s, false);
    QTest::keyClick(form->bumen, Qt::Key_Return);
    EXPECT_EQ(form->box(u"ed2"_s)->text(), u"2"_s);   // the saved sheet again
    click(form.get(), "bt_preview");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.modal.value(0));
    EXPECT_TRUE(documents.previewed.first().allTexts().join(u'|').contains(u"统计时间：  %1-01-01    至    %1-12-31"_s.arg(year)));

    const QString path = database().dir() + u"/模板.xlsx"_s;
    {
        // The block ends the writer before the form opens the same file.
        office::XlsxWriter book(path);
        for (const QString &name : {u"一"_s, u"二"_s, u"三"_s})
            book.addSheet(name);
        book.save();
    }
    op.messages.clear();
    // Despite its name, importWorkbook writes into the workbook: the unit's name is read back from
    // the file the test has just created with empty sheets.
    EXPECT_TRUE(form->importWorkbook(path));
    EXPECT_EQ(op.messages.value(0), u"完成！"_s);
    EXPECT_EQ(office::XlsxReader(path).sheet(2).cell(2, 2).toString(), u"财政局"_s);
}

}  // namespace

}  // namespace quorin::workbench::test
