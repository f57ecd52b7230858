#pragma once
// The exchange with the provincial supervision platform: a login, the exchange of disposal
// declarations and their approval states for the checked units, and the upload of the unit library.
//
// The platform matches a unit by its level code (xx_1). For every checked unit that lies under the
// logged-in user's level code (and in the operator's visible units) the exchange brings the
// platform's documents the local table dfixlose lacks, moves each shared document's approval state
// to the side that is behind, and uploads the local documents the platform lacks. Everything the
// platform says about a unit is fetched before anything of that unit is written: an answer that is
// no data set changes nothing for that unit. The local writes of a unit are one transaction, each
// document written under its lock (workflow::LockDeclarationDocument) by its rows read there, so
// that a decision or a file received for it at the same moment is never written over.

#include <QString>
#include <QStringList>

#include "networkexchange/logic/PlatformClient.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::networkexchange {

// Who logged in: the user name (a level code, fixed until the next login) and the platform's code,
// name and parent code of the user's unit.
struct PlatformLogin {
    QString user, unitCode, unitName, parentCode;
};

// The level code of the own unit (the unit record fmb): the user name the login offers.
QString OwnLevelCode(const db::Database &db);

// Refused "连接服务器请求失败！…" when the platform cannot be reached, "服务器返回的信息有误" when the
// answer names no unit (a wrong password). The password goes to the platform only.
PlatformLogin LoginToPlatform(const PlatformClient &client, const QString &user, const QString &password);

struct ExchangeRequest {
    PlatformLogin login;
    QStringList unitCodes;   // the checked units (dwdm), in the tree's order
};

struct ExchangeResult {
    QStringList unknownUnits;      // names of units the platform does not know
    QStringList unreachableUnits;  // names of units whose lookup got no answer (no connection, an
                                   // HTTP error, no answer in time): nothing exchanged
    QStringList unreadableUnits;   // names of units an answer of which was no data set: nothing done
    QStringList notUploadedUnits;  // names of units exchanged but whose list, read again before their
                                   // upload, was no data set: their local documents not sent
    int exchangedUnits = 0;        // units whose exchange went through
    QStringList refusedDocuments;  // a platform document whose items do not fit, with the reason
    int downloaded = 0;            // documents brought in
    int taken = 0;                 // documents that took the platform's state
    int pushed = 0;                // states sent to the platform
    int uploaded = 0;              // items sent to the platform
};

// The exchange. Refused with the messages of a failed fetch ("连接服务器失败！…" while reading,
// "处置申报明细\n…" while uploading an item) and of a refused item; the units done by then stay done.
ExchangeResult ExchangeWithPlatform(const db::Database &db, const Session &session, const PlatformClient &client,
                                    const ExchangeRequest &request);

// The unit-library upload: refused "超级验证码！您没有权利更新单位库！" unless typedCode is the super
// code; then replaces the platform's units under the logged-in user's level code with the local
// units under it, each with sh '1' in the end. Refused before any request when one of those local
// units lies outside the operator's visible units (the platform would lose it). The new units are
// sent before the old ones are deleted: a request that fails ("连接服务器失败！…" or
// "服务器返回的信息有误！") stops the upload with a refusal naming the step and what the platform
// holds, the old library whole unless the failure came after it was deleted. The number of units
// sent.
int UploadUnitLibrary(const db::Database &db, const Session &session, const PlatformClient &client,
                      const PlatformLogin &login, const QString &typedCode);

// The SZCzInserSql keys of one local declaration row (a dfixlose row, every column as text), for the
// unit's platform code, local name and level code; counter numbers the unit's items from 1.
QList<QPair<QString, QString>> UploadItemQuery(const QVariantMap &row, const QString &platformCode,
                                               const QString &unitName, const QString &levelCode, int counter);

// The dfixlose values of one platform item (the answer's record of the item select) for the local
// unit, in the order of DownloadColumns().
const QStringList &DownloadColumns();
QVariantList DownloadedRow(const DataSet &items, int record, const QString &unitCode, const QString &unitName);

}  // namespace quorin::networkexchange
