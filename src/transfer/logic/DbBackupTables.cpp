// The table operations of the backup engine over the schema the program declares: the table list,
// the SQL script that recreates tables, pack, clear and drop.

#include "core/data/Refusal.h"
#include "core/db/Schema.h"
#include "transfer/logic/DbBackup.h"

#include <QRegularExpression>

namespace quorin::transfer {

namespace {

QString cannotReadStructure(const QString &table)
{
    return QStringLiteral("无法获取表结构\r表名:%1").arg(table);
}

bool isSystemTable(const QString &name)
{
    return name.startsWith(QLatin1String("sqlite_")) || name.startsWith(QLatin1String("pg_"));
}

}  // namespace

void DbBackup::reportOver(const QString &message)
{
    m_error = message;
    if (m_continue && !m_continue(message)) {
        m_state = Stopped;
        emit failed(message);
        return;
    }
    m_passed.append(message);
}

int DbBackup::getTableNames(bool extended, bool systemTables, QStringList &names, const QString &pattern) const
{
    Q_UNUSED(extended)
    names.clear();
    // "*.*" asks a folder of table files for every table; SQL tables have no extension
    QString wildcard = pattern.trimmed();
    if (wildcard.isEmpty() || wildcard == QStringLiteral("*.*"))
        wildcard = QStringLiteral("*");
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(wildcard),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList all = m_db.tables();
    all.sort();
    for (const QString &t : all)
        if ((systemTables || !isSystemTable(t)) && match.match(t).hasMatch())
            names.append(t);
    return int(names.size());
}

QString DbBackup::getSqlScript(const QStringList &tables, const SqlScriptOptions &options)
{
    start(Scripting);
    if (!m_db.isValid())
        fail(QStringLiteral("指定的Database不可用."));
    const QString wrap = options.autoWrap ? QStringLiteral("\r") : QString();
    QString script;
    for (const QString &listed : tables) {
        if (!isBusy())
            break;
        const QString name = StripOwner(listed);
        const db::TableDef *def = db::SchemaRegistry::instance().find(name.toLower());
        if (!def || !m_db.tableExists(def->name)) {
            passOver(cannotReadStructure(listed));
            script += QStringLiteral("\r");
            continue;
        }
        // none of this system's engines has a null word of its own: each field ends in a blank
        QStringList fields;
        for (const db::ColumnDef &c : def->columns)
            fields.append(wrap + QLatin1Char(' ') + c.name + QLatin1Char(' ') + m_db.dialect().columnType(c.type, c.size)
                          + QLatin1Char(' '));
        script += QStringLiteral("Create Table ") + name + QLatin1Char('(') + fields.join(QLatin1Char(',')) + wrap
                  + QLatin1Char(')') + options.separator + QStringLiteral("\r\r");
        if (options.includeIndexes) {
            for (const db::ColumnDef &c : def->columns)
                if (c.type == db::ColumnType::Identity)
                    script += QStringLiteral("Create Unique Index Primary on ") + name + QLatin1Char('(') + c.name
                              + QLatin1Char(')') + options.separator + QStringLiteral("\r\r");
            for (const db::IndexDef &ix : def->indexes)
                script += QStringLiteral("Create ") + (ix.unique ? QStringLiteral("Unique ") : QString())
                          + QStringLiteral("Index ") + (ix.name.isEmpty() ? QStringLiteral("Primary") : ix.name)
                          + QStringLiteral(" on ") + name + QLatin1Char('(') + ix.columns.join(QLatin1Char(','))
                          + QLatin1Char(')') + options.separator + QStringLiteral("\r\r");
        }
        script += QStringLiteral("\r");
    }
    m_state = Idle;
    return script;
}

void DbBackup::packTables(const QStringList &tables)
{
    start(Packing);
    for (const QString &listed : tables) {
        const QString name = StripOwner(listed).toLower();
        if (!db::SchemaRegistry::instance().knowsTable(name) || !m_db.tableExists(name)) {
            passOver(QStringLiteral("打开表失败\r表名:%1\r条件:%2").arg(listed, QString()));
            continue;
        }
        // the database keeps its own tables compact: only table files of Paradox and dBase are packed
        fail(QStringLiteral("只能对Paradox和dBase表进行优化!"));
    }
    m_state = Idle;
}

void DbBackup::clearTables(const QStringList &tables)
{
    eachTable(tables, QStringLiteral("delete from "), QStringLiteral("删除表(%1)中数据失败."));
}

void DbBackup::dropTables(const QStringList &tables)
{
    eachTable(tables, QStringLiteral("drop table "), QStringLiteral("删除表(%1)失败."));
}

// Runs the statement on each listed table the schema knows, each in a transaction of its own; a
// table that fails is reported by its listed name and the rest go on.
void DbBackup::eachTable(const QStringList &tables, const QString &statement, const QString &failText)
{
    m_error.clear();
    m_passed.clear();
    for (const QString &listed : tables) {
        const QString name = StripOwner(listed).toLower();
        try {
            db::requireKnown(name);
            db::Transaction tx(m_db, db::TransactionStart::Writing);
            m_db.execute(statement + name);
            tx.commit();
        } catch (const db::DbError &) {
            reportOver(failText.arg(listed));
        }
    }
}

}  // namespace quorin::transfer
