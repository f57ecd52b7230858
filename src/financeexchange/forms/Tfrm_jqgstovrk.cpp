#include "financeexchange/forms/Tfrm_jqgstovrk.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

Tfrm_jqgstovrk::Tfrm_jqgstovrk(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"frm_jqgstovrk"_s);
    setWindowTitle(u"财政离线数据交换中心"_s);
}

}  // namespace quorin::financeexchange

#include "moc_Tfrm_jqgstovrk.cpp"
