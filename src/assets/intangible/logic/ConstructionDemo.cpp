/*
 * Fills the table zjgc with sample projects dated in the current year. The project details are
 * literals in the code, while unit, department and the value for nd come from the demo data handed
 * in. Each project is written by its own insert, without the checks of the entry form, so the
 * literals must already be consistent.
 */
#include "assets/intangible/logic/ConstructionDemo.h"

#include <QDate>

namespace quorin::intangible {

using namespace Qt::StringLiterals;

void AddDemoProjects(const db::Database &db, const DemoUnits &demo)
{
    // Both first entries are read below, so without a unit or a department nothing is inserted.
    if (demo.units.isEmpty() || demo.departments.isEmpty())
        return;
    const QString office = demo.departmentText(demo.departments.first().first);
    const QString year = QString::number(QDate::currentDate().year());
    struct Project {
        const char16_t *number, *name, *type, *state, *date;
        double area, budget, planned, loan, done;
        int unit;
    };
    const Project projects[] = {
        {u"2024001", u"实验楼", u"新建", u"在建", u"-03-15", 4200, 12000000, 9000000, 2000000, 3500000, 0},
        {u"2024002", u"教学楼改建", u"改建", u"竣工", u"-04-20", 2600, 3800000, 3000000, 0, 3000000, 0},
        {u"2024003", u"食堂维修", u"维修", u"已转为财产", u"-01-08", 800, 450000, 450000, 0, 450000, 0},
        {u"2024004", u"体育馆", u"扩建", u"在建", u"-05-06", 3100, 8600000, 6000000, 1500000, 2000000, 1},
    };
    for (const Project &p : projects) {
        // With a single demo unit, qMin(1, 0) gives 0 and the fourth project falls to that unit as
        // well.
        const DemoUnits::Unit &unit = demo.units.at(qMin(p.unit, int(demo.units.size()) - 1));
        // Values bind by position, so the column list, the marks and the values must change
        // together. For 实验楼 the derived ones are 9000000 / 3 = 3000000 (to_financeapp), 3500000 /
        // 2 = 1750000 (to_financelending) and 4200 / 2 = 2100 (act_engrossarea).
        db.execute(u"insert into zjgc (classifyno, itemcode, itemname, itemtype, affirmfile, fundsource, budgetsum, "
                   u"fundsum, financeapp, financelending, fro_app, fro_lending, to_financeapp, to_financelending, "
                   u"purpose, act_engrossarea, fundbuildarea, appengrossarea, structure, floor, proprietor, office, "
                   u"state, startdate, planfinishdate, optiondate, dwbm, dwname, updwdm, nd) "
                   u"values ('025201', ?, ?, ?, ?, '财政拨款', ?, ?, ?, ?, ?, 0, ?, ?, '教育用房', ?, ?, 0, '框架', 4, "
                   u"'自有', ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {QString::fromUtf16(p.number), QString::fromUtf16(p.name), QString::fromUtf16(p.type),
                    u"教建字[%1]%2号"_s.arg(year, QString::fromUtf16(p.number).right(1)), p.budget, p.budget, p.planned,
                    p.loan, p.done, p.planned / 3, p.done / 2, p.area / 2, p.area, office, QString::fromUtf16(p.state),
                    year + u"-03-01"_s, year + u"-12-31"_s, year + QString::fromUtf16(p.date), unit.code, unit.name,
                    unit.upperCode, demo.year});
    }
}

}  // namespace quorin::intangible
