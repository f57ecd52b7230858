/*
 * Carries a books result table from computed rows to a printed page. Rows are first stored as a
 * run of a scratch table, then read back by that run in xh order and laid out with the shared
 * check-table layout. The ScratchRun links the steps: the document shows what was written under
 * the run it is given.
 */
#include "assets/books/logic/BookReports.h"

#include "core/data/Units.h"
#include "core/db/Database.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

QString BookTableFamilies()
{
    return u"DejaVu Serif,Noto Serif CJK SC"_s;
}

void WriteResultRun(const db::Database &db, const Session &session, const QString &table, const QStringList &fields,
                    const QList<QVariantMap> &rows, ScratchRun &run)
{
    // Values follow the order of fields, and a field absent from a row gives a null QVariant, so
    // later values keep their columns.
    QList<QVariantList> written;
    for (const QVariantMap &row : rows) {
        QVariantList values;
        for (const QString &field : fields)
            values << row.value(field);
        written << values;
    }
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const ScratchRun filled = StartScratchRun(db, table, session, run);
    AppendRows(db, filled, fields, written);
    transaction.commit();
    // Assigned after the commit, so an exception earlier leaves the caller's run unchanged.
    run = filled;
}

ListQuery ResultRunList(const QString &table, const QStringList &fields, const ScratchRun &run)
{
    const SqlCondition mine = run.rows();
    // The 1=1 lets the run's condition be appended as a further term.
    return {u"select "_s + fields.join(u", "_s) + u" from "_s + table + u" where 1=1"_s + mine.text + u" order by xh"_s,
            mine.params};
}

report::ReportLayout BookTableLayout(const BookTableDesign &book, const QString &unitLine)
{
    // Works on a copy, whose families replace any the caller set.
    BookTableDesign design = book;
    design.families = BookTableFamilies();
    return assets::CheckTableLayout(design, unitLine);
}

report::LaidOutDocument BookTableDocument(const db::Database &db, const QString &table, const BookTableDesign &design,
                                          const ScratchRun &run, const QString &unitCode)
{
    const QList<QVariantMap> rows = ResultRunList(table, design.fields, run).rows(db);
    if (rows.isEmpty())
        return {};
    // the page names the unit whose clerk counted the books, not the database's own unit
    return report::layoutReport(BookTableLayout(design, PrintedUnitOf(db, unitCode).line()),
                                report::ReportTable::fromMaps(rows, design.fields));
}

}  // namespace quorin::books
