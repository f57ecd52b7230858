#include "verifypackages/forms/TFrm_cchz.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace quorin::verifypackages {

using namespace Qt::StringLiterals;

ui::FormFactory TFrm_cchz::factoryOn(TextPackage package)
{
    return [package](QWidget *parent) -> QDialog * {
        return new TFrm_cchz(ui::FormContext::program(), parent, package);
    };
}

TFrm_cchz::TFrm_cchz(const ui::FormContext &context, QWidget *parent, TextPackage package)
    : Form(context, parent), m_package(package)
{
    setObjectName(package == TextPackage::Jiuqi ? u"TFrm_cchz"_s : u"TFrm_xacchz"_s);
    setWindowTitle(u"与财政部清产核资报表软件接口"_s);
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
    if (package == TextPackage::Jiuqi)
        TabSheet2 = page(u"TabSheet2"_s, u"接口选项"_s);
    TabSheet3 = page(u"TabSheet3"_s, u" 数据导入 "_s);
    // the import page is the one shown first
    PageControl1->setCurrentWidget(TabSheet3);
}

}  // namespace quorin::verifypackages

#include "moc_TFrm_cchz.cpp"
