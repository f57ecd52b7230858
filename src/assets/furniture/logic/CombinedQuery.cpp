/*
 * Runs searches, totals, batch updates and disposal forms over the rows of the fitment table.
 * Reading and summing share one filter, built from the composed conditions, the unit and sign='0',
 * so the list and its totals describe the same cards. The two batch commands collect column names
 * and values in parallel lists, check them against the table, and hand them to one update whose
 * coverage is either the conditions or the selected row ids. A form is printed from whole rows
 * read by ResultCardRows, with the totals passed in beside them. Invalid requests end in a
 * Refusal; a database failure of a batch update is rethrown under the batch message.
 */
#include "assets/furniture/logic/CombinedQuery.h"

#include "core/util/Text.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"

namespace quorin::furniture {

namespace {

// Serves both as the key of the query field dictionary and as the table name against which batch
// values are checked, so the seeds, the condition rules and CheckRowValues must all keep using it.
const QString kFitment = QStringLiteral("fitment");

// Each seed gives the column, its caption, its text or number kind and a list name, which stays
// empty where the column has none. The list names must match the stored ones: state, for example,
// uses "仪器现状", the same list as the card's own state column.
QList<assets::QueryFieldSeed> furnitureFieldSeeds()
{
    const QString text = QStringLiteral("A");
    const QString number = QStringLiteral("N");
    return {
        {QStringLiteral("classifyno"), QStringLiteral("分类号"), text, {}},
        {QStringLiteral("fitmentno"), QStringLiteral("家具编号"), text, {}},
        {QStringLiteral("name"), QStringLiteral("家具名称"), text, {}},
        {QStringLiteral("specify"), QStringLiteral("型号"), text, {}},
        {QStringLiteral("specs"), QStringLiteral("规格"), text, {}},
        {QStringLiteral("office"), QStringLiteral("使用部门"), text, QStringLiteral("单位")},
        {QStringLiteral("num"), QStringLiteral("数量"), number, {}},
        {QStringLiteral("dj"), QStringLiteral("单价"), number, {}},
        {QStringLiteral("price"), QStringLiteral("金额"), number, {}},
        {QStringLiteral("usedirection"), QStringLiteral("使用方向"), text, QStringLiteral("使用方向")},
        {QStringLiteral("state"), QStringLiteral("现状"), text, QStringLiteral("仪器现状")},
        {QStringLiteral("factory"), QStringLiteral("厂家"), text, {}},
        {QStringLiteral("buydate"), QStringLiteral("购置日期"), text, {}},
        {QStringLiteral("optiondate"), QStringLiteral("登记日期"), text, {}},
        {QStringLiteral("voucher"), QStringLiteral("凭证号"), text, {}},
        {QStringLiteral("invoice"), QStringLiteral("发票号"), text, {}},
        {QStringLiteral("username"), QStringLiteral("购置人"), text, QStringLiteral("领/管员")},
        {QStringLiteral("dutyman"), QStringLiteral("保管人"), text, QStringLiteral("领/管员")},
        {QStringLiteral("account"), QStringLiteral("验收人"), text, {}},
        {QStringLiteral("field1"), QStringLiteral("二级部门"), text, QStringLiteral("二级部门")},
        {QStringLiteral("field2"), QStringLiteral("存放地点"), text, {}},
        {QStringLiteral("zd1"), QStringLiteral("经费来源"), text, QStringLiteral("经费来源")},
        {QStringLiteral("glclass"), QStringLiteral("管理级别"), text, QStringLiteral("管理级别")},
        {QStringLiteral("optioner"), QStringLiteral("录入员"), text, {}},
        {QStringLiteral("abstract"), QStringLiteral("摘要"), text, {}},
    };
}

// Every order ends in id, because the leading column may repeat (many cards can carry the number
// "00000000") and equal keys would otherwise come back in no fixed order. Number leaves the switch
// and takes the final return, which also serves as the fallback.
QString combinedOrder(CombinedSort sort)
{
    switch (sort) {
    case CombinedSort::ClassifyNo:
        return QStringLiteral(" order by classifyno, id");
    case CombinedSort::Keeper:
        return QStringLiteral(" order by dutyman, id");
    case CombinedSort::OptionDate:
        return QStringLiteral(" order by optiondate, id");
    case CombinedSort::Number:
        break;
    }
    return QStringLiteral(" order by fitmentno, id");
}

// The composed conditions, then the form's own filters: live cards of the unit.
SqlCondition resultFilter(const UnitScope &scope, const assets::QueryConditions &conditions, const QString &unitCode)
{
    // The returned text is placed straight after "where" by the callers, so it must not open with
    // "and".
    return assets::UnitResultFilter(scope, conditions, QStringLiteral(" and sign='0'"), unitCode);
}

// " and ..." over the cards a batch command covers, live ones of the result's unit.
SqlCondition batchCoverage(const UnitScope &scope, const ResultCards &cards)
{
    // The unit is checked before anything is composed, for selected ids as well as for conditions.
    scope.require(cards.unitCode);
    SqlCondition covered;
    if (cards.useSelected) {
        covered = IdListCondition(QStringLiteral("id"), cards.selectedIds);
    } else {
        // Without this refusal an empty set of conditions would leave only the sign and the unit,
        // and the batch would rewrite every live card of the unit.
        if (cards.conditions.isEmpty())
            throw Refusal(BatchFailedMessage());
        // Whatever reason the conditions give for refusing, the operator of a batch command sees
        // the one batch message.
        try {
            covered = cards.conditions.where();
        } catch (const Refusal &) {
            throw Refusal(BatchFailedMessage());
        }
        // The conditions are composed to follow "where" directly; here they follow "where 1=1" and
        // need the joining word. The id list gets none, as its text is used as it comes.
        covered.text = QStringLiteral(" and") + covered.text;
    }
    // Added to both kinds of coverage. Its placeholder comes last in the text, so the unit code
    // must also be the last parameter.
    covered.text += QStringLiteral(" and sign='0' and dwbm=?");
    covered.params << cards.unitCode;
    return covered;
}

// One update of the covered cards with the assignments, in one transaction.
int updateCovered(const db::Database &db, const UnitScope &scope, const ResultCards &cards, const QStringList &columns,
                  const QVariantList &values)
{
    // Coverage is worked out first, so a refusal comes before a transaction is opened.
    const SqlCondition covered = batchCoverage(scope, cards);
    QStringList sets;
    for (const QString &column : columns)
        sets << column + QStringLiteral("=?");
    // The only commit follows the single update, so the cards change together or not at all.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    int changed = 0;
    try {
        // The placeholders of the set list come before those of the coverage, hence values first
        // and covered.params after. Transferring to a department by conditions gives "update
        // fitment set office=? where 1=1 and <conditions> and sign='0' and dwbm=?".
        changed = db.execute(QStringLiteral("update fitment set ") + sets.join(QStringLiteral(", "))
                                 + QStringLiteral(" where 1=1") + covered.text,
                             values + covered.params);
        transaction.commit();
    } catch (const db::DbError &e) {
        throw e.withHead(BatchFailedMessage());
    }
    return changed;
}

// A null amount counts as 0 in sums and in printed amounts, while a null quantity total is tested
// separately by the callers and printed blank.
double numberOf(const QVariant &v)
{
    return db::isNullValue(v) ? 0.0 : v.toDouble();
}

}  // namespace

// Only registers the step. The seeding sits in its own transaction, so a failure halfway does not
// leave a partial set of fields behind.
void DeclareFurnitureQueryFields(db::SchemaRegistry &schema)
{
    schema.upgrade(
        QStringLiteral("sysdata: furniture fields"),
        [](const db::Database &db) {
            db::Transaction tx(db);
            assets::SeedQueryFields(db, kFurnitureFieldsTable, kFitment, QStringLiteral("家具"), furnitureFieldSeeds());
            tx.commit();
        },
        QStringLiteral("furniture"));
}

// The rules carry the same key as the seeded fields, which ties the conditions to that part of the
// dictionary.
assets::QueryConditionRules FurnitureConditionRules()
{
    return {kFitment,
            {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral(">="), QStringLiteral("<="),
             QStringLiteral("<>"), QStringLiteral("like")},
            QStringLiteral("office")};
}

// CombinedList builds its select list from these names, so a field added here is also fetched, and
// a name that is no column of fitment would break the query.
QStringList CombinedFields()
{
    return QStringLiteral("classifyno,fitmentno,name,specify,num,dj,price,dutyman,office,optiondate,voucher,usedirection,"
                          "state,factory,buydate,username,account,optioner,abstract,id,dwbm")
        .split(QLatin1Char(','));
}

// The sort adds no placeholder, so the filter's parameters alone belong to the statement.
ListQuery CombinedList(const UnitScope &scope, const assets::QueryConditions &conditions, const QString &unitCode,
                       CombinedSort sort)
{
    const SqlCondition filter = resultFilter(scope, conditions, unitCode);
    return {QStringLiteral("select ") + CombinedFields().join(QLatin1Char(',')) + QStringLiteral(" from fitment where")
                + filter.text + combinedOrder(sort),
            filter.params};
}

FurnitureTotals CombinedTotals(const db::Database &db, const UnitScope &scope, const assets::QueryConditions &conditions,
                               const QString &unitCode)
{
    const SqlCondition filter = resultFilter(scope, conditions, unitCode);
    // A sum over no cards yields null rather than 0, and both values are passed on as they come so
    // that the status text can tell the difference.
    const QVariantMap row = db.row(
        QStringLiteral("select sum(num) as num1, sum(price) as total from fitment where") + filter.text, filter.params);
    return {row.value(QStringLiteral("num1")), row.value(QStringLiteral("total"))};
}

// With a quantity of 12 and a value of 3456.5 the text reads "合计数量(台/件):12  合计金额(元):3456.50". With
// no cards the quantity is left blank but the amount is still printed as zero.
QString CombinedStatusText(const FurnitureTotals &totals)
{
    const QString quantity = db::isNullValue(totals.num) ? QString() : QString::number(qRound64(totals.num.toDouble()));
    return QStringLiteral("合计数量(台/件):") + quantity + QStringLiteral("  合计金额(元):")
           + DecimalText(numberOf(totals.price), 2);
}

QString BatchFailedMessage()
{
    return QStringLiteral("数据保存有误，请重试!");
}

// Builds the assignments from the ticked parts. Every part must append to columns and values in
// the same order, since the two lists are matched by position both in the check and in the update.
int TransferFurniture(const db::Database &db, const UnitScope &scope, const TransferRequest &request)
{
    if (request.byDepartment && request.department.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择划转后所属部门！"), QStringLiteral("ComboBox_office"));
    if (!request.byDepartment && !request.byKeeper && !request.byDirection)
        throw Refusal(QStringLiteral("请选择划转条件！"));
    QStringList columns;
    QVariantList values;
    if (request.byDepartment) {
        columns << QStringLiteral("office");
        values << request.department;
    }
    if (request.byKeeper) {
        // a keeper takes the cards into use from today; none leaves them unused
        columns << QStringLiteral("dutyman") << QStringLiteral("state");
        // The first value belongs to dutyman; the state value follows in either branch below. Only
        // with a keeper is accountdate added as a third column, so clearing the keeper leaves the
        // stored date as it was.
        values << SqlText(request.keeper);
        if (!request.keeper.isEmpty()) {
            values << QStringLiteral("在用");
            columns << QStringLiteral("accountdate");
            values << request.today.toString(QStringLiteral("yyyy-MM-dd"));
        } else {
            values << QStringLiteral("未使用");
        }
    }
    if (request.byDirection) {
        columns << QStringLiteral("usedirection");
        values << SqlText(request.direction);
    }
    // Checked before the update so that an overlong entry is refused under its caption. The state
    // and date values are set by the code and need no caption.
    CheckRowValues(kFitment, columns, values,
                   {{QStringLiteral("office"), QStringLiteral("部门")},
                    {QStringLiteral("dutyman"), QStringLiteral("保管人")},
                    {QStringLiteral("usedirection"), QStringLiteral("使用方向")}});
    return updateCovered(db, scope, request.cards, columns, values);
}

// An unset optional is an unticked box, and a set but empty one is a request to clear the column.
// Clearing is refused for the inputs in the first table and for the date; factory, second-level
// department and use direction may be emptied.
int ChangeFurniture(const db::Database &db, const UnitScope &scope, const BatchChangeRequest &request)
{
    // ticked boxes whose input may not stay empty, in the panel's order
    const struct {
        const std::optional<QString> &value;
        const char16_t *message;
        const char *input;
    } required[] = {
        {request.name, u"请输入设备名称！", "edName"},
        {request.classifyNo, u"请输入分类号！", "edClassifyno"},
        {request.specify, u"请输入型号！", "edSpecify"},
        {request.specs, u"请输入规格！", "edSpecs"},
        {request.voucher, u"请输入凭证号！", "edVoucher"},
        {request.place, u"请输入存放地点！", "edPlace"},
        {request.account, u"请选择报账部门!", "cbAccount"},
    };
    // The first failing entry ends the command, so the order of the table decides which message
    // appears and which input is named.
    for (const auto &r : required) {
        if (r.value && r.value->trimmed().isEmpty())
            throw Refusal(QString::fromUtf16(r.message), QString::fromLatin1(r.input));
    }

    // Links each box to its column and to the caption used in a refusal. Two names differ from
    // their columns: place is stored in field2 and secondLevel in field1.
    const struct {
        const std::optional<QString> &value;
        const char *column;
        const char16_t *caption;
    } assignments[] = {
        {request.name, "name", u"名称"},
        {request.classifyNo, "classifyno", u"分类号"},
        {request.specify, "specify", u"型号"},
        {request.specs, "specs", u"规格"},
        {request.voucher, "voucher", u"凭证号"},
        {request.optionDate, "optiondate", u"登记日期"},
        {request.place, "field2", u"存放地点"},
        {request.factory, "factory", u"厂家"},
        {request.secondLevel, "field1", u"二级部门"},
        {request.account, "account", u"报账部门"},
        {request.direction, "usedirection", u"使用方向"},
    };
    QStringList columns;
    QVariantList values;
    FieldCaptions captions;
    for (const auto &a : assignments) {
        if (!a.value)
            continue;
        const QString column = QString::fromLatin1(a.column);
        columns << column;
        captions.insert(column, QString::fromUtf16(a.caption));
        values << SqlText(*a.value);
    }
    if (columns.isEmpty())
        throw Refusal(QStringLiteral("请选择修改条件！"));
    // The checked date replaces the raw text already in the list. Its position depends on the
    // other ticked boxes and is looked up by name: with name, voucher and date ticked it is index
    // 2.
    if (request.optionDate)
        values[columns.indexOf(QStringLiteral("optiondate"))] =
            CheckedDate(*request.optionDate, {QStringLiteral("dtOptiondate"), QStringLiteral("登记日期")}, EmptyDate::Refused);
    CheckRowValues(kFitment, columns, values, captions);
    return updateCovered(db, scope, request.cards, columns, values);
}

// Reads all columns, since the application form needs some, such as units, that the grid's field
// list does not have.
QList<QVariantMap> ResultCardRows(const db::Database &db, const UnitScope &scope, const ResultCards &cards,
                                  CombinedSort sort)
{
    if (!cards.useSelected) {
        const SqlCondition filter = resultFilter(scope, cards.conditions, cards.unitCode);
        return db.rows(QStringLiteral("select * from fitment where") + filter.text + combinedOrder(sort), filter.params);
    }
    // This branch does not go through the shared filter, so it checks the unit itself and puts
    // dwbm=? in the query, which keeps ids of another unit's cards out. The unit's placeholder
    // comes first, so its value precedes the ids.
    scope.require(cards.unitCode);
    const SqlCondition in = IdListCondition(QStringLiteral("id"), cards.selectedIds);
    return db.rows(QStringLiteral("select * from fitment where dwbm=?") + in.text + combinedOrder(sort),
                   QVariantList{cards.unitCode} + in.params);
}

// No rows give null totals, which print as a blank quantity, just as an empty query result does.
FurnitureTotals TotalsOfRows(const QList<QVariantMap> &rows)
{
    if (rows.isEmpty())
        return {};
    double num = 0;
    double price = 0;
    for (const QVariantMap &row : rows) {
        num += numberOf(row.value(QStringLiteral("num")));
        price += numberOf(row.value(QStringLiteral("price")));
    }
    // The quantity is rounded once, after summing: 1.4 and 1.4 give 2.8 and so 3, where rounding
    // each row would give 2.
    return {qRound64(num), price};
}

// Takes the totals as given and does not compare them with the rows, so the caller must pass
// totals of the same cards. The rows must be whole cards, as ResultCardRows returns them: a
// missing column such as units would have no value to print.
report::LaidOutDocument FurnitureApplicationDocument(assets::DisposalApplication kind, const QList<QVariantMap> &rows,
                                                     const QString &unitName, const FurnitureTotals &totals,
                                                     const QDate &today)
{
    QList<assets::ApplicationRow> printed;
    for (const QVariantMap &row : rows) {
        assets::ApplicationRow r;
        r.code = SqlText(row.value(QStringLiteral("fitmentno")));
        r.name = SqlText(row.value(QStringLiteral("name")));
        r.modelSpec = SqlText(row.value(QStringLiteral("specify")));
        r.measure = SqlText(row.value(QStringLiteral("units")));
        r.quantity = row.value(QStringLiteral("num"));
        r.acquired = SqlText(row.value(QStringLiteral("buydate")));
        r.value = row.value(QStringLiteral("price"));
        printed << r;
    }
    assets::ApplicationColumns columns;
    columns.quantity = QStringLiteral("数|量");
    columns.printsModel = true;
    // Follows the rule of the status text: a null quantity is printed blank, a null value as zero.
    const QString quantity = db::isNullValue(totals.num) ? QString() : QString::number(qRound64(totals.num.toDouble()));
    const QString text = QStringLiteral("合 计：    数量：%1    金额：%2").arg(quantity, DecimalText(numberOf(totals.price), 2));
    return assets::DisposalApplicationDocument(kind, columns, printed, unitName, text, today);
}

}  // namespace quorin::furniture
