#include "networkexchange/forms/Tfrm_djmainint.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

NetworkFormDesign DjmainintDesign()
{
    NetworkFormDesign d;
    d.objectName = u"frm_djmainint"_s;
    d.caption = u"十一类网络数据接口"_s;
    d.buttonCaption = u"导入sql数据库"_s;
    d.idColumn = ServerIdColumn::Comid;
    d.structuresShown = true;
    d.localListShown = false;
    d.localOwnUnitOnly = true;
    d.gridLabel = u"单机版数据显示"_s;
    return d;
}

}  // namespace

Tfrm_djmainint::Tfrm_djmainint(const ui::FormContext &context, QWidget *parent)
    : NetworkUploadForm(context, DjmainintDesign(), UploadEdition::StandAlone, parent)
{
    // the grid shows every local equipment card from the start, whether or not the network opened
    run([this] {
        const ListQuery rows = LocalEquipmentRows(unitScopeOfVisibleUnits());
        showRows(db(), rows.sql, rows.params);
    });
}

}  // namespace quorin::networkexchange

#include "moc_Tfrm_djmainint.cpp"
