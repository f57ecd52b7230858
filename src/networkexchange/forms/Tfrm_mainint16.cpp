/*
 * Sets up the same upload form as the network edition, with its own object name and caption, and
 * selects UploadEdition::SixteenClass; it adds no behaviour to NetworkUploadForm.
 */
#include "networkexchange/forms/Tfrm_mainint16.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

NetworkFormDesign Mainint16Design()
{
    NetworkFormDesign d;
    d.objectName = u"frm_mainint16"_s;
    d.caption = u"十六类网络数据接口"_s;
    d.buttonCaption = u"导入服务器数据库"_s;
    d.idColumn = ServerIdColumn::Comid0;
    d.gridLabel = u"单机版数据显示"_s;
    return d;
}

}  // namespace

// The edition argument, not the design, is what selects the sixteen-class upload.
Tfrm_mainint16::Tfrm_mainint16(const ui::FormContext &context, QWidget *parent) : NetworkUploadForm(context, Mainint16Design(), UploadEdition::SixteenClass, parent) {}

}  // namespace quorin::networkexchange

#include "moc_Tfrm_mainint16.cpp"
