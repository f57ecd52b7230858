#pragma once
// Taking a building or outdoor-structure card off the books, and the two changes recorded on a
// card that stays: a value and area adjustment and a change of the using department. Each
// command is one function that owns its transaction and writes all of its statements or none.
//
// Every statement reaches only the picked card's unit: the card by its id, the rows that hang on
// it (expansions, rooms, condition records, change records, depreciation base) by its code and
// its unit.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "core/data/UnitScope.h"
#include "assets/common/logic/CardDisposal.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::buildings {

// The field a search text is matched against (as a prefix).
enum class DisposalSearch { Code, Name, Classifyno };

// The cards not disposed of (any other status included) whose field begins with the text, of the
// scope's units; by code. Throws db::DbError.
QList<QVariantMap> DisposalCandidates(const db::Database &db, const UnitScope &scope, DisposalSearch search,
                                      const QString &text);

// A card as the disposal form picked it.
struct DisposalCard {
    int id = 0;
    QString dwbm;
    QString code, name, classifyno;
    QString buildyear;
    QString uses;
    QString voucher;
    QString dutyman;
    QString field1;       // second-level department
    QString office;       // using department text
    QString optiondate;   // registration date
    QString state;
    double total = 0;
    double engrossarea = 0;
    double buildarea = 0;

    static DisposalCard fromRow(const QVariantMap &row);
};

// The card as stored now; none when it is gone or of a unit outside the scope. Throws db::DbError.
std::optional<DisposalCard> LoadPickedHouse(const db::Database &db, const UnitScope &scope, int id);

// What the operator typed on the disposal form: the kit's disposal input.
using HouseDisposal = assets::DisposalInput;

// What refuses a disposal before the operator is asked to confirm it: no card
// ("请先定位要处置的房屋！"), no receiving department ("请选择回收部门！"), no approval number
// ("请输入批文号！"), a card in any status but "0" ("盘盈/盘亏资产，不能作处置！").
void CheckHouseDisposal(const DisposalCard &card, const HouseDisposal &disposal);

// Disposes of the card in one transaction: a houselose row (the card's class, code, name, build
// date, value, areas and use; the typed voucher, department, person, amounts, approval number,
// remark and date; the manner as state; the operator; the card's unit); the card's state "1"; its
// expansions "1" with the disposal date as their buildyear; its rooms and condition records "1";
// its depreciation base "报损"; and, for 报损 only, sign "1" on its change records. Refused as
// CheckHouseDisposal says, for an amount that is no amount of money ("输入金额有误!"), a date or a
// text that does not fit, and for a card disposed of meanwhile ("该房屋已经处置，不能重复处置！").
// A failure of the engine is a db::DbError "数据存储错误，请重试" with the engine's text.
// A card stored under a unit outside the scope is refused (UnitScope::outOfScopeText()), as it is
// by AdjustHouse and ChangeHouseDepartment.
void DisposeHouse(const db::Database &db, const Session &session, const UnitScope &scope, const DisposalCard &card,
                  const HouseDisposal &disposal);

struct HouseAdjustment {
    QString newTotalText;   // 原值调整为
    QString newAreaText;    // 建筑面积调整为
    QString reason;         // 调整原因
    QString date;           // 调整时间
};

// Records a value and area adjustment in one transaction: a bdk row "房屋"/"调整" (old and new
// value and area and their differences, the reason as memo), the card's new value and area, and,
// when the card has a depreciation base, its book value, net value (new value less accrued) and
// monthly amount (the new value less its residual, spread over the months that remain of the
// service life; 0 when none remain). Refused for a card registered in the year of the adjustment
// ("本年度录入的数据,不能调整,只要修改即可!"), a value or area that is no number ("金额输入有误!",
// "面积输入有误!"), and for a card changed or disposed of since it was picked. Returns "完成调整".
QString AdjustHouse(const db::Database &db, const Session &session, const UnitScope &scope, const DisposalCard &card,
                    const HouseAdjustment &adjustment);

struct HouseDepartmentChange {
    QString newOffice;   // 现使用单位: code "." name
    QString newMan;      // 现主管人
    QString date;        // the date of the change
};

// Records a change of the using department in one transaction: the card's department (and its
// code) and responsible person, and a bdk row "房屋"/"变更" with the old and new ones. Refused
// without a new department ("请选择现使用单位！") and for a card changed or disposed of since it
// was picked. Returns "完成变更".
QString ChangeHouseDepartment(const db::Database &db, const Session &session, const UnitScope &scope, const DisposalCard &card,
                              const HouseDepartmentChange &change);

// The choosers of the form: the current unit's departments (and those of no unit) as names, and
// as "code.name"; the responsible persons. Empty when they cannot be read.
QStringList DepartmentNames(const db::Database &db, const Session &session);
QStringList DepartmentItems(const db::Database &db, const Session &session);
QStringList KeeperNames(const db::Database &db);

}  // namespace quorin::buildings
