#include "dalvent/forms/Tfrm_dexcel.h"

namespace quorin::dalvent {

Tfrm_dexcel::Tfrm_dexcel(const ui::FormContext &context, DalventData &data, QWidget *parent)
    : DalventForm(context, data, parent)
{
    setObjectName(QStringLiteral("frm_dexcel"));
    setWindowTitle(QStringLiteral("与资产清查卡片软件数据接口"));
}

}  // namespace quorin::dalvent

#include "moc_Tfrm_dexcel.cpp"
