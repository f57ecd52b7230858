#pragma once
// The operating-use contracts (fzj): a non-operating asset put to operating use (invested,
// contributed as shares, placed in a joint venture, a cooperation or an association, or let and
// lent) is kept as one contract row per contract number, with the asset it concerns, the period,
// the income and the approval. The contract form adds, changes and deletes them for one asset;
// the statistics list those registered up to a date.
//
// A row belongs to the unit it was registered under (dwbm); rows that the upload has not stamped
// yet belong to every unit that reaches them (conditionWithUnstamped).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/UnitScope.h"
#include "report/LaidOutDocument.h"

namespace quorin::db {
class Database;
}

namespace quorin::leases {

// The kinds of operating use, as the contract form's radios store them ("出租、出借" is kept
// as '出租').
QStringList OperatingUseKinds();

// A contract as typed: the amounts and dates as their fields hold them.
struct OperatingContract {
    QString classify, name, code;   // the asset
    QString hdh;                    // contract number (kept trimmed)
    QString optiondate, startdate, enddate;
    QString zlf, jbr;
    QString mysy, zsy, pgje;
    QString lxwh, abstract1;
    QString state;                  // one of OperatingUseKinds()
    QString assetKind;              // yl1: '设备', '家具', '房屋' or '图书'
};

// The contracts whose number begins with the text (every contract for an empty text), ordered by
// number, every column ("select *").
QList<QVariantMap> OperatingContractRows(const db::Database &db, const UnitScope &scope, const QString &numberStart = {});

// Adds the contract under the scope's current unit with yl2 and sign '1'. Refused with the form's
// messages in its order (an empty number, transferee, handler, amount or approval number; an
// amount that is no number), a date that is no calendar date, a value longer than its column, and
// "合同号己存在，请从新输入！" when a contract of the unit already holds the (trimmed) number.
void AddOperatingContract(const db::Database &db, const UnitScope &scope, const OperatingContract &contract);

// Changes the contract `id` (the row as the list showed it in `loaded`): the same checks, and a
// number that another contract of the unit holds is refused too. The asset kind and the marks
// written at adding (yl1, yl2, sign) are kept. "请选择要修改的记录！" without a row; refused when
// another operator changed or deleted it since.
void ChangeOperatingContract(const db::Database &db, const UnitScope &scope, const QString &id,
                             const QVariantMap &loaded, const OperatingContract &contract);

// Deletes the contract `id`: "请选择要删除的记录！" without a row; refused when another operator
// changed or deleted it since it was listed.
void DeleteOperatingContract(const db::Database &db, const UnitScope &scope, const QString &id,
                             const QVariantMap &loaded);

// The statistics: the contracts registered up to the date (optiondate <= date), of the kind when
// one is given (compared exactly), ordered by registration date and number.
QList<QVariantMap> OperatingContractStatistics(const db::Database &db, const UnitScope &scope, const QString &kind,
                                               const QString &upToDate);

// The printed statistics (A4 landscape) "非转经资产统计表" of the rows, under "截止时间：<date>".
report::LaidOutDocument OperatingContractsDocument(const QList<QVariantMap> &rows, const QString &upToDate);

// The contract form's checks alone, in its order (the commands check again): lets the form refuse
// before it asks.
void CheckOperatingContract(const OperatingContract &contract);

}  // namespace quorin::leases
