#include "verifypackages/forms/Tfrm_xajk.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace quorin::verifypackages {

using namespace Qt::StringLiterals;

Tfrm_xajk::Tfrm_xajk(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"Tfrm_xajk"_s);
    setWindowTitle(u"预算单位清产核资2000接口"_s);
    auto *outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    outer->addWidget(PageControl1, 1);

    const auto page = [this](const QString &name, const QString &caption) {
        auto *w = new QWidget(PageControl1);
        w->setObjectName(name);
        new QVBoxLayout(w);
        PageControl1->addTab(w, caption);
        return w;
    };
    TabSheet1 = page(u"TabSheet1"_s, u"数据导出"_s);
    TabSheet2 = page(u"TabSheet2"_s, u"数据导入"_s);
    PageControl1->setCurrentWidget(TabSheet1);
}

}  // namespace quorin::verifypackages

#include "moc_Tfrm_xajk.cpp"
