// The single-item query of building and structure cards and the expansion query, driven as the
// operator does on a seeded database: two units (第一中学 with its branch school, and 第二中学),
// cards in use, disposed and counted out, a structure, cards of the branch school and of 第二中学
// that meet every criterion, and expansions of several buildings.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStatusBar>

#include "BuildingsDb.h"
#include "FormDriver.h"
#include "assets/buildings/forms/Frm_cxkj.h"
#include "assets/buildings/forms/Frm_fwdxcx.h"
#include "core/data/Session.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"

using namespace quorin;
using namespace quorin::buildings;

namespace {

// Runs the two query forms with mouse and keyboard events and compares the list, the status bar
// and the recorded documents with known rows. SetUp builds the unit tree U0 above U1 and U2, with
// U11 below U1. storeCards adds cards that differ in what should keep them out of a result, and
// searchBy performs one search on the card form. ExpansionQueryForm builds on the same units and
// adds expansion rows for the second form. Rows are stored before a form is opened, so that it
// finds them when it loads its lists.
class HouseQueryForms : public quorin::buildings::test::BuildingsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        BuildingsDb::SetUp();
        const db::Database &d = db();
        // Replaces the uses, so the form's use list has exactly two entries, which the first test
        // counts.
        d.execute(QStringLiteral("delete from classify where classify='房屋用途'"));
        for (const char16_t *use : {u"办公", u"教学"})
            d.execute(QStringLiteral("insert into classify (classify, code, name) values ('房屋用途', '', ?)"),
                      {QString::fromUtf16(use)});
        // This entry appears in the department list as "00000.本单位" and stands for the whole unit,
        // not for one department.
        d.execute(QStringLiteral("insert into classify (classify, code, name) values ('单位', '00000', '本单位')"));
        // Starts without any barred unit; a test that needs one inserts the row itself.
        d.execute(QStringLiteral("delete from userright"));
        // the own unit 教育局 above 第一中学 (with its branch school) and 第二中学
        for (const char *table : {"fmb", "hzfmb", "department"})
            d.execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
        // The top unit goes into fmb and the units below it into hzfmb, where updwdm names the
        // parent: U11 points to U1, while U1 and U2 point to U0.
        d.execute(QStringLiteral("insert into fmb (dwdm, a7, updwdm, a1, xx_1) values ('U0', 'U0', '', '教育局', '0')"));
        const QString unit = QStringLiteral("insert into hzfmb (dwdm, a7, updwdm, a1, xx_1, shenh) values (?, ?, ?, ?, ?, '1')");
        d.execute(unit, {QStringLiteral("U1"), QStringLiteral("U1"), QStringLiteral("U0"), QStringLiteral("第一中学"), QStringLiteral("001")});
        d.execute(unit, {QStringLiteral("U11"), QStringLiteral("U11"), QStringLiteral("U1"), QStringLiteral("一中分校"), QStringLiteral("001001")});
        d.execute(unit, {QStringLiteral("U2"), QStringLiteral("U2"), QStringLiteral("U0"), QStringLiteral("第二中学"), QStringLiteral("002")});
        startForms(d, session);
    }
    void TearDown() override { stopForms(); }

    // Replaces the department rows with one whose state1 switches the unit line of the printed
    // list. Call it before opening the form that is to show the effect; the test opens a new form
    // after switching.
    static void printUnitName(bool print)
    {
        db().execute(QStringLiteral("delete from department"));
        db().execute(QStringLiteral("insert into department (name, state1) values ('第一中学', ?)"),
                     {print ? QStringLiteral("1") : QStringLiteral("0")});
    }

    // Cards of the current unit: in use, disposed, counted out; a structure of no department. The
    // branch school below it and 第二中学 each have a card that every criterion but the code finds.
    static void storeCards()
    {
        storeHouse(QStringLiteral("A001"), QStringLiteral("U1"), {{"voucher", QStringLiteral("V1")}});
        // Codes CU11 and CU2. Their name, use, department, empty voucher and date fit the searches
        // made for A002 and A003, so only the unit keeps them out. If one slipped in, its area of
        // 50 and value of 70 would also show in the totals.
        for (const char *unit : {"U11", "U2"})
            storeHouse(QStringLiteral("C") + QString::fromLatin1(unit), QString::fromLatin1(unit),
                       {{"name", QStringLiteral("O'Brien实验楼")}, {"uses", QStringLiteral("教学")},
                        {"office", QStringLiteral("00003.教务处")}, {"voucher", QStringLiteral("")},
                        {"optiondate", QStringLiteral("2023-03-20")}, {"buildarea", 50.0}, {"total", 70.0}});
        // The one card of U1 with an empty voucher, and its value of 6000.5 shows that sums keep
        // their fraction.
        storeHouse(QStringLiteral("A002"), QStringLiteral("U1"),
                   {{"name", QStringLiteral("实验楼")}, {"uses", QStringLiteral("教学")}, {"office", QStringLiteral("00003.教务处")},
                    {"voucher", QStringLiteral("")}, {"optiondate", QStringLiteral("2023-03-10")}, {"buildarea", 500.0},
                    {"total", 6000.5}});
        // The quotes in the name and the voucher must get through the search as plain characters.
        // The department is written with "、" instead of a point and must still count as a
        // department.
        storeHouse(QStringLiteral("A003"), QStringLiteral("U1"),
                   {{"zd1", QStringLiteral("构筑物")}, {"name", QStringLiteral("O'Brien塔")}, {"office", QStringLiteral("00002、财务处")},
                    {"voucher", QStringLiteral("V'2")}, {"optiondate", QStringLiteral("2023-03-15")}, {"buildarea", 300.0},
                    {"total", 2000.0}});
        // The NULL department keeps this card out of a search for the whole unit, while an empty
        // code search still lists it.
        storeHouse(QStringLiteral("B001"), QStringLiteral("U1"),
                   {{"name", QStringLiteral("围墙")}, {"office", QVariant()}, {"voucher", QStringLiteral("X")}});
        // These three codes also start with A00, so a search for that prefix would list them if
        // state were ignored.
        storeHouse(QStringLiteral("A004"), QStringLiteral("U1"), {{"state", QStringLiteral("1")}});   // disposed
        storeHouse(QStringLiteral("A005"), QStringLiteral("U1"), {{"state", QStringLiteral("2")}});   // counted out
        storeHouse(QStringLiteral("A006"), QStringLiteral("U1"), {{"state", QStringLiteral("5")}});   // not completed
    }

    static QStringList listedCodes(const TFrm_fwdxcx &form)
    {
        // Keeps the order of the list, so comparing with the expected codes checks the sorting
        // too.
        QStringList codes;
        for (int row = 0; row < form.DBGrid1->model()->rowCount(); ++row)
            codes << form.DBGrid1->value(row, QStringLiteral("code")).toString();
        return codes;
    }

    // Chooses the criterion by its radio button and searches as the operator does: Enter in an
    // edit box, a choice in a list.
    static void searchBy(TFrm_fwdxcx &form, int criterion, const QString &value)
    {
        // Choosing the radio button comes first, because the input of a criterion is enabled only
        // while that criterion is chosen.
        QTest::mouseClick(form.radios.at(criterion), Qt::LeftButton);
        QWidget *input = form.findChild<QWidget *>(inputNames().at(criterion));
        if (auto *edit = qobject_cast<QLineEdit *>(input)) {
            type(edit, value);
            QTest::keyClick(edit, Qt::Key_Return);
        } else if (auto *box = qobject_cast<QComboBox *>(input)) {
            // A failed ASSERT leaves only this function; the test goes on and fails again at its
            // own checks.
            ASSERT_GE(box->findText(value), 0) << value.toStdString();
            // The search follows from the change of index. Qt signals a change only if the index
            // differs from the current one, so picking the same entry twice in a row would not
            // start a second search.
            box->setCurrentIndex(box->findText(value));
        } else {
            FAIL() << "no input took the focus";
        }
    }

    // The order is that of form.radios: position 3, for example, is the department both as a
    // button and as an input.
    static QStringList inputNames() { return {"code", "ename", "use", "office", "voucher", "optiondate"}; }

    // Qt delivers focus events only to the active window, and the check that entering a criterion
    // empties the list depends on them.
    static void activate(QWidget *form)
    {
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
};

TEST_F(HouseQueryForms, EachCriterionListsTheMatchingCardsInUseOfTheCurrentUnitWithTheirTotals)
{
    storeCards();
    auto form = open<TFrm_fwdxcx>();
    activate(form.get());
    EXPECT_TRUE(form->radios.first()->isChecked());
    EXPECT_EQ(form->use->count(), 2);
    // No department is preselected, so picking the first entry is a change of index as well.
    EXPECT_EQ(form->office->currentIndex(), -1);

    // The totals add up the listed cards. An empty code lists all four: 800 + 500 + 300 + 800 =
    // 2400 and 10000 + 6000.5 + 2000 + 10000 = 28000.5; without B001 they are 1600 and 18000.5. An
    // empty voucher, unlike an empty code, finds only cards whose voucher is empty. A search
    // without a match leaves both totals blank instead of showing 0.
    const struct {
        int criterion;
        const char16_t *value;
        QStringList codes;
        const char16_t *status;
    } cases[] = {
        {0, u"", {"A001", "A002", "A003", "B001"}, u"合计建筑面积：2400   合计金额：28000.5"},
        {0, u"A00", {"A001", "A002", "A003"}, u"合计建筑面积：1600   合计金额：18000.5"},
        {1, u"O'Br", {"A003"}, u"合计建筑面积：300   合计金额：2000"},
        {2, u"教学", {"A002"}, u"合计建筑面积：500   合计金额：6000.5"},
        {3, u"00003.教务处", {"A002"}, u"合计建筑面积：500   合计金额：6000.5"},
        // the unit itself: every card that has a department
        {3, u"00000.本单位", {"A001", "A002", "A003"}, u"合计建筑面积：1600   合计金额：18000.5"},
        {4, u"", {"A002"}, u"合计建筑面积：500   合计金额：6000.5"},
        {4, u"V'2", {"A003"}, u"合计建筑面积：300   合计金额：2000"},
        {5, u"2023-03", {"A002", "A003"}, u"合计建筑面积：800   合计金额：8000.5"},
        {5, u"2021", {}, u"合计建筑面积：   合计金额："},
    };
    for (const auto &c : cases) {
        const QString value = QString::fromUtf16(c.value);
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.criterion).arg(value).toStdString());
        searchBy(*form, c.criterion, value);
        // Only the input of the chosen criterion may be enabled, also after the search has run.
        for (int i = 0; i < form->radios.size(); ++i)
            EXPECT_EQ(form->findChild<QWidget *>(inputNames().at(i))->isEnabled(), i == c.criterion);
        EXPECT_EQ(listedCodes(*form), c.codes);
        EXPECT_EQ(form->StB_sbgl->currentMessage(), QString::fromUtf16(c.status));
    }

    // entering a criterion empties the list and keeps the totals of the last search
    searchBy(*form, 0, QStringLiteral("A001"));
    // Makes sure there is a row to lose; otherwise the empty list checked below would prove
    // nothing.
    ASSERT_EQ(form->rowCount(), 1);
    // Moves the focus without a click or a search, so what follows comes from entering the
    // criterion alone.
    form->radios.at(1)->setFocus();
    EXPECT_FALSE(form->isListOpen());
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(form->StB_sbgl->currentMessage(), QStringLiteral("合计建筑面积：800   合计金额：10000"));

    // a unit barred to the operator stays out as well
    db().execute(QStringLiteral("insert into userright (userright, code, office) values ('U2', ?, 'F')"), {session.CurUserID});
    // Same four codes as in the first case: the row in userright neither adds cards nor removes
    // those of the current unit.
    searchBy(*form, 0, QString());
    EXPECT_EQ(listedCodes(*form), (QStringList{"A001", "A002", "A003", "B001"}));
}

TEST_F(HouseQueryForms, ThePrintedListCarriesTheConditionOnPaperOnlyAndTheUnitWhenItsNameIsPrinted)
{
    storeCards();
    printUnitName(true);
    auto form = open<TFrm_fwdxcx>();

    // nothing to show before a search and for an empty list
    EXPECT_FALSE(form->previewList());
    // The stored cards are dated 2022 and 2023, so this search opens a list without rows, a
    // different state from no search at all.
    searchBy(*form, 5, QStringLiteral("2021"));
    click(form.get(), "SpeedButton1");
    click(form.get(), "SpeedButton2");
    EXPECT_TRUE(documents.previewed.isEmpty());
    EXPECT_TRUE(documents.printed.isEmpty());

    searchBy(*form, 5, QStringLiteral("2023-03"));
    click(form.get(), "SpeedButton1");
    click(form.get(), "SpeedButton2");
    ASSERT_EQ(documents.previewed.size(), 1);
    ASSERT_EQ(documents.printed.size(), 1);
    // The plain text drops the layout, so the checks below hold wherever the page places a value.
    const QString previewed = documents.previewed.first().toPlainText();
    const QString printed = documents.printed.first().toPlainText();
    for (const QString &text : {previewed, printed}) {
        for (const char16_t *expected : {u"房屋及构筑物单项查询", u"单位：第一中学", u"分类号", u"使用面积/数量", u"A002", u"实验楼",
                                         u"O'Brien塔", u"2023-03-15", u"总计建筑面积：", u"800", u"总计金额：", u"8000.5",
                                         u"打印时间：", u"第 1 页"})
            EXPECT_TRUE(text.contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString() << "\n" << text.toStdString();
        // A001 is dated 2022-05-01 and so lies outside the month searched for.
        EXPECT_FALSE(text.contains(QStringLiteral("A001"))) << text.toStdString();
        // the page names 第一中学 and holds its cards alone
        for (const char *other : {"CU11", "CU2", "O'Brien实验楼"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(other))) << other << "\n" << text.toStdString();
    }
    // The same list went to both outputs, so the condition line is the difference between them.
    EXPECT_FALSE(previewed.contains(QStringLiteral("登记时间：")));
    EXPECT_TRUE(printed.contains(QStringLiteral("登记时间： 2023-03"))) << printed.toStdString();
    // Two documents were recorded but only one modal entry, and it is false.
    EXPECT_EQ(documents.modal, QList<bool>{false});

    // a unit whose name is not printed: no unit line on a new form
    printUnitName(false);
    auto other = open<TFrm_fwdxcx>();
    // The names of CU11 and CU2 contain 实验 too, but they belong to other units, so A002 is the
    // only match.
    searchBy(*other, 1, QStringLiteral("实验"));
    ASSERT_TRUE(other->previewList());
    // The recorder still holds the first form's preview, so the new one is the last.
    const QString plain = documents.previewed.last().toPlainText();
    EXPECT_TRUE(plain.contains(QStringLiteral("实验楼"))) << plain.toStdString();
    EXPECT_FALSE(plain.contains(QStringLiteral("单位："))) << plain.toStdString();
}

// Adds the rows for the expansion form to the units of the base fixture. No building card is
// stored, so the buildings the form offers come from the expansion rows alone.
class ExpansionQueryForm : public HouseQueryForms {
protected:
    void SetUp() override
    {
        HouseQueryForms::SetUp();
        // B1 of 第一中学 under two names, A'3 of its branch school disposed, B1 and B4 of 第二中学
        storeExpansionForQuery(QStringLiteral("B1"), QStringLiteral("U1"), {{"buildarea", 120.0}});
        // Same code as the row before but another name: two entries in the building list, yet one
        // building for the query.
        storeExpansionForQuery(QStringLiteral("B1"), QStringLiteral("U1"),
                               {{"name", QStringLiteral("教学楼东扩")}, {"optiondate", QStringLiteral("2023-07-01")}});
        // The quote in the code tests how the code reaches the query, and state "1" shows that
        // expansions of disposed buildings stay listed.
        storeExpansionForQuery(QStringLiteral("A'3"), QStringLiteral("U11"),
                               {{"name", QStringLiteral("礼堂")}, {"state", QStringLiteral("1")}, {"office_2", QStringLiteral("后勤")}});
        // Shares the code B1 with 第一中学, so a query by code that ignored the unit would list 二中教学楼
        // as well.
        storeExpansionForQuery(QStringLiteral("B1"), QStringLiteral("U2"), {{"name", QStringLiteral("二中教学楼")}});
        storeExpansionForQuery(QStringLiteral("B4"), QStringLiteral("U2"), {{"name", QStringLiteral("食堂")}});
    }

    // Walks the whole tree, not just the top level, and returns nullptr if no item carries the
    // code.
    static QTreeWidgetItem *node(TFrm_cxkj &form, const QString &code)
    {
        QTreeWidgetItemIterator it(form.TreeView2);
        for (; *it; ++it) {
            if ((*it)->data(0, ui::UnitCheckTree::CodeRole).toString() == code)
                return *it;
        }
        return nullptr;
    }
    static void clickUnit(TFrm_cxkj &form, const QString &code)
    {
        QTreeWidgetItem *item = node(form, code);
        ASSERT_NE(item, nullptr) << code.toStdString();
        // visualItemRect gives viewport coordinates, so the item must be scrolled into view or the
        // click would miss it.
        form.TreeView2->scrollToItem(item);
        QTest::mouseClick(form.TreeView2->viewport(), Qt::LeftButton, {}, form.TreeView2->visualItemRect(item).center());
    }
    static QStringList listed(const TFrm_cxkj &form, const QString &field)
    {
        QStringList values;
        for (int row = 0; row < form.DBGrid1->model()->rowCount(); ++row)
            values << form.DBGrid1->value(row, field).toString();
        return values;
    }
    static QStringList buildings(const TFrm_cxkj &form)
    {
        QStringList entries;
        for (int i = 0; i < form.DBLookupListBox1->count(); ++i)
            entries << form.DBLookupListBox1->item(i)->text();
        return entries;
    }
};

TEST_F(ExpansionQueryForm, AQueryBeforeAUnitIsChosenAsksForOne)
{
    auto form = open<TFrm_cxkj>();
    // the current unit with the units below it
    ASSERT_EQ(form->TreeView2->topLevelItemCount(), 1);
    // The tree starts at the operator's own unit: neither U0 above it nor U2 beside it appears.
    EXPECT_EQ(form->TreeView2->topLevelItem(0)->text(0), QStringLiteral("U1.第一中学"));
    ASSERT_EQ(form->TreeView2->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(form->TreeView2->topLevelItem(0)->child(0)->text(0), QStringLiteral("U11.一中分校[001001]"));
    // Expansions are stored already, but the list stays empty until a unit is chosen.
    EXPECT_EQ(form->DBLookupListBox1->count(), 0);

    // Asking for all buildings does not replace the choice of a unit, so both settings of the box
    // must bring the message.
    for (bool all : {false, true}) {
        form->CheckBox1->setChecked(all);
        click(form.get(), "Button1");
    }
    EXPECT_EQ(op.messages, (QStringList{QStringLiteral("请先选择单位！"), QStringLiteral("请先选择单位！")}));
    EXPECT_TRUE(op.errors.isEmpty());
    EXPECT_EQ(form->rowCount(), 0);
}

TEST_F(ExpansionQueryForm, TheChosenUnitsExpansionsOfThePickedBuildingOrOfAll)
{
    auto form = open<TFrm_cxkj>();
    clickUnit(*form, QStringLiteral("U1"));
    // Choosing a unit takes the units below it along.
    EXPECT_EQ(form->chosenUnits(), (QStringList{"U1", "U11"}));
    EXPECT_TRUE(node(*form, QStringLiteral("U11"))->data(0, Qt::CheckStateRole).isNull());   // no check boxes
    // one entry per distinct code and name; the first is picked
    EXPECT_EQ(buildings(*form), (QStringList{"A'3  礼堂", "B1  教学楼", "B1  教学楼东扩"}));
    // Because the first entry is picked at once, a query works without a click in the building
    // list.
    EXPECT_EQ(form->DBLookupListBox1->currentRow(), 0);

    // picked is a row of the building list above. Row 1 is "B1  教学楼", yet the query also returns
    // 教学楼东扩: it goes by the code, not by the name shown in the entry.
    const struct {
        int picked;
        bool all;
        QStringList names;
    } cases[] = {
        {0, false, {"礼堂"}},                           // a code with a quote, a disposed building's row
        {1, false, {"教学楼", "教学楼东扩"}},           // the other unit's B1 is not listed
        {1, true, {"礼堂", "教学楼", "教学楼东扩"}},     // the picked building is ignored
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picked);
        form->DBLookupListBox1->setCurrentRow(c.picked);
        form->CheckBox1->setChecked(c.all);
        click(form.get(), "Button1");
        EXPECT_EQ(listed(*form, QStringLiteral("name")), c.names);
    }
    // The list still holds the last case's three rows, and the first of them is 礼堂, the row with
    // state "1" and an office_2.
    EXPECT_EQ(listed(*form, QStringLiteral("state")).first(), QStringLiteral("1"));
    EXPECT_EQ(listed(*form, QStringLiteral("office_2")).first(), QStringLiteral("后勤"));
    EXPECT_TRUE(op.messages.isEmpty());

    // another node replaces the choice; the expansions stay until the next query
    clickUnit(*form, QStringLiteral("U11"));
    EXPECT_EQ(form->chosenUnits(), QStringList{"U11"});
    EXPECT_EQ(buildings(*form), QStringList{"A'3  礼堂"});
    EXPECT_EQ(form->rowCount(), 3);
    // The box for all buildings is still checked from the last case, so this lists all expansions
    // of U11, which is the single row A'3.
    click(form.get(), "Button1");
    EXPECT_EQ(listed(*form, QStringLiteral("code")), QStringList{"A'3"});
}

// Covers the commands of both forms and needs no stored cards. expectCommands supplies the group
// 房屋管理, with which both menu paths begin.
TEST_F(HouseQueryForms, TheQueriesAreCommandsOfTheBuildingQueryMenu)
{
    expectCommands({
        {"N51", u"房屋单项查询", "Frm_fwdxcx", u"房屋及构筑物单项查询", false, u"房屋管理 / 查询统计"},
        {"N120", u"扩建查询", "Frm_cxkj", u"房屋扩建查询", false, u"房屋管理 / 查询统计"},
    });
}

}  // namespace
