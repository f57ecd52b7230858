#pragma once
// The class-code check and repair of one unit's equipment in the summary database: equipment cards
// and disposals may hold only equipment classes, and the disposals and accessories of a card carry
// the card's class codes.

#include <QList>
#include <QString>

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::summary {

// A row that breaks a rule, with the rule's reason; a row breaking several is listed once per rule.
struct ClassCodeFault {
    QString state;   // "设备在用数据" (apparatus) or "设备处置数据" (fixlose)
    QString classifyno, fixtureno, name, class11, class6;
    QString reason;
};

// The check ("查  询"): the unit's cards and disposals that break the rules, rule by rule, cards
// before disposals within a rule. Changes nothing.
QList<ClassCodeFault> CheckClassCodes(const db::Database &db, const UnitScope &scope, const QString &unit);

// The repair ("整  理"), in one transaction: every disposal and accessory of the unit whose card
// number names one of its cards takes the card's class11 and classifyno. Returns the rows changed.
int RepairClassCodes(const db::Database &db, const UnitScope &scope, const QString &unit);

}  // namespace quorin::summary
