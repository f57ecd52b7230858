/*
 * Lists and prints the rows of class_ss for three kinds of report, each described by a design that
 * drives the query, the list's captions and the printed sheet alike. A kind selects its design,
 * the design and a unit or a selection of units make a ListQuery, and the rows of that query are
 * laid out as a sheet and written to the workbook. The designs are constant; the state that
 * changes is the caller's selection of units, which must be filled before a list over it is built.
 */
#include "financereports/logic/ClassSummaryQuery.h"

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"

namespace quorin::financereports {

namespace {

using namespace Qt::StringLiterals;

constexpr int kFirstPrintedRow = 6;   // row 5 holds the headings; the k-th row goes on row 5 + k

// The designs are found by position, kind number less one, so the returned list must keep the
// order of ClassSummaryKind.
QList<ClassSummaryDesign> BuildDesigns()
{
    ClassSummaryDesign accounts;
    accounts.kind = ClassSummaryKind::Accounts;
    accounts.title = u"单位账户开设及资金情况表"_s;
    accounts.kindWord = u"资金帐"_s;
    accounts.sheet = u"1-1"_s;
    accounts.columns = {{u"dwname"_s, u"单位名称"_s},      {u"a1"_s, u"帐户名称"_s},
                        {u"a2"_s, u"开户行"_s},            {u"a3"_s, u"帐号"_s},
                        {u"num_a4"_s, u"资金情况"_s, true}, {u"a5"_s, u"是否定期存款"_s},
                        {u"a6"_s, u"定期存款情况"_s}};
    // Named without the num_ prefix, which ListColumns adds; a num_ field among the list's columns
    // stays empty unless its source is named here.
    accounts.numberColumns = {u"a4"_s};
    // The sheet prints the stored a4, not num_a4, which serves the list on screen. The account
    // number in a3 goes in as text, so its leading zeros and length survive.
    accounts.printColumns = {{2, u"a1"_s}, {3, u"a2"_s}, {4, u"a3"_s},
                             {5, u"a4"_s, false}, {6, u"a5"_s}, {7, u"a6"_s, false}};
    accounts.lastPrintColumn = 7;
    accounts.signatureColumns = {1, 3, 4, 6};

    ClassSummaryDesign leases;
    leases.kind = ClassSummaryKind::Leases;
    leases.title = u"单位资产出租出借情况表"_s;
    leases.kindWord = u"出租出借"_s;
    leases.sheet = u"1-4"_s;
    leases.columns = {{u"dwname"_s, u"单位名称"_s},     {u"a1"_s, u"项目名称"_s},         {u"a2"_s, u"对应单位"_s},
                      {u"a3"_s, u"资产分类号"_s},       {u"a14"_s, u"资产名称"_s},        {u"a4"_s, u"型号"_s},
                      {u"num_a5"_s, u"数量"_s, true},   {u"num_a6"_s, u"价值"_s, true},   {u"num_a7"_s, u"应收额"_s, true},
                      {u"num_a8"_s, u"实收额"_s, true}, {u"a10"_s, u"是否合同"_s},        {u"a11"_s, u"类型"_s},
                      {u"a12"_s, u"是否报经"_s},        {u"a13"_s, u"备注"_s}};
    leases.numberColumns = {u"a5"_s, u"a6"_s, u"a7"_s, u"a8"_s};
    leases.printColumns = {{2, u"a1"_s},          {3, u"a11"_s},         {4, u"a3"_s},  {5, u"a14"_s},
                           {6, u"a4"_s},          {7, u"a5"_s, false},   {8, u"a6"_s, false},
                           {9, u"a12"_s},         {10, u"a10"_s},        {11, u"a7"_s, false},
                           {12, u"a8"_s, false},  {13, u"a2"_s},         {14, u"a13"_s}};
    leases.lastPrintColumn = 14;
    leases.signatureColumns = {1, 3, 5, 8};

    ClassSummaryDesign contracts;
    contracts.kind = ClassSummaryKind::Contracts;
    contracts.title = u"单位经济合同情况表"_s;
    contracts.kindWord = u"经济合同"_s;
    contracts.sheet = u"3-1"_s;
    // The year is carried in the list but neither summed nor shown.
    contracts.columns = {{u"dwname"_s, u"单位名称"_s},      {u"nd"_s, u"年度"_s, false, false},
                         {u"a1"_s, u"项目名称"_s},          {u"a2"_s, u"合同对应单位"_s},
                         {u"a3"_s, u"合同类型"_s},          {u"num_a4"_s, u"合同价值"_s, true},
                         {u"a5"_s, u"合同期限"_s},          {u"a6"_s, u"是否报经"_s},
                         {u"a7"_s, u"情况"_s},              {u"a8"_s, u"备注"_s}};
    contracts.numberColumns = {u"a4"_s};
    // the period before the value, the reverse of the stored order, as the sheet has its columns
    contracts.printColumns = {{2, u"a1"_s}, {3, u"a2"_s}, {4, u"a3"_s}, {5, u"a5"_s},
                              {6, u"a4"_s, false}, {7, u"a6"_s}, {8, u"a7"_s}, {9, u"a8"_s}};
    contracts.lastPrintColumn = 9;
    contracts.signatureColumns = {1, 3, 5, 8};
    return {accounts, leases, contracts};
}

const QList<ClassSummaryDesign> &Designs()
{
    // Built at the first call and kept until the program ends, so the references and pointers
    // handed out from it stay valid.
    static const QList<ClassSummaryDesign> designs = BuildDesigns();
    return designs;
}

// The stored columns with each figure column beside them as a number (num_a<n>).
QString ListColumns(const ClassSummaryDesign &design)
{
    QStringList columns{u"class_ss.id"_s, u"class_ss.dwbm"_s, u"class_ss.dwname"_s, u"class_ss.updwdm"_s,
                        u"class_ss.nd"_s};
    for (int n = 1; n <= 19; ++n)
        columns << u"class_ss.a%1"_s.arg(n);
    // The stored text stays in the result beside its number: a4 is followed later by num_a4.
    // Printing uses the first, summing the second.
    for (const QString &figure : design.numberColumns)
        columns << FigureOrZeroSql(u"class_ss."_s + figure, SqlNull::Kept) + u" as num_"_s + figure;
    return columns.join(u", "_s);
}

}  // namespace

const ClassSummaryDesign &ClassSummaryDesignOf(ClassSummaryKind kind)
{
    // The kinds count from 1 and the list from 0, so Contracts, 3, is at index 2.
    return Designs().at(int(kind) - 1);
}

const ClassSummaryDesign *ClassSummaryDesignOf(int kind)
{
    // The number comes from outside the enumeration, so it is checked before it is used as an
    // index.
    if (kind < 1 || kind > int(Designs().size()))
        return nullptr;
    return &Designs().at(kind - 1);
}

void DeclareClassSummaryTable(db::SchemaRegistry &schema)
{
    QStringList columns{u"id:id"_s};
    for (int n = 1; n <= 19; ++n)
        columns << u"a%1:v50"_s.arg(n);
    columns << u"dwbm:v50"_s << u"dwname:v100"_s << u"updwdm:v50"_s << u"nd:v10"_s;
    schema.table(u"class_ss"_s, columns.join(u", "_s), u"financereports"_s);
    // Follows the filter of UnitClassSummaryList, which looks for one unit and one kind word.
    schema.index(u"class_ss"_s, u"ix_class_ss_unit"_s, {u"dwbm"_s, u"a9"_s});
}

ListQuery UnitClassSummaryList(const UnitScope &scope, const ClassSummaryDesign &design, const QString &unitCode)
{
    const QString unit = unitCode.trimmed();
    scope.require(unit);
    const SqlCondition within = scope.condition(u"class_ss.dwbm"_s);
    // The scope's condition follows directly after the last placeholder, so its text has to bring
    // its own "and". Parameters are bound by position: unit, kind word, then the scope's. Both
    // texts go in through one arg call, so a percent sign inside the first is not taken for a
    // place to fill.
    return {u"select %1 from class_ss where class_ss.dwbm=? and class_ss.a9=?%2 order by class_ss.dwname, class_ss.id"_s
                .arg(ListColumns(design), within.text),
            QVariantList{unit, design.kindWord} + within.params};
}

ListQuery SelectedClassSummaryList(const UnitScope &scope, const ScratchRun &chosen, const ClassSummaryDesign &design)
{
    // The scope is applied on top of the selection, so a unit in the selection but outside the
    // scope yields no rows; hence no unit is checked by itself here.
    const SqlCondition within = ChosenUnitsCondition(chosen, u"class_ss.dwbm"_s) + scope.condition(u"class_ss.dwbm"_s);
    return {u"select %1 from class_ss where class_ss.a9=?%2 order by class_ss.dwname, class_ss.id"_s.arg(
                ListColumns(design), within.text),
            QVariantList{design.kindWord} + within.params};
}

ListQuery ChooseClassSummaryUnit(const db::Database &db, const Session &session, const UnitScope &scope,
                                 const ClassSummaryDesign &design, const QString &unitCode, ScratchRun &chosen)
{
    const QString unit = unitCode.trimmed();
    scope.require(unit);
    // The returned list does not use the selection; it is filled so that a later
    // SelectedClassSummaryList works on the unit just chosen.
    FillSelectedUnits(db, session, unit, chosen);
    return UnitClassSummaryList(scope, design, unit);
}

ListQuery SumClassSummary(const db::Database &db, const Session &session, const UnitScope &scope,
                          const ClassSummaryDesign &design, const QString &unitCode, ScratchRun &chosen)
{
    const QString unit = unitCode.trimmed();
    scope.require(unit);
    // The selection must be filled first, because the query that follows is restricted to it.
    FillSelectedUnits(db, session, unit, chosen);
    return SelectedClassSummaryList(scope, chosen, design);
}

InventorySheetFill ClassSummarySheet(const ClassSummaryDesign &design, const QString &unitName,
                                     const QList<QVariantMap> &rows)
{
    InventorySheetFill fill;
    fill.sheet = design.sheet;
    fill.put(3, 1, u"编制单位："_s + unitName, true);
    for (int k = 0; k < rows.size(); ++k) {
        const int row = kFirstPrintedRow + k;
        fill.put(row, 1, QString::number(k + 1), true);
        for (const ClassSummaryPrintColumn &c : design.printColumns)
            fill.put(row, c.column, rows.at(k).value(c.field).toString(), c.asText);
    }
    // Three rows take rows 6 to 8, the border runs from 5 to 8 and the signatures stand on 9. With
    // no rows the last row is 5: only the headings are bordered and the signatures move up to 6.
    const int lastRow = kFirstPrintedRow - 1 + int(rows.size());
    fill.borderFirstRow = kFirstPrintedRow - 1;
    fill.borderLastRow = lastRow;
    fill.borderLastColumn = design.lastPrintColumn;
    const QStringList signatures{u"主管部门："_s, u"负责人："_s, u"复核人："_s, u"制表人："_s};
    // Captions and columns are paired by position, so each design must give four signature
    // columns.
    for (int i = 0; i < signatures.size(); ++i)
        fill.put(lastRow + 1, design.signatureColumns.at(i), signatures.at(i), true);
    return fill;
}

void WriteClassSummaryWorkbook(const db::Database &db, const UnitScope &scope, const QString &path,
                               const ClassSummaryDesign &design, const QString &unitCode, const ListQuery &list)
{
    const QString unit = unitCode.trimmed();
    // The list's query is run only below, so a refused unit costs no read and leaves no file. The
    // unit serves as the label alone; the rows are whatever the list selects, which after
    // SumClassSummary includes the units below it.
    scope.require(unit);
    WriteInventoryWorkbook(path, ClassSummarySheet(design, UnitNameOf(db, unit), list.rows(db)));
}

}  // namespace quorin::financereports
