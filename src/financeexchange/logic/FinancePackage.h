#pragma once
// The package run: every task file of the run's units written into a private temporary folder,
// the task file filled with their names, all packed as one ".dzp" package in the folder the
// operator chose, and, online, the package posted to the finance server.

#include <QDateTime>
#include <QString>
#include <functional>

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

struct PackageRequest {
    ScratchRun run;               // the preparation's run
    QString baseDate;             // "YYYY-MM-DD", the reports' date
    QString saveFolder;           // where the package goes
    QString ownName;              // the own unit's name, in the package's name
    TaskXml taskXml;              // the preparation's task file
    bool refreshCodes = true;     // renumber the departments, persons and places first
    QDateTime clock;              // the run's time (names, stamps); invalid: now
    int version = 0;              // RWVRSN; 0: drawn from 1 to 999
    bool online = false;
    FinanceServer *server = nullptr;   // logged in by the preparation when online
    QString programFolder;        // where the finance report templates are; empty: the program folder
};

struct PackageResult {
    QString path;      // the package written
    QString message;   // what to tell the operator
};

// Progress: a step text and a percentage.
using PackageProgress = std::function<void(const QString &text, int percent)>;

// The task XML's name in the package.
inline constexpr char kTaskXmlGuid[] = "5A75208FA63B3843A80856881C5638FF";

// Refuses "请选择上报文件保存路径！" without a folder, online "请先配置财政服务器地址信息" without an
// address and "请确定服务器连接情况！无法在线上报！" when not logged in, before anything is written.
// A builder's failure ends the run with its message; no package is left then and the temporary
// folder is gone. The package is written beside its place and renamed into it only when whole.
// Online a refused upload is refused; the package stays.
PackageResult BuildFinancePackage(const db::Database &db, const Session &session, const PackageRequest &request,
                                  const PackageProgress &progress = {});

}  // namespace quorin::financeexchange
