#pragma once
// The asset system's network edition as this program reaches it: the connection role "gzgldb"
// with its tables checked, the server units of its unit table (tcompany) and the local units an
// exchange may take, each chosen by its identifier (two units of one name stay two entries).

#include <QList>
#include <QString>
#include <QStringList>

#include "core/db/Database.h"
#include "core/util/ReadBudget.h"

namespace quorin {
class TDataM1;
class UnitScope;
}

namespace quorin::networkexchange {

// What the messages name the network edition by.
QString NetworkEditionLabel();

struct ServerUnit {
    QString id, name;
    QString text() const { return id + QLatin1Char(' ') + name; }   // "id name", as the lists show it
};
// The identifier a server unit is chosen by: the network upload and the 16-class upload take
// COMID0, the download and the stand-alone upload COMID.
enum class ServerIdColumn { Comid0, Comid };

struct LocalUnit {
    QString code, name, parent;
    QString text() const { return code + QLatin1Char(' ') + name; }
};

// The role's connection with the tables the steps need checked. Refuses with the connection's
// or the check's message (prefixed "数据库连接失败：") when the role is not configured, cannot be
// reached, or its tables are not the expected ones.
db::Database OpenNetworkEdition(TDataM1 &data);

// What a read of the network edition may take: rows, one text, time.
ReadLimits NetworkReadLimits();

// The units of tcompany by the identifier column, in the table's order of that identifier; rows
// without one are left out. Read under the network edition's budget (ReadLimitError).
QList<ServerUnit> ServerUnits(const db::Database &net, ServerIdColumn id);

// The local units an exchange may take: of the unit library (hzfmb), or with ownUnitOnly of the
// own cover (fmb); only units of the scope, by code.
QList<LocalUnit> LibraryUnits(const db::Database &db, const UnitScope &scope, bool ownUnitOnly);

// The hint the forms show when the network edition cannot be used (Panel6), line by line.
QStringList ConnectionHintLines();
// The message of an upload or download run without the units it needs: "请选择要导入的单位".
QString ChooseUnitsText();

}  // namespace quorin::networkexchange
