#pragma once
// A unit's rows of the budget-unit package taken back as cards: buildings from fjzc_0, vehicles
// from gjzc_0 (one card per vehicle counted), and equipment and the like from sbzc_0.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include "office/DbfReader.h"
#include "verifypackages/logic/ExchangeCards.h"

namespace quorin::verifypackages {

enum class PackageBlock { Buildings, Vehicles, Equipment };

// The cards the block's package records give for the unit under `mainCode` (trimmed compare), in
// record order, numbers not yet given: the rows of other keys, with the class "*" or without a
// status are passed over. A card numbered but not to be written (a row without value) has
// `insert` false. Refuses (Refusal naming the table and the record) a number column that is no
// number, or an empty class in the equipment block ("数据不完整，无法导入！").
QList<ExchangeCard> CardsOfPackageRows(PackageBlock block, const QList<QVariantList> &records,
                                       const QList<office::DbfField> &fields, const QString &tableFile,
                                       const QString &mainCode, const QDate &today);

}  // namespace quorin::verifypackages
