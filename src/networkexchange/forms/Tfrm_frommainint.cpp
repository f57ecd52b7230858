#include "networkexchange/forms/Tfrm_frommainint.h"

#include <QLabel>

#include "networkexchange/logic/NetworkDownload.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

NetworkFormDesign DownloadDesign()
{
    NetworkFormDesign d;
    d.objectName = u"frm_frommainint"_s;
    d.caption = u"十一类网络数据接口"_s;
    d.buttonCaption = u"从服务器数据库中取出数据"_s;
    d.idColumn = ServerIdColumn::Comid;
    d.structuresShown = true;
    d.localListShown = true;
    d.dateRangeShown = false;
    d.gridLabel = u"网络版数据显示"_s;
    return d;
}

}  // namespace

Tfrm_frommainint::Tfrm_frommainint(const ui::FormContext &context, QWidget *parent)
    : NetworkExchangeForm(context, DownloadDesign(), parent)
{
    // the route line tells the way of the uploads; the download goes the other way and has none
    Label5->hide();
}

void Tfrm_frommainint::exchange()
{
    download();
}

void Tfrm_frommainint::download()
{
    const std::optional<ServerUnit> server = chosenServerUnit();
    const std::optional<LocalUnit> local = chosenLocalUnit();
    if (!networkReady())
        return;
    if (!server || !local) {
        inform(ChooseUnitsText());
        return;
    }
    DownloadRequest request{*server, *local, checkedBoxes()};
    DownloadResult result;
    // the bar follows the equipment cards alone: the other steps leave it where it stands
    const Progress progress = progressSink();
    setBusy(true);
    const bool done = run([&] { result = DownloadFromNetwork(db(), *network(), session(), request, progress); });
    setBusy(false);
    if (!done)
        return;
    if (!result.lastNetworkRows.isEmpty())
        showRows(*network(), result.lastNetworkRows.sql, result.lastNetworkRows.params);
    // the notices of the run in one message, a long list cut short
    constexpr int kShown = 20;
    if (!result.notices.isEmpty())
        inform(result.notices.mid(0, kShown).join(u'\n')
               + (result.notices.size() > kShown ? u"\n……共%1条"_s.arg(result.notices.size()) : QString()));
}

}  // namespace quorin::networkexchange

#include "moc_Tfrm_frommainint.cpp"
