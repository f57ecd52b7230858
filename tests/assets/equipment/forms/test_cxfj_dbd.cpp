// The accessory query and the transfer slips: their lists, totals, printed pages, the Delete key
// and the commands that open them.
#include <QCheckBox>
#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "FormsFixture.h"
#include "assets/equipment/forms/Frm_cxfj.h"
#include "assets/equipment/forms/Frm_dbd.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"

using namespace quorin;
using namespace quorin::equipment;
using quorin::equipment::test::EquipmentForms;

namespace {

// The bar between texts lets a test look for a label together with the value that follows it, as
// in "数量|1|".
QString joined(const report::LaidOutDocument &doc)
{
    return doc.allTexts().join(QLatin1Char('|'));
}

// Main equipment exists here only as the fixtureno and fixname columns of the accessory rows; the
// set-up stores no card for F1, F2 or F3.
class AccessoryQuery : public EquipmentForms {
protected:
    void SetUp() override
    {
        EquipmentForms::SetUp();
        // F1: one live accessory and one disposed; F2: one without a mark; F3: only a disposed one
        add(QStringLiteral("F1"), QStringLiteral("A1"), 2, 10, 20, QStringLiteral("0"));
        // A2's amount is large on purpose of contrast: counted by mistake, it would turn F1's
        // total of 20 into 120.
        add(QStringLiteral("F1"), QStringLiteral("A2"), 1, 100, 100, QStringLiteral("1"));
        // The empty QVariant is stored as NULL. A plain comparison of sign with '1' is neither
        // true nor false for such a row, so a query has to allow for it to keep A3 in the list.
        add(QStringLiteral("F2"), QStringLiteral("A3"), 1, 5, 5, QVariant());
        add(QStringLiteral("F3"), QStringLiteral("A4"), 1, 7, 7, QStringLiteral("1"));
    }
    // The amount is passed in, not worked out, so it must agree with num and price: A1 is 2 at 10,
    // hence 20.
    static void add(const QString &main, const QString &number, int num, double price, double total, const QVariant &sign)
    {
        db().execute(QStringLiteral("insert into accessory (fixtureno, fixname, accessoryno, name, classifyno, num, price, "
                                    "total, optiondate, sign) values (?, ?, ?, ?, '531101', ?, ?, ?, '2024-03-01', ?)"),
                     {main, QStringLiteral("主机") + main, number, QStringLiteral("附件") + number, num, price, total, sign});
    }
};

// Two equipment records and one furniture record, so that a query of one type shows whether the
// other type is kept out.
class TransferSlips : public EquipmentForms {
protected:
    void SetUp() override
    {
        EquipmentForms::SetUp();
        db().execute(QStringLiteral("delete from department"));
        // The slip's title begins with this unit's name, and the delete above leaves it the only
        // unit in the table.
        db().execute(QStringLiteral("insert into department (name, state1) values ('第一中学', '1')"));
        // Departments are stored as code, separator and name, with "、" in most records but "." in
        // J1's department in. A filter that compared the whole text would miss one of the two
        // spellings.
        add(QStringLiteral("设备"), QStringLiteral("E1"), QStringLiteral("00001、办公室"), QStringLiteral("00002、财务处"),
            QStringLiteral("2024-03-01"));
        // E2 has no department in, which is what the case with the empty chooser tells it apart
        // from E1 by.
        add(QStringLiteral("设备"), QStringLiteral("E2"), QStringLiteral("00002、财务处"), QVariant(), QStringLiteral("2024-05-01"));
        add(QStringLiteral("家具"), QStringLiteral("J1"), QStringLiteral("00003、教务处"), QStringLiteral("00001.办公室"),
            QStringLiteral("2024-04-01"));
    }
    static void add(const QString &type, const QString &code, const QVariant &out, const QVariant &in, const QString &sj)
    {
        // E2 belongs to unit U2 and the others to U1, so a query without filters must show records
        // of both units. Each record is one piece at 1234.5.
        db().execute(QStringLiteral("insert into bdk (type, classify, code, name, classifyno, specify, num, units, price, "
                                    "total, sj, outoffice, inoffice, dwbm) values (?, '变更', ?, ?, '531101', 'X1', 1, '台', "
                                    "1234.5, 1234.5, ?, ?, ?, ?)"),
                     {type, code, QStringLiteral("名称") + code, sj, out, in, code == QStringLiteral("E2") ? QStringLiteral("U2") : QStringLiteral("U1")});
    }
};

}  // namespace

TEST_F(AccessoryQuery, TheChosenEquipmentListsItsLiveAccessoriesAndTotalsTheirAmounts)
{
    auto form = open<TFrm_cxfj>();
    ASSERT_EQ(form->ListBox1->count(), 2);   // F3 has no live accessory
    EXPECT_EQ(form->ListBox1->item(0)->text(), QStringLiteral("F1"));
    EXPECT_EQ(form->ListBox1->currentRow(), 0);

    // The cases run in order on one form, so each also shows that the previous result is replaced.
    // The last goes back to row 0 with the box checked: F2's A3 is listed although F1 is chosen,
    // giving 2 + 1 = 3 pieces and 20 + 5 = 25.
    const struct {
        int listRow;
        bool all;
        QStringList accessories;
        double num;
        double total;
    } cases[] = {
        {0, false, {QStringLiteral("A1")}, 2, 20},                         // the disposed A2 is left out; amounts, not prices
        {1, false, {QStringLiteral("A3")}, 1, 5},                          // no mark is not disposed
        {0, true, {QStringLiteral("A1"), QStringLiteral("A3")}, 3, 25},    // every main equipment
    };
    for (const auto &c : cases) {
        form->ListBox1->setCurrentRow(c.listRow);
        form->CheckBox1->setChecked(c.all);
        click(form.get(), "Button_query");
        EXPECT_EQ(column(form->DBGrid1, QStringLiteral("accessoryno")), c.accessories) << c.listRow << c.all;
        EXPECT_DOUBLE_EQ(form->totals().num, c.num);
        EXPECT_DOUBLE_EQ(form->totals().total, c.total);
    }
    EXPECT_FALSE(form->DBGrid1->isColumnHidden(form->DBGrid1->columnOf(QStringLiteral("total"))));
    EXPECT_TRUE(form->DBGrid1->isColumnHidden(form->DBGrid1->columnOf(QStringLiteral("account"))));
}

TEST_F(AccessoryQuery, TheListPrintsWithItsTotalsAndAnEmptyListPrintsNothing)
{
    auto form = open<TFrm_cxfj>();
    EXPECT_FALSE(form->previewList());   // nothing queried yet
    EXPECT_FALSE(form->printList());

    // F2's only accessory is disposed of after the form has filled its list, so row 1 can still be
    // chosen while the query for it finds nothing.
    db().execute(QStringLiteral("update accessory set sign='1' where fixtureno='F2'"));
    form->ListBox1->setCurrentRow(1);
    // An empty result is still a successful query; only rowCount tells that there is nothing to
    // print.
    ASSERT_TRUE(form->query());
    EXPECT_EQ(form->rowCount(), 0);
    EXPECT_FALSE(form->previewList());
    EXPECT_FALSE(form->printList());
    EXPECT_TRUE(documents.previewed.isEmpty());
    EXPECT_TRUE(documents.printed.isEmpty());

    form->ListBox1->setCurrentRow(0);
    ASSERT_TRUE(form->query());
    EXPECT_TRUE(form->previewList());
    EXPECT_TRUE(form->printList());
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_EQ(documents.printed.size(), 1);
    EXPECT_EQ(documents.modal, QList<bool>{true});   // the preview closes before the list is read again
    const QString text = joined(documents.previewed.first());
    // The totals are those of A1 alone, 2 pieces and 20, and print without decimals.
    for (const char *expected : {"设备附件清单", "登记日期", "附件A1", "主机F1", "2024-03-01", "总计数量：2", "总计金额：20", "打印时间："})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text;
    EXPECT_FALSE(text.contains(QStringLiteral("附件A2"))) << text;
    // Two entries at opening, one now: F2 drops out because A3 carries the sign '1'.
    EXPECT_EQ(form->ListBox1->count(), 1);   // the list was refreshed when the preview closed
}

TEST_F(TransferSlips, TheFiltersSelectTheRecordsOfTheChosenType)
{
    auto form = open<TFrm_dbd>();
    // The chooser writes a department with a dot, whereas E1's record holds "00001、办公室". It starts
    // without text, which the case of the empty chooser below relies on.
    ASSERT_EQ(form->dcdw->count(), 3);
    EXPECT_EQ(form->dcdw->itemText(0), QStringLiteral("00001.办公室"));
    EXPECT_TRUE(form->dcdw->currentText().isEmpty());
    EXPECT_TRUE(form->RadioButton1->isChecked());

    struct Case {
        const char *label;
        std::function<void(TFrm_dbd &)> set;
        QStringList codes;
    };
    // Index 1 is the department 00002, which E2 was moved out of. With its box checked but nothing
    // chosen, a department filter asks only for some text: E1 has a department in and passes, E2
    // has NULL and does not. J1 is found through its "00001." text once furniture is chosen.
    const QList<Case> cases{
        {"no filter: every unit", [](TFrm_dbd &) {}, {QStringLiteral("E1"), QStringLiteral("E2")}},
        {"exact number", [](TFrm_dbd &f) { f.CheckBox1->setChecked(true); f.code->setText(QStringLiteral("E2")); },
         {QStringLiteral("E2")}},
        {"number prefix is not enough", [](TFrm_dbd &f) { f.CheckBox1->setChecked(true); f.code->setText(QStringLiteral("E")); }, {}},
        {"department out by code", [](TFrm_dbd &f) { f.CheckBox2->setChecked(true); f.dcdw->setCurrentIndex(1); },
         {QStringLiteral("E2")}},
        {"empty chooser: any department text", [](TFrm_dbd &f) { f.CheckBox3->setChecked(true); }, {QStringLiteral("E1")}},
        {"furniture by department in, other separator",
         [](TFrm_dbd &f) { f.RadioButton2->setChecked(true); f.CheckBox3->setChecked(true); f.drdw->setCurrentIndex(0); },
         {QStringLiteral("J1")}},
        {"date range",
         [](TFrm_dbd &f) {
             // E1, of 1 March, lies before the range and E2, of 1 May, inside it. J1 falls on the
             // first day but is furniture, so the type still applies along with the dates.
             f.CheckBox4->setChecked(true);
             f.startdate->setDate(QDate(2024, 4, 1));
             f.enddate->setDate(QDate(2024, 12, 31));
         },
         {QStringLiteral("E2")}},
        {"start after end",
         [](TFrm_dbd &f) {
             // The two dates are not swapped: from January to June the range would hold both E1
             // and E2, yet nothing is listed.
             f.CheckBox4->setChecked(true);
             f.startdate->setDate(QDate(2024, 6, 1));
             f.enddate->setDate(QDate(2024, 1, 1));
         },
         {}},
    };
    for (const Case &c : cases) {
        // A new form for each case keeps one case's boxes and dates from filtering the next. The
        // query must succeed even where no record is expected.
        auto fresh = open<TFrm_dbd>();
        c.set(*fresh);
        ASSERT_TRUE(fresh->query()) << c.label;
        EXPECT_EQ(column(fresh->DBGrid1, QStringLiteral("code")), c.codes) << c.label;
    }
}

TEST_F(TransferSlips, TheDeleteKeyAsksBeforeDeletingTheRecordUnderTheCursor)
{
    auto form = open<TFrm_dbd>();
    QTest::keyClick(form->DBGrid1, Qt::Key_Delete);   // no list yet: nothing asked
    EXPECT_TRUE(op.questions.isEmpty());

    ASSERT_TRUE(form->query());
    // Row 1 is the second listed record, E2; the key acts on the current row, so the cursor has to
    // be placed first.
    form->DBGrid1->setCurrentIndex(form->DBGrid1->model()->index(1, 1));
    // This answer serves one question. The second press below finds no answer waiting, and there
    // the question counts as agreed to.
    op.answers << false;
    QTest::keyClick(form->DBGrid1, Qt::Key_Delete);
    ASSERT_EQ(op.questions.size(), 1);
    EXPECT_EQ(count(QStringLiteral("bdk")), 3);

    // The cursor is placed again so that the second press does not depend on where the refused one
    // left it.
    form->DBGrid1->setCurrentIndex(form->DBGrid1->model()->index(1, 1));
    QTest::keyClick(form->DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(op.questions.size(), 2);
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code='E2'")), 0);
    // E1 and the furniture record J1 remain, though J1 is not in the list shown.
    EXPECT_EQ(count(QStringLiteral("bdk")), 2);
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("code")), QStringList{QStringLiteral("E1")});   // listed again
}

TEST_F(TransferSlips, EachListedRecordPrintsAsASlipUnderTheUnitsTitle)
{
    auto form = open<TFrm_dbd>();
    // Unlike the accessory list, the slips are previewed even when there are none: the call
    // succeeds and hands over a document without the slip's labels.
    EXPECT_TRUE(form->previewSlips());   // before any query: no slips
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_FALSE(joined(documents.previewed.last()).contains(QStringLiteral("调出单位"))) << joined(documents.previewed.last());

    form->RadioButton2->setChecked(true);
    ASSERT_TRUE(form->query());
    ASSERT_TRUE(form->printSlips());
    ASSERT_EQ(documents.printed.size(), 1);
    const QString text = joined(documents.printed.first());
    // The title appears once on each slip, so counting it counts the slips.
    EXPECT_EQ(text.count(QStringLiteral("第一中学固定资产调拨单")), 1) << text;
    // Department texts print as stored, each with its own separator, while the price 1234.5 gains
    // a thousands comma and two decimals.
    for (const char *expected : {"时间：2024-04-01", "打印时间：", "调出单位", "00003、教务处", "调入单位", "00001.办公室",
                                 "设备编号", "J1", "分类号", "设备名称", "名称J1", "规格型号", "X1", "数量", "单位", "台",
                                 "单价", "1,234.50", "金额", "附", "件", "备", "注", "主管：", "经办：", "调入经办人：",
                                 "调出经办人："})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text;

    form->RadioButton1->setChecked(true);
    ASSERT_TRUE(form->query());
    ASSERT_TRUE(form->previewSlips());
    // This refers to an entry inside the list of previews, so it is read before another preview is
    // added.
    const report::LaidOutDocument &shown = documents.previewed.last();
    EXPECT_EQ(joined(shown).count(QStringLiteral("第一中学固定资产调拨单")), 2);
    EXPECT_EQ(shown.pageCount(), 1);   // several slips to a page
    // One entry for each of the two previews; the printing between them adds none.
    EXPECT_EQ(documents.modal, (QList<bool>{true, true}));
}

// A change of using department made in a card editor is recorded with the departments before and
// after and the card's value: its slip names both departments and prints one card at that value.
TEST_F(TransferSlips, ADepartmentChangePrintsItsDepartmentsQuantityAndValue)
{
    // The departments stand in oldoffice and newoffice, num and price are left out and total is 0.
    // The 1 and the 5,600.00 expected below therefore cannot come from the columns that the other
    // records use.
    db().execute(QStringLiteral("insert into bdk (type, classify, code, name, classifyno, specify, units, oldtotal, newtotal, "
                                "total, sj, oldoffice, newoffice, dwbm) values ('设备', '修改', 'E9', '打印机', '531101', "
                                "'LJ2900', '台', 5600, 5600, 0, '2024-08-01', '00001、办公室', '00002、财务处', 'U1')"));
    auto form = open<TFrm_dbd>();
    form->CheckBox1->setChecked(true);
    form->code->setText(QStringLiteral("E9"));
    ASSERT_TRUE(form->query());
    ASSERT_EQ(column(form->DBGrid1, QStringLiteral("code")), QStringList{QStringLiteral("E9")});
    ASSERT_TRUE(form->printSlips());
    const QString text = joined(documents.printed.last());
    // Joining label and value ties each value to its place, and the closing bar after the quantity
    // keeps a 10 from passing for a 1.
    for (const char *expected : {"调出单位|00001、办公室", "调入单位|00002、财务处", "数量|1|", "单价|5,600.00", "金额|5,600.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text;
}
