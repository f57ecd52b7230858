/*
 * Builds the SQL, column lists, totals and printed layout of the two book queries. For each query
 * one condition, a text with its bound parameters, is composed from the operator's input and the
 * live-card filter; the list and the totals build it the same way, so the status line counts the
 * rows the list shows. The list functions only return a query for the caller to run, while the
 * totals functions read the database at once. Column definitions drive the select list, so a
 * column added there is also read from books.
 */
#include "assets/books/logic/BookQueries.h"

#include <QHash>

#include "assets/common/logic/UnitSelection.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

const QString kBooksTable = u"books"_s;

// The live cards of the scope's units: the filter every book query ends with.
SqlCondition liveBooksOf(const UnitScope &scope)
{
    // The text starts with " and", so it can only follow an existing condition; the selects here
    // end in "where 1=1" for that reason. A card whose state is null is not matched by state='0'.
    SqlCondition c{u" and state='0'"_s, {}};
    c += scope.condition(u"dwbm"_s);
    return c;
}

// Each criterion adds its text and its parameters in one step, which keeps the placeholders and
// the bound values in the same order. The checks throw while the condition is being built, so a
// refused input never reaches the database.
SqlCondition integratedWhere(const Session &session, const UnitScope &scope, const IntegratedCriteria &criteria)
{
    SqlCondition where = liveBooksOf(scope);
    where += assets::SelectedUnitsCondition(criteria.chosen, u"books.dwbm"_s);
    // The class code matches from its start, so 8511 finds 851101 and 851105 alike, whereas the
    // name below may match anywhere in the title. The code is trimmed and the name is taken as
    // typed.
    if (criteria.classifyNo)
        where += SqlCondition{u" and classifyno like ?"_s, {db::likePrefix(criteria.classifyNo->trimmed())}};
    if (criteria.name)
        where += SqlCondition{u" and name like ?"_s, {db::likeContaining(*criteria.name)}};
    if (criteria.byDate) {
        // Once the period is ticked, both ends are required: an empty date is refused rather than
        // read as an open end.
        const QString from = CheckedDate(criteria.startDate, {u"DateTimePicker1"_s, u"登记日期"_s}, EmptyDate::Refused);
        const QString to = CheckedDate(criteria.endDate, {u"DateTimePicker2"_s, u"登记日期"_s}, EmptyDate::Refused);
        where += SqlCondition{u" and optiondate>=? and optiondate<=?"_s, {from, to}};
    }
    if (criteria.byValue) {
        // the amount is compared as a number: 30 never matches 300 or 3000
        if (!ValueOperators().contains(criteria.valueOperator))
            throw Refusal(u"请选择资产价值的比较方式！"_s, u"cboOperator"_s);
        // The operator becomes part of the SQL text because it cannot be bound as a parameter;
        // that is why it has to pass the list check above first. Only the figure is bound.
        const double value = CheckedFigure(criteria.value, {u"edValue"_s, u"资产价值"_s}, kAnyDecimals);
        where += SqlCondition{u" and total "_s + criteria.valueOperator + u" ?"_s, {value}};
    }
    return where;
}

// An aggregate without grouping gives one row even when no card matches: the count is then 0 and
// both sums are null. The sums stay QVariants so that each status text can decide how to show that
// null.
BookTotals totalsOf(const db::Database &db, const SqlCondition &where)
{
    const QVariantMap row =
        db.row(u"select count(*) as recno, sum(num) as sl, sum(total) as je from books where 1=1"_s + where.text, where.params);
    return {row.value(u"recno"_s).toInt(), row.value(u"sl"_s), row.value(u"je"_s)};
}

double bookSumOrZero(const QVariant &sum)
{
    return db::isNullValue(sum) ? 0.0 : sum.toDouble();
}

// Each seed gives the column, its caption, "A" for text or "N" for number, and for some fields the
// name of a code list; 经费来源, 二级部门 and 领/管员 are the same names the register loads its choices by.
// The dates are seeded as text.
QList<assets::QueryFieldSeed> bookFieldSeeds()
{
    const QString text = u"A"_s;
    const QString number = u"N"_s;
    return {
        {u"classifyno"_s, u"分类号"_s, text, {}},
        {u"code"_s, u"编号"_s, text, {}},
        {u"name"_s, u"名称"_s, text, {}},
        {u"classify"_s, u"类型"_s, text, u"图书类型"_s},
        {u"version"_s, u"版本"_s, text, {}},
        {u"mode"_s, u"取得方式"_s, text, {}},
        {u"office"_s, u"使用部门"_s, text, u"单位"_s},
        {u"field4"_s, u"二级部门"_s, text, u"二级部门"_s},
        {u"num"_s, u"数量"_s, number, {}},
        {u"total"_s, u"金额"_s, number, {}},
        {u"buydate"_s, u"购买时间"_s, text, {}},
        {u"optiondate"_s, u"登记日期"_s, text, {}},
        {u"field1"_s, u"著者"_s, text, {}},
        {u"field2"_s, u"出版者"_s, text, {}},
        {u"account"_s, u"现状"_s, text, {}},
        {u"username"_s, u"购置人"_s, text, u"领/管员"_s},
        {u"dutyman"_s, u"保管人"_s, text, u"领/管员"_s},
        {u"depotno"_s, u"验收人"_s, text, u"领/管员"_s},
        {u"voucher"_s, u"凭证号"_s, text, {}},
        {u"invoice"_s, u"发票号"_s, text, {}},
        {u"zd1"_s, u"经费来源"_s, text, u"经费来源"_s},
        {u"optioner"_s, u"录入员"_s, text, {}},
        {u"abstract"_s, u"摘要"_s, text, {}},
    };
}

// Unlisted columns are selected as well, since the loop takes the whole column list; that is how
// dwbm reaches the result without being shown.
QString selectOf(const assets::ListColumns &columns)
{
    QStringList fields;
    for (const assets::ListColumn &c : columns)
        fields << c.field;
    return u"select "_s + fields.join(u", "_s) + u" from books where 1=1"_s;
}

}  // namespace

// ---- the integrated query

assets::ListColumns IntegratedColumns()
{
    const QStringList fields = IntegratedFields();
    // Captions pair with IntegratedFields() by position, so a field inserted or moved there needs
    // the same change here. The decimals are given by field name and do not depend on the order.
    const QStringList captions{u"单位名称"_s, u"编号"_s,     u"名称"_s,   u"类型"_s,     u"版本"_s,   u"购买日期"_s,
                               u"使用部门"_s, u"数量"_s,     u"单价"_s,   u"金额"_s,     u"现状"_s,   u"凭证号"_s,
                               u"发票号"_s,   u"登记日期"_s, u"录入员"_s, u"保管人"_s,   u"摘要"_s,   u"二级单位"_s};
    assets::ListColumns columns =
        assets::ColumnsOf(fields, captions, {{u"num"_s, 0}, {u"price"_s, 2}, {u"total"_s, 2}});
    columns << assets::ListColumn::unlisted(u"dwbm"_s, u"单位编码"_s);
    return columns;
}

QStringList IntegratedFields()
{
    return u"dwname,code,name,classify,version,buydate,office,num,price,total,account,voucher,invoice,optiondate,optioner,"
           u"dutyman,abstract,field4"_s.split(u',');
}

const BookClassNode &BookClassTree()
{
    // The tree is built on the first call and kept for the life of the program, so the returned
    // reference and references to its nodes stay valid.
    static const BookClassNode tree = [] {
        auto leaf = [](const char16_t *code, const char16_t *text) {
            return BookClassNode{QString::fromUtf16(code), QString::fromUtf16(text), {}};
        };
        auto node = [](const char16_t *code, const char16_t *text, QList<BookClassNode> children) {
            return BookClassNode{QString::fromUtf16(code), QString::fromUtf16(text), std::move(children)};
        };
        return node(u"850000", u"图书资料",
                    {node(u"851000", u"图书",
                          {node(u"851100", u"中文图书",
                                {leaf(u"851101", u"社会科学"), leaf(u"851103", u"自然科学"), leaf(u"851105", u"综合性图书")}),
                           leaf(u"851200", u"外文图书"), leaf(u"851900", u"其他图书")}),
                     node(u"852000", u"期刊",
                          {node(u"852100", u"中文期刊",
                                {leaf(u"852101", u"社会科学"), leaf(u"852103", u"自然科学"), leaf(u"852105", u"综合性期刊"),
                                 leaf(u"852199", u"其他中文期刊")}),
                           leaf(u"852200", u"外文期刊"), leaf(u"852900", u"其他期刊")}),
                     node(u"853000", u"资料",
                          {node(u"853100", u"特种文献资料",
                                {leaf(u"853101", u"技术报告"), leaf(u"853102", u"政府出版物"), leaf(u"853103", u"会议文献"),
                                 leaf(u"853104", u"学术论文"), leaf(u"853105", u"专利文献"), leaf(u"853106", u"技术标准"),
                                 leaf(u"853107", u"产品样品"), leaf(u"853199", u"其他特种文献资料")}),
                           node(u"853200", u"缩微资料",
                                {leaf(u"853201", u"缩微胶片"), leaf(u"853202", u"缩微卡片"), leaf(u"853203", u"缩微胶卷")}),
                           node(u"853300", u"视听资料",
                                {leaf(u"853301", u"录像资料"), leaf(u"853302", u"录音资料"), leaf(u"853303", u"音像资料")}),
                           node(u"853400", u"机读资料", {leaf(u"853401", u"磁带资料"), leaf(u"853402", u"磁盘资料")}),
                           node(u"853900", u"其他资料",
                                {leaf(u"853901", u"光学录像"), leaf(u"853902", u"光盘"), leaf(u"853903", u"电视唱片"),
                                 leaf(u"853999", u"其他未予分类的资料")})})});
    }();
    return tree;
}

// The kind is found by code, not by caption, because captions repeat: 社会科学 is both 851101 and
// 852101. For example, 852101 lies in branch 852100, whose caption 中文期刊 is mapped to 中文报刊. The
// code 851000 is a group and equals no branch or leaf, so the result is empty.
QString BookKindOfClass(const QString &classCode)
{
    // This has to come before the search: 853902 lies in branch 853900 and would otherwise get
    // that branch's caption, 其他资料.
    if (classCode == u"853902"_s)
        return u"光盘资料"_s;
    static const QHash<QString, QString> named{{u"中文期刊"_s, u"中文报刊"_s}, {u"外文期刊"_s, u"外文报刊"_s},
                                               {u"缩微资料"_s, u"微缩资料"_s}, {u"视听资料"_s, u"音像资料"_s}};
    // the branches are the nodes two levels below the root
    for (const BookClassNode &group : BookClassTree().children) {
        for (const BookClassNode &branch : group.children) {
            // A branch's own code counts too, which is what lets branches without leaves, such as
            // 851200, give a kind.
            bool within = branch.code == classCode;
            for (const BookClassNode &leaf : branch.children)
                within = within || leaf.code == classCode;
            if (within)
                return named.value(branch.name, branch.name);
        }
    }
    return {};
}

// Besides filling the chooser, this is the list integratedWhere accepts operators from, and an
// accepted entry goes into the SQL as it stands. Add only valid SQL comparison operators.
QStringList ValueOperators()
{
    return {u">"_s, u">="_s, u"="_s, u"<="_s, u"<"_s, u"<>"_s};
}

ListQuery IntegratedList(const Session &session, const UnitScope &scope, const IntegratedCriteria &criteria)
{
    const SqlCondition where = integratedWhere(session, scope, criteria);
    // The id at the end settles the order of cards that share unit name and number, so repeated
    // runs list them alike.
    return {selectOf(IntegratedColumns()) + where.text + u" order by dwname, code, id"_s, where.params};
}

// The scope check comes first and throws for a unit outside it. The unit is then added to the
// scope's own filter, and the ticked units of the integrated query play no part.
ListQuery UnitBooksList(const UnitScope &scope, const QString &unitCode)
{
    scope.require(unitCode);
    SqlCondition where = liveBooksOf(scope);
    where += SqlCondition{u" and dwbm=?"_s, {unitCode}};
    return {selectOf(IntegratedColumns()) + where.text + u" order by id"_s, where.params};
}

BookTotals IntegratedTotals(const db::Database &db, const Session &session, const UnitScope &scope,
                            const IntegratedCriteria &criteria)
{
    return totalsOf(db, integratedWhere(session, scope, criteria));
}

// Uses the same filter as UnitBooksList, and the two must change together if the totals are to
// match that list.
BookTotals UnitBooksTotals(const db::Database &db, const UnitScope &scope, const QString &unitCode)
{
    scope.require(unitCode);
    SqlCondition where = liveBooksOf(scope);
    where += SqlCondition{u" and dwbm=?"_s, {unitCode}};
    return totalsOf(db, where);
}

// Null sums are shown as 0.00 here, so an empty list reads 0, 0.00 and 0.00; CombinedStatusText
// leaves its figures blank instead.
QString IntegratedStatusText(const BookTotals &totals)
{
    return u"  合计记录数: "_s + QString::number(totals.count) + u"  合计数量: "_s
           + DecimalText(bookSumOrZero(totals.num), 2) + u"  合计金额: "_s
           + DecimalText(bookSumOrZero(totals.total), 2);
}

// ---- the combined query

void DeclareBookQueryFields(db::SchemaRegistry &schema)
{
    // All the seeds are written in one transaction, which is committed only after the seeding has
    // returned.
    schema.upgrade(
        u"sysdata: book fields"_s,
        [](const db::Database &db) {
            db::Transaction tx(db);
            assets::SeedQueryFields(db, kBookFieldsTable, kBooksTable, u"图书"_s, bookFieldSeeds());
            tx.commit();
        },
        u"books"_s);
}

assets::QueryConditionRules BookConditionRules()
{
    assets::QueryConditionRules rules{kBooksTable, {u"="_s, u">"_s, u"<"_s, u">="_s, u"<="_s, u"<>"_s}, u"office"_s};
    rules.valuesByName = true;
    return rules;
}

assets::ListColumns CombinedColumns()
{
    const QStringList fields = u"code,name,classify,version,buydate,office,num,total,account,voucher,dutyman,invoice,"
                               u"optiondate,optioner,abstract"_s.split(u',');
    const QStringList captions{u"编号"_s,   u"名称"_s,   u"类型"_s,     u"版本"_s,     u"购买时间"_s,
                               u"使用部门"_s, u"数量"_s, u"金额"_s,     u"验收人"_s,   u"凭证号"_s,
                               u"保管人"_s, u"发票号"_s, u"登记日期"_s, u"录入员"_s,   u"摘要"_s};
    assets::ListColumns columns = assets::ColumnsOf(fields, captions, {{u"num"_s, 0}, {u"total"_s, 2}});
    // These two are appended after the fields and captions have been paired, so they do not
    // disturb the pairing by position.
    columns << assets::ListColumn::unlisted(u"id"_s, u"序号"_s) << assets::ListColumn::unlisted(u"dwbm"_s, u"单位编码"_s);
    return columns;
}

// AND binds tighter than OR in SQL: without the parentheses, "a or b" followed by the live-card
// filter would apply the filter to b alone, and a would bring in cards outside the scope. The
// conditions' parameters come first, as their placeholders do.
ListQuery CombinedBooks(const UnitScope &scope, const assets::QueryConditions &conditions)
{
    // the operator's conditions in parentheses, then the live cards of the scope: "或者" stays inside
    SqlCondition where = conditions.where();
    where.text = u" and"_s + where.text;
    where += liveBooksOf(scope);
    return {selectOf(CombinedColumns()) + where.text + u" order by code, id"_s, where.params};
}

BookTotals CombinedTotals(const db::Database &db, const UnitScope &scope, const assets::QueryConditions &conditions)
{
    SqlCondition where = conditions.where();
    where.text = u" and"_s + where.text;
    where += liveBooksOf(scope);
    return totalsOf(db, where);
}

// A null sum leaves its figure empty, so a search that finds nothing does not read like one whose
// sum is zero.
QString CombinedStatusText(const BookTotals &totals)
{
    const QString quantity = db::isNullValue(totals.num) ? QString() : NumberText(totals.num.toDouble());
    const QString value = db::isNullValue(totals.total) ? QString() : NumberText(totals.total.toDouble());
    return u"合计数量(册):"_s + quantity + u"  合计金额(元):"_s + value;
}

// Only describes the bands; the cards come in later through the field names, which must be among
// those CombinedColumns selects.
report::ReportLayout CombinedListLayout(const QString &conditionText, const QString &unitLine)
{
    using report::Element;
    report::ReportLayout layout;
    layout.name = u"图书资料组合查询"_s;
    const double width = layout.paper.contentWidth();

    report::Band &title = layout.title;
    title.height = 24;
    title.add(Element::label(QRectF(0, 0, width, 9), layout.name).withFont(14, true).aligned(Qt::AlignCenter));
    title.add(Element::label(QRectF(0, 10, width, 6), u"条件："_s + conditionText).withFont(9).wrapped());
    title.add(Element::label(QRectF(0, 17, width, 6), unitLine).withFont(9));

    struct Column {
        QString caption;
        QString field;
        double width;
        bool number;
    };
    // The first five widths add up to 164, and the last column takes what remains of the content
    // width, so the table fills the page exactly. The cells start at 0, 28, 90, 120, 138 and 164.
    // A change to one of the fixed widths must be carried into that 164.
    const QList<Column> columns{
        {u"编号"_s, u"code"_s, 28, false},     {u"名称"_s, u"name"_s, 62, false},  {u"类型"_s, u"classify"_s, 30, false},
        {u"数量"_s, u"num"_s, 18, true},       {u"金额"_s, u"total"_s, 26, true},  {u"登记日期"_s, u"optiondate"_s, width - 164, false},
    };
    layout.columnHeader.height = 7;
    layout.detail.height = 6;
    double x = 0;
    for (const Column &c : columns) {
        const Qt::Alignment align = (c.number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        layout.columnHeader.add(Element::label(QRectF(x, 0, c.width, 7), c.caption).ruled().withFont(9, true).aligned(Qt::AlignCenter));
        // Heading and cell share x and width, which keeps the ruled lines of both bands aligned. A
        // long text is shrunk to fit, so the row stays 6 high.
        Element cell = Element::dbField(QRectF(x, 0, c.width, 6), c.field).ruled().shrunk().withFont(9).aligned(align);
        if (c.field == QLatin1String("total"))
            cell.withDecimals(2);
        layout.detail.add(cell);
        x += c.width;
    }

    // The sums name the same fields as the detail cells; the amount again gets two decimals, while
    // the quantity gets no such setting.
    report::Band &summary = layout.summary;
    summary.height = 9;
    summary.add(Element::label(QRectF(0, 2, 22, 6), u"总计数量："_s).withFont(9, true));
    summary.add(Element::sum(QRectF(22, 2, 40, 6), u"num"_s).withFont(9).aligned(Qt::AlignLeft | Qt::AlignVCenter));
    summary.add(Element::label(QRectF(70, 2, 22, 6), u"总计金额："_s).withFont(9, true));
    summary.add(Element::sum(QRectF(92, 2, 50, 6), u"total"_s, 2).withFont(9).aligned(Qt::AlignLeft | Qt::AlignVCenter));

    report::Band &footer = layout.pageFooter;
    footer.height = 8;
    // {page} and {date} stay in the text as placeholders here, because neither value is known
    // while the layout is being described.
    footer.add(Element::label(QRectF(0, 1, width / 2, 6), u"第 {page} 页"_s).withFont(9));
    footer.add(Element::label(QRectF(width / 2, 1, width / 2, 6), u"打印时间：{date}"_s)
                   .withFont(9)
                   .aligned(Qt::AlignRight | Qt::AlignVCenter));
    return layout;
}

}  // namespace quorin::books
