#pragma once
// The uploads of cards and disposals into the network edition: the steps of the step table
// (NetworkSteps.h) run in their order, the pair of each ticked box, every row mapped by its step's
// bindings and value kinds. Three editions of one run:
// - the network upload: one local unit's rows under the server unit's identifier; each step first
//   clears the server unit's rows it refills (with a date range, only those dated in it);
// - the stand-alone upload: the rows of every unit the operator may see, appended under the server
//   unit's identifier, nothing cleared; refused while the server unit holds rows unless the
//   operator agreed to append; houses of every class but the structures';
// - the sixteen-class upload: the network upload, where equipment rows, while equipment is ticked,
//   carry the sixteen-class code of their eleven class in place of their class code (the class
//   conditions and the class sent alike).
// A run is one transaction on the network database under the run lock of the server unit, so a
// failure anywhere leaves the server as it was. The local database is only read.

#include <QDate>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "core/data/ListQuery.h"
#include "networkexchange/logic/NetworkEdition.h"
#include "networkexchange/logic/NetworkSteps.h"

namespace quorin {
class UnitScope;
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::networkexchange {

enum class UploadEdition { Network, StandAlone, SixteenClass };

struct UploadRequest {
    UploadEdition edition = UploadEdition::Network;
    ServerUnit server;        // its id is what every row's unit column receives
    QString localUnit;        // the local unit's code (not used by the stand-alone upload)
    QSet<Box> boxes;          // the ticked categories
    std::optional<std::pair<QDate, QDate>> range;   // registration dates, both ends included
    bool appendConfirmed = false;   // stand-alone: the operator agreed to append to rows already there
};

struct UploadResult {
    QList<QPair<QString, int>> rowsByStep;   // step id, rows sent
    QStringList notices;                     // "数据库无文物记录", structure rows the server refused
    ListQuery lastCardRows;                  // the local rows of the last card step that ran
};

// The refusal of a stand-alone upload into a server unit that holds rows, without the agreement.
QString AppendNotConfirmedText();

// Runs the upload. Refuses (Refusal) without the units it needs, with a local unit outside the
// operator's units, a money text that is no number (naming the network table and the card) and,
// stand-alone, rows already there without the agreement; a failure of the network edition is a
// db::DbError naming the step's table. `progress` is called before each row is sent.
UploadResult UploadToNetwork(const db::Database &local, const db::Database &net, const Session &session,
                             const UploadRequest &request, const Progress &progress = {});

// The rows the server unit holds in the network tables the uploads write.
int ServerUnitRowCount(const db::Database &net, const QString &serverId);

// The equipment cards of the scope's units, every column: what the stand-alone upload's grid
// shows before its first run.
ListQuery LocalEquipmentRows(const UnitScope &scope);

}  // namespace quorin::networkexchange
