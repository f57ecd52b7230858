#include "core/data/DemoData.h"

namespace quorin {

namespace {

void addDemoUnits(const db::Database &db, const DemoUnits &demo)
{
    const QString own = demo.units.value(0).code;
    for (const char *t : {"fmb", "hzfmb"})
        db.execute(QStringLiteral("update %1 set hzbz = '汇总', tblx = '汇总单位', shenh = ?, yl2 = ? where dwdm = ?")
                       .arg(QLatin1String(t)),
                   {demo.serial(own), demo.serial(own), own});
    const QString ownParent = demo.units.value(0).upperCode;
    if (!ownParent.isEmpty())
        for (const char *t : {"fmb", "hzfmb"})
            db.execute(QStringLiteral("update %1 set updwdm = ? where dwdm = ? and coalesce(updwdm, '') = ''")
                           .arg(QLatin1String(t)),
                       {ownParent, own});
    for (int i = 1; i < demo.units.size(); ++i) {
        const DemoUnits::Unit &u = demo.units.at(i);
        const QString serial = demo.serial(u.code);
        db.execute(QStringLiteral("insert into hzfmb (dwdm, a7, a1, updwdm, xx_1, nd, hzbz, tblx, shenh, yl2) "
                                  "values (?, ?, ?, ?, ?, ?, '填报', '填报单位', ?, ?)"),
                   {u.code, u.code, u.name, u.upperCode, u.level, demo.year, serial, serial});
    }
    // every demo cover names its finance relationship (所属财政关系), which the finance exchange
    // centre reads when it opens
    for (const char *t : {"fmb", "hzfmb"})
        db.execute(QStringLiteral("update %1 set a16 = ? where coalesce(a16, '') = ''").arg(QLatin1String(t)),
                   {QStringLiteral("330100")});
}

// Every demo unit has the departments, so the operator of a unit below the own one finds his
// unit's departments in the lists too.
void addDemoDepartments(const db::Database &db, const DemoUnits &demo)
{
    for (const DemoUnits::Unit &unit : demo.units)
        for (const auto &[code, name] : demo.departments)
            db.execute(QStringLiteral("insert into classify (classify, code, name, dwbm, up) values ('单位', ?, ?, ?, '')"),
                       {code, name, unit.code});
}

}  // namespace

void FillDemoRows(const db::Database &db, const ModuleList &modules, const DemoUnits &demo,
                  const QList<HomeButton> &homeButtons)
{
    db::Transaction t(db);
    addDemoUnits(db, demo);
    addDemoDepartments(db, demo);
    modules.addDemoRows(db, demo);
    AddHomeButtons(db, homeButtons);
    t.commit();
}

}  // namespace quorin
