/*
 * Reads, adds, modifies and deletes the repair rows of one asset in czxl, and lays out its printed
 * card. Each write checks its input, opens a transaction, changes one row and then calls
 * recountRepairs before committing, which keeps the count and total repeated on the asset's rows
 * in step. A record picked for change comes from LoadRepair, and its stored values go back into
 * ModifyRepair or DeleteRepair, which compare them with the row as it is now. ReadRepairs takes
 * the summary from the rows instead of summing again. Printing is a separate path: RepairCard
 * queries the rows and RepairCardLayout places them.
 */
#include "assets/equipment/logic/Repairs.h"

#include "assets/common/logic/LoadedRows.h"

#include "assets/equipment/logic/ChangeRecord.h"
#include "assets/equipment/logic/Depreciation.h"
#include "core/data/ListQuery.h"
#include "assets/equipment/logic/StoreErrors.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "core/util/Text.h"

namespace quorin::equipment {

namespace {

// Placeholders run code first, then classify; repairAssetParams supplies its values in that same
// order, so the two must change together.
const QString kRepairOfAsset = QStringLiteral(" where code=? and classify=?");
// One record of the asset, by its number.
const QString kRepairOfAssetKey = QStringLiteral("fixid=? and code=? and classify=?");
const QString kChooseRepairToDelete = QStringLiteral("请选择要删除的修理记录次号！");
const QString kChooseRepairToModify = QStringLiteral("请选择要修改的修理记录次号！");
// Valid kinds are 0 to 2; reading and checking both use this bound.
constexpr int kRepairKinds = 3;

QVariantList repairAssetParams(const RepairAsset &asset)
{
    return {asset.code, asset.classify};
}

// A stored kind that is no number or lies outside the range becomes -1, so "1" reads as 1 while
// "3" or an empty text reads as none. checkRepairEntries then refuses -1, which makes the operator
// choose a kind before such a record can be saved again.
RepairEntry repairEntryOf(const QVariantMap &record)
{
    auto text = [&record](const char *column) { return record.value(QString::fromLatin1(column)).toString(); };
    bool ok = false;
    int kind = text("fixfig").toInt(&ok);
    if (!ok || kind < 0 || kind >= kRepairKinds)
        kind = -1;
    // A missing cost stays an empty text, distinct from a stored zero, which reads as "0.00".
    const QVariant cost = record.value(QStringLiteral("fixm"));
    return {text("fixid"),   text("fixdate"), kind,          cost.isNull() ? QString() : DecimalText(cost.toDouble(), 2),
            text("account"), text("lic1"),    text("sendad"), text("sendman"), text("reason"), text("bz")};
}

// A record's columns that a modification writes, as stored: what a change compares with.
QVariantMap typedRepairValues(const QVariantMap &record)
{
    // The raw column values are kept rather than the RepairEntry, because the entry loses detail:
    // a stored kind of "7" and an empty one both show as -1, yet they differ here. A column added
    // to the update in ModifyRepair belongs in this list too, or a change to it elsewhere would go
    // unnoticed.
    QVariantMap values;
    for (const char *column : {"fixdate", "fixfig", "fixm", "account", "lic1", "reason", "bz", "sendad", "sendman"})
        values.insert(QString::fromLatin1(column), record.value(QString::fromLatin1(column)));
    return values;
}

// Inside the write's transaction: the loaded record, locked, is still there (else `gone`) and as
// it was read.
void requireRepairAsLoaded(const db::Database &db, const RepairAsset &asset, const QString &number,
                           const LoadedRepairRow &loaded, const QString &gone)
{
    // Without a loaded record there is nothing to compare, and the callers rely on the affected
    // row count alone.
    if (!loaded)
        return;
    // The number comes first in the parameters because kRepairOfAssetKey begins with fixid. Both
    // sides of the comparison pass through typedRepairValues, so they hold the same columns.
    const QList<QVariantMap> now = assets::ReadStoredRows(
        db, {QStringLiteral("czxl"), kRepairOfAssetKey, QVariantList{number} + repairAssetParams(asset)}, typedRepairValues);
    // A vanished row is told apart from a changed one: it gets the caller's own text and points at
    // the number field.
    if (now.isEmpty())
        throw Refusal(gone, QStringLiteral("fixid"));
    assets::RequireSameRows({*loaded}, now);
}

// The entries every save needs, in the order the form shows them.
void checkRepairEntries(const RepairEntry &entry, bool withNumber)
{
    // ModifyRepair passes false, since it has already refused an empty number with its own
    // message.
    if (withNumber && entry.fixid.trimmed().isEmpty())
        throw Refusal(QStringLiteral("修理次号不能为空，请输入修理次号！"), QStringLiteral("fixid"));
    if (entry.kind < 0 || entry.kind >= kRepairKinds)
        throw Refusal(QStringLiteral("修理性质不能为空，请选择修理次号！"), QStringLiteral("fixfig"));
    // The values are references into the entry, so this table is only good within the call. Its
    // order decides which missing entry is reported, as the loop stops at the first blank one; a
    // text of spaces counts as blank.
    const struct {
        const QString &value;
        QString message;
        QString field;
    } required[] = {
        {entry.account, QStringLiteral("列支帐目不能为空，请输入列支帐目！"), QStringLiteral("account")},
        {entry.lic1, QStringLiteral("列支凭帐号不能为空，请输入列支凭帐号！"), QStringLiteral("lic1")},
        {entry.sendad, QStringLiteral("送修地点号不能为空，请输入送修地点！"), QStringLiteral("sendad")},
        {entry.sendman, QStringLiteral("送修人号不能为空，请输入送修人！"), QStringLiteral("sendman")},
    };
    for (const auto &r : required)
        if (r.value.trimmed().isEmpty())
            throw Refusal(r.message, r.field);
}

// What the repair form's labels call the columns.
const FieldCaptions &repairCaptions()
{
    // Built once and shared; the captions name a field in the refusals raised by storableRepair.
    static const FieldCaptions captions{
        {QStringLiteral("classify"), QStringLiteral("资产类别")}, {QStringLiteral("code"), QStringLiteral("资产编号")},
        {QStringLiteral("name"), QStringLiteral("资产名称")},     {QStringLiteral("fixid"), QStringLiteral("修理次号")},
        {QStringLiteral("fixdate"), QStringLiteral("修理日期")},  {QStringLiteral("fixm"), QStringLiteral("修理费")},
        {QStringLiteral("account"), QStringLiteral("列支账目")},  {QStringLiteral("lic1"), QStringLiteral("列支凭证号")},
        {QStringLiteral("sendad"), QStringLiteral("送修地点")},   {QStringLiteral("sendman"), QStringLiteral("送修人")},
    };
    return captions;
}

// The cost, the date and the texts of a repair as they are written, checked before the write: the
// cost an amount (told with the store error, as before) that is rounded to cents, the date a
// calendar date and every text within its column.
struct StorableRepair {
    double cost = 0;
    QString date;
};

StorableRepair storableRepair(const RepairAsset &asset, const RepairEntry &entry)
{
    StorableRepair r;
    // The check runs before the rounding, so that only a text accepted as an amount is converted.
    // Any number of decimals is accepted: "1234.567" passes and is stored as 1234.57.
    CheckedAmount(entry.fixm, FieldOf(repairCaptions(), QStringLiteral("fixm")), kAnyDecimals, StoreErrorText());
    r.cost = Round2(entry.fixm);
    // Unlike the cost, the date has no check in checkRepairEntries, so an empty one is refused
    // here.
    r.date = CheckedDate(entry.fixdate, FieldOf(repairCaptions(), QStringLiteral("fixdate")), EmptyDate::Refused);
    // Columns and values are paired by position, so both lists must keep the same order. The
    // columns reason and bz are absent because czxl declares them as t, without a length. The
    // number is trimmed here exactly as the writers trim it, so the checked text is the stored
    // one.
    CheckRowValues(QStringLiteral("czxl"),
                   {QStringLiteral("classify"), QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("fixid"),
                    QStringLiteral("account"), QStringLiteral("lic1"), QStringLiteral("sendad"), QStringLiteral("sendman")},
                   {asset.classify, asset.code, asset.name, entry.fixid.trimmed(), entry.account, entry.lic1, entry.sendad,
                    entry.sendman},
                   repairCaptions());
    return r;
}

// Sets count and total on every record of the asset; returns them.
RepairSummary recountRepairs(const db::Database &db, const RepairAsset &asset)
{
    // Runs after the row change and inside the caller's transaction, so the sums already include
    // that change. Costs of 100.10 and 250.25 give a count of 2 and a total of 350.35, written to
    // both rows.
    const QVariantMap sums = db.row(QStringLiteral("select count(*) as csh, sum(fixm) as fixm1 from czxl") + kRepairOfAsset,
                                    repairAssetParams(asset));
    RepairSummary summary;
    summary.count = sums.value(QStringLiteral("csh")).toInt();
    // The sum over no rows is NULL and converts to 0, so deleting the last repair returns 0 and 0
    // while the update below touches nothing. Rounding removes the binary residue of adding
    // fractions.
    summary.total = RoundTo(sums.value(QStringLiteral("fixm1")).toDouble(), 2);
    db.execute(QStringLiteral("update czxl set csh=?, total=?") + kRepairOfAsset,
               QVariantList{summary.count, summary.total} + repairAssetParams(asset));
    return summary;
}

}  // namespace

QString RepairSummaryText(const RepairSummary &summary)
{
    return QStringLiteral("共修理了") + QString::number(summary.count) + QStringLiteral("次  修理总金额为")
           + NumberText(summary.total) + QStringLiteral("元");
}

AssetRepairs ReadRepairs(const db::Database &db, const RepairAsset &asset)
{
    AssetRepairs repairs;
    // Sorting by id gives the order of entry, whereas the printed card sorts by date.
    const QList<QVariantMap> records =
        db.rows(QStringLiteral("select * from czxl") + kRepairOfAsset + QStringLiteral(" order by id"), repairAssetParams(asset));
    for (const QVariantMap &record : records)
        repairs.records << repairEntryOf(record);
    // The first record can speak for them all because recountRepairs writes the same count and
    // total to each of the asset's rows.
    if (!records.isEmpty()) {
        repairs.summary.count = records.first().value(QStringLiteral("csh")).toInt();
        repairs.summary.total = records.first().value(QStringLiteral("total")).toDouble();
    }
    return repairs;
}

std::optional<RepairEntry> ReadRepair(const db::Database &db, const RepairAsset &asset, const QString &fixid)
{
    // Goes through LoadRepair and drops the stored values, so both readings of a record follow the
    // same rules.
    const std::optional<LoadedRepair> loaded = LoadRepair(db, asset, fixid);
    return loaded ? std::optional<RepairEntry>(loaded->entry) : std::nullopt;
}

std::optional<LoadedRepair> LoadRepair(const db::Database &db, const RepairAsset &asset, const QString &fixid)
{
    // The asset is part of the condition, so a number that belongs to another asset is reported as
    // not found.
    const QVariantMap record = db.row(QStringLiteral("select * from czxl where ") + kRepairOfAssetKey,
                                      QVariantList{fixid} + repairAssetParams(asset));
    if (record.isEmpty())
        return std::nullopt;
    return LoadedRepair{repairEntryOf(record), typedRepairValues(record)};
}

RepairSummary AddRepair(const db::Database &db, const RepairAsset &asset, const RepairEntry &entry)
{
    // The order of checks is part of the behaviour: missing entries first, then the duplicate
    // number, then the amount, date and lengths. All of it precedes the transaction.
    checkRepairEntries(entry, true);
    const QString number = entry.fixid.trimmed();
    // This looks through the whole table, not just this asset, because repair numbers are shared
    // by all assets. Two workstations can both pass it with the same number; the unique index
    // czxl_fixid then fails the second insert, which reaches the operator as a store failure.
    if (db.scalar(QStringLiteral("select count(*) from czxl where fixid=?"), {number}).toInt() > 0)
        throw Refusal(QStringLiteral("修理次号己存在，请重新输入！"), QStringLiteral("fixid"));
    const StorableRepair repair = storableRepair(asset, entry);
    try {
        // The insert and the recount succeed or fail together. An insert alone would leave a row
        // without csh and total, and older rows with outdated ones.
        db::Transaction tx(db);
        db.execute(QStringLiteral("insert into czxl (classify,code,name,fixid,fixdate,fixfig,fixm,account,lic1,reason,"
                                  "bz,sendad,sendman) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   {asset.classify, asset.code, asset.name, number, repair.date, QString::number(entry.kind),
                    repair.cost, entry.account, entry.lic1, entry.reason, entry.bz, entry.sendad, entry.sendman});
        // The insert names neither csh nor total, so the new row gets them here along with its
        // siblings.
        const RepairSummary summary = recountRepairs(db, asset);
        tx.commit();
        return summary;
    } catch (const db::DbError &e) {
        throw StoreFailure(e);
    }
}

RepairSummary ModifyRepair(const db::Database &db, const RepairAsset &asset, const RepairEntry &entry,
                           const LoadedRepairRow &loaded)
{
    const QString number = entry.fixid.trimmed();
    // Tested ahead of the other entries so that the operator is asked to choose a record rather
    // than to type a number.
    if (number.isEmpty())
        throw Refusal(kChooseRepairToModify, QStringLiteral("fixid"));
    checkRepairEntries(entry, false);
    const StorableRepair repair = storableRepair(asset, entry);
    try {
        db::Transaction tx(db);
        // Must come before the update, within the same transaction; afterwards the row would hold
        // the new values and the comparison would say nothing about other workstations.
        requireRepairAsLoaded(db, asset, number, loaded, kChooseRepairToModify);
        const int changed = db.execute(
            QStringLiteral("update czxl set fixdate=?,fixfig=?,fixm=?,account=?,lic1=?,reason=?,bz=?,sendad=?,sendman=? "
                           "where fixid=? and code=? and classify=?"),
            QVariantList{repair.date, QString::number(entry.kind), repair.cost, entry.account, entry.lic1,
                         entry.reason, entry.bz, entry.sendad, entry.sendman, number}
                + repairAssetParams(asset));
        // For a typed number with no loaded record, this is the only test that the asset really
        // has it. The refusal leaves before the recount and the commit.
        if (changed == 0)
            throw Refusal(kChooseRepairToModify, QStringLiteral("fixid"));
        // A changed cost alters the total on every row of the asset, so one modified row is not
        // enough.
        const RepairSummary summary = recountRepairs(db, asset);
        tx.commit();
        return summary;
    } catch (const db::DbError &e) {
        throw StoreFailure(e);
    }
}

void CheckRepairToDelete(const QString &fixid)
{
    // DeleteRepair calls this again, so the rule also holds for callers that did not ask
    // beforehand.
    if (fixid.trimmed().isEmpty())
        throw Refusal(kChooseRepairToDelete, QStringLiteral("fixid"));
}

RepairSummary DeleteRepair(const db::Database &db, const RepairAsset &asset, const QString &fixid,
                           const LoadedRepairRow &loaded)
{
    CheckRepairToDelete(fixid);
    db::Transaction tx(db);
    // As in ModifyRepair, the comparison precedes the write and shares its transaction.
    requireRepairAsLoaded(db, asset, fixid.trimmed(), loaded, kChooseRepairToDelete);
    // only a record of this asset: its count and total are the ones set again
    if (db.execute(QStringLiteral("delete from czxl where fixid=? and code=? and classify=?"),
                   QVariantList{fixid.trimmed()} + repairAssetParams(asset))
        == 0)
        throw Refusal(kChooseRepairToDelete, QStringLiteral("fixid"));
    // With costs of 100, 200 and 300, deleting the second leaves two rows, each now carrying a
    // count of 2 and a total of 400.
    const RepairSummary summary = recountRepairs(db, asset);
    tx.commit();
    return summary;
}

report::ReportLayout RepairCardLayout(const RepairAsset &asset)
{
    report::ReportLayout layout;
    layout.name = QStringLiteral("资产修理情况记录卡");
    layout.paper.margins = QMarginsF(15, 15, 15, 15);
    // Taken after the margins are set, and the positions below derive from it, so new margins
    // rescale the value cells while captions stay 25 wide.
    const double width = layout.paper.contentWidth();
    const double half = width / 2;
    const double caption = 25;
    auto cell = [](double x, double y, double w, double h, const QString &text) {
        report::Element e = report::Element::label(QRectF(x, y, w, h), text);
        e.ruled().withFont(10).aligned(Qt::AlignCenter);
        return e;
    };
    // Fields are bound by czxl column name, which works because RepairCard selects every column.
    // Long texts wrap inside their cell, and only the cost is given fixed decimals.
    auto value = [](double x, double y, double w, double h, const QString &field) {
        report::Element e = report::Element::dbField(QRectF(x, y, w, h), field);
        e.ruled().withFont(10).wrapped();
        if (field == QLatin1String("fixm"))
            e.withDecimals(2);
        return e;
    };

    report::Band &title = layout.title;
    title.add(report::Element::label(QRectF(0, 0, width, 12), layout.name).withFont(18, true).aligned(Qt::AlignCenter));
    const QList<QPair<QString, QString>> head{{QStringLiteral("资产类别"), asset.classify},
                                              {QStringLiteral("资产编号"), asset.code},
                                              {QStringLiteral("资产名称"), asset.name}};
    // Three caption and value pairs share the line; each value takes what its third leaves beside
    // the caption. These are plain labels from the asset, so they print even when it has no
    // repairs.
    const double third = width / 3;
    for (int i = 0; i < head.size(); ++i) {
        title.add(cell(i * third, 16, caption, 8, head.at(i).first));
        title.add(report::Element::label(QRectF(i * third + caption, 16, third - caption, 8), head.at(i).second)
                      .ruled()
                      .withFont(10));
    }
    // The header cells end at 16 + 8 = 24, which leaves a gap of 4 before the first record.
    title.height = 28;

    report::Band &detail = layout.detail;
    const QList<QPair<QString, QString>> pairs{
        {QStringLiteral("修理次号"), QStringLiteral("fixid")},   {QStringLiteral("修理日期"), QStringLiteral("fixdate")},
        {QStringLiteral("修理性质"), QStringLiteral("fixfig")},  {QStringLiteral("修理费"), QStringLiteral("fixm")},
        {QStringLiteral("列支账目"), QStringLiteral("account")}, {QStringLiteral("列支凭证号"), QStringLiteral("lic1")},
        {QStringLiteral("送修地点"), QStringLiteral("sendad")},  {QStringLiteral("送修人"), QStringLiteral("sendman")},
    };
    const double row = 8;
    double y = 0;
    for (int i = 0; i < pairs.size(); ++i) {
        const double x = (i % 2) * half;
        detail.add(cell(x, y, caption, row, pairs.at(i).first));
        detail.add(value(x + caption, y, half - caption, row, pairs.at(i).second));
        // The line advances only after the right-hand cell, so the list must hold an even number
        // of pairs; with an odd one the next block would overlap the last line.
        if (i % 2 == 1)
            y += row;
    }
    // The eight pairs above fill four lines, so y is 32 here. Each of these two blocks spans the
    // full width at a height of 16, bringing y to 64 and the band to 68 with its gap.
    for (const auto &[text, field] : {QPair<QString, QString>{QStringLiteral("修理原因"), QStringLiteral("reason")},
                                      QPair<QString, QString>{QStringLiteral("备    注"), QStringLiteral("bz")}}) {
        detail.add(cell(0, y, caption, 2 * row, text));
        detail.add(value(caption, y, width - caption, 2 * row, field));
        y += 2 * row;
    }
    detail.height = y + 4;
    return layout;
}

report::LaidOutDocument RepairCard(const db::Database &db, const RepairAsset &asset)
{
    // Declared outside the try so that it remains empty when the query fails and the layout can
    // still run.
    QList<QVariantMap> rows;
    try {
        // The dates are stored as "yyyy-MM-dd" text, which sorts in calendar order; id settles
        // repairs of the same day.
        rows = db.rows(QStringLiteral("select * from czxl") + kRepairOfAsset + QStringLiteral(" order by fixdate, id"),
                       repairAssetParams(asset));
    } catch (const db::DbError &) {
        // an unreadable table prints the header alone
    }
    return report::layoutReport(RepairCardLayout(asset), report::ReportTable::fromMaps(rows));
}

}  // namespace quorin::equipment
