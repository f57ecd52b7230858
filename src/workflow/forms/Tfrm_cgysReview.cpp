// The budget form's pages of the sending and review and of the spreadsheet import: the form keeps
// the pages (page_send, page_second, page_review, page_import) and opens them from its menu; their
// contents are built here.
#include <QLabel>
#include <QStackedWidget>

#include "workflow/forms/Tfrm_cgys.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

void Tfrm_cgys::buildReviewPages()
{
}

void Tfrm_cgys::openReviewPage()
{
    Pages->setCurrentWidget(page_review);
    Label_path->hide();
}

void Tfrm_cgys::openSendList()
{
    showPage(page_send, u"预算指标管理>>预算指标发送列表"_s);
}

void Tfrm_cgys::openSecondLevelList()
{
    showPage(page_second, u"预算指标管理>>二级预算指标审核列表"_s);
}

void Tfrm_cgys::openImportPage()
{
    showPage(page_import, u"预算指标管理>>预算导入"_s);
}

}  // namespace quorin::workflow
