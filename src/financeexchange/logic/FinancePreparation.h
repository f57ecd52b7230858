#pragma once
// The centre's opening facts and its parameter preparation: the units to report become the run's
// units, each unit's parent level code is set, the online login is made and the task file is
// fetched and checked. The task file is kept in memory for the package run.

#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "financeexchange/logic/TaskXml.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::financeexchange {

class FinanceServer;

// The own unit as the centre needs it when it opens: its code and name (dwdm, a1 of fmb) and its
// finance relationship (the first four characters of a16, trimmed).
struct CentreFacts {
    QString ownCode;
    QString ownName;
    QString relation;
};
CentreFacts ReadCentreFacts(const db::Database &db);
// "单位封面信息表中的所属财政关系有误！请先检查封面信息！", then which unit's cover lacks it and
// where it is filled in.
QString MissingRelationMessage(const CentreFacts &facts);

struct PreparationRequest {
    QStringList markedCodes;   // the units checked or partly checked in the tree, in tree order
    QString taskAddress;       // an http address or a local task file
    bool online = false;
    FinanceServer *server = nullptr;   // logged in first when online
    ScratchRun replaced;       // the form's previous run
    int timeoutMs = 60000;
};

struct Preparation {
    ScratchRun run;        // the run's units
    TaskXml taskXml;       // the task file, read and checked
    QString taskFile;      // its name, for messages
};

// "基础参数数据准备完成！"
QString PreparedMessage();

// Online: logs in first (FinanceServer::login's refusals). Then fetches the task file
// (FetchTaskFile's refusals) and reads it (ReadTaskXml's). Only then, in one writing transaction
// with the units' run lock: the run of the marked units (each once, within the operator's visible
// units) and, unit by unit, xx_4 of those units set to their level code without its last three
// characters (a level code shorter than three is left alone). Nothing of the cards is changed.
Preparation PrepareFinanceRun(const db::Database &db, const Session &session, const PreparationRequest &request);

}  // namespace quorin::financeexchange
