/*
 * Takes the operator through choosing an account set, naming the source and fetching the figures.
 * The picker hands its choice over through the shared session, not through a return value, so the
 * session fields must be cleared before it opens and read after it closes.
 */
#include "financereports/forms/PriorYearFetch.h"

#include <memory>

#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "financereports/logic/PriorYearFigures.h"
#include "ui/common/Frm_qttzxx.h"
#include "ui/forms/Form.h"

namespace quorin::financereports {

bool FetchPriorYearFromAccountSet(ui::Form &window, const QString &reportDate, ReportGrids &grids,
                                  const std::function<void(ui::Tfrm_qttzxx &)> &showPicker)
{
    const ui::FormContext &context = window.context();
    Session &session = *context.session;
    // An empty code after the picker is the only sign that nothing was chosen; one left from
    // earlier would pass for a choice.
    session.AcctUnitCode.clear();
    std::unique_ptr<ui::Tfrm_qttzxx> picker;
    if (!window.run([&] { picker = std::make_unique<ui::Tfrm_qttzxx>(context, &window); }))
        return false;
    if (showPicker)
        showPicker(*picker);
    else
        picker->exec();
    if (session.AcctUnitCode.trimmed().isEmpty())
        return false;

    QString answer = kPriorYearSourceDefault;
    // The default is set again because a cancelled prompt may have changed the answer; a context
    // without a prompt takes it too.
    if (!context.prompts.askText || !context.prompts.askText(&window, kPriorYearSourceTitle, kPriorYearSourcePrompt, answer))
        answer = kPriorYearSourceDefault;

    PriorYearRequest request;
    request.accountSetName = session.AcctName;
    request.unit = session.AcctUnitCode;
    request.reportDate = reportDate;
    request.source = PriorYearSourceOfAnswer(answer);
    return window.run([&] {
        // Connecting inside run() lets a failure there end the command just as a failed fetch
        // does.
        request.accountSet = ui::AccountSetConnection(ui::ChosenAccountSet(session), context.data->main().config());
        FetchPriorYearFigures(context.data->main(), request, grids);
    });
}

}  // namespace quorin::financereports
