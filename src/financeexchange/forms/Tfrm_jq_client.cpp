#include "financeexchange/forms/Tfrm_jq_client.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

Tfrm_jq_client::Tfrm_jq_client(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"frm_jq_client"_s);
    setWindowTitle(u"久其数据导出程序"_s);
}

}  // namespace quorin::financeexchange

#include "moc_Tfrm_jq_client.cpp"
