/*
 * Stores purchase applications and takes them through two levels of decision: spqk holds the
 * supervisor's, czspqk that of the state-assets level. A document is a set of pzlcsp rows sharing
 * a code, one row per item, with header and states repeated on each. Saving checks the items,
 * totals them, picks a free number under a lock and inserts the rows. Deciding, cancelling and
 * deleting go through ReadDocumentForWrite inside a writing transaction, which refuses when the
 * states differ from those the operator saw. Money limits settle whether the upper level has to
 * decide.
 */
#include "workflow/logic/PurchaseApplications.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/MissingInputs.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "workflow/logic/ApprovalLimits.h"
#include "workflow/logic/Declarations.h"

namespace quorin::workflow {

namespace {

using namespace Qt::StringLiterals;

// A document number is a moment written to the second, 14 digits; FreeSecondNumber reads and
// writes it in this form.
const QString kNumberFormat = u"yyyyMMddHHmmss"_s;

// What a refusal calls each item column.
const QStringList &ItemCaptions()
{
    // Runs parallel to PurchaseItemColumns, 19 entries in the same order. A column added or moved
    // in one list has to be added or moved in the other, or refusals name the wrong cell.
    static const QStringList captions = {
        u"序号"_s,         u"分类号"_s,       u"资产名称"_s,     u"品牌"_s,       u"规格型号"_s,
        u"计量单位"_s,     u"数量"_s,         u"计划单价"_s,     u"计划总额"_s,   u"资产用途"_s,
        u"一般预算资金"_s, u"政府性基金"_s,   u"财政专户资金"_s, u"预算外资金"_s, u"其他资金"_s,
        u"上年结余"_s,     u"自有资金"_s,     u"采购方式"_s,     u"备注"_s};
    return captions;
}

FieldName ItemField(int itemRow, int column)
{
    // itemRow counts from 1, column from 0: row 2 and column 6 give the field sl and the caption
    // 第2行数量.
    return {PurchaseItemColumns().value(column), u"第%1行%2"_s.arg(itemRow).arg(ItemCaptions().value(column))};
}

// A row may be shorter than the grid; value() gives an empty text for a cell that is not there,
// where indexing would go out of range.
QString Cell(const QStringList &cells, int column) { return cells.value(column).trimmed(); }

// The operation all writes of one document's rows are serialised under.
RunKey DocumentRun(const QString &unitCode) { return {u"购置申报"_s, {unitCode}, {}}; }

QString GoneText() { return u"该单据已不存在，请重新查询！"_s; }

// The document's unit and states, read for a write inside its transaction; refuses a document that
// is gone or outside the scope, or whose states are no longer those the operator saw.
PurchaseDocument ReadDocumentForWrite(const db::Database &db, const UnitScope &scope, const QString &code,
                                      const PurchaseStates &loaded)
{
    // The first load is needed to learn the unit, which is part of the lock's key. What it read
    // may be outdated by the time the lock is held, so it is used for nothing else.
    PurchaseDocument document = LoadPurchaseDocument(db, scope, code);
    LockRun(db, DocumentRun(document.unitCode));
    document = LoadPurchaseDocument(db, scope, code);   // again, now that no other write can come between
    // Compares the two states and no other column, as they are what the deciding, cancelling and
    // deleting steps depend on.
    if (document.spqk != loaded.spqk || document.czspqk != loaded.czspqk)
        throw Refusal(ChangedByOtherText());
    return document;
}

// Pzlcsp's columns as declared.
const QString &PurchaseDeclaration()
{
    // Entries are name:type, where v50 is a text of at most 50 and ='1' a default.
    // PurchaseColumnWidth parses this same string, so a width changed here also changes the length
    // checks. That parsing splits at commas, so a default must not contain one.
    static const QString declaration = u"id:id, code:v20, sbdw:v200, sbrq:v20, zje:v50, jbr:v50, fzr:v50, xh:v20, zclb:v50, zcname:v200,"
                 " zcpp:v100, ggzh:v100, dw:v20, sl:v50, jhdj:v50, jhze:v50, zcyt:v20, ybyszj:v50, zfxjz:v50,"
                 " czzhzj:v50, yswzj:v50, qt:v50, snjy:v50, zyzj:v50, cgfs:v50, bz:v200, dwyj:t, spqk:v20,"
                 " dwname:v200, dwbm:v50, zgyj:t, zgsprq:v20, zgspr:v50, czspqk:v20='1', ldyj:t, ldsprq:v20,"
                 " ldspr:v50, wh:v100"_s;
    return declaration;
}

}  // namespace

void DeclarePurchaseApplicationTables(db::SchemaRegistry &schema, const QString &owner)
{
    schema.table(PurchaseTable(), PurchaseDeclaration(), owner);
    // Documents are looked up by code, by the number search as well as by each load.
    schema.index(PurchaseTable(), u"ix_pzlcsp_code"_s, {u"code"_s});
    // where a decision received in a result file came from: the document, its unit, the file's
    // name, the day and the operator who received it
    schema.table(u"pzlcspjs"_s, u"id:id, code:v20, dwbm:v50, wjm:v200, jsrq:v20, jsr:v50"_s, owner);
    schema.index(u"pzlcspjs"_s, u"ix_pzlcspjs_code"_s, {u"code"_s});
}

QString PurchaseColumnCaption(const QString &column)
{
    // Item columns are answered from ItemCaptions, so their captions are kept in one place; the
    // table below holds the document's other columns. A column found in neither is returned under
    // its own name.
    const int item = PurchaseItemColumns().indexOf(column);
    if (item >= 0)
        return ItemCaptions().value(item);
    static const QHash<QString, QString> captions = {
        {u"code"_s, u"单据号"_s},         {u"sbdw"_s, u"申报单位"_s},       {u"sbrq"_s, u"申报日期"_s},
        {u"zje"_s, u"总金额"_s},          {u"jbr"_s, u"经办人"_s},          {u"fzr"_s, u"负责人"_s},
        {u"dwyj"_s, u"单位申报意见"_s},   {u"spqk"_s, u"主管审批情况"_s},   {u"dwname"_s, u"单位名称"_s},
        {u"dwbm"_s, u"单位编码"_s},       {u"zgyj"_s, u"主管审批意见"_s},   {u"zgsprq"_s, u"主管审批日期"_s},
        {u"zgspr"_s, u"主管审批人"_s},    {u"czspqk"_s, u"国资审核情况"_s}, {u"ldyj"_s, u"国资审批意见"_s},
        {u"ldsprq"_s, u"国资审批日期"_s}, {u"ldspr"_s, u"国资审批人"_s},   {u"wh"_s, u"审批文号"_s}};
    return captions.value(column, column);
}

int PurchaseColumnWidth(const QString &column)
{
    // For sl the entry "sl:v50" gives 50; for czspqk the part "v20='1'" loses its v and everything
    // from the equals sign, giving 20. A column of another type, such as dwyj, and an unknown one
    // give 0.
    for (const QString &entry : PurchaseDeclaration().split(u',')) {
        const QStringList parts = entry.trimmed().split(u':');
        if (parts.value(0) == column && parts.value(1).startsWith(u'v'))
            return parts.value(1).mid(1).section(u'=', 0, 0).toInt();
    }
    return 0;
}

const QStringList &PurchaseItemColumns()
{
    // The checks in this file use positions in this list as bare numbers: 1 zclb, 2 zcname, 6 sl,
    // 7 jhdj, 8 jhze, 10 to 16 the funds. Inserting a column before one of them shifts them all.
    static const QStringList columns = {u"xh"_s,     u"zclb"_s,   u"zcname"_s, u"zcpp"_s,  u"ggzh"_s,
                                        u"dw"_s,     u"sl"_s,     u"jhdj"_s,   u"jhze"_s,  u"zcyt"_s,
                                        u"ybyszj"_s, u"zfxjz"_s,  u"czzhzj"_s, u"yswzj"_s, u"qt"_s,
                                        u"snjy"_s,   u"zyzj"_s,   u"cgfs"_s,   u"bz"_s};
    return columns;
}

const QStringList &PurchaseColumns()
{
    // Built once, the item columns placed between the header and the review columns. The id is
    // left out.
    static const QStringList columns = [] {
        QStringList c = {u"code"_s, u"sbdw"_s, u"sbrq"_s, u"zje"_s, u"jbr"_s, u"fzr"_s};
        c << PurchaseItemColumns();
        c << QStringList{u"dwyj"_s,  u"spqk"_s,   u"dwname"_s, u"dwbm"_s, u"zgyj"_s,  u"zgsprq"_s, u"zgspr"_s,
                         u"czspqk"_s, u"ldyj"_s, u"ldsprq"_s, u"ldspr"_s, u"wh"_s};
        return c;
    }();
    return columns;
}

PurchaseLimits ReadPurchaseLimits(const db::Database &db)
{
    // Two readings of the limits are kept apart: the save uses the summed supervisor limit,
    // deciding and cancelling the first-key supervisor limit, and PassLargePurchasesUp the
    // first-key unit limit.
    const ApprovalLimits first = FirstKeyLimits(db);
    return {SummedSupervisorLimit(db), first.supervisor, first.unit};
}

PurchaseLevel PurchaseDecisionLevel(const QString &spqk, const QString &czspqk)
{
    // The upper level decides just when the supervisor has approved and the upper state is
    // pending. Other pairs go to the supervisor, including an approved document that needs no
    // higher review, so he can decide it again.
    return spqk == PurchaseApproved() && czspqk == PurchasePending() ? PurchaseLevel::StateAssets
                                                                     : PurchaseLevel::Supervisor;
}

bool PurchaseItemCounts(const QStringList &cells)
{
    // Starts at 1 because the row number alone does not make an item, and ends at ybyszj. A row
    // holding just its number and a remark in column 18 is skipped.
    for (int column = 1; column <= 10; ++column)
        if (!Cell(cells, column).isEmpty())
            return true;
    return false;
}

double PurchaseApplicationTotal(const QList<QStringList> &items)
{
    double total = 0;
    int itemRow = 0;
    for (const QStringList &cells : items) {
        if (!PurchaseItemCounts(cells))
            continue;
        // Numbers the counting rows alone, as CheckedPurchaseItems does, so both name the same row
        // in a refusal.
        ++itemRow;
        const QString text = Cell(cells, 8);
        // An empty total adds nothing here; CheckedPurchaseItems is what insists on one.
        if (!text.isEmpty())
            total += CheckedAmount(text, ItemField(itemRow, 8));
    }
    return total;
}

// 15 significant digits hide the binary remainder of a sum: 0.1 plus 0.2 gives "0.3". Trailing
// zeros are dropped, so 1200.50 becomes "1200.5".
QString PurchaseTotalText(double total) { return QString::number(total, 'g', 15); }

QString FreeSecondNumber(const db::Database &db, const QString &table, const QString &column, const QString &proposed)
{
    // The proposal must be a real moment even if it is free, since the search below steps on from
    // it.
    QDateTime moment = QDateTime::fromString(proposed, kNumberFormat);
    if (!moment.isValid())
        throw Refusal(u"单据编号无效：%1"_s.arg(proposed));
    // Table and column are put into the text because names cannot be bound as parameters; the
    // number itself is bound.
    const QString sql = u"select count(*) from %1 where %2=?"_s.arg(table, column);
    QString number = proposed;
    // Each taken number moves the moment on by one second. Going through QDateTime carries over
    // correctly: a taken number ending in 59 seconds is followed by 00 of the next minute, where
    // adding 1 to the digits would give 60. The caller has to hold the numbering lock until its
    // rows are committed, or two saves could find the same number free.
    while (db.scalar(sql, {number}).toInt() > 0) {
        moment = moment.addSecs(1);
        number = moment.toString(kNumberFormat);
    }
    return number;
}

void CheckPurchaseHeader(const NewPurchaseApplication &application)
{
    // Tested on the trimmed text, so blanks alone count as empty. The first missing field is
    // refused by itself, with the column name passed along.
    if (application.unitName.trimmed().isEmpty())
        throw Refusal(u"申报单位不能为空！"_s, u"sbdw"_s);
    if (application.chief.trimmed().isEmpty())
        throw Refusal(u"负责人不能为空！"_s, u"fzr"_s);
    if (application.handler.trimmed().isEmpty())
        throw Refusal(u"经办人不能为空！"_s, u"jbr"_s);
    // The lengths are those of the trimmed texts, which are what the save stores.
    CheckLength(application.unitName.trimmed(), {u"sbdw"_s, u"申报单位"_s}, PurchaseColumnWidth(u"sbdw"_s));
    CheckLength(application.chief.trimmed(), {u"fzr"_s, u"负责人"_s}, PurchaseColumnWidth(u"fzr"_s));
    CheckLength(application.handler.trimmed(), {u"jbr"_s, u"经办人"_s}, PurchaseColumnWidth(u"jbr"_s));
}

QList<QStringList> CheckedPurchaseItems(const QList<QStringList> &items)
{
    // Every row that counts is checked before anything is written: a row lacking a required cell
    // is refused by its number, as it would count in the total without being stored. Every cell
    // missing is named at once.
    const QList<int> required = {1, 2, 6, 7, 8};
    // Collects over all rows before refusing, so this pass has to finish before the second one
    // starts checking figures.
    MissingInputs missing;
    int itemRow = 0;
    for (const QStringList &cells : items) {
        if (!PurchaseItemCounts(cells))
            continue;
        ++itemRow;
        for (int column : required)
            missing.need(Cell(cells, column).isEmpty(),
                         u"第%1行缺少%2，请填写后再保存！"_s.arg(itemRow).arg(ItemCaptions().value(column)),
                         PurchaseItemColumns().value(column));
    }
    // Past this point the required cells of each counting row are filled, so the quantity below
    // can be checked without a test for empty.
    missing.refuse();
    QList<QStringList> saved;
    itemRow = 0;
    for (const QStringList &cells : items) {
        if (!PurchaseItemCounts(cells))
            continue;
        ++itemRow;
        CheckedFigure(Cell(cells, 6), ItemField(itemRow, 6), 0);
        // Price, total and the seven funds. The funds are not required, so an empty one is passed
        // over and stored empty.
        for (int column : {7, 8, 10, 11, 12, 13, 14, 15, 16})
            if (!Cell(cells, column).isEmpty())
                CheckedAmount(Cell(cells, column), ItemField(itemRow, column));
        QStringList row;
        for (int column = 0; column < PurchaseItemColumns().size(); ++column)
            row << Cell(cells, column);
        // Replaces whatever number the grid held, so stored numbers run without gaps: with the
        // second of three rows blank, the first and third are saved as 1 and 2.
        row[0] = QString::number(itemRow);
        // Starts at 1 because the row number was just generated. Each cell is measured against its
        // own column's declared width.
        for (int column = 1; column < row.size(); ++column)
            CheckLength(row[column], ItemField(itemRow, column), PurchaseColumnWidth(PurchaseItemColumns()[column]));
        saved << row;
    }
    // Reached with no rows at all as well as with rows that are all blank.
    if (saved.isEmpty())
        throw Refusal(u"请至少填写一行购置资产！"_s);
    return saved;
}

QString SaveNewPurchaseApplication(const db::Database &db, const UnitScope &scope,
                                   const NewPurchaseApplication &application)
{
    // Header, unit and items are checked before the transaction opens, so a refusal for faulty
    // input holds no lock.
    CheckPurchaseHeader(application);
    scope.require(application.unitCode);
    const QDate date = application.date.isValid() ? application.date : QDate::currentDate();
    const QList<QStringList> saved = CheckedPurchaseItems(application.items);
    // Summed again from the items and not taken from the form; the same total is stored as zje and
    // compared with the limit.
    const double total = PurchaseApplicationTotal(application.items);

    db::Transaction transaction(db, db::TransactionStart::Writing);
    // numbers are shared by every unit: one numbering at a time
    LockRun(db, {u"购置申报编号"_s, {}, {}});
    const PurchaseLimits limits = ReadPurchaseLimits(db);
    // Searched under the numbering lock, which has to come first. The result can be later than the
    // number the form proposed, so the code is returned to the caller.
    const QString code = FreeSecondNumber(db, PurchaseTable(), u"code"_s, application.code);
    // The values built in the loop below must follow this order: six header fields, the item
    // columns, then opinion, supervisor state, unit name, unit code and upper state.
    QStringList columns = {u"code"_s, u"sbdw"_s, u"sbrq"_s, u"zje"_s, u"jbr"_s, u"fzr"_s};
    columns << PurchaseItemColumns();
    columns << QStringList{u"dwyj"_s, u"spqk"_s, u"dwname"_s, u"dwbm"_s, u"czspqk"_s};
    // Settles at saving whether the state-assets level will have to decide; the supervisor state
    // starts as pending either way.
    const QString state = AboveLimit(total, limits.supervisorSum) ? PurchasePending() : PurchaseNoHigherReview();
    auto batch = db.batchInsert(PurchaseTable(), columns);
    // Header and states are repeated on each item row, so LoadPurchaseDocument can read them from
    // the first.
    for (const QStringList &row : saved) {
        QVariantList values = {code, application.unitName.trimmed(), date.toString(Qt::ISODate),
                               PurchaseTotalText(total), application.handler.trimmed(), application.chief.trimmed()};
        for (const QString &cell : row)
            values << cell;
        values << application.opinion << PurchasePending() << application.unitName.trimmed() << application.unitCode
               << state;
        batch.add(values);
    }
    batch.finish();
    transaction.commit();
    return code;
}

PurchaseDocument LoadPurchaseDocument(const db::Database &db, const UnitScope &scope, const QString &code)
{
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    QVariantList values = {code};
    // The code's placeholder comes first in the statement, the scope's parameters after it.
    values << inScope.params;
    PurchaseDocument document;
    document.code = code;
    // Ordering by id gives a stable first row, from which the states, the unit and the reviewer
    // are read.
    document.rows = db.rows(u"select * from pzlcsp where code=?"_s + inScope.text + u" order by id"_s, values);
    if (document.rows.isEmpty()) {
        // a document of a unit the operator may not work on is refused as such, not as gone
        if (db.scalar(u"select count(*) from pzlcsp where code=?"_s, {code}).toInt() > 0)
            throw Refusal(UnitScope::outOfScopeText());
        throw Refusal(GoneText());
    }
    // One row can speak for the document because the updates here address all rows with the same
    // code and unit.
    const QVariantMap &first = document.rows.first();
    document.spqk = first.value(u"spqk"_s).toString();
    document.czspqk = first.value(u"czspqk"_s).toString();
    document.unitCode = first.value(u"dwbm"_s).toString();
    // Added up from the item totals, not read from the stored zje; a text that is no figure adds
    // 0.
    for (const QVariantMap &row : document.rows)
        document.total += FigureOrZero(row.value(u"jhze"_s).toString());
    return document;
}

void RequirePurchaseReviewRight(const db::Database &db, const Session &session, PurchaseLevel level)
{
    // the same groups decide a purchase as a declaration: the state-assets level is the bureau's
    RequireReviewRight(db, session, level == PurchaseLevel::Supervisor ? ReviewLevel::Supervisor : ReviewLevel::Bureau);
}

PurchaseLevel DecidePurchase(const db::Database &db, const Session &session, const UnitScope &scope,
                             const PurchaseDecision &decision)
{
    // Taken from the states the operator saw, so that his right can be tested before the
    // transaction. It still holds inside, because ReadDocumentForWrite refuses if the stored
    // states differ.
    const PurchaseLevel level = PurchaseDecisionLevel(decision.loadedSpqk, decision.loadedCzspqk);
    RequirePurchaseReviewRight(db, session, level);
    CheckLength(decision.number, {u"wh"_s, u"审批文号"_s}, PurchaseColumnWidth(u"wh"_s));
    const QString date = (decision.date.isValid() ? decision.date : QDate::currentDate()).toString(Qt::ISODate);

    db::Transaction transaction(db, db::TransactionStart::Writing);
    const PurchaseDocument document =
        ReadDocumentForWrite(db, scope, decision.code, {decision.loadedSpqk, decision.loadedCzspqk});
    const QString state = decision.agree ? PurchaseApproved() : PurchaseRejected();
    // Matches the tail shared by the three updates below: opinion, date, reviewer, approval
    // number, then code and unit for the condition. The states go in front.
    const QVariantList decided = {decision.opinion, date, session.CurUserName, decision.number, decision.code,
                                  document.unitCode};
    if (level == PurchaseLevel::StateAssets) {
        // The supervisor's state and opinion stay as they are; wh is shared by both levels and
        // gets the new number.
        db.execute(u"update pzlcsp set czspqk=?, ldyj=?, ldsprq=?, ldspr=?, wh=? where code=? and dwbm=?"_s,
                   QVariantList{state} + decided);
    } else if (!decision.agree) {
        // A supervisor's refusal closes the upper level too, so the document does not wait there.
        db.execute(u"update pzlcsp set spqk=?, czspqk=?, zgyj=?, zgsprq=?, zgspr=?, wh=? where code=? and dwbm=?"_s,
                   QVariantList{state, PurchaseRejected()} + decided);
    } else {
        // A supervisor's own earlier refusal (the state-assets level never decided) marked both
        // levels refused; approving now must not leave the document refused above, so the
        // state-assets level is needed again exactly when the total is above the supervisor limit.
        QString upper = document.czspqk;
        // An empty ldspr shows that the refusal above came from the supervisor and not from a
        // state-assets reviewer. Such a mark is worked out anew from the document's total; an
        // upper state that is not a refusal, or one that a reviewer there set, is kept.
        if (upper == PurchaseRejected() && document.rows.first().value(u"ldspr"_s).toString().trimmed().isEmpty())
            upper = AboveLimit(document.total, ReadPurchaseLimits(db).supervisorFirst) ? PurchasePending()
                                                                                        : PurchaseNoHigherReview();
        db.execute(u"update pzlcsp set spqk=?, czspqk=?, zgyj=?, zgsprq=?, zgspr=?, wh=? where code=? and dwbm=?"_s,
                   QVariantList{state, upper} + decided);
    }
    transaction.commit();
    return level;
}

void CancelPurchaseReview(const db::Database &db, const UnitScope &scope, const QString &code,
                          const PurchaseStates &loaded)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const PurchaseDocument document = ReadDocumentForWrite(db, scope, code, loaded);
    const PurchaseLimits limits = ReadPurchaseLimits(db);
    // Clears opinion, date and reviewer of both levels and the shared number, so no trace of a
    // decision stays beside a pending state. An empty ldspr is also what DecidePurchase reads as
    // "not decided above".
    const QString emptied = u"ldyj='', ldsprq='', ldspr='', zgyj='', zgsprq='', zgspr='', wh=''"_s;
    // Above the limit both levels have to decide again. Otherwise just the supervisor state is
    // reset and czspqk keeps its value.
    if (AboveLimit(document.total, limits.supervisorFirst))
        db.execute(u"update pzlcsp set spqk=?, czspqk=?, "_s + emptied + u" where code=? and dwbm=?"_s,
                   {PurchasePending(), PurchasePending(), code, document.unitCode});
    else
        db.execute(u"update pzlcsp set spqk=?, "_s + emptied + u" where code=? and dwbm=?"_s,
                   {PurchasePending(), code, document.unitCode});
    transaction.commit();
}

void DeletePurchaseApplication(const db::Database &db, const UnitScope &scope, const QString &code,
                               const PurchaseStates &loaded)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const PurchaseDocument document = ReadDocumentForWrite(db, scope, code, loaded);
    // a decision (approved or refused, at either level) stays with its application
    const QStringList decided = {PurchaseApproved(), PurchaseRejected()};
    // Tests the states read under the lock, at both levels, since either one may carry a decision.
    if (decided.contains(document.spqk) || decided.contains(document.czspqk))
        throw Refusal(u"该申请已经审批，不能删除！"_s);
    // Removes all item rows of the document, which are its header as well.
    db.execute(u"delete from pzlcsp where code=? and dwbm=?"_s, {code, document.unitCode});
    transaction.commit();
}

int PassLargePurchasesUp(const db::Database &db, const UnitScope &scope)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    LockRun(db, DocumentRun({}));
    const PurchaseLimits limits = ReadPurchaseLimits(db);
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    QVariantList values = {PurchaseNoHigherReview()};
    values << inScope.params;
    // One result row per document, its total summed in the database from the item totals, as
    // LoadPurchaseDocument does row by row.
    const QList<QVariantMap> documents =
        db.rows(u"select code, dwbm, sum("_s + FigureOrZeroSql(u"jhze"_s) + u") as zje from pzlcsp where czspqk=?"_s +
                    inScope.text + u" group by code, dwbm order by code"_s,
                values);
    int passed = 0;
    for (const QVariantMap &document : documents) {
        // Measured against the unit limit, not the supervisor limit used when deciding or
        // cancelling.
        if (!AboveLimit(document.value(u"zje"_s).toDouble(), limits.unitFirst))
            continue;
        // Changes the upper state on all rows of the document and leaves spqk alone. A passed
        // document no longer matches the selection above, so a repeated run does not count it
        // again.
        db.execute(u"update pzlcsp set czspqk=? where code=? and dwbm=?"_s,
                   {PurchasePending(), document.value(u"code"_s), document.value(u"dwbm"_s)});
        // Counts documents, not item rows.
        ++passed;
    }
    transaction.commit();
    return passed;
}

}  // namespace quorin::workflow
