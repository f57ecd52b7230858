#include "financeexchange/forms/Tfrm_vrktohx.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

Tfrm_vrktohx::Tfrm_vrktohx(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"frm_vrktohx"_s);
    setWindowTitle(u"汇总数据导入华星系统"_s);
}

}  // namespace quorin::financeexchange

#include "moc_Tfrm_vrktohx.cpp"
