#pragma once
// The intangible assets of the run's reporting units as records of the card template (bill tag
// 1592), one per asset, numbered from record column 6: the task of slot 18.

#include <QString>

#include "financeexchange/logic/CardRecords.h"

namespace quorin::financeexchange {

// The finance kind of an asset by its type, else by its name, compared whole: 专利权 8537, 非专利技术 8538, 商标权
// 8539, 土地使用权 8541, 特许权 8542, any other 8540.
QString IntangibleKindCode(const QString &kind, const QString &name);

// Whether the reporting units of the run hold any intangible asset (the task is written then).
bool AnyIntangibleAsset(const CardTaskContext &context);
void IntangibleRecords(const CardTaskContext &context, const RecordSink &sink, const TaskProgress &progress = {});

// Writes slot 18 into the folder when there are such assets; nothing otherwise.
QList<WrittenTask> WriteIntangibleTask(const CardTaskContext &context, const QString &folder,
                                       const TaskProgress &progress = {});

}  // namespace quorin::financeexchange
