#pragma once
// The lease registration ("资产出租登记管理"): a lease document, its one leased item and the rent
// items of its schedule, saved, modified and deleted as a whole; the particular amounts a document
// owes besides its rent; and the look-ups of the registration form (its lists, the assets of the
// owning unit, a lessee's telephone).
//
// A document belongs to the current unit at its saving (dwbm); its owning unit (zrbm) is a unit of
// the scope chosen in the unit tree, stored by its name alone. The scope of every function is the
// current unit with the units below it.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "leases/logic/LeaseDocuments.h"
#include "leases/logic/RentSchedule.h"

namespace quorin {
struct Session;
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::leases {

enum class LeaseMode { New, Delete, Modify };

// The document's header as typed.
struct LeaseHeader {
    QString zrdw;        // "责任部门" (q_dw)
    QString djh;         // "单据号"
    QString djdate;      // "单据日期"
    QString office;      // "产权单位" as shown (office)
    QString ownerUnit;   // its code when chosen in the tree; else the unit the shown name names
    QString zruser;      // "责任人" (zrr)
    QString tel1;
    QString czkh;        // "承租客户" (czuser)
    QString tel;
    QString xmname;
    QString hth;
    QString czlx;        // "出租类别" (czclass)
    QString znjbz;
    QString bz;
    QString address;
    QString bzjprice;    // "保 证 金" (bzprice)
    QString stnum;       // the count of periods (jssl)
    QString zzdate;      // "中止日期" (Edit6)
    bool increaseRule = false;     // "年租金计算规律：前" (CheckBox2)
    bool otherStandards = false;   // "其他标准情况" (CheckBox1)
    bool otherStandardsOnly = false;   // ch_qtbz
    QString increaseYears;         // Edit1..Edit3
    QString firstRate;
    QString laterRate;
};

// The leased item of a document (zd_xmmx), its texts as typed.
struct LeasedItem {
    QString name;            // 资产 (name)
    QString units;           // 计量单位
    QString num;             // 出租数量
    QString start;           // 起租日期 (q_data)
    QString end;             // 止租日期 (z_data)
    QString periodUnit;      // 计算方式 (jsfs)
    QString rent;            // 租金标准 (price)
    QString mode;            // 交租方式 (jzfs)
    QString deadlineNote;    // 交租限期参照 (jzqxcs)
    QString deadlineDays;    // 交款期限调整天数 (jztze)
    QString amount;          // 合同金额 (hprice)
    QString collected;       // 已核收合同额 (ykprice)
    QString overdue;         // 逾期合同额 (yqprice)
    QString lateFee;         // 滞纳金余额 (znprice)
    QString termination;     // 中止日期 (zzrq)
    QString remark;          // 备注 (bz)
    QString code;            // 编号
    QString type;            // 类型
    QString dailyRent;       // 单日标准 (d_price)
    QString extraDays;       // 调整天数 (d_num)
    QString extraAmount;     // 调整金额 (d_total)

    // The texts in the order of LeaseItemColumns() (the item grid's columns 1 to 21), and back.
    QStringList texts() const;
    static LeasedItem fromTexts(const QStringList &texts);
    // No item was added: no name.
    bool isEmpty() const { return name.trimmed().isEmpty(); }
    bool operator==(const LeasedItem &) const = default;
};

// The zd_xmmx columns of the item's texts, in order.
QStringList LeaseItemColumns();
// The item grid's header texts, columns 0 to 21.
QStringList LeaseItemCaptions();

// "添加租赁资产": the item of the panel's values, checked in the form's order ("请先输入要出租的
// 资产名称！", "请先输入计量单位！", "请先输入出租数量！", "请先输入资产地址！", "请先输入交租方式！",
// "租金标准有误！请重新输入！" for a rent standard or contract amount that is no amount,
// "起租日期必须小于等于终止日期！"); the contract amount comes back with two decimals. `address` is
// the header's.
LeasedItem CheckedItem(const LeasedItem &item, const QString &address);

// The terms of the schedule of the header and the item (the rent standard, the mode, the count,
// the deadline days, the extra days, the annual increase, the termination). Refused with
// "请先添加出租资产" without an item, and with the field's message for a figure that is no number.
LeaseTerms LeaseTermsOf(const LeaseHeader &header, const LeasedItem &item);
// The other rent standards stored under a document number (of a document of the scope, or of a
// number not saved yet), by start.
QList<OtherRentStandard> OtherRentStandardsOf(const db::Database &db, const UnitScope &scope, const QString &djh);
// "标准租金初始化": the schedule of the terms with the document's other rent standards as stored
// (of a document of the scope, or of a number not saved yet).
RentSchedule GenerateLeaseSchedule(const db::Database &db, const UnitScope &scope, LeaseTerms terms);

struct LeaseRequest {
    LeaseMode mode = LeaseMode::New;
    LeaseDocument loaded;   // the document as the form loaded it (modify and delete)
    LeaseHeader header;
    LeasedItem item;
};

struct SavedLease {
    QString djh;
    double htprice = 0;   // the contract amount: what the rent items come to
};

// The save's checks alone, in the form's order, without writing: lets the form refuse before it
// asks "确定要保存记录吗？". Modify: "该单据的租金已收取过！不能修改！" when rent was collected. New and
// modify, each naming the field it checks by its caption: "请选择责任部门！" (q_dw), "请选择产权单位！"
// (office), "请选择责任人！", "请选择承租客户！", "请输入合同号！", "请选择出租资产！"; new:
// "数据库中已经存在相同单句号的记录！请确定或修改记录！" when the number is taken; then every date,
// amount and text within its field, and an owning unit of the scope.
void CheckLease(const db::Database &db, const Session &session, const UnitScope &scope, const LeaseRequest &request);

// "保  存": in one transaction, serialised per document (and for a new one per number series).
// New: the document, its item and its rent items (the schedule with the other rent standards and
// the particular amounts saved under its number), the contract amount set to their sum. Modify:
// the document as loaded (refused when another workstation changed it or its item since) gets the
// typed values, keeping what the rent collection recorded on it, a new item and rent items
// regenerated, keeping its particular amounts and the deadlines of its saved periods. Delete: the
// document as loaded with its item, rent items and particular amounts (DeleteLeaseDocument).
SavedLease SaveLease(const db::Database &db, const Session &session, const UnitScope &scope,
                     const LeaseRequest &request);

// The particular amounts of a document (zdtsbz, every column, by deadline and id), as the panel
// loads them and as its save compares them.
QList<QVariantMap> ParticularAmountRows(const db::Database &db, const UnitScope &scope, const QString &djh);
// The panel's lines of those rows: deadline, amount, responsible person, remark.
QList<QStringList> ParticularAmountLines(const QList<QVariantMap> &rows);
struct ParticularAmountsRequest {
    QString djh;
    QList<QVariantMap> loaded;    // ParticularAmountRows as the panel loaded them
    QList<QStringList> lines;     // deadline, amount, responsible person, remark
    QString username;             // the form's responsible person
    QString czkh;                 // lessee
    QString hth;                  // contract number
};
// "保 存" of the panel: replaces the document's particular amounts by the lines whose deadline is
// not empty, in one transaction. Every line is checked first (a deadline that is no date, an
// amount that is no amount refuses the save and nothing is deleted); refused when another
// workstation changed the amounts since they were loaded. Returns the rows as now stored.
QList<QVariantMap> SaveParticularAmounts(const db::Database &db, const UnitScope &scope,
                                         const ParticularAmountsRequest &request);

// The lessee's telephone as the document keeps it: the mobile, two blanks, the telephone; either
// alone when the other is blank.
QString LesseePhoneText(const QString &mobile, const QString &phone);

// The form's look-ups.
struct LeaseChoices {
    QStringList departments;   // "单位" entries but 00000 with a name, as code.name
    QStringList projects;      // "项目名称" entries with a name, as code.name
    QStringList categories;    // "出租类别" entries with a name by code, as code.name
    QStringList persons;       // "领/管员" names
};
LeaseChoices LeaseChoicesOf(const db::Database &db, const Session &session);

// What depends on the owning unit (its code): the unit's name, its departments (as code.name), the
// contract numbers its documents carry, its responsible persons (with the telephone of the last),
// its lessees and its buildings.
struct OwnerChoices {
    QString name;
    QStringList departments;
    QStringList contracts;
    QStringList persons;
    QString lastPersonTel;
    QStringList lessees;
    QStringList buildings;
};
OwnerChoices OwnerChoicesOf(const db::Database &db, const Session &session, const UnitScope &scope,
                            const QString &unitCode);

// The code of the scope's unit named so (the name as a document keeps it, an older document's
// "[level code" left out); empty when none.
QString OwnerUnitCode(const db::Database &db, const UnitScope &scope, const QString &name);

// The telephone of a responsible person ("领/管员" user_tel); of a lessee of the scope (by name).
QString PersonTel(const db::Database &db, const QString &name);
QString LesseeTel(const db::Database &db, const UnitScope &scope, const QString &name);

// "查询": the cards of the kind ("设备", "房屋", any other text: 土地) of the owning unit whose
// number contains the text, with 分类号, 编号, 名称, 金额, 数量, 计量单位, 地址.
QList<QVariantMap> LeasableAssets(const db::Database &db, const UnitScope &scope, const QString &kindCaption,
                                  const QString &unitCode, const QString &codeText);
// The building of the scope named so: the area it lets out and its address; empty when none.
QVariantMap LetBuilding(const db::Database &db, const UnitScope &scope, const QString &name);
// Earlier leases of the scope at an address containing the text: zrdw, zrbm, zruser, name, address,
// units, num.
QList<QVariantMap> EarlierLeases(const db::Database &db, const UnitScope &scope, const QString &address);

}  // namespace quorin::leases
