/*
 * Opens the connection to the network edition and lists the units an exchange can pair.
 * OpenNetworkEdition comes first: it checks the tables before handing out the database that
 * ServerUnits and the runs read. ServerUnits counts its rows and texts against a ReadBudget, while
 * LibraryUnits reads the local database and narrows the rows by the given scope.
 */
#include "networkexchange/logic/NetworkEdition.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/data/DataModule.h"
#include "core/data/DbSettings.h"
#include "core/data/ForeignTables.h"
#include "core/data/Refusal.h"
#include "core/data/UnitScope.h"
#include "networkexchange/logic/NetworkSteps.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

QString NetworkEditionLabel()
{
    return RoleLabel(QString::fromLatin1(kRoleNetworkEdition));
}

db::Database OpenNetworkEdition(TDataM1 &data)
{
    const QString failed = u"数据库连接失败："_s;
    try {
        const db::Database &net = data.database(QString::fromLatin1(kRoleNetworkEdition));
        // The check takes in the columns the steps bind, so a database lacking one is refused
        // here, before a run starts.
        CheckForeignTables(net, NetworkTableColumns(), NetworkEditionLabel());
        return net;
    } catch (const db::DbError &e) {
        throw Refusal(failed + e.message());
    } catch (const Refusal &e) {
        // The field is handed on, or the new Refusal would lose it.
        throw Refusal(failed + e.message(), e.field());
    }
}

ReadLimits NetworkReadLimits()
{
    ReadLimits limits;
    limits.elements = 2'000'000;       // rows
    limits.textBytes = 1024 * 1024;    // one value
    limits.bytesProduced = 512LL * 1024 * 1024;
    return limits;
}

QList<ServerUnit> ServerUnits(const db::Database &net, ServerIdColumn id)
{
    const QString column = id == ServerIdColumn::Comid0 ? u"COMID0"_s : u"COMID"_s;
    ReadBudget budget(NetworkEditionLabel(), NetworkReadLimits());
    budget.setInputSize(StoredSize(net));
    QList<ServerUnit> units;
    // the column is one of the two names above, the table the program's own name
    QSqlQuery q = net.exec(u"select %1, COMNAME from %2 where %1 is not null order by %1"_s.arg(column, net.qualified(QString::fromUtf16(kServerUnitTable))));
    while (q.next()) {
        // Counted before the blank test below, so a unit that is left out still uses up budget.
        budget.addElements();
        ServerUnit unit{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
        budget.checkText(unit.id.size());
        budget.checkText(unit.name.size());
        // A QString takes two bytes a character: an id of 4 and a name of 6 add 20.
        budget.addBytesProduced(2 * (unit.id.size() + unit.name.size()));
        if (!unit.id.isEmpty())
            units << unit;
    }
    return units;
}

QList<LocalUnit> LibraryUnits(const db::Database &db, const UnitScope &scope, bool ownUnitOnly)
{
    // The text is appended after "where 1=1", so it has to be empty or begin with " and".
    const SqlCondition within = scope.condition(u"dwdm"_s);
    const QString table = ownUnitOnly ? u"fmb"_s : u"hzfmb"_s;
    QList<LocalUnit> units;
    for (const QVariantMap &r : db.rows(u"select dwdm, a1, updwdm from %1 where 1=1"_s.arg(table) + within.text + u" order by dwdm"_s,
                                        within.params))
        units << LocalUnit{r.value(u"dwdm"_s).toString(), r.value(u"a1"_s).toString(), r.value(u"updwdm"_s).toString()};
    return units;
}

QString ChooseUnitsText()
{
    return u"请选择要导入的单位"_s;
}

QStringList ConnectionHintLines()
{
    return {u"友情提示:"_s, u"数据库连接失败"_s, u"1,开始　→控制面板→管理工具→数据员ODBC"_s,
            u"在系统DSN界面下添加一个数据源选择SQLSEVER"_s, u"导入到sql库请先配置ODBC名称 为gzgldb"_s};
}

}  // namespace quorin::networkexchange
