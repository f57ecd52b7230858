#pragma once
// The lease sheet ("资产出租"): the printed form of a registration, A4 portrait, with the
// document's header values beside their captions, the leased item's line and the document's other
// rent standards (the stretches of zdqtbzmx), one line each under "其他租金标准：". A document without
// other rent standards prints the title band and the item line only.

#include <QString>

#include "report/LaidOutDocument.h"

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::leases {

// The registration form's values as the sheet prints them, all as shown on the form.
struct LeaseSheetHeader {
    QString department;   // "财政对应科室": the responsible department (q_dw)
    QString owner;        // "产权单位" (office)
    QString lessee;       // "承租户" (czuser)
    QString lesseeTel;    // its "联系电话" (tel)
    QString contact;      // "联系人": the responsible person (zrr)
    QString contactTel;   // its "联系电话" (tel1)
    QString category;     // "出租类别" (czclass)
    QString project;      // "项目名称" (xmname)
    QString remark;       // "备注" (bz)
    QString djh;          // "单据号"
    QString date;         // "日期": the document date
    QString lateFeeRate;  // "滞纳金率", printed followed by "%/天" (znjbz)
    QString hth;          // "合同号"
    QString deposit;      // "保证金" (bzprice)
};

// The item grid's first line as the sheet prints it.
struct LeaseSheetItem {
    QString code;       // "资产编号": the leased asset's code (hidden on the form)
    QString units;      // "出租计量单位"
    QString num;        // "出租数量"
    QString startdate;  // "起租日期"
    QString enddate;    // "止租日期"
    QString jsfs;       // "计算方式"
    QString price;      // "租金标准"
    QString jzfs;       // "交租方式"
    QString hprice;     // "租金额": the contract amount
    QString bz;         // "备注"
};

struct LeaseSheetInput {
    LeaseSheetHeader header;
    LeaseSheetItem item;
};

// "打印预览" of the registration: the sheet of the document header.djh with its other rent
// standards as stored (read only when the document lies in the scope or is not saved yet).
report::LaidOutDocument LeaseSheetDocument(const db::Database &db, const UnitScope &scope, const LeaseSheetInput &input);

}  // namespace quorin::leases
