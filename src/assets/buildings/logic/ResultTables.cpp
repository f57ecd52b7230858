#include "assets/buildings/logic/ResultTables.h"

#include "core/data/Session.h"
#include "core/db/Schema.h"

namespace quorin::buildings {

namespace {

const QString kResultOwner = QStringLiteral("buildings");

bool isBookkeeping(const QString &column)
{
    return column == QLatin1String("djh") || column == QLatin1String("xh");
}

const db::TableDef &declaredTable(const QString &table)
{
    const db::TableDef *def = db::SchemaRegistry::instance().find(table);
    if (!def)
        throw db::DbError(QStringLiteral("未声明的表：%1").arg(table));
    return *def;
}

}  // namespace

void DeclareResultTables(db::SchemaRegistry &schema)
{
    // housels: the operator, the row's place, then every column of house (its key as a plain
    // number: it names the card the row was copied from).
    db::TableDef &housels = schema.table(QStringLiteral("housels"), QStringLiteral("djh:v10, xh:i"), kResultOwner);
    if (const db::TableDef *house = schema.find(QStringLiteral("house"))) {
        for (db::ColumnDef column : house->columns) {
            if (housels.column(column.name))
                continue;
            if (column.type == db::ColumnType::Identity)
                column.type = db::ColumnType::Integer;
            column.defaultSql.clear();
            housels.columns << column;
        }
    }
    schema.index(QStringLiteral("housels"), QStringLiteral("ix_housels_djh"), {QStringLiteral("djh"), QStringLiteral("xh")});

    // Every building, structure and expansion on the books; areas and values keep their decimals.
    schema.table(QStringLiteral("allhouse"),
                 QStringLiteral("djh:v10, xh:i, classifyno:v100, code:v50, id:i, name:v200, structure:v50, buildyear:v20,"
                                "office:v100, glclass:v50, floor:i, account:v200, accountoffice:v50, engrossarea:f,"
                                "buildarea:f, usearea:f, use:v50, outlaysource:v50, housecard:v100, voucher:v50,"
                                "optiondate:v20, dutyman:v50, hdbz:v10, total:f, optioner:v50, abstract:t, state:v10,"
                                "accountdate:v20, field1:v100, field2:v200, field3:v50, field4:v100, zd1:v50, zd2:v50,"
                                "zd3:v50"),
                 kResultOwner);
    schema.index(QStringLiteral("allhouse"), QStringLiteral("ix_allhouse_djh"), {QStringLiteral("djh"), QStringLiteral("xh")});

    // The ledger's print flag of each of its columns.
    schema.table(QStringLiteral("tempfw"), QStringLiteral("djh:v10, field2:v50, field3:i"), kResultOwner);
    schema.index(QStringLiteral("tempfw"), QStringLiteral("ix_tempfw_djh"), {QStringLiteral("djh"), QStringLiteral("field2")});

    // The increase/decrease table: one row per use, then the totals.
    schema.table(QStringLiteral("tempaddsub"),
                 QStringLiteral("djh:v10, xh:i, classify:v100, name:v100, startnum:i, startbuild:f, starttotal:f,"
                                "addnum:i, addbuild:f, addtotal:f, subnum:i, subbuild:f, subtotal:f, endnum:i,"
                                "endbuild:f, endtotal:f"),
                 kResultOwner);
    schema.index(QStringLiteral("tempaddsub"), QStringLiteral("ix_tempaddsub_djh"), {QStringLiteral("djh"), QStringLiteral("xh")});
}

QStringList CommonColumns(const QString &target, const QString &source)
{
    const db::TableDef &to = declaredTable(target);
    const db::TableDef &from = declaredTable(source);
    QStringList columns;
    for (const db::ColumnDef &c : to.columns)
        if (!isBookkeeping(c.name) && from.column(c.name))
            columns << c.name;
    return columns;
}

SqlCondition OperatorRows(const Session &session)
{
    return {QStringLiteral(" and djh=?"), {SqlText(session.CurUserID)}};
}

void ClearOperatorRows(const db::Database &db, const QString &table, const Session &session)
{
    db::requireKnown(table);
    const SqlCondition mine = OperatorRows(session);
    db.execute(QStringLiteral("delete from ") + table + QStringLiteral(" where 1=1") + mine.text, mine.params);
}

int CopyRows(const db::Database &db, const QString &target, const QStringList &columns, const QList<CopySource> &sources,
             const QString &order, const Session &session, int firstXh)
{
    db::requireKnown(target);
    QStringList branches;
    QVariantList params{SqlText(session.CurUserID), firstXh};
    for (const CopySource &source : sources) {
        db::requireKnown(source.table);
        Q_ASSERT(source.expressions.size() == columns.size());
        QStringList select;
        for (int i = 0; i < columns.size(); ++i)
            select << source.expressions.at(i) + QStringLiteral(" as ") + columns.at(i);
        branches << QStringLiteral("select ") + select.join(QStringLiteral(", ")) + QStringLiteral(" from ") + source.table
                        + QStringLiteral(" where 1=1") + source.where.text;
        params += source.where.params;
    }
    const QString sql = QStringLiteral("insert into ") + target + QStringLiteral(" (djh, xh, ") + columns.join(QStringLiteral(", "))
        + QStringLiteral(") select ?, ? + row_number() over (order by ") + order + QStringLiteral("), ")
        + columns.join(QStringLiteral(", ")) + QStringLiteral(" from (") + branches.join(QStringLiteral(" union all "))
        + QStringLiteral(") copied");
    return db.execute(sql, params);
}

void AppendOperatorRow(const db::Database &db, const QString &table, const Session &session, int xh, const QVariantMap &values)
{
    db::requireKnown(table);
    QStringList columns{QStringLiteral("djh"), QStringLiteral("xh")};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
    QVariantList params{SqlText(session.CurUserID), xh};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        db::requireKnown(table, it.key());
        columns << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    db.execute(QStringLiteral("insert into ") + table + QStringLiteral(" (") + columns.join(QLatin1Char(','))
                   + QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
               params);
}

int OperatorRowCount(const db::Database &db, const QString &table, const Session &session)
{
    db::requireKnown(table);
    const SqlCondition mine = OperatorRows(session);
    return db.scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where 1=1") + mine.text, mine.params)
        .toInt();
}

QString TotalsRowName()
{
    return QStringLiteral("合计：");
}

}  // namespace quorin::buildings
