#pragma once
// The summary of a summary unit's subordinate units into rows of its own, in one of two kinds:
// the annual report (the annual workbench's summary of subordinate units over the children of the
// year) or the property-rights registration (one row per child of the equipment, investment and
// lease lists, and the registration row of the children's sums). The children are the units of
// the year's unit list hzfmb_nb whose parent is the summary unit's code.

#include <QList>
#include <QString>
#include <QVariantMap>

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::rights {

enum class SubordinateKind { AnnualReport, Registration };

namespace subordinatemsg {
inline QString noUnit() { return QStringLiteral("请选择单位进行汇总！"); }
inline QString noChildren() { return QStringLiteral("该单位不是汇总单位！无须汇总。可直接导出！"); }
inline QString noRegistration() { return QStringLiteral("的产权登记的单位申报没有数据，不能汇总。"); }
// The first child whose verified figures are not all filled in.
inline QString unverified(const QString &unitName) { return unitName + QStringLiteral("的产权登记的主管部门核实未填写完。"); }
}  // namespace subordinatemsg

// The units the form offers: the own unit's cover rows (fmb), lower-case keys.
QList<QVariantMap> OwnUnitRows(const db::Database &db);

// Sums the children of the year into the summary unit (a unit row: a7, a1, updwdm, bank, zh):
// refuses without a unit, without children of the year, and for the registration when no child
// has a registration of the year or a child's verified figures are not all filled in. The
// registration kind replaces the unit's equipment, investment, lease and registration rows of the
// year, one writing transaction serialised with every writer of the year's registrations. Returns
// the closing message " 单位汇总完成".
QString SumSubordinateUnitsInto(const db::Database &db, const Session &session, const QVariantMap &unit,
                                const QString &year, SubordinateKind kind);

}  // namespace quorin::rights
