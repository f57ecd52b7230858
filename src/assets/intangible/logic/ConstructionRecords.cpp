/*
 * Checks, stores, loads and prints single projects of the table zjgc. The column table in
 * Columns() drives most of it: the same entries decide how a stored value becomes form text, how
 * typed text is checked, and which columns an insert or update writes. Adding and saving as a copy
 * meet in InsertProject; modifying first compares the stored record with the texts the form
 * loaded. All writes go through CheckProject, then test the number inside the transaction that
 * writes. The class tree at the end is fixed data.
 */
#include "assets/intangible/logic/ConstructionRecords.h"

#include <QDate>

#include "assets/common/logic/CardPrint.h"
#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/CodeLists.h"
#include "assets/common/logic/Departments.h"
#include "assets/common/logic/LoadedRows.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "report/LayoutEngine.h"
#include "report/ReportLayout.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

namespace {

// One column of zjgc as the entry form knows it. The kind selects both the conversion to text in
// TextsOfRow and the check in CheckProject, so a new kind needs a branch in each.
struct ProjectColumn {
    enum Kind { Text, Amount, Area, Count, Date };
    ProjectColumn(const QString &name, const QString &caption, Kind kind = Text, const QString &invalid = {})
        : name(name), caption(caption), kind(kind), invalid(invalid)
    {
    }
    QString name;
    QString caption;
    Kind kind = Text;
    QString invalid;   // an amount's own message
};

// The columns in the order of the entry form, the nine amounts in the order their checks run.
const QList<ProjectColumn> &Columns()
{
    // A column added here is at once loaded, checked, inserted and updated, so it must exist in
    // zjgc. The printed card keeps its own list of cells and has to be extended separately.
    static const QList<ProjectColumn> columns{
        {u"classifyno"_s, u"分类号"_s},
        {u"itemcode"_s, u"项目编号"_s},
        {u"itemname"_s, u"项目名称"_s},
        {u"itemtype"_s, u"项目类别"_s},
        {u"affirm"_s, u"批准立项文号"_s},
        {u"affirmfile"_s, u"批准文号"_s},
        {u"fundsource"_s, u"资金来源"_s},
        {u"budgetsum"_s, u"预算总额"_s, ProjectColumn::Amount, u"输入的预算总额无效！"_s},
        {u"fundsum"_s, u"批准总投资"_s, ProjectColumn::Amount, u"输入的批准总投资无效！"_s},
        {u"financeapp"_s, u"计划财政拨款"_s, ProjectColumn::Amount, u"输入的财政拨款无效！"_s},
        {u"financelending"_s, u"计划财政借款"_s, ProjectColumn::Amount, u"输入的财政借款无效！"_s},
        {u"appearthsum"_s, u"分摊土地价值"_s, ProjectColumn::Amount, u"输入的分摊土地价值无效！"_s},
        {u"to_financeapp"_s, u"本年财政拨款"_s, ProjectColumn::Amount, u"输入的本年财政拨款无效！"_s},
        {u"to_financelending"_s, u"本年投资完成额"_s, ProjectColumn::Amount, u"输入的本年财政借款无效！"_s},
        {u"purpose"_s, u"用途"_s},
        {u"act_engrossarea"_s, u"实际占地面积"_s, ProjectColumn::Area},
        {u"fundbuildarea"_s, u"批准建筑面积"_s, ProjectColumn::Area},
        {u"appengrossarea"_s, u"分摊占地面积"_s, ProjectColumn::Area},
        {u"structure"_s, u"建筑结构"_s},
        {u"floor"_s, u"层数"_s, ProjectColumn::Count},
        {u"tech_peculiarity"_s, u"技术特性"_s},
        {u"progress"_s, u"形象进度"_s},
        {u"proprietor"_s, u"产权归属"_s},
        {u"address"_s, u"地址"_s},
        {u"addresscode"_s, u"地籍编号"_s},
        {u"earthcard"_s, u"土地证号"_s},
        {u"sendoffice"_s, u"发证机关"_s},
        {u"office"_s, u"工程管理部门"_s},
        {u"duty"_s, u"工程管理人"_s},
        {u"memo"_s, u"备注"_s},
        {u"fro_app"_s, u"截止上年底财政性投资"_s, ProjectColumn::Amount, u"输入的截上年财政性投资无效！"_s},
        {u"fro_lending"_s, u"截止上年底财政性借款"_s, ProjectColumn::Amount, u"输入的截上年财政性借款无效！"_s},
        {u"state"_s, u"现状"_s},
        {u"assetdate"_s, u"转财产日期"_s, ProjectColumn::Date},
        {u"startdate"_s, u"开工日期"_s, ProjectColumn::Date},
        {u"planfinishdate"_s, u"计划竣工日期"_s, ProjectColumn::Date},
        {u"optiondate"_s, u"登记日期"_s, ProjectColumn::Date},
        {u"office_2"_s, u"二级单位"_s},
    };
    return columns;
}

const QString kGone = u"该在建工程已不存在，请重新查询！"_s;
const QString kDuplicate = u"该在建工程编号已经存在，请重新输入！"_s;

// Captions keyed by column name, so that a refusal from the row check can name the field in the
// form's words.
FieldCaptions Captions()
{
    FieldCaptions captions;
    for (const ProjectColumn &c : Columns())
        captions.insert(c.name, c.caption);
    return captions;
}

// Null stays an empty text instead of turning into 0. Commas are taken out because this text goes
// back into an input field and is parsed as a number again on saving.
QString NumberText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    return report::formatValue(value.toDouble()).remove(u',');
}

// A stored row as the form shows it (numbers in their shortest form), with its id and unit.
ProjectTexts TextsOfRow(const QVariantMap &row)
{
    ProjectTexts texts;
    for (const ProjectColumn &c : Columns()) {
        const QVariant v = row.value(c.name);
        if (c.kind == ProjectColumn::Amount || c.kind == ProjectColumn::Area)
            texts.insert(c.name, NumberText(v));
        else if (c.kind == ProjectColumn::Count)
            texts.insert(c.name, QString::number(v.toInt()));
        else
            texts.insert(c.name, v.toString().trimmed());
    }
    // These two are not in Columns() and so are never written back from the form's texts.
    // ModifyProject needs the id to find the record, and both take part in its comparison with the
    // stored row.
    texts.insert(u"id"_s, QString::number(row.value(u"id"_s).toInt()));
    texts.insert(u"dwbm"_s, row.value(u"dwbm"_s).toString().trimmed());
    return texts;
}

// Brings form texts into the row type that the comparison in ModifyProject works on. Both sides
// pass through it, so text is compared with text.
QVariantMap MapOf(const ProjectTexts &texts)
{
    QVariantMap map;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

// Two lists in step: the value at an index belongs to the column at the same index. InsertProject
// appends to both, ModifyProject builds its assignments from them.
struct CheckedProject {
    QStringList columns;
    QVariantList values;
};

// The checks of the entry form, in its order, then the department entry resolved: the values to
// write. The number's uniqueness is the caller's, inside its transaction.
CheckedProject CheckProject(const db::Database &db, const QString &unitCode, const ProjectTexts &typed)
{
    // A column absent from the typed texts reads as empty, the same as a field left blank.
    const auto text = [&](const QString &column) { return typed.value(column).trimmed(); };
    // The first empty field in this sequence is the one reported, with its column name attached to
    // the refusal. Blanks alone count as empty.
    for (const auto &[column, message] : {std::pair{u"classifyno"_s, u"请输入分类号！"_s},
                                          std::pair{u"itemcode"_s, u"请输入项目编号！"_s},
                                          std::pair{u"itemname"_s, u"请输入项目名称！"_s},
                                          std::pair{u"office"_s, u"请选择管理部门！"_s},
                                          std::pair{u"state"_s, u"请选择现状！"_s}}) {
        if (text(column).isEmpty())
            throw Refusal(message, column);
    }
    QHash<QString, QVariant> value;
    // Amounts have a pass of their own ahead of the other kinds. An invalid fro_app is therefore
    // reported before a missing act_engrossarea, although the area comes earlier in the table.
    for (const ProjectColumn &c : Columns()) {
        if (c.kind == ProjectColumn::Amount) {
            // an empty amount is 0
            const QString typedAmount = text(c.name).isEmpty() ? u"0"_s : text(c.name);
            // The column's own message goes along for text that is no valid amount; kMoneyDecimals
            // sets the decimals an amount may have.
            value.insert(c.name, CheckedAmount(typedAmount, {c.name, c.caption}, kMoneyDecimals, c.invalid));
        }
    }
    // The second pass takes the remaining kinds in table order, so the first wrong field among
    // them is the one reported.
    for (const ProjectColumn &c : Columns()) {
        switch (c.kind) {
        case ProjectColumn::Area:
            // an area must be given: told before anything is written
            if (text(c.name).isEmpty())
                throw Refusal(u"请输入%1！"_s.arg(c.caption), c.name);
            value.insert(c.name, CheckedAmount(text(c.name), {c.name, c.caption}, kAnyDecimals,
                                               u"输入的%1无效！"_s.arg(c.caption)));
            break;
        case ProjectColumn::Count: {
            bool ok = false;
            // An empty entry means 0 floors and leaves ok false, which is why the test below looks
            // at the text again. "4" passes as 4, "3.5" fails in toInt, and "-1" converts but is
            // refused as negative.
            const int floors = text(c.name).isEmpty() ? 0 : text(c.name).toInt(&ok);
            if ((!ok && !text(c.name).isEmpty()) || floors < 0)
                throw Refusal(u"输入的%1无效！"_s.arg(c.caption), c.name);
            value.insert(c.name, floors);
            break;
        }
        case ProjectColumn::Date:
            // An empty date is accepted for all four date columns; one that is filled in must pass
            // the date check.
            value.insert(c.name, CheckedDate(text(c.name), {c.name, c.caption}, EmptyDate::Allowed));
            break;
        case ProjectColumn::Text:
            // Text goes in as typed, surrounding blanks included; only itemcode and office are
            // replaced by cleaned values below.
            value.insert(c.name, typed.value(c.name));
            break;
        // Already converted in the first pass.
        case ProjectColumn::Amount:
            break;
        }
    }
    // The number is stored trimmed because RequireNumberFree compares trimmed text. With blanks
    // kept, " 2024001" and "2024001" could stand side by side as two projects.
    value.insert(u"itemcode"_s, text(u"itemcode"_s));
    // The lookup runs for the project's unit, not necessarily the operator's current one. What is
    // stored is the text the lookup returns, in place of what was typed.
    const std::optional<QString> office = assets::FindDepartment(db, unitCode, text(u"office"_s));
    if (!office)
        throw Refusal(u"该部门号不存在，请重新输入!"_s, u"office"_s);
    value.insert(u"office"_s, *office);

    CheckedProject checked;
    // Values were collected in two passes and partly replaced, so they are laid out here once more
    // in table order, which puts each next to its column.
    for (const ProjectColumn &c : Columns()) {
        checked.columns << c.name;
        checked.values << value.value(c.name);
    }
    // Runs last, on the final values, since the trimmed number and the resolved department are
    // what the row will hold.
    CheckRowValues(u"zjgc"_s, checked.columns, checked.values, Captions());
    return checked;
}

// The number must be unique over the whole table, whatever the unit, so a clash with a project
// outside the operator's scope is refused too. exceptId leaves out the record being modified,
// which may keep its number; a new project passes 0.
void RequireNumberFree(const db::Database &db, const QString &number, int exceptId)
{
    if (db.scalar(u"select count(*) from zjgc where itemcode=? and id<>?"_s, {number, exceptId}).toInt() > 0)
        throw Refusal(kDuplicate, u"itemcode"_s);
}

// The unit of a stored record, refused when it is gone or out of the scope.
QString StoredUnit(const db::Database &db, const UnitScope &scope, int id)
{
    // An empty result means a project without a unit, not a missing one: a missing row has been
    // refused before that. Callers replace the empty unit with the current one where they need a
    // code.
    const QVariantMap row = db.row(u"select id, dwbm from zjgc where id=?"_s, {id});
    if (row.isEmpty())
        throw Refusal(kGone);
    const QString unit = row.value(u"dwbm"_s).toString().trimmed();
    scope.requireWithUnstamped(unit);
    return unit;
}

// A project without a unit is checked and printed as if it belonged to the current unit.
QString UnitOrCurrent(const QString &unit, const Session &session)
{
    return unit.isEmpty() ? session.CurUnitCode : unit;
}

// Shared by AddProject and SaveProjectAs; returns the id of the new row. The caller settles the
// unit and the operator's right to it beforehand, as nothing here looks at the scope.
int InsertProject(const db::Database &db, const QString &unitCode, const ProjectTexts &typed)
{
    // Field checks and the department lookup come before the transaction opens, so a refused entry
    // holds no lock.
    CheckedProject checked = CheckProject(db, unitCode, typed);
    // a project is the unit's from its first save: the unit's lists show it at once
    checked.columns << u"dwbm"_s;
    checked.values << unitCode;
    // The stamp brings further unit columns with their values for this table. A column already in
    // the list, such as dwbm, is skipped, because SQL rejects an insert that names a column twice.
    const QHash<QString, QString> stamp = assets::UnitStampOf(db, u"zjgc"_s, unitCode);
    for (auto it = stamp.cbegin(); it != stamp.cend(); ++it)
        if (!checked.columns.contains(it.key())) {
            checked.columns << it.key();
            checked.values << it.value();
        }
    // Opened for writing before the number is tested, so that the test, the insert and the reading
    // of the new id belong together. Testing earlier would let another operator take the number in
    // between.
    db::Transaction tx(db, db::TransactionStart::Writing);
    const QString number = typed.value(u"itemcode"_s).trimmed();
    RequireNumberFree(db, number, 0);
    // One mark per column, counted after the unit and stamp columns have been added. Only column
    // names are joined into the statement; the values are bound.
    QStringList marks;
    for (int i = 0; i < checked.columns.size(); ++i)
        marks << u"?"_s;
    try {
        db.execute(u"insert into zjgc (%1) values (%2)"_s.arg(checked.columns.join(u','), marks.join(u',')), checked.values);
    } catch (const db::DbError &e) {
        // The database's error is passed on with a heading the operator understands. A refusal for
        // a duplicate number is thrown before this block and keeps its own wording.
        throw e.withHead(u"数据存储错误，请重试"_s);
    }
    // The number was free a moment ago in this same transaction, so the one row carrying it is the
    // row just inserted.
    const int id = db.scalar(u"select max(id) from zjgc where itemcode=?"_s, {number}).toInt();
    tx.commit();
    return id;
}

}  // namespace

const QStringList &ProjectColumns()
{
    // Built once, at the first call, and returned by reference afterwards; the order is that of
    // the column table.
    static const QStringList names = [] {
        QStringList n;
        for (const ProjectColumn &c : Columns())
            n << c.name;
        return n;
    }();
    return names;
}

// The name is looked up in lower case, as the table spells it, so "BudgetSum" gives 预算总额. An
// unknown column comes back unchanged.
QString ProjectCaption(const QString &column)
{
    return Captions().value(column.toLower(), column);
}

QString HighestNumberLabel(const db::Database &db, const UnitScope &scope)
{
    // The maximum covers the units in scope and projects without a unit, while uniqueness is
    // tested over the whole table. A number above the one shown can therefore still be taken.
    const SqlCondition reach = scope.conditionWithUnstamped(u"dwbm"_s);
    // With no project in reach the maximum is null, its text is empty, and the label ends after
    // the colon.
    const QString highest = db.scalar(u"select max(itemcode) from zjgc where 1=1"_s + reach.text, reach.params).toString();
    return u"当前在建工程库中最大编号为："_s + highest.trimmed();
}

// Each list has its own order: structures, purposes and fund sources by name, managers as stored,
// second-level departments by code. The departments are those of the current unit.
ProjectChoices LoadProjectChoices(const db::Database &db, const Session &session)
{
    using assets::CodeListChoices;
    using assets::CodeListOrder;
    ProjectChoices choices;
    choices.structures = CodeListChoices(db, u"房屋结构"_s, CodeListOrder::Name);
    choices.purposes = CodeListChoices(db, u"房屋用途"_s, CodeListOrder::Name);
    choices.departments = assets::DepartmentTexts(db, session.CurUnitCode);
    choices.fundSources = CodeListChoices(db, u"经费来源"_s, CodeListOrder::Name);
    choices.managers = CodeListChoices(db, u"领/管员"_s, CodeListOrder::Stored);
    choices.secondLevel = CodeListChoices(db, u"二级部门"_s, CodeListOrder::Code);
    return choices;
}

ProjectTexts LoadProject(const db::Database &db, const UnitScope &scope, int id)
{
    // Called for its refusals only; the unit it returns is not needed, since TextsOfRow takes it
    // from the row.
    StoredUnit(db, scope, id);
    return TextsOfRow(db.row(u"select * from zjgc where id=?"_s, {id}));
}

// Runs the checks of a save without writing: an id above 0 stands for a stored project, anything
// else for a new one. The result holds only for the moment, so the saving functions repeat the
// checks and test the number again inside their transaction.
void CheckProjectEntry(const db::Database &db, const Session &session, const UnitScope &scope, int id,
                       const ProjectTexts &typed)
{
    QString unit;
    if (id > 0) {
        unit = UnitOrCurrent(StoredUnit(db, scope, id), session);
    } else {
        scope.requireCurrent();
        unit = scope.current();
    }
    CheckProject(db, unit, typed);
    // A negative id becomes 0, the value that stands for a new project.
    RequireNumberFree(db, typed.value(u"itemcode"_s).trimmed(), qMax(id, 0));
}

int AddProject(const db::Database &db, const Session &session, const UnitScope &scope, const ProjectTexts &typed)
{
    Q_UNUSED(session);
    return InsertProject(db, scope.requireCurrent(), typed);
}

// The copy stays with the unit of the loaded project, not with the operator's current unit, unless
// the original has none. The loaded record is not exempt from the number test, so a copy under the
// unchanged number is refused as a duplicate.
int SaveProjectAs(const db::Database &db, const Session &session, const UnitScope &scope, int loadedId,
                  const ProjectTexts &typed)
{
    if (loadedId <= 0)
        throw Refusal(u"在增加状态，不能进行另存为操作!"_s);
    const QString unit = StoredUnit(db, scope, loadedId);
    return InsertProject(db, unit.isEmpty() ? scope.requireCurrent() : unit, typed);
}

// Expects in loaded the unaltered texts from LoadProject, id and unit included, and in typed the
// edited ones. The id is taken from loaded, so an id typed into the other set has no effect.
void ModifyProject(const db::Database &db, const Session &session, const UnitScope &scope, const ProjectTexts &loaded,
                   const ProjectTexts &typed)
{
    const int id = loaded.value(u"id"_s).toInt();
    // This first reading supplies the unit for the department lookup and refuses a foreign or
    // missing project before the fields are checked. It happens outside the transaction, which is
    // why the record is read again below.
    const QString unit = StoredUnit(db, scope, id);
    const CheckedProject checked = CheckProject(db, UnitOrCurrent(unit, session), typed);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // the record still as this form loaded it, locked until the write
    const QList<QVariantMap> now = assets::ReadStoredRows(
        db, {u"zjgc"_s, u"id=?"_s, {id}}, [](const QVariantMap &row) { return MapOf(TextsOfRow(row)); });
    if (now.isEmpty())
        throw Refusal(kGone);
    // Refuses the save when someone has changed the record since the form loaded it; without this
    // the update would overwrite their entries with the older texts. Both sides went through
    // TextsOfRow, so number formatting or padding does not count as a change.
    assets::RequireSameRows({MapOf(loaded)}, now);
    // The scope is tested again on the row as it stands within the transaction, since its unit may
    // have been set after the first reading.
    StoredUnit(db, scope, id);
    RequireNumberFree(db, typed.value(u"itemcode"_s).trimmed(), id);
    // The assignments follow the order of the checked values, and the id comes last for the mark
    // in the where clause. The statement reads "set classifyno=?,itemcode=?,... where id=?". As
    // dwbm is not among the columns, modifying leaves the project's unit as it was.
    QStringList sets;
    for (const QString &column : checked.columns)
        sets << column + u"=?"_s;
    try {
        db.execute(u"update zjgc set %1 where id=?"_s.arg(sets.join(u',')), checked.values + QVariantList{id});
    } catch (const db::DbError &e) {
        throw e.withHead(u"数据存储错误，请重试"_s);
    }
    tx.commit();
}

// Prints the texts handed in, without checking them or reading the stored record, so the card
// shows the form as it stands, unsaved entries included. The database serves only for the unit's
// line.
report::LaidOutDocument ProjectCardDocument(const db::Database &db, const Session &session, const QString &unitCode,
                                            const ProjectTexts &typed)
{
    using assets::CardCell;
    // A column missing from the texts gives a cell with its caption and an empty value.
    const auto cell = [&](const QString &caption, const QString &column) {
        return CardCell::of(caption, typed.value(column).trimmed());
    };
    // Each inner list is one printed row of one to three cells. Captions are spelled out here and
    // not taken from Columns(), so a caption changed there does not change on the card.
    const QList<assets::CardRow> rows{
        {{cell(u"分类号"_s, u"classifyno"_s), cell(u"项目编号"_s, u"itemcode"_s), cell(u"项目类别"_s, u"itemtype"_s)}},
        {{cell(u"项目名称"_s, u"itemname"_s)}},
        {{cell(u"资金来源"_s, u"fundsource"_s), cell(u"批准立项文号"_s, u"affirm"_s), cell(u"批准文号"_s, u"affirmfile"_s)}},
        {{cell(u"预算总额"_s, u"budgetsum"_s), cell(u"批准总投资"_s, u"fundsum"_s), cell(u"分摊土地价值"_s, u"appearthsum"_s)}},
        {{cell(u"计划财政拨款"_s, u"financeapp"_s), cell(u"计划财政借款"_s, u"financelending"_s)}},
        {{cell(u"本年财政拨款"_s, u"to_financeapp"_s), cell(u"本年财政借款"_s, u"to_financelending"_s),
          cell(u"用途"_s, u"purpose"_s)}},
        {{cell(u"实际占地面积"_s, u"act_engrossarea"_s), cell(u"批准建筑面积"_s, u"fundbuildarea"_s),
          cell(u"分摊占地面积"_s, u"appengrossarea"_s)}},
        {{cell(u"建筑结构"_s, u"structure"_s), cell(u"层数"_s, u"floor"_s), cell(u"技术特性"_s, u"tech_peculiarity"_s)}},
        {{cell(u"形象进度"_s, u"progress"_s), cell(u"开工日期"_s, u"startdate"_s), cell(u"计划竣工日期"_s, u"planfinishdate"_s)}},
        {{cell(u"产权归属"_s, u"proprietor"_s), cell(u"地址"_s, u"address"_s)}},
        {{cell(u"地籍编号"_s, u"addresscode"_s), cell(u"土地证号"_s, u"earthcard"_s), cell(u"发证机关"_s, u"sendoffice"_s)}},
        {{cell(u"现状"_s, u"state"_s), cell(u"登记日期"_s, u"optiondate"_s), cell(u"转财产日期"_s, u"assetdate"_s)}},
        {{cell(u"备注"_s, u"memo"_s)}},
        {{cell(u"工程管理部门"_s, u"office"_s), cell(u"工程管理人"_s, u"duty"_s)}},
    };
    const PrintedUnit unit = PrintedUnitOf(db, UnitOrCurrent(unitCode.trimmed(), session));
    report::ReportLayout layout =
        assets::ManagementCardLayout(u"在建工程管理卡"_s, unit.line(), rows, session.CurUserName);
    // The print date goes into the right half of the title area, aligned right; the width is read
    // from the finished layout so that it follows the card's paper.
    const double width = layout.paper.contentWidth();
    layout.title.add(report::Element::label(QRectF(width / 2, 14, width / 2, 7), u"打印日期：{date}"_s)
                         .withFont(10)
                         .aligned(Qt::AlignRight | Qt::AlignVCenter));
    return report::layoutReport(layout);
}

// The classes as a flat list in tree order: code, name and depth. A node's parent is the nearest
// earlier node of smaller depth, so 025201 (3) belongs to 025200 (2), that to 025000 (1), and that
// to 020000 (0). Inserting or moving a line can therefore change the parent of those after it.
const QList<ProjectClassNode> &ProjectClassTree()
{
    // Codes are texts because their leading zero matters and their length varies: the first has
    // eight digits, the next six. Names do not identify a node: 医疗卫生用房 stands at both 026000 and
    // 026100, 露天体育场、训练场 at both 038301 and 038305. Depth has to be given, since 020000 and 030000
    // sit beside 01000000 at depth 0 and not below it.
    static const QList<ProjectClassNode> nodes{
        {u"01000000"_s, u"房屋及构筑物"_s, 0},
        {u"020000"_s, u"房屋"_s, 0},
        {u"021000"_s, u"生产用房"_s, 1},
        {u"021100"_s, u"工业生产用房"_s, 2},
        {u"021300"_s, u"农林水用房"_s, 2},
        {u"021900"_s, u"其他生产用房"_s, 2},
        {u"022000"_s, u"交通邮电用房"_s, 1},
        {u"022100"_s, u"铁路交通用房"_s, 2},
        {u"022200"_s, u"公路交通用房"_s, 2},
        {u"022300"_s, u"水运交通用房"_s, 2},
        {u"022400"_s, u"民航交通用房"_s, 2},
        {u"022500"_s, u"地铁用房"_s, 2},
        {u"022600"_s, u"邮政用房"_s, 2},
        {u"022700"_s, u"电信用房"_s, 2},
        {u"022900"_s, u"其他交通邮电用房"_s, 2},
        {u"023000"_s, u"办公用房"_s, 1},
        {u"023100"_s, u"行政单位办公用房"_s, 2},
        {u"023200"_s, u"社会团体办公用房"_s, 2},
        {u"023900"_s, u"其他办公用房"_s, 2},
        {u"024000"_s, u"科研、气象用房"_s, 1},
        {u"024100"_s, u"科学研究和设计用房"_s, 2},
        {u"024200"_s, u"科学实验用房"_s, 2},
        {u"024201"_s, u"试验基地用房"_s, 3},
        {u"024203"_s, u"实验室用房"_s, 3},
        {u"024299"_s, u"其他科学实验用房"_s, 3},
        {u"024300"_s, u"气象用房"_s, 2},
        {u"024400"_s, u"气象设施用房"_s, 2},
        {u"024500"_s, u"天文台用房"_s, 2},
        {u"024900"_s, u"其他科研、气象用房"_s, 2},
        {u"025000"_s, u"文化教育用房"_s, 1},
        {u"025100"_s, u"文化用房"_s, 2},
        {u"025101"_s, u"新闻出版用房"_s, 3},
        {u"025102"_s, u"文化艺术团体用房"_s, 3},
        {u"025103"_s, u"广播电视用房"_s, 3},
        {u"025104"_s, u"图书、展览用房"_s, 3},
        {u"025105"_s, u"历史文物用房"_s, 3},
        {u"025199"_s, u"其他文化用房"_s, 3},
        {u"025200"_s, u"教育用房"_s, 2},
        {u"025201"_s, u"高等教育用房"_s, 3},
        {u"025203"_s, u"中等教育用房"_s, 3},
        {u"025205"_s, u"初等教育用房"_s, 3},
        {u"025299"_s, u"其他教育用房"_s, 3},
        {u"026000"_s, u"医疗卫生用房"_s, 1},
        {u"026100"_s, u"医疗卫生用房"_s, 2},
        {u"026101"_s, u"医疗业务用房"_s, 3},
        {u"026103"_s, u"医疗防疫用房"_s, 3},
        {u"026199"_s, u"其他医疗卫生用房"_s, 3},
        {u"026200"_s, u"体育用房"_s, 2},
        {u"026201"_s, u"室内体育比赛场馆用房"_s, 3},
        {u"026203"_s, u"室内体育训练馆用房"_s, 3},
        {u"026299"_s, u"其他体育用房"_s, 3},
        {u"027000"_s, u"特殊用房"_s, 1},
        {u"027100"_s, u"军事用房"_s, 2},
        {u"027200"_s, u"外事用房"_s, 2},
        {u"027201"_s, u"外国驻华领、使馆用房"_s, 3},
        {u"027203"_s, u"外国驻华商贸机构用房"_s, 3},
        {u"027205"_s, u"外国驻华人员生活用房"_s, 3},
        {u"027300"_s, u"公共安全用房"_s, 2},
        {u"027301"_s, u"监狱"_s, 3},
        {u"027302"_s, u"看守所"_s, 3},
        {u"027303"_s, u"劳改所"_s, 3},
        {u"027399"_s, u"其他公共安全用房"_s, 3},
        {u"027400"_s, u"宗教用房"_s, 2},
        {u"027900"_s, u"其他特殊用房"_s, 2},
        {u"028000"_s, u"生活、娱乐、市政公共设施、服务业用房"_s, 1},
        {u"028100"_s, u"居住用房"_s, 2},
        {u"028101"_s, u"职工宿舍"_s, 3},
        {u"028103"_s, u"学生宿舍"_s, 3},
        {u"028105"_s, u"居民住房"_s, 3},
        {u"028199"_s, u"其他居住用房"_s, 3},
        {u"028200"_s, u"娱乐用房"_s, 2},
        {u"028201"_s, u"游乐场(所)用房"_s, 3},
        {u"028202"_s, u"俱乐部、影剧院"_s, 3},
        {u"028203"_s, u"舞厅(音乐厅)"_s, 3},
        {u"028204"_s, u"文化宫、少年宫"_s, 3},
        {u"028205"_s, u"老年活动中心"_s, 3},
        {u"028299"_s, u"其他娱乐用房"_s, 3},
        {u"028300"_s, u"市政公共设施用房"_s, 2},
        {u"028301"_s, u"供应设施用房"_s, 3},
        {u"028305"_s, u"施工与维修用房"_s, 3},
        {u"028399"_s, u"其他市政公共设施用房"_s, 3},
        {u"028400"_s, u"商业及服务用房"_s, 2},
        {u"028401"_s, u"金融服务业用房"_s, 3},
        {u"028402"_s, u"商业服务业用房"_s, 3},
        {u"028403"_s, u"旅馆服务业用房"_s, 3},
        {u"028404"_s, u"饮食服务业用房"_s, 3},
        {u"028499"_s, u"其他商业及服务业用房"_s, 3},
        {u"028500"_s, u"社会福利用房"_s, 2},
        {u"028501"_s, u"疗养(休养)用房"_s, 3},
        {u"028502"_s, u"社会福利院(所)用房"_s, 3},
        {u"028599"_s, u"其他社会福利用房"_s, 3},
        {u"029000"_s, u"其他用房"_s, 1},
        {u"029100"_s, u"仓储用房"_s, 2},
        {u"029900"_s, u"其他类未予包括的用房"_s, 2},
        {u"030000"_s, u"构筑物"_s, 0},
        {u"031000"_s, u"池"_s, 1},
        {u"031100"_s, u"生产工业用、罐"_s, 2},
        {u"031101"_s, u"贮水池"_s, 3},
        {u"031102"_s, u"冷却池"_s, 3},
        {u"031103"_s, u"污水处理池"_s, 3},
        {u"031104"_s, u"过滤池"_s, 3},
        {u"031105"_s, u"蒸发池"_s, 3},
        {u"031106"_s, u"结晶池"_s, 3},
        {u"031107"_s, u"储油池"_s, 3},
        {u"031108"_s, u"煤池"_s, 3},
        {u"031109"_s, u"卸灰池"_s, 3},
        {u"031110"_s, u"沉渣池"_s, 3},
        {u"031111"_s, u"贮盐卤池"_s, 3},
        {u"031112"_s, u"金属储油罐"_s, 3},
        {u"031113"_s, u"非金属储油罐"_s, 3},
        {u"031199"_s, u"其他工业生产用池、缺罐"_s, 3},
        {u"031200"_s, u"渔业、农业用池"_s, 2},
        {u"031201"_s, u"养鱼池"_s, 3},
        {u"031202"_s, u"水产动物饲养池"_s, 3},
        {u"031203"_s, u"观赏鱼池"_s, 3},
        {u"031204"_s, u"农业灌溉用池"_s, 3},
        {u"031299"_s, u"其他渔业、农业用池"_s, 3},
        {u"031300"_s, u"沼气发生池"_s, 2},
        {u"031400"_s, u"水利用池"_s, 2},
        {u"031401"_s, u"进水池"_s, 3},
        {u"031402"_s, u"出水池"_s, 3},
        {u"031403"_s, u"沉沙池"_s, 3},
        {u"031499"_s, u"其他水利用池"_s, 3},
        {u"031900"_s, u"其他池"_s, 2},
        {u"032000"_s, u"槽"_s, 1},
        {u"032100"_s, u"工业生产用槽"_s, 2},
        {u"032101"_s, u"酸性槽"_s, 3},
        {u"032102"_s, u"碱性槽"_s, 3},
        {u"032103"_s, u"硫酸槽"_s, 3},
        {u"032104"_s, u"碱槽"_s, 3},
        {u"032105"_s, u"贮油槽"_s, 3},
        {u"032106"_s, u"冷水槽"_s, 3},
        {u"032107"_s, u"型砂槽"_s, 3},
        {u"032108"_s, u"热水槽"_s, 3},
        {u"032109"_s, u"料槽"_s, 3},
        {u"032110"_s, u"煤槽"_s, 3},
        {u"032111"_s, u"洗煤槽"_s, 3},
        {u"032112"_s, u"贮矿槽"_s, 3},
        {u"032113"_s, u"电缆槽(沟)"_s, 3},
        {u"032114"_s, u"修车槽"_s, 3},
        {u"032115"_s, u"恒温水槽"_s, 3},
        {u"032116"_s, u"恒温油槽"_s, 3},
        {u"032199"_s, u"其他工业用槽"_s, 3},
        {u"032200"_s, u"农业用槽"_s, 2},
        {u"032201"_s, u"渡槽"_s, 3},
        {u"032202"_s, u"溢水槽"_s, 3},
        {u"032299"_s, u"其他农业用槽"_s, 3},
        {u"032900"_s, u"其他用槽"_s, 2},
        {u"033000"_s, u"塔、烟囱"_s, 1},
        {u"033100"_s, u"工业用塔"_s, 2},
        {u"033101"_s, u"水塔"_s, 3},
        {u"033102"_s, u"卸煤塔"_s, 3},
        {u"033103"_s, u"卸灰塔"_s, 3},
        {u"033104"_s, u"无线电通信用钢(铁)塔"_s, 3},
        {u"033199"_s, u"其他工业用塔"_s, 3},
        {u"033200"_s, u"农业用塔"_s, 2},
        {u"033400"_s, u"广播电视用塔"_s, 2},
        {u"033401"_s, u"电视调频用钢(铁)塔"_s, 3},
        {u"033402"_s, u"微波钢(铁)塔"_s, 3},
        {u"033500"_s, u"交通航空用塔"_s, 2},
        {u"033600"_s, u"气象、水利及环保用塔"_s, 2},
        {u"033601"_s, u"气象塔"_s, 3},
        {u"033602"_s, u"调压塔"_s, 3},
        {u"033603"_s, u"环保监测塔"_s, 3},
        {u"033800"_s, u"烟囱"_s, 2},
        {u"033900"_s, u"其他塔和烟囱"_s, 2},
        {u"034000"_s, u"井、坑"_s, 1},
        {u"034100"_s, u"井"_s, 2},
        {u"034101"_s, u"水井"_s, 3},
        {u"034102"_s, u"地热水井"_s, 3},
        {u"034105"_s, u"矿井"_s, 3},
        {u"034199"_s, u"其他井"_s, 3},
        {u"034200"_s, u"坑"_s, 2},
        {u"034201"_s, u"原料坑"_s, 3},
        {u"034202"_s, u"铸铁块坑"_s, 3},
        {u"034203"_s, u"铸锭坑"_s, 3},
        {u"034204"_s, u"修罐包坑"_s, 3},
        {u"034205"_s, u"机车灰坑"_s, 3},
        {u"034206"_s, u"机车检查坑"_s, 3},
        {u"034207"_s, u"渣坑"_s, 3},
        {u"034299"_s, u"其他坑"_s, 3},
        {u"035000"_s, u"台、站、码头、道路"_s, 1},
        {u"035100"_s, u"台、站"_s, 2},
        {u"035101"_s, u"旅客站台"_s, 3},
        {u"035102"_s, u"货物站台"_s, 3},
        {u"035103"_s, u"平台"_s, 3},
        {u"035105"_s, u"转运站"_s, 3},
        {u"035106"_s, u"煤台"_s, 3},
        {u"035107"_s, u"上油台"_s, 3},
        {u"035108"_s, u"料台"_s, 3},
        {u"035109"_s, u"渣台"_s, 3},
        {u"035110"_s, u"加油站"_s, 3},
        {u"035113"_s, u"检查收费站"_s, 3},
        {u"035120"_s, u"地铁车站"_s, 3},
        {u"035199"_s, u"其他站、台"_s, 3},
        {u"035200"_s, u"码头"_s, 2},
        {u"035201"_s, u"直立式码头"_s, 3},
        {u"035202"_s, u"栈桥式码头"_s, 3},
        {u"035203"_s, u"斜坡式码头"_s, 3},
        {u"035204"_s, u"浮式码头"_s, 3},
        {u"035205"_s, u"简易式码头"_s, 3},
        {u"035299"_s, u"其他码头"_s, 3},
        {u"035300"_s, u"道路"_s, 2},
        {u"035301"_s, u"一、二、三级公路"_s, 3},
        {u"035302"_s, u"高速公路"_s, 3},
        {u"035303"_s, u"城市道路"_s, 3},
        {u"035304"_s, u"铁路正线"_s, 3},
        {u"035305"_s, u"铁路站线"_s, 3},
        {u"035306"_s, u"铁路段管线"_s, 3},
        {u"035307"_s, u"铁路岔线"_s, 3},
        {u"035308"_s, u"铁路专用线"_s, 3},
        {u"035310"_s, u"特别用途线"_s, 3},
        {u"035311"_s, u"铁路岔道"_s, 3},
        {u"035312"_s, u"铁路隧道"_s, 3},
        {u"035313"_s, u"地铁线路"_s, 3},
        {u"035314"_s, u"地铁道岔"_s, 3},
        {u"035323"_s, u"公路隧道"_s, 3},
        {u"035324"_s, u"电缆隧道"_s, 3},
        {u"035325"_s, u"排灌隧道"_s, 3},
        {u"035326"_s, u"巷道"_s, 3},
        {u"035327"_s, u"渠道"_s, 3},
        {u"035328"_s, u"坑道"_s, 3},
        {u"035329"_s, u"飞机滑行道"_s, 3},
        {u"035330"_s, u"飞机跑道"_s, 3},
        {u"035331"_s, u"飞机停机坪"_s, 3},
        {u"035399"_s, u"其他道路"_s, 3},
        {u"036000"_s, u"沟、洞、廊"_s, 1},
        {u"036100"_s, u"沟"_s, 2},
        {u"036101"_s, u"地沟"_s, 3},
        {u"036103"_s, u"水沟"_s, 3},
        {u"036104"_s, u"围厂河沟"_s, 3},
        {u"036105"_s, u"渠沟"_s, 3},
        {u"036106"_s, u"盐场引潮沟"_s, 3},
        {u"036107"_s, u"盐场排淡沟"_s, 3},
        {u"036108"_s, u"盐场落卤沟"_s, 3},
        {u"036109"_s, u"盐场运盐沟"_s, 3},
        {u"036199"_s, u"其他沟"_s, 3},
        {u"036200"_s, u"洞"_s, 2},
        {u"036201"_s, u"铁路涵洞"_s, 3},
        {u"036202"_s, u"公路涵洞"_s, 3},
        {u"036203"_s, u"防空洞"_s, 3},
        {u"036204"_s, u"隧洞"_s, 3},
        {u"036205"_s, u"水工涵洞"_s, 3},
        {u"036206"_s, u"放水洞"_s, 3},
        {u"036299"_s, u"其他洞"_s, 3},
        {u"036300"_s, u"廊"_s, 2},
        {u"036301"_s, u"通廊"_s, 3},
        {u"036399"_s, u"其他廊"_s, 3},
        {u"037000"_s, u"桥梁、架及坝、堰、水道"_s, 1},
        {u"037100"_s, u"桥梁、架"_s, 2},
        {u"037101"_s, u"公路桥梁"_s, 3},
        {u"037102"_s, u"铁路桥梁"_s, 3},
        {u"037103"_s, u"公路、铁路两用桥梁"_s, 3},
        {u"037104"_s, u"市内立交桥"_s, 3},
        {u"037105"_s, u"露天栈桥"_s, 3},
        {u"037106"_s, u"吊加栈桥"_s, 3},
        {u"037107"_s, u"洗涤塔支架"_s, 3},
        {u"037108"_s, u"通道支架"_s, 3},
        {u"037109"_s, u"落罐架"_s, 3},
        {u"037110"_s, u"露天框架"_s, 3},
        {u"037111"_s, u"凉水架"_s, 3},
        {u"037112"_s, u"混凝土支架"_s, 3},
        {u"037199"_s, u"其他桥梁、架"_s, 3},
        {u"037200"_s, u"坝、堰及水道"_s, 2},
        {u"037201"_s, u"水电站大坝"_s, 3},
        {u"037202"_s, u"水库"_s, 3},
        {u"037203"_s, u"堤坝"_s, 3},
        {u"037204"_s, u"防洪堤"_s, 3},
        {u"037205"_s, u"尾矿坝"_s, 3},
        {u"037206"_s, u"护坡"_s, 3},
        {u"037207"_s, u"流量堰"_s, 3},
        {u"037208"_s, u"溢、泄洪道"_s, 3},
        {u"037299"_s, u"其他坝、堰及水道"_s, 3},
        {u"037300"_s, u"闸"_s, 2},
        {u"037301"_s, u"节制闸"_s, 3},
        {u"037302"_s, u"进水闸"_s, 3},
        {u"037303"_s, u"排水闸"_s, 3},
        {u"037304"_s, u"分洪闸"_s, 3},
        {u"037305"_s, u"挡潮闸"_s, 3},
        {u"037306"_s, u"船闸"_s, 3},
        {u"037307"_s, u"冲沙闸"_s, 3},
        {u"037399"_s, u"其他闸"_s, 3},
        {u"037500"_s, u"水利管道"_s, 2},
        {u"037501"_s, u"引水管道"_s, 3},
        {u"037502"_s, u"排水管道"_s, 3},
        {u"037503"_s, u"尾水管道"_s, 3},
        {u"037504"_s, u"节水管道"_s, 3},
        {u"037505"_s, u"倒吸虹"_s, 3},
        {u"037599"_s, u"其他水利管道"_s, 3},
        {u"037600"_s, u"市政管道"_s, 2},
        {u"037900"_s, u"其他桥梁、架及坝、堰、水道"_s, 2},
        {u"038000"_s, u"库、仓、场、斗"_s, 1},
        {u"038100"_s, u"库"_s, 2},
        {u"038101"_s, u"飞机库"_s, 3},
        {u"038102"_s, u"汔车库"_s, 3},
        {u"038103"_s, u"船坞"_s, 3},
        {u"038108"_s, u"地下仓库"_s, 3},
        {u"038199"_s, u"其他库"_s, 3},
        {u"038200"_s, u"仓"_s, 2},
        {u"038201"_s, u"材料仓"_s, 3},
        {u"038202"_s, u"燃料仓"_s, 3},
        {u"038203"_s, u"原料仓"_s, 3},
        {u"038299"_s, u"其他仓"_s, 3},
        {u"038300"_s, u"场"_s, 2},
        {u"038301"_s, u"露天体育场、训练场"_s, 3},
        {u"038302"_s, u"废渣场"_s, 3},
        {u"038303"_s, u"停车场"_s, 3},
        {u"038304"_s, u"晾晒场"_s, 3},
        {u"038305"_s, u"露天体育场、训练场"_s, 3},
        {u"038399"_s, u"其他场"_s, 3},
        {u"038400"_s, u"斗"_s, 2},
        {u"038401"_s, u"料斗"_s, 3},
        {u"038499"_s, u"其他斗"_s, 3},
        {u"039000"_s, u"其他构筑物"_s, 1},
    };
    // The list is constant and lives until the program ends, so callers may keep the reference.
    return nodes;
}

}  // namespace quorin::intangible
