#include "networkexchange/forms/TFrm_ssjk.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

TFrm_ssjk::TFrm_ssjk(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"Frm_ssjk"_s);
    setWindowTitle(u"数据直报接口"_s);
}

}  // namespace quorin::networkexchange

#include "moc_TFrm_ssjk.cpp"
