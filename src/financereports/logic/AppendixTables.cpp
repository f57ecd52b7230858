/*
 * Holds the column lists of the two appendix tables as static data and derives from them the
 * database schema, the columns of the on-screen lists, the select statements and the records of
 * the export. AppendixTableColumns is the root: the schema, the list columns and the institution
 * figures are built from it, and the export's columns are cut from the list columns.
 * LoadAppendixLists checks the unit and the date, finds the unit's level code and runs the same
 * query on both tables. Rows are kept by position, with the field names beside them to find a
 * value.
 */
#include "financereports/logic/AppendixTables.h"

#include <algorithm>
#include <optional>

#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "financereports/logic/NationalCodeLists.h"
#include "financereports/logic/ReportPeriods.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

using Ed = AppendixEditor;

// The columns each record of the export starts from: those before it are the bookkeeping, the
// year and the unit code.
const QString kFirstRecordField = u"danwmc"_s;

// Each initialiser gives the field, caption and kind, then optionally the form column, form row,
// editor, items and code list. The order here is that of the list and of the export and need not
// follow the sheet: tusda is declared before wenwtclp but stands below it, in row 6 against row 5.
QList<AppendixTableColumn> InstitutionColumns()
{
    QStringList budgetLevels;
    // The number comes from the list's size before the append, so the texts run from 1 to 5; the
    // third is "3", seven spaces and 市级.
    for (const QString &level : {u"国家级"_s, u"省级"_s, u"市级"_s, u"县级"_s, u"乡级"_s})
        budgetLevels << QString::number(budgetLevels.size() + 1) + QString(7, u' ') + level;
    return {
        {u"f_id"_s, {}, u"v50"_s},
        {u"datatype"_s, {}, u"v10"_s},
        {u"auditstate"_s, {}, u"v10"_s},
        {u"f_sxh"_s, {}, u"i"_s},
        {u"f_dwbm_tb"_s, {}, u"v50"_s},
        {u"billdate"_s, {}, u"v20"_s},
        {u"f_year"_s, u"单位基本情况|年度"_s, u"v10"_s},
        {u"f_dwbm"_s, u"单位基本情况|单位代码"_s, u"v50"_s},
        {u"danwmc"_s, u"单位基本情况|单位名称"_s, u"v200"_s, 5, 1},
        {u"yijxsydwflgg"_s, u"单位基本情况|单位性质分类|是否会计改革"_s, u"v20"_s, 5, 2, Ed::List, {u"是"_s, u"否"_s}},
        {u"shangwjxsydwflgg"_s, u"单位基本情况|单位性质分类|单位性质"_s, u"v20"_s, 5, 3, Ed::List,
         {u"0201 财政补助"_s, u"0202 经费自理"_s, u"0203 企业化管理"_s}},
        {u"danwzxqjzd"_s, u"单位基本情况|执行会计制度"_s, u"v100"_s, 5, 4, Ed::List,
         {u"1-行政单位会计制度"_s, u"2-事业单位会计制度"_s, u"3-民间非赢利组织会计制度"_s, u"4-其他"_s}},
        {u"faddbr"_s, u"单位基本情况|法定代表人"_s, u"v50"_s, 5, 5},
        {u"zhuzjgdw"_s, u"单位基本情况|组织机构代码"_s, u"v50"_s, 5, 6},
        {u"pizsldw"_s, u"单位基本情况|批准设立单位"_s, u"v200"_s, 5, 7},
        {u"pizslwh"_s, u"单位基本情况|批准设立文号"_s, u"v100"_s, 5, 8},
        {u"yusjc"_s, u"单位基本情况|预算级次"_s, u"v50"_s, 5, 9, Ed::List, budgetLevels},
        {u"caizysdm"_s, u"单位基本情况|财政预算代码"_s, u"v50"_s, 5, 10},
        {u"chenglrq"_s, u"单位基本情况|成立日期"_s, u"v20"_s, 5, 11, Ed::Date},
        {u"renybzs"_s, u"单位基本情况|人员编制数"_s, u"f"_s, 5, 12, Ed::Whole},
        {u"nianmczgyrs"_s, u"单位基本情况|年末财政供养人数"_s, u"f"_s, 5, 13, Ed::Whole},
        {u"tudisyqzh"_s, u"单位基本情况|土地使用权证号"_s, u"v200"_s, 5, 14},
        {u"fangwsyqzh"_s, u"单位基本情况|房屋所有权证号"_s, u"v200"_s, 5, 15},
        {u"zhicze"_s, u"国有资产情况|资产总额"_s, u"f"_s, 5, 16},
        {u"fujze"_s, u"国有资产情况|负债总额"_s, u"f"_s, 5, 17},
        {u"gouyzcze"_s, u"国有资产情况|国有资产总额"_s, u"f"_s, 5, 18},
        {u"gudzcze"_s, u"国有资产情况|固定资产总额"_s, u"f"_s, 10, 1},
        {u"tudfwjgzw"_s, u"国有资产情况|其中|土地、房屋及构筑物"_s, u"f"_s, 10, 2},
        {u"tongysb"_s, u"国有资产情况|其中|通用设备"_s, u"f"_s, 10, 3},
        {u"zhuanysb"_s, u"国有资产情况|其中|专用设备"_s, u"f"_s, 10, 4},
        {u"tusda"_s, u"国有资产情况|其中|图书、档案"_s, u"f"_s, 10, 6},
        {u"wenwtclp"_s, u"国有资产情况|其中|文物和陈列品"_s, u"f"_s, 10, 5},
        {u"jiajyjzjjdzw"_s, u"国有资产情况|其中|家具、用具、装具及动植物"_s, u"f"_s, 10, 7},
        {u"yiqqtdzymj"_s, u"国有资产情况|主要资产实物量|已确权土地占用面积（㎡）"_s, u"f"_s, 10, 8},
        {u"yiqqfwjzmj"_s, u"国有资产情况|主要资产实物量|已确权房屋建筑面积（㎡）"_s, u"f"_s, 10, 9},
        {u"qic"_s, u"国有资产情况|主要资产实物量|汽车（辆）"_s, u"f"_s, 10, 10, Ed::Whole},
        {u"zhuanyyqsb"_s, u"国有资产情况|主要资产实物量|专用仪器设备（台/套）"_s, u"f"_s, 10, 11, Ed::Whole},
        {u"qizdj200wyssb"_s, u"国有资产情况|主要资产实物量|其中：单价200万元以上设备"_s, u"f"_s, 10, 12, Ed::Whole},
        {u"duiwtzczcjze"_s, u"资产使用情况|对外投资、出租出借总额"_s, u"f"_s, 10, 13},
        {u"duiwtz"_s, u"资产使用情况|其中|对外投资"_s, u"f"_s, 10, 14},
        {u"cuzcj"_s, u"资产使用情况|其中|出租、出借"_s, u"f"_s, 10, 15},
        {u"lianxdh"_s, u"联系电话"_s, u"v50"_s, 10, 16},
        // the parent unit, which the level summary stamps; last, so no record reaches it
        {u"updwdm"_s, {}, u"v50"_s},
    };
}

// The bookkeeping columns stand in another order than in the institutions' table, so code that
// handles both has to go by field name and not by position. f_dwbm and danwmc share one caption
// here, so a caption does not identify a column either.
QList<AppendixTableColumn> EnterpriseColumns()
{
    return {
        {u"f_id"_s, {}, u"v50"_s},
        {u"f_dwbm_tb"_s, {}, u"v50"_s},
        {u"f_sxh"_s, {}, u"i"_s},
        {u"billdate"_s, {}, u"v20"_s},
        {u"datatype"_s, {}, u"v10"_s},
        {u"auditstate"_s, {}, u"v10"_s},
        {u"f_year"_s, u"单位基本情况|年度"_s, u"v10"_s},
        // the table's own heading of the unit code
        {u"f_dwbm"_s, u"单位基本情况|单位名称"_s, u"v50"_s},
        {u"danwmc"_s, u"单位基本情况|单位名称"_s, u"v200"_s, 5, 1},
        {u"qiyzgsydw"_s, u"单位基本情况|企业主管事业单位"_s, u"v200"_s, 5, 2},
        {u"pizslrq"_s, u"单位基本情况|批准设立日期"_s, u"v20"_s, 5, 3, Ed::Date},
        {u"pizsldw"_s, u"单位基本情况|批准设立单位"_s, u"v200"_s, 5, 4},
        {u"pizsldh"_s, u"单位基本情况|批准设立文号"_s, u"v100"_s, 5, 5},
        {u"faddbr"_s, u"单位基本情况|法定代表人"_s, u"v50"_s, 5, 6},
        {u"zhuzjgdw"_s, u"单位基本情况|组织机构代码"_s, u"v50"_s, 5, 7},
        {u"zhuzxs"_s, u"单位基本情况|组织形式"_s, u"v100"_s, 5, 8, Ed::CodePicker, {}, kOrganisationFormKind},
        {u"zhucrq"_s, u"单位基本情况|注册日期"_s, u"v20"_s, 5, 9, Ed::Date},
        {u"zhuch"_s, u"单位基本情况|注册号"_s, u"v100"_s, 5, 10},
        {u"zhuczb"_s, u"单位基本情况|注册资本"_s, u"f"_s, 5, 11},
        {u"qiyzzxsbsm"_s, u"单位基本情况|企业组织形式标识码"_s, u"v100"_s, 5, 12, Ed::CodePicker, {},
         kOrganisationFormKind},
        {u"qiyjcbsm"_s, u"单位基本情况|企业级次标识码"_s, u"v100"_s, 5, 13, Ed::List,
         {u"1 一级企业，即事业单位及社会团体直接投资设立的企业"_s, u"2 二级企业 即由一级企业投资设立的企业"_s,
          u"3 三级企业 即由二级企业投资设立的企业"_s,
          u"4 四级及四级以下企业 即由 三级及三级以下企业投资设立的企业"_s}},
        {u"qiysshyda"_s, u"单位基本情况|企业所属行业代码"_s, u"v100"_s, 5, 14, Ed::CodePicker, {}, kIndustryKind},
        {u"zicze"_s, u"国有资产情况|资产总额"_s, u"f"_s, 10, 1},
        {u"fuzze"_s, u"国有资产情况|负债总额"_s, u"f"_s, 10, 2},
        {u"hej"_s, u"国有资产情况|所有者权益"_s, u"f"_s, 10, 3},
        {u"xiaoj"_s, u"国有资产情况|其中|实收资本"_s, u"f"_s, 10, 4},
        {u"guojzb"_s, u"国有资产情况|其中|其中|国家资本"_s, u"f"_s, 10, 5},
        {u"farzb"_s, u"国有资产情况|其中|其中|法人资本"_s, u"f"_s, 10, 6},
        {u"qizgyfrzb"_s, u"国有资产情况|其中|其中|其中：国有法人资本"_s, u"f"_s, 10, 7},
        {u"waiszb"_s, u"国有资产情况|其中|其中|外商资本"_s, u"f"_s, 10, 8},
        {u"gerzb"_s, u"国有资产情况|其中|其中|个人资本"_s, u"f"_s, 10, 9},
        {u"zhibgj"_s, u"国有资产情况|其中|资本公积"_s, u"f"_s, 10, 10},
        {u"yingygj"_s, u"国有资产情况|其中|盈余公积"_s, u"f"_s, 10, 11},
        {u"weifplr"_s, u"国有资产情况|其中|未分配利润"_s, u"f"_s, 10, 12},
        {u"qit"_s, u"国有资产情况|其中|其他"_s, u"f"_s, 10, 13},
    };
}

// Turns the column list into the registry's text form, "id:id, f_id:v50, datatype:v10" and so on
// for the institutions' table. The key id is added here and is no part of AppendixTableColumns,
// which is why the lists do not carry it.
void DeclareTable(db::SchemaRegistry &schema, AppendixSheet sheet)
{
    QStringList list{u"id:id"_s};
    for (const AppendixTableColumn &c : AppendixTableColumns(sheet))
        list << c.field + u':' + c.kind;
    const QString table = AppendixTableOf(sheet);
    schema.table(table, list.join(u", "_s), u"financereports"_s);
    // Serves LoadList, which filters on these two fields. The table's name inside the index name
    // keeps the two indexes apart.
    schema.index(table, u"ix_%1_unit_year"_s.arg(table), {u"f_dwbm"_s, u"f_year"_s});
}

QList<AppendixColumn> ListColumnsOf(AppendixSheet sheet)
{
    QList<AppendixColumn> out;
    // Whether a column is shown follows from its caption alone, so giving a hidden column a
    // caption brings it into the list and, if it stands after danwmc, into the export as well.
    for (const AppendixTableColumn &c : AppendixTableColumns(sheet))
        out << AppendixColumn{c.field, c.caption, !c.caption.isEmpty()};
    return out;
}

// The shown columns each record of the export holds: from the unit's name on.
const QList<AppendixColumn> &RecordColumns(AppendixSheet sheet)
{
    const auto of = [](AppendixSheet s) {
        QList<AppendixColumn> out;
        bool reached = false;
        for (const AppendixColumn &c : AppendixListColumns(s)) {
            // Once danwmc has been met the flag stays set. f_year and f_dwbm are shown in the list
            // but come before it, so the records leave them out; the test of c.shown then drops a
            // column without a caption further down, such as updwdm.
            reached = reached || c.field == kFirstRecordField;
            if (reached && c.shown)
                out << c;
        }
        return out;
    };
    static const QList<AppendixColumn> institution = of(AppendixSheet::Institution);
    static const QList<AppendixColumn> enterprise = of(AppendixSheet::EnterpriseManaged);
    return sheet == AppendixSheet::Institution ? institution : enterprise;
}

// The level code of the unit: its row in the unit library, else the own unit's cover; none when
// the unit has neither.
std::optional<QString> LevelCodeOf(const db::Database &db, const QString &unit)
{
    // fmb is asked only when hzfmb has no row for the unit. A row that is found ends the search
    // even if its xx_1 is empty: the result is then an empty text and not nullopt, and LoadList
    // treats the two differently.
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
    // The bracket opened here is closed after the optional alternative below. Without it the "or"
    // would bind more loosely than the "and" on either side, and rows of another year or outside
    // the scope would come through.
    SqlCondition units{u" and (f_dwbm=?"_s, {unit}};
    // With the level code 0102 this takes in the units whose xx_1 is 0102 or begins with it, such
    // as 010203. An empty code still adds the alternative, with a prefix that fits any code, while
    // nullopt leaves the unit's own rows alone.
    if (levelCode)
        units += SqlCondition{u" or f_dwbm in (select dwdm from hzfmb where xx_1 like ?)"_s, {db::likePrefix(*levelCode)}};
    units.text += u')';
    // The pieces are joined in the order of their placeholders: the year, the unit, the level
    // prefix if there is one, then what the scope adds. Text and parameters have to keep the same
    // order.
    const SqlCondition where = SqlCondition{u" where f_year=?"_s, {year}} + units + scope.condition(u"f_dwbm"_s);
    const QList<QVariantMap> rows = db.rows(u"select "_s + list.fields.join(u", "_s) + u" from "_s +
                                                AppendixTableOf(sheet) + where.text + u" order by f_dwbm, id"_s,
                                            where.params);
    for (const QVariantMap &row : rows) {
        QVariantList values;
        // Values are read by name and appended by position, so value c of a row belongs to
        // fields.at(c). AppendixRecords and fieldsOfRow rely on this pairing.
        for (const QString &f : list.fields)
            values << row.value(f);
        list.rows << values;
    }
    return list;
}

QString RecordText(const QVariant &value)
{
    // Tested before the type, since a null of a floating-point type would otherwise be written as
    // the number 0.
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
        // Chosen by the kind "f", so the staff numbers and the counts of cars and equipment are
        // among the figures although they are edited as whole numbers, while f_sxh of kind "i" is
        // not.
        for (const AppendixTableColumn &c : AppendixTableColumns(AppendixSheet::Institution))
            if (c.kind == u"f")
                out << c.field;
        return out;
    }();
    return figures;
}

const QList<AppendixTableColumn> &AppendixTableColumns(AppendixSheet sheet)
{
    // Built on the first call and kept until the program ends, so a caller may hold on to the
    // reference it gets.
    static const QList<AppendixTableColumn> institution = InstitutionColumns();
    static const QList<AppendixTableColumn> enterprise = EnterpriseColumns();
    return sheet == AppendixSheet::Institution ? institution : enterprise;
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
    // The checks run before any query: an empty unit, a date that yields no year of four
    // characters, then a unit outside the scope.
    const QString year = ReportYear(reportDate.trimmed());
    if (year.size() != 4)
        throw Refusal(u"请先选择报表日期！"_s);
    scope.require(unit);
    // Looked up once and handed to both loads, so the two lists select their units by the same
    // level code.
    const std::optional<QString> levelCode = LevelCodeOf(db, unit);
    return {LoadList(db, scope, AppendixSheet::Institution, unit, year, levelCode),
            LoadList(db, scope, AppendixSheet::EnterpriseManaged, unit, year, levelCode)};
}

QList<QStringList> AppendixRecords(AppendixSheet sheet, const AppendixList &list, int first)
{
    QList<int> columns;
    // A field the list lacks gives position -1, for which value() returns an empty QVariant. The
    // cell is then an empty text and the cells after it stay under their captions.
    for (const AppendixColumn &c : RecordColumns(sheet))
        columns << int(list.fields.indexOf(c.field));
    QList<QStringList> records;
    // A negative first row starts from the top; one past the end gives no records.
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
    // Walks the same columns as AppendixRecords, so caption n heads cell n of a record. The "|"
    // between heading levels stays in the text.
    for (const AppendixColumn &c : RecordColumns(sheet))
        captions << c.caption;
    return captions;
}

}  // namespace quorin::financereports
