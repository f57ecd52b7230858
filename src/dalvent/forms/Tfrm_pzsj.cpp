#include "dalvent/forms/Tfrm_pzsj.h"

namespace quorin::dalvent {

Tfrm_pzsj::Tfrm_pzsj(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("frm_pzsj"));
    setWindowTitle(QStringLiteral("配置连接数据库"));
}

}  // namespace quorin::dalvent

#include "moc_Tfrm_pzsj.cpp"
