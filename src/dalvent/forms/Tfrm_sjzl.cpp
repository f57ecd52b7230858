#include "dalvent/forms/Tfrm_sjzl.h"

namespace quorin::dalvent {

Tfrm_sjzl::Tfrm_sjzl(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("frm_sjzl"));
    setWindowTitle(QStringLiteral("资产分类号修错"));
}

}  // namespace quorin::dalvent

#include "moc_Tfrm_sjzl.cpp"
