/*
 * Moves rows between the database and folders of Paradox files in both directions. For a receipt,
 * the caller passes what ReadDeliveredUnit found to ReceiveDeliveredTables, which loads the files
 * into memory, deletes the unit's earlier rows and hands each file to AppendParadoxRows, with the
 * database changes sharing one transaction. For handing in, entries like those of ReportCopies go
 * to CopyReportTables, which builds each file with TableAsParadox. In both directions the schema
 * registry helps decide which columns take part, and the unit code ties rows to their owner.
 */
#include "transfer/logic/ParadoxTransfers.h"

#include <QDir>
#include <QFileInfo>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "office/ParadoxTable.h"
#include "transfer/logic/TransferTables.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

namespace {

QString paradoxText(const QVariant &v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The order in which a receipt deletes the unit's earlier rows.
QStringList DeletionOrder()
{
    // Kept apart from ReportedParadoxTables, which names the files to load, so the two must stay
    // in step: a received table absent here would keep the unit's earlier rows and gain the new
    // ones on top at each receipt.
    return {u"yq_cx"_s,     u"jg_cx"_s,     u"ndjc"_s,   u"newzichang"_s, u"newryb"_s,        u"mxlose"_s,
            u"class_10"_s,  u"dwtzqk6"_s,   u"sydwjrkx11"_s, u"sydwqkdb7"_s, u"sydwyhzkqcmxb"_s, u"sydwzkb0"_s,
            u"xz35j11"_s,   u"xz36j12"_s,   u"xz6j05"_s, u"xz7j06"_s,     u"xz8j07"_s,        u"yszcm8"_s};
}

office::ParadoxField FieldOf(const db::ColumnDef &c)
{
    office::ParadoxField f;
    f.name = c.name;
    switch (c.type) {
    case db::ColumnType::Identity:
    case db::ColumnType::Integer:
        f.type = office::ParadoxType::Long;
        break;
    case db::ColumnType::Float:
        f.type = office::ParadoxType::Number;
        break;
    // A type without a case of its own travels as text. A Text column of size 40 becomes Alpha 40,
    // one of size 300 is capped at 255, and a size of 0 or a non-text type also takes 255.
    default:
        f.type = office::ParadoxType::Alpha;
        f.length = c.type == db::ColumnType::Text && c.size > 0 ? qMin(c.size, 255) : 255;
        break;
    }
    return f;
}

}  // namespace

QString ParadoxFileOf(const QString &folder, const QString &table)
{
    const QDir dir(folder);
    // Names are compared one by one because a file system may tell case apart: table fmb is found
    // as FMB.DB or Fmb.db. The first match in the listing wins.
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files))
        if (f.fileName().compare(table + u".db"_s, Qt::CaseInsensitive) == 0)
            return f.absoluteFilePath();
    return {};
}

office::ParadoxTable TableAsParadox(const db::Database &db, const QString &table, const QString &condition,
                                    const QVariantList &params)
{
    // Must come first: the name is joined into the SQL text below, and def is used without a null
    // test.
    db::requireKnown(table);
    const db::TableDef *def = db::SchemaRegistry::instance().find(table);
    office::ParadoxTable out;
    QStringList columns;
    for (const QString &c : db.columns(table)) {
        const db::ColumnDef *col = def->column(c);
        // Blobs and columns the registry does not define are left out. The field list and the
        // column list grow together, so index i means the same column in the header, the query and
        // each row.
        if (!col || col->type == db::ColumnType::Blob)
            continue;
        out.fields << FieldOf(*col);
        columns << c;
    }
    // The condition is joined on as it stands, so it has to begin with a blank, as " where dwbm=?"
    // does; an empty one selects the whole table.
    QSqlQuery rows = db.exec(u"select "_s + columns.join(QLatin1Char(',')) + u" from "_s + table + condition, params);
    while (rows.next()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant v = rows.value(i);
            if (v.isNull())
                row << QVariant();
            else if (out.fields[i].type == office::ParadoxType::Long)
                row << v.toInt();
            else if (out.fields[i].type == office::ParadoxType::Number)
                row << v.toDouble();
            else
                row << v.toString();
        }
        out.rows << row;
    }
    return out;
}

int AppendParadoxRows(const db::Database &db, const QString &table, const office::ParadoxTable &file, const QVariantMap &fixed)
{
    db::requireKnown(table);
    const db::TableDef *def = db::SchemaRegistry::instance().find(table);
    const QStringList fileColumns = file.columnNames();
    QStringList columns;
    QList<int> from;   // the file's field of each column, -1 for a fixed value
    // Pairs each database column with its source. With file fields DWBM and A1, table columns id
    // (Identity), dwbm, a1 and bz, and a fixed dwbm, columns becomes dwbm, a1 and from becomes -1,
    // 1; bz stays out of the insert.
    for (const QString &c : db.columns(table)) {
        const db::ColumnDef *col = def->column(c);
        if (col && col->type == db::ColumnType::Identity)
            continue;
        // Tested before the file's fields, so a fixed value wins and is written even when the file
        // lacks the column. This lookup is case-sensitive: keys must be spelled as db.columns
        // returns them.
        if (fixed.contains(c)) {
            columns << c;
            from << -1;
            continue;
        }
        for (int i = 0; i < fileColumns.size(); ++i)
            if (fileColumns[i].compare(c, Qt::CaseInsensitive) == 0) {
                columns << c;
                from << i;
                break;
            }
    }
    if (columns.isEmpty())
        return 0;
    db::BatchInsert batch = db.batchInsert(table, columns);
    qint64 rowNumber = 0;
    for (const QVariantList &row : file.rows) {
        QVariantList values;
        // A row shorter than the field list gives a null value here, because QList::value accepts
        // an index past the end.
        for (int i = 0; i < columns.size(); ++i)
            values << (from[i] < 0 ? fixed.value(columns[i]) : row.value(from[i]));
        // another unit's rows: each value fits its column here, or the receipt stops naming it
        CheckReceivedRow(table, columns, values, {table, ++rowNumber});
        batch.add(values);
    }
    return batch.finish();
}

DeliveredUnit ReadDeliveredUnit(const QString &folder)
{
    const QString refused = u"你选择的文件路径有误，或上报文件已被破坏!"_s;
    const QString path = ParadoxFileOf(folder, u"fmb"_s);
    if (path.isEmpty())
        throw Refusal(refused);
    office::ParadoxTable fmb;
    try {
        fmb = office::ParadoxTable::read(path);
    } catch (const office::OfficeError &) {
        throw Refusal(refused);
    }
    DeliveredUnit unit;
    if (fmb.rows.isEmpty())
        return unit;   // the unit code stays empty: the receipt refuses it
    const QStringList names = fmb.columnNames();
    const auto value = [&](const QString &column) {
        // A column the cover table lacks reads as an empty string, so a missing dwdm ends like an
        // empty table, with an empty unit code.
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(column, Qt::CaseInsensitive) == 0)
                return paradoxText(fmb.rows.first().value(i));
        return QString();
    };
    unit.code = value(u"dwdm"_s);
    unit.name = value(u"a1"_s);
    unit.upperCode = value(u"updwdm"_s);
    return unit;
}

ReceiveResult ReceiveDeliveredTables(const db::Database &db, const UnitScope &scope, const QString &folder,
                                     const DeliveredUnit &unit, const std::function<void(const QString &)> &progress)
{
    if (unit.code.trimmed().isEmpty())
        throw Refusal(u"你选择的上报文件已被破坏或文件信息不全，请重新上报!"_s);
    // Checked before any file is opened, because this code later selects the rows to delete.
    scope.require(unit.code.trimmed());
    // Every file is read before anything is deleted: a damaged one stops the receipt whole.
    ReceiveResult result;
    QList<QPair<QString, office::ParadoxTable>> files;
    for (const QString &table : ReportedParadoxTables()) {
        const QString path = ParadoxFileOf(folder, table);
        if (path.isEmpty()) {
            // A table without a file does not stop the receipt. If DeletionOrder lists it, its
            // earlier rows are still deleted and the unit is left with none there.
            result.missing << table;
            continue;
        }
        try {
            files << qMakePair(table, office::ParadoxTable::read(path));
        } catch (const office::OfficeError &e) {
            throw Refusal(e.message());
        }
    }
    // The delivered rows carry the unit's identity; the folder itself is left as delivered.
    const QVariantMap identity{{u"dwbm"_s, unit.code.trimmed()}, {u"dwname"_s, unit.name}, {u"updwdm"_s, unit.upperCode}};
    db::Transaction tx(db, db::TransactionStart::Writing);
    // a second copy of the unit at once waits, then replaces these rows instead of adding to them
    LockRun(db, {u"Paradox"_s, {unit.code.trimmed()}, {}});
    // Earlier rows of the unit go by its code only: a unit of the same name elsewhere keeps its rows.
    for (const QString &table : DeletionOrder()) {
        db::requireKnown(table, u"dwbm"_s);
        db.execute(u"delete from "_s + table + u" where dwbm=?"_s, {unit.code.trimmed()});
    }
    for (const auto &[table, file] : files) {
        if (progress)
            progress(u" 正在拷贝 "_s + QFileInfo(ParadoxFileOf(folder, table)).fileName() + u" 表,请稍候..."_s);
        // The identity overrides the unit columns the file holds, so a dwbm column receives the
        // same code the deletes used. A table lacking one of the three columns just goes without
        // it.
        result.rows += AppendParadoxRows(db, table, file, identity);
    }
    tx.commit();
    return result;
}

QList<ReportCopy> ReportCopies()
{
    // Table and file names can differ: rows of gz16tj go to gz11tj.db. CheckBox7 stands between
    // CheckBox4 and CheckBox5, so look an entry up by its box, not by its position.
    return {
        {u"CheckBox1"_s, u"固定资产十一类统计表"_s, u"gz16tj"_s, u"gz11tj.db"_s},
        {u"CheckBox2"_s, u"固定资产十一类增减表"_s, u"gz16zj"_s, u"gz11zj.db"_s},
        {u"CheckBox3"_s, u"固定资产六类增减表"_s, u"gz6zj"_s, u"gz6zj.db"_s},
        {u"CheckBox4"_s, u"固定资产清查表"_s, u"zcqc"_s, u"zcqc.db"_s},
        {u"CheckBox7"_s, u"固定资产变动表"_s, u"gzbdb"_s, u"gzbdb.db"_s},
        {u"CheckBox5"_s, u"预算单位四类统计表"_s, u"gz4tj"_s, u"gz4tj.db"_s},
        {u"CheckBox6"_s, u"预算单位四类增减表"_s, u"gz4zj"_s, u"gz4zj.db"_s},
        {u"CheckBox8"_s, u"产权登记"_s, u"ndjc"_s, u"ndjc.db"_s},
        {u"CheckBox9"_s, u"资产基本情况表"_s, u"gdzcqkb"_s, u"gdzcqkb.db"_s},
        {u"CheckBox10"_s, u"资产负债表"_s, u"zichang"_s, u"zichang.db"_s},
        {u"CheckBox11"_s, u"国有资产处置情况明细表"_s, u"mxlose"_s, u"mxlose.db"_s},
        {u"CheckBox12"_s, u"国有资产管理信息统计表"_s, u"gyzcgl"_s, u"gyzcgl.db"_s},
    };
}

void CopyReportTables(const db::Database &db, const UnitScope &scope, const QString &folder,
                      const QList<ReportCopy> &chosen, const std::function<void(const QString &)> &progress)
{
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        throw Refusal(u"请选择目标路径！"_s);
    const QString unit = scope.requireCurrent();
    for (const ReportCopy &copy : chosen) {
        if (progress)
            progress(u" 正在拷贝 "_s + copy.file + u" 表,请稍候..."_s);
        // The unit hands in its own rows of the result table, which other units' rows share.
        const office::ParadoxTable file = TableAsParadox(db, copy.table, u" where dwbm=?"_s, {unit});
        // Files are written one after another, so an exception midway leaves the earlier ones in
        // the folder.
        file.write(QDir(folder).filePath(copy.file));
    }
}

}  // namespace quorin::transfer
