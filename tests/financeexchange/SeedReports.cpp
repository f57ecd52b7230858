// The world's report rows: balance sheets, personnel and finance report tables, the position
// dictionary, table templates and disposals.
#include "SeedReports.h"

#include <QDir>
#include <QFile>

#include "AssetsDb.h"
#include "core/data/AssetKinds.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

// Fills the report tables that the finance tests read. Each seeder turns its arguments into a map
// from column name to value and passes it to InsertRow, so a column left out of the map is left
// out of the insert. SeedWorldReports clears the three report tables, then calls the sheet, report
// cell and dictionary seeders and writes the template files. Disposals stand apart:
// SeedDisposalRow takes its table and column names from the kind's description, and neither the
// clearing nor the world's seeding touches them.
void ClearReportRows(const db::Database &db)
{
    for (const char *table : {"n_czb_gzbb", "n_czb_hzbb", "dict_tb_hxjq"})
        db.execute(u"delete from "_s + QLatin1String(table));
}

void SeedSheetRows(const db::Database &db, const QString &title, const QString &unit, const QString &day,
                   const QList<QStringList> &rows, const QString &guid, int firstRow)
{
    for (qsizetype k = 0; k < rows.size(); ++k) {
        QVariantMap row{{u"biaoshi"_s, title}, {u"times"_s, day}, {u"dwbm"_s, unit}, {u"pxl"_s, firstRow + int(k)},
                        {u"vrk_guid"_s, guid}};
        // Cells count from 0 and columns from 1, so the cell at index 2 goes to a3. Rows may
        // differ in length, as each fills just as many columns as it has cells.
        for (qsizetype c = 0; c < rows.at(k).size(); ++c)
            row.insert(u"a%1"_s.arg(c + 1), rows.at(k).at(c));
        assets::test::InsertRow(db, u"n_czb_gzbb"_s, row);
    }
}

void SeedReportSheetRow(const db::Database &db, const QString &unit, const QString &day, const QString &code, int row,
                        const QList<QPair<int, QVariant>> &cells)
{
    QVariantMap values{{u"dwbm"_s, unit}, {u"times"_s, day}, {u"biaoshi"_s, code}, {u"pxl"_s, row}};
    // The cells may be sparse and in any order, since each pair brings its own column number: {3,
    // 120.5} fills f3 alone.
    for (const auto &cell : cells)
        values.insert(u"f%1"_s.arg(cell.first), cell.second);
    assets::test::InsertRow(db, u"n_czb_hzbb"_s, values);
}

void SeedDictionaryRow(const db::Database &db, const QString &table, const QString &field, const QString &sheet,
                       int column, int row)
{
    assets::test::InsertRow(db, u"dict_tb_hxjq"_s,
                            {{u"f_jqtablename"_s, table}, {u"f_jqfieldname"_s, field}, {u"f_sheetid"_s, sheet},
                             {u"f_colnum"_s, column}, {u"f_rownum"_s, row}});
}

void WriteReportTemplate(const QString &folder, int table, const QByteArray &firstLine)
{
    // QFile creates no folders, so the folder must exist beforehand. The bytes go out as given,
    // with no conversion, and the caller leaves out the line end.
    QFile file(QDir(folder).filePath(u"ZCGL_TB%1表样.data"_s.arg(table)));
    if (file.open(QIODevice::WriteOnly))
        file.write(firstLine + "\r\n");
}

void SeedDisposalRow(const db::Database &db, const SeededDisposal &disposal)
{
    const AssetKind &kind = KindOf(disposal.kind);
    const AssetDisposals &d = kind.disposals;
    QVariantMap row{{d.rowKey, disposal.number},
                    {d.identifierColumn, disposal.guid},
                    {d.unitColumn, disposal.unit},
                    {d.value, disposal.value},
                    {kind.exchange.disposalDate, disposal.day},
                    {kind.exchange.disposalRemark, disposal.remark}};
    // An empty column name means that the kind's description has no such column. It must stay out
    // of the map, or the insert would name a column without a name.
    if (!kind.exchange.disposalDepartment.isEmpty())
        row.insert(kind.exchange.disposalDepartment, disposal.department);
    if (!d.elevenClassColumn.isEmpty())
        row.insert(d.elevenClassColumn, disposal.sortCode);
    if (!d.kindColumn.isEmpty())
        row.insert(d.kindColumn, d.kindValue);
    assets::test::InsertRow(db, d.table, row);
}

void SeedWorldReports(const db::Database &db, const QString &templateFolder)
{
    ClearReportRows(db);
    // row k of a sheet: column c holds k*100+c, the first row's third column a figure with its
    // trailing zero
    const auto sheet = [](int rows, int columns) {
        QList<QStringList> out;
        for (int k = 1; k <= rows; ++k) {
            QStringList row;
            for (int c = 1; c <= columns; ++c)
                row << QString::number(k * 100 + c);
            out << row;
        }
        // Text replaces 101 here, so the first row reads 项目, 102, 1234.50, 104 and so on. A sheet
        // needs at least one row and three columns for these two assignments.
        out[0][0] = u"项目"_s;
        out[0][2] = u"1234.50"_s;
        return out;
    };
    SeedSheetRows(db, u"行政资产负债表"_s, u"U1"_s, kWorldBaseDate, sheet(19, 8), u"B1000000000000000000000000000001"_s);
    SeedSheetRows(db, u"事业单位资产负债表"_s, u"U2"_s, kWorldBaseDate, sheet(27, 8),
                  u"B2000000000000000000000000000002"_s);
    SeedSheetRows(db, u"机构人员情况表"_s, u"U2"_s, kWorldBaseDate, sheet(18, 13), u"P2000000000000000000000000000002"_s);

    SeedReportSheetRow(db, u"U1"_s, kWorldBaseDate, u"Z1-1"_s, 7, {{3, 120.5}});
    SeedReportSheetRow(db, u"U1"_s, kWorldBaseDate, u"Z1-2"_s, 8, {{1, 12.0}});
    SeedReportSheetRow(db, u"U2"_s, kWorldBaseDate, u"Z2-3"_s, 9, {{5, 88.0}});
    // The column numbers 3, 5 and 1 match the cells f3, f5 and f1 filled above.
    SeedDictionaryRow(db, u"zcgl_tb74"_s, u"FD_1"_s, u"BasicQK_XZ"_s, 3, 1);
    SeedDictionaryRow(db, u"zcgl_tb74"_s, u"FD_2"_s, u"Asset_SY"_s, 5, 2);
    SeedDictionaryRow(db, u"zcgl_tb75"_s, u"FD_1"_s, u"OrgRY_XZ"_s, 1, 1);

    QDir().mkpath(templateFolder);
    // The dictionary places just FD_1 and FD_2 of this table; FD_221 to FD_230 stand in the header
    // without a dictionary row.
    WriteReportTemplate(templateFolder, 74,
                        "ZT\tND\tBB\tGUID\tFD_1\tFD_2\tFD_221\tFD_222\tFD_223\tFD_224\tFD_225\tFD_226\tFD_227\tFD_228\t"
                        "FD_229\tFD_230\t");
    for (int table = 75; table <= 83; ++table)
        WriteReportTemplate(templateFolder, table, "ZT\tND\tBB\tGUID\tFD_1\tFD_2\t");
}

}  // namespace quorin::financeexchange::test
