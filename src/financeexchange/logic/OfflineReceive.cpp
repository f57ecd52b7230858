#include "financeexchange/logic/OfflineReceive.h"

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/db/Failures.h"
#include "financeexchange/logic/OfflineValues.h"
#include "financeexchange/logic/TaskColumns.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

ReceiveResult &ReceiveResult::operator+=(const ReceiveResult &other)
{
    units += other.units;
    cards += other.cards;
    disposals += other.disposals;
    confirmations += other.confirmations;
    reportRows += other.reportRows;
    codes += other.codes;
    notes += other.notes;
    return *this;
}

ReceiveResult ReceiveOfflinePackage(const db::Database &db, const Session &session, const OfflinePackage &package,
                                    const ReceiveProgressFn &progress)
{
    const auto say = [&](const QString &caption) {
        if (progress)
            progress({caption, 0, 0, {}});
    };
    struct Step {
        QString caption;   // the status while it runs
        QString name;      // how the closing message names it
        std::function<ReceiveResult()> run;
    };
    const QList<Step> steps = {
        {u"正在接收单位"_s, u"接收单位封面"_s, [&] { return ReceiveUnitCovers(db, session, package, progress); }},
        // departments and staff come only from their own buttons; the run just says their turn
        {u"正在准备部门信息"_s, u"准备部门信息"_s, {}},
        {u"正在准备人员信息"_s, u"准备人员信息"_s, {}},
        {u"正在准备行政单位负债表"_s, u"接收行政单位负债表"_s,
         [&] { return ReceiveReportTable(db, session, package, ReportKind::Administrative, progress); }},
        {u"正在准备事业单位负债表"_s, u"接收事业单位负债表"_s,
         [&] { return ReceiveReportTable(db, session, package, ReportKind::Institution, progress); }},
        {u"正在准备人员机构情况表"_s, u"接收人员机构情况表"_s,
         [&] { return ReceiveReportTable(db, session, package, ReportKind::Personnel, progress); }},
        {u"正在准备资产卡片库"_s, u"接收资产卡片"_s, [&] { return ReceiveCards(db, session, package, progress); }},
        {u"正在准备资产报废库"_s, u"接收处置确认"_s,
         [&] { return ReceiveDisposalConfirmations(db, session, package, progress); }},
    };
    // One transaction over every step: the covers step removes the units' cards, disposal rows and
    // report rows, and a failure in a later step must not leave the units without them. The lock
    // of every unit first, so that the steps' own locks (of their units, or of every unit) are
    // taken in one order on every workstation.
    // the step goes below what the operator reads, a failure's detail (the database's text) below it
    const auto refusal = [](const QString &message, const QString &where) {
        return Refusal(db::withLine(message, u"%1时出错，数据包的数据都没有导入，单位库保持原样。"_s.arg(where)));
    };
    ReceiveResult result;
    QString current = steps.first().name;
    try {
        db::Transaction transaction(db, db::TransactionStart::Writing);
        LockRun(db, {kOfflineReceiveRun, {}, {}});
        for (const Step &step : steps) {
            current = step.name;
            say(step.caption);
            if (step.run)
                result += step.run();
            // A connection lost while a step ran (one that writes nothing too) is told as that
            // step's failure, not as the next one's, whose first statement would meet it.
            db.scalar(u"select 1"_s);
        }
        current = u"保存接收的数据"_s;
        transaction.commit();
    } catch (const Refusal &e) {
        throw refusal(e.message(), current);
    } catch (const db::DbError &e) {
        throw refusal(e.message(), current);
    }
    say(u"完成！"_s);
    return result;
}

QString ReceivedText(const ReceiveResult &result)
{
    return u"已导入：单位%1个，资产卡片%2张，处置记录%3条，处置确认%4条，财政报表%5行。"_s.arg(result.units)
        .arg(result.cards)
        .arg(result.disposals)
        .arg(result.confirmations)
        .arg(result.reportRows);
}

QStringList UnitsHoldingRows(const db::Database &db, const Session &session, const OfflinePackage &package)
{
    const QStringList codes = session.unitScopeOfVisibleUnits().within(PackageUnitCodes(db, package));
    if (codes.isEmpty())
        return {};
    const QList<QPair<QString, QString>> tables = OfflineUnitTables();
    QStringList holding;
    for (const QString &code : codes) {
        for (const auto &[table, column] : tables) {
            const QString sql = u"select top 1 1 from %1 where %2=?"_s.arg(table, column);
            if (db.scalar(sql, {code}).isValid()) {
                holding << code;
                break;
            }
        }
    }
    return holding;
}

}  // namespace quorin::financeexchange
