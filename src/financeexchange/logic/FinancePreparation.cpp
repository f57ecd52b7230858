/*
 * Reads the own unit's cover and turns the units the operator marked into a stored run. Login and
 * task file come first, because both can refuse and neither needs the database; the writing
 * transaction then starts the run and goes through the units it lists. The returned Preparation
 * carries the run together with the parsed task file.
 */
#include "financeexchange/logic/FinancePreparation.h"

#include <QSqlQuery>

#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "financeexchange/logic/FinanceServer.h"
#include "financeexchange/logic/FinanceUnits.h"
#include "financeexchange/logic/TaskAddress.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

CentreFacts ReadCentreFacts(const db::Database &db)
{
    // Without a row in fmb all three facts stay empty.
    CentreFacts facts;
    QSqlQuery q = db.exec(u"select a1, a16, dwdm from fmb"_s);
    if (q.next()) {
        facts.ownName = q.value(0).toString().trimmed();
        // Trimmed again after the cut, because the first four characters may end in spaces: "12
        // AB" gives "12".
        facts.relation = q.value(1).toString().trimmed().left(4).trimmed();
        facts.ownCode = q.value(2).toString().trimmed();
    }
    return facts;
}

QString MissingRelationMessage(const CentreFacts &facts)
{
    // The outer trim drops the joining space when code or name is missing; with both missing the
    // message says 本单位.
    const QString unit = (facts.ownCode + u' ' + facts.ownName).trimmed();
    return u"单位封面信息表中的所属财政关系有误！请先检查封面信息！\n单位“%1”的封面信息表没有填写所属财政关系，"
           "请在“系统管理 / 单位基本信息”中填写“所属财政关系”。"_s
        .arg(unit.isEmpty() ? u"本单位"_s : unit);
}

QString PreparedMessage()
{
    return u"基础参数数据准备完成！"_s;
}

Preparation PrepareFinanceRun(const db::Database &db, const Session &session, const PreparationRequest &request)
{
    if (request.online) {
        if (!request.server)
            throw Refusal(u"请先配置财政服务器地址信息"_s);
        request.server->login();
    }
    Preparation prepared;
    const QByteArray task = FetchTaskFile(request.taskAddress, request.timeoutMs, &prepared.taskFile);
    // FetchTaskFile fills in taskFile, so the budget carrying that name can only be built after
    // it.
    ReadBudget budget(prepared.taskFile, TaskXmlLimits());
    prepared.taskXml = ReadTaskXml(task, budget);

    const UnitScope scope = session.unitScopeOfVisibleUnits();
    db::Transaction t(db, db::TransactionStart::Writing);
    LockRun(db, {u"财政任务参数"_s, request.markedCodes, {}});
    prepared.run = StartFinanceRun(db, session, request.markedCodes, request.replaced);
    // each unit's parent level code, unit by unit: a level code too short to have a parent is left
    for (const FinanceUnit &unit : RunUnits(db, prepared.run)) {
        const QString level = unit.levelCode.trimmed();
        if (level.size() < 3)
            continue;
        const SqlCondition within = scope.condition(u"dwdm"_s);
        // "001002003" gets the parent "001002", and "001" gets an empty one. The scope's
        // parameters come last because its text follows the two placeholders.
        db.execute(u"update hzfmb set xx_4=? where dwdm=?"_s + within.text,
                   QVariantList{level.left(level.size() - 3), unit.code} + within.params);
    }
    t.commit();
    return prepared;
}

}  // namespace quorin::financeexchange
