/*
 * Lists and maintains the entries of the named code lists, which all share the table classify.
 * Reads, updates and deletes append the condition built by scope(), which limits them to one list
 * and, for departments, to what the session's unit may see. Adding and modifying first trim the
 * entry, then check its contents and column widths, and test a new code for duplicates inside the
 * transaction that writes it. A write that reaches no row is turned into a refusal.
 */
#include "admin/logic/CodeLists.h"

#include "admin/logic/AdminCommon.h"
#include "core/data/CodeLists.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"

namespace quorin::admin {

namespace {

bool isDepartmentList(const QString &list)
{
    return list == kDepartmentList;
}

// The rows of the list the session may see and touch: for "单位" the current unit's departments.
SqlCondition scope(const Session &session, const QString &list)
{
    // The text starts with " and ", so it must follow an existing condition, and its parameters
    // must be bound after those of the text before it.
    SqlCondition c{QStringLiteral(" and classify=?"), {list}};
    // isnull() makes a department with a null dwbm count like one with an empty dwbm: both are
    // visible to every unit.
    if (isDepartmentList(list))
        c += SqlCondition{QStringLiteral(" and (dwbm=? or isnull(dwbm,'')='')"), {SqlText(session.CurUnitCode)}};
    return c;
}

CodeEntry trimmed(const CodeEntry &e)
{
    return {e.code.trimmed(), e.name.trimmed(), e.dwbm.trimmed(), e.fieldname.trimmed(), e.up.trimmed(), e.user_tel.trimmed()};
}

// The entry's values within their columns of classify, named as the maintenance form names them.
void checkCodeColumns(const QString &list, const CodeEntry &e, const QString &dwbm)
{
    static const FieldCaptions captions{
        {QStringLiteral("classify"), QStringLiteral("代码表")}, {QStringLiteral("code"), QStringLiteral("代码")},
        {QStringLiteral("name"), QStringLiteral("名称")},       {QStringLiteral("dwbm"), QStringLiteral("单位代码")},
        {QStringLiteral("fieldname"), QStringLiteral("查询字段")}, {QStringLiteral("up"), QStringLiteral("所属部门")},
        {QStringLiteral("user_tel"), QStringLiteral("电话")},
    };
    // dwbm is passed apart from the entry because the value stored may differ from e.dwbm: AddCode
    // puts the session's unit there for departments.
    CheckRowValues(QStringLiteral("classify"),
                   {QStringLiteral("classify"), QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("dwbm"),
                    QStringLiteral("fieldname"), QStringLiteral("up"), QStringLiteral("user_tel")},
                   {list, e.code, e.name, dwbm, e.fieldname, e.up, e.user_tel}, captions);
}

// Expects an entry that has been through trimmed(); otherwise a code or name made of spaces would
// pass as filled in.
void validate(const QString &list, const CodeEntry &e)
{
    if (list.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请先选择代码表！"));
    if (e.code.isEmpty())
        throw Refusal(QStringLiteral("代码不能为空！"));
    if (e.name.isEmpty())
        throw Refusal(QStringLiteral("名称不能为空！"));
    // Only the length is tested, so "A0001" is accepted as well as "00001".
    if (isDepartmentList(list) && e.code.size() != 5)
        throw Refusal(QStringLiteral("部门代码必须是五位！"));
}

// A department code must be new to every unit that would see the new row: the owning unit's
// own departments and those without a unit (and, for a row without a unit, every unit's).
void requireNewCode(const db::Database &db, const QString &list, const QString &code, const QString &dwbm)
{
    // For lists other than the departments, dwbm plays no part and a code is refused wherever it
    // occurs in the list. For a department of unit A, the same code in unit B does not count, but
    // one in a row without a unit does.
    SqlCondition c{QStringLiteral("select count(*) from classify where classify=? and code=?"), {list, code}};
    if (isDepartmentList(list) && !dwbm.isEmpty())
        c += SqlCondition{QStringLiteral(" and (dwbm=? or isnull(dwbm,'')='')"), {dwbm}};
    if (db.scalar(c.text, c.params).toInt() > 0)
        throw Refusal(QStringLiteral("代码已存在，请重新输入！"));
}

// Takes the row count of a scoped update or delete. Zero can mean that the entry is gone, or that
// it is a department outside the session's unit.
void requireChanged(int rows)
{
    if (rows == 0)
        throw Refusal(QStringLiteral("该代码不存在，可能已被删除！"));
}

}  // namespace

// These names are only offered: the functions below accept any list name that is not blank.
QStringList KnownCodeLists()
{
    return {QStringLiteral("单位"),     QStringLiteral("二级部门"), QStringLiteral("领/管员"),   QStringLiteral("房屋结构"),
            QStringLiteral("房屋用途"), QStringLiteral("房间用途"), QStringLiteral("房间性质"),  QStringLiteral("房间户型"),
            QStringLiteral("使用性质"), QStringLiteral("房源现状"), QStringLiteral("管理级别"),  QStringLiteral("报帐"),
            QStringLiteral("经费来源"), QStringLiteral("其他分类"), QStringLiteral("使用方向"),  QStringLiteral("仪器现状"),
            QStringLiteral("仓库"),     QStringLiteral("录入完成窗体状态"), QStringLiteral("图书类型"),
            QStringLiteral("无形资产"), QStringLiteral("项目名称"), QStringLiteral("出租类别")};
}

// Each list named here also appears in KnownCodeLists, so the chooser can offer it.
void SeedUnclaimedCodeLists(const db::Database &db)
{
    SeedCodeList(db, QStringLiteral("图书类型"),
                 {QStringLiteral("学生图书"), QStringLiteral("教师图书"), QStringLiteral("电子图书"), QStringLiteral("其他")});
    SeedCodeList(db, QStringLiteral("无形资产"),
                 {QStringLiteral("专利权"), QStringLiteral("著作权"), QStringLiteral("土地使用权"), QStringLiteral("商誉权"),
                  QStringLiteral("非专利技术"), QStringLiteral("商标权"), QStringLiteral("特许权")});
    SeedCodeList(db, QStringLiteral("出租类别"),
                 {QStringLiteral("房屋出租"), QStringLiteral("土地出租"), QStringLiteral("设备出租"), QStringLiteral("其他出租")});
}

QList<CodeEntry> ListCodes(const db::Database &db, const Session &session, const QString &list)
{
    const SqlCondition where = scope(session, list);
    QList<CodeEntry> entries;
    // "where 1=1" gives the scope text, which begins with " and ", a condition to attach to.
    for (const QVariantMap &row : db.rows(QStringLiteral("select code,name,dwbm,fieldname,up,user_tel from classify where 1=1")
                                              + where.text + QStringLiteral(" order by code,name"),
                                          where.params)) {
        entries.append({SqlText(row.value(QStringLiteral("code"))), SqlText(row.value(QStringLiteral("name"))),
                        SqlText(row.value(QStringLiteral("dwbm"))), SqlText(row.value(QStringLiteral("fieldname"))),
                        SqlText(row.value(QStringLiteral("up"))), SqlText(row.value(QStringLiteral("user_tel")))});
    }
    return entries;
}

void AddCode(const db::Database &db, const Session &session, const QString &list, const CodeEntry &entry)
{
    const CodeEntry e = trimmed(entry);
    validate(list, e);
    // For departments the session's unit replaces whatever dwbm the caller filled in, so a new
    // department belongs to the current unit. Other lists keep the entry's own value.
    const QString dwbm = isDepartmentList(list) ? SqlText(session.CurUnitCode) : e.dwbm;
    checkCodeColumns(list, e, dwbm);
    db::Transaction tx(db);
    requireNewCode(db, list, e.code, dwbm);
    db.execute(QStringLiteral("insert into classify (classify,code,name,dwbm,fieldname,up,user_tel) values (?,?,?,?,?,?,?)"),
               {list, e.code, e.name, dwbm, e.fieldname, e.up, e.user_tel});
    tx.commit();
}

// dwbm is not among the columns written: a department stays with its unit, and entry.dwbm is
// ignored.
void ModifyCode(const db::Database &db, const Session &session, const QString &list, const QString &originalCode,
                const CodeEntry &entry)
{
    const CodeEntry e = trimmed(entry);
    validate(list, e);
    // Only the re-coding of "00000" is refused; its name and the other columns can still be
    // changed.
    if (isDepartmentList(list) && originalCode == kOwnUnitDepartmentCode && e.code != originalCode)
        throw Refusal(QStringLiteral("本单位的代码“00000”不能修改！"));
    // An empty dwbm is passed because this update does not write that column.
    checkCodeColumns(list, e, QString());
    const SqlCondition where = scope(session, list);
    db::Transaction tx(db);
    // An unchanged code skips the test, since the entry would otherwise be found as its own
    // duplicate.
    if (e.code != originalCode) {
        // The duplicate test needs the unit of the row itself, not of the session. If the row has
        // no unit, every unit sees it, so the new code must be free in all of them.
        const QVariant owner = db.scalar(QStringLiteral("select dwbm from classify where code=?") + where.text,
                                         QVariantList{originalCode} + where.params);
        requireNewCode(db, list, e.code, SqlText(owner));
    }
    // Values are bound in the order of their marks: the five new values, the old code, then the
    // scope's. For a department that makes eight, ending with the list name and the unit code.
    requireChanged(db.execute(QStringLiteral("update classify set code=?,name=?,fieldname=?,up=?,user_tel=? where code=?")
                                  + where.text,
                              QVariantList{e.code, e.name, e.fieldname, e.up, e.user_tel, originalCode} + where.params));
    tx.commit();
}

void DeleteCode(const db::Database &db, const Session &session, const QString &list, const QString &code)
{
    if (isDepartmentList(list) && code == kOwnUnitDepartmentCode)
        throw Refusal(QStringLiteral("本单位（代码“00000”）不能删除！"));
    const SqlCondition where = scope(session, list);
    // The scope keeps the delete inside the list, as the same code may stand in other lists of
    // classify.
    requireChanged(db.execute(QStringLiteral("delete from classify where code=?") + where.text, QVariantList{code} + where.params));
}

}  // namespace quorin::admin
