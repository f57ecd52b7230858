#include "financeexchange/forms/Tfrm_jiuqrwjk.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

Tfrm_jiuqrwjk::Tfrm_jiuqrwjk(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"frm_jiuqrwjk"_s);
    setWindowTitle(u"财政部数据交换中心"_s);
}

}  // namespace quorin::financeexchange

#include "moc_Tfrm_jiuqrwjk.cpp"
