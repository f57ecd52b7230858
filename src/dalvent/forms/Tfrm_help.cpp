#include "dalvent/forms/Tfrm_help.h"

namespace quorin::dalvent {

Tfrm_help::Tfrm_help(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("frm_help"));
    setWindowTitle(QStringLiteral("接口使用帮助"));
}

}  // namespace quorin::dalvent

#include "moc_Tfrm_help.cpp"
