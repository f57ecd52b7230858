#pragma once
// The task schemes the centre offers: the province's general scheme (its task file shipped in the
// program folder) and the schemes the scheme server lists for the unit's finance relationship.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

namespace quorin::financeexchange {

struct TaskScheme {
    QString name;
    QString address;   // an http address of a task package, or a local task file
};

// "岭东省财政通用任务方案" with "LDTY.xml" of the program folder.
TaskScheme GeneralTaskScheme();

// The schemes of a list the scheme server answered: TAB-separated name, address, name, address …
// (trimmed). A name without an address at the end is left out. Refuses (Refusal) "获取任务失败！"
// when the answer says "错误".
QList<TaskScheme> ParseSchemeList(const QByteArray &answer);

// qmr.ini "财政服务器"/"任务方案地址": the scheme server (empty: none is asked).
QString SchemeServer();
// <server>/VRK_CSRW/classify<relation>.txt
QUrl SchemeListUrl(const QString &server, const QString &relation);

struct SchemeListing {
    QList<TaskScheme> schemes;   // the general scheme first
    QString failure;             // what to tell the operator; empty when the list came
};
// The general scheme, then the server's list for the relation. A failure to fetch gives
// "获取任务失败！" CR CR and the reason; the general scheme is there all the same.
SchemeListing LoadTaskSchemes(const QString &server, const QString &relation, int timeoutMs = 60000);

}  // namespace quorin::financeexchange
