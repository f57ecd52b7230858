/*
 * The package's data table is filled here from one of two sources, the export texts or a template
 * table. Either way all rows are gathered in memory first and one shared routine then swaps them
 * for the stored ones, so a source that fails while being read leaves the table alone. After a
 * text import the stored rows are converted into cards for the target database; the template path
 * ends with the swap.
 */
#include "dalvent/logic/ReportImport.h"

#include <QDir>
#include <QFileInfo>

#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/db/Database.h"
#include "office/OfficeError.h"
#include "office/ParadoxTable.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

RunKey ReportFillRun()
{
    return {u"清查报表数据填充"_s, {}, {}};
}

namespace {

// Replaces every row of the package's data table, in one transaction of the package. One fill at
// a time: a second workstation's delete would not see the rows the first is inserting and would
// leave both fills in the table, every row twice.
void replaceReportRows(const db::Database &package, const QList<QVariantList> &rows)
{
    db::Transaction transaction(package, db::TransactionStart::Writing);
    LockRun(package, ReportFillRun());
    package.execute(u"delete from %1"_s.arg(ReportTableName()));
    db::BatchInsert batch = package.batchInsert(ReportTableName(), ReportColumns());
    for (const QVariantList &row : rows)
        batch.add(row);
    batch.finish();
    transaction.commit();
}

}  // namespace

ReportImportResult ImportReportTexts(const db::Database &package, const db::Database &target, const Session &session,
                                     const ReportImportRequest &request)
{
    const ReportTexts texts = ReadReportTexts(request.files);
    // An empty result must stop here, because the swap begins with a delete and would leave the
    // table empty.
    if (texts.rows.isEmpty()) {
        QString message = u"所选文件夹中没有可导入的报表数据，报表数据未改变。"_s;
        if (!texts.skipped.isEmpty())
            message += u"\n未能读取的行：%1"_s.arg(texts.skipped.size());
        throw Refusal(message);
    }
    QList<QVariantList> rows;
    rows.reserve(texts.rows.size());
    for (const ReportRow &row : texts.rows)
        rows << row.cells;
    replaceReportRows(package, rows);

    ReportImportResult result;
    result.rows = static_cast<int>(rows.size());
    result.skipped = texts.skipped;
    // The swap is already committed at this point, so a failed conversion leaves the new rows in
    // the package table. Target comes before package in this call, the reverse of this function's
    // own order, and both have the same type.
    result.cards = ConvertReportCards(target, package, session, request.cards);
    return result;
}

QString ReportTemplatePath(const QString &folder, bool institution)
{
    const QString name = institution ? u"Y2007FloatReportDatasy"_s : u"Y2007FloatReportData"_s;
    // QDir's name filters ignore case by default, so .db and .DB are both found. Without a match
    // the .DB path is returned although no such file was seen.
    const QDir dir(folder);
    // the extension in whatever case the template carries it
    for (const QString &file : dir.entryList({name + u".db"_s}, QDir::Files))
        return dir.filePath(file);
    return dir.filePath(name + u".DB"_s);
}

int RefillReportTable(const db::Database &package, const QString &templatePath)
{
    const office::ParadoxTable table = office::ParadoxTable::read(templatePath);
    // 110 fields are enough because the last column, the memo, may be missing; the padding below
    // then makes it null. Fields past the 111th are cut off.
    if (table.fields.size() < kReportCells - 1)
        throw office::OfficeError(u"模板表的字段不足%1个：%2"_s.arg(kReportCells - 1).arg(
            QFileInfo(templatePath).fileName()));
    QList<QVariantList> rows;
    rows.reserve(table.rows.size());
    for (const QVariantList &record : table.rows) {
        QVariantList row = record.mid(0, kReportCells);
        while (row.size() < kReportCells)
            row << QVariant();
        rows << row;
    }
    replaceReportRows(package, rows);
    return static_cast<int>(rows.size());
}

}  // namespace quorin::dalvent
