#include "summary/logic/QuickReportStore.h"

#include <QDir>
#include <QFileInfo>

#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

// The store's tables, declared once here for every writer.
const db::SchemaRegistry &StoreSchema()
{
    static const db::SchemaRegistry schema = [] {
        db::SchemaRegistry r;
        r.table(QString::fromLatin1(kQuickReportLandTable),
                u"id:id, gdname:v200, groundadd:v200, ifcq:v10, groundcard:v100, bulidhouse:f, usearea:f, proportion:f,"
                u"ifinput:v10, groundcost:f, remark:v200, comid:v50, bzdw:v200, updwdm:v50, type:v20, bddata:v20,"
                u"nd:v10, jd:v20"_s,
                u"quickreport"_s);
        r.table(QString::fromLatin1(kQuickReportChangeTable),
                u"id:id, sj:v20, type:v20, classify:v20, code:v50, name:v200, classifyno:v50, specify:v200, num:f,"
                u"oldtotal:f, newtotal:f, total:f, memo:t, dwbm:v50, dwname:v200, updwdm:v50, nd:v10, jd:v20"_s,
                u"quickreport"_s);
        // the three detail sheets a unit hands over for its quarter: the basic-situation table,
        // the increase detail account and the disposal detail account
        QString basic = u"id:id, biao:v100, bumen:v200, tb_date:v20"_s;
        for (const QString &c : QuickReportBasicValueColumns())
            basic += u", "_s + c + u":f"_s;
        r.table(QString::fromLatin1(kQuickReportBasicTable),
                basic + u", dwbm:v50, dwname:v200, updwdm:v50, nd:v10, jd:v20"_s, u"quickreport"_s);
        r.table(QString::fromLatin1(kQuickReportIncreaseTable),
                u"id:id, lb:v20, classify:v100, code:v50, name:v250, num:i, total:f, djdate:v20, office:v100,"
                u"specify:v200, abstract:v200, dwbm:v50, dwname:v200, updwdm:v50, nd:v10, jd:v20, bz:v50"_s,
                u"quickreport"_s);
        r.table(QString::fromLatin1(kQuickReportDisposalTable),
                u"id:id, classifyno:v50, aclassifyno:v50, aname:v250, abuydate:v20, nuseyear:i, nnum:f, nprice:f,"
                u"astyle:v50, adepartment:v200, acivil:v200, aremark:v250, dwbm:v50, dwname:v200, updwdm:v50,"
                u"nd:v10, jd:v20"_s,
                u"quickreport"_s);
        return r;
    }();
    return schema;
}

}  // namespace

QStringList QuickReportBasicValueColumns()
{
    QStringList columns{u"gtzcbd"_s, u"bd2"_s, u"bd3"_s, u"bd4"_s, u"bd5"_s, u"bd6"_s, u"gtzcfl"_s,
                        u"fl9"_s,    u"fl10"_s, u"fl11"_s};
    for (int i = 14; i <= 30; ++i)
        columns << u"fl%1"_s.arg(i);
    columns << u"fw"_s;
    for (int i = 35; i <= 38; ++i)
        columns << u"fw%1"_s.arg(i);
    columns << u"twgl"_s;
    for (int i = 40; i <= 45; ++i)
        columns << u"tw%1"_s.arg(i);
    columns << u"wfmj"_s;
    for (int i = 47; i <= 51; ++i)
        columns << u"wf%1"_s.arg(i);
    columns << u"fg"_s << u"twcl"_s;
    for (int i = 61; i <= 64; ++i)
        columns << u"cl%1"_s.arg(i);
    columns << u"bs"_s;
    for (int i = 1; i <= 5; ++i)
        columns << u"b%1"_s.arg(i);
    columns << u"ss"_s << u"zysl"_s << u"cl65"_s << u"fwkz"_s;
    for (int i : {70, 71, 72, 74, 75, 76, 78, 79, 80, 82, 83, 85, 86, 87})
        columns << u"kz%1"_s.arg(i);
    return columns;
}

QStringList QuickReportStoreColumns(const QString &table)
{
    QStringList names;
    if (const db::TableDef *def = StoreSchema().find(table))
        for (const db::ColumnDef &c : def->columns)
            names << c.name;
    return names;
}

QStringList QuickReportQuarterTexts()
{
    return {u"第一季度"_s, u"第二季度"_s, u"第三季度"_s, u"第四季度"_s};
}

QString CheckedQuickReportYear(const QString &yearText, const QString &quarter)
{
    const QString year = yearText.trimmed().left(4);
    bool isYear = false;
    year.toInt(&isYear);
    if (year.size() != 4 || !isYear)
        throw Refusal(u"请选择年度！"_s, u"nd"_s);
    if (!QuickReportQuarterTexts().contains(quarter))
        throw Refusal(u"请选择季度！"_s, u"jd"_s);
    return year;
}

QString QuickReportFolder()
{
    const QString folder = ReadIniStr({}, u"快报"_s, u"国资年报目录"_s).trimmed();
    return folder.isEmpty() ? u"F:\\国资年报"_s : folder;
}

QString QuickReportStoreFile(const QString &folder)
{
    return QDir(folder).filePath(u"国资快报.db"_s);
}

db::Database OpenQuickReportStore(const QString &folder)
{
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        throw Refusal(u"快报数据目录不存在：%1"_s.arg(QDir::toNativeSeparators(folder)));
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = QuickReportStoreFile(folder);
    db::Database store = db::Database::open(config);
    const QStringList failures = StoreSchema().ensureSchema(store);
    if (!failures.isEmpty()) {
        store.close();
        throw db::DbError(failures.join(u"\n"_s));
    }
    return store;
}

int ReplaceQuickReportRows(const QString &folder, const QuickReportRows &rows)
{
    const db::TableDef *table = StoreSchema().find(rows.table);
    if (!table || !table->column(rows.unitColumn))
        throw db::DbError(u"快报数据表未知：%1"_s.arg(rows.table));
    for (const QString &c : rows.columns)
        if (!table->column(c.toLower()))
            throw db::DbError(u"快报数据表%1没有字段%2"_s.arg(rows.table, c));
    db::Database store = OpenQuickReportStore(folder);
    try {
        db::Transaction tx(store, db::TransactionStart::Writing);
        store.execute(u"delete from %1 where %2=? and nd=? and jd=?"_s.arg(table->name, rows.unitColumn),
                      {rows.unit, rows.year, rows.quarter});
        if (!rows.rows.isEmpty()) {
            db::BatchInsert insert = store.batchInsert(table->name, rows.columns);
            for (const QVariantList &r : rows.rows)
                insert.add(r);
            insert.finish();
        }
        tx.commit();
    } catch (...) {
        store.close();
        throw;
    }
    store.close();
    return int(rows.rows.size());
}

}  // namespace quorin::summary
