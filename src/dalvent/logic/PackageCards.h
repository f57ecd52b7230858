#pragma once
// One card of the card package (a row of assetscfg by column name) as an exchange card of the
// registers.

#include <QVariantMap>

#include "assets/common/logic/ExchangeCards.h"

namespace quorin::dalvent {

enum class Target { MainDatabase, Summary };

// Throws Refusal.
assets::ExchangeCard PackageCardOf(const QVariantMap &row, const QString &kind, Target target);

}  // namespace quorin::dalvent
