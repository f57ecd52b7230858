#pragma once
// "汇总单位整理": tidies the summary database's unit library in one pass (summary and arrival
// flags, identifiers), then asks about each kind of duplicate it finds: the first the operator
// chooses to look at ends the command with the statement that finds it on the clipboard. With no
// duplicate taken, it offers to remove the equipment disposal records and disposed cards that have
// lost their partner.

#include <QString>

#include "ui/forms/FormContext.h"

class QWidget;

namespace quorin::summary {

enum class TidyOutcome {
    Failed,          // a failure or refusal, shown to the operator
    CopiedCheck,     // a duplicate check's statement went to the clipboard
    KeptOrphans,     // every check passed; the operator kept the orphan equipment rows
    RemovedOrphans,  // every check passed; the orphan equipment rows were removed
};

TidyOutcome TidySummaryUnitLibrary(const ui::FormContext &context, QWidget *parent);

}  // namespace quorin::summary
