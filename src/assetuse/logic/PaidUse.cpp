/*
 * Supplies the column layouts and row queries of the paid-use and income screens. Static tables
 * hold what differs between the modes, and lookups turn a mode into its entry, from which both the
 * contract columns and the contract filter are derived. Rows come from ListedUnitRows, which is
 * given the session and the chosen run; the functions here add a table name and, where needed, a
 * condition and a sort order. The mode tables are built on first use and then shared, while column
 * lists are built anew for the caller.
 */
#include "assetuse/logic/PaidUse.h"


namespace quorin::assetuse {

using namespace Qt::StringLiterals;

const QList<PaidUseModeInfo> &PaidUseModes()
{
    // The three flags follow the struct's order: declarations, contracts, assets. Each mode sets
    // exactly one of them, so false, true, false in LeaseLend means contracts.
    static const QList<PaidUseModeInfo> modes{
        {PaidUseMode::LeaseLend, u"出租出借查询"_s, u"出租出借"_s, false, true, false},
        {PaidUseMode::Investment, u"对外投资查询"_s, u"对外投资"_s, false, true, false},
        {PaidUseMode::Guarantee, u"担保查询"_s, u"担保"_s, false, true, false},
        {PaidUseMode::Approval, u"有偿使用审批查询"_s, u"有偿审批"_s, true, false, false},
        {PaidUseMode::Assets, u"有偿使用资产查询"_s, u"有偿资产"_s, false, false, true},
    };
    return modes;
}

const PaidUseModeInfo &PaidUseModeOf(PaidUseMode mode)
{
    for (const PaidUseModeInfo &info : PaidUseModes())
        if (info.mode == mode)
            return info;
    // A mode missing from the table falls back to the first entry, LeaseLend, so the table must
    // not be empty.
    return PaidUseModes().first();
}

namespace {

// A mode's business types and its relabelled and hidden contract columns.
struct ContractMode {
    PaidUseMode mode;
    QStringList types;
    // An empty secondTitle leaves the title of db_tz_total as it is.
    QString partyTitle, totalTitle, secondTitle;
    // Field names as spelled in the column list; a name that matches no column there hides
    // nothing.
    QStringList hidden;
};

const QList<ContractMode> &contractModes()
{
    static const QList<ContractMode> modes{
        {PaidUseMode::LeaseLend, {u"出借"_s, u"出租"_s}, u"租(借)用单位"_s, u"合同/协议金额"_s, {},
         {u"db_tz_total"_s, u"db_tz_qx"_s, u"db_fs"_s, u"tz_bl"_s, u"isdb"_s}},
        {PaidUseMode::Investment, {u"对外投资"_s}, u"被投资单位"_s, u"预计年均收益"_s, u"投资总收益"_s,
         {u"db_fs"_s, u"isdb"_s}},
        {PaidUseMode::Guarantee, {u"担保"_s}, u"被担保单位"_s, u"担保收益金额"_s, u"担保金额"_s, {u"tz_bl"_s}},
    };
    return modes;
}

// Returns null for Approval and Assets, which have no entry, so callers must test the pointer. It
// stays valid after the call because it points into the static list.
const ContractMode *contractModeOf(PaidUseMode mode)
{
    for (const ContractMode &m : contractModes())
        if (m.mode == mode)
            return &m;
    return nullptr;
}

}  // namespace

QList<GridColumn> PaidUseContractColumns(PaidUseMode mode)
{
    QList<GridColumn> columns{
        {u"ntype"_s, u"业务类型"_s},
        {u"djh"_s, u"单据号"_s},
        {u"sypho"_s, u"批准文号(文件)"_s},
        {u"ht"_s, u"合同"_s},
        {u"username"_s, u"批准(担保)人"_s, true, false, u"合 计："_s},
        {u"startdate"_s, u"开始日期"_s},
        {u"enddate"_s, u"结束日期"_s},
        {u"czname"_s, u"承租方"_s},
        {u"total"_s, {}, true, true},
        {u"db_tz_total"_s, {}},
        {u"db_tz_qx"_s, u"投资年限(担保期)"_s},
        {u"db_fs"_s, u"担保方式"_s},
        {u"tz_bl"_s, u"股权比例"_s},
        {u"isdb"_s, u"是否互为担保"_s},
        {u"memo1"_s, u"备注"_s},
    };
    const ContractMode *m = contractModeOf(mode);
    if (!m)
        return columns;
    // Columns are found by field name, not by position, so the list can be reordered without
    // touching this loop. For Guarantee, czname becomes 被担保单位, total 担保收益金额 and db_tz_total 担保金额,
    // and just tz_bl is hidden.
    for (GridColumn &column : columns) {
        if (column.field == u"czname"_s)
            column.title = m->partyTitle;
        else if (column.field == u"total"_s)
            column.title = m->totalTitle;
        else if (column.field == u"db_tz_total"_s && !m->secondTitle.isEmpty())
            column.title = m->secondTitle;
        // LeaseLend hides five of the fifteen columns, db_tz_total among them, which is why it can
        // do without a second title.
        column.visible = !m->hidden.contains(column.field);
    }
    return columns;
}

QList<GridColumn> PaidUseDeclarationColumns()
{
    return {{u"ntype"_s, u"业务类型"_s},     {u"djh"_s, u"单据号"_s},          {u"sb_name"_s, u"申报单位"_s},
            {u"sb_date"_s, u"申报日期"_s},   {u"issh"_s, u"是否审核"_s},        {u"dutyman"_s, u"经办人"_s},
            {u"username"_s, u"负责人"_s},    {u"total"_s, u"申报价值"_s},       {u"db_tz_name"_s, u"被投资方"_s},
            {u"xm_qx_name"_s, {}},           {u"pf_qx"_s, {}},                  {u"jd_dwname"_s, u"鉴定单位名称"_s},
            {u"sb_memeo"_s, u"审批意见"_s},  {u"z_memo"_s, u"备注"_s}};
}

QList<GridColumn> PaidUseAssetColumns()
{
    // 资产类别, 确认价值 and 备注 have a title but an empty field name, so they name no field of the rows.
    return {{u"ntype"_s, u"业务类型"_s}, {{}, u"资产类别"_s},      {u"classifyno"_s, u"国标分类"_s},
            {u"code"_s, u"资产编号"_s},  {u"name"_s, u"资产名称"_s},  {u"specify"_s, u"型  号"_s},
            {u"price"_s, u"资产价值"_s}, {u"yl_price1"_s, u"评估价值"_s}, {{}, u"确认价值"_s},
            {{}, u"备注"_s}};
}

PaidUseLists PaidUseStatistics(const db::Database &db, const Session &session, const ScratchRun &chosen, PaidUseMode mode)
{
    PaidUseLists lists;
    // Assets and declarations are read whatever the mode; the contracts alone depend on it and
    // stay empty when the mode has no contract entry.
    lists.assets = ListedUnitRows(db, session, chosen, u"zc_dwsy_mx"_s, {}, u"ntype"_s);
    lists.declarations = ListedUnitRows(db, session, chosen, u"zc_dwsy"_s);
    if (const ContractMode *m = contractModeOf(mode)) {
        // Builds one placeholder per type, with a comma before all but the first: LeaseLend gives
        // in (?,?) with 出借 and 出租 bound in that order. An entry needs at least one type, or the
        // brackets would be empty.
        SqlCondition types{u" and ntype in ("_s, {}};
        for (const QString &type : m->types) {
            types.text += types.params.isEmpty() ? u"?"_s : u",?"_s;
            types.params << type;
        }
        types.text += u")"_s;
        lists.contracts = ListedUnitRows(db, session, chosen, u"zc_dwsy_dj"_s, types);
    }
    return lists;
}

// Passes no type condition, so contracts of types outside the three contract modes are included.
QList<QVariantMap> PaidUseContracts(const db::Database &db, const Session &session, const ScratchRun &chosen)
{
    return ListedUnitRows(db, session, chosen, u"zc_dwsy_dj"_s);
}

QList<GridColumn> ContractRegisterColumns()
{
    return {{u"ntype"_s, u"合同类型"_s},
            {u"startdate"_s, u"单据日期"_s},
            {u"djh"_s, u"单据编号"_s, true, false, u"合 计："_s},
            {u"ht"_s, u"合同号"_s},
            {u"sypho"_s, u"批准文号(文件)"_s},
            {u"username"_s, u"批准(担保)人"_s},
            {u"total"_s, u"合同金额"_s, true, true},
            {{}, u"已收合计"_s},
            {u"czname"_s, u"乙方单位"_s},
            {u"memo1"_s, u"备注"_s}};
}

const QList<IncomeModeInfo> &IncomeModes()
{
    static const QList<IncomeModeInfo> modes{{u"使用收益上缴情况"_s, u"使用"_s}, {u"处置收益上缴情况"_s, u"处置"_s}};
    return modes;
}

// modeText is compared with ntype for equality, so it must be the short text of an IncomeModes
// entry, not its command.
QList<QVariantMap> IncomeHandovers(const db::Database &db, const Session &session, const ScratchRun &chosen, const QString &modeText)
{
    return ListedUnitRows(db, session, chosen, u"czsysj_lose"_s, {u" and ntype=?"_s, {modeText}}, u"dwname"_s);
}

QList<GridColumn> IncomeHandoverColumns()
{
    return {{u"ntype"_s, u"业务类型"_s},
            {u"sj_djh"_s, u"收益上缴单号"_s},
            {u"sj_optionate"_s, u"上缴日期"_s},
            {u"sj_type"_s, u"上缴形式"_s},
            {u"sy_type"_s, u"上缴收益类型"_s},
            {u"sy_total"_s, u"已收款金额"_s},
            {u"sj_suihtotal"_s, u"税费情况|本次抵扣税费"_s},
            {u"sj_lj_suihtotal"_s, u"税费情况|累计抵扣税费"_s},
            {u"sj_wdtotal"_s, u"税费情况|未抵扣税费"_s},
            {u"sj_total"_s, u"应上缴情况|实际上缴金额"_s},
            {u"sj_price"_s, u"应上缴情况|本次上缴金额"_s},
            {u"sj_ljtotal"_s, u"应上缴情况|累计上缴金额"_s},
            {u"sj_wtotal"_s, u"应上缴情况|未上缴金额"_s}};
}

QStringList IncomeSummaryTitles()
{
    // Titles that share a leading part stand next to each other, and a new one belongs beside its
    // group. 本期经营收益|处置收益|出售 is three levels deep. The last title is empty.
    return {u"单位名称"_s,
            u"期初未缴财政金额"_s,
            u"本期经营收益|合计"_s,
            u"本期经营收益|有偿使用收益|小计"_s,
            u"本期经营收益|有偿使用收益|出租"_s,
            u"本期经营收益|有偿使用收益|出借"_s,
            u"本期经营收益|有偿使用收益|对外投资"_s,
            u"本期经营收益|有偿使用收益|担保"_s,
            u"本期经营收益|处置收益|小计"_s,
            u"本期经营收益|处置收益|出售"_s,
            u"本期经营收益|处置收益|置换差价收益"_s,
            u"本期经营收益|处置收益|残值变价收益"_s,
            u"本期扣除税费"_s,
            u"合计应缴财政金额"_s,
            u"本期上缴情况|合计"_s,
            u"本期上缴情况|上缴国库"_s,
            u"本期上缴情况|上缴财政专户"_s,
            u"期末未缴财政金额"_s,
            QString()};
}

}  // namespace quorin::assetuse
