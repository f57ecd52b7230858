#pragma once
// The download from the asset system's network edition: the chosen server unit's network rows
// replace the chosen local unit's cards and disposals category by category, each row stamped with
// the local unit's code, name and parent. Every network row of the ticked categories is read and
// checked first, under a read budget; only then are the local rows replaced, in one transaction,
// so a refused or failing row leaves the local unit as it was.

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "networkexchange/logic/NetworkEdition.h"
#include "networkexchange/logic/NetworkSteps.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::networkexchange {

struct DownloadRequest {
    ServerUnit server;   // its id is the network rows' unit column (COMID)
    LocalUnit local;     // code, name and parent stamped on every row written
    QSet<Box> boxes;     // the vehicles' box is not consulted: local vehicles are neither deleted nor written
};

struct DownloadResult {
    QList<QPair<QString, int>> rowsByStep;   // step id, rows written
    QStringList notices;                     // shown after the run ("数据库无文物记录", structures passed over)
    ListQuery lastNetworkRows;               // the network card rows of the last card step (on the network edition)
};

// Refuses with "请选择要导入的单位" when either unit is missing, and a local unit outside the
// operator's visible units. With no box ticked nothing is read or written. A structure that does
// not fit is passed over with its notice, as one the local table turns down. Throws Refusal (the
// budget's message naming the network edition, any other received row that does not fit naming
// its network table and row), db::DbError.
DownloadResult DownloadFromNetwork(const db::Database &local, const db::Database &net, const Session &session,
                                   const DownloadRequest &request, const Progress &progress = {});

}  // namespace quorin::networkexchange
