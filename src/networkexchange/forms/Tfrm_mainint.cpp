/*
 * Supplies the names, captions and server ID column of the network upload form and selects
 * UploadEdition::Network; the behaviour itself comes from NetworkUploadForm.
 */
#include "networkexchange/forms/Tfrm_mainint.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

NetworkFormDesign MainintDesign()
{
    NetworkFormDesign d;
    d.objectName = u"frm_mainint"_s;
    d.caption = u"十一类网络数据接口"_s;
    d.buttonCaption = u"导入服务器数据库"_s;
    d.idColumn = ServerIdColumn::Comid0;
    d.gridLabel = u"单机版数据显示"_s;
    return d;
}

}  // namespace

// MainintDesign is a free function, so it can be called before the base exists.
Tfrm_mainint::Tfrm_mainint(const ui::FormContext &context, QWidget *parent) : NetworkUploadForm(context, MainintDesign(), UploadEdition::Network, parent) {}

}  // namespace quorin::networkexchange

#include "moc_Tfrm_mainint.cpp"
