#include "assets/books/logic/BookReports.h"

#include "core/data/Units.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

QString BookTableFamilies()
{
    return u"DejaVu Serif,Noto Serif CJK SC"_s;
}

QString BookTableUnitLine(const db::Database &db)
{
    // the tables cover every unit of the database: the page names the unit the database is
    return PrintedUnitOf(db, QString()).line();
}

void AddSignatureLine(report::ReportLayout &layout, const QStringList &texts, double fontSize)
{
    const double width = layout.paper.contentWidth();
    const double y = layout.summary.height + 3;
    layout.summary.height = y + 8;
    const double step = width / texts.size();
    for (int i = 0; i < texts.size(); ++i) {
        layout.summary.add(report::Element::label({i * step, y, step, 7}, texts.at(i))
                               .withFont(fontSize)
                               .withFamily(BookTableFamilies()));
    }
}

}  // namespace quorin::books
