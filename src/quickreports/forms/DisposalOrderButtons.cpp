/*
 * Builds three radio buttons in a row and turns the checked one back into a DisposalOrder. The
 * struct only points at the buttons, which belong to the parent widget, so copies are cheap but
 * must not be used after that widget is gone.
 */
#include "quickreports/forms/DisposalOrderButtons.h"

#include <QBoxLayout>
#include <QRadioButton>

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

DisposalOrder DisposalOrderButtons::order() const
{
    if (byBuyDate->isChecked())
        return DisposalOrder::ByBuyDate;
    if (byKind->isChecked())
        return DisposalOrder::ByKind;
    // Class order is the fallback, so byClass itself is not read here.
    return DisposalOrder::ByClass;
}

DisposalOrderButtons AddDisposalOrderButtons(QWidget *parent, QBoxLayout *row)
{
    const auto button = [&](const QString &name, const QString &caption) {
        auto *b = new QRadioButton(caption, parent);
        b->setObjectName(name);
        row->addWidget(b);
        return b;
    };
    DisposalOrderButtons buttons;
    buttons.byClass = button(u"RadioButton1"_s, u"按资产类别"_s);
    buttons.byBuyDate = button(u"RadioButton2"_s, u"按购买时间"_s);
    buttons.byKind = button(u"RadioButton3"_s, u"按处置方式"_s);
    buttons.byClass->setChecked(true);
    return buttons;
}

}  // namespace quorin::quickreports
