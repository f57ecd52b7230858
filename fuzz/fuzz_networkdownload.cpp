// The asset system's network edition as the network exchanges read it: the input is a SQLite file
// opened as the network edition (disarmed, as the data module opens it), its tables checked first, its
// server units listed, and every category of its unit "101" downloaded into a scratch main
// database holding the registers' cards.
#include <QDir>

#include "FuzzInput.h"
#include "assets/books/logic/BookTables.h"
#include "assets/buildings/logic/BuildingTables.h"
#include "assets/equipment/logic/EquipmentTables.h"
#include "assets/furniture/logic/FurnitureTables.h"
#include "assets/other/logic/OtherTables.h"
#include "core/data/ForeignSqlite.h"
#include "core/data/ForeignTables.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"
#include "core/util/ReadBudget.h"
#include "networkexchange/logic/NetworkDownload.h"
#include "networkexchange/logic/NetworkEdition.h"
#include "networkexchange/logic/NetworkSteps.h"

using namespace quorin;
using namespace quorin::networkexchange;

namespace {

// The core's tables and the registers' cards and disposals, their kinds described.
void declareTables()
{
    static const bool declared = [] {
        schema::registerCoreTables();
        db::SchemaRegistry &r = db::SchemaRegistry::instance();
        equipment::DeclareEquipmentTables(r);
        furniture::DeclareFurnitureTables(r);
        buildings::DeclareBuildingTables(r);
        books::DeclareBookTables(r);
        other::DeclareOtherTables(r);
        return true;
    }();
    (void)declared;
}

void downloadInto(const db::Database &net, const QString &folder)
{
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = QDir(folder).filePath(QStringLiteral("main.db"));
    db::Database main = db::Database::open(config);
    db::SchemaRegistry::instance().ensureSchema(main);
    main.execute(QStringLiteral("insert into fmb (dwdm, a7, a1, xx_1) values ('U1', 'U1', '第一中学', '1')"));
    main.execute(QStringLiteral("insert into hzfmb (dwdm, a7, a1, xx_1, updwdm) values ('U2', 'U2', '第二中学', '1U2', 'U1')"));
    Session session;
    session.CurUserID = QStringLiteral("00000");
    session.CurUnitCode = QStringLiteral("U1");
    session.loadBarredUnits(main);
    const DownloadRequest request{{QStringLiteral("101"), QStringLiteral("网络一中")},
                                  {QStringLiteral("U2"), QStringLiteral("第二中学"), QStringLiteral("U1")},
                                  {Box::Equipment, Box::Furniture, Box::Houses, Box::Books, Box::Land, Box::Relics,
                                   Box::Structures}};
    try {
        DownloadFromNetwork(main, net, session, request);
    } catch (const Refusal &) {
    } catch (const db::DbError &) {
    }
    main.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    declareTables();
    const QString folder = fuzz::freshFolder(QStringLiteral("networkdownload"));
    const QString file = fuzz::writeInput(QStringLiteral("networkdownload/gzgldb.db"), data, size);
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = file;
    try {
        db::Database net = db::Database::open(config);
        DisarmSqliteSchema(net);
        // as the program opens it (OpenNetworkEdition): its tables checked before anything is read
        CheckForeignTables(net, NetworkTableColumns(), NetworkEditionLabel());
        for (const auto id : {ServerIdColumn::Comid0, ServerIdColumn::Comid})
            ServerUnits(net, id);
        downloadInto(net, folder);
        net.close();
    } catch (const Refusal &) {
    } catch (const db::DbError &) {
    } catch (const ReadLimitError &) {
    }
    return 0;
}
