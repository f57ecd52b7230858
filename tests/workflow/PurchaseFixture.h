#pragma once
// Purchase documents for the review and list tests: a document is written straight into Pzlcsp
// with its states and its items' totals; the window's choice of units (a run of lsh) holds U1 and U2, and the
// workflow key's limits are set by the test.

#include <QStringList>

#include "WorkflowDb.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "workflow/logic/PurchaseApplications.h"

namespace quorin::workflow::test {

class PurchaseDb : public WorkflowDb {
protected:
    void SetUp() override
    {
        WorkflowDb::SetUp();
        for (const char *table : {"pzlcsp", "cz_class_total", "lsh"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
        SaveCheckedUnits(db(), session, {QStringLiteral("U1"), QStringLiteral("U2")}, chosen);
        setGroup(QStringLiteral("主管审核组"));
    }

    ScratchRun chosen;   // the window's choice of units

    // The operator's review group (users.groups).
    void setGroup(const QString &group)
    {
        db().execute(QStringLiteral("delete from users where userid=?"), {session.CurUserID});
        db().execute(QStringLiteral("insert into users (userid,displayname,groups) values (?,?,?)"),
                     {session.CurUserID, session.CurUserName, group});
    }

    // The workflow key's limits (ZgTotal, DwTotal).
    static void setLimits(const QString &supervisor, const QString &unit)
    {
        db().execute(QStringLiteral("insert into cz_class_total (Name,Property,WayType,class,ZgTotal,DwTotal)"
                                    " values ('标准',?,?,?,?,?)"),
                     {QStringLiteral("行政单位"), QStringLiteral("党的机关"), QStringLiteral("生产车间用地"), supervisor, unit});
    }

    // A document of the unit with one item per total, its states and (when decided) a supervisor's
    // opinion, date, approver and number.
    static void addDocument(const QString &code, const QString &unit, const QStringList &totals, const QString &spqk,
                            const QString &czspqk, const QString &approver = {})
    {
        int xh = 0;
        for (const QString &total : totals)
            db().execute(QStringLiteral("insert into pzlcsp (code,sbdw,dwname,dwbm,sbrq,jbr,fzr,xh,zclb,zcname,sl,jhdj,"
                                        "jhze,spqk,czspqk,zgyj,zgsprq,zgspr,wh) values (?,?,?,?,'2026-03-01','王五','赵六',?,"
                                        "'2010101','台式计算机','1',?,?,?,?,?,?,?,?)"),
                         {code, unit == QStringLiteral("U1") ? QStringLiteral("第一中学") : QStringLiteral("第二中学"),
                          unit == QStringLiteral("U1") ? QStringLiteral("第一中学") : QStringLiteral("第二中学"), unit,
                          QString::number(++xh), total, total, spqk, czspqk,
                          approver.isEmpty() ? QString() : QStringLiteral("同意购置"),
                          approver.isEmpty() ? QString() : QStringLiteral("2026-03-05"), approver,
                          approver.isEmpty() ? QString() : QStringLiteral("国资〔2026〕5号")});
    }

    static QString state(const QString &code, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from pzlcsp where code=?").arg(QLatin1String(column)), {code}).toString();
    }

    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
};

}  // namespace quorin::workflow::test
