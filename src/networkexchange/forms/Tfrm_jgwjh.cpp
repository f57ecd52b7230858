#include "networkexchange/forms/Tfrm_jgwjh.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

Tfrm_jgwjh::Tfrm_jgwjh(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"frm_jgwjh"_s);
    setWindowTitle(u"省直监管网数据交互平台"_s);
}

}  // namespace quorin::networkexchange

#include "moc_Tfrm_jgwjh.cpp"
