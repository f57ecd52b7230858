// The verification views as the operator drives them: the tree opened node by node, a unit's
// declaration, the sum of its subtree and the CSV export, under each owner.

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include "FormDriver.h"
#include "FormTestContext.h"
#include "VerificationDb.h"
#include "assetuse/forms/VerificationCommands.h"
#include "assetuse/forms/VerificationViewForm.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::assetuse {
namespace {

using VerificationFormTest = test::VerificationDb;

// QTableWidget returns a null item for a cell that was never filled, so this gives an empty string
// both for such a cell and for one holding empty text. An expected QString() below therefore means
// "nothing shown", whichever way the form leaves the cell.
QString cell(QTableWidget *grid, int row, int column)
{
    return grid->item(row, column) ? grid->item(row, column)->text() : QString();
}

// Each pass builds the chain A > B > C for one owner and walks one window through showing,
// summing, exporting and previewing. The steps depend on each other: the export and the preview
// expect the sum that "统  计" left in the grid, not A's own figures.
TEST_F(VerificationFormTest, ClerkBrowsesTheTreeSumsASubtreeAndExportsTheGrid)
{
    for (const QString &owner : owners()) {
        SCOPED_TRACE(owner.toStdString());
        useOwner(owner);
        unit(owner, QStringLiteral("A"), QString(), 1);
        unit(owner, QStringLiteral("B"), QStringLiteral("A"), 2);
        unit(owner, QStringLiteral("C"), QStringLiteral("B"), 3);
        // The arguments after the unit are 1 for an institution's line, the half of the grid (1
        // left, 2 right), the line number and the amount. B gets no line on purpose, so that
        // showing it must empty the cells A filled.
        line(owner, QStringLiteral("A"), 1, 1, 1, QStringLiteral("100.00"));
        line(owner, QStringLiteral("C"), 1, 1, 1, QStringLiteral("0.50"));
        line(owner, QStringLiteral("C"), 1, 2, 56, QStringLiteral("3.00"));
        item(owner, QStringLiteral("C"), 1, QStringLiteral("旧车"), 9, 1, QStringLiteral("3"));

        TDataM1 data(s_db);
        // The views find the verification data under the name "gzhs". A data module without this
        // registration makes the form answer that the system is not installed, as the test without
        // tables shows.
        data.useDatabase(QStringLiteral("gzhs"), s_db);
        Session session;
        quorin::test::PromptRecorder prompts;
        quorin::test::DocumentRecorder documents;
        // Declared after the data module, the session and the recorders, so it is destroyed before
        // the objects its context was built from.
        VerificationViewForm form(quorin::test::FormContextOf(data, session, prompts, &documents),
                                  InstitutionVerificationLayout());
        form.show();
        auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
        auto *grid = form.findChild<QTableWidget *>(QStringLiteral("AdvStringGrid1"));
        auto *items = form.findChild<QTableWidget *>(QStringLiteral("AdvStringGrid2"));
        // findChild gives null for a name it does not find. The ASSERT then leaves the whole test,
        // so the remaining owners are not run either.
        ASSERT_TRUE(tree && grid && items);
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        EXPECT_EQ(grid->rowCount(), 32);
        // the headings merged over their columns and rows, in both halves
        for (int c : {0, 11}) {
            // Each half is 11 columns wide, the left from 0 and the right from 11. With c = 11 the
            // merged headings cover columns 14-15, 16-20 and, one row lower, 18-19, while columns
            // 11 and 21 run down over rows 0 to 2.
            EXPECT_EQ(grid->rowSpan(0, c), 3);
            EXPECT_EQ(grid->columnSpan(0, c + 3), 2);
            EXPECT_EQ(grid->columnSpan(0, c + 5), 5);
            EXPECT_EQ(grid->columnSpan(1, c + 7), 2);
            EXPECT_EQ(grid->rowSpan(0, c + 10), 3);
        }
        // The captions and line numbers belong to the layout: they are there before any unit has
        // been shown.
        EXPECT_EQ(cell(grid, 31, 11), QStringLiteral("  负债部类合计"));
        EXPECT_EQ(cell(grid, 31, 12), QStringLiteral("56"));

        // a double click shows A and adds its children once
        QTreeWidgetItem *top = tree->topLevelItem(0);
        emit tree->itemDoubleClicked(top, 0);
        emit tree->itemDoubleClicked(top, 0);
        EXPECT_EQ(top->childCount(), 1);
        // The stored 100.00 is shown without its trailing zeros.
        EXPECT_EQ(cell(grid, 4, 2), QStringLiteral("100"));
        QTreeWidgetItem *b = top->child(0);
        EXPECT_EQ(b->text(0), QStringLiteral("B.单位B"));
        emit tree->itemDoubleClicked(b, 0);
        // A's 100 must not linger when a unit without that line is shown.
        EXPECT_EQ(cell(grid, 4, 2), QString());

        // "统  计" on A: A, B and C summed, C's item listed
        emit tree->itemDoubleClicked(top, 0);
        form.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
        // 100.00 from A, nothing from B and 0.50 from C, two levels down, whose node was never
        // double-clicked.
        EXPECT_EQ(cell(grid, 4, 2), QStringLiteral("100.5"));
        EXPECT_EQ(cell(grid, 31, 13), QStringLiteral("3"));
        EXPECT_EQ(cell(items, 1, 0), QStringLiteral("旧车"));
        // The item's stored codes reach the list as words.
        EXPECT_EQ(cell(items, 1, 7), QStringLiteral("财政部门处理"));

        // "导Excel" writes the grid as it stands
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("核实.CSV"));
        // The path has to be set before the export button is pressed.
        form.setExportPath(path);
        form.findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
        EXPECT_EQ(prompts.messages.value(0), QStringLiteral("保存完成！"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
        EXPECT_TRUE(lines.value(4).startsWith(QStringLiteral("一、资产合计,1,100.5,0,"))) << lines.value(4).toStdString();

        form.findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click();
        ASSERT_EQ(documents.previewed.size(), 1);
        // The preview carries the sum, not the 100 that A declared itself.
        EXPECT_TRUE(documents.previewed.first().allTexts().contains(QStringLiteral("100.5")));
    }
}

TEST_F(VerificationFormTest, BarredUnitsAreLeftOutOfTheTreeAndTheSum)
{
    const QString owner = QStringLiteral("gyqcuser");
    useOwner(owner);
    unit(owner, QStringLiteral("A"), QString(), 1);
    unit(owner, QStringLiteral("B"), QStringLiteral("A"), 2);
    unit(owner, QStringLiteral("C"), QStringLiteral("A"), 3);
    for (const char *code : {"A", "B", "C"})
        line(owner, QString::fromLatin1(code), 1, 1, 1, QStringLiteral("1.00"));
    TDataM1 data(s_db);
    data.useDatabase(QStringLiteral("gzhs"), s_db);
    Session session;
    // The barred codes are set before the form is built from the session.
    session.BarredUnits = {QStringLiteral("B")};
    quorin::test::PromptRecorder prompts;
    VerificationViewForm form(quorin::test::FormContextOf(data, session, prompts), InstitutionVerificationLayout());
    form.show();
    auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    QTreeWidgetItem *top = tree->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    emit tree->itemDoubleClicked(top, 0);
    // B would come first under A; with B barred, C is the only child.
    ASSERT_EQ(top->childCount(), 1);
    EXPECT_EQ(top->child(0)->text(0), QStringLiteral("C.单位C"));
    form.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
    // A and C give 1.00 each; 3 would mean that B had been counted.
    EXPECT_EQ(cell(form.findChild<QTableWidget *>(QStringLiteral("AdvStringGrid1")), 4, 2), QStringLiteral("2"));
}

TEST_F(VerificationFormTest, WithoutTheVerificationTablesTheTreeStaysEmpty)
{
    // The tests here keep verification tables under both schemas, so both must go before the form
    // can find none. Cascade drops the tables along with them.
    s_db.execRaw(QStringLiteral("drop schema if exists gyqcuser cascade"));
    s_db.execRaw(QStringLiteral("drop schema if exists dbo cascade"));
    TDataM1 data(s_db);
    data.useDatabase(QStringLiteral("gzhs"), s_db);
    Session session;
    quorin::test::PromptRecorder prompts;
    VerificationViewForm form(quorin::test::FormContextOf(data, session, prompts), AdministrativeVerificationLayout());
    form.show();
    EXPECT_EQ(form.findChild<QTreeWidget *>(QStringLiteral("TreeView1"))->topLevelItemCount(), 0);
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("请确定是否安装了资产核实系统")});
    // The grid keeps its full layout without data: fifteen lines on rows 4 to 18, so 19 rows.
    EXPECT_EQ(form.findChild<QTableWidget *>(QStringLiteral("AdvStringGrid1"))->rowCount(), 19);

    // no verification database configured at all: the same answer
    TDataM1 bare(s_db);
    // A recorder of its own, so that the first form's message is not counted again.
    quorin::test::PromptRecorder barePrompts;
    VerificationViewForm unconfigured(quorin::test::FormContextOf(bare, session, barePrompts), InstitutionVerificationLayout());
    unconfigured.show();
    EXPECT_EQ(barePrompts.messages, QStringList{QStringLiteral("请确定是否安装了资产核实系统")});
}

TEST_F(VerificationFormTest, AdministrativeViewPlacesLinesFromSixteenOnTheRightAndSumsItsSubtree)
{
    for (const QString &owner : owners()) {
        SCOPED_TRACE(owner.toStdString());
        useOwner(owner);
        unit(owner, QStringLiteral("A"), QString(), 1);
        unit(owner, QStringLiteral("B"), QStringLiteral("A"), 2);
        // Both units declare the same amounts, so each summed cell is twice the single one: 30 and
        // 32. The institution's 99.00 must show in neither state, which is why row 4, column 2 is
        // expected empty throughout.
        for (const char *code : {"A", "B"}) {
            line(owner, QString::fromLatin1(code), 0, 1, 15, QStringLiteral("15.00"));
            line(owner, QString::fromLatin1(code), 0, 2, 16, QStringLiteral("16.00"));
            line(owner, QString::fromLatin1(code), 1, 1, 1, QStringLiteral("99.00"));   // an institution's line
        }
        // Only B has an item, so the list is empty for A and filled by the sum.
        item(owner, QStringLiteral("B"), 0, QStringLiteral("旧桌"), 12, 2, QStringLiteral("2"));

        TDataM1 data(s_db);
        data.useDatabase(QStringLiteral("gzhs"), s_db);
        Session session;
        quorin::test::PromptRecorder prompts;
        quorin::test::DocumentRecorder documents;
        VerificationViewForm form(quorin::test::FormContextOf(data, session, prompts, &documents),
                                  AdministrativeVerificationLayout());
        form.show();
        auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
        auto *grid = form.findChild<QTableWidget *>(QStringLiteral("AdvStringGrid1"));
        auto *items = form.findChild<QTableWidget *>(QStringLiteral("AdvStringGrid2"));
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        emit tree->itemDoubleClicked(tree->topLevelItem(0), 0);

        // line 15 closes the left half on row 18, line 16 opens the right half on row 4; the right
        // half's line numbers run from 16 to 30
        const struct {
            // The text expected while A alone is shown, then after summing. On the left the row is
            // the line number plus 3 (15 gives 18), on the right minus 12 (16 gives 4). Column 12
            // holds line numbers, which summing must not change.
            int row, column;
            QString unit, subtree;
        } cases[] = {{18, 2, QStringLiteral("15"), QStringLiteral("30")},
                     {4, 13, QStringLiteral("16"), QStringLiteral("32")},
                     {4, 2, QString(), QString()},
                     {4, 12, QStringLiteral("16"), QStringLiteral("16")},
                     {18, 12, QStringLiteral("30"), QStringLiteral("30")}};
        for (const auto &c : cases)
            EXPECT_EQ(cell(grid, c.row, c.column), c.unit) << "row " << c.row << " column " << c.column;
        EXPECT_EQ(cell(items, 1, 0), QString());   // A has no items of its own
        form.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
        for (const auto &c : cases)
            EXPECT_EQ(cell(grid, c.row, c.column), c.subtree) << "summed, row " << c.row << " column " << c.column;
        EXPECT_EQ(cell(items, 1, 0), QStringLiteral("旧桌"));
        EXPECT_EQ(cell(items, 1, 2), QStringLiteral("损失"));
        EXPECT_EQ(cell(items, 1, 7), QStringLiteral("主管部门处理"));

        // the administrative view previews nothing
        form.findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click();
        EXPECT_TRUE(documents.previewed.isEmpty());
        // Nothing is told either, neither for the preview button nor for the steps before it.
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(VerificationFormTest, TheTwoHandlersOpenTheirViews)
{
    useOwner(QStringLiteral("gyqcuser"));
    auto data = std::make_unique<TDataM1>(s_db);
    data->useDatabase(QStringLiteral("gzhs"), s_db);
    // Ownership passes to the installed instance, and the release at the end keeps it from
    // outliving this test.
    InstallDataM1(std::move(data));
    ui::CommandRegistry commands;
    RegisterVerificationCommands(commands);
    assets::test::ExpectCommands(commands, {},
                                 {{"N370", u"事业单位资产核实", "Tfrm_hssy", u"事业单位资产核实"},
                                  {"N368", u"行政单位资产合适", "Tfrm_zc_hsxz", u"行政单位资产合适"}});
    ReleaseDataM1();
}


TEST_F(VerificationFormTest, EnterOnANodeLeavesTheUnitsOwnDeclaration)
{
    useOwner(QStringLiteral("dbo"));
    unit(QStringLiteral("dbo"), QStringLiteral("A"), QString(), 1);
    unit(QStringLiteral("dbo"), QStringLiteral("B"), QStringLiteral("A"), 2);
    line(QStringLiteral("dbo"), QStringLiteral("A"), 1, 1, 1, QStringLiteral("1.00"));
    line(QStringLiteral("dbo"), QStringLiteral("B"), 1, 1, 1, QStringLiteral("2.00"));
    TDataM1 data(s_db);
    data.useDatabase(QStringLiteral("gzhs"), s_db);
    Session session;
    quorin::test::PromptRecorder prompts;
    VerificationViewForm form(quorin::test::FormContextOf(data, session, prompts), InstitutionVerificationLayout());
    form.show();
    auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    auto *grid = form.findChild<QTableWidget *>(QStringLiteral("AdvStringGrid1"));
    emit tree->itemDoubleClicked(tree->topLevelItem(0), 0);
    // The starting value has to be A's own 1.00, or the check after the keys would prove nothing;
    // a sum with B would read 3.
    ASSERT_EQ(cell(grid, 4, 2), QStringLiteral("1"));
    // the key goes up to the window, which has no default button to press: no sum of A with B
    tree->setCurrentItem(tree->topLevelItem(0));
    tree->setFocus();
    // Qt tells the main Return key from the keypad's Enter, so both are tried.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(tree, key);
    EXPECT_EQ(cell(grid, 4, 2), QStringLiteral("1"));
}

// The two views are listed in the side panel's 核实管理, so that a clerk reaches them.
TEST(VerificationCommands, TheTwoHandlersOpenTheTwoViewsFromTheSidePanel)
{
    // This runs without the database fixture: registering and looking up need no data module.
    ui::CommandRegistry commands;
    RegisterVerificationCommands(commands);
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("N370"), QStringLiteral("事业单位资产核实")},
        {QStringLiteral("N368"), QStringLiteral("行政单位资产合适")},
    };
    for (const auto &c : cases) {
        const ui::Command *command = commands.find(c.first);
        // The pointer is dereferenced next, so a handler that was not registered has to end the
        // test here, with its name in the message.
        ASSERT_NE(command, nullptr) << c.first.toStdString();
        EXPECT_EQ(command->caption, c.second);
        EXPECT_EQ(command->group, QStringLiteral("核实管理"));
        // The factory is only checked for being set, not called.
        EXPECT_TRUE(bool(command->factory));
    }
}

}  // namespace
}  // namespace quorin::assetuse
