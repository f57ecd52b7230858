#pragma once
// The paid-use and income queries: the paid-use contracts, declarations and assets, and the income
// handed over, of the units of the operator's selection list (the unit panel). Read only.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/data/ScratchRuns.h"
#include "assetuse/logic/ListedUnitRows.h"

namespace quorin::assetuse {

// The five modes of "资产有偿使用情况综合管理", one per command.
enum class PaidUseMode { LeaseLend, Investment, Guarantee, Approval, Assets };

struct PaidUseModeInfo {
    PaidUseMode mode;
    QString command;      // the main window's command
    QString modeText;     // sel_ntype
    bool declarations;    // page "申报表" shown
    bool contracts;       // page "对外使用情况表" shown
    bool assets;          // group "资产名称" shown (filling the form)
};
const QList<PaidUseModeInfo> &PaidUseModes();
const PaidUseModeInfo &PaidUseModeOf(PaidUseMode mode);

// The columns of the contract grid (DBGridEh1) in a mode: the titles of czname, total and
// db_tz_total and the hidden columns of the mode; every column shown again first, so a second run
// shows what the first did. The modes without contracts keep the designed columns.
QList<GridColumn> PaidUseContractColumns(PaidUseMode mode);
QList<GridColumn> PaidUseDeclarationColumns();   // DBGridEh3
QList<GridColumn> PaidUseAssetColumns();         // DBGridEh2

struct PaidUseLists {
    QList<QVariantMap> contracts;      // zc_dwsy_dj of the mode's business types (contract modes only)
    QList<QVariantMap> declarations;   // zc_dwsy, every type
    QList<QVariantMap> assets;         // zc_dwsy_mx, by ntype
};
// "统  计" of the form in a mode.
PaidUseLists PaidUseStatistics(const db::Database &db, const Session &session, const ScratchRun &chosen, PaidUseMode mode);

// "资产有偿使用业务登记查询": every contract of the listed units, and its grid.
QList<QVariantMap> PaidUseContracts(const db::Database &db, const Session &session, const ScratchRun &chosen);
QList<GridColumn> ContractRegisterColumns();

// "资产收益上缴统计查询": the income handed over of a mode ("使用" or "处置"), by unit name.
struct IncomeModeInfo {
    QString command;
    QString modeText;
};
const QList<IncomeModeInfo> &IncomeModes();
QList<QVariantMap> IncomeHandovers(const db::Database &db, const Session &session, const ScratchRun &chosen, const QString &modeText);
QList<GridColumn> IncomeHandoverColumns();
// "资产收益情况汇总表": the column titles of the layout (levels separated by "|"); it has no rows.
QStringList IncomeSummaryTitles();

}  // namespace quorin::assetuse
