#include "financereports/logic/ReportSetAudit.h"

#include <QStringList>

#include "core/data/FieldChecks.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "financereports/logic/FinanceSetStore.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// How a check compares.
enum class AuditShape {
    Differs,             // per unit: the total line differs from the sum of the detail lines
    TotalBelowDetails,   // per unit: the sum of the detail lines exceeds the total line
    Rows,                // per stored row: the parts' sum differs from the row's total column
};

struct AuditCheckDesign {
    int number;
    const char16_t *question;
    const char16_t *tables;   // the table names (biaoshi) it reads, a like pattern
    AuditShape shape;
    // per unit: the total line, the detail lines and the columns compared
    const char16_t *totalLine;
    QStringList detailLines;
    QList<int> columns;
    // per row: the lines left out, the total column and the columns of its parts
    QStringList skippedLines;
    int totalColumn;
    QList<int> partColumns;
};

QList<int> AuditColumnsFrom(int first, int last)
{
    QList<int> columns;
    for (int c = first; c <= last; ++c)
        columns << c;
    return columns;
}

const QList<AuditCheckDesign> &AuditDesigns()
{
    static const QList<AuditCheckDesign> designs = [] {
        const char16_t *balance = u"%事业%负债%";
        const char16_t *staff = u"%人员%";
        QStringList threeToTen;
        for (int line = 3; line <= 10; ++line)
            threeToTen << QString::number(line);
        const QList<int> staffColumns = AuditColumnsFrom(3, 9);
        const QList<int> staffAmounts = AuditColumnsFrom(4, 9);
        return QList<AuditCheckDesign>{
            {1, u"负债表中，流动资产总和应等于各明细项？是否复制到剪贴版？", balance, AuditShape::Differs, u"2", threeToTen,
             {3, 4}, {}, 0, {}},
            {2, u"行政人员应等于下面3个性质相加？是否复制到剪贴版？", staff, AuditShape::Differs, u"3", {u"4"_s, u"5"_s, u"6"_s},
             staffColumns, {}, 0, {}},
            // the tables tell no in-service line apart: it stands on the administrative line's parts
            {3, u"在职人员应等于行政人员+事业人员？是否复制到剪贴版？", staff, AuditShape::Differs, u"3", {u"4"_s, u"5"_s, u"6"_s},
             staffColumns, {}, 0, {}},
            {4, u"行政人员表中，经费自理小于应等于后面合计？是否复制到剪贴版？", staff, AuditShape::Rows, nullptr, {}, {},
             {u"1"_s}, 6, {7, 8, 9}},
            {5, u"行政人员表中，实有合计应等于一般预算+小计？是否复制到剪贴版？", staff, AuditShape::Rows, nullptr, {}, {},
             {u"1"_s, u"17"_s}, 4, {6, 5}},
            {6, u"行政人员表中，事业合计应等于财政补助+经费自理？是否复制到剪贴版？", staff, AuditShape::Differs, u"7",
             {u"8"_s, u"10"_s}, staffColumns, {}, 0, {}},
            {7, u"行政人员表中，离退休合计应等于离休+退休？是否复制到剪贴版？", staff, AuditShape::Differs, u"11",
             {u"12"_s, u"13"_s}, staffAmounts, {}, 0, {}},
            {8, u"行政人员表中，其他人员应大于工人+长期聘用？是否复制到剪贴版？", staff, AuditShape::TotalBelowDetails, u"14",
             {u"15"_s, u"16"_s}, staffAmounts, {}, 0, {}},
            {9, u"行政人员表中，机构数应等于行政+事业+其他？是否复制到剪贴版？", staff, AuditShape::Differs, u"2",
             {u"3"_s, u"7"_s, u"9"_s}, {12, 13}, {}, 0, {}},
            {10, u"行政人员表中，行政机构数应大于下面3项合计数？是否复制到剪贴版？", staff, AuditShape::TotalBelowDetails, u"3",
             {u"4"_s, u"5"_s, u"6"_s}, {12, 13}, {}, 0, {}},
        };
    }();
    return designs;
}

QString AuditFigure(int column, const QString &table = {})
{
    return FigureOrZeroSql((table.isEmpty() ? QString() : table + u"."_s) + u"a%1"_s.arg(column));
}

// "'3','4','5'": the line numbers, program text.
QString AuditLineList(const QStringList &lines)
{
    QStringList quoted;
    for (const QString &line : lines)
        quoted << db::Dialect::literal(line);
    return quoted.join(u","_s);
}

// The statement of a check over the date ("?") and the scope's condition.
QString AuditStatement(const AuditCheckDesign &c, const QString &scope)
{
    const QString from =
        u"from n_czb_gzbb where times=? and biaoshi like %1"_s.arg(db::Dialect::literal(QString::fromUtf16(c.tables)));
    if (c.shape == AuditShape::Rows) {
        QStringList parts;
        for (int column : c.partColumns)
            parts << AuditFigure(column);
        return u"select * %1 and trim(a2) not in (%2) and round_away(%3-%4,2)<>0%5 order by dwbm, biaoshi, pxl"_s.arg(
            from, AuditLineList(c.skippedLines), parts.join(u"+"_s), AuditFigure(c.totalColumn), scope);
    }
    const QString total = db::Dialect::literal(QString::fromUtf16(c.totalLine));
    const QString details = AuditLineList(c.detailLines);
    QStringList sums;
    QStringList found;
    for (int column : c.columns) {
        sums << u"sum(case when trim(a2)=%1 then %2 else 0 end) as t%3"_s.arg(total, AuditFigure(column)).arg(column)
             << u"sum(case when trim(a2) in (%1) then %2 else 0 end) as d%3"_s.arg(details, AuditFigure(column)).arg(column);
        const QString difference = u"round_away(g.t%1-g.d%1,2)"_s.arg(column);
        found << difference + (c.shape == AuditShape::Differs ? u"<>0"_s : u"<0"_s);
    }
    return u"select g.*, (select max(h.a1) from hzfmb h where h.dwdm=g.dwbm) as dwname from (select dwbm, biaoshi, %1 "
           u"%2 and trim(a2) in (%3,%4)%5 group by dwbm, biaoshi) g where %6 order by g.dwbm, g.biaoshi"_s.arg(
               sums.join(u", "_s), from, total, details, scope, found.join(u" or "_s));
}

// The rows of pxl `targets` of every enterprise table become the sums of its rows that `range`
// names (on b.pxl), each table of a unit and period on its own.
struct AuditEnterpriseTotal {
    const char16_t *targets;
    const char16_t *range;
};
constexpr AuditEnterpriseTotal kAuditEnterpriseTotals[] = {
    {u"2,21", u"((b.pxl>=3 and b.pxl<=16) or b.pxl=19 or b.pxl=20)"},
    {u"22,46", u"((b.pxl>=23 and b.pxl<=28) or (b.pxl>=33 and b.pxl<=44))"},
    {u"65", u"(b.pxl=21 or b.pxl=22)"},
};
constexpr auto kAuditEnterpriseTables = u"biaoshi like '企业%'";
constexpr auto kAuditCommaColumns = {3, 4, 7, 8};

int WriteAuditEnterpriseTotals(const db::Database &db, const SqlCondition &scope)
{
    int written = 0;
    for (const AuditEnterpriseTotal &t : kAuditEnterpriseTotals) {
        const QString sameTable = u"from n_czb_gzbb b where b.dwbm=n_czb_gzbb.dwbm and b.biaoshi=n_czb_gzbb.biaoshi "
                                  u"and b.times=n_czb_gzbb.times and "_s +
                                  QString::fromUtf16(t.range);
        QStringList sets;
        for (int column : {3, 4})
            sets << u"a%1=(select %2 %3)"_s.arg(column).arg(db.dialect().fixedText(u"sum(%1)"_s.arg(AuditFigure(column, u"b"_s)), 2),
                                                      sameTable);
        written += db.execute(u"update n_czb_gzbb set %1 where %2 and pxl in (%3) and exists (select 1 %4)%5"_s.arg(
                                  sets.join(u", "_s), QString::fromUtf16(kAuditEnterpriseTables), QString::fromUtf16(t.targets),
                                  sameTable, scope.text),
                              scope.params);
    }
    return written;
}

// The statement with its values written in where it binds them ("?" outside quoted text), for the
// operator to read and run again; never run so by the program.
QString AuditStatementWrittenOut(const QString &sql, const QVariantList &params)
{
    QString text;
    bool quoted = false;
    qsizetype next = 0;
    for (const QChar c : sql) {
        if (c == u'\'')
            quoted = !quoted;
        if (c == u'?' && !quoted && next < params.size())
            text += db::Dialect::literal(params.at(next++).toString());
        else
            text += c;
    }
    return text;
}

}  // namespace

QList<AuditCheck> AuditChecks()
{
    QList<AuditCheck> checks;
    for (const AuditCheckDesign &c : AuditDesigns())
        checks << AuditCheck{c.number, QString::fromUtf16(c.question)};
    return checks;
}

AuditResult AuditReportSets(const db::Database &db, const UnitScope &scope, const QString &reportDate)
{
    const QString date = CheckedDate(reportDate, {u"startdate"_s, u"报表日期"_s}, EmptyDate::Refused);
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    AuditResult result;
    {
        db::Transaction transaction(db, db::TransactionStart::Writing);
        // every table and period it rewrites waits for the saves of the units' tables, and they for it
        QStringList commas;
        for (int column : kAuditCommaColumns)
            commas << u"a%1 like '%,%'"_s.arg(column);
        const QList<QVariantMap> tables =
            db.rows(u"select distinct biaoshi, times from n_czb_gzbb where (%1 or %2)%3 order by biaoshi, times"_s.arg(
                        QString::fromUtf16(kAuditEnterpriseTables), commas.join(u" or "_s), inScope.text),
                    inScope.params);
        for (const QVariantMap &table : tables)
            LockRun(db, SetTableRun(table.value(u"biaoshi"_s).toString(), {}, table.value(u"times"_s).toString()));
        for (int column : kAuditCommaColumns)
            result.commasRemoved += db.execute(
                u"update n_czb_gzbb set a%1=replace(a%1, ',', '') where a%1 like '%,%'%2"_s.arg(column).arg(inScope.text),
                inScope.params);
        result.totalsWritten = WriteAuditEnterpriseTotals(db, inScope);
        transaction.commit();
    }
    for (const AuditCheckDesign &c : AuditDesigns()) {
        const QString statement = AuditStatement(c, inScope.text);
        const QVariantList params = QVariantList{date} + inScope.params;
        const QList<QVariantMap> rows = db.rows(statement, params);
        if (!rows.isEmpty())
            result.findings << AuditFinding{{c.number, QString::fromUtf16(c.question)},
                                            AuditStatementWrittenOut(statement, params), rows};
    }
    return result;
}

}  // namespace quorin::financereports
