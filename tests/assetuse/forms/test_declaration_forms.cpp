// The verification declarations on fixture declarations of both report types, driven as a clerk
// drives the form: the own unit's institution declaration with its lines in both halves and its
// items, "表间计算", the filters, the handling suggestion on an amount, the export read back, the
// administrative declaration of the unit below reached through "下  级", and typed figures asked
// about before another unit's declaration replaces them.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "AssetUseDb.h"
#include "FormDriver.h"
#include "Refusals.h"
#include "SchoolOperator.h"
#include "assetuse/AssetUseModule.h"
#include "assetuse/forms/Tfrm_sysbb.h"
#include "core/data/OutOfScope.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"
#include "report/LaidOutDocument.h"
#include "office/XlsxReader.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::assetuse::test {
namespace {

using namespace Qt::StringLiterals;

class DeclarationForms : public AssetUseDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AssetUseDb::SetUp();
        seedUnitLibrary();  // U1 第一中学 with U2 第二中学 below it
        // U1 declares as an institution, U2 as an administrative unit
        for (const auto &[unit, type, row, book] :
             {std::tuple{u"U1"_s, 1, 2, u"100.00"_s}, std::tuple{u"U1"_s, 1, 29, u"70.00"_s},
              std::tuple{u"U1"_s, 1, 30, u"70.00"_s}, std::tuple{u"U1"_s, 1, 60, u"9.00"_s},
              std::tuple{u"U1"_s, 0, 2, u"5.00"_s}, std::tuple{u"U2"_s, 0, 15, u"15.00"_s},
              std::tuple{u"U2"_s, 0, 16, u"16.00"_s}})
            db().execute(u"insert into tzc_hshz (f_dwid, f_rpitype, f_col, f_row, f_bookvalue, f_verdpl) "
                         "values (?, ?, ?, ?, ?, '0.00')"_s,
                         {unit, type, row > (type == 1 ? 28 : 15) ? 2 : 1, row, book});
        struct Item {
            const char16_t *id;
            double money;
            int paltype;
            const char16_t *code;
            const char16_t *dpltype;
        };
        for (const Item &item : {Item{u"U1-1-10", 300, 2, u"sykm101", u"1"}, Item{u"U1-1-2", 200, 1, u"", u"1"},
                                 Item{u"U1-1-1", 30000, 2, u"sykm101", u"2"}, Item{u"U1-1-3", 100, 3, u"2010101", u"3"}})
            db().execute(u"insert into tzc_hsmx (f_pjid, f_dwid, f_rpttype, f_pjname, f_dpmoney, f_paltype, "
                         "f_assetstype, f_dpltype) values (?, 'U1', 1, ?, ?, ?, ?, ?)"_s,
                         {QString::fromUtf16(item.id), u"项目"_s + QString::fromUtf16(item.id), item.money,
                          item.paltype, QString::fromUtf16(item.code), QString::fromUtf16(item.dpltype)});
        db().execute(u"insert into tzc_zcfl (f_zcflbm, f_dplbm, f_rpttype, f_je, f_isje) values ('02', '2', 1, 30000, '1')"_s);
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        AssetUseDb::TearDown();
    }

    static QString text(QTableWidget *grid, int row, int col)
    {
        const QTableWidgetItem *item = grid->item(row, col);
        return item ? item->text() : QString();
    }
};

TEST_F(DeclarationForms, TheCommandsOpenTheirForms)
{
    assets::test::ExpectCommands(
        db(), assetUseModule(), u"核实管理"_s,
        {{"事业核实查询分析", u"事业核实汇总分析", "frm_sysbb", u"事业单位核实管理", false, u"资产核实管理"},
         {"行政核实查询分析", u"行政核实汇总分析", "frm_xzsbb", u"行政单位核实管理", false, u"资产核实管理"}});
}

TEST_F(DeclarationForms, InstitutionDeclarationOfTheOwnUnit)
{
    Tfrm_sysbb form(context(), ReportType::Institution);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    form.show();
    EXPECT_EQ(form.Label4->text(), u"第一中学"_s);
    // a double click on the unit loads it and leaves the list where it is
    ui::DataGrid *unitGrid = form.units->grid();
    const QPoint unitCell = unitGrid->visualRect(unitGrid->model()->index(0, unitGrid->columnOf(u"a1"_s))).center();
    QTest::mouseClick(unitGrid->viewport(), Qt::LeftButton, {}, unitCell);
    QTest::mouseDClick(unitGrid->viewport(), Qt::LeftButton, {}, unitCell);
    EXPECT_EQ(column(unitGrid, u"a1"_s), QStringList{u"第一中学"_s});
    EXPECT_EQ(form.Label4->text(), u"第一中学"_s);
    QTableWidget *grid = form.AdvStringGrid1;
    ASSERT_EQ(grid->rowCount(), 32);
    EXPECT_EQ(text(grid, 5, 2), u"100.00"_s);   // line 2 on the left
    EXPECT_EQ(text(grid, 4, 13), u"70.00"_s);   // line 29 on the right
    EXPECT_EQ(text(grid, 17, 19), u"       - - -         "_s);  // line 42, a placeholder
    EXPECT_TRUE(text(grid, 4, 2).isEmpty());    // line 1 shows what is stored until recomputed

    click(&form, "ToolButton14");
    EXPECT_EQ(text(grid, 4, 2), u"100"_s);
    EXPECT_EQ(text(grid, 31, 2), u"100"_s);    // line 28
    EXPECT_EQ(text(grid, 4, 13), u"70"_s);     // line 29, the sum of line 30 alone
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'\n').toStdString();

    // items by handling type and running number; the amounts' handling suggested on a key release
    QTableWidget *items = form.AdvStringGrid2;
    EXPECT_EQ(tableColumn(items, 1),
              (QStringList{u"项   目"_s, u"项目U1-1-2"_s, u"项目U1-1-10"_s, u"项目U1-1-1"_s, u"项目U1-1-3"_s, u""_s}));
    EXPECT_EQ(text(items, 3, 10), u"主管部门处理"_s);
    form.PageControl1->setCurrentIndex(1);
    clickTableCell(items, 3, 3);                     // 30000 on sykm101, limit 30000 counted below it
    QTest::keyClick(items, Qt::Key_Right);
    EXPECT_EQ(text(items, 3, 10), u"主管部门处理"_s);
    clickTableCell(items, 2, 3);                     // 300 on sykm101
    QTest::keyClick(items, Qt::Key_Left);
    EXPECT_EQ(text(items, 2, 10), u"单位自处理"_s);
    EXPECT_EQ(form.AdvStringGrid2text->text(), u"300"_s);

    form.ComboBox2->setCurrentText(u"2 盘亏"_s);
    EXPECT_EQ(tableColumn(items, 1), (QStringList{u"项   目"_s, u"项目U1-1-1"_s, u"项目U1-1-10"_s, u""_s}));
    form.ComboBox1->setCurrentText(u"1 单位自处理"_s);
    EXPECT_EQ(tableColumn(items, 1), (QStringList{u"项   目"_s, u"项目U1-1-10"_s, u""_s}));

    // the preview writes the showing page as "临时.xlsx" in the program folder and shows it
    QFile::remove(ProgramPath(u"临时.xlsx"_s));
    click(&form, "ToolButton10");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().pageText(0).contains(u"项目U1-1-10"_s));
    EXPECT_EQ(office::XlsxReader(ProgramPath(u"临时.xlsx"_s)).sheet(0).cell(4, 0).toString(), u"项目U1-1-10"_s);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"items.xlsx"_s);
    ASSERT_TRUE(form.exportTo(path));
    EXPECT_EQ(op.messages.value(0), u"数据导出完成！"_s);
    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    EXPECT_EQ(sheet.cell(1, 0).toString(), u"填报单位：第一中学"_s);
    EXPECT_EQ(sheet.cell(4, 0).toString(), u"项目U1-1-10"_s);
    EXPECT_EQ(sheet.cell(4, 2).toString(), u"300"_s);
    EXPECT_EQ(sheet.cell(4, 3).toString(), u"盘亏"_s);
}

// A clerk types a figure into a stored line as the declaration is filled (double-click, then F2 on
// another): the totals follow it; a computed cell and a label open nothing and say why.
TEST_F(DeclarationForms, InputCellsTakeTypedFiguresAndComputedCellsSayWhyNot)
{
    Tfrm_sysbb form(context(), ReportType::Institution);
    form.show();
    QApplication::setActiveWindow(&form);
    QTableWidget *grid = form.AdvStringGrid1;
    const auto typeInto = [&](int row, int col, const QString &figure, bool byF2) {
        const QPoint at = grid->visualItemRect(grid->item(row, col)).center();
        if (byF2) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::keyClick(grid, Qt::Key_F2);
        } else {
            // a double-click as the mouse gives it: a click, then the second press
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        }
        QLineEdit *editor = nullptr;
        for (QLineEdit *open : grid->viewport()->findChildren<QLineEdit *>())
            if (open->isVisible())
                editor = open;
        if (!editor)
            return false;
        editor->selectAll();
        QTest::keyClicks(editor, figure);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // the closed editor goes
        return true;
    };
    ASSERT_TRUE(typeInto(5, 2, u"250"_s, false)) << op.messages.join(u'|').toStdString();   // line 2, 帐面数
    EXPECT_EQ(text(grid, 5, 2), u"250"_s);
    EXPECT_EQ(text(grid, 4, 2), u"250"_s);           // line 1 sums it at once
    ASSERT_TRUE(typeInto(5, 3, u"10"_s, true));      // line 2, 增加
    EXPECT_EQ(text(grid, 5, 3), u"10"_s);
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();

    struct Refused {
        int row, col;
        const char16_t *message;
    };
    for (const Refused &r : {Refused{4, 2, u"该单元格由表间计算得出，不能直接填写。"},
                             Refused{5, 10, u"该单元格由表间计算得出，不能直接填写。"},
                             Refused{5, 0, u"项目和行次不能修改。"}, Refused{17, 19, u"该行不填数。"}}) {
        op.messages.clear();
        const QString before = text(grid, r.row, r.col);
        EXPECT_FALSE(typeInto(r.row, r.col, u"7"_s, false)) << r.row << "," << r.col;
        EXPECT_EQ(op.messages, QStringList{QString::fromUtf16(r.message)}) << r.row << "," << r.col;
        EXPECT_EQ(text(grid, r.row, r.col), before);
    }
}

TEST_F(DeclarationForms, AdministrativeDeclarationOfTheUnitBelow)
{
    Tfrm_sysbb form(context(), ReportType::Administrative);
    form.show();
    QTableWidget *grid = form.AdvStringGrid1;
    ASSERT_EQ(grid->rowCount(), 19);
    EXPECT_EQ(text(grid, 5, 2), u"5.00"_s);  // U1's own administrative line 2
    click(&form, "Button2");
    clickGridRow(form.units->grid(), 0, u"a1"_s);
    EXPECT_EQ(form.Label4->text(), u"第二中学"_s);
    EXPECT_TRUE(text(grid, 5, 2).isEmpty());
    EXPECT_EQ(text(grid, 18, 2), u"15.00"_s);   // line 15 on the left
    EXPECT_EQ(text(grid, 4, 13), u"16.00"_s);   // line 16 on the right
    for (int line : {12, 13})
        EXPECT_EQ(text(grid, line + 3, 5), u"       - - -         "_s);
    EXPECT_EQ(tableColumn(form.AdvStringGrid2, 1), (QStringList{u"项   目"_s, u""_s}));

    // a value that is no number stops the recomputation, naming its line and column
    db().execute(u"insert into tzc_hshz (f_dwid, f_rpitype, f_col, f_row, f_chkreduce) values ('U2', 0, 2, 25, '12元')"_s);
    clickGridRow(form.units->grid(), 0, u"a1"_s);
    click(&form, "ToolButton15");
    EXPECT_EQ(op.messages.value(0), u"第25行“减少”栏的内容“12元”不是数字，表间计算已停止。"_s);
    // the keys that follow (the Enter that closed the message among them) recompute without
    // telling the same stop again; the button tells it each time
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Right})
        QTest::keyClick(grid, key);
    EXPECT_EQ(op.messages.size(), 1);
    click(&form, "ToolButton15");
    EXPECT_EQ(op.messages.size(), 2);
}

TEST_F(DeclarationForms, UnitsOutsideTheScopeAreRefused)
{
    db().execute(u"insert into userright (userright, code, office) values ('U2', ?, 'F')"_s, {session.CurUserID});
    session.BarredUnits = {u"U2"_s};
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    EXPECT_THROW(LoadDeclaration(db(), scope, LayoutOf(ReportType::Administrative), u"U2"_s), Refusal);
    EXPECT_EQ(LoadDeclaration(db(), scope, LayoutOf(ReportType::Institution), u"U1"_s).items.size(), 4);
}

// The operator of a school barred from the own unit opens on his school's declaration, without a
// refusal; a unit he may not see is refused by name. What he types is asked about before 退出
// drops it ("否" keeps the window and the figure).
TEST_F(DeclarationForms, ASchoolOperatorOpensOnHisSchoolAndIsAskedBeforeTypedFiguresGo)
{
    const assets::test::SchoolOperator school(db(), session);
    EXPECT_EQ(quorin::test::RefusalOf([&] {
                  LoadDeclaration(db(), session.unitScopeOfVisibleUnits(), LayoutOf(ReportType::Institution), u"U1"_s);
              }).message(),
              OutOfScopeText(u"U1 第一中学"_s));

    Tfrm_sysbb form(context(), ReportType::Administrative);
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(op.messages, QStringList());
    EXPECT_EQ(form.Label4->text(), u"第二中学"_s);
    QTableWidget *grid = form.AdvStringGrid1;
    EXPECT_EQ(text(grid, 18, 2), u"15.00"_s);

    const QPoint at = grid->visualItemRect(grid->item(5, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit *editor = nullptr;
    for (QLineEdit *open : grid->viewport()->findChildren<QLineEdit *>())
        if (open->isVisible())
            editor = open;
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, u"250"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(text(grid, 5, 2), u"250"_s);

    op.answers = {false};
    click(&form, "ToolButton8");
    EXPECT_EQ(op.questions, QStringList{u"输入的数据尚未保存，要放弃吗？"_s});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(text(grid, 5, 2), u"250"_s);
    op.answers = {true};
    click(&form, "ToolButton8");
    EXPECT_FALSE(form.isVisible());
}

// Another unit highlighted (下  级, a click) would show its declaration in place of the figures
// typed: the form asks first; "否" keeps the unit shown and the figure, and highlights no other
// unit; "是" shows the unit clicked.
TEST_F(DeclarationForms, AnotherUnitClickedAsksBeforeTypedFiguresGo)
{
    const QString question = u"输入的数据尚未保存，要放弃吗？"_s;
    Tfrm_sysbb form(context(), ReportType::Institution);
    form.show();
    QApplication::setActiveWindow(&form);
    QTableWidget *grid = form.AdvStringGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(5, 2)).center());
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit *editor = nullptr;
    for (QLineEdit *open : grid->viewport()->findChildren<QLineEdit *>())
        if (open->isVisible())
            editor = open;
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, u"250"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(text(grid, 5, 2), u"250"_s);
    // 下  级 highlights 第二中学, which would show in place of the figure typed: asked, "否"
    op.answers = {false};
    click(&form, "Button2");
    ui::DataGrid *list = form.units->grid();
    ASSERT_EQ(column(list, u"a1"_s), QStringList{u"第二中学"_s});
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form.Label4->text(), u"第一中学"_s);
    EXPECT_EQ(text(grid, 5, 2), u"250"_s);
    EXPECT_EQ(list->currentRow(), -1);

    op.questions.clear();
    op.answers = {false};
    clickGridRow(list, 0, u"a1"_s);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form.Label4->text(), u"第一中学"_s);
    EXPECT_EQ(text(grid, 5, 2), u"250"_s);
    EXPECT_EQ(list->currentRow(), -1);

    op.questions.clear();
    op.answers = {true};
    clickGridRow(list, 0, u"a1"_s);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form.Label4->text(), u"第二中学"_s);
    EXPECT_TRUE(text(grid, 5, 2).isEmpty());
}

TEST_F(DeclarationForms, EachTypeReadsItsOwnLimitRows)
{
    db().execute(u"insert into tzc_zcfl (f_zcflbm, f_dplbm, f_rpttype, f_je, f_isje) values ('02', '2', 0, 500, '0')"_s);
    db().execute(u"insert into tzc_zcfl (f_zcflbm, f_dplbm, f_rpttype, f_je, f_isje) values ('03', '1', 0, 700, '0')"_s);
    struct Case {
        ReportType type;
        const char16_t *classCode;
        std::optional<double> amount;
    };
    for (const Case &c : {Case{ReportType::Institution, u"02", 30000}, Case{ReportType::Administrative, u"02", 500},
                          Case{ReportType::Administrative, u"03", std::nullopt}}) {
        const LimitLookup found = ReadHandlingLimit(db(), LayoutOf(c.type), QString::fromUtf16(c.classCode));
        EXPECT_FALSE(found.tableMissing);
        EXPECT_EQ(found.limit ? std::optional<double>(found.limit->amount) : std::nullopt, c.amount);
    }
}

TEST_F(DeclarationForms, AMissingTableIsReportedAndNeverCreated)
{
    // whatever happens below, the next tests find the tables again
    struct Restore {
        const db::Database &db;
        ~Restore() { db::SchemaRegistry::instance().ensureSchema(db); }
    } restore{db()};
    for (const QString &table : {u"tzc_hshz"_s, u"tzc_hsmx"_s}) {
        SCOPED_TRACE(table.toStdString());
        db().execRaw(u"drop table "_s + table);
        op.clear();
        Tfrm_sysbb form(context(), ReportType::Institution);
        form.show();
        EXPECT_EQ(op.errors.size(), 1);
        EXPECT_TRUE(text(form.AdvStringGrid1, 5, 2).isEmpty());   // line 2 of the other table not shown either
        EXPECT_EQ(tableColumn(form.AdvStringGrid2, 1), (QStringList{u"项   目"_s, u""_s}));
        EXPECT_FALSE(db::TableExists(db(), table));
        db::SchemaRegistry::instance().ensureSchema(db());
    }
    // without the limits the suggestion of a classed amount below 50000 is not made
    db().execRaw(u"drop table tzc_zcfl"_s);
    const LimitLookup missing = ReadHandlingLimit(db(), LayoutOf(ReportType::Institution), u"02"_s);
    EXPECT_TRUE(missing.tableMissing);
    EXPECT_FALSE(db::TableExists(db(), u"tzc_zcfl"_s));
}

}  // namespace
}  // namespace quorin::assetuse::test
