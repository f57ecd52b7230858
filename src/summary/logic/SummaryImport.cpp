#include "summary/logic/SummaryImport.h"

#include "annualworkbench/logic/AnnualTables.h"
#include "rights/logic/RightsTables.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

#include "core/data/FieldChecks.h"
#include "core/data/ForeignSqlite.h"
#include "core/data/ReceivedCopy.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

// The cover columns the annual copy of the unit library takes from hzfmb.
const QString kAnnualCoverColumns =
    u"a1,a2,a3,a4,a5,a6,a7,a8,a9,a10,a11,a12,a13,a14,a15,a16,dwdm,nd,updwdm,yl1,shenh,a18,a17,yl2,"
    "xx_1,xx_2,xx_3,xx_4,xx_5,xx_6,xx_7,xx_8,xx_9,tblx,bank,zh,xa_sh,my_ole,hy,zz_1,zz_2,cz_ysdm"_s;

const QStringList &UseColumns()
{
    static const QStringList columns{u"usezy"_s,   u"usecz"_s,   u"usecj"_s,   u"usetz"_s,   u"usedb"_s,
                                     u"useqt"_s,   u"usejy"_s,   u"usezy_p"_s, u"usecz_p"_s, u"usecj_p"_s,
                                     u"usetz_p"_s, u"usedb_p"_s, u"useqt_p"_s, u"usejy_p"_s};
    return columns;
}

QString ReceivedText(const QVariant &v)
{
    return SqlText(v).trimmed();
}

// A unit that takes part in the import: ticked, with a level code.
struct Taking {
    int row = 0;   // the grid row, from 1
    ReceivedUnit unit;
};

QList<Taking> TakingPart(const ImportRequest &request)
{
    QList<Taking> taking;
    for (int i = 0; i < request.units.size(); ++i) {
        const ReceivedUnit &u = request.units.at(i);
        if (u.ticked && !u.levelCode.trimmed().isEmpty())
            taking << Taking{i + 1, u};
    }
    return taking;
}

bool AnyRow(const db::Database &db, const QString &sql, const QVariantList &params)
{
    return db.scalar(sql, params).toInt() > 0;
}

// A unit with this value in the column, in the summary database's cover or unit library, or among
// the received cover rows.
bool UnitWith(const db::Database &main, const db::Database &receive, const QString &column, const QString &value)
{
    const QString inCover = u"select count(*) from fmb where "_s + column + u"=?"_s;
    const QString inLibrary = u"select count(*) from hzfmb where "_s + column + u"=?"_s;
    return AnyRow(main, inCover, {value}) || AnyRow(main, inLibrary, {value}) || AnyRow(receive, inCover, {value});
}

// The table and its columns as both databases have them; empty when the summary database lacks the
// table or its key column (the table is then passed over).
bool UsableInSummary(const LiveSchema &main, const ImportTable &t)
{
    if (!db::SchemaRegistry::instance().knowsTable(t.table) || !main.hasColumn(t.table, t.key))
        return false;
    return t.yearColumn.isEmpty() || main.hasColumn(t.table, t.yearColumn);
}

void FinanceChecks(const db::Database &receive, const QString &year)
{
    const LiveSchema live(receive);
    const auto has = [&](const QString &table, const QStringList &columns) {
        for (const QString &c : columns)
            if (!live.hasColumn(table, c))
                return false;
        return true;
    };
    const bool staff = has(u"n_czb_gzbb"_s, {u"biaoshi"_s, u"times"_s, u"a1"_s})
                       && AnyRow(receive,
                                 u"select count(*) from n_czb_gzbb where biaoshi=? and times=? and a1 like ?"_s,
                                 {u"机构人员情况表"_s, year + u"-12-31"_s, db::likeContaining(u"1.机关人员"_s)});
    if (!staff)
        throw Refusal(u"人员基本情况表不能为空或所填报表格式错误！请填写完整！"_s, u"Editgrid"_s);
    if (has(u"n_zcfzb"_s, {u"comid"_s, u"sb_year"_s, u"arow_1"_s, u"ends_1"_s}) &&
        has(u"n_czb_hzbb"_s, {u"dwbm"_s, u"times"_s, u"biaoshi"_s, u"pxl"_s, u"f1"_s})) {
        // The balance sheet holds yuan, the finance format ten thousand yuan.
        const QString pair = u"select count(*) from n_zcfzb a, n_czb_hzbb b where a.comid=b.dwbm and left(b.times,4)=? "
                             "and a.sb_year=? and b.biaoshi=? and b.pxl=7 and a.arow_1='1' and abs("_s;
        const QString z1 = pair + u"isnull(a.ends_1,0)/10000-isnull(b.f1,0))>0.1"_s;
        const QString z2 =
            pair + u"(isnull(a.ends_2,0)+isnull(a.ends_3,0)+isnull(a.ends_4,0))/10000-isnull(b.f1,0))>0.1"_s;
        const QString wrong = u"财政报表格式有错！请对年报基层版更新到最新版本，然后按提示重新生成财报！"_s;
        if (AnyRow(receive, z1, {year, year, u"Z1-1"_s}))
            throw Refusal(wrong, u"Editgrid"_s);
        if (AnyRow(receive, z2, {year, year, u"Z2-1"_s}))
            throw Refusal(wrong, u"Editgrid"_s);
    }
    if (has(u"n_zcfzb"_s, {u"sb_year"_s, u"arow_1"_s, u"name_2"_s})) {
        const int n = receive
                          .scalar(u"select count(*) from n_zcfzb where sb_year=? and arow_1='17' and "
                                  "rtrim(ltrim(name_2))=?"_s,
                                  {year, u"其他"_s})
                          .toInt();
        if (n >= 1)
            throw Refusal(u"发现待接收单位中，有〖%1〗个单位资产负债表格式不对，请叫基层单位修改后再上报！"_s.arg(n),
                          u"Editgrid"_s);
    }
}

// The received cover row of a unit among the cover rows (read once for all units, in the table's
// order): the last with its code and name, else the last with its code. A value matches as the
// engine's "=" matches it: the same text, never a NULL.
QVariantMap CoverRow(const QList<QVariantMap> &covers, const ReceivedUnit &u)
{
    const auto is = [](const QVariant &v, const QString &text) { return !v.isNull() && v.toString() == text; };
    const QVariantMap *ofCode = nullptr;
    for (auto it = covers.crbegin(); it != covers.crend(); ++it) {
        if (!is(it->value(u"dwdm"_s), u.receivedCode))
            continue;
        if (is(it->value(u"a1"_s), u.receivedName))
            return *it;
        if (!ofCode)
            ofCode = &*it;
    }
    return ofCode ? *ofCode : QVariantMap{};
}

// What a received unit becomes.
struct Recode {
    QString code;
    QString parentCode;
};

// The columns one table's received rows carry into the summary table: those both tables have, but
// the summary table's auto-numbered key (left to it) and a name that is not a plain identifier, with
// updwdm written as well where the parent code is re-coded.
struct CopiedColumns {
    QString key;
    bool recodesParent = false;
    QStringList read;      // from the received table
    QStringList written;   // to the summary table: read, and updwdm where the parent is re-coded
};

// None when the received rows lack the table's key. def is the declared table, if any.
std::optional<CopiedColumns> ColumnsToCopy(const LiveSchema &mainSchema, const LiveSchema &received,
                                           const ImportTable &t, const db::TableDef *def)
{
    const QStringList target = mainSchema.columns(t.table);
    CopiedColumns columns;
    columns.key = t.key.toLower();
    columns.recodesParent = columns.key != u"f_dwbm"_s && target.contains(u"updwdm"_s);
    for (const QString &c : received.columns(t.table)) {
        const db::ColumnDef *col = def ? def->column(c) : nullptr;
        if (target.contains(c) && !(col && col->type == db::ColumnType::Identity) && db::Dialect::isPlainIdentifier(c))
            columns.read << c;
    }
    if (!columns.read.contains(columns.key))
        return std::nullopt;
    columns.written = columns.read;
    if (columns.recodesParent && !columns.written.contains(u"updwdm"_s))
        columns.written << u"updwdm"_s;
    return columns;
}

// Copies one table's received rows of the units into the summary database, re-coded. The columns
// are those both tables have (the summary table's auto-numbered key left to it).
int CopyTable(const db::Database &main, const LiveSchema &mainSchema, const db::Database &receive,
              const LiveSchema &received, const ImportTable &t, const QHash<QString, Recode> &recodes, const QString &year)
{
    if (!received.hasColumn(t.table, t.key))
        return 0;
    const std::optional<CopiedColumns> columns =
        ColumnsToCopy(mainSchema, received, t, db::SchemaRegistry::instance().find(t.table));
    if (!columns)
        return 0;
    const auto &[key, recodesParent, read, written] = *columns;
    const int keyAt = written.indexOf(key);
    const int parentAt = recodesParent ? written.indexOf(u"updwdm"_s) : -1;
    QList<int> useAt;
    if (t.table == u"house"_s || t.table == u"earth"_s)
        for (const QString &c : UseColumns())
            if (written.contains(c))
                useAt << written.indexOf(c);

    SqlCondition where = InListCondition(key, recodes.keys());
    if (!t.yearColumn.isEmpty() && received.hasColumn(t.table, t.yearColumn))
        where += SqlCondition{u" and "_s + t.yearColumn.toLower() + u"=?"_s, {year}};
    db::BatchInsert batch = main.batchInsert(t.table, written);
    QSqlQuery rows = receive.exec(u"select "_s + read.join(u',') + u" from "_s + t.table + u" where 1=1"_s + where.text,
                                  where.params);
    qint64 rowNumber = 0;
    while (rows.next()) {
        ++rowNumber;
        QVariantList values;
        values.reserve(written.size());
        for (int i = 0; i < read.size(); ++i)
            values << rows.value(i);
        if (values.size() < written.size())
            values << QVariant();
        const Recode r = recodes.value(ReceivedText(values.at(keyAt)));
        values[keyAt] = r.code;
        if (parentAt >= 0)
            values[parentAt] = r.parentCode;
        for (int at : useAt)
            values[at] = NumericUseValue(values.at(at));
        // another unit's rows: each value fits its column here, or the import stops naming it
        CheckReceivedRow(t.table, written, values, {t.table, rowNumber});
        batch.add(values);
    }
    return batch.finish();
}


// Where the summary database's own statements read the received tables, so that the engine moves
// the rows itself: the receive database's file attached to the summary connection (SQLite), or the
// receive schema of the same PostgreSQL database. Neither when the receive database lies
// elsewhere, its file fails the checks of a file from elsewhere, or the summary connection is
// inside a transaction already: the rows then travel one by one (CopyTable).
class ReceivedInEngine {
    // (three values a code, within SQLite's oldest limit of 999 values a statement)
    static constexpr qsizetype kCodesAStatement = 300;

public:
    ReceivedInEngine(const db::Database &main, const db::Database &receive) : m_main(main)
    {
        const db::ConnectionConfig &m = main.config(), &r = receive.config();
        if (main.engine() == db::Engine::SQLite && receive.engine() == db::Engine::SQLite) {
            if (r.database.isEmpty() || r.database == m.database || r.database.startsWith(u':'))
                return;
            QHash<QString, QStringList> expected;
            const db::SchemaRegistry &registry = db::SchemaRegistry::instance();
            for (const QString &table : registry.tableNames()) {
                QStringList columns;
                for (const db::ColumnDef &c : registry.find(table)->columns)
                    columns << c.name;
                expected.insert(table, columns);
            }
            m_attached.emplace(main, r.database, u"received"_s, expected);
            if (m_attached->attached())
                m_prefix = u"received."_s;
        } else if (main.engine() == db::Engine::PostgreSQL && receive.engine() == db::Engine::PostgreSQL) {
            // one server and database, the received rows in a schema of their own
            if (m.host != r.host || m.port != r.port || m.database != r.database || m.user != r.user || r.schema.isEmpty()
                || r.schema == m.schema || !db::Dialect::isPlainIdentifier(r.schema))
                return;
            m_schema = r.schema.toLower();
            m_mainSchema = main.scalar(u"select current_schema()"_s).toString();
            m_prefix = m_schema + u"."_s;
        }
    }

    bool usable() const { return !m_prefix.isEmpty(); }
    QString table(const QString &name) const { return m_prefix + name; }

    // What the received codes become, as a table of (received, code, parent) the copies join: on
    // SQLite a temporary table keyed by the received code, filled once a run (the engine would
    // otherwise index a table of values anew for every copy); on PostgreSQL a list of values,
    // which its planner hashes.
    struct Codes {
        QString with;   // put before the statement
        QString table;
        QVariantList params;
    };
    Codes codes(const QHash<QString, Recode> &recodes) const
    {
        if (m_main.engine() == db::Engine::SQLite) {
            if (!m_codesFilled) {
                // the codes kept in the key's own tree, so that a copy finds a row's with one search
                m_main.execute(u"create temporary table if not exists quorin_import_codes (received varchar(200) primary key, "
                               "code varchar(200), parent varchar(200)) without rowid"_s);
                m_main.execute(u"delete from temp.quorin_import_codes"_s);
                // a few hundred codes a statement
                QStringList rows;
                QVariantList params;
                for (auto it = recodes.cbegin(); it != recodes.cend(); ++it) {
                    rows << u"(?,?,?)"_s;
                    params << it.key() << it->code << it->parentCode;
                    if (rows.size() == kCodesAStatement || std::next(it) == recodes.cend()) {
                        m_main.execute(u"insert into temp.quorin_import_codes (received, code, parent) values "_s + rows.join(u','),
                                       params);
                        rows.clear();
                        params.clear();
                    }
                }
                m_codesFilled = true;
            }
            return {QString(), u"temp.quorin_import_codes"_s, {}};
        }
        Codes c{QString(), u"m"_s, {}};
        QStringList rows;
        for (auto it = recodes.cbegin(); it != recodes.cend(); ++it) {
            rows << u"(?,?,?)"_s;
            c.params << it.key() << it->code << it->parentCode;
        }
        c.with = u"with m(received, code, parent) as (values "_s + rows.join(u',') + u") "_s;
        return c;
    }

    // PostgreSQL: the engine copies a column as it is only when both schemas give it one type (its
    // length, precision and scale included). The types of both schemas are read once for a run.
    bool sameTypes(const QString &table, const QStringList &columns) const
    {
        if (m_main.engine() != db::Engine::PostgreSQL)
            return true;
        if (!m_typesRead) {
            m_typesRead = true;
            m_mainTypes = columnTypes(m_mainSchema);
            m_receivedTypes = columnTypes(m_schema);
        }
        for (const QString &c : columns) {
            const QString key = table + u'.' + c;
            const QString here = m_mainTypes.value(key);
            if (here.isEmpty() || here != m_receivedTypes.value(key))
                return false;
        }
        return true;
    }

private:
    // "table.column" -> the column's type and modifier (length, precision), of every table of the schema
    QHash<QString, QString> columnTypes(const QString &schema) const
    {
        QHash<QString, QString> types;
        QSqlQuery rows = m_main.exec(u"select c.relname, a.attname, a.atttypid, a.atttypmod from pg_attribute a "
                                     "join pg_class c on c.oid=a.attrelid join pg_namespace n on n.oid=c.relnamespace "
                                     "where n.nspname=? and c.relkind in ('r','v','p','f') and a.attnum>0 and not a.attisdropped"_s,
                                     {schema});
        while (rows.next())
            types.insert(rows.value(0).toString() + u'.' + rows.value(1).toString(),
                         rows.value(2).toString() + u'/' + rows.value(3).toString());
        return types;
    }

    const db::Database &m_main;
    std::optional<AttachedSqlite> m_attached;
    QString m_prefix, m_schema, m_mainSchema;
    mutable bool m_codesFilled = false;
    mutable bool m_typesRead = false;
    mutable QHash<QString, QString> m_mainTypes, m_receivedTypes;
};

// Copies one table's received rows of the units by one statement of the summary database, re-coded
// as CopyTable re-codes them; nothing is copied when a row might hold a value its column refuses
// (CopyTable then copies the table and names the value), when a use column needs its number read,
// or when the engine cannot copy a column as it is.
std::optional<int> CopyTableInEngine(const db::Database &main, const LiveSchema &mainSchema, const LiveSchema &received,
                                     const ReceivedInEngine &source, const ImportTable &t,
                                     const QHash<QString, Recode> &recodes, const QString &year)
{
    if (!received.hasColumn(t.table, t.key) || t.table == u"house"_s || t.table == u"earth"_s)
        return std::nullopt;
    const db::TableDef *def = db::SchemaRegistry::instance().find(t.table);
    if (!def)
        return std::nullopt;
    const std::optional<CopiedColumns> columns = ColumnsToCopy(mainSchema, received, t, def);
    if (!columns || !source.sameTypes(t.table, columns->read))
        return std::nullopt;
    const auto &[key, recodesParent, read, written] = *columns;
    QStringList carried;   // the received values checked here; the codes are the operator's
    QStringList values;
    for (const QString &c : written) {
        if (c == key) {
            values << u"m.code"_s;
        } else if (recodesParent && c == u"updwdm"_s) {
            values << u"m.parent"_s;
        } else {
            values << u"r."_s + c;
            carried << c;
        }
    }
    // a code the operator chose that its column refuses is named with its first row by CopyTable
    for (const Recode &r : recodes) {
        try {
            CheckRowValues(t.table, recodesParent ? QStringList{key, u"updwdm"_s} : QStringList{key}, {r.code, r.parentCode},
                           {});
        } catch (const Refusal &) {
            return std::nullopt;
        }
    }
    const ReceivedInEngine::Codes codes = source.codes(recodes);
    SqlCondition where{u" where 1=1"_s, {}};
    if (!t.yearColumn.isEmpty() && received.hasColumn(t.table, t.yearColumn))
        where += SqlCondition{u" and r."_s + t.yearColumn.toLower() + u"=?"_s, {year}};
    const QString from = u" from "_s + source.table(t.table) + u" r join "_s + codes.table + u" m on m.received=r."_s + key;

    // every value checked by the engine as it copies: a row CheckReceivedRow might refuse fails the
    // statement, which is undone alone
    const SqlCondition fits = ReceivedValuesFit(main, t.table, carried, u"r"_s);
    try {
        db::Transaction part(main);
        const int copied = main.execute(codes.with + u"insert into "_s + t.table + u" ("_s + written.join(u',') + u") select "_s
                                            + values.join(u',') + from + where.text + fits.text,
                                        codes.params + where.params + fits.params);
        part.commit();
        return copied;
    } catch (const db::DbError &e) {
        if (!main.mayPassOver(e))
            throw;
        return std::nullopt;
    }
}

}  // namespace

LiveSchema::LiveSchema(const db::Database &db) : m_db(db), m_tables(db.tables()) {}

bool LiveSchema::hasColumn(const QString &table, const QString &column) const
{
    return columns(table).contains(column.toLower());
}

QStringList LiveSchema::columns(const QString &table) const
{
    if (!m_columnsRead)
        readColumns();
    const QString name = table.toLower();
    auto it = m_columns.find(name);
    if (it == m_columns.end())
        it = m_columns.insert(name, hasTable(name) ? m_db.columns(name) : QStringList());
    return *it;
}

void LiveSchema::readColumns() const
{
    m_columnsRead = true;
    // The tables' columns in their order, named as Database::columns names them; a SQLite view is
    // left to it (columns() asks it for a table not read here).
    const QString sql = m_db.engine() == db::Engine::SQLite
                            ? u"select lower(m.name), lower(p.name) from sqlite_master m join pragma_table_info(m.name) p "
                              "where m.type='table' order by m.name, p.cid"_s
                            : u"select c.relname, lower(a.attname) from pg_attribute a join pg_class c on c.oid=a.attrelid "
                              "join pg_namespace n on n.oid=c.relnamespace where n.nspname=current_schema() "
                              "and c.relkind in ('r','v','p','f') and a.attnum>0 and not a.attisdropped order by c.relname, a.attnum"_s;
    QSqlQuery rows = m_db.exec(sql);
    while (rows.next())
        m_columns[rows.value(0).toString()] << rows.value(1).toString();
}

const QList<ImportTable> &ImportTableList()
{
    static const QList<ImportTable> tables = [] {
        const QStringList names{
            u"apparatus"_s,      u"accessory"_s,  u"fixlose"_s,        u"fitment"_s,        u"fitlose"_s,
            u"house"_s,          u"houselose"_s,  u"houseexpand"_s,    u"housestates"_s,    u"room"_s,
            u"books"_s,          u"bookslose"_s,  u"earth"_s,          u"clothing"_s,       u"things"_s,
            u"relic"_s,          u"qtlose"_s,     u"bdk"_s,            u"wxzc"_s,           u"wxfj"_s,
            u"wxbs"_s,           u"zjgc"_s,       u"class_10"_s,       u"SYDWQKDB7"_s,      u"sydwzkb0"_s,
            u"SYDWJRKX11"_s,     u"XZ35J11"_s,    u"xz36j12"_s,        u"XZ6J05"_s,         u"XZ7J06"_s,
            u"XZ8J07"_s,         u"ndjc"_s,       u"zjbase"_s,         u"fqzj"_s,           u"N_czb_gzbb"_s,
            u"N_ZCFZB"_s,        u"N_GDZCB"_s,    u"N_TGROUNDMXB"_s,   u"N_THOUSEMXB"_s,    u"N_TVEHICLEMXB"_s,
            u"N_YEARBBMXB"_s,    u"dwtz"_s,       u"zccz"_s,           u"N_soft_sy"_s,      u"N_czb_hzbb"_s,
            u"classify"_s,       u"class_ss"_s,   u"DWTZQK6"_s,        u"N_gznb_sybb"_s,    u"N_TASSETREG"_s,
            u"N_apparatus"_s,    u"N_JCJYQK"_s,   u"N_WXZC"_s,         u"my_files"_s,       u"zccz_new"_s,
            u"N_THOUSEMXB_zy"_s, u"SHIYDWGYZCQKB"_s, u"QIYHGLSYDWGYZCQKB"_s};
        // The annual tables keyed by comid, with the column of their report year. The report year the
        // annual files call 上报年度 is the column sbnd here: names in the schema are plain ASCII.
        const QHash<QString, QString> byComid{
            {u"N_ZCFZB"_s, u"sb_year"_s},        {u"N_GDZCB"_s, u"sb_year"_s},     {u"N_WXZC"_s, u"nd"_s},
            {u"my_files"_s, u"nd"_s},             {u"N_TGROUNDMXB"_s, u"sbnd"_s}, {u"N_THOUSEMXB"_s, u"sbnd"_s},
            {u"N_TVEHICLEMXB"_s, u"sbnd"_s},  {u"N_YEARBBMXB"_s, u"sbnd"_s},  {u"dwtz"_s, u"sbnd"_s},
            {u"zccz"_s, u"sbnd"_s},           {u"N_soft_sy"_s, u"sbnd"_s},    {u"N_gznb_sybb"_s, u"sbnd"_s},
            {u"N_TASSETREG"_s, u"sbnd"_s},    {u"N_apparatus"_s, u"sbnd"_s},  {u"N_JCJYQK"_s, u"sbnd"_s},
            {u"zccz_new"_s, u"sbnd"_s},       {u"N_THOUSEMXB_zy"_s, u"sbnd"_s}};
        QList<ImportTable> list;
        for (const QString &name : names) {
            ImportTable t;
            t.table = name.toLower();
            if (byComid.contains(name)) {
                t.key = u"comid"_s;
                t.yearColumn = byComid.value(name);
            } else if (name == u"SHIYDWGYZCQKB"_s || name == u"QIYHGLSYDWGYZCQKB"_s) {
                t.key = u"f_dwbm"_s;
            } else {
                t.key = u"dwbm"_s;
            }
            list << t;
        }
        return list;
    }();
    return tables;
}

void DeclareImportTables(db::SchemaRegistry &r)
{
    const QString owner = u"summary"_s;
    // The annual report tables the import checks and replaces are the annual-report workbench's
    // and the property-rights registration's, declared by their owners: one owner, one type per
    // column.
    annualworkbench::DeclareAnnualTables(r);
    rights::DeclareRightsTables(r, u"rights"_s);
    const auto declare = [&](const QString &table, const QString &columns) {
        if (!r.knowsTable(table))
            r.table(table, u"id:id, "_s + columns, owner);
    };
    for (const QString &t : {u"shiydwgyzcqkb"_s, u"qiyhglsydwgyzcqkb"_s})
        declare(t, u"f_dwbm:v50"_s);
    declare(u"class_ss"_s, u"dwbm:v50, updwdm:v50"_s);
}

QList<ReceivedUnit> ReceivedUnits(const db::Database &receive)
{
    // Of several cover rows with one code and name, the one added last stands.
    QList<QVariantMap> kept;
    QHash<QString, int> at;
    for (const QVariantMap &row : receive.rows(u"select xx_1, dwdm, a1, a7, updwdm from fmb"_s)) {
        const QString key = ReceivedText(row.value(u"a7"_s)) + QChar(1) + ReceivedText(row.value(u"a1"_s));
        if (at.contains(key)) {
            kept[at.value(key)] = row;
        } else {
            at.insert(key, kept.size());
            kept << row;
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return SqlText(a.value(u"xx_1"_s)) < SqlText(b.value(u"xx_1"_s));
    });
    QList<ReceivedUnit> units;
    for (const QVariantMap &row : kept) {
        ReceivedUnit u;
        u.levelCode = u.receivedLevelCode = ReceivedText(row.value(u"xx_1"_s));
        u.code = u.receivedCode = ReceivedText(row.value(u"dwdm"_s));
        u.name = u.receivedName = ReceivedText(row.value(u"a1"_s));
        u.parentCode = u.receivedParentCode = ReceivedText(row.value(u"updwdm"_s));
        units << u;
    }
    return units;
}

QString NoReceivedUnitsText()
{
    return u"接收库中没有待导入的单位：请先用“数据载入”读入下级单位的上报文件，再在这里勾选单位导入汇总库。"_s;
}

QList<SummaryUnit> SearchSummaryUnits(const db::Database &main, const Session &session, const QString &text)
{
    const SqlCondition barred = BarredUnitFilter(session, u"dwdm"_s);
    QList<SummaryUnit> units;
    for (const QVariantMap &row : main.rows(u"select xx_1, dwdm, a1, updwdm from hzfmb where a1 like ?"_s + barred.text +
                                                u" order by xx_1"_s,
                                            QVariantList{db::likeContaining(text.trimmed())} + barred.params))
        units << SummaryUnit{ReceivedText(row.value(u"xx_1"_s)), ReceivedText(row.value(u"dwdm"_s)), ReceivedText(row.value(u"a1"_s)),
                             ReceivedText(row.value(u"updwdm"_s))};
    return units;
}

QString ImportDataYear()
{
    return AnnualReportYear();
}

QVariant NumericUseValue(const QVariant &value)
{
    bool ok = false;
    SqlText(value).trimmed().toDouble(&ok);
    return ok ? value : QVariant(u"0"_s);
}

QStringList CheckImport(const db::Database &main, const db::Database &receive, const UnitScope &scope,
                        const ImportRequest &request)
{
    const QList<Taking> taking = TakingPart(request);
    QStringList newCodes;
    for (const Taking &t : taking)
        newCodes << t.unit.code.trimmed();
    // many units name one parent and one summary unit: each is looked up once
    QHash<QString, bool> found;
    const auto unitWith = [&](const QString &column, const QString &value) {
        const QString key = column + QChar(0x1f) + value;
        auto it = found.constFind(key);
        if (it == found.cend())
            it = found.insert(key, UnitWith(main, receive, column, value));
        return *it;
    };
    for (const Taking &t : taking) {
        const ReceivedUnit &u = t.unit;
        const QString row = QString::number(t.row);
        if (u.code.trimmed().isEmpty())
            throw Refusal(u"第 "_s + row + u" 行的单位代码为空，请修改后再导入！"_s, u"Editgrid"_s);
        if (!scope.contains(u.code.trimmed()))
            throw Refusal(u"第 "_s + row + u" 行："_s + UnitScope::outOfScopeText(), u"Editgrid"_s);
        const QString parent = u.parentCode.trimmed();
        if (!newCodes.contains(parent) && !unitWith(u"dwdm"_s, parent))
            throw Refusal(u"第 "_s + row + u" 行的上级单位代码不存在，请修改后再导入！"_s, u"Editgrid"_s);
        const QString level = u.levelCode.trimmed();
        if (level.size() != 3) {
            const QString above = level.left(qMax(0, int(level.size()) - 3));
            bool found = false;
            for (const Taking &other : taking)
                found = found || other.unit.levelCode.trimmed() == above;
            if (!found && !unitWith(u"xx_1"_s, above))
                throw Refusal(u"第 "_s + row + u" 行的国资码与主管单位不一致，请修改后再导入！"_s, u"Editgrid"_s);
        }
    }
    if (taking.isEmpty())
        throw Refusal(u"请先选择要接收的单位！"_s, u"Editgrid"_s);
    if (request.year == u"2014"_s)
        FinanceChecks(receive, request.year);
    const SqlCondition in = InListCondition(u"dwdm"_s, newCodes);
    QStringList existing;
    for (const QString &table : {u"fmb"_s, u"hzfmb"_s})
        for (const QVariantMap &row : main.rows(u"select xx_1, a1 from "_s + table + u" where 1=1"_s + in.text, in.params))
            existing << ReceivedText(row.value(u"xx_1"_s)) + u"、"_s + ReceivedText(row.value(u"a1"_s));
    return existing;
}

int ImportReceivedUnits(const db::Database &main, const db::Database &receive, const UnitScope &scope,
                        const ImportRequest &request)
{
    const QStringList existing = CheckImport(main, receive, scope, request);
    if (!existing.isEmpty() && !request.overwrite)
        throw Refusal(u"共发现 %1 个单位已经存在，未覆盖原有数据。"_s.arg(existing.size()), u"Editgrid"_s);
    const QList<Taking> taking = TakingPart(request);
    QStringList codes;
    QHash<QString, Recode> recodes;   // by received code
    for (const Taking &t : taking) {
        codes << t.unit.code.trimmed();
        if (!recodes.contains(t.unit.receivedCode.trimmed()))
            recodes.insert(t.unit.receivedCode.trimmed(), Recode{t.unit.code.trimmed(), t.unit.parentCode.trimmed()});
    }
    const QList<ImportTable> &tables = ImportTableList();
    const int total = int(tables.size()) * 2 + 4;
    int done = 0;
    const auto tell = [&](const QString &line) {
        if (request.progress)
            request.progress(line, ++done, total);
    };
    const SqlCondition byCode = InListCondition(u"dwdm"_s, codes);
    int copied = 0;

    // attached (SQLite) before the transaction begins, detached after it ended
    const ReceivedInEngine inEngine(main, receive);

    db::Transaction tx(main, db::TransactionStart::Writing);
    // the units' rows of the year are replaced: a second import of them waits, and finds them
    // there unless it may overwrite them
    LockRun(main, {u"汇总导入"_s, codes, request.year});
    if (!request.overwrite) {
        const QStringList now = CheckImport(main, receive, scope, request);
        if (!now.isEmpty())
            throw Refusal(u"共发现 %1 个单位已经存在，未覆盖原有数据。"_s.arg(now.size()), u"Editgrid"_s);
    }
    const LiveSchema mainSchema(main), received(receive);
    // A table the file did not carry keeps the units' rows; one it carried loses the part its rows
    // stand for.
    const auto carried = [&request](const QString &table) {
        return !request.carried || request.carried->contains(table);
    };
    // The year's check rows of every unit, found by its name or its code.
    if (carried(u"ndjc"_s) && mainSchema.hasColumn(u"ndjc"_s, u"dwname"_s) && mainSchema.hasColumn(u"ndjc"_s, u"nd"_s)) {
        QStringList names;
        for (const Taking &t : taking)
            names << t.unit.name.trimmed();
        const SqlCondition byName = InListCondition(u"dwname"_s, names), byUnit = InListCondition(u"dwbm"_s, codes);
        // (each condition reads " and <column> in (...)")
        main.execute(u"delete from ndjc where nd=? and (1=0 or "_s + byName.text.mid(5) + u" or "_s + byUnit.text.mid(5) + u")"_s,
                     QVariantList{request.year} + byName.params + byUnit.params);
    }
    main.execute(u"delete from hzfmb where 1=1"_s + byCode.text, byCode.params);
    main.execute(u"delete from hzfmb_nb where nd=?"_s + byCode.text, QVariantList{request.year} + byCode.params);
    // Each table is emptied of the units' rows and filled at once, so that the pages its delete
    // freed are still at hand when its copy takes them again.
    for (const ImportTable &t : tables) {
        tell(u"删除汇总表中的数据："_s + t.table);
        if (!UsableInSummary(mainSchema, t) || !carried(t.table)) {
            tell(u"导入资产卡片信息："_s + t.table);
            continue;
        }
        SqlCondition where = InListCondition(t.key, codes);
        // The annual tables lose only the data year's rows: a unit's earlier years stay.
        if (!t.yearColumn.isEmpty())
            where += SqlCondition{u" and "_s + t.yearColumn + u"=?"_s, {request.year}};
        if (request.carried)
            where += request.carried->value(t.table);
        main.execute(u"delete from "_s + t.table + u" where 1=1"_s + where.text, where.params);
        tell(u"导入资产卡片信息："_s + t.table);
        std::optional<int> moved;
        if (inEngine.usable())
            moved = CopyTableInEngine(main, mainSchema, received, inEngine, t, recodes, request.year);
        copied += moved ? *moved : CopyTable(main, mainSchema, receive, received, t, recodes, request.year);
    }

    // The cover rows become the units' rows of the unit library, under their new names.
    tell(u"导入资产卡片信息：FMB"_s);
    const QStringList target = mainSchema.columns(u"hzfmb"_s);
    QStringList coverColumns;
    for (const QString &c : received.columns(u"fmb"_s))
        if (target.contains(c))
            coverColumns << c;
    for (const QString &c : {u"dwdm"_s, u"a7"_s, u"a1"_s, u"updwdm"_s, u"xx_1"_s, u"nd"_s})
        if (!coverColumns.contains(c))
            coverColumns << c;
    const QList<QVariantMap> receivedCovers = receive.rows(u"select * from fmb"_s);
    db::BatchInsert covers = main.batchInsert(u"hzfmb"_s, coverColumns);
    for (const Taking &t : taking) {
        QVariantMap row = CoverRow(receivedCovers, t.unit);
        row.insert(u"dwdm"_s, t.unit.code.trimmed());
        row.insert(u"a7"_s, t.unit.code.trimmed());
        row.insert(u"a1"_s, t.unit.name.trimmed());
        row.insert(u"updwdm"_s, t.unit.parentCode.trimmed());
        row.insert(u"xx_1"_s, t.unit.levelCode.trimmed());
        row.insert(u"nd"_s, request.year);
        QVariantList values;
        for (const QString &c : coverColumns)
            values << row.value(c);
        CheckReceivedRow(u"hzfmb"_s, coverColumns, values, {u"单位列表"_s, t.row});
        covers.add(values);
    }
    copied += covers.finish();

    tell(u"更新年度单位信息"_s);
    main.execute(u"insert into hzfmb_nb ("_s + kAnnualCoverColumns + u") select "_s + kAnnualCoverColumns +
                     u" from hzfmb where 1=1"_s + byCode.text,
                 byCode.params);
    // A unit some unit names as its parent is a summary unit, every other a reporting one; the own
    // unit always sums.
    tell(u"更新汇总标志"_s);
    main.execute(u"update hzfmb set hzbz='汇总' where dwdm in (select updwdm from hzfmb where updwdm is not null)"_s);
    main.execute(u"update hzfmb set hzbz='填报' where hzbz is null or hzbz<>'汇总'"_s);
    main.execute(u"update fmb set hzbz='汇总'"_s);
    RefreshAnnualUnitTable(main);
    tell(u"数据导入完成"_s);
    tx.commit();
    return copied;
}

}  // namespace quorin::summary
