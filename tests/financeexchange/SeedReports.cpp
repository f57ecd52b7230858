// The world's report rows: balance sheets, personnel and finance report tables, the position
// dictionary, table templates and disposals.
#include "SeedReports.h"

#include <QDir>
#include <QFile>

#include "AssetsDb.h"
#include "core/data/AssetKinds.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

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
        for (qsizetype c = 0; c < rows.at(k).size(); ++c)
            row.insert(u"a%1"_s.arg(c + 1), rows.at(k).at(c));
        assets::test::InsertRow(db, u"n_czb_gzbb"_s, row);
    }
}

void SeedReportSheetRow(const db::Database &db, const QString &unit, const QString &day, const QString &code, int row,
                        const QList<QPair<int, QVariant>> &cells)
{
    QVariantMap values{{u"dwbm"_s, unit}, {u"times"_s, day}, {u"biaoshi"_s, code}, {u"pxl"_s, row}};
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
    QFile file(QDir(folder).filePath(u"ZCGL_TB%1表样.data"_s.arg(table)));
    if (file.open(QIODevice::WriteOnly))
        file.write(firstLine + "\r\n");
}

void SeedDisposal(const db::Database &db, const SeededDisposal &disposal)
{
    const AssetKind &kind = KindOf(disposal.kind);
    const AssetDisposals &d = kind.disposals;
    QVariantMap row{{d.rowKey, disposal.number},
                    {d.identifierColumn, disposal.guid},
                    {d.unitColumn, disposal.unit},
                    {d.value, disposal.value},
                    {kind.exchange.disposalDate, disposal.day},
                    {kind.exchange.disposalRemark, disposal.remark}};
    if (!kind.exchange.disposalDepartment.isEmpty())
        row.insert(kind.exchange.disposalDepartment, disposal.department);
    if (!d.elevenClassColumn.isEmpty())
        row.insert(d.elevenClassColumn, disposal.sortCode);
    if (!d.kindColumn.isEmpty())
        row.insert(d.kindColumn, d.kindValue);
    assets::test::InsertRow(db, d.table, row);
}

}  // namespace quorin::financeexchange::test
