#include "networkexchange/forms/Tfrm_dwsbqk.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

Tfrm_dwsbqk::Tfrm_dwsbqk(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"frm_dwsbqk"_s);
    setWindowTitle(u"单位卡片上报情况"_s);
}

}  // namespace quorin::networkexchange

#include "moc_Tfrm_dwsbqk.cpp"
