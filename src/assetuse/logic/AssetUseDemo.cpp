/*
 * Writes demonstration rows for the asset-use queries: declarations with their items and limits,
 * paid use, evaluations, public resources and documents. AddAssetUseDemoRows takes the first demo
 * unit as the upper one and gives rows only to the units after it; the helpers then fill their own
 * tables independently of each other. Most money amounts are multiplied by the unit's position in
 * that list, so units can be told apart in a result and sums can be checked by hand. Values are
 * matched to columns by position, so a column list and its rows have to be changed together.
 * Nothing here looks for or removes earlier rows, so a second run inserts them again.
 */
#include "assetuse/logic/AssetUseDemo.h"

#include <QStringList>

#include "core/util/Text.h"
#include "core/db/Database.h"
#include "core/module/Module.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

namespace {

// The rows into the table, in one batch.
void WriteDemoRows(const db::Database &db, const QString &table, const QStringList &columns,
                   const QList<QVariantList> &rows)
{
    db::BatchInsert batch = db.batchInsert(table, columns);
    for (const QVariantList &row : rows)
        batch.add(row);
    batch.finish();
}

// The amounts of the declaration lines are stored as text with two decimals, whereas the items
// further down store theirs as plain numbers.
QString DemoMoney(double amount) { return DecimalText(amount, 2); }

// A declaration line of nine amounts: book value, the gain and loss found, what the unit and the
// department handled or left waiting, what is asked and what is approved.
QVariantList DemoLineRow(const QString &unit, int type, int line, double book, double gain, double loss)
{
    const double asked = gain - loss;
    return {unit, type, line <= (type == 1 ? 28 : 15) ? 0 : 1, line, QString(), QString(), DemoMoney(book), DemoMoney(gain),
            DemoMoney(loss), DemoMoney(0), DemoMoney(asked), DemoMoney(0), DemoMoney(asked), DemoMoney(asked), DemoMoney(asked), 0, 1};
}

// Every unit gets both kinds of declaration, type 1 for institutions and type 0 for administrative
// units, so either view finds lines for it.
void AddDeclarations(const db::Database &db, const QList<DemoUnits::Unit> &units)
{
    db::BatchInsert lines = db.batchInsert(
        u"tzc_hshz"_s, {u"f_dwid"_s, u"f_rpitype"_s, u"f_col"_s, u"f_row"_s, u"f_kmh"_s, u"f_kmm"_s, u"f_bookvalue"_s,
                        u"f_chkincrease"_s, u"f_chkreduce"_s, u"f_unitarddpl"_s, u"f_unitwaitdpl"_s, u"f_deptarddpl"_s,
                        u"f_deptwaitdpl"_s, u"f_reqdpl"_s, u"f_verdpl"_s, u"f_edittype"_s, u"f_isvalid"_s});
    // Counts the units as 1, 2, 3 and multiplies the line amounts: the second unit has exactly
    // twice the first one's figures.
    double scale = 0;
    for (const DemoUnits::Unit &u : units) {
        scale += 1;
        // a public institution's cash, bank, receivables, fixed assets and their depreciation,
        // borrowing and payables, funds and surplus
        const QList<QList<double>> institution = {{2, 1.2, 0, 0},      {3, 86, 0.4, 0},      {6, 12.5, 0, 1.8},
                                                  {15, 420, 3.2, 12.6}, {16, 95, 0, 0},       {18, 30, 0, 0},
                                                  {30, 20, 0, 0},      {32, 8.4, 0.6, 0},     {44, 60, 0, 0},
                                                  {47, 325, 0, 9.4},   {49, 51.3, 0, 0}};
        // The lists hold line, book value, gain and loss, the last three in units of 10,000. {15,
        // 420, 3.2, 12.6} becomes 4,200,000, 32,000 and 126,000 for the first unit.
        for (const QList<double> &l : institution)
            lines.add(DemoLineRow(u.code, 1, int(l.at(0)), l.at(1) * 10000 * scale, l.at(2) * 10000 * scale,
                                      l.at(3) * 10000 * scale));
        // an administrative unit's cash, bank, materials, fixed assets, payables and funds
        const QList<QList<double>> administrative = {{2, 0.8, 0, 0},  {3, 42, 0.2, 0}, {8, 3.5, 0, 0.3},
                                                     {9, 260, 1.5, 6}, {19, 4, 0, 0},   {25, 260, 0, 4.5},
                                                     {26, 38.3, 0, 0}};
        for (const QList<double> &l : administrative)
            lines.add(DemoLineRow(u.code, 0, int(l.at(0)), l.at(1) * 10000 * scale, l.at(2) * 10000 * scale,
                                      l.at(3) * 10000 * scale));
    }
    lines.finish();

    db::BatchInsert items = db.batchInsert(
        u"tzc_hsmx"_s, {u"f_pjid"_s, u"f_dwid"_s, u"f_rpttype"_s, u"f_pjname"_s, u"f_dpmoney"_s, u"f_paltype"_s,
                        u"f_assetstype"_s, u"f_assetstypename"_s, u"f_evidenceid"_s, u"f_evidencecnt"_s, u"f_memo"_s,
                        u"f_dpltype"_s, u"f_edittype"_s, u"f_scheck"_s});
    // One declared item. Losses carry a negative amount, while gains and suspended funds are
    // positive; type takes the same 1 and 0 as the declaration lines, and handling is stored
    // unchanged in f_dpltype.
    struct Item {
        int type;
        const char16_t *name;
        double amount;
        int profitLoss;   // 1 gain, 2 loss, 3 suspended funds
        const char16_t *classCode;
        const char16_t *className;
        const char16_t *handling;
    };
    static const Item kItems[] = {
        {1, u"库存现金盘盈", 1200, 1, u"sykm101", u"现金", u"1"},
        {1, u"应收账款坏账", -18000, 2, u"sykm106", u"应收账款", u"2"},
        {1, u"办公设备盘亏", -62000, 2, u"sykm115", u"固定资产", u"2"},
        {1, u"报废车辆", -64000, 2, u"sykm115", u"固定资产", u"3"},
        {1, u"预付款挂账", 6000, 3, u"sykm110", u"预付账款", u"1"},
        {0, u"银行存款未达账项", 2000, 1, u"xzkm102", u"银行存款", u"1"},
        {0, u"库存材料损失", -3000, 2, u"xzkm104", u"库存材料", u"2"},
        {0, u"报废办公家具", -45000, 2, u"xzkm105", u"固定资产", u"3"},
    };
    for (const DemoUnits::Unit &u : units) {
        // The number restarts for each unit but runs on across both types, so it alone keeps a
        // unit's item ids apart. The third item's id ends in -1-3 and the sixth in -0-6.
        int running = 0;
        for (const Item &it : kItems) {
            ++running;
            items.add({u.code + u"-"_s + QString::number(it.type) + u"-"_s + QString::number(running), u.code,
                       it.type, QString::fromUtf16(it.name), it.amount, it.profitLoss, QString::fromUtf16(it.classCode),
                       QString::fromUtf16(it.className), u"凭证"_s + QString::number(running), u"1"_s, QString(),
                       QString::fromUtf16(it.handling), 0, 0});
        }
    }
    items.finish();

    // the handling limits: losses of fixed assets above 50,000 go to the finance department
    db::BatchInsert limits =
        db.batchInsert(u"tzc_zcfl"_s, {u"f_zcflbm"_s, u"f_dplbm"_s, u"f_rpttype"_s, u"f_je"_s, u"f_isje"_s});
    // The limits belong to no unit and are therefore added once, outside the loops, with one row
    // for each declaration type. The rows with an amount have f_isje 1, those with 0.0 have 0.
    limits.add({u"04"_s, u"2"_s, 0, 50000.0, u"1"_s});
    limits.add({u"04"_s, u"2"_s, 1, 50000.0, u"1"_s});
    limits.add({u"02"_s, u"2"_s, 0, 0.0, u"0"_s});
    limits.add({u"02"_s, u"2"_s, 1, 0.0, u"0"_s});
    limits.finish();
}

// One pass over the units collects the rows of four tables, and the tables are written only after
// the loop, one batch each. This keeps the related rows of a unit side by side in the code: the
// same rent appears in its contract, its declaration and its income.
void AddPaidUse(const db::Database &db, const QList<DemoUnits::Unit> &units, const QString &year)
{
    const QString contractsTable = u"zc_dwsy_dj"_s;
    const QStringList contractsColumns = {u"dwbm"_s, u"ntype"_s, u"djh"_s, u"sypho"_s, u"ht"_s, u"username"_s, u"startdate"_s,
                          u"enddate"_s, u"czname"_s, u"total"_s, u"db_tz_total"_s, u"db_tz_qx"_s, u"db_fs"_s,
                          u"tz_bl"_s, u"isdb"_s, u"memo1"_s};
    QList<QVariantList> contracts;
    const QString declarationsTable = u"zc_dwsy"_s;
    const QStringList declarationsColumns = {u"dwbm"_s, u"ntype"_s, u"djh"_s, u"sb_name"_s, u"sb_date"_s, u"issh"_s, u"dutyman"_s,
                       u"username"_s, u"total"_s, u"db_tz_name"_s, u"xm_qx_name"_s, u"pf_qx"_s, u"jd_dwname"_s,
                       u"sb_memeo"_s, u"z_memo"_s};
    QList<QVariantList> declarations;
    const QString assetsTable = u"zc_dwsy_mx"_s;
    const QStringList assetsColumns = {u"dwbm"_s, u"ntype"_s,      u"classifyno"_s, u"code"_s,
                                       u"name"_s, u"price"_s,      u"yl_price1"_s};
    QList<QVariantList> assets;
    const QString incomeTable = u"czsysj_lose"_s;
    const QStringList incomeColumns = {u"dwbm"_s, u"dwname"_s, u"ntype"_s, u"sj_djh"_s, u"sj_optionate"_s, u"sj_type"_s,
                           u"sy_type"_s, u"sy_total"_s, u"sj_suihtotal"_s, u"sj_lj_suihtotal"_s, u"sj_wdtotal"_s,
                           u"sj_total"_s, u"sj_price"_s, u"sj_ljtotal"_s, u"sj_wtotal"_s};
    QList<QVariantList> income;
    int n = 0;
    for (const DemoUnits::Unit &u : units) {
        ++n;
        // The factor for the amounts, kept as a double so that the products match the other money
        // values; the third unit's rent is 36000 * 3 = 108,000.
        const double k = n;
        const QString no = QString::number(n);
        // The digit before the unit's number keeps the approval numbers of the kinds apart: the
        // second unit has 12 for its lease, 22 for its investment and 32 for its guarantee.
        contracts.append({u.code, u"出租"_s, u"CZ"_s + year + u"-0"_s + no, u"示财资〔"_s + year + u"〕1"_s + no + u"号"_s,
                       u"门面房租赁合同"_s, u"张明"_s, year + u"-01-01"_s, year + u"-12-31"_s, u"示范市惠民超市"_s,
                       36000 * k, 0.0, QString(), QString(), QString(), QString(), u"临街门面两间"_s});
        // Lending is free of charge, so both totals are zero, and there is no approval number; a
        // query has to cope with the empty text.
        contracts.append({u.code, u"出借"_s, u"CJ"_s + year + u"-0"_s + no, QString(), u"礼堂借用协议"_s, u"张明"_s,
                       year + u"-03-01"_s, year + u"-06-30"_s, u"示范市文化馆"_s, 0.0, 0.0, QString(), QString(),
                       QString(), QString(), u"无偿借用"_s});
        // The invested sum goes into db_tz_total, apart from total, and the contract has a term of
        // 5 years but no end date.
        contracts.append({u.code, u"对外投资"_s, u"TZ"_s + year + u"-0"_s + no, u"示财资〔"_s + year + u"〕2"_s + no + u"号"_s,
                       u"出资协议"_s, u"李华"_s, year + u"-02-01"_s, QString(), u"示范市教育服务有限公司"_s,
                       12000 * k, 200000 * k, u"5年"_s, QString(), u"20%"_s, QString(), QString()});
        // The guarantee runs into the next year, so the year must be numeric text: 2008 gives an
        // end date of 2009-03-31.
        contracts.append({u.code, u"担保"_s, u"DB"_s + year + u"-0"_s + no, u"示财资〔"_s + year + u"〕3"_s + no + u"号"_s,
                       u"担保合同"_s, u"李华"_s, year + u"-04-01"_s, QString::number(year.toInt() + 1) + u"-03-31"_s,
                       u"示范市校办工厂"_s, 3000 * k, 100000 * k, u"1年"_s, u"连带责任保证"_s, QString(), u"否"_s,
                       QString()});
        // This declaration has 是 in issh and the next one 否, so a filter on that field finds rows
        // either way.
        declarations.append({u.code, u"出租"_s, u"SB"_s + year + u"-0"_s + no, u.name, year + u"-12-15"_s, u"是"_s,
                          u"王强"_s, u"赵敏"_s, 36000 * k, QString(), u"门面房出租"_s, u"3年"_s, u"示范市惠民超市"_s,
                          u"临街门面两间对外出租"_s, QString()});
        // The declared total equals the db_tz_total of the unit's investment contract, 200,000 for
        // the first unit.
        declarations.append({u.code, u"对外投资"_s, u"SB"_s + year + u"-1"_s + no, u.name, year + u"-01-20"_s, u"否"_s,
                          u"王强"_s, u"赵敏"_s, 200000 * k, u"示范市教育服务有限公司"_s, u"设备出资"_s, u"5年"_s,
                          QString(), u"以教学设备出资"_s, QString()});
        // The shop premises have the same two values here as in the evaluation rows, price 480,000
        // and net value 312,000 for the first unit.
        assets.append({u.code, u"出租"_s, u"1010100"_s, u"ZC-FW-0"_s + no, u"临街门面房"_s, 480000 * k, 312000 * k});
        assets.append({u.code, u"对外投资"_s, u"2010104"_s, u"ZC-SB-0"_s + no, u"数控机床"_s, 85000 * k,
                    42500 * k});
        // The amounts add up: of the 36,000 earned by the first unit, 3,600 is deducted and 32,400
        // remains, which is also the cumulative figure.
        income.append({u.code, u.name, u"使用"_s, u"SJ"_s + year + u"-0"_s + no, year + u"-12-20"_s, u"非税收入"_s,
                    u"出租收入"_s, 36000 * k, 3600 * k, 3600 * k, 0.0, 32400 * k, 0.0, 32400 * k, 0.0});
        // A disposal fills sj_price and leaves the sy_total of a lease at zero. Its number has 1
        // after the dash, where the lease contracts, which also start with CZ, have 0.
        income.append({u.code, u.name, u"处置"_s, u"CZ"_s + year + u"-1"_s + no, year + u"-11-08"_s, u"非税收入"_s,
                    u"报废处置收入"_s, 0.0, 0.0, 0.0, 0.0, 5200 * k, 5200 * k, 5200 * k, 0.0});
    }
    WriteDemoRows(db, contractsTable, contractsColumns, contracts);
    WriteDemoRows(db, declarationsTable, declarationsColumns, declarations);
    WriteDemoRows(db, assetsTable, assetsColumns, assets);
    WriteDemoRows(db, incomeTable, incomeColumns, income);
}

// Each unit gets one appraisal with two assets, an appliance and a building. Both rows share
// agency, date and approval number, so a summary by approval number has more than one row to add
// up.
void AddEvaluations(const db::Database &db, const QList<DemoUnits::Unit> &units, const QString &year)
{
    db::BatchInsert rows = db.batchInsert(
        u"vr_pgb"_s, {u"dwbm"_s, u"dwname"_s, u"pgjg"_s, u"pgname"_s, u"pgdwname"_s, u"zcpgs"_s, u"pgdate"_s,
                      u"pgtype"_s, u"pgpho"_s, u"pgmemo"_s, u"lb"_s, u"name"_s, u"units"_s, u"num"_s,
                      u"price"_s, u"ljzj"_s, u"price_jz"_s, u"pg_price"_s, u"pg_hprice"_s});
    int n = 0;
    for (const DemoUnits::Unit &u : units) {
        // The counter is raised here, before the lines below use it for the agency, the appraiser
        // and the approval number.
        const double k = ++n;
        // Odd units get the first agency and even ones the second, so from two units on a summary
        // by agency has two groups.
        const QString agency = n % 2 ? u"示范资产评估事务所"_s : u"华信资产评估有限公司"_s;
        const QString appraiser = n % 2 ? u"陈立"_s : u"刘洋"_s;
        const QString approval = u"示财评〔"_s + year + u"〕"_s + QString::number(n) + u"号"_s;
        // The net value is the price less the depreciation: 48,000 - 19,200 = 28,800 for the first
        // unit. Keep the three consistent when changing one.
        rows.add({u.code, u.name, agency, u"周平"_s, u.name, appraiser, year + u"-06-30"_s, u"11  其他"_s,
                  approval, QString(), u"通用设备"_s, u"多媒体教学一体机"_s, u"台"_s, 4 * k, 48000 * k,
                  19200 * k, 28800 * k, 30000 * k, 31500 * k});
        rows.add({u.code, u.name, agency, u"周平"_s, u.name, appraiser, year + u"-06-30"_s, u"11  其他"_s,
                  approval, u"临街"_s, u"房屋"_s, u"临街门面房"_s, u"平方米"_s, 120 * k, 480000 * k,
                  168000 * k, 312000 * k, 560000 * k, 588000 * k});
    }
    rows.finish();
}

// The amounts-free project rows are the same for all units apart from code and name. The upper
// unit's code goes into updwdm of each row, and the demo year is not used.
void AddPublicResources(const db::Database &db, const QList<DemoUnits::Unit> &units, const QString &upper)
{
    db::BatchInsert rows = db.batchInsert(
        u"vrk_ggzygl"_s, {u"dwbm"_s, u"dwname"_s, u"updwdm"_s, u"nd"_s, u"ntype"_s, u"t1"_s, u"t2"_s, u"t3"_s,
                          u"xm_name"_s, u"xm_zgdw"_s, u"xm_memo"_s, u"pz_fscs"_s, u"pz_wzsj"_s, u"pz_fgld"_s,
                          u"pz_zrbm"_s, u"xm_username"_s, u"xm_tel"_s});
    // the projects are of the year the query opens on
    const QString year = u"2008"_s;
    for (const DemoUnits::Unit &u : units) {
        rows.add({u.code, u.name, upper, year, u"已实行"_s, u"教育局"_s, u"场地资源"_s, u"体育场馆"_s,
                  u"体育馆对外开放"_s, u"示范市教育局"_s, u"课余时间向社会开放"_s, u"公开招租"_s,
                  u"2008-09"_s, u"王强"_s, u"后勤处"_s, u"赵敏"_s, u"0000-1234567"_s});
        // Differs from the first project in ntype but shares its t1 to t3, so one classification
        // holds both a project in effect and a planned one.
        rows.add({u.code, u.name, upper, year, u"拟实行"_s, u"教育局"_s, u"场地资源"_s, u"体育场馆"_s,
                  u"游泳馆委托经营"_s, u"示范市教育局"_s, u"委托专业机构经营"_s, u"公开竞价"_s, u"2009-06"_s,
                  u"王强"_s, u"后勤处"_s, u"赵敏"_s, u"0000-1234567"_s});
    }
    rows.finish();
}

// Each unit gets a report and a set of rules, stored with their contents in the row itself, so a
// document can be opened without a file on disk.
void AddReportDocuments(const db::Database &db, const QList<DemoUnits::Unit> &units, const QString &upper,
                        const QString &year)
{
    db::BatchInsert rows =
        db.batchInsert(u"vrk_wdgl"_s, {u"dwbm"_s, u"dwname"_s, u"updwdm"_s, u"ntype"_s, u"code"_s, u"name"_s,
                                       u"path"_s, u"memo1"_s, u"houz"_s, u"wenjian"_s});
    int n = 0;
    for (const DemoUnits::Unit &u : units) {
        const QString no = QString::number(++n);
        const QString name = year + u"年度资产报告说明"_s;
        // The contents are UTF-8 text that begins with the unit's name, which shows whose document
        // was opened although the file names are the same for all units.
        const QByteArray text = (u.name + u"\n"_s + name + u"\n本年度资产总体情况良好。\n"_s).toUtf8();
        rows.add({u.code, u.name, upper, u"报告"_s, u"WD"_s + year + u"-0"_s + no, name, name + u".txt"_s,
                  QString(), u".txt"_s, text});
        // The file name is the title plus .txt, matching the suffix stored in houz. Unlike the
        // report's title it does not contain the year.
        const QString rules = u"资产管理制度汇编"_s;
        rows.add({u.code, u.name, upper, u"资料"_s, u"ZL"_s + year + u"-0"_s + no, rules, rules + u".txt"_s,
                  QString(), u".txt"_s, (u.name + u"\n"_s + rules + u"\n"_s).toUtf8()});
    }
    rows.finish();
}

}  // namespace

// With four demo units, the last three receive rows and the first only lends its code as the upper
// unit of the resources and documents.
void AddAssetUseDemoRows(const db::Database &db, const DemoUnits &demo)
{
    // A single unit would have nothing below it, and an empty list has no first unit to read; in
    // both cases nothing is written.
    if (demo.units.size() < 2)
        return;
    const QList<DemoUnits::Unit> below = demo.units.mid(1);
    const QString upper = demo.units.first().code;
    AddDeclarations(db, below);
    AddPaidUse(db, below, demo.year);
    AddEvaluations(db, below, demo.year);
    AddPublicResources(db, below, upper);
    AddReportDocuments(db, below, upper, demo.year);
}

}  // namespace quorin::assetuse
