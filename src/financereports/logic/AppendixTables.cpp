#include "financereports/logic/AppendixTables.h"

#include <algorithm>
#include <optional>

#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "financereports/logic/ReportPeriods.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// A column of a table: its field, its heading (levels separated by "|") and its kind in the
// schema's column list.
struct TableColumn {
    const char16_t *field;
    const char16_t *caption;   // null: hidden
    const char16_t *kind;
};

// The columns each record of the export starts from: those before it are the bookkeeping, the
// year and the unit code.
const QString kFirstRecordField = u"danwmc"_s;

const QList<TableColumn> &InstitutionColumns()
{
    static const QList<TableColumn> columns{
        {u"f_id", nullptr, u"v50"},
        {u"datatype", nullptr, u"v10"},
        {u"auditstate", nullptr, u"v10"},
        {u"f_sxh", nullptr, u"i"},
        {u"f_dwbm_tb", nullptr, u"v50"},
        {u"billdate", nullptr, u"v20"},
        {u"f_year", u"单位基本情况|年度", u"v10"},
        {u"f_dwbm", u"单位基本情况|单位代码", u"v50"},
        {u"danwmc", u"单位基本情况|单位名称", u"v200"},
        {u"yijxsydwflgg", u"单位基本情况|单位性质分类|是否会计改革", u"v20"},
        {u"shangwjxsydwflgg", u"单位基本情况|单位性质分类|单位性质", u"v20"},
        {u"danwzxqjzd", u"单位基本情况|执行会计制度", u"v100"},
        {u"faddbr", u"单位基本情况|法定代表人", u"v50"},
        {u"zhuzjgdw", u"单位基本情况|组织机构代码", u"v50"},
        {u"pizsldw", u"单位基本情况|批准设立单位", u"v200"},
        {u"pizslwh", u"单位基本情况|批准设立文号", u"v100"},
        {u"yusjc", u"单位基本情况|预算级次", u"v50"},
        {u"caizysdm", u"单位基本情况|财政预算代码", u"v50"},
        {u"chenglrq", u"单位基本情况|成立日期", u"v20"},
        {u"renybzs", u"单位基本情况|人员编制数", u"f"},
        {u"nianmczgyrs", u"单位基本情况|年末财政供养人数", u"f"},
        {u"tudisyqzh", u"单位基本情况|土地使用权证号", u"v200"},
        {u"fangwsyqzh", u"单位基本情况|房屋所有权证号", u"v200"},
        {u"zhicze", u"国有资产情况|资产总额", u"f"},
        {u"fujze", u"国有资产情况|负债总额", u"f"},
        {u"gouyzcze", u"国有资产情况|国有资产总额", u"f"},
        {u"gudzcze", u"国有资产情况|固定资产总额", u"f"},
        {u"tudfwjgzw", u"国有资产情况|其中|土地、房屋及构筑物", u"f"},
        {u"tongysb", u"国有资产情况|其中|通用设备", u"f"},
        {u"zhuanysb", u"国有资产情况|其中|专用设备", u"f"},
        {u"tusda", u"国有资产情况|其中|图书、档案", u"f"},
        {u"wenwtclp", u"国有资产情况|其中|文物和陈列品", u"f"},
        {u"jiajyjzjjdzw", u"国有资产情况|其中|家具、用具、装具及动植物", u"f"},
        {u"yiqqtdzymj", u"国有资产情况|主要资产实物量|已确权土地占用面积（㎡）", u"f"},
        {u"yiqqfwjzmj", u"国有资产情况|主要资产实物量|已确权房屋建筑面积（㎡）", u"f"},
        {u"qic", u"国有资产情况|主要资产实物量|汽车（辆）", u"f"},
        {u"zhuanyyqsb", u"国有资产情况|主要资产实物量|专用仪器设备（台/套）", u"f"},
        {u"qizdj200wyssb", u"国有资产情况|主要资产实物量|其中：单价200万元以上设备", u"f"},
        {u"duiwtzczcjze", u"资产使用情况|对外投资、出租出借总额", u"f"},
        {u"duiwtz", u"资产使用情况|其中|对外投资", u"f"},
        {u"cuzcj", u"资产使用情况|其中|出租、出借", u"f"},
        {u"lianxdh", u"联系电话", u"v50"},
        // the parent unit, which the level summary stamps; last, so no record reaches it
        {u"updwdm", nullptr, u"v50"},
    };
    return columns;
}

const QList<TableColumn> &EnterpriseColumns()
{
    static const QList<TableColumn> columns{
        {u"f_id", nullptr, u"v50"},
        {u"f_dwbm_tb", nullptr, u"v50"},
        {u"f_sxh", nullptr, u"i"},
        {u"billdate", nullptr, u"v20"},
        {u"datatype", nullptr, u"v10"},
        {u"auditstate", nullptr, u"v10"},
        {u"f_year", u"单位基本情况|年度", u"v10"},
        // the table's own heading of the unit code
        {u"f_dwbm", u"单位基本情况|单位名称", u"v50"},
        {u"danwmc", u"单位基本情况|单位名称", u"v200"},
        {u"qiyzgsydw", u"单位基本情况|企业主管事业单位", u"v200"},
        {u"pizslrq", u"单位基本情况|批准设立日期", u"v20"},
        {u"pizsldw", u"单位基本情况|批准设立单位", u"v200"},
        {u"pizsldh", u"单位基本情况|批准设立文号", u"v100"},
        {u"faddbr", u"单位基本情况|法定代表人", u"v50"},
        {u"zhuzjgdw", u"单位基本情况|组织机构代码", u"v50"},
        {u"zhuzxs", u"单位基本情况|组织形式", u"v100"},
        {u"zhucrq", u"单位基本情况|注册日期", u"v20"},
        {u"zhuch", u"单位基本情况|注册号", u"v100"},
        {u"zhuczb", u"单位基本情况|注册资本", u"f"},
        {u"qiyzzxsbsm", u"单位基本情况|企业组织形式标识码", u"v100"},
        {u"qiyjcbsm", u"单位基本情况|企业级次标识码", u"v100"},
        {u"qiysshyda", u"单位基本情况|企业所属行业代码", u"v100"},
        {u"zicze", u"国有资产情况|资产总额", u"f"},
        {u"fuzze", u"国有资产情况|负债总额", u"f"},
        {u"hej", u"国有资产情况|所有者权益", u"f"},
        {u"xiaoj", u"国有资产情况|其中|实收资本", u"f"},
        {u"guojzb", u"国有资产情况|其中|其中|国家资本", u"f"},
        {u"farzb", u"国有资产情况|其中|其中|法人资本", u"f"},
        {u"qizgyfrzb", u"国有资产情况|其中|其中|其中：国有法人资本", u"f"},
        {u"waiszb", u"国有资产情况|其中|其中|外商资本", u"f"},
        {u"gerzb", u"国有资产情况|其中|其中|个人资本", u"f"},
        {u"zhibgj", u"国有资产情况|其中|资本公积", u"f"},
        {u"yingygj", u"国有资产情况|其中|盈余公积", u"f"},
        {u"weifplr", u"国有资产情况|其中|未分配利润", u"f"},
        {u"qit", u"国有资产情况|其中|其他", u"f"},
    };
    return columns;
}

const QList<TableColumn> &ColumnsOf(AppendixSheet sheet)
{
    return sheet == AppendixSheet::Institution ? InstitutionColumns() : EnterpriseColumns();
}

void DeclareTable(db::SchemaRegistry &schema, AppendixSheet sheet)
{
    QStringList list{u"id:id"_s};
    for (const TableColumn &c : ColumnsOf(sheet))
        list << QString::fromUtf16(c.field) + u':' + QString::fromUtf16(c.kind);
    const QString table = AppendixTableOf(sheet);
    schema.table(table, list.join(u", "_s), u"financereports"_s);
    schema.index(table, u"ix_%1_unit_year"_s.arg(table), {u"f_dwbm"_s, u"f_year"_s});
}

QList<AppendixColumn> ListColumnsOf(AppendixSheet sheet)
{
    QList<AppendixColumn> out;
    for (const TableColumn &c : ColumnsOf(sheet))
        out << AppendixColumn{QString::fromUtf16(c.field), c.caption ? QString::fromUtf16(c.caption) : QString(),
                              c.caption != nullptr};
    return out;
}

// The level code of the unit: its row in the unit library, else the own unit's cover; none when
// the unit has neither.
std::optional<QString> LevelCodeOf(const db::Database &db, const QString &unit)
{
    for (const QString &table : {u"hzfmb"_s, u"fmb"_s}) {
        const QVariantMap row = db.row(u"select xx_1 from "_s + table + u" where dwdm=?"_s, {unit});
        if (!row.isEmpty())
            return SqlText(row.value(u"xx_1"_s)).trimmed();
    }
    return std::nullopt;
}

AppendixList LoadList(const db::Database &db, const UnitScope &scope, AppendixSheet sheet, const QString &unit,
                      const QString &year, const std::optional<QString> &levelCode)
{
    AppendixList list;
    for (const AppendixColumn &c : AppendixListColumns(sheet))
        list.fields << c.field;
    SqlCondition units{u" and (f_dwbm=?"_s, {unit}};
    if (levelCode)
        units += SqlCondition{u" or f_dwbm in (select dwdm from hzfmb where xx_1 like ?)"_s, {db::likePrefix(*levelCode)}};
    units.text += u')';
    const SqlCondition where = SqlCondition{u" where f_year=?"_s, {year}} + units + scope.condition(u"f_dwbm"_s);
    const QList<QVariantMap> rows = db.rows(u"select "_s + list.fields.join(u", "_s) + u" from "_s +
                                                AppendixTableOf(sheet) + where.text + u" order by f_dwbm, id"_s,
                                            where.params);
    for (const QVariantMap &row : rows) {
        QVariantList values;
        for (const QString &f : list.fields)
            values << row.value(f);
        list.rows << values;
    }
    return list;
}

QString RecordText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText(value.toDouble());
    default:
        return value.toString();
    }
}

}  // namespace

QString AppendixTableOf(AppendixSheet sheet)
{
    return sheet == AppendixSheet::Institution ? kInstitutionAppendixTable : kEnterpriseAppendixTable;
}

void DeclareAppendixTables(db::SchemaRegistry &schema)
{
    DeclareTable(schema, AppendixSheet::Institution);
    DeclareTable(schema, AppendixSheet::EnterpriseManaged);
}

const QStringList &InstitutionAppendixFigures()
{
    static const QStringList figures = [] {
        QStringList out;
        for (const TableColumn &c : InstitutionColumns())
            if (QStringView(c.kind) == u"f")
                out << QString::fromUtf16(c.field);
        return out;
    }();
    return figures;
}

const QList<AppendixColumn> &AppendixListColumns(AppendixSheet sheet)
{
    static const QList<AppendixColumn> institution = ListColumnsOf(AppendixSheet::Institution);
    static const QList<AppendixColumn> enterprise = ListColumnsOf(AppendixSheet::EnterpriseManaged);
    return sheet == AppendixSheet::Institution ? institution : enterprise;
}

QVariantMap AppendixList::fieldsOfRow(int index) const
{
    QVariantMap out;
    if (index < 0 || index >= rows.size())
        return out;
    for (int c = 0; c < fields.size(); ++c)
        out.insert(fields.at(c), rows.at(index).value(c));
    return out;
}

AppendixLists LoadAppendixLists(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                const QString &reportDate)
{
    const QString unit = unitCode.trimmed();
    if (unit.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    const QString year = ReportYear(reportDate.trimmed());
    if (year.size() != 4)
        throw Refusal(u"请先选择报表日期！"_s);
    scope.require(unit);
    const std::optional<QString> levelCode = LevelCodeOf(db, unit);
    return {LoadList(db, scope, AppendixSheet::Institution, unit, year, levelCode),
            LoadList(db, scope, AppendixSheet::EnterpriseManaged, unit, year, levelCode)};
}

QList<QStringList> AppendixRecords(AppendixSheet sheet, const AppendixList &list, int first)
{
    QList<int> columns;
    bool reached = false;
    for (const AppendixColumn &c : AppendixListColumns(sheet)) {
        reached = reached || c.field == kFirstRecordField;
        if (reached && c.shown)
            columns << int(list.fields.indexOf(c.field));
    }
    QList<QStringList> records;
    for (int r = std::max(first, 0); r < list.rows.size(); ++r) {
        QStringList record;
        for (int c : columns)
            record << RecordText(list.rows.at(r).value(c));
        records << record;
    }
    return records;
}

QStringList AppendixRecordCaptions(AppendixSheet sheet)
{
    QStringList captions;
    bool reached = false;
    for (const AppendixColumn &c : AppendixListColumns(sheet)) {
        reached = reached || c.field == kFirstRecordField;
        if (reached && c.shown)
            captions << c.caption;
    }
    return captions;
}

}  // namespace quorin::financereports
