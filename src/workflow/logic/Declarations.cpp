/*
 * Carries a disposal declaration from the lines typed in the editor through listing, printing and
 * the two review levels. A document has no record of its own: it is the set of dfixlose rows
 * sharing one yl1, so its state (yl3) and level (yl5) are repeated on its rows, read from the
 * first one and updated by number. CreateDeclaration stores a document as pending,
 * ReviewDeclaration moves it on to a decision or to the bureau, and
 * MarkDeclarationsForFinanceLevel changes only the level. The operations that write open a writing
 * transaction, take their run lock, and only then read what they decide on.
 */
#include "workflow/logic/Declarations.h"

#include <cmath>

#include "core/util/Decimal.h"
#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Gbk.h"
#include "core/util/Text.h"
#include "core/data/AssetKinds.h"
#include "report/Sheet.h"
#include "workflow/logic/ApprovalLimits.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// The run that gives document numbers: two workstations saving in one second wait for each other,
// so the second finds the first's number taken.
const QString kNumberingRun = u"处置申报单号"_s;
// Locked without a unit or number, so one finance-level pass runs at a time for the whole
// database, whatever the scope of the operator who started it.
const QString kFinanceLevelRun = u"处置申报财政审批级别"_s;
// The run of one document: its decisions and its replacement by a received file.
const QString kDocumentRun = u"处置申报单据"_s;

// The czje total of a document's rows, summed exactly (an empty amount counts 0).
Decimal DisposalTotal(const QList<QVariantMap> &rows)
{
    Decimal total;
    for (const QVariantMap &row : rows)
        total += Decimal::of(row.value(u"czje"_s).toDouble());
    return total;
}

// Whether the czje total of a document received from a unit lies above the unit's self-approval
// limit, compared in fen, so that a total of 100.00 is not taken for more than a limit of 100;
// never without a limit.
bool AboveUnitLimit(const Decimal &total, const std::optional<double> &unitLimit)
{
    // With a limit of 100, a total of 100.00 is 10000 fen against 10000 and stays with the unit,
    // while 100.01 is 10001 and lies above.
    return unitLimit && total.fen() > Decimal::of(*unitLimit).fen();
}

// The names under which refusals speak of the columns. A column that is checked through FieldOf or
// CheckRowValues needs its entry here for the operator to recognise the field.
const FieldCaptions &DeclarationCaptions()
{
    static const FieldCaptions captions{
        {u"yl1"_s, u"单据号"_s},       {u"yl2"_s, u"申报日期"_s},   {u"yl4"_s, u"申报理由"_s},
        {u"dwname"_s, u"单位名称"_s},  {u"dutyman"_s, u"负责人"_s}, {u"optioner"_s, u"经办人"_s},
        {u"code"_s, u"设备类别"_s},    {u"fixtureno"_s, u"资产编号"_s}, {u"classifyno"_s, u"资产分类号"_s},
        {u"name"_s, u"资产名称"_s},    {u"zd1"_s, u"规格型号"_s},   {u"zd2"_s, u"计量单位"_s},
        {u"num"_s, u"数量"_s},         {u"zd3"_s, u"购置日期"_s},   {u"price"_s, u"账面原值"_s},
        {u"jz"_s, u"净值"_s},          {u"pgje"_s, u"评估价值"_s},  {u"czje"_s, u"处置金额"_s},
        {u"state"_s, u"处置方式"_s},   {u"wh"_s, u"审批文号"_s},    {u"zgspyj"_s, u"审批意见"_s},
        {u"czspyj"_s, u"审批意见"_s},  {u"optiondate"_s, u"审批时间"_s}};
    return captions;
}

// "第n行中资产编号不能为空！" for the first required cell of the line that is blank; empty when none.
QString MissingCellMessage(const DeclarationLine &line, int lineNumber)
{
    // The order of this list decides which gap is reported: a line lacking both name and quantity
    // is told only about the name. The amounts are absent on purpose, since AmountOf takes an
    // empty one as 0.
    const QList<std::pair<QString, QString>> required{{line.fixtureno, u"资产编号"_s},
                                                      {line.classifyno, u"资产分类号"_s},
                                                      {line.name, u"资产名称"_s},
                                                      {line.num, u"资产数量"_s},
                                                      {line.zd3, u"资产购置日期"_s}};
    for (const auto &cell : required)
        if (cell.first.trimmed().isEmpty())
            return u"第%1 行中%2不能为空！"_s.arg(lineNumber).arg(cell.second);
    return {};
}

// An empty amount is stored as 0, while a text that is present must pass CheckedAmount under the
// column's caption.
double AmountOf(const QString &text, const QString &column)
{
    return text.trimmed().isEmpty() ? 0.0 : CheckedAmount(text, FieldOf(DeclarationCaptions(), column));
}

// Steps forward a second at a time until no row holds the number: if 09:15:30 is taken, 09:15:31
// is tried next. The count has no unit condition, so numbers are unique across units, including
// those outside the operator's scope. Call it with the numbering run locked and insert in the same
// transaction, or two callers could find the same number free.
QString NextFreeNumber(const db::Database &db, QDateTime moment)
{
    for (;;) {
        const QString number = DeclarationNumberOf(moment);
        if (!db.scalar(u"select count(*) from dfixlose where yl1=?"_s, {number}).toInt())
            return number;
        moment = moment.addSecs(1);
    }
}

// Rows of units outside the scope are left out silently, so a document of a foreign unit looks the
// same as one that does not exist.
QList<QVariantMap> DocumentRows(const db::Database &db, const UnitScope &scope, const QString &number)
{
    SqlCondition where{u" where yl1=?"_s, {number}};
    where += scope.condition(u"dwbm"_s);
    return db.rows(u"select * from dfixlose"_s + where.text + u" order by fixtureno, name"_s, where.params);
}

// An empty date means today, so EmptyDate::Refused can only come into play for text that is not
// blank.
QString DateOrToday(const QString &date, const QString &column)
{
    if (date.trimmed().isEmpty())
        return TodayText();
    return CheckedDate(date, FieldOf(DeclarationCaptions(), column), EmptyDate::Refused);
}

}  // namespace

const QStringList &DeclarationCategories()
{
    static const QStringList categories{u"土地"_s,         u"房屋及构筑物"_s,     u"通用设备"_s,
                                        u"专用设备"_s,     u"交通运输设备"_s,     u"电气设备"_s,
                                        u"电子产品通迅设备"_s, u"仪器仪表及量具类"_s, u"文艺体育设备"_s,
                                        u"图书文物及陈列品"_s, u"家具及其他"_s};
    return categories;
}

const QStringList &DeclarationMeasureUnits()
{
    static const QStringList units{u"台"_s, u"件"_s, u"个"_s, u"辆"_s, u"把"_s, u"包"_s, u"盒"_s, u"批"_s};
    return units;
}

const QStringList &DeclarationDisposalKinds()
{
    static const QStringList kinds{u"报废"_s, u"报损"_s};
    return kinds;
}

// Only the mark of a document received from a unit is replaced by words; any other level is shown
// as it is stored.
QString LevelText(const QString &level)
{
    return level == DeclarationLevel::FromUnit ? u"无需上级审核"_s : level;
}

// This is the gate against deciding a document twice: ReviewDeclaration refuses a state that is
// not listed here. A new waiting state has to be added here as well as to the list pages, or its
// documents could be seen but not reviewed.
bool AwaitsReview(const QString &state)
{
    return state == DeclarationState::Pending || state == DeclarationState::AwaitingSupervisor
           || state == DeclarationState::Declared || state == DeclarationState::AwaitingBureau;
}

bool MaySendResult(const QString &state, const QString &level)
{
    return state != DeclarationState::Pending && level != DeclarationLevel::NeedsBureau;
}

bool IsApprovedState(const QString &state)
{
    return state == DeclarationState::Approved || state == DeclarationState::PlatformApproved;
}

// Only the three identifying cells count. A line holding nothing but a quantity, a date or amounts
// is therefore blank, and CreateDeclaration passes over it without a message.
bool DeclarationLine::isBlank() const
{
    return fixtureno.trimmed().isEmpty() && classifyno.trimmed().isEmpty() && name.trimmed().isEmpty();
}

// The number is the moment to the second, which is why NextFreeNumber moves by whole seconds: a
// smaller step would give the same text again.
QString DeclarationNumberOf(const QDateTime &moment)
{
    return moment.toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

CreatedDeclaration CreateDeclaration(const db::Database &db, const UnitScope &scope, const NewDeclaration &request)
{
    scope.require(request.unitCode);
    const FieldCaptions &captions = DeclarationCaptions();
    if (!request.category.isEmpty() && !DeclarationCategories().contains(request.category))
        throw Refusal(u"请选择设备类别！"_s, u"code"_s);
    const QString date = request.date.trimmed().isEmpty()
                             ? QString()
                             : CheckedDate(request.date, FieldOf(captions, u"yl2"_s), EmptyDate::Allowed);

    CreatedDeclaration created;
    // The order must match the values appended to rows below. yl1 has to stay first, because the
    // number is written into row[0] once it is known.
    const QStringList columns{u"yl1"_s,   u"dwbm"_s,  u"dwname"_s, u"dutyman"_s,    u"optioner"_s, u"fixtureno"_s,
                              u"classifyno"_s, u"name"_s, u"zd1"_s, u"zd2"_s, u"num"_s, u"zd3"_s, u"price"_s, u"jz"_s,
                              u"pgje"_s, u"czje"_s, u"state"_s, u"yl2"_s, u"yl3"_s, u"code"_s, u"yl4"_s};
    QList<QVariantList> rows;
    int lineNumber = 0;
    for (const DeclarationLine &line : request.lines) {
        // Counted before the blank test, so the number in a message is the line's position as
        // typed, blank lines included.
        ++lineNumber;
        if (line.isBlank())
            continue;
        const QString missing = MissingCellMessage(line, lineNumber);
        if (!missing.isEmpty()) {
            created.skipped << missing;
            continue;
        }
        const double num = CheckedFigure(line.num, FieldOf(captions, u"num"_s), 4);
        const QString bought = CheckedDate(line.zd3, FieldOf(captions, u"zd3"_s), EmptyDate::Refused);
        // The first value stays empty until the number is chosen under the lock. CheckRowValues
        // therefore sees the row without its number, which has a fixed length anyway.
        rows << QVariantList{QString(),          request.unitCode,      request.unitName,   request.dutyman,
                             request.optioner,   line.fixtureno.trimmed(), line.classifyno.trimmed(),
                             line.name.trimmed(), line.zd1,              line.zd2,           num,
                             bought,             AmountOf(line.price, u"price"_s), AmountOf(line.jz, u"jz"_s),
                             AmountOf(line.pgje, u"pgje"_s), AmountOf(line.czje, u"czje"_s), line.state,
                             date,               DeclarationState::Pending, request.category, request.reason};
        CheckRowValues(u"dfixlose"_s, columns, rows.last(), captions);
    }
    if (rows.isEmpty())   // the rows passed over say why
        throw Refusal(QStringList(QStringList{u"没有添加数据！"_s} + created.skipped).join(u'\n'));

    db::Transaction tx(db, db::TransactionStart::Writing);
    // Must come before the search for a free number and share the transaction with the insert; a
    // number looked up earlier could be taken by the time the rows are written.
    LockRun(db, {kNumberingRun, {}, {}});
    // A valid request.created sets the number's starting moment; otherwise the clock is read here,
    // after any wait for the lock.
    created.number = NextFreeNumber(db, request.created.isValid() ? request.created : QDateTime::currentDateTime());
    db::BatchInsert batch = db.batchInsert(u"dfixlose"_s, columns);
    for (QVariantList &row : rows) {
        row[0] = created.number;
        batch.add(row);
    }
    batch.finish();
    tx.commit();
    created.saved = int(rows.size());
    return created;
}

// Speaks for the whole document from its first row, which holds only for columns that are equal on
// every row, such as yl2 or dwname. Gives an empty text when there are no rows.
QString DeclarationDocument::head(const QString &column) const
{
    return rows.isEmpty() ? QString() : rows.first().value(column.toLower()).toString();
}

// An empty, unknown or out-of-scope number is not refused: the result then has no rows and an
// empty state, level and unit. Callers that need the document to exist must test rows themselves.
DeclarationDocument LoadDeclaration(const db::Database &db, const UnitScope &scope, const QString &number)
{
    DeclarationDocument document;
    document.number = number;
    if (number.isEmpty())
        return document;
    document.rows = DocumentRows(db, scope, number);
    document.state = document.head(u"yl3"_s);
    document.level = document.head(u"yl5"_s);
    document.unitCode = document.head(u"dwbm"_s);
    return document;
}

// The cells are taken by position: price, jz, pgje, czje. A row shorter than four cells yields
// empty texts for the rest, so a half-filled grid can be summed while it is being typed.
DeclarationTotals SumDeclarationAmounts(const QList<QStringList> &amountsByRow)
{
    DeclarationTotals totals;
    for (const QStringList &row : amountsByRow) {
        totals.price += FigureOrZero(row.value(0));
        totals.jz += FigureOrZero(row.value(1));
        totals.pgje += FigureOrZero(row.value(2));
        totals.czje += FigureOrZero(row.value(3));
    }
    return totals;
}

const QStringList &DeclarationFilters()
{
    static const QStringList filters{u"全部"_s, u"待审批"_s, u"审批通过"_s, u"审批未通过"_s};
    return filters;
}

// The words of DeclarationFilters select the states; "全部", like any word not handled below, adds
// no condition and lists every document of the unit.
ListQuery DeclarationDocumentList(const UnitScope &scope, const QString &unitCode, const QString &filter)
{
    SqlCondition where{u" where dwbm=?"_s, {unitCode}};
    where += scope.condition(u"dwbm"_s);
    if (filter == u"待审批"_s) {
        where += SqlCondition{u" and yl3=?"_s, {DeclarationState::Pending}};
    } else if (filter == u"审批通过"_s) {
        // The platform's approval with its level marks, and every approval of the reviews here.
        where += SqlCondition{u" and ((yl3=? and (yl5=? or yl5=?)) or yl3=?)"_s,
                              {DeclarationState::PlatformApproved, DeclarationState::PlatformApproved,
                               DeclarationLevel::FromUnit, DeclarationState::Approved}};
    } else if (filter == u"审批未通过"_s) {
        where += SqlCondition{u" and yl3 in (?,?,?,?)"_s,
                              {DeclarationState::PlatformRefused, DeclarationState::PlatformRefusedToo,
                               DeclarationState::RefusedBySupervisor, DeclarationState::RefusedByBureau}};
    }
    // Grouping by all five selected columns folds the asset rows into one line per document, as
    // long as those columns agree on its rows.
    return {u"select yl1, yl2, yl3, yl4, yl5 from dfixlose"_s + where.text
                + u" group by yl1, yl2, yl3, yl4, yl5 order by yl1, yl2, yl3, yl4, yl5"_s,
            where.params};
}

QList<QVariantMap> DeclarationDocuments(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                        const QString &filter)
{
    return DeclarationDocumentList(scope, unitCode, filter).rows(db);
}

// Finds a document by number alone, without the unit being known; dwbm is selected in addition so
// that the caller learns whose it is. The result is a list because rows that differ in a grouped
// column give more than one entry.
QList<QVariantMap> DeclarationDocumentEntry(const db::Database &db, const UnitScope &scope, const QString &number)
{
    SqlCondition where{u" where yl1=?"_s, {number}};
    where += scope.condition(u"dwbm"_s);
    return db.rows(u"select yl1, yl2, yl3, yl4, yl5, dwbm from dfixlose"_s + where.text
                       + u" group by yl1, yl2, yl3, yl4, yl5, dwbm order by yl1, yl2, yl3, yl4, yl5, dwbm"_s,
                   where.params);
}

// Seven of the eleven categories share the kind "equipment" and are told apart later by the class
// column. An unknown or empty category gives an empty key, which DeclarableAssets turns into a
// refusal.
QString DeclarationAssetKind(const QString &category)
{
    static const QHash<QString, QString> kinds{
        {u"土地"_s, u"land"_s},           {u"房屋及构筑物"_s, u"buildings"_s}, {u"图书文物及陈列品"_s, u"books"_s},
        {u"家具及其他"_s, u"furniture"_s}, {u"通用设备"_s, u"equipment"_s},   {u"专用设备"_s, u"equipment"_s},
        {u"交通运输设备"_s, u"equipment"_s}, {u"电气设备"_s, u"equipment"_s}, {u"电子产品通迅设备"_s, u"equipment"_s},
        {u"仪器仪表及量具类"_s, u"equipment"_s}, {u"文艺体育设备"_s, u"equipment"_s}};
    return kinds.value(category);
}

// Builds one query for asset tables of different shapes: KindOf supplies the table and column
// names that go into the text, while the unit, class and search text are bound as parameters. The
// class code is the category's place in DeclarationCategories, counted from 1 and padded to two
// digits: 交通运输设备 is at index 4 and becomes "05", 家具及其他 at index 10 becomes "11". Reordering that
// list would therefore select the wrong cards.
QList<DeclarableAsset> DeclarableAssets(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                        const QString &category, const QString &search)
{
    const QString key = DeclarationAssetKind(category);
    if (key.isEmpty())
        throw Refusal(u"请选择设备类别！"_s, u"code"_s);
    const AssetKind &kind = KindOf(key);
    const bool keepsModel = key == u"equipment"_s || key == u"furniture"_s;
    // The literal '' stands in for a column the kind does not have, so the select yields the same
    // eight fields for every table.
    const QString model = keepsModel && !kind.modelColumn.isEmpty() ? kind.modelColumn : u"''"_s;
    const QString measure = keepsModel && !kind.measureColumn.isEmpty() ? kind.measureColumn : u"''"_s;
    SqlCondition where{u" where %1=?"_s.arg(kind.unitColumn), {unitCode}};
    where += scope.condition(kind.unitColumn);
    // the cards held (idle ones included), never one disposed of or not yet accepted
    where.text += kind.heldCondition({});
    // the categories are the eleven classes in their order: a kind of several classes lists the
    // cards of the class chosen (a car under 交通运输设备, never under 通用设备)
    if (!kind.elevenClassColumn.isEmpty())
        where += SqlCondition{u" and %1=?"_s.arg(kind.elevenClassColumn),
                              {u"%1"_s.arg(DeclarationCategories().indexOf(category) + 1, 2, 10, QLatin1Char('0'))}};
    // Without the coalesce a null code or name would make the joined text null, and the card could
    // not be found. As the two are joined, a search may run across them: "12台" finds code 0012
    // with name 台灯.
    if (!search.isEmpty())
        where += SqlCondition{u" and coalesce(%1,'')||coalesce(%2,'') like ?"_s.arg(kind.codeColumn, kind.nameColumn),
                              {db::likeContaining(search)}};
    const QString sql = u"select %1 as code, %2 as classifyno, %3 as name, %4 as model, %5 as measure, %6 as num,"
                        " %7 as registered, %8 as value from %9"_s
                            .arg(kind.codeColumn, kind.nationalClass, kind.nameColumn, model, measure, kind.count,
                                 kind.dateColumn, kind.value, kind.table);
    // the kinds without a unit of measure of their own are counted in volumes or square metres
    const QString countedIn = key == u"books"_s                          ? u"册"_s
                              : key == u"buildings"_s || key == u"land"_s ? u"平方米"_s
                                                                          : QString();
    QList<DeclarableAsset> assets;
    for (const QVariantMap &row : db.rows(sql + where.text + u" order by code"_s, where.params))
        assets << DeclarableAsset{row.value(u"code"_s).toString(),    row.value(u"classifyno"_s).toString(),
                                  row.value(u"name"_s).toString(),    row.value(u"model"_s).toString(),
                                  keepsModel ? row.value(u"measure"_s).toString() : countedIn,
                                  row.value(u"registered"_s).toString(),
                                  row.value(u"num"_s).toDouble(),     row.value(u"value"_s).toDouble(),
                                  keepsModel};
    return assets;
}

// Lays the document out as one line per asset and a closing total line. Since LoadDeclaration does
// not refuse, a number that is not found prints a sheet with empty headings and totals of zero.
report::LaidOutDocument DeclarationPrint(const db::Database &db, const UnitScope &scope, const QString &number)
{
    const DeclarationDocument document = LoadDeclaration(db, scope, number);
    report::TableDesign design;
    design.title = u"资产处置申报表"_s;
    design.subtitle = u"单据号：%1    申报日期：%2    审批情况：%3"_s.arg(number, document.head(u"yl2"_s), document.state);
    design.unitLeft = u"单位：%1"_s.arg(document.head(u"dwname"_s));
    design.unitRight = u"金额单位：元"_s;
    report::SheetGrid grid;
    grid.captions = {u"资产编号"_s, u"资产名称"_s, u"规格型号"_s, u"数量"_s,    u"账面原值"_s,
                     u"净值"_s,     u"评估价值"_s, u"处置金额"_s, u"处置方式"_s};
    double num = 0, price = 0, jz = 0, pgje = 0, czje = 0;
    for (const QVariantMap &row : document.rows) {
        const auto figure = [&](const char *column) { return row.value(QString::fromLatin1(column)).toDouble(); };
        grid.rows << QStringList{row.value(u"fixtureno"_s).toString(), row.value(u"name"_s).toString(),
                                 row.value(u"zd1"_s).toString(),       NumberText(figure("num")),
                                 NumberText(figure("price")),          NumberText(figure("jz")),
                                 NumberText(figure("pgje")),           NumberText(figure("czje")),
                                 row.value(u"state"_s).toString()};
        num += figure("num");
        price += figure("price");
        jz += figure("jz");
        pgje += figure("pgje");
        czje += figure("czje");
    }
    grid.rows << QStringList{u"合计"_s,          {}, {}, NumberText(num), NumberText(price), NumberText(jz),
                             NumberText(pgje), NumberText(czje), {}};
    // The total was appended last, so its index is one less than the row count: with two assets
    // the marked row is index 2.
    grid.markedRow = int(grid.rows.size()) - 1;
    // the figures (quantity and the four values) read right-aligned, the texts from the left
    const double width = design.paper.contentWidth() / double(grid.captions.size());
    for (int column = 0; column < grid.captions.size(); ++column) {
        report::TableColumn printed;
        printed.width = width;
        printed.alignment = column >= 3 && column <= 7 ? Qt::AlignRight : Qt::AlignLeft;
        design.columns << printed;
    }
    design.footerLeft = u"负责人：%1  主管部门审核人：%2  意见：%3  管理局审批人：%4  意见：%5"_s.arg(
        document.head(u"dutyman"_s), document.head(u"spr"_s), document.head(u"zgspyj"_s), document.head(u"czspr"_s),
        document.head(u"czspyj"_s));
    return report::SheetGridDocument(design, grid);
}

// The number is part of the lock's key, so work on different documents does not wait for each
// other. Whoever changes a document's state or replaces its rows should take this lock before
// reading them.
void LockDeclarationDocument(const db::Database &db, const QString &number)
{
    LockRun(db, {kDocumentRun, {}, number});
}

void LockDeclarationDocuments(const db::Database &db, QStringList numbers)
{
    // Sorting gives every caller the same order. Otherwise one holding A and waiting for B could
    // meet another holding B and waiting for A, and neither would go on.
    numbers.sort();
    numbers.removeDuplicates();
    for (const QString &number : std::as_const(numbers))
        LockDeclarationDocument(db, number);
}

QString ChangedDeclarationText(const QString &number)
{
    return u"单据%1已被其他操作员修改，请重新调出后再修改。"_s.arg(number);
}

QString NeedsBureauText()
{
    return u"该单据需要管理局审批，主管部门同意后只能提交上级审批！"_s;
}

// Recalculates instead of relying on the mark alone, because the finance-level pass may not have
// reached the document yet. With a limit of 5000, a received document of 3000 and 2000.01 totals
// 5000.01 and may not be finished here. For levels other than those two the answer is yes, and the
// limit is not even read.
bool SupervisorMayFinish(const db::Database &db, const QList<QVariantMap> &rows)
{
    const QString level = rows.isEmpty() ? QString() : rows.first().value(u"yl5"_s).toString();
    if (level == DeclarationLevel::NeedsBureau)
        return false;
    return level != DeclarationLevel::FromUnit || !AboveUnitLimit(DisposalTotal(rows), UnitSelfApprovalLimit(db));
}

// Every state except waiting for the bureau maps to the supervising department, decided ones
// included. It tells whose turn it would be, not that a review is due; AwaitsReview answers that.
ReviewLevel ReviewLevelOf(const QString &state)
{
    return state == DeclarationState::AwaitingBureau ? ReviewLevel::Bureau : ReviewLevel::Supervisor;
}

void RequireReviewRight(const db::Database &db, const Session &session, ReviewLevel level)
{
    // The group is read from the database at each decision, so a right withdrawn since login takes
    // effect at once. A user without a row has an empty group and is refused, except that user
    // 00000 passes at the supervisor level; the bureau level knows no such exception.
    const QString groups =
        db.scalar(u"select groups from users where userid=?"_s, {session.CurUserID}).toString().trimmed();
    if (level == ReviewLevel::Supervisor) {
        if (groups != u"主管审核组"_s && session.CurUserID != u"00000"_s)
            throw Refusal(u"您没有主管审核的权限，请与系统管理员联系开通！"_s);
    } else if (groups != u"财政审批组"_s) {
        throw Refusal(u"您没有财政审批的权限，请与系统管理员联系开通！"_s);
    }
}

// Makes one decision on a whole document. Under the document's lock it reads the stored rows,
// checks the scope, compares them with what the reviewer had loaded, and then checks right, state,
// limit and approval number before a single update writes the result. State and level come from
// the stored rows, not from the request, so a window left open cannot decide at a stage the
// document has left.
ReviewOutcome ReviewDeclaration(const db::Database &db, const Session &session, const UnitScope &scope,
                                const ReviewRequest &request)
{
    if (request.number.trimmed().isEmpty())
        throw Refusal(u"请先选择要处理的单据"_s);
    const FieldCaptions &captions = DeclarationCaptions();
    const QString date = DateOrToday(request.date, u"optiondate"_s);

    db::Transaction tx(db, db::TransactionStart::Writing);
    // a file received again for the document waits for the decision, or the decision for it
    LockDeclarationDocument(db, request.number);
    // Read without a scope condition on purpose. The updates below match by number alone, so each
    // row's unit must pass scope.require first; a filtered read would hide foreign rows that the
    // update would still change.
    const QList<QVariantMap> stored = ReadStoredRows(
        db, {u"dfixlose"_s, u"yl1=?"_s, {request.number}}, [](const QVariantMap &row) { return row; });
    if (stored.isEmpty())
        throw Refusal(u"该单据已不存在，请重新查询！"_s);
    for (const QVariantMap &row : stored)
        scope.require(row.value(u"dwbm"_s).toString());
    // what changed since the reviewer saw it is told first: a level it has moved to since is not
    // the reviewer's to be refused at
    RequireSameRows(request.loaded, stored, ChangedDeclarationText(request.number));
    const QString state = stored.first().value(u"yl3"_s).toString();
    const ReviewLevel level = ReviewLevelOf(state);
    RequireReviewRight(db, session, level);
    if (!AwaitsReview(state))
        throw Refusal(u"该单据已审核，不能再次审核！"_s);

    const bool agree = request.decision == ReviewDecision::Agree;
    // A document above the approval limit is the bureau's to approve: the supervising department
    // may only pass it on. The limit is the decision's own check, whichever window asks for it: a
    // document received from a unit counts against the unit's limit even before a list marked it.
    if (agree && level == ReviewLevel::Supervisor && !request.passOn && !SupervisorMayFinish(db, stored))
        throw Refusal(NeedsBureauText());
    // Passing on is not an approval, so it needs no approval number. At the bureau level passOn
    // has no effect: agreeing there is final.
    const bool approves = agree && (level == ReviewLevel::Bureau || !request.passOn);
    // Counted in GBK bytes, where a Chinese character takes two: "批3号" has 5 and is refused,
    // "批12号" has 6 and is accepted. The approved list ignores numbers of five bytes or fewer when
    // it looks up the annual report, so both limits must change together.
    if (approves && GbkLength(request.approvalNumber.trimmed()) <= 5)
        throw Refusal(u"批文号不能为空！"_s, u"wh"_s);
    // Each text is checked by itself against its column before anything is written.
    for (const QString &column : {u"wh"_s, u"zgspyj"_s, u"czspyj"_s}) {
        const QString text = column == u"wh"_s ? request.approvalNumber
                             : column == u"zgspyj"_s ? request.opinion
                                                     : request.bureauOpinion;
        CheckRowValues(u"dfixlose"_s, {column}, {text}, captions);
    }

    const QString reviewer = session.CurUserName;
    QString nextState;
    QString sql;
    QVariantList params;
    // The bureau's opinion goes into its own columns, and the supervisor's opinion, name and date
    // (zgspyj, spr, zgshdate) stay as they were, so the document keeps both decisions.
    if (level == ReviewLevel::Bureau) {
        nextState = agree ? DeclarationState::Approved : DeclarationState::RefusedByBureau;
        sql = u"update dfixlose set yl3=?, yl5=?, czspyj=?, sjgspidea=?, wh=?, optiondate=?, czspr=?, sjgspdate=?"
              " where yl1=?"_s;
        params = {nextState, DeclarationLevel::Bureau, request.opinion, request.opinion, request.approvalNumber, date,
                  reviewer, date, request.number};
    } else if (agree) {
        // A document passed on gets the state from which ReviewLevelOf derives the bureau, so the
        // next call of ReviewDeclaration for it takes the branch above.
        nextState = request.passOn ? DeclarationState::AwaitingBureau : DeclarationState::Approved;
        sql = u"update dfixlose set yl3=?, yl5=?, zgspyj=?, wh=?, czspyj=?, optiondate=?, spr=?, zgshdate=?"
              " where yl1=?"_s;
        params = {nextState, DeclarationLevel::Supervisor, request.opinion, request.approvalNumber,
                  request.bureauOpinion, date, reviewer, date, request.number};
    } else {
        // passOn plays no part in a refusal, which ends the review here. Unlike the agreeing
        // update, this one leaves czspyj alone.
        nextState = DeclarationState::RefusedBySupervisor;
        sql = u"update dfixlose set yl3=?, yl5=?, zgspyj=?, wh=?, optiondate=?, spr=?, zgshdate=? where yl1=?"_s;
        params = {nextState, DeclarationLevel::Supervisor, request.opinion, request.approvalNumber, date, reviewer,
                  date, request.number};
    }
    db.execute(sql, params);
    ReviewOutcome outcome;
    // Loaded before the commit, so the caller receives the rows as this decision left them and can
    // use them as the loaded state of a following review.
    outcome.document = LoadDeclaration(db, scope, request.number);
    tx.commit();
    outcome.message = nextState == DeclarationState::AwaitingBureau ? u"该单据已提交上级部门审核！"_s
                                                                     : u"该单据审核完毕！"_s;
    return outcome;
}

// Works in two passes: a grouped sum finds the candidates cheaply, then each is locked, summed
// again exactly and marked. Running it again is harmless, because a marked document no longer
// carries the level the search asks for.
QStringList MarkDeclarationsForFinanceLevel(const db::Database &db, const UnitScope &scope)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {kFinanceLevelRun, {}, {}});
    const std::optional<double> unitLimit = UnitSelfApprovalLimit(db);
    if (!unitLimit)
        return {};   // no limit: no received document is the bureau's for its amount
    // the rows still as received, in the scope: a review made meanwhile keeps its level
    const SqlCondition all = SqlCondition{u" where yl5=?"_s, {DeclarationLevel::FromUnit}} + scope.condition(u"dwbm"_s);
    QStringList candidates;
    for (const QVariantMap &document :
         db.rows(u"select yl1, sum(coalesce(czje,0)) as total from dfixlose"_s + all.text + u" group by yl1"_s, all.params))
        if (AboveUnitLimit(Decimal::of(document.value(u"total"_s).toDouble()), unitLimit))
            candidates << document.value(u"yl1"_s).toString();
    // Locks are taken in the same sorted order as in LockDeclarationDocuments, so the two cannot
    // block each other crosswise.
    candidates.sort();
    QStringList marked;
    for (const QString &number : std::as_const(candidates)) {
        // read again under the document's lock: a file received again or a decision made since
        // the sums were read is what counts
        LockDeclarationDocument(db, number);
        // Still asks for the received level: if a review has changed it meanwhile, no rows remain,
        // the total is 0, and the document is passed over unless the limit is negative.
        const SqlCondition rows =
            SqlCondition{u" where yl1=? and yl5=?"_s, {number, DeclarationLevel::FromUnit}} + scope.condition(u"dwbm"_s);
        if (!AboveUnitLimit(DisposalTotal(db.rows(u"select czje from dfixlose"_s + rows.text, rows.params)), unitLimit))
            continue;
        // Uses the very condition that was summed, so exactly those rows are marked. The new level
        // must precede rows.params, as its placeholder comes first in the statement.
        db.execute(u"update dfixlose set yl5=?"_s + rows.text, QVariantList{DeclarationLevel::NeedsBureau} + rows.params);
        marked << number;
    }
    // One commit covers the whole pass: an exception on a later document leaves the earlier ones
    // unmarked too.
    tx.commit();
    return marked;
}

}  // namespace quorin::workflow
