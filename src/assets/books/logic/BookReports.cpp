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
    run = filled;
}

ListQuery ResultRunList(const QString &table, const QStringList &fields, const ScratchRun &run)
{
    const SqlCondition mine = run.rows();
    return {u"select "_s + fields.join(u", "_s) + u" from "_s + table + u" where 1=1"_s + mine.text + u" order by xh"_s,
            mine.params};
}

report::ReportLayout BookTableLayout(const BookTableDesign &book, const QString &unitLine)
{
    report::TableDesign design;
    design.title = book.title;
    design.unitLeft = unitLine;
    design.unitRight = book.rightLine;
    design.family = BookTableFamilies();
    design.paper.size = QPageSize::A3;
    design.paper.orientation = QPageLayout::Portrait;
    design.paper.margins = book.margins;
    design.headerRowHeight = book.headerRowHeight;
    design.footerCenter.clear();
    const double figureWidth = (design.paper.contentWidth() - book.labelWidth) / (book.fields.size() - 1);
    for (int i = 0; i < book.fields.size(); ++i)
        design.columns << report::tableColumn(book.heads.value(i), book.fields.at(i), i == 0 ? book.labelWidth : figureWidth,
                                              i == 0 ? Qt::AlignLeft : Qt::AlignRight);
    report::ReportLayout layout = report::tableReport(design);
    // figures of any size fit their cells; headings break where they are written to
    for (report::Element &cell : layout.detail.elements)
        cell.shrunk();
    for (report::Element &cell : layout.columnHeader.elements)
        cell.wrapped();

    const double width = layout.paper.contentWidth();
    const double y = layout.summary.height + 3;
    layout.summary.height = y + 8;
    const double step = width / qMax(1, int(book.signatures.size()));
    for (int i = 0; i < book.signatures.size(); ++i)
        layout.summary.add(report::Element::label({i * step, y, step, 7}, book.signatures.at(i))
                               .withFont(design.fontSize)
                               .withFamily(BookTableFamilies()));
    return layout;
}

report::LaidOutDocument BookTableDocument(const db::Database &db, const QString &table, const BookTableDesign &design,
                                          const ScratchRun &run)
{
    const QList<QVariantMap> rows = ResultRunList(table, design.fields, run).rows(db);
    if (rows.isEmpty())
        return {};
    // the tables cover every unit of the database: the page names the unit the database is
    return report::layoutReport(BookTableLayout(design, PrintedUnitOf(db, QString()).line()),
                                report::ReportTable::fromMaps(rows, design.fields));
}

}  // namespace quorin::books
