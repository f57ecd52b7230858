// The report tables of an offline package as n_czb_gzbb lines: the form's template texts with the
// record's values in the value cells.
#include <gtest/gtest.h>

#include <QSet>

#include "financeexchange/logic/OfflineReports.h"
#include "financeexchange/logic/TaskColumns.h"
#include "report/GridTemplate.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

// A record where every value column holds its own name, except the ones given.
QHash<QString, QString> NamedRecord(const ReportLayout &layout, const QHash<QString, QString> &except = {})
{
    QHash<QString, QString> record;
    for (const QString &c : layout.columnsRead())
        record.insert(c, c);
    for (auto it = except.begin(); it != except.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

}  // namespace

// Every layout reads columns its task file has, and its template reaches its last line.
TEST(OfflineReports, Layouts)
{
    struct Case {
        const ReportLayout *layout;
        int lines;
        int valueCells;
    };
    for (const Case &c : {Case{&AdministrativeBalanceLayout(), 21, 56}, Case{&InstitutionBalanceLayout(), 29, 88},
                          Case{&PersonnelTableLayout(), 18, 63 + 42 + 5 + 16}}) {
        SCOPED_TRACE(c.layout->title.toStdString());
        const QSet<QString> columns(TaskColumns(c.layout->kind).begin(), TaskColumns(c.layout->kind).end());
        for (const QString &column : c.layout->columnsRead())
            EXPECT_TRUE(columns.contains(column)) << column.toStdString();
        EXPECT_EQ(c.layout->values.size(), c.valueCells);
        const report::GridTemplate form = report::LoadGridTemplate(c.layout->templatePath);
        EXPECT_GT(form.rows, c.layout->lastLine);
        EXPECT_GE(form.columns, c.layout->cells + 1);
        const QList<ReportLine> lines = ReportLinesOf(*c.layout, form, NamedRecord(*c.layout));
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.first().line, c.layout->firstLine);
        EXPECT_EQ(lines.last().line, c.layout->lastLine);
        for (const ReportLine &l : lines)
            EXPECT_EQ(l.cells.size(), c.layout->cells);
        // no value cell lies on a label cell of the template
        for (const ReportCell &cell : c.layout->values)
            EXPECT_TRUE(form.text(cell.column, cell.line).isEmpty()) << cell.packageColumn.toStdString();
    }
}

TEST(OfflineReports, Cells)
{
    struct Case {
        const ReportLayout *layout;
        int line;
        int column;
        QString expected;   // "@" + name: the template's text there
    };
    const ReportLayout &xz = AdministrativeBalanceLayout();
    const ReportLayout &sy = InstitutionBalanceLayout();
    const ReportLayout &ry = PersonnelTableLayout();
    const QHash<QString, QString> values{{u"ZICHJNC"_s, u" 100.5 "_s}, {u"XIANJ"_s, u""_s}, {u"LEIJZJNC"_s, u"abc"_s}};
    const QList<Case> cases{
        {&xz, 5, 3, u"100.5"_s},          // trimmed, never converted
        {&xz, 5, 4, u"ZICHJ"_s},
        {&xz, 6, 4, u""_s},               // an empty value gives an empty cell
        {&xz, 5, 1, u"资产合计"_s},       // label cells keep the template's text
        {&xz, 12, 4, u"KUNCCL"_s},
        {&xz, 12, 7, u"@"_s},             // the template's cells where no value goes
        {&xz, 12, 8, u"@"_s},
        {&xz, 23, 8, u"FUZBLHJ"_s},
        {&sy, 17, 3, u"abc"_s},
        {&sy, 31, 7, u"FUZBLHJNC"_s},
        {&sy, 22, 3, u"@"_s},
        {&ry, 12, 5, u"LAOGB_CZKZRS"_s},
        {&ry, 9, 13, u"XINGZ_HS"_s},
        {&ry, 23, 5, u"@"_s},             // temporary staff have no finance-paid column
        {&ry, 23, 6, u"LINSG_XJ"_s},
        {&ry, 17, 3, u"@"_s},
        {&ry, 16, 12, u"@"_s},
        {&ry, 8, 1, u"在职人员"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2,%3").arg(c.layout->title).arg(c.line).arg(c.column).toStdString());
        const report::GridTemplate form = report::LoadGridTemplate(c.layout->templatePath);
        const QList<ReportLine> lines = ReportLinesOf(*c.layout, form, NamedRecord(*c.layout, values));
        const QString cell = lines.at(c.line - c.layout->firstLine).cells.at(c.column - 1);
        EXPECT_EQ(cell, c.expected == u"@"_s ? form.text(c.column, c.line) : c.expected);
    }
}

}  // namespace quorin::financeexchange::test
