/*
 * Makes one radio button per blank-table caption and previews the table whose button is checked. A
 * button's position in the list is the index given to BlankBaseTable, so captions and tables must
 * keep the same order.
 */
#include "inventory/forms/Frm_kb.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "inventory/logic/BlankTables.h"
#include "ui/forms/Widgets.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

TFrm_kb::TFrm_kb(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_kb"_s);
    setWindowTitle(u"资产清查空表打印"_s);
    auto *outer = new QVBoxLayout(this);
    auto *box = new QGroupBox(u"选择要打印的表格："_s, this);
    box->setObjectName(u"GroupBox1"_s);
    auto *column = new QVBoxLayout(box);
    const QStringList captions = BlankTableCaptions();
    // Object names count from 1 and the list from 0: tables.at(0) is RadioButton1. Sharing one
    // parent box makes the buttons exclude one another.
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new QRadioButton(captions.at(i), box);
        radio->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        tables << radio;
        column->addWidget(radio);
    }
    // first() needs at least one caption. With a button checked from the start, printing has a
    // table to preview.
    tables.first()->setChecked(true);
    outer->addWidget(box, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *printButton = ui::CommandButton(u"BitBtn2"_s, u"打印(&P)"_s, this);
    QPushButton *close = ui::CommandButton(u"BitBtn1"_s, u"关闭(&X)"_s, this);
    buttons->addWidget(printButton);
    buttons->addWidget(close);
    outer->addLayout(buttons);
    connect(printButton, &QPushButton::clicked, this, &TFrm_kb::previewChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void TFrm_kb::previewChosen()
{
    for (int i = 0; i < tables.size(); ++i)
        if (tables.at(i)->isChecked())
            preview(BlankBaseTable(i));
}

}  // namespace quorin::inventory

#include "moc_Frm_kb.cpp"
