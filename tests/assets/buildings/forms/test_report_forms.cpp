// The ledger, the increase/decrease table and the search list as the operator drives them, and
// the main-window commands that open the first two.
#include <QDate>
#include <QCheckBox>
#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

#include "ReportsFixture.h"
#include "assets/buildings/forms/Frm_fwjj.h"
#include "assets/buildings/forms/Frm_housemx.h"
#include "assets/buildings/forms/Frm_searchfw.h"
#include "report/LaidOutDocument.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"
#include "ui/forms/Widgets.h"

namespace quorin::buildings::test {

namespace {

// Gives one field of the list as text, top to bottom. The totals row comes last and has no code,
// so a "code" column for one building reads {"B1", ""}.
QStringList gridColumn(ui::DataGrid *grid, const QString &field)
{
    QStringList values;
    // Must come before rowCount() is read: last() in the tests has to land on the totals row, not
    // on the last row loaded so far.
    grid->gridModel()->fetchAll();
    for (int row = 0; row < grid->gridModel()->rowCount(); ++row)
        values << grid->value(row, field).toString();
    return values;
}

}  // namespace

TEST_F(ReportsDb, CommandsOpenTheLedgerAndTheIncreaseDecreaseTable)
{
    expectCommands({
        {"N75", u"房屋及构筑物财产账", "Frm_housemx", u"建筑物财产帐"},
        {"N77", u"建筑物增减表", "Frm_fwjj", u"建筑物增减统计"},
    });
}

// Each mode's radio button gives its list with the totals row last and its status text; the
// second-level box keeps one department; hidden columns are printed as shown.
TEST_F(ReportsDb, LedgerFormRunsEachModeAndPrintsTheList)
{
    // Amounts not named here come from the fixture's defaults. The expected texts below rest on
    // them: 10000 for B1 and 1000 for E1.
    storeHouse("B1", "U1", {{"optiondate", "2023-02-01"}, {"field1", "后勤处"}});
    // The zd1 value moves this record from the first mode to the second, and its own total of 500
    // replaces the default. The fourth mode then sums 10000 + 500 + 1000 = 11500.
    storeHouse("S1", "U1", {{"optiondate", "2023-02-01"}, {"zd1", "构筑物"}, {"total", 500.0}});
    storeExpansionForReports("E1", "U1", {{"optiondate", "2023-02-01"}});
    // another unit's building and expansion belong to that unit's ledger
    storeHouse("B9", "U2", {{"optiondate", "2023-02-01"}});
    storeExpansionForReports("E9", "U2", {{"optiondate", "2023-02-01"}});
    auto form = open<TFrm_housemx>();
    ui::SetDateText(form->startdate, QStringLiteral("2023-01-01"));
    ui::SetDateText(form->enddate, QStringLiteral("2023-12-31"));

    // Without a query the preview gives a message and produces no document, which the two checks
    // below tell apart.
    form->previewReport();   // nothing to print yet
    EXPECT_EQ(op.messages.value(0), QStringLiteral("无记录，请先查询!"));
    EXPECT_TRUE(documents.previewed.isEmpty());

    const struct {
        const char *radio;
        QStringList codes;
        const char16_t *status;
    } cases[] = {
        {"RadioButton1", {"B1", ""}, u"总计记录数：  1 ; 占地面积： 100平方米 ；建筑面积： 800平方米 ；使用面积： 700平方米 ；总计金额： 10000元."},
        {"RadioButton2", {"S1", ""}, u"总计记录数：  1 ; 总计金额： 500元."},
        {"RadioButton3", {"E1", ""}, u"总计记录数：  1 ; 总计金额： 1000元."},
        {"RadioButton4", {"B1", "E1", "S1", ""}, u"总计记录数：  3 ; 总计金额： 11500元."},
    };
    // Measured before any sums line is set, so it is the width the window needs without that text.
    const int narrowest = form->minimumSizeHint().width();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.radio);
        // The button is looked up by object name and used unchecked, so the names in the table
        // must match those in the form.
        form->findChild<QRadioButton *>(QString::fromLatin1(c.radio))->setChecked(true);
        click(form.get(), "BitBtn5");
        // A record of U2 slipping into the list would show here as an extra code, B9 or E9. The
        // fourth mode also fixes the order by code across the three kinds.
        EXPECT_EQ(gridColumn(form->DBGrid1, "code"), c.codes);
        EXPECT_EQ(gridColumn(form->DBGrid1, "name").last(), QStringLiteral("合计："));
        EXPECT_EQ(form->StB_fwmx->text(), QString::fromUtf16(c.status));
        EXPECT_LE(form->minimumSizeHint().width(), narrowest);   // the sums line does not widen the window
    }
    // the 合计 row holds the areas too
    form->RadioButton1->setChecked(true);
    click(form.get(), "BitBtn5");
    // With B1 as the one building listed, the totals equal its own figures.
    EXPECT_EQ(gridColumn(form->DBGrid1, "buildarea").last(), QStringLiteral("800"));
    EXPECT_EQ(gridColumn(form->DBGrid1, "usearea").last(), QStringLiteral("700"));
    EXPECT_EQ(gridColumn(form->DBGrid1, "total").last(), QStringLiteral("10000"));

    form->RadioButton1->setChecked(true);
    form->cb_office2->setChecked(true);
    form->officeno->setCurrentText(QStringLiteral("总务处"));
    click(form.get(), "BitBtn5");
    // No building belongs to 总务处, yet the totals row stays. The expected list therefore has one
    // empty code and is not itself empty.
    EXPECT_EQ(gridColumn(form->DBGrid1, "code"), QStringList{QString()});
    // This is B1's field1, so the same box now lets B1 through.
    form->officeno->setCurrentText(QStringLiteral("后勤处"));
    click(form.get(), "BitBtn5");
    EXPECT_EQ(gridColumn(form->DBGrid1, "code"), (QStringList{"B1", ""}));

    // the voucher's column box, behind the list, hides its column and clears its print flag
    form->findChild<QCheckBox *>(QStringLiteral("cb14"))->click();
    EXPECT_FALSE(form->DBGrid1->isColumnVisible(QStringLiteral("voucher")));
    // The choice is stored under the current user's id, with the column's name in field2 and the
    // print flag in field3. Exactly one row may match.
    EXPECT_EQ(count(QStringLiteral("tempfw"), QStringLiteral("djh=? and field2='voucher' and field3=0"), {session.CurUserID}), 1);

    click(form.get(), "BitBtn4");
    // ASSERT stops the test here, because first() on an empty list is not allowed.
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString printed = documents.previewed.first().toPlainText();
    EXPECT_TRUE(printed.contains(QStringLiteral("房屋及构筑物财产账")));
    EXPECT_TRUE(printed.contains(QStringLiteral("合计：")));
    EXPECT_TRUE(printed.contains(QStringLiteral("B1")));
    // This is the heading of the voucher column hidden above, so the print follows the list on
    // screen.
    EXPECT_FALSE(printed.contains(QStringLiteral("凭证号")));
}

// The column settings list the shown columns; what is saved applies at the next opening.
TEST_F(ReportsDb, LedgerColumnSettingsAreSavedForTheNextOpening)
{
    storeHouse("B1", "U1", {{"optiondate", "2023-02-01"}});
    {
        // The block destroys the first form, so the second one can know the choice only from what
        // was saved.
        auto form = open<TFrm_housemx>();
        ui::SetDateText(form->startdate, QStringLiteral("2023-01-01"));
        click(form.get(), "BitBtn5");
        click(form.get(), "BitBtn3");
        ASSERT_TRUE(form->Panel4->isVisible());
        // The fixed count guards the index used below: item 6 is 造价, which belongs to the "total"
        // column checked after saving.
        ASSERT_EQ(form->CheckListBox1->count(), 17);
        EXPECT_EQ(form->CheckListBox1->item(6)->text(), QStringLiteral("造价"));
        form->CheckListBox1->item(6)->setCheckState(Qt::Unchecked);
        // Button3 saves and closes the panel, and the column also disappears from the list that is
        // already open.
        click(form.get(), "Button3");
        EXPECT_FALSE(form->Panel4->isVisible());
        EXPECT_FALSE(form->DBGrid1->isColumnVisible(QStringLiteral("total")));
    }
    auto again = open<TFrm_housemx>();
    ui::SetDateText(again->startdate, QStringLiteral("2023-01-01"));
    click(again.get(), "BitBtn5");
    EXPECT_FALSE(again->DBGrid1->isColumnVisible(QStringLiteral("total")));
    // A column left ticked stays visible, so the saved settings hide the unticked one and not the
    // whole list.
    EXPECT_TRUE(again->DBGrid1->isColumnVisible(QStringLiteral("code")));
}

// The table of a period in the list, then as the A3 report with the unit and period labels.
TEST_F(ReportsDb, IncreaseDecreaseFormListsAndPrintsTheTableOnA3)
{
    // Leaves 第一中学 as the sole department, so the unit label expected in the report can come from
    // no other row.
    db().execute(QStringLiteral("delete from department"));
    db().execute(QStringLiteral("insert into department (name, state1) values (?, ?)"), {QStringLiteral("第一中学"), QStringLiteral("1")});
    // A dates from before the period and B from within it. Both exist at its end, which gives the
    // 2 expected in the last endnum.
    storeHouse("A", "U1", {{"optiondate", "2022-05-01"}, {"uses", "教学"}});
    storeHouse("B", "U1", {{"optiondate", "2023-05-01"}, {"uses", "车库"}, {"buildarea", 60.5}, {"total", 120.25}});
    storeHouse("C", "U2", {{"optiondate", "2023-05-01"}, {"uses", "教学"}});   // another unit's: not in this table
    auto form = open<TFrm_fwjj>();
    // this year proposed
    const int year = QDate::currentDate().year();
    EXPECT_EQ(ui::DateText(form->startdate), QStringLiteral("%1-01-01").arg(year));
    EXPECT_EQ(ui::DateText(form->enddate), QStringLiteral("%1-12-31").arg(year));
    // Here the refusal shows in the return value; the preview must not start from an empty form.
    EXPECT_FALSE(form->previewReport());   // no table yet
    ui::SetDateText(form->startdate, QStringLiteral("2023-01-01"));
    ui::SetDateText(form->enddate, QStringLiteral("2023-12-31"));
    click(form.get(), "BitBtn5");
    // B's use 车库 is not among the listed classes, so it falls under 未分类. 办公 and 宿舍 keep their rows
    // although neither A nor B is of that use.
    EXPECT_EQ(gridColumn(form->DBGrid1, "classify"), (QStringList{"办公", "教学", "宿舍", "未分类", "合  计"}));
    EXPECT_EQ(gridColumn(form->DBGrid1, "endnum").last(), QStringLiteral("2"));

    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    const report::LaidOutDocument &document = documents.previewed.first();
    EXPECT_EQ(document.pageSizeMm, QSizeF(297, 420));   // A3 portrait
    // contains() on this list compares whole texts, so each expected string must match one printed
    // text exactly, inner spaces included.
    const QStringList texts = document.allTexts();
    for (const char *expected : {"建 筑 物 增 减 表", "单位：第一中学", "时间：2023-01-01 至 2023-12-31", "用   途", "期 初 数",
                                 "本 期 增 加 数", "本 期 减 少 数", "期  末  数", "教学", "未分类", "合  计", "120.25",
                                 "审核：", "制表："})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    const QString plain = document.toPlainText();
    // indexOf gives -1 for a missing text, which would pass as "before". The loop above has
    // already checked that both are present.
    EXPECT_LT(plain.indexOf(QStringLiteral("未分类")), plain.indexOf(QStringLiteral("合  计")));

    // This button sends the table to the printer, recorded in documents.printed and not among the
    // previews.
    click(form.get(), "BitBtn3");
    EXPECT_EQ(documents.printed.size(), 1);
}

// Criteria typed and picked, the search run: the form closes holding the result.
TEST_F(ReportsDb, SearchFormFindsPicksClassesAndClears)
{
    // Clears the 02 classes so that the two rows stored next settle the tree's shape: 021000 on
    // top, 021100 as its first child.
    db().execute(QStringLiteral("delete from classname where classifyno like '02%'"));
    storeRowForReports(QStringLiteral("classname"), {{"classifyno", "021000"}, {"name", "生产用房"}});
    storeRowForReports(QStringLiteral("classname"), {{"classifyno", "021100"}, {"name", "工业生产用房"}});
    // One record passes both criteria used below. H2 fails on the class, 021300, and H3 on the
    // date, 2020-04-01 being before 2021-01-01.
    storeHouse("H1", "U1", {{"classifyno", "021100"}, {"optiondate", "2023-03-01"}});
    storeHouse("H2", "U1", {{"classifyno", "021300"}, {"optiondate", "2023-04-01"}});
    storeHouse("H3", "U1", {{"classifyno", "021100"}, {"optiondate", "2020-04-01"}});

    auto form = open<Tfrm_searchfw>();
    EXPECT_EQ(form->office->count(), 3);
    click(form.get(), "SpeedButton1");
    ASSERT_TRUE(form->Panel1->isVisible());
    click(form.get(), "Button_fw");
    ASSERT_TRUE(form->TreeView1->isVisible());
    QTreeWidgetItem *industrial = form->TreeView1->topLevelItem(0)->child(0);
    ASSERT_NE(industrial, nullptr);
    // Emitting the signal stands in for the double click. The connected code fills in the class
    // number and hides the tree.
    emit form->TreeView1->itemDoubleClicked(industrial, 0);
    EXPECT_EQ(form->classifyno->text(), QStringLiteral("021100"));
    EXPECT_FALSE(form->TreeView1->isVisible());

    // Set before the clearing, to see that the chosen order survives while the criteria go.
    form->RadioButton4->setChecked(true);
    type(form->startdate, QStringLiteral("2021-01-01"));
    click(form.get(), "BitBtn2");   // a new search empties the criteria, keeps the order
    EXPECT_TRUE(form->classifyno->text().isEmpty());
    EXPECT_TRUE(form->startdate->text().isEmpty());
    EXPECT_TRUE(form->RadioButton4->isChecked());

    type(form->classifyno, QStringLiteral("021100"));
    type(form->startdate, QStringLiteral("2021-01-01"));
    click(form.get(), "BitBtn1");
    // The form is closed but the object still lives, so its result can be read below.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->isVisible());
    // The result holds a list whose rows are read from the database here. It ends with the totals
    // row, the empty code, which the count of 1 leaves out.
    EXPECT_EQ(codesOf(form->searchResult().list.rows(db())), (QStringList{"H1", ""}));
    EXPECT_EQ(form->searchResult().count, 1);

    // a bad date is told and keeps the form open
    auto again = open<Tfrm_searchfw>();
    // February has no 30th day, so the text has the form of a date without being one. The message
    // must quote it as typed.
    type(again->enddate, QStringLiteral("2023-02-30"));
    click(again.get(), "BitBtn1");
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(op.messages.last().contains(QStringLiteral("2023-02-30")));
}

}  // namespace quorin::buildings::test
