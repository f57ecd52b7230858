#include "annualreports/logic/BureauReports.h"

#include "annualreports/logic/BureauAudit.h"
#include "annualreports/logic/BureauUnits.h"
#include "core/util/Text.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"

namespace quorin::annualreports {

namespace {

using namespace Qt::StringLiterals;

constexpr int kAmountRows = 30;   // each column group of the two amount sheets
constexpr int kGroups = 3;        // 行政单位, 事业单位, 企业管理事业单位
constexpr int kContactRows = 15;

// A detail sheet: its table, the columns it shows in sheet order, the total columns with their
// zero text, and the sums of the total columns.
struct DetailSheet {
    BureauSheet sheet;
    QString table;
    QStringList columns;
    QList<int> totals;
    QString firstZero;   // the totals' text before any row: disposals start at "0"
};

const QList<DetailSheet> &DetailSheets()
{
    // the land sheet's 土地证号 column shows the address again: the land rows carry no certificate
    static const QList<DetailSheet> sheets{
        {BureauSheet::Disposals, u"g_yearbbmxb"_s,
         {u"资产类别"_s, u"型号及名称"_s, u"购买日期"_s, u"已使用年限"_s, u"数量"_s, u"账面价值"_s, u"处置方式"_s,
          u"批准机关"_s, u"批准文号"_s, u"备注"_s},
         {4, 5}, u"0"_s},
        {BureauSheet::Land, u"g_tgroundmxb"_s,
         {u"gdname"_s, u"groundadd"_s, u"ifcq"_s, u"groundadd"_s, u"bulidhouse"_s, u"usearea"_s, u"proportion"_s,
          u"ifinput"_s, u"groundcost"_s, u"useby"_s, u"remark"_s},
         {4, 5, 6, 8}, u"0.00"_s},
        {BureauSheet::Buildings, u"g_thousemxb"_s,
         {u"hsname"_s, u"addr"_s, u"structure"_s, u"floor"_s, u"buildarea"_s, u"ifinput"_s, u"housecost"_s,
          u"ifcq"_s, u"housecard"_s, u"remark"_s},
         {4, 6}, u"0.00"_s},
        {BureauSheet::Vehicles, u"g_tvehiclemxb"_s,
         {u"dvname"_s, u"dvxh"_s, u"checode"_s, u"chepql"_s, u"buydate"_s, u"usedyear"_s, u"moneys"_s, u"remark"_s},
         {6}, u"0.00"_s},
    };
    return sheets;
}

QString TwoDecimals(double value)
{
    return DecimalText(value, 2);
}

// An amount: its number text, "0" when it is none.
QString AmountText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return report::SheetNumberText(value.toDouble());
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? report::SheetNumberText(number) : u"0"_s;
}

QStringList EmptyRow(int columns)
{
    return QStringList(columns, QString());
}

QStringList TotalRow(const DetailSheet &detail)
{
    QStringList row(detail.columns.size(), u"*"_s);
    row[0] = u"合计"_s;
    for (int c : detail.totals)
        row[c] = detail.sheet == BureauSheet::Disposals && c == 4 ? u"0"_s : u"0.00"_s;
    return row;
}

// The year of the statements as a bound "begins with" pattern.
QString YearPattern(const QString &yearText)
{
    return db::likePrefix(BureauReportYear(yearText));
}

// The amount sheets' rows of a unit's report: packed from the top of their group in row-number
// order, at most thirty a group.
void FillPacked(report::SheetGrid &grid, const QList<QVariantMap> &rows, const QString &name,
                const QStringList &amounts)
{
    const int width = 2 + amounts.size();
    int filled[kGroups] = {0, 0, 0};
    for (const QVariantMap &row : rows) {
        const int number = row.value(u"rowss"_s).toInt();
        const int group = number <= 30 ? 0 : number <= 60 ? 1 : 2;
        if (filled[group] >= kAmountRows)
            continue;
        QStringList &cells = grid.rows[filled[group]++];
        const int at = group * width;
        cells[at] = row.value(name).toString();
        cells[at + 1] = QString::number(number);
        for (int i = 0; i < amounts.size(); ++i)
            cells[at + 2 + i] = AmountText(row.value(amounts.at(i)));
    }
}

// The amount sheets' rows of a sum: each at its row number; a sum of no amounts shows "0" on a
// named row and nothing on a spacer.
void FillAtRowNumbers(report::SheetGrid &grid, const QList<QVariantMap> &rows, const QString &name,
                      const QStringList &amounts)
{
    const int width = 2 + amounts.size();
    for (const QVariantMap &row : rows) {
        const int number = row.value(u"rowss"_s).toInt();
        if (number < 1 || number > kGroups * kAmountRows)
            continue;
        const int group = (number - 1) / kAmountRows;
        QStringList &cells = grid.rows[number - 1 - group * kAmountRows];
        const int at = group * width;
        const QString item = row.value(name).toString();
        cells[at] = item;
        cells[at + 1] = QString::number(number);
        for (int i = 0; i < amounts.size(); ++i) {
            const QVariant sum = row.value(amounts.at(i));
            cells[at + 2 + i] = !sum.isNull() ? AmountText(sum) : item.trimmed().isEmpty() ? QString() : u"0"_s;
        }
    }
}

void ClearAmountRows(report::SheetGrid &grid)
{
    for (QStringList &row : grid.rows)
        row = EmptyRow(row.size());
}

// Adds a detail row's cells to the totals in column order; a total or a cell that is no number
// stops the row's later totals.
void AddToTotals(QStringList &totalRow, const QStringList &cells, const QList<int> &totals)
{
    for (int c : totals) {
        const std::optional<double> total = report::SheetNumber(totalRow.at(c));
        const std::optional<double> cell = report::SheetNumber(cells.at(c));
        if (!total || !cell)
            return;
        totalRow[c] = TwoDecimals(*total + *cell);
    }
}

}  // namespace

QString CellText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return report::SheetNumberText(value.toDouble());
    default:
        return value.toString();
    }
}

QString BureauSheetCaption(BureauSheet sheet)
{
    static const QStringList captions{u"封面信息"_s,   u"负债表"_s,           u"固定资产基本情况"_s, u"报备明细表"_s,
                                      u"土地明细帐"_s, u"房屋构筑物明细帐"_s, u"交通工具明细帐"_s,   u"工作联系一览表"_s};
    return captions.at(static_cast<int>(sheet));
}

BureauSheets EmptyBureauSheets()
{
    BureauSheets s;
    report::SheetGrid &cover = s[BureauSheet::Cover];
    cover.captions = {u"       项    目"_s, u"       信    息"_s};
    for (const QString &item : {u"   单位名称（公章）："_s, u"   单  位统一代码："_s, u"   单 位 负 责 人："_s,
                                u"   填    表    人："_s, u"   电  话  号  码："_s, u"   单  位  地  址："_s,
                                u"   报  送  日  期："_s})
        cover.rows << QStringList{item, QString()};

    report::SheetGrid &balance = s[BureauSheet::BalanceSheet];
    for (const QString &group : {u"行政单位"_s, u"事业单位"_s, u"企业管理事业单位"_s})
        balance.captions << group << u"行次"_s << u"年初数"_s << u"年末数"_s;
    report::SheetGrid &fixed = s[BureauSheet::FixedAssets];
    for (int g = 0; g < kGroups; ++g)
        fixed.captions << u"项目"_s << u"行次"_s << u"金额"_s;
    for (report::SheetGrid *grid : {&balance, &fixed})
        for (int r = 0; r < kAmountRows; ++r)
            grid->rows << EmptyRow(grid->captions.size());

    s[BureauSheet::Disposals].captions = {u"资产类别"_s, u"型号及名称"_s, u"购买日期"_s,   u"已使用年限"_s,
                                          u"数量(台/件)"_s, u"账面价值(元)"_s, u"处置方式"_s, u"批准机关"_s,
                                          u"批准文号"_s, u"备注"_s};
    s[BureauSheet::Land].captions = {u"土地名称"_s,
                                     u"地    址"_s,
                                     u"产权情况|是否办理产权"_s,
                                     u"产权情况|土地证号"_s,
                                     u"土地面积|总面积(平方米)"_s,
                                     u"土地面积|其中|使用面积(平方米)"_s,
                                     u"土地面积|其中|共有分摊面积(平方米)"_s,
                                     u"是否入账"_s,
                                     u"账面原值(万元)"_s,
                                     u"土地取得方式(划拨/出让)"_s,
                                     u"备注  "_s};
    s[BureauSheet::Buildings].captions = {u"房屋建筑名称"_s,
                                          u"做落地址"_s,
                                          u"结构"_s,
                                          u"层次"_s,
                                          u"建筑面积（平方米）"_s,
                                          u"是否入账"_s,
                                          u"账面原值（万元）"_s,
                                          u"      产权情况|是否办理产权"_s,
                                          u"      产权情况|房产证号"_s,
                                          u"备注"_s};
    s[BureauSheet::Vehicles].captions = {u"名称"_s,     u"具体型号"_s,   u"牌照号码"_s,         u"排气量（升）"_s,
                                         u"购买日期"_s, u"已使用年限"_s, u"账面原值（万元）"_s, u"备注"_s};
    for (const DetailSheet &detail : DetailSheets()) {
        report::SheetGrid &grid = s[detail.sheet];
        grid.rows = {TotalRow(detail), EmptyRow(grid.captions.size())};
        grid.fixedRows = 1;
        grid.markedRow = 0;
    }

    report::SheetGrid &contacts = s[BureauSheet::Contacts];
    contacts.captions = {u"单位名称"_s, u"单位统一代码"_s, u"工作部门"_s, u"工作部门负责人"_s, u"联系人"_s, u"联系电话"_s};
    for (int r = 0; r < kContactRows; ++r)
        contacts.rows << EmptyRow(contacts.captions.size());
    return s;
}

QString BureauReportYear(const QString &yearText)
{
    return yearText.left(4);
}

BureauSheets BureauUnitReport(const db::Database &db, const Session &session, const QString &yearText,
                              const BureauUnitChoice &unit)
{
    BureauSheets s = EmptyBureauSheets();
    const QString year = YearPattern(yearText);
    const SqlCondition theUnit = SqlCondition{u" and comid=?"_s, {SqlText(unit.code)}} + BureauNotBarred(session, u"comid"_s);

    FillPacked(s[BureauSheet::BalanceSheet],
               db.rows(u"select rowss, zbname, begins, ends from g_zcfzb where zbyear like ?"_s + theUnit.text +
                           u" order by rowss"_s,
                       QVariantList{year} + theUnit.params),
               u"zbname"_s, {u"begins"_s, u"ends"_s});
    FillPacked(s[BureauSheet::FixedAssets],
               db.rows(u"select rowss, gbname, moneys from g_gdzcb where gbyear like ?"_s + theUnit.text +
                           u" order by rowss"_s,
                       QVariantList{year} + theUnit.params),
               u"gbname"_s, {u"moneys"_s});

    // the cover of whatever year the unit handed in; of several, the earliest dated, then the first
    // come, so that both engines show the same one
    const QVariantMap cover = db.row(u"select repuname, comid, repmname, reponame, repphone, repaddr, repdate"
                                     " from g_mgaexcel where 1=1"_s + theUnit.text +
                                     u" order by coalesce(repdate, ''), id"_s,
                                     theUnit.params);
    const QStringList coverColumns{u"repuname"_s, u"comid"_s,    u"repmname"_s, u"reponame"_s,
                                   u"repphone"_s, u"repaddr"_s, u"repdate"_s};
    for (int i = 0; i < coverColumns.size(); ++i)
        s[BureauSheet::Cover].rows[i][1] = CellText(cover.value(coverColumns.at(i)));

    for (const DetailSheet &detail : DetailSheets()) {
        report::SheetGrid &grid = s[detail.sheet];
        QStringList total = TotalRow(detail);
        for (int c : detail.totals)
            total[c] = detail.firstZero;
        grid.rows = {total};
        QStringList selected;
        for (int c = 0; c < detail.columns.size(); ++c)
            selected << u"%1 as c%2"_s.arg(detail.columns.at(c)).arg(c);
        const auto rows = db.rows(u"select "_s + selected.join(u", "_s) + u" from "_s + detail.table +
                                      u" where 上报年度 like ?"_s + theUnit.text,
                                  QVariantList{year} + theUnit.params);
        for (const QVariantMap &row : rows) {
            QStringList cells;
            for (int c = 0; c < detail.columns.size(); ++c)
                cells << CellText(row.value(u"c%1"_s.arg(c)));
            AddToTotals(grid.rows[0], cells, detail.totals);
            grid.rows << cells;
        }
        grid.rows << EmptyRow(detail.columns.size());
    }

    const auto contacts = db.rows(u"select comname, comid, depart, depman, linkman, tel from g_tgzgluser"
                                  " where 上报年度 like ?"_s + theUnit.text,
                                  QVariantList{year} + theUnit.params);
    for (int r = 0; r < contacts.size() && r < kContactRows; ++r) {
        int c = 0;
        for (const QString &column : {u"comname"_s, u"comid"_s, u"depart"_s, u"depman"_s, u"linkman"_s, u"tel"_s})
            s[BureauSheet::Contacts].rows[r][c++] = CellText(contacts.at(r).value(column));
    }
    return s;
}

BureauSheets BureauSum(const db::Database &db, const Session &session, const QString &yearText,
                       const BureauUnitChoice &unit, const BureauSheets &shown)
{
    BureauSheets s = EmptyBureauSheets();
    s[BureauSheet::Cover] = shown[BureauSheet::Cover];
    if (!shown[BureauSheet::Contacts].rows.isEmpty())
        s[BureauSheet::Contacts].rows[0] = shown[BureauSheet::Contacts].rows.first();

    const QString year = YearPattern(yearText);
    // a top row sums every unit of the year; any other unit its whole subtree, by code
    // (no unit chosen, the list being empty: nothing)
    const bool top = unit.flag.trimmed() == u"1"_s;
    const SqlCondition units = top                   ? BureauNotBarred(db, session, u"comid"_s)
                               : unit.code.isEmpty() ? SqlCondition{u" and 1=0"_s, {}}
                                                     : BureauSubtreeCondition(db, session, u"comid"_s, unit.code);
    const QVariantList params = QVariantList{year} + units.params;

    ClearAmountRows(s[BureauSheet::BalanceSheet]);
    FillAtRowNumbers(s[BureauSheet::BalanceSheet],
                     db.rows(u"select rowss, max(zbname) as zbname, sum(begins) as begins, sum(ends) as ends"
                             " from g_zcfzb where zbyear like ?"_s + units.text +
                                 u" group by rowss"_s,
                             params),
                     u"zbname"_s, {u"begins"_s, u"ends"_s});
    FillAtRowNumbers(s[BureauSheet::FixedAssets],
                     db.rows(u"select rowss, max(gbname) as gbname, sum(moneys) as moneys"
                             " from g_gdzcb where gbyear like ?"_s + units.text +
                                 u" group by rowss"_s,
                             params),
                     u"gbname"_s, {u"moneys"_s});

    for (const DetailSheet &detail : DetailSheets()) {
        QStringList sums;
        for (int c : detail.totals)
            sums << u"sum(%1) as c%2"_s.arg(detail.columns.at(c)).arg(c);
        const QVariantMap row = db.row(u"select "_s + sums.join(u", "_s) + u" from "_s + detail.table +
                                           u" where 上报年度 like ?"_s + units.text,
                                       params);
        QStringList &total = s[detail.sheet].rows[0];
        for (int c : detail.totals) {
            const QVariant sum = row.value(u"c%1"_s.arg(c));
            total[c] = TwoDecimals(sum.isNull() ? 0.0 : sum.toDouble());
        }
    }
    return s;
}

BureauSheets BureauTopRowSum(const db::Database &db, const Session &session, const QString &yearText)
{
    return BureauSum(db, session, yearText, {QString(), QString(), u"1"_s}, EmptyBureauSheets());
}

QStringList CheckBureauFixedAssets(const report::SheetGrid &fixedAssets)
{
    const auto c = [&](int row) {
        const QString text = fixedAssets.rows.value(row - 1).value(2);
        const std::optional<double> number = report::SheetNumber(text);
        if (!number)
            throw Refusal(u"'%1'不是有效的数值"_s.arg(text));
        return *number;
    };
    // the audit's two sums of the fixed-asset table, on the cells shown
    const auto holds = [&](AuditRule rule) {
        const FixedAssetSum sum = *FixedAssetSumOf(rule);
        double parts = 0;
        for (int row : sum.plus)
            parts += c(row);
        for (int row : sum.minus)
            parts -= c(row);
        return TwoDecimals(c(sum.total)) == TwoDecimals(parts);
    };
    QStringList lines;
    if (!holds(AuditRule::OpeningPlusChanges))
        lines << u"国有资产基本情况表中的年初固定资产原值+本年度增加-本年度减少应等于年末固定资产原值"_s;
    if (!holds(AuditRule::TotalOfKinds))
        lines << u"国有资产基本情况表中的固定资产原值应等于房屋建筑物原值+专用设备原值+一般设备原值+文物陈列品原值"
                 "+图书原值+其他资产原值"_s;
    return lines;
}

std::optional<BureauWorkbook> WorkbookOf(BureauSheet sheet)
{
    switch (sheet) {
    case BureauSheet::BalanceSheet:
        return BureauWorkbook::BalanceSheet;
    case BureauSheet::FixedAssets:
        return BureauWorkbook::FixedAssets;
    case BureauSheet::Disposals:
        return BureauWorkbook::Disposals;
    case BureauSheet::Land:
        return BureauWorkbook::Land;
    case BureauSheet::Buildings:
        return BureauWorkbook::Buildings;
    case BureauSheet::Vehicles:
        return BureauWorkbook::Vehicles;
    default:
        return std::nullopt;
    }
}

SheetTexts BureauSheetTexts(const report::SheetGrid &grid)
{
    int depth = 1;
    QList<QStringList> parts;
    for (const QString &caption : grid.captions) {
        parts << caption.split(u'|');
        depth = std::max(depth, int(parts.last().size()));
    }
    SheetTexts texts;
    for (int level = 0; level < depth; ++level) {
        QStringList row;
        for (const QStringList &p : parts)
            row << p.value(level);
        texts << row;
    }
    texts += grid.rows;
    return texts;
}

}  // namespace quorin::annualreports
