// The composite report query over class_ss: each kind lists its own rows of one unit or of a unit
// and the units below it (the barred one left out), its figures read as numbers, and prints into
// its sheet of the workbook "清查报表", labelled with the unit whose rows they are.
#include <QTemporaryDir>

#include "core/data/Units.h"
#include "ClassSummaryWorld.h"
#include "FinanceReportsDb.h"
#include "financereports/logic/ClassSummaryQuery.h"
#include "office/XlsxReader.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class ClassSummaryQueryTest : public test::FinanceReportsDb {
protected:
    void SetUp() override
    {
        // The base class goes first, because the seeding needs its database and session.
        FinanceReportsDb::SetUp();
        test::SeedClassSummaryWorld(db(), session);
    }
    // Runs the query and keeps the rows in the order they arrive, so a comparison with a list of
    // names checks the sorting as well as the content. A field the row does not have comes out as
    // an empty string.
    QStringList listed(const ListQuery &list, const QString &field) const
    {
        QStringList values;
        for (const QVariantMap &row : list.rows(db()))
            values << row.value(field).toString();
        return values;
    }
    UnitScope visible() const { return session.unitScopeOfVisibleUnits(); }
};

TEST_F(ClassSummaryQueryTest, EachKindListsItsOwnRowsOfTheUnitWithItsFiguresAsNumbers)
{
    struct Case {
        ClassSummaryKind kind;
        const char *unit;
        QStringList names;
        const char *figure;
        QList<double> figures;
    };
    // The last case expects two empty lists: a unit without rows of a kind is a valid question,
    // not a refusal.
    const Case cases[] = {
        {ClassSummaryKind::Accounts, "U1", {u"工资户"_s}, "num_a4", {1234.5}},
        {ClassSummaryKind::Leases, "U1", {u"门面出租"_s}, "num_a6", {300000}},
        {ClassSummaryKind::Contracts, "U1", {u"维修合同"_s}, "num_a4", {50000}},
        {ClassSummaryKind::Contracts, "U2", {u"绿化合同"_s}, "num_a4", {0}},   // "abc" is no figure
        {ClassSummaryKind::Leases, "U2", {}, "num_a6", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromLatin1(c.unit).toStdString() + " kind " + std::to_string(int(c.kind)));
        const ListQuery list = UnitClassSummaryList(visible(), ClassSummaryDesignOf(c.kind), QString::fromLatin1(c.unit));
        EXPECT_EQ(listed(list, u"a1"_s), c.names);
        QList<double> figures;
        for (const QVariantMap &row : list.rows(db()))
            figures << row.value(QString::fromLatin1(c.figure)).toDouble();
        EXPECT_EQ(figures, c.figures);
    }
    // The refusal must come while the list is being built, since rows() is not called here.
    EXPECT_THROW(UnitClassSummaryList(visible(), ClassSummaryDesignOf(ClassSummaryKind::Accounts), u"B"_s), Refusal);
}

TEST_F(ClassSummaryQueryTest, TheSumListsTheUnitWithEveryUnitBelowItButTheBarredOne)
{
    const ClassSummaryDesign &accounts = ClassSummaryDesignOf(ClassSummaryKind::Accounts);
    // One ScratchRun serves all three sums and outlives their lists. Each list is read before the
    // next sum is made with it; keep that order when adding cases.
    ScratchRun chosen;
    const ListQuery all = SumClassSummary(db(), session, visible(), accounts, u"P"_s, chosen);
    EXPECT_EQ(listed(all, u"a1"_s), (QStringList{u"工资户"_s, u"基建户"_s}));   // by unit name: 第一中学, 附属小学
    const ListQuery school = SumClassSummary(db(), session, visible(), accounts, u"U1"_s, chosen);
    // The unit asked for is part of its own sum: U1 stands beside U3, one account each.
    EXPECT_EQ(listed(school, u"dwbm"_s), (QStringList{u"U1"_s, u"U3"_s}));
    const ListQuery contracts = SumClassSummary(db(), session, visible(), ClassSummaryDesignOf(ClassSummaryKind::Contracts), u"P"_s, chosen);
    EXPECT_EQ(listed(contracts, u"a1"_s), (QStringList{u"维修合同"_s, u"绿化合同"_s}));
}

TEST_F(ClassSummaryQueryTest, ThePrintedSheetTakesEachKindsColumnsUnderTheListedUnitsName)
{
    QTemporaryDir dir;
    struct Case {
        ClassSummaryKind kind;
        QList<QPair<int, QVariant>> row6;   // (column from 1, value) on the first printed row
        int signatureColumn;                // of "制表人："
    };
    const Case cases[] = {
        {ClassSummaryKind::Accounts,
         {{1, u"1"_s}, {2, u"工资户"_s}, {4, u"0012"_s}, {5, 1234.5}, {6, u"否"_s}, {7, u"无"_s}}, 6},
        {ClassSummaryKind::Leases,
         {{2, u"门面出租"_s}, {3, u"出租"_s}, {4, u"1120000"_s}, {5, u"门面"_s}, {6, u"临街"_s}, {7, 2.0},
          {8, 300000.0}, {9, u"否"_s}, {10, u"是"_s}, {11, 12000.0}, {12, 10000.0}, {13, u"某公司"_s},
          {14, u"按年收租"_s}},
         8},
        {ClassSummaryKind::Contracts, {{2, u"维修合同"_s}, {5, u"2年"_s}, {6, 50000.0}, {9, u"无"_s}}, 8},
    };
    for (const Case &c : cases) {
        const ClassSummaryDesign &design = ClassSummaryDesignOf(c.kind);
        SCOPED_TRACE(design.sheet.toStdString());
        // Each kind gets a workbook of its own, named after its sheet, so no case reads what
        // another one printed.
        const QString path = dir.filePath(design.sheet + u".xlsx"_s);
        WriteClassSummaryWorkbook(db(), visible(), path, design, u"U1"_s,
                                  UnitClassSummaryList(visible(), design, u"U1"_s));
        const office::XlsxReader book(path);
        const auto sheet = book.sheet(design.sheet);
        EXPECT_EQ(sheet.cell(0, 0), QVariant(design.title));
        EXPECT_EQ(sheet.cell(2, 0), QVariant(u"编制单位：第一中学"_s));   // the listed unit, not the current one
        EXPECT_EQ(sheet.cell(4, 0), QVariant(u"序号"_s));
        // The cases count columns from 1 and the reader from 0: the amount in column 5 is read at
        // cell(5, 4). In Qt 6 a QVariant holding text does not equal one holding a number, so
        // 1234.5 must come back as a number and "0012" as text with its zeros.
        for (const auto &[column, value] : c.row6)
            EXPECT_EQ(sheet.cell(5, column - 1), value) << "column " << column;
        // The signatures follow the last listed row directly: headings on row 5, the single row on
        // 6, signatures on 7, which is index 6 here.
        EXPECT_EQ(sheet.cell(6, 0), QVariant(u"主管部门："_s));
        EXPECT_EQ(sheet.cell(6, c.signatureColumn - 1), QVariant(u"制表人："_s));
        // the other sheets of the workbook stay unfilled
        EXPECT_EQ(book.sheet(u"4-2"_s).cell(1, 0), QVariant());
    }
}

TEST_F(ClassSummaryQueryTest, AnEmptyListPrintsTheHeadingsWithTheSignaturesOnRowSix)
{
    // The fill is computed from the design, a unit name and the rows alone, without a database or
    // file. Its rows and columns count from 1, unlike the reader's. With no rows the border
    // shrinks to the heading row, 5 to 5, over the seven account columns, and the signatures move
    // up to row 6.
    const InventorySheetFill fill = ClassSummarySheet(ClassSummaryDesignOf(ClassSummaryKind::Accounts), u"第二中学"_s, {});
    EXPECT_EQ(fill.borderFirstRow, 5);
    EXPECT_EQ(fill.borderLastRow, 5);
    EXPECT_EQ(fill.borderLastColumn, 7);
    EXPECT_EQ(fill.cells.value({6, 1}).text, u"主管部门："_s);
    EXPECT_EQ(fill.cells.value({6, 3}).text, u"负责人："_s);
    EXPECT_EQ(fill.cells.value({6, 4}).text, u"复核人："_s);
    EXPECT_EQ(fill.cells.value({6, 6}).text, u"制表人："_s);
}

}  // namespace
}  // namespace quorin::financereports
