#pragma once
// The own unit: its cover record ("单位基本信息"), its name record ("单位名称"), the command
// "启用单位代码" that stamps the unit code on every card, and the choice of the default unit
// ("默认单位设置").

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "admin/logic/AdminCommon.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::admin {

// A column of the cover record and the caption the form shows for it.
struct CoverField {
    QString column;
    QString caption;
};

// The cover columns the form edits, in the form's order. a7 always follows dwdm; the seal xa_sh
// and the attachment my_ole are not edited here.
const QList<CoverField> &CoverFields();
// The caption of a cover column ("" for a column the form does not edit).
QString CoverCaption(const QString &column);

// The own unit's cover: column -> text for every column of CoverFields().
struct UnitCover {
    QMap<QString, QString> values;
    // The unit code the record had when it was read; empty when fmb had no row.
    QString originalCode;

    QString value(const QString &column) const { return values.value(column); }
    void setValue(const QString &column, const QString &text) { values.insert(column, text); }
};

// Reads the own unit's cover (the first fmb row). An empty cover when fmb is empty.
UnitCover ReadOwnUnitCover(const db::Database &db);

// Saves the cover into the own unit's fmb row and its hzfmb row (the row with the code the
// record was read with) in one transaction; a missing row is inserted. The unit code and the
// name are required ("单位代码不能为空！", "单位名称不能为空！"). When the code changes, the
// hzfmb row takes the new code and the units below it (updwdm = the old code) follow it; a new
// code that another unit of the library already has is refused, and so are a text longer than its
// column and a founding date (a5) that is no calendar date, before anything is written. Values are
// trimmed. A refusal names the cover column it is about.
void SaveOwnUnitCover(const db::Database &db, const UnitCover &cover);

// The unit-name record (department, one row): the name printed on reports and whether reports
// print it ("在报表中启用单位名称", state1 = "1").
struct DepartmentRecord {
    QString name;
    bool printOnReports = false;
    QString originalName;   // the name the row had when read; empty when there was none
};

DepartmentRecord ReadDepartment(const db::Database &db);
// Updates the row read (found by its original name) or inserts one when there is none. The name
// is required ("单位名称不能为空！") and fits its column.
void SaveDepartment(const db::Database &db, const DepartmentRecord &record);

// The tables "启用单位代码" stamps: the tables described as taking the unit code
// (db::StampedWithUnit: the card tables and the rows keyed to cards by unit, such as change
// records, depreciation, department shares and pictures) that exist and have a dwbm column, in
// the order they were described.
QList<AssetTable> UnitCodeStampTables(const db::Database &db);
// The question asked before stamping: "将把以下数据的单位代码全部设置为“code”：…。确定吗？",
// naming the tables by their captions.
QString UnitCodeStampQuestion(const db::Database &db, const QString &unitCode);
// "启用单位代码": sets dwbm of every row of every UnitCodeStampTables() table to the trimmed code,
// in one transaction. Returns the rows changed per table, in table order. Only the administrator
// may run it; an empty code is refused.
QList<QPair<QString, int>> StampUnitCodeOnCards(const db::Database &db, const Session &acting, const QString &unitCode);
// The notice after stamping: "单位代码已启用为“code”：" and a line "caption：n 条" per table.
QString UnitCodeStampReport(const QString &unitCode, const QList<QPair<QString, int>> &changed);

// A unit the operator may choose as the default unit.
struct UnitChoice {
    QString code;
    QString name;
};

// The own unit(s) (fmb) and the unit library (hzfmb, in xx_1, shenh order), each code once,
// without the units barred for the session's operator.
QList<UnitChoice> DefaultUnitChoices(const db::Database &db, const Session &session);
// Makes the unit the session's default unit (CurUnitCode, CurUnitName and the unit filter).
// A code that is not among DefaultUnitChoices() is refused.
void ChooseDefaultUnit(const db::Database &db, Session &session, const QString &unitCode);

}  // namespace quorin::admin
