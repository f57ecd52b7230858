// The asset system's network edition as the network exchanges read it: the input is a SQLite file
// opened as the network edition, its tables checked and its server units listed.
#include <QDir>

#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "core/data/ForeignSqlite.h"
#include "core/db/Database.h"
#include "core/util/ReadBudget.h"
#include "networkexchange/logic/NetworkEdition.h"
#include "core/data/ForeignTables.h"
#include "networkexchange/logic/NetworkSteps.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::freshFolder(QStringLiteral("networkdownload"));
    const QString file = fuzz::writeInput(QStringLiteral("networkdownload/gzgldb.db"), data, size);
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = file;
    try {
        db::Database net = db::Database::open(config);
        DisarmSqliteSchema(net);
        CheckForeignTables(net, networkexchange::NetworkTableColumns(), networkexchange::NetworkEditionLabel());
        for (const auto id : {networkexchange::ServerIdColumn::Comid0, networkexchange::ServerIdColumn::Comid})
            networkexchange::ServerUnits(net, id);
        net.close();
    } catch (const Refusal &) {
    } catch (const db::DbError &) {
    } catch (const ReadLimitError &) {
    }
    return 0;
}
