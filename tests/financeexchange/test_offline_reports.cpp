// The report tables of an offline package as n_czb_gzbb lines: the form's template texts with the
// record's values in the value cells.
#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

#include "FinanceWorld.h"
#include "OfflineFixture.h"
#include "core/data/Refusal.h"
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

namespace {

class OfflineReportRows : public FinanceWorld {
protected:
    OfflinePackage package(const QList<PackageTable> &tables)
    {
        return FetchOfflinePackage(MakeOfflinePackage(m_dir.path(), tables, {}, u"p%1.dzp"_s.arg(++m_packages)));
    }
    // unit|date|id|rows|first pxl|last pxl of the table's rows, by unit and date
    QStringList written(const QString &title)
    {
        QStringList found;
        for (const QVariantMap &r :
             db().rows(u"select coalesce(dwbm,'') as u, coalesce(dwname,'') as n, times, vrk_guid, count(*) as c, "
                       u"min(pxl) as f, max(pxl) as l from n_czb_gzbb where biaoshi=? "
                       u"group by coalesce(dwbm,''), coalesce(dwname,''), times, vrk_guid order by 1, 3"_s,
                       {title}))
            found << QStringList{r.value(u"u"_s).toString(), r.value(u"n"_s).toString(), r.value(u"times"_s).toString(),
                                 r.value(u"vrk_guid"_s).toString(), r.value(u"c"_s).toString(),
                                 r.value(u"f"_s).toString(), r.value(u"l"_s).toString()}
                         .join(u'|');
        return found;
    }

    QTemporaryDir m_dir;
    int m_packages = 0;
};

}  // namespace

TEST_F(OfflineReportRows, Receive)
{
    const OfflinePackage p = package(
        {TaskTable(u"MOF_BalanceSheetXZ.data"_s, TaskKind::BalanceXz,
                   {{{u"G_ID"_s, u"X1"_s}, {u"BILLDATE"_s, u"2012-12-31"_s}, {u"ORGCODE"_s, u"001001"_s},
                     {u"ZICHJNC"_s, u"10.5"_s}},
                    {{u"G_ID"_s, u"X2"_s}, {u"BILLDATE"_s, u"2012-12-31"_s}, {u"ORGCODE"_s, u"999"_s}}}),
         TaskTable(u"ENYJGQKB.data"_s, TaskKind::Personnel,
                   {{{u"G_ID"_s, u"P1"_s}, {u"BILLDATE"_s, u"2012-12-31"_s}, {u"DANWBM"_s, u"001002"_s},
                     {u"LAOGB_CZKZRS"_s, u"3"_s}},
                    {{u"G_ID"_s, u"P2"_s}, {u"BILLDATE"_s, u"2013-12-31"_s}, {u"DANWBM"_s, u"001002"_s}}})});
    // a row of the unit and date from before goes; another date's stays
    db().execute(u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl) values ('U2', '行政资产负债表', '2012-12-31', 5),"
                 u" ('U2', '行政资产负债表', '2011-12-31', 5)"_s);
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(ReceiveReportTable(db(), session, p, ReportKind::Administrative).reportRows, 42);
        EXPECT_EQ(ReceiveReportTable(db(), session, p, ReportKind::Personnel).reportRows, 36);
        EXPECT_EQ(ReceiveReportTable(db(), session, p, ReportKind::Institution).reportRows, 0);
    }
    EXPECT_EQ(written(u"行政资产负债表"_s), (QStringList{u"||2012-12-31|X2|21|5|25"_s, u"U2||2011-12-31||1|5|5"_s,
                                                           u"U2|第二中学|2012-12-31|X1|21|5|25"_s}));
    EXPECT_EQ(written(u"机构人员情况表"_s),
              (QStringList{u"U3|第三中学|2012-12-31|P1|18|7|24"_s, u"U3|第三中学|2013-12-31|P2|18|7|24"_s}));
    EXPECT_EQ(db().scalar(u"select a3 from n_czb_gzbb where vrk_guid='X1' and pxl=5"_s).toString(), u"10.5"_s);
    EXPECT_EQ(db().scalar(u"select a5 from n_czb_gzbb where vrk_guid='P1' and pxl=12"_s).toString(), u"3"_s);
    EXPECT_EQ(db().scalar(u"select a1 from n_czb_gzbb where vrk_guid='P2' and pxl=12"_s).toString(), u"劳改劳教"_s);
}

// A report record is received data: a value longer than its cell keeps refuses the table, named by
// its package field, and none of the table is written.
TEST_F(OfflineReportRows, ValuesThatDoNotFit)
{
    const OfflinePackage p = package(
        {TaskTable(u"MOF_BalanceSheetXZ.data"_s, TaskKind::BalanceXz,
                   {{{u"G_ID"_s, u"X1"_s}, {u"BILLDATE"_s, u"2012-12-31"_s}, {u"ORGCODE"_s, u"001001"_s}},
                    {{u"G_ID"_s, u"X2"_s}, {u"BILLDATE"_s, u"2012-12-31"_s}, {u"ORGCODE"_s, u"001001"_s},
                     {u"ZICHJNC"_s, QString(121, u'9')}}})});
    try {
        ReceiveReportTable(db(), session, p, ReportKind::Administrative);
        ADD_FAILURE() << "the table was received";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), u"表MOF_BalanceSheetXZ.data第3行：ZICHJNC不能超过120个字符（现有121个字符）"_s);
    }
    EXPECT_TRUE(written(u"行政资产负债表"_s).isEmpty());

    // the date that keys the unit's table must be a calendar day
    const OfflinePackage badDay = package(
        {TaskTable(u"MOF_BalanceSheetXZ.data"_s, TaskKind::BalanceXz,
                   {{{u"G_ID"_s, u"X3"_s}, {u"BILLDATE"_s, u"2012-02-30"_s}, {u"ORGCODE"_s, u"001001"_s}}})});
    try {
        ReceiveReportTable(db(), session, badDay, ReportKind::Administrative);
        ADD_FAILURE() << "the table was received";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), u"表MOF_BalanceSheetXZ.data第2行：BILLDATE不是有效的日期：2012-02-30（2012年2月没有30日）"_s);
    }
    EXPECT_TRUE(written(u"行政资产负债表"_s).isEmpty());
}

// A balance-sheet amount is refused as a card's amount is when it is no plain number, naming the
// package table, the record and the field; none of the table is written.
TEST_F(OfflineReportRows, AmountsThatAreNoNumber)
{
    struct Case {
        const char *name;
        QString file;
        TaskKind kind;
        ReportKind report;
        QString field;
        QString value;
        QString title;
    };
    const QList<Case> cases{
        {"a letter O for a nought", u"MOF_BalanceSheetXZ.data"_s, TaskKind::BalanceXz, ReportKind::Administrative,
         u"ZICHJNC"_s, u"1O.5"_s, u"行政资产负债表"_s},
        {"a decimal comma", u"MOF_BalanceSheetXZ.data"_s, TaskKind::BalanceXz, ReportKind::Administrative,
         u"FUZHJ"_s, u"12,5"_s, u"行政资产负债表"_s},
        {"an institution's liabilities", u"MOF_BalanceSheetSY.data"_s, TaskKind::BalanceSy, ReportKind::Institution,
         u"FUZBLHJNC"_s, u"abc"_s, u"事业单位资产负债表"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OfflinePackage p = package(
            {TaskTable(c.file, c.kind,
                       {{{u"G_ID"_s, u"X1"_s}, {u"BILLDATE"_s, u"2012-12-31"_s}, {u"ORGCODE"_s, u"001001"_s},
                         {u"ZICHJNC"_s, u"10.5"_s}},
                        {{u"G_ID"_s, u"X2"_s}, {u"BILLDATE"_s, u"2012-12-31"_s}, {u"ORGCODE"_s, u"001001"_s},
                         {c.field, c.value}}})});
        try {
            ReceiveReportTable(db(), session, p, c.report);
            ADD_FAILURE() << "the table was received";
        } catch (const Refusal &e) {
            EXPECT_EQ(e.message(), u"表%1第3行：%2不是有效的数值：%3"_s.arg(c.file, c.field, c.value));
            EXPECT_EQ(e.field(), c.field);
        }
        EXPECT_TRUE(written(c.title).isEmpty());
    }
}

}  // namespace quorin::financeexchange::test
