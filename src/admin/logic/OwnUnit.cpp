/*
 * Reads and saves the own unit's cover and name record, stamps a unit code on the tables that
 * carry one, and offers and sets the session's default unit. One list of columns and captions
 * drives the reading, checking and writing of the cover, so a column added there passes through
 * all three. The saves trim and check the input first and write inside a transaction. They find
 * their row by the code or name kept from the read, so a record should be filled by its read
 * before it is edited.
 */
#include "admin/logic/OwnUnit.h"

#include <QSet>

#include "admin/logic/AdminCommon.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "core/db/Schema.h"

namespace quorin::admin {

namespace {

// Takes the column as a plain literal, which fromLatin1 converts unchanged because the column
// names in CoverFields() are ASCII; the caption is Chinese text and so has to arrive as a QString.
CoverField f(const char *column, const QString &caption)
{
    return {QString::fromLatin1(column), caption};
}

// Shared by SaveOwnUnitCover and StampUnitCodeOnCards, so both refuse a blank code with the same
// text.
QString requiredCodeMessage()
{
    return QStringLiteral("单位代码不能为空！");
}

// Shared by the cover's a1 and the department's name.
QString requiredNameMessage()
{
    return QStringLiteral("单位名称不能为空！");
}

// The columns a save writes (the cover columns and a7, which repeats the unit code) and their values.
QPair<QStringList, QVariantList> coverColumns(const QMap<QString, QString> &values)
{
    // The two lists grow in step: the n-th value belongs to the n-th column. The statements in
    // writeCover bind by position and depend on this.
    QStringList columns;
    QVariantList params;
    for (const CoverField &field : CoverFields()) {
        columns << field.column;
        params << SqlText(values.value(field.column));
    }
    // a7 is not in CoverFields(), so it is added after the loop, from the same map entry as dwdm;
    // one save cannot write two different codes.
    columns << QStringLiteral("a7");
    params << SqlText(values.value(QStringLiteral("dwdm")));
    return {columns, params};
}

// The cover's texts within their columns of fmb (hzfmb declares the same sizes), named by the form's
// captions; the founding date a calendar date or empty.
void checkCoverColumns(QMap<QString, QString> &values)
{
    const QString founded = QStringLiteral("a5");
    // The checked date goes back into the map before the parameters are built, and the map is the
    // caller's, so the text written later is the one CheckedDate returned.
    values.insert(founded, CheckedDate(values.value(founded), {founded, CoverCaption(founded)}, EmptyDate::Allowed));
    FieldCaptions captions;
    for (const CoverField &field : CoverFields())
        captions.insert(field.column, field.caption);
    const auto [columns, params] = coverColumns(values);
    CheckRowValues(QStringLiteral("fmb"), columns, params, captions);
}

// Updates the table's rows of the unit code, or inserts one when there is none.
void writeCover(const db::Database &db, const QString &table, const QString &keyCode, const QMap<QString, QString> &values)
{
    const auto [columns, params] = coverColumns(values);
    // join puts "=?," between the names and the literal adds the last "=?": dwdm, a1, a7 become
    // "dwdm=?,a1=?,a7=?". keyCode is bound last, for the where clause.
    const int changed = db.execute(QStringLiteral("update ") + table + QStringLiteral(" set ")
                                       + columns.join(QStringLiteral("=?,")) + QStringLiteral("=? where isnull(dwdm,'')=?"),
                                   params + QVariantList{keyCode});
    // No row changed means the table has none under keyCode. The inserted row carries the code
    // from values, not keyCode: with key 001 and dwdm 002 it is stored as 002.
    if (changed == 0) {
        const QStringList marks(columns.size(), QStringLiteral("?"));
        db.execute(QStringLiteral("insert into ") + table + QStringLiteral(" (") + columns.join(QLatin1Char(','))
                       + QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                   params);
    }
}

}  // namespace

// Built on the first call and kept for the program's life, so the returned reference stays valid.
// Each column must exist in both fmb and hzfmb, because writeCover names them all for either
// table.
const QList<CoverField> &CoverFields()
{
    static const QList<CoverField> fields{
        f("dwdm", QStringLiteral("单位代码")),
        f("a1", QStringLiteral("单位名称")),
        f("updwdm", QStringLiteral("上级单位代码")),
        f("a2", QStringLiteral("单位负责人")),
        f("a3", QStringLiteral("填表人")),
        f("a4", QStringLiteral("单位地址")),
        f("a5", QStringLiteral("成立日期")),
        f("a6", QStringLiteral("联系电话")),
        f("zz_1", QStringLiteral("联系手机")),
        f("zz_2", QStringLiteral("电子邮箱")),
        f("xx_5", QStringLiteral("邮政编码")),
        f("a8", QStringLiteral("资产部门负责人")),
        f("a9", QStringLiteral("管理办法")),
        f("a10", QStringLiteral("单位基本性质")),
        f("a11", QStringLiteral("预算级次")),
        f("a12", QStringLiteral("单位类型")),
        f("a13", QStringLiteral("行政区划")),
        f("a14", QStringLiteral("编制人数")),
        f("a16", QStringLiteral("所属财政关系")),
        f("yl1", QStringLiteral("财务制度")),
        f("xx_1", QStringLiteral("级次码")),
        f("xx_2", QStringLiteral("单位垂管状况")),
        f("xx_3", QStringLiteral("行业")),
        f("xx_4", QStringLiteral("同级财政单位层次代码")),
        f("xx_6", QStringLiteral("批准设立单位")),
        f("xx_7", QStringLiteral("批准设立文号")),
        f("xx_9", QStringLiteral("所在地区")),
        f("tblx", QStringLiteral("填报类型")),
        f("hy", QStringLiteral("映射类型")),
        f("cz_ysdm", QStringLiteral("财政预算代码")),
        f("bank", QStringLiteral("开户行")),
        f("zh", QStringLiteral("帐号")),
        f("nd", QStringLiteral("年度")),
        f("yl2", QStringLiteral("序号")),
        f("shenh", QStringLiteral("编号")),
        f("a15", QStringLiteral("备用项一")),
        f("a17", QStringLiteral("备用项二")),
        f("a18", QStringLiteral("备用项三")),
        f("xx_8", QStringLiteral("备注")),
    };
    return fields;
}

// Ignores case, so "DWDM" finds the caption of dwdm; the keys of UnitCover::values, in contrast,
// are matched exactly.
QString CoverCaption(const QString &column)
{
    for (const CoverField &field : CoverFields())
        if (field.column.compare(column, Qt::CaseInsensitive) == 0)
            return field.caption;
    return {};
}

UnitCover ReadOwnUnitCover(const db::Database &db)
{
    UnitCover cover;
    const QVariantMap row = db.row(QStringLiteral("select * from fmb"));
    // The empty cover has no original code, which makes the next save look for its row by the code
    // typed in.
    if (row.isEmpty())
        return cover;
    for (const CoverField &field : CoverFields())
        cover.values.insert(field.column, SqlText(row.value(field.column)));
    // Kept apart from values because the form may edit dwdm; comparing the two is how the save
    // recognises a changed code.
    cover.originalCode = cover.value(QStringLiteral("dwdm"));
    return cover;
}

void SaveOwnUnitCover(const db::Database &db, const UnitCover &cover)
{
    // The map is rebuilt from CoverFields(), so an extra key set on the cover is not written, and
    // a missing one is saved as empty text.
    QMap<QString, QString> values;
    for (const CoverField &field : CoverFields())
        values.insert(field.column, cover.value(field.column).trimmed());
    const QString code = values.value(QStringLiteral("dwdm"));
    if (code.isEmpty())
        throw Refusal(requiredCodeMessage(), QStringLiteral("dwdm"));
    if (values.value(QStringLiteral("a1")).isEmpty())
        throw Refusal(requiredNameMessage(), QStringLiteral("a1"));
    checkCoverColumns(values);
    const QString oldCode = cover.originalCode.trimmed();
    // Old 001 and new 002 count as a change; an empty old code does not, since no units can be
    // following it.
    const bool codeChanges = !oldCode.isEmpty() && oldCode != code;

    db::Transaction tx(db);
    // Asked only when the code changes: otherwise the unit's own hzfmb row would be counted as the
    // duplicate.
    if (codeChanges
        && db.scalar(QStringLiteral("select count(*) from hzfmb where dwdm=?"), {code}).toInt() > 0)
        throw Refusal(QStringLiteral("单位代码与单位库中的其他单位重复，请重新输入！"), QStringLiteral("dwdm"));
    // Rows still stand under the old code, so going from 001 to 002 both updates look for 001 and
    // write 002. Without an old code the new one is the key, and a hzfmb row that already has it
    // is updated instead of being added twice.
    const QString key = oldCode.isEmpty() ? code : oldCode;
    writeCover(db, QStringLiteral("fmb"), key, values);
    writeCover(db, QStringLiteral("hzfmb"), key, values);
    // The units below the own unit hang on its code; they move with it.
    if (codeChanges)
        db.execute(QStringLiteral("update hzfmb set updwdm=? where updwdm=?"), {code, oldCode});
    tx.commit();
}

DepartmentRecord ReadDepartment(const db::Database &db)
{
    DepartmentRecord record;
    const QVariantMap row = db.row(QStringLiteral("select name,state1 from department"));
    record.name = SqlText(row.value(QStringLiteral("name")));
    // Only "1" switches printing on; a missing row or any other text reads as off.
    record.printOnReports = SqlText(row.value(QStringLiteral("state1"))).trimmed() == QLatin1String("1");
    record.originalName = record.name;
    return record;
}

void SaveDepartment(const db::Database &db, const DepartmentRecord &record)
{
    const QString name = record.name.trimmed();
    if (name.isEmpty())
        throw Refusal(requiredNameMessage(), QStringLiteral("name"));
    CheckRowValues(QStringLiteral("department"), {QStringLiteral("name")}, {name}, {{QStringLiteral("name"), QStringLiteral("单位名称")}});
    const QString state = record.printOnReports ? QStringLiteral("1") : QStringLiteral("0");
    db::Transaction tx(db);
    // The original name is compared as it was read, without trimming, while the new one is stored
    // trimmed. isnull lets a row whose name is null match an empty originalName.
    if (db.execute(QStringLiteral("update department set name=?,state1=? where isnull(name,'')=?"),
                   {name, state, SqlText(record.originalName)})
        == 0)
        db.execute(QStringLiteral("insert into department (name,state1) values (?,?)"), {name, state});
    tx.commit();
}

QList<AssetTable> UnitCodeStampTables(const db::Database &db)
{
    QList<AssetTable> tables;
    // A table without dwbm is left out because the stamping update names that column and would
    // fail on it, stopping the whole run.
    for (const AssetTable &t : ExistingTables(db, db::StampedWithUnit))
        if (db.fieldExists(t.table, QStringLiteral("dwbm")))
            tables << t;
    return tables;
}

// Takes its tables from the same call as the stamping, so the operator confirms the list that will
// be changed. The two-argument arg() fills both places in one pass, so a "%2" inside the unit code
// is not taken for a place marker.
QString UnitCodeStampQuestion(const db::Database &db, const QString &unitCode)
{
    QStringList captions;
    for (const AssetTable &t : UnitCodeStampTables(db))
        captions << t.caption;
    return QStringLiteral("将把以下数据的单位代码全部设置为“%1”：%2。确定吗？").arg(unitCode, captions.join(QStringLiteral("、")));
}

QList<QPair<QString, int>> StampUnitCodeOnCards(const db::Database &db, const Session &acting, const QString &unitCode)
{
    RequireAdministrator(acting, QStringLiteral("只有系统管理员才能启用单位代码！"));
    const QString code = unitCode.trimmed();
    if (code.isEmpty())
        throw Refusal(requiredCodeMessage());
    QList<QPair<QString, int>> changed;
    db::Transaction tx(db);
    // A table name cannot be bound as a parameter, so it is joined into the text; it comes from
    // the table descriptions, while the code typed in is bound.
    for (const AssetTable &t : UnitCodeStampTables(db))
        changed.append({t.table, db.execute(QStringLiteral("update ") + t.table + QStringLiteral(" set dwbm=?"), {code})});
    tx.commit();
    return changed;
}

QString UnitCodeStampReport(const QString &unitCode, const QList<QPair<QString, int>> &changed)
{
    QStringList lines;
    // The result carries table names, so the captions are looked up again here; a table that is
    // not found or has no caption is shown by its name.
    for (const auto &[table, rows] : changed) {
        const db::TableDef *def = db::SchemaRegistry::instance().find(table);
        const QString caption = def && !def->caption.isEmpty() ? def->caption : table;
        lines << QStringLiteral("%1：%2 条").arg(caption).arg(rows);
    }
    return QStringLiteral("单位代码已启用为“%1”：\n").arg(unitCode) + lines.join(QLatin1Char('\n'));
}

QList<UnitChoice> DefaultUnitChoices(const db::Database &db, const Session &session)
{
    QList<UnitChoice> choices;
    QSet<QString> seen;
    // The condition's text is already part of sql; its parameters are passed separately and must
    // come from the same condition, or the marks and values no longer match.
    const auto add = [&](const QString &sql, const SqlCondition &barred) {
        for (const QVariantMap &row : db.rows(sql, barred.params)) {
            const QString code = SqlText(row.value(QStringLiteral("dwdm")));
            // The first row with a code wins. fmb is read before hzfmb, so a unit in both keeps
            // its fmb name and its place at the top.
            if (code.isEmpty() || seen.contains(code))
                continue;
            seen.insert(code);
            choices.append({code, SqlText(row.value(QStringLiteral("a1")))});
        }
    };
    const SqlCondition ownBarred = BarredUnitFilter(session, QStringLiteral("fmb.dwdm"));
    // "where 1=1" gives the filter something to follow, so its text may be empty or start with its
    // own "and". Each query needs its own filter because the column is qualified by the table.
    add(QStringLiteral("select dwdm,a1 from fmb where 1=1") + ownBarred.text, ownBarred);
    const SqlCondition barred = BarredUnitFilter(session, QStringLiteral("hzfmb.dwdm"));
    add(QStringLiteral("select dwdm,a1 from hzfmb where 1=1") + barred.text + QStringLiteral(" order by xx_1,shenh,dwdm"), barred);
    return choices;
}

void ChooseDefaultUnit(const db::Database &db, Session &session, const QString &unitCode)
{
    // The rights may have changed since the login: the choice and every scope made after it
    // follow the stored ones.
    session.loadBarredUnits(db);
    for (const UnitChoice &choice : DefaultUnitChoices(db, session)) {
        // The name is taken from the list, not from the caller, so code and name belong together.
        if (choice.code == unitCode) {
            session.chooseDefaultUnit(choice.code, choice.name);
            return;
        }
    }
    // The previous default unit stays in place after this refusal, but the barred units have
    // already been reloaded.
    throw Refusal(QStringLiteral("该单位不存在或没有使用权限，请重新选择！"));
}

}  // namespace quorin::admin
