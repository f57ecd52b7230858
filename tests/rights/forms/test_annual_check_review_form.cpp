// The annual check review form driven as a clerk does, offscreen: the own unit U1 第一中学 with U2
// 第二中学 and the summary unit U3 汇总中心 below it; U2 has records of 2011 and 2012, U1 one of 2012.
#include <QColor>
#include <QLineEdit>
#include <QTest>

#include "FormDriver.h"
#include "RightsDb.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "rights/RightsModule.h"
#include "rights/forms/AnnualCheckSheet.h"
#include "rights/forms/Tfrm_hzndjc.h"
#include "ui/grid/DataGrid.h"
#include "ui/sheet/TemplateGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::rights::test {

namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

// Seeds three units and three records, then lets FormDriver open the form, click its buttons and
// record its messages. The figures are chosen so that a mix-up shows: 11.00 is U2's other year and
// 99.00 is another unit's, so neither may appear when U2's latest record of 2012 is asked for.
class AnnualCheckReviewForm : public RightsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        seedUnitLibrary();
        // updwdm puts U3 directly below U1, and hzbz 汇总 makes it the summary unit that the list
        // shows in red. It gets no record, so it also serves as the unit without one.
        InsertRow(db(), u"hzfmb"_s,
                  {{u"dwdm"_s, u"U3"_s}, {u"a7"_s, u"U3"_s}, {u"updwdm"_s, u"U1"_s}, {u"a1"_s, u"汇总中心"_s},
                   {u"xx_1"_s, u"1U3"_s}, {u"hzbz"_s, u"汇总"_s}, {u"shenh"_s, u"2"_s}});
        // The tests compare the whole table through records(), so it must hold these three rows
        // and nothing else.
        db().execute(u"delete from ndjc"_s);
        record(u"U2"_s, u"2011"_s, u"11.00"_s, u"旧意见"_s);
        record(u"U2"_s, u"2012"_s, u"12.00"_s, u"同意"_s);
        record(u"U1"_s, u"2012"_s, u"99.00"_s, u"本单位"_s);
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // Every row gets the same unit name, code and date; b3 starts at 1.00, the figure the
    // department's save later overwrites, and the note ends with the year, as in 备注2012.
    static void record(const QString &unit, const QString &year, const QString &assets, const QString &opinion)
    {
        InsertRow(db(), u"ndjc"_s,
                  {{u"dwbm"_s, unit}, {u"dwmc"_s, u"第二中学"_s}, {u"nd"_s, year}, {u"a4"_s, assets},
                   {u"b3"_s, u"1.00"_s}, {u"a17"_s, opinion}, {u"dama"_s, u"123456789"_s},
                   {u"zgfzrdate"_s, u"2012-03-04"_s}, {u"beizhu"_s, u"备注"_s + year}});
    }
    // The mode is the command's caption, such as 主管审核, and decides which fields take typing. It
    // has to be set before open, which makes the form with these arguments.
    std::unique_ptr<Tfrm_hzndjc> openIn(const QString &mode)
    {
        arguments = {{Tfrm_hzndjc::modeArgument(), mode}};
        return open<Tfrm_hzndjc>();
    }
    static QLineEdit *edit(Tfrm_hzndjc &form, const char *name)
    {
        return qobject_cast<QLineEdit *>(form.sheet->field(QString::fromLatin1(name)));
    }
    // a click on the unit of the list with that code
    void clickUnit(Tfrm_hzndjc &form, const QString &code)
    {
        // The row is looked up by code, so callers need not know the order, but the unit must be
        // in the level now shown: the tests press BitBtn7 before asking for U2 or U3. A failed
        // ASSERT leaves this helper and not the calling test.
        const QStringList codes = column(form.units->grid(), u"dwdm"_s);
        ASSERT_TRUE(codes.contains(code)) << codes.join(u',').toStdString();
        clickGridRow(form.units->grid(), int(codes.indexOf(code)), u"a1"_s);
    }
    // A snapshot of the table with one text for each row, such as U2/2012/12.00/1.00, sorted by
    // unit and year so that two snapshots can be compared as lists.
    static QStringList records()
    {
        QStringList out;
        for (const QVariantMap &r : db().rows(u"select dwbm, nd, a4, b3 from ndjc order by dwbm, nd"_s))
            out << QStringList{r.value(u"dwbm"_s).toString(), r.value(u"nd"_s).toString(), r.value(u"a4"_s).toString(),
                               r.value(u"b3"_s).toString()}
                       .join(u'/');
        return out;
    }
};

// Both ends are included: the prefix d with 1 and 4 gives d1, d2, d3, d4.
QStringList Numbered(const QString &prefix, int first, int last)
{
    QStringList names;
    for (int k = first; k <= last; ++k)
        names << prefix + QString::number(k);
    return names;
}

TEST_F(AnnualCheckReviewForm, EachCommandOpensTheFormWithItsRolesFieldsTakingTyping)
{
    assets::test::ExpectCommands(db(), rightsModule(), u"产权管理"_s,
                                 {{"N320", u"单位申报", "frm_hzndjc", u"年度检查", false, u"产权登记"},
                                  {"N336", u"主管审核", "frm_hzndjc", u"年度检查", false, u"产权登记"},
                                  {"N337", u"国资审核", "frm_hzndjc", u"年度检查", false, u"产权登记"}});

    const QStringList always = QStringList{u"Edit10"_s} + Numbered(u"Edit"_s, 1, 9) + QStringList{u"e22"_s};
    const struct {
        const char *command;
        QStringList role;
    } cases[] = {
        {"N320", QStringList{u"e1"_s, u"e2"_s, u"e3"_s, u"e4"_s, u"t1"_s, u"t2"_s} + Numbered(u"d"_s, 1, 4) +
                     Numbered(u"e"_s, 5, 17)},
        {"N336", Numbered(u"t"_s, 3, 15) + QStringList{u"e18"_s, u"e19"_s, u"e20"_s, u"e21"_s}},
        {"N337", Numbered(u"d"_s, 5, 17) + QStringList{u"t16"_s, u"t17"_s, u"t18"_s, u"t19"_s}},
    };
    // The forms come from the command factories here and not from open(), so the test installs the
    // data module itself and releases it at the end.
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    rightsModule().registerCommands(registry);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        std::unique_ptr<QDialog> dialog(registry.find(QString::fromLatin1(c.command))->factory(nullptr));
        auto *form = qobject_cast<Tfrm_hzndjc *>(dialog.get());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->mode(), registry.find(QString::fromLatin1(c.command))->caption);
        QStringList enabled;
        for (const QString &name : form->sheet->fieldNames())
            if (form->sheet->field(name)->isEnabled())
                enabled << name;
        QStringList expected = always + c.role;
        // Sorted on both sides because only the set of names matters. Comparing the full lists
        // also catches a field that is enabled but should not be.
        enabled.sort();
        expected.sort();
        EXPECT_EQ(enabled, expected);
    }
    ReleaseDataM1();
}

TEST_F(AnnualCheckReviewForm, AUnitsLatestYearIsReviewedAndSavedLeavingOtherYearsAndUnits)
{
    auto form = openIn(u"主管审核"_s);
    // opened on the own unit, highlighted: its record is the one shown
    EXPECT_EQ(form->units->chosenUnitCode(), u"U1"_s);
    EXPECT_EQ(form->chosenUnit(), u"U1"_s);
    const QStringList before = records();

    // down to the units below the own unit; the summary unit is red
    click(form.get(), "BitBtn7");
    EXPECT_EQ(column(form->units->grid(), u"dwdm"_s), (QStringList{u"U2"_s, u"U3"_s}));
    const auto colour = [&](int row) {
        return form->units->model()->data(form->units->model()->index(row, form->units->grid()->columnOf(u"a1"_s)),
                                          Qt::ForegroundRole);
    };
    EXPECT_EQ(colour(1), QVariant(QColor(Qt::red)));
    EXPECT_NE(colour(0), QVariant(QColor(Qt::red)));

    clickUnit(*form, u"U2"_s);
    EXPECT_EQ(form->chosenUnit(), u"U2"_s);
    EXPECT_EQ(form->sheet->text(u"Edit10"_s), u"2012"_s);
    EXPECT_EQ(form->sheet->text(u"e5"_s), u"12.00"_s);
    EXPECT_EQ(form->sheet->text(u"e18"_s), u"同意"_s);
    EXPECT_EQ(form->sheet->text(u"e21"_s), u"2012-03-04"_s);
    EXPECT_EQ(form->sheet->code(), u"123456789"_s);
    // e5 belongs to the declaring unit's role, so the department sees it but cannot type in it.
    EXPECT_FALSE(form->sheet->field(u"e5"_s)->isEnabled());

    // the department's column typed and saved; the declared figure written back as shown
    type(edit(*form, "t3"), u"12.5"_s);
    op.messages.clear();
    click(form.get(), "Button3");
    EXPECT_EQ(op.messages, QStringList{u"保存完成！"_s});
    QStringList after = before;
    // Just one entry changes, U2/2012/12.00/1.00 to U2/2012/12.00/12.5. The figure is stored as
    // typed, without a second decimal, and U2's 2011 and U1's row stay as they were.
    after.replace(int(before.indexOf(u"U2/2012/12.00/1.00"_s)), u"U2/2012/12.00/12.5"_s);
    EXPECT_EQ(records(), after);
    EXPECT_EQ(db().scalar(u"select beizhu from ndjc where dwbm='U2' and nd='2012'"_s).toString(), u"备注2012"_s);

    // saved again over its own save
    type(edit(*form, "t3"), u"13"_s);
    op.messages.clear();
    click(form.get(), "Button3");
    EXPECT_EQ(op.messages, QStringList{u"保存完成！"_s});
    EXPECT_EQ(db().scalar(u"select b3 from ndjc where dwbm='U2' and nd='2012'"_s).toString(), u"13"_s);
    // The rows of 2011 and 2012; a save that added a row each time would leave four.
    EXPECT_EQ(db().scalar(u"select count(*) from ndjc where dwbm='U2'"_s).toInt(), 2);

    // a unit without a record: its name and code, every other field empty
    clickUnit(*form, u"U3"_s);
    EXPECT_EQ(form->sheet->text(u"e1"_s), u"汇总中心"_s);
    EXPECT_EQ(form->sheet->code(), u"U3"_s);
    for (const char *name : {"Edit10", "e5", "t3", "e18", "e21", "e22"})
        EXPECT_EQ(form->sheet->text(QString::fromLatin1(name)), QString()) << name;

    // back to U2: what was saved comes back
    clickUnit(*form, u"U2"_s);
    EXPECT_EQ(form->sheet->text(u"t3"_s), u"13"_s);
    EXPECT_EQ(form->sheet->text(u"e22"_s), u"备注2012"_s);
}

// The record shown is the highlighted unit's: 下级 shows the unit it highlights, and the keys too;
// what was typed is asked about before another unit's record replaces it, "否" keeping it.
TEST_F(AnnualCheckReviewForm, TheRecordShownIsTheHighlightedUnitsAndTypedFiguresAreAskedAbout)
{
    const QString question = u"输入的数据尚未保存，要放弃吗？"_s;
    auto form = openIn(u"主管审核"_s);
    click(form.get(), "BitBtn7");   // U2 and U3, U2 highlighted
    EXPECT_EQ(form->chosenUnit(), u"U2"_s);
    EXPECT_EQ(form->sheet->text(u"Edit10"_s), u"2012"_s);
    type(edit(*form, "t3"), u"12.5"_s);

    // One answer for one question: false is 否, which must keep the unit, the highlight and the
    // typed 12.5.
    op.answers = {false};
    form->units->grid()->setFocus();
    QTest::keyClick(form->units->grid(), Qt::Key_Down);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form->chosenUnit(), u"U2"_s);
    // The key asks for U3, so refusing has to leave the list on U2 as well; otherwise the sheet
    // and the list would show different units.
    EXPECT_EQ(form->units->currentUnitCode(), u"U2"_s);
    EXPECT_EQ(form->sheet->text(u"t3"_s), u"12.5"_s);

    op.clear();
    op.answers = {true};
    QTest::keyClick(form->units->grid(), Qt::Key_Down);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form->chosenUnit(), u"U3"_s);
    EXPECT_EQ(form->sheet->text(u"e1"_s), u"汇总中心"_s);
    EXPECT_EQ(form->sheet->text(u"t3"_s), QString());
}

// A unit whose records cannot be read (barred since the list was shown) is not chosen: the form
// says so, and a save has no unit to write under.
TEST_F(AnnualCheckReviewForm, AUnitThatCannotBeLoadedLeavesNoUnitToSaveUnder)
{
    auto form = openIn(u"主管审核"_s);
    click(form.get(), "BitBtn7");
    // U3 is chosen first so that there is a unit to lose: if the failed load kept it, the save
    // below would write under U3.
    clickUnit(*form, u"U3"_s);
    ASSERT_EQ(form->chosenUnit(), u"U3"_s);
    // Barred after the list was filled, so U2 is still there to be clicked and the refusal comes
    // from the load.
    session.BarredUnits << u"U2"_s;
    clickUnit(*form, u"U2"_s);
    EXPECT_EQ(op.messages, QStringList{u"请导入下级单位或部门数据"_s});
    EXPECT_EQ(form->chosenUnit(), QString());

    const QStringList before = records();
    type(edit(*form, "t3"), u"5"_s);
    op.messages.clear();
    // The typed figure is on the sheet, but without a chosen unit the save stops at a message and
    // the table stays equal to the snapshot.
    click(form.get(), "Button3");
    EXPECT_EQ(op.messages, QStringList{u"请先选择单位"_s});
    EXPECT_EQ(records(), before);
}

TEST_F(AnnualCheckReviewForm, ThePreviewIsTheFilledSheetsFirstCopy)
{
    auto form = openIn(u"国资审核"_s);
    click(form.get(), "BitBtn7");
    clickUnit(*form, u"U2"_s);
    click(form.get(), "Button2");
    // Nothing was typed or saved, so the texts are those of U2's stored record; its date
    // 2012-03-04 is printed as 2012年03月04日.
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    for (const QString &expected : {u"2012年"_s, u"第二中学"_s, u"12.00"_s, u"同意"_s, u"2012年03月04日"_s, u"证"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

TEST_F(AnnualCheckReviewForm, PageSetupLaysOutTheDetailTablesHeaders)
{
    auto form = openIn(u"单位申报"_s);
    EXPECT_EQ(form->landTable->rowCount(), 0);
    click(form.get(), "Button5");
    struct Cell {
        ui::TemplateGrid *grid;
        int column, row;
        const char16_t *text;
        int columnSpan, rowSpan;
    };
    // Header cells nest by their spans: 土地面积 at column 4 covers columns 4 to 6, and below it 总面积
    // takes column 4 while 其中 covers 5 and 6. The row after the header holds 合计 for land, and
    // asterisks or 0.00 in the other cells checked.
    const Cell cells[] = {
        {form->landTable, 0, 0, u"土地名称", 1, 3},
        {form->landTable, 2, 0, u"产权情况", 2, 1},
        {form->landTable, 3, 1, u"土地证号", 1, 2},
        {form->landTable, 4, 0, u"土地面积", 3, 1},
        {form->landTable, 4, 1, u"总面积(平方米)", 1, 2},
        {form->landTable, 5, 1, u"其中", 2, 1},
        {form->landTable, 6, 2, u"共有分摊面积(平方米)", 1, 1},
        {form->landTable, 9, 0, u"土地取得方式(划拨/出让)", 1, 3},
        {form->landTable, 0, 3, u"合计", 1, 1},
        {form->landTable, 1, 3, u"*", 1, 1},
        {form->landTable, 5, 3, u"0.00", 1, 1},
        {form->landTable, 8, 3, u"0.00", 1, 1},
        {form->buildingTable, 1, 0, u"做落地址", 1, 2},
        {form->buildingTable, 7, 0, u"      产权情况", 2, 1},
        {form->buildingTable, 8, 1, u"房产证号", 1, 1},
        {form->buildingTable, 4, 2, u"0.00", 1, 1},
        {form->buildingTable, 8, 2, u"*", 1, 1},
        {form->vehicleTable, 3, 0, u"排气量（升）", 1, 1},
        {form->vehicleTable, 5, 1, u"*", 1, 1},
        {form->vehicleTable, 6, 1, u"0.00", 1, 1},
        {form->vehicleTable, 7, 1, u"*", 1, 1},
    };
    for (const Cell &c : cells) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(c.grid->cell(c.column, c.row), QString::fromUtf16(c.text));
        // Mind the order: columnSpan and rowSpan take the row first, as in QTableView, while
        // cell() takes the column first.
        EXPECT_EQ(c.grid->columnSpan(c.row, c.column), c.columnSpan);
        EXPECT_EQ(c.grid->rowSpan(c.row, c.column), c.rowSpan);
    }
    // Header rows and one line after them: 3 + 1 for land, 2 + 1 for buildings, 1 + 1 for
    // vehicles. The equipment table gets no rows from this button.
    EXPECT_EQ(form->landTable->rowCount(), 4);
    EXPECT_EQ(form->buildingTable->rowCount(), 3);
    EXPECT_EQ(form->vehicleTable->rowCount(), 2);
    EXPECT_EQ(form->equipmentTable->rowCount(), 0);
    EXPECT_EQ(form->landTable->editTriggers(), QAbstractItemView::NoEditTriggers);
}

}  // namespace

}  // namespace quorin::rights::test
