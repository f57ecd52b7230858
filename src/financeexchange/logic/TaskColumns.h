#pragma once
// The field lists of the finance ministry's task data files: the names a task file's header line
// carries, in the order of their positions (from 1).

#include <QStringList>

namespace quorin::financeexchange {

enum class TaskKind { Cover, Personnel, BalanceXz, BalanceSy, Card };

// The template of a task: 封面 91 names, 人员 138, 行政负债 78, 事业负债 126, 卡片 194.
const QStringList &TaskColumns(TaskKind kind);
// The two columns the books and relics add to the card template (195 and 196).
const QStringList &BookCardExtraColumns();

}  // namespace quorin::financeexchange
