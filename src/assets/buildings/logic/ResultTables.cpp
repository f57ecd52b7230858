#include "assets/buildings/logic/ResultTables.h"

#include "core/db/Schema.h"

namespace quorin::buildings {

namespace {

const QString kResultOwner = QStringLiteral("buildings");

}  // namespace

void DeclareResultTables(db::SchemaRegistry &schema)
{
    // housels: the run's bookkeeping, then every column of house (its key as a plain number: it
    // names the card the row was copied from).
    db::TableDef &housels = DeclareScratchTable(schema, QStringLiteral("housels"), {}, kResultOwner);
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

    // Every building, structure and expansion on the books; areas and values keep their decimals.
    DeclareScratchTable(schema, QStringLiteral("allhouse"),
                        QStringLiteral("classifyno:v100, code:v50, id:i, name:v200, structure:v50, buildyear:v20,"
                                       "office:v100, glclass:v50, floor:i, account:v200, accountoffice:v50, engrossarea:f,"
                                       "buildarea:f, usearea:f, use:v50, outlaysource:v50, housecard:v100, voucher:v50,"
                                       "optiondate:v20, dutyman:v50, hdbz:v10, total:f, optioner:v50, abstract:t, state:v10,"
                                       "accountdate:v20, field1:v100, field2:v200, field3:v50, field4:v100, zd1:v50, zd2:v50,"
                                       "zd3:v50"),
                        kResultOwner);

    // The ledger's print flag of each of its columns.
    DeclareScratchTable(schema, QStringLiteral("tempfw"), QStringLiteral("field2:v50, field3:i"), kResultOwner);

    // The increase/decrease table: one row per use, then the totals.
    DeclareScratchTable(schema, QStringLiteral("tempaddsub"),
                        QStringLiteral("classify:v100, name:v100, startnum:i, startbuild:f, starttotal:f,"
                                       "addnum:i, addbuild:f, addtotal:f, subnum:i, subbuild:f, subtotal:f, endnum:i,"
                                       "endbuild:f, endtotal:f"),
                        kResultOwner);
}

QString TotalsRowName()
{
    return QStringLiteral("合计：");
}

}  // namespace quorin::buildings
