#include "admin/logic/AdminCommon.h"

#include "core/data/Session.h"

namespace quorin::admin {

namespace {

AssetTable t(const char *table, const QString &caption, const char *departmentColumn = "")
{
    return {QString::fromLatin1(table), caption, QString::fromLatin1(departmentColumn)};
}

}  // namespace

QString AdministratorOnlyMessage()
{
    return QStringLiteral("只有系统管理员才能维护操作员和权限！");
}

bool IsAdministrator(const Session &session)
{
    return session.CurUserID == kAdministratorId;
}

void RequireAdministrator(const Session &session, const QString &message)
{
    if (!IsAdministrator(session))
        throw AdminRefusal(message.isEmpty() ? AdministratorOnlyMessage() : message);
}

void RequireOperator(const db::Database &db, const QString &userid)
{
    if (db.scalar(QStringLiteral("select count(*) from users where userid=?"), {userid}).toInt() == 0)
        throw AdminRefusal(QStringLiteral("操作员不存在！"));
}

// The second-level department column of each table is the one the transfer of a second-level
// unit's data selects by: field1 on the cards, field4 on books, office_2 on the rest.
const QList<AssetTable> &CardTables()
{
    static const QList<AssetTable> tables{
        t("apparatus", QStringLiteral("设备"), "field1"),
        t("accessory", QStringLiteral("设备附件"), "office_2"),
        t("fixlose", QStringLiteral("设备处置"), "office_2"),
        t("fitment", QStringLiteral("家具"), "field1"),
        t("fitlose", QStringLiteral("家具处置"), "office_2"),
        t("house", QStringLiteral("房屋及构筑物"), "field1"),
        t("housestates", QStringLiteral("房屋状况记录")),
        t("houseexpand", QStringLiteral("房屋扩建"), "office_2"),
        t("room", QStringLiteral("房间"), "office_2"),
        t("houselose", QStringLiteral("房屋处置"), "office_2"),
        t("books", QStringLiteral("图书资料"), "field4"),
        t("bookslose", QStringLiteral("图书处置"), "office_2"),
        t("earth", QStringLiteral("土地"), "field1"),
        t("things", QStringLiteral("动植物"), "field1"),
        t("clothing", QStringLiteral("被服装具"), "field1"),
        t("relic", QStringLiteral("文物及陈列品"), "field1"),
        t("qtlose", QStringLiteral("其他资产处置"), "office_2"),
        t("wxzc", QStringLiteral("无形资产"), "office2"),
        t("wxfj", QStringLiteral("无形资产后续管理"), "office2"),
        t("wxbs", QStringLiteral("无形资产处置")),
        t("zjgc", QStringLiteral("在建工程"), "office_2"),
    };
    return tables;
}

const QList<AssetTable> &CardCompanionTables()
{
    static const QList<AssetTable> tables{
        t("bdk", QStringLiteral("资产变动记录"), "office_2"),
        t("zjbase", QStringLiteral("折旧基础数据")),
        t("fqzj", QStringLiteral("分期折旧记录")),
        t("bmmore", QStringLiteral("部门分摊")),
        t("vrk_tpgl", QStringLiteral("资产图片")),
    };
    return tables;
}

QList<AssetTable> ExistingTables(const db::Database &db, const QList<AssetTable> &tables)
{
    QList<AssetTable> existing;
    for (const AssetTable &table : tables)
        if (db.tableExists(table.table))
            existing << table;
    return existing;
}

}  // namespace quorin::admin
