/*
 * Maintains the operator accounts in users and checks logins against them. Functions that change
 * an account demand the administrator as the acting session before anything else; setting the very
 * first administrator password is the exception, which depends on the stored state instead.
 * Records are trimmed and validated before they are written. Passwords travel apart from the
 * records and are hashed before they reach a statement.
 */
#include "admin/logic/Operators.h"

#include <QRegularExpression>

#include "admin/logic/AdminCommon.h"
#include "core/data/SqlCondition.h"
#include "core/util/Crypto.h"

namespace quorin::admin {

namespace {

// Serves both the selects and the width check in validate, whose value list must keep this order.
// The password is left out, so an OperatorRecord never carries its hash.
const QString kColumns = QStringLiteral("userid,displayname,dwbm,groups,levelid,kb_xgqx");

OperatorRecord fromRow(const QVariantMap &row)
{
    return {SqlText(row.value(QStringLiteral("userid"))),  SqlText(row.value(QStringLiteral("displayname"))),
            SqlText(row.value(QStringLiteral("dwbm"))),    SqlText(row.value(QStringLiteral("groups"))),
            SqlText(row.value(QStringLiteral("levelid"))), SqlText(row.value(QStringLiteral("kb_xgqx")))};
}

OperatorRecord trimmed(const OperatorRecord &r)
{
    return {r.userid.trimmed(), r.displayname.trimmed(), r.dwbm.trimmed(),
            r.groups.trimmed(), r.levelid.trimmed(),     r.kb_xgqx.trimmed()};
}

bool operatorExists(const db::Database &db, const QString &userid)
{
    return db.scalar(QStringLiteral("select count(*) from users where userid=?"), {userid}).toInt() > 0;
}

// Expects a trimmed record. The first rule broken is thrown with its column as the field, so the
// page can point to it.
void validate(const OperatorRecord &r)
{
    static const QRegularExpression fiveDigits(QStringLiteral("^[0-9]{5}$"));
    // The digit is optional: "" and "3" pass, "12" does not.
    static const QRegularExpression level(QStringLiteral("^[0-9]?$"));
    if (!fiveDigits.match(r.userid).hasMatch())
        throw Refusal(QStringLiteral("操作员编号必须是五位数字！"), QStringLiteral("userid"));
    if (r.displayname.isEmpty())
        throw Refusal(QStringLiteral("操作员名称不能为空！"), QStringLiteral("displayname"));
    if (!OperatorGroups().contains(r.groups))
        throw Refusal(QStringLiteral("审核组只能是“主管审核组”或“财政审批组”！"), QStringLiteral("groups"));
    if (!level.match(r.levelid).hasMatch())
        throw Refusal(QStringLiteral("审批级别必须是一位数字！"), QStringLiteral("levelid"));
    // The remark column's name reaches SQL text in the department list, so only the known
    // names are accepted.
    if (!RemarkColumns().contains(r.kb_xgqx))
        throw Refusal(QStringLiteral("备注列只能是备注1至备注4！"), QStringLiteral("kb_xgqx"));
    static const FieldCaptions captions{
        {QStringLiteral("userid"), QStringLiteral("操作员编号")},  {QStringLiteral("displayname"), QStringLiteral("操作员名称")},
        {QStringLiteral("dwbm"), QStringLiteral("所属单位")},      {QStringLiteral("groups"), QStringLiteral("审核组")},
        {QStringLiteral("levelid"), QStringLiteral("审批级别")},   {QStringLiteral("kb_xgqx"), QStringLiteral("备注列")},
    };
    CheckRowValues(QStringLiteral("users"), kColumns.split(QLatin1Char(',')),
                   {r.userid, r.displayname, r.dwbm, r.groups, r.levelid, r.kb_xgqx}, captions);
}

// Emptiness is the only rule, and the password is not trimmed, so spaces at either end are part of
// it.
QString hashOf(const QString &password)
{
    if (password.isEmpty())
        throw Refusal(QStringLiteral("密码不能为空！"), QStringLiteral("password"));
    return HashPassword(password);
}

QString storedHash(const db::Database &db, const QString &userid)
{
    return SqlText(db.scalar(QStringLiteral("select password from users where userid=?"), {userid}));
}

}  // namespace

QStringList OperatorGroups()
{
    // The empty first entry is what lets validate accept an operator without a group;
    // RemarkColumns does the same for the remark column.
    return {QString(), QStringLiteral("主管审核组"), QStringLiteral("财政审批组")};
}

QStringList RemarkColumns()
{
    return {QString(), QStringLiteral("备注1"), QStringLiteral("备注2"), QStringLiteral("备注3"), QStringLiteral("备注4")};
}

QList<OperatorRecord> ListOperators(const db::Database &db)
{
    QList<OperatorRecord> list;
    for (const QVariantMap &row : db.rows(QStringLiteral("select ") + kColumns + QStringLiteral(" from users order by userid")))
        list << fromRow(row);
    return list;
}

std::optional<OperatorRecord> FindOperator(const db::Database &db, const QString &userid)
{
    const QVariantMap row = db.row(QStringLiteral("select ") + kColumns + QStringLiteral(" from users where userid=?"), {userid});
    // An empty map is taken to mean that no row has this id.
    if (row.isEmpty())
        return std::nullopt;
    return fromRow(row);
}

void CreateOperator(const db::Database &db, const Session &acting, const OperatorRecord &record, const QString &password)
{
    RequireAdministrator(acting);
    const OperatorRecord r = trimmed(record);
    validate(r);
    // Done before the transaction opens, so an empty password is refused without touching the
    // database.
    const QString hash = hashOf(password);
    db::Transaction tx(db);
    if (operatorExists(db, r.userid))
        throw Refusal(QStringLiteral("操作员编号已存在！"), QStringLiteral("userid"));
    db.execute(QStringLiteral("insert into users (userid,displayname,dwbm,groups,levelid,kb_xgqx,password) values (?,?,?,?,?,?,?)"),
               {r.userid, r.displayname, r.dwbm, r.groups, r.levelid, r.kb_xgqx, hash});
    tx.commit();
}

// The id only selects the row and cannot be changed here, and the password is left as it is;
// SetOperatorPassword changes that.
void ModifyOperator(const db::Database &db, const Session &acting, const OperatorRecord &record)
{
    RequireAdministrator(acting);
    const OperatorRecord r = trimmed(record);
    validate(r);
    RequireOperator(db, r.userid);
    db.execute(QStringLiteral("update users set displayname=?,dwbm=?,groups=?,levelid=?,kb_xgqx=? where userid=?"),
               {r.displayname, r.dwbm, r.groups, r.levelid, r.kb_xgqx, r.userid});
}

void DeleteOperator(const db::Database &db, const Session &acting, const QString &userid)
{
    RequireAdministrator(acting);
    if (userid == kAdministratorId)
        throw Refusal(QStringLiteral("系统管理员不能删除！"));
    RequireOperator(db, userid);
    // The rows in userright and lsh are found by the operator's id. Left behind, they would apply
    // to a later operator created with the same id, so all three deletes are committed together.
    db::Transaction tx(db);
    db.execute(QStringLiteral("delete from userright where code=?"), {userid});
    db.execute(QStringLiteral("delete from lsh where djh=?"), {userid});
    db.execute(QStringLiteral("delete from users where userid=?"), {userid});
    tx.commit();
}

// The administrator's own password can be changed here too, as no id is excluded.
void SetOperatorPassword(const db::Database &db, const Session &acting, const QString &userid, const QString &password)
{
    RequireAdministrator(acting);
    const QString hash = hashOf(password);
    RequireOperator(db, userid);
    db.execute(QStringLiteral("update users set password=? where userid=?"), {hash, userid});
}

// Without an administrator row the answer is false, so a missing account is not reported as one
// waiting for its password.
bool AdministratorNeedsPassword(const db::Database &db)
{
    return operatorExists(db, kAdministratorId) && storedHash(db, kAdministratorId).isEmpty();
}

// Takes no session, because it serves the state in which the administrator has no password yet.
// The state is tested twice: first to refuse early, then again within the update itself.
void SetFirstAdministratorPassword(const db::Database &db, const QString &password)
{
    const QString hash = hashOf(password);
    if (!AdministratorNeedsPassword(db))
        throw Refusal(QStringLiteral("系统管理员的密码已经设置，请登录后修改！"));
    // Only the row still without a password is written, so two first-time setters cannot both win.
    const int written = db.execute(
        QStringLiteral("update users set password=? where userid=? and (password is null or password='')"),
        {hash, kAdministratorId});
    // Zero rows means that another caller set the password between the test above and this update;
    // that password stays, and this call is refused.
    if (written != 1)
        throw Refusal(QStringLiteral("系统管理员的密码已经设置，请登录后修改！"));
}

// An unknown id and a wrong password both return false, so the caller cannot tell them apart from
// the result.
bool CheckLogin(const db::Database &db, const QString &userid, const QString &password)
{
    // Empty input is turned away before any lookup, so an empty password never reaches the
    // comparison with the stored value.
    if (userid.isEmpty() || password.isEmpty())
        return false;
    const QVariantMap row = db.row(QStringLiteral("select password from users where userid=?"), {userid});
    return !row.isEmpty() && VerifyPassword(password, SqlText(row.value(QStringLiteral("password"))));
}

}  // namespace quorin::admin
