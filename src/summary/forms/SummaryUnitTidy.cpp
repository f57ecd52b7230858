/*
 * Runs the tidying first and asks questions afterwards, so the duplicate checks see the tidied
 * units. Data flows from the session's unit scope into each database step, and the first accepted
 * question decides which outcome comes back.
 */
#include "summary/forms/SummaryUnitTidy.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "summary/logic/SummaryUnits.h"
#include "ui/forms/BusyCursor.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

TidyOutcome TidySummaryUnitLibrary(const ui::FormContext &context, QWidget *parent)
{
    const db::Database &db = context.data->main();
    const UnitScope scope = context.session->unitScopeOfVisibleUnits();
    const ui::FormPrompts &prompts = context.prompts;
    try {
        QList<DuplicateCheck> found;
        {
            // The inner block ends the busy cursor before the first question appears.
            ui::BusyCursor busy;
            TidySummaryUnits(db, scope);
            found = FoundDuplicates(db, scope);
        }
        for (const DuplicateCheck &check : found) {
            if (prompts.confirm(parent, ui::Question::Change, check.question)) {
                QGuiApplication::clipboard()->setText(check.sql);
                // Leaves the remaining checks and the orphan step undone; the tidying above has
                // already run.
                return TidyOutcome::CopiedCheck;
            }
        }
        const OrphanEquipment orphans = CountOrphanEquipment(db, scope);
        // Having no orphans skips the question and gives the same outcome as declining it.
        if (orphans.isEmpty() || !prompts.confirm(parent, ui::Question::Remove, OrphanEquipmentQuestion(orphans)))
            return TidyOutcome::KeptOrphans;
        ui::BusyCursor busy;
        RemoveOrphanEquipment(db, scope);
        return TidyOutcome::RemovedOrphans;
    } catch (const Refusal &r) {
        prompts.inform(parent, r.message());
    } catch (const db::DbError &e) {
        prompts.error(parent, e.message());
    }
    // Reached only from the two handlers above.
    return TidyOutcome::Failed;
}

}  // namespace quorin::summary
