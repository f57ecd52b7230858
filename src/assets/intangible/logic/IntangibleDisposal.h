#pragma once
// The disposal of an intangible asset ("无形资产处置"): one wxbs row for the disposal, the asset
// marked with the kind's code and words and its value lowered by the amount disposed of, and its
// follow-up items given the same code, in one transaction. Afterwards no list of the subsystem
// shows the asset or its items. An amount above the asset's value is refused (it would leave a
// negative value on the asset).

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::intangible {

// A kind of disposal: its words (state) and its code (sign).
struct IntangibleDisposalKind {
    QString state;
    QString sign;
};
// 投入 "1", 摊销 "2", 捐赠 "3", 转让 "4", in the window's order.
QList<IntangibleDisposalKind> IntangibleDisposalKinds();

// The live assets of the scope (and those of no unit yet) whose number or name begins with the
// text: id, code, classifyno, name.
enum class DisposalSearch { Number, Name };
ListQuery DisposalCandidates(DisposalSearch by, const QString &text, const UnitScope &scope);

// The receiving departments: "code.name" of every '单位' entry of classify with a name, by code.
QStringList ReceivingDepartments(const db::Database &db);

// What the operator typed; the asset located by its id.
struct IntangibleDisposal {
    int assetId = 0;
    QString state;        // the kind's words
    QString office;       // 回收部门
    QString voucher;
    QString total;        // 金额 as typed
    QString fileno;       // 批文号
    QString pgje;         // 评估金额 as typed; empty is 0
    QString czje;         // 处置金额 as typed; empty is 0
    QString dutyman;
    QString optiondate;   // 处置日期
    QString bz;
};

// The checks in the window's order: an asset located ("请先定位要处置的无形资产！", field code), a
// receiving department ("请选择回收部门！", office), an approval number ("请输入批文号！", fileno),
// then the amounts ("输入金额有误!", naming the field), the date and the lengths; the asset still
// live in the scope and worth at least the amount. Throws Refusal; writes nothing.
void CheckIntangibleDisposal(const db::Database &db, const UnitScope &scope, const IntangibleDisposal &disposal);
// Disposes of the asset; the wxbs row's id. Refused, with nothing written, for an asset gone or
// disposed of already, an amount above its value ("输入金额有误!", field total), or an asset
// changed on another workstation meanwhile.
int DisposeIntangible(const db::Database &db, const Session &session, const IntangibleDisposal &disposal);

}  // namespace quorin::intangible
