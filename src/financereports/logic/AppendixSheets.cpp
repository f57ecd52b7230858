#include "financereports/logic/AppendixSheets.h"

#include <cmath>

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "financereports/logic/NationalCodeLists.h"
#include "financereports/logic/ReportPeriods.h"
#include "statistics/logic/HoldingRules.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

using AppendixEd = AppendixEditor;

QList<AppendixField> InstitutionFields()
{
    const QStringList accountingReform{u"是"_s, u"否"_s};
    const QStringList nature{u"0201 财政补助"_s, u"0202 经费自理"_s, u"0203 企业化管理"_s};
    const QStringList accounting{u"1-行政单位会计制度"_s, u"2-事业单位会计制度"_s, u"3-民间非赢利组织会计制度"_s,
                                 u"4-其他"_s};
    QStringList budgetLevels;
    for (const QString &level : {u"国家级"_s, u"省级"_s, u"市级"_s, u"县级"_s, u"乡级"_s})
        budgetLevels << QString::number(budgetLevels.size() + 1) + QString(7, u' ') + level;
    return {
        {5, 1, u"DANWMC"_s, u"单位名称"_s, AppendixEd::Text, {}, {}},
        {5, 2, u"YIJXSYDWFLGG"_s, u"是否会计改革"_s, AppendixEd::List, accountingReform, {}},
        {5, 3, u"SHANGWJXSYDWFLGG"_s, u"单位性质"_s, AppendixEd::List, nature, {}},
        {5, 4, u"DANWZXQJZD"_s, u"执行会计制度"_s, AppendixEd::List, accounting, {}},
        {5, 5, u"FADDBR"_s, u"法定代表人"_s, AppendixEd::Text, {}, {}},
        {5, 6, u"ZHUZJGDW"_s, u"组织机构代码"_s, AppendixEd::Text, {}, {}},
        {5, 7, u"PIZSLDW"_s, u"批准设立单位"_s, AppendixEd::Text, {}, {}},
        {5, 8, u"PIZSLWH"_s, u"批准设立文号"_s, AppendixEd::Text, {}, {}},
        {5, 9, u"YUSJC"_s, u"预算级次"_s, AppendixEd::List, budgetLevels, {}},
        {5, 10, u"CAIZYSDM"_s, u"财政预算代码"_s, AppendixEd::Text, {}, {}},
        {5, 11, u"CHENGLRQ"_s, u"成立日期"_s, AppendixEd::Date, {}, {}},
        {5, 12, u"RENYBZS"_s, u"人员编制数"_s, AppendixEd::Whole, {}, {}},
        {5, 13, u"NIANMCZGYRS"_s, u"年末财政供养人数"_s, AppendixEd::Whole, {}, {}},
        {5, 14, u"TUDISYQZH"_s, u"土地使用权证号"_s, AppendixEd::Text, {}, {}},
        {5, 15, u"FANGWSYQZH"_s, u"房屋所有权证号"_s, AppendixEd::Text, {}, {}},
        {5, 16, u"ZHICZE"_s, u"资产总额"_s, AppendixEd::Decimal, {}, {}},
        {5, 17, u"FUJZE"_s, u"负债总额"_s, AppendixEd::Decimal, {}, {}},
        {5, 18, u"GOUYZCZE"_s, u"国有资产总额"_s, AppendixEd::Decimal, {}, {}},
        {10, 1, u"GUDZCZE"_s, u"固定资产总额"_s, AppendixEd::Decimal, {}, {}},
        {10, 2, u"TUDFWJGZW"_s, u"土地、房屋及构筑物"_s, AppendixEd::Decimal, {}, {}},
        {10, 3, u"TONGYSB"_s, u"通用设备"_s, AppendixEd::Decimal, {}, {}},
        {10, 4, u"ZHUANYSB"_s, u"专用设备"_s, AppendixEd::Decimal, {}, {}},
        {10, 5, u"WENWTCLP"_s, u"文物和陈列品"_s, AppendixEd::Decimal, {}, {}},
        {10, 6, u"TUSDA"_s, u"图书、档案"_s, AppendixEd::Decimal, {}, {}},
        {10, 7, u"JIAJYJZJJDZW"_s, u"家具、用具、装具及动植物"_s, AppendixEd::Decimal, {}, {}},
        {10, 8, u"YIQQTDZYMJ"_s, u"已确权土地占用面积（㎡）"_s, AppendixEd::Decimal, {}, {}},
        {10, 9, u"YIQQFWJZMJ"_s, u"已确权房屋建筑面积（㎡）"_s, AppendixEd::Decimal, {}, {}},
        {10, 10, u"QIC"_s, u"汽车（辆）"_s, AppendixEd::Whole, {}, {}},
        {10, 11, u"ZHUANYYQSB"_s, u"专用仪器设备（台/套）"_s, AppendixEd::Whole, {}, {}},
        {10, 12, u"QIZDJ200WYSSB"_s, u"其中：单价200万元以上设备"_s, AppendixEd::Whole, {}, {}},
        {10, 13, u"DUIWTZCZCJZE"_s, u"对外投资、出租出借总额"_s, AppendixEd::Decimal, {}, {}},
        {10, 14, u"DUIWTZ"_s, u"对外投资"_s, AppendixEd::Decimal, {}, {}},
        {10, 15, u"CUZCJ"_s, u"出租、出借"_s, AppendixEd::Decimal, {}, {}},
        {10, 16, u"LIANXDH"_s, u"联系电话"_s, AppendixEd::Text, {}, {}},
    };
}

QList<AppendixField> EnterpriseFields()
{
    const QStringList enterpriseLevels{u"1 一级企业，即事业单位及社会团体直接投资设立的企业"_s,
                                       u"2 二级企业 即由一级企业投资设立的企业"_s,
                                       u"3 三级企业 即由二级企业投资设立的企业"_s,
                                       u"4 四级及四级以下企业 即由 三级及三级以下企业投资设立的企业"_s};
    QList<AppendixField> fields{
        {5, 1, u"DANWMC"_s, u"单位名称"_s, AppendixEd::Text, {}, {}},
        {5, 2, u"QIYZGSYDW"_s, u"企业主管事业单位"_s, AppendixEd::Text, {}, {}},
        {5, 3, u"PIZSLRQ"_s, u"批准设立日期"_s, AppendixEd::Date, {}, {}},
        {5, 4, u"PIZSLDW"_s, u"批准设立单位"_s, AppendixEd::Text, {}, {}},
        {5, 5, u"PIZSLDH"_s, u"批准设立文号"_s, AppendixEd::Text, {}, {}},
        {5, 6, u"FADDBR"_s, u"法定代表人"_s, AppendixEd::Text, {}, {}},
        {5, 7, u"ZHUZJGDW"_s, u"组织机构代码"_s, AppendixEd::Text, {}, {}},
        {5, 8, u"ZHUZXS"_s, u"组织形式"_s, AppendixEd::CodePicker, {}, kOrganisationFormKind},
        {5, 9, u"ZHUCRQ"_s, u"注册日期"_s, AppendixEd::Date, {}, {}},
        {5, 10, u"ZHUCH"_s, u"注册号"_s, AppendixEd::Text, {}, {}},
        {5, 11, u"ZHUCZB"_s, u"注册资本"_s, AppendixEd::Decimal, {}, {}},
        {5, 12, u"QIYZZXSBSM"_s, u"企业组织形式标识码"_s, AppendixEd::CodePicker, {}, kOrganisationFormKind},
        {5, 13, u"QIYJCBSM"_s, u"企业级次标识码"_s, AppendixEd::List, enterpriseLevels, {}},
        {5, 14, u"QIYSSHYDA"_s, u"企业所属行业代码"_s, AppendixEd::CodePicker, {}, kIndustryKind},
    };
    const QList<std::pair<QString, QString>> amounts{
        {u"ZICZE"_s, u"资产总额"_s},       {u"FUZZE"_s, u"负债总额"_s},   {u"HEJ"_s, u"所有者权益"_s},
        {u"XIAOJ"_s, u"实收资本"_s},       {u"GUOJZB"_s, u"国家资本"_s},  {u"FARZB"_s, u"法人资本"_s},
        {u"QIZGYFRZB"_s, u"其中：国有法人资本"_s}, {u"WAISZB"_s, u"外商资本"_s}, {u"GERZB"_s, u"个人资本"_s},
        {u"ZHIBGJ"_s, u"资本公积"_s},      {u"YINGYGJ"_s, u"盈余公积"_s}, {u"WEIFPLR"_s, u"未分配利润"_s},
        {u"QIT"_s, u"其他"_s}};
    for (int i = 0; i < amounts.size(); ++i)
        fields.append({10, i + 1, amounts.at(i).first, amounts.at(i).second, AppendixEd::Decimal, {}, {}});
    return fields;
}

double AppendixRound2(double value)
{
    return RoundHalfAway(value, 2);
}

QString AppendixCell(const ReportGrids &grids, const char *grid, int column, int row)
{
    return grids.value(QString::fromLatin1(grid)).text(column, row);
}

double AppendixFigure(const ReportGrids &grids, const char *grid, int column, int row)
{
    return FigureOrZero(AppendixCell(grids, grid, column, row));
}

}  // namespace

QString AppendixGridName(AppendixSheet sheet)
{
    return QString::fromLatin1(sheet == AppendixSheet::Institution ? kInstitutionAppendixGrid : kEnterpriseAppendixGrid);
}

QString AppendixTemplatePath(AppendixSheet sheet)
{
    return sheet == AppendixSheet::Institution ? u"lsexcel\\grd\\2014czfb1.grd"_s : u"lsexcel\\grd\\2014czfb2.grd"_s;
}

std::optional<AppendixSheet> AppendixSheetOfGrid(const QString &grid)
{
    for (AppendixSheet s : {AppendixSheet::Institution, AppendixSheet::EnterpriseManaged})
        if (AppendixGridName(s) == grid)
            return s;
    return std::nullopt;
}

const QList<AppendixField> &AppendixFields(AppendixSheet sheet)
{
    static const QList<AppendixField> institution = InstitutionFields();
    static const QList<AppendixField> enterprise = EnterpriseFields();
    return sheet == AppendixSheet::Institution ? institution : enterprise;
}

AppendixField AppendixEditorAt(AppendixSheet sheet, int column, int row)
{
    for (const AppendixField &f : AppendixFields(sheet))
        if (f.column == column && f.row == row)
            return f;
    return {column, row, {}, {}, AppendixEditor::Text, {}, {}};
}

AppendixRowCells AppendixDrillDown(AppendixSheet sheet, const QVariantMap &row)
{
    QHash<QString, QVariant> byName;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        byName.insert(it.key().toUpper(), it.value());
    AppendixRowCells out;
    for (const AppendixField &f : AppendixFields(sheet))
        out.cells.insert(QPoint(f.column, f.row), byName.value(f.field).toString());
    out.unit = byName.value(u"F_DWBM"_s).toString().trimmed();
    return out;
}

int SpecialEquipmentCountAt(const db::Database &db, const UnitScope &scope, const QString &unit, double threshold,
                            const QString &date, const QString &classPrefix)
{
    statistics::ClassFilter special;
    special.withoutThreshold = true;
    special.countsCards = true;
    special.codePrefix = classPrefix;
    special.condition = u"{a}.%1 >= ?"_s.arg(KindOf(u"equipment"_s).value);
    special.conditionParams = {threshold};
    const statistics::Rules rules(db, scope, statistics::UnitChoice::listed({unit}));
    return int(std::lround(rules.heldAt(statistics::SourceOf{u"equipment"_s, special}, date).quantity));
}

void FillAppendixFromSheets(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                            const QString &reportDate, ReportGrids &grids)
{
    const QString unit = unitCode.trimmed();
    if (unit.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    const QString date = reportDate.trimmed();
    const QString year = ReportYear(date);
    if (year.size() != 4)
        throw Refusal(u"请先选择报表日期！"_s);
    scope.require(unit);

    QHash<QPoint, QString> c;
    const auto put = [&](int column, int row, const QString &text) { c.insert(QPoint(column, row), text); };
    const auto amount = [&](int column, int row, double value) { put(column, row, SheetFigure(value)); };

    // 1. the unit's own row
    const SqlCondition own = SqlCondition{u" where a7=?"_s, {unit}} + scope.condition(u"a7"_s);
    const QVariantMap h = db.row(u"select a1, a2, a5, a7, a11, a12, xx_6, xx_7, cz_ysdm from hzfmb"_s + own.text,
                                 own.params);
    const auto field = [&](const char *name) { return h.value(QString::fromLatin1(name)).toString(); };
    put(5, 1, field("a1"));
    put(5, 2, u"否"_s);
    put(5, 3, field("a12").replace(QString(7, u' '), u" "_s));
    put(5, 4, u"2-事业单位会计制度"_s);
    put(5, 5, field("a2"));
    put(5, 6, field("a7"));
    put(5, 7, field("xx_6"));
    put(5, 8, field("xx_7"));
    put(5, 9, field("a11"));
    put(5, 10, field("cz_ysdm"));
    put(5, 11, field("a5"));

    // 2. the institution staff of the final-accounts comparison
    put(5, 12, AppendixCell(grids, "adv_Bb_2", 9, 8));
    put(5, 13, AppendixCell(grids, "adv_Bb_2", 9, 9));
    put(5, 14, QString());
    put(5, 15, QString());

    // 3. assets, liabilities (the asset register of the year) and the state's share
    const SqlCondition registerRow = SqlCondition{u" where comid=? and sbnd=?"_s, {unit, year}} + scope.condition(u"comid"_s);
    const QVariantMap reg = db.row(u"select fztotal0, groundarea0, housearea0, qzarea0 from n_tassetreg"_s + registerRow.text,
                                   registerRow.params);
    const auto registered = [&](const char *name) { return reg.value(QString::fromLatin1(name)).toDouble(); };
    put(5, 16, AppendixCell(grids, "adv_3_1", 3, 7));
    amount(5, 17, registered("fztotal0"));
    amount(5, 18, AppendixRound2(AppendixFigure(grids, "adv_3_1", 3, 7)) - AppendixRound2(registered("fztotal0")));

    // 4. the fixed assets by class from the institution sheets' total rows
    put(10, 1, AppendixCell(grids, "adv_3_1", 5, 7));
    const auto pair = [&](int first, int second) {
        return AppendixRound2(AppendixFigure(grids, "adv_3_3", first, 8)) + AppendixRound2(AppendixFigure(grids, "adv_3_3", second, 8));
    };
    amount(10, 2, pair(4, 6));
    amount(10, 3, pair(8, 10));
    put(10, 4, AppendixCell(grids, "adv_3_3", 12, 8));
    put(10, 5, AppendixCell(grids, "adv_3_3", 14, 8));
    put(10, 6, AppendixCell(grids, "adv_3_3", 16, 8));
    put(10, 7, AppendixCell(grids, "adv_3_3", 18, 8));

    // 5. the areas of the register, cars and instruments
    amount(10, 8, registered("groundarea0"));
    amount(10, 9, registered("housearea0") - registered("qzarea0"));
    put(10, 10, AppendixCell(grids, "adv_3_3", 9, 8));
    put(10, 11, AppendixCell(grids, "adv_3_3", 11, 8));

    // 6. equipment of 2,000,000 or more held at the report date
    put(10, 12, QString::number(SpecialEquipmentCountAt(db, scope, unit, 2000000, date, u"3"_s)));

    // 7. investments and leases: the rent of the year's lease list (each annual report lists the
    // leases again, so the lists of other years would count a lease once a year)
    const SqlCondition leases = SqlCondition{u" where comid=? and sbnd=?"_s, {unit, year}} + scope.condition(u"comid"_s);
    const double rent = db.scalar(u"select sum(price) from zccz"_s + leases.text, leases.params).toDouble() / 10000;
    put(10, 14, AppendixCell(grids, "adv_3_1", 11, 7));
    amount(10, 15, rent);
    amount(10, 13, AppendixRound2(AppendixFigure(grids, "adv_3_1", 11, 7)) + AppendixRound2(rent));

    report::GridTemplate &grid = grids[QString::fromLatin1(kInstitutionAppendixGrid)];
    for (auto it = c.cbegin(); it != c.cend(); ++it)
        grid.texts.insert(it.key(), it.value());
}

}  // namespace quorin::financereports
