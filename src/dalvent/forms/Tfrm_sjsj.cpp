#include "dalvent/forms/Tfrm_sjsj.h"

namespace quorin::dalvent {

Tfrm_sjsj::Tfrm_sjsj(const ui::FormContext &context, DalventData &data, QWidget *parent)
    : DalventForm(context, data, parent)
{
    setObjectName(QStringLiteral("frm_sjsj"));
    setWindowTitle(QStringLiteral("数据库升级"));
}

}  // namespace quorin::dalvent

#include "moc_Tfrm_sjsj.cpp"
