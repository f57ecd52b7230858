#include "networkexchange/forms/Tfrm_frommainint.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

NetworkFormDesign FrommainintDesign()
{
    NetworkFormDesign d;
    d.objectName = u"frm_frommainint"_s;
    d.caption = u"十一类网络数据接口"_s;
    d.buttonCaption = u"从服务器数据库中取出数据"_s;
    d.idColumn = ServerIdColumn::Comid;
    d.structuresShown = true;
    d.dateRangeShown = false;
    d.gridLabel = u"网络版数据显示"_s;
    return d;
}

}  // namespace

Tfrm_frommainint::Tfrm_frommainint(const ui::FormContext &context, QWidget *parent) : NetworkExchangeForm(context, FrommainintDesign(), parent) {}

}  // namespace quorin::networkexchange

#include "moc_Tfrm_frommainint.cpp"
