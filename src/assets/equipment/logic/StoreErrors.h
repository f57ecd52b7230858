#pragma once
// The failure of a store that the operator is told about with "数据存储错误，请重试".

#include <QString>

#include "core/db/Database.h"

namespace quorin::equipment {

// "数据存储错误，请重试": a refusal of a value that cannot be stored, and the head of a failed write.
inline QString StoreErrorText()
{
    return QStringLiteral("数据存储错误，请重试");
}

// A write that failed in the engine, as the operator reads it: the store error, then the engine's text.
inline db::DbError StoreFailure(const db::DbError &error)
{
    return db::DbError(StoreErrorText() + QLatin1Char('\n') + error.message(), error.sql());
}

}  // namespace quorin::equipment
