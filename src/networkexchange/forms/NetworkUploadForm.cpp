/*
 * Turns the choices on the form into an UploadRequest, runs UploadToNetwork() with it and shows
 * what came back. upload() goes through its checks in order (network, units, dates and, for the
 * stand-alone edition, rows already held) and returns at the first that fails or is declined. Only
 * then is Button1 locked and the transfer started.
 */
#include "networkexchange/forms/NetworkUploadForm.h"


#include "ui/commands/Prompt.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

NetworkUploadForm::NetworkUploadForm(const ui::FormContext &context, const NetworkFormDesign &design,
                                     UploadEdition edition, QWidget *parent)
    : NetworkExchangeForm(context, design, parent), m_edition(edition)
{
}

void NetworkUploadForm::upload()
{
    UploadRequest request;
    request.edition = m_edition;
    if (const std::optional<ServerUnit> server = chosenServerUnit())
        request.server = *server;
    if (const std::optional<LocalUnit> local = chosenLocalUnit())
        request.localUnit = local->code;
    request.boxes = checkedBoxes();
    // the guards come before anything is read
    if (!networkReady())
        return;
    // The stand-alone edition goes without a local unit, as its form shows no list to pick one
    // from; the others need both.
    if (request.server.id.isEmpty()
        || (m_edition != UploadEdition::StandAlone && request.localUnit.isEmpty())) {
        inform(ChooseUnitsText());
        return;
    }
    if (!run([&] { request.range = dateRange(); }))
        return;
    const db::Database &net = *network();
    if (m_edition == UploadEdition::StandAlone) {
        int held = 0;
        if (!run([&] { held = ServerUnitRowCount(net, request.server.id); }))
            return;
        // With no rows there is nothing to ask, and appendConfirmed keeps its default.
        if (held > 0) {
            if (!confirm(ui::Question::Remove, u"服务器单位已有数据，再次导入将重复追加。确定继续吗？"_s))
                return;
            request.appendConfirmed = true;
        }
    }

    // the button comes back however the run ends
    struct Busy {
        NetworkUploadForm *form;
        explicit Busy(NetworkUploadForm *f) : form(f) { form->setBusy(true); }
        ~Busy() { form->setBusy(false); }
    };
    UploadResult result;
    bool done = false;
    {
        // The inner block ends the lock before the result is shown, so Button1 is enabled again
        // while the message below is open.
        const Busy busy(this);
        done = run([&] { result = UploadToNetwork(db(), net, session(), request, progressSink()); });
    }
    if (!done)
        return;
    if (!result.lastCardRows.isEmpty())
        showRows(db(), result.lastCardRows.sql, result.lastCardRows.params);
    if (!result.notices.isEmpty())
        inform(result.notices.join(u'\n'));
}

}  // namespace quorin::networkexchange

#include "moc_NetworkUploadForm.cpp"
