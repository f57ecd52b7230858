// The report package's table refilled from its template: the template's fields by position, the
// public institutions' template when chosen, and a template that cannot be read leaving the table
// as it was.

#include <QDir>

#include "DalventWorld.h"
#include "SeedReports.h"
#include "core/db/Database.h"
#include "dalvent/logic/PackageDb.h"
#include "dalvent/logic/ReportImport.h"
#include "office/OfficeError.h"
#include "office/ParadoxTable.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

namespace {

class ReportRefill : public DalventWorld {};

// A template whose fields are named otherwise than the table's columns, with one row.
void writeTemplate(const QString &path, const QString &unit)
{
    office::ParadoxTable table;
    QVariantList row;
    for (int i = 0; i < kReportCells; ++i) {
        const bool number = IsReportNumberColumn(i);
        table.fields << office::ParadoxField{u"f%1"_s.arg(i + 1),
                                             number ? office::ParadoxType::Number : office::ParadoxType::Alpha, 20};
        row << (number ? QVariant(double(i)) : QVariant(i == 0 ? unit : u"t%1"_s.arg(i)));
    }
    table.rows << row;
    table.write(path);
}

}  // namespace

TEST_F(ReportRefill, TemplateByPosition)
{
    RequirePackage();
    const db::Database reports = OpenPackage(ReportSource(), ReportPackageTables());
    PutReportRows(package(), {ReportRowOf(u"OLD"_s, 1, 6, 16, {})});
    const auto units = [this] {
        QStringList found;
        for (const QVariantMap &row : package().rows(u"select unitid, str2, num2 from gyqcuser.y2007floatreportdata"_s))
            found << row.value(u"unitid"_s).toString() + u'/' + row.value(u"str2"_s).toString() + u'/'
                         + QString::number(row.value(u"num2"_s).toDouble());
        return found;
    };
    const QString folder = dir();
    writeTemplate(QDir(folder).filePath(u"Y2007FloatReportDatasy.DB"_s), u"INSTITUTION"_s);

    // the administrative units' template is missing: the table keeps its rows
    EXPECT_THROW(RefillReportTable(reports, ReportTemplatePath(folder, false)), office::OfficeError);
    EXPECT_EQ(units(), QStringList{u"OLD//0"_s});

    EXPECT_EQ(RefillReportTable(reports, ReportTemplatePath(folder, true)), 1);
    // str2 is the 13th field, num2 the 14th
    EXPECT_EQ(units(), QStringList{u"INSTITUTION/t12/13"_s});
}

}  // namespace quorin::dalvent::test
