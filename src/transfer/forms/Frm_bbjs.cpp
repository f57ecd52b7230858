/*
 * Builds a two-step window that takes a delivered folder of tables into the database. The first
 * step reads the unit into three disabled fields and, on success, enables the receive button; the
 * second hands the texts of those fields, with the folder, to the intake and reports the rows
 * taken in. Choosing another folder disables the receive button, so the first step has to run
 * again.
 */
#include "transfer/forms/Frm_bbjs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "transfer/forms/ParadoxFolderPanel.h"
#include "transfer/forms/TransferProgress.h"
#include "transfer/logic/ParadoxTransfers.h"
#include "ui/forms/Widgets.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

Tfrm_bbjs::Tfrm_bbjs(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_bbjs"_s);
    setWindowTitle(u"报盘数据拷贝"_s);
    auto *outer = new QVBoxLayout(this);
    folder = new ParadoxFolderPanel(this);
    outer->addWidget(folder, 1);

    auto *unit = new QFormLayout;
    dwbm = ui::NamedLineEdit("dwbm", this);
    dwname = ui::NamedLineEdit("dwname", this);
    updwdm = ui::NamedLineEdit("updwdm", this);
    for (QLineEdit *e : {dwbm, dwname, updwdm})
        e->setEnabled(false);
    unit->addRow(u"单  位  代  码："_s, dwbm);
    unit->addRow(u"单  位  名  称："_s, dwname);
    unit->addRow(u"上级单位代码："_s, updwdm);
    outer->addLayout(unit);

    Panel1 = new ProgressPanel(this);
    outer->addWidget(Panel1);

    auto *buttons = new QHBoxLayout;
    Button1 = ui::CommandButton(u"Button1"_s, u"确定存放路径"_s, this);
    Button2 = ui::CommandButton(u"Button2"_s, u"接 收 数 据"_s, this);
    Button3 = ui::CommandButton(u"Button3"_s, u"退   出"_s, this);
    Button2->setEnabled(false);
    buttons->addStretch(1);
    for (QPushButton *b : {Button1, Button2, Button3})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] { readDeliveredUnit(); });
    connect(Button2, &QPushButton::clicked, this, [this] { receiveTables(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    // another folder must be confirmed again
    connect(folder, &ParadoxFolderPanel::folderChosen, this, [this] { Button2->setEnabled(false); });
}

void Tfrm_bbjs::readDeliveredUnit()
{
    // Cleared before the read, so that a failed one leaves neither the earlier unit's texts nor an
    // enabled receive button behind.
    for (QLineEdit *e : {dwbm, dwname, updwdm})
        e->clear();
    Button2->setEnabled(false);
    DeliveredUnit unit;
    if (!run([&] { unit = ReadDeliveredUnit(folder->folder()); }))
        return;
    dwbm->setText(unit.code);
    dwname->setText(unit.name);
    updwdm->setText(unit.upperCode);
    Button2->setEnabled(true);
}

bool Tfrm_bbjs::receiveTables()
{
    const DeliveredUnit unit{dwbm->text().trimmed(), dwname->text(), updwdm->text()};
    Panel1->start(u"正在进行数据拷贝，请稍候..."_s);
    ReceiveResult result;
    const bool done = run(
        [&] { result = ReceiveDeliveredTables(db(), unitScopeOfVisibleUnits(), folder->folder(), unit, Panel1->reporter()); });
    // Runs after a failure too, so the panel does not stay in its started state.
    Panel1->finish();
    if (!done) {
        // After a failure with a known unit the button stays enabled and the receive can be
        // repeated; without a code the folder has to be read first.
        if (unit.code.isEmpty())
            Button2->setEnabled(false);
        return false;
    }
    QString text = u"已接收%1的上报数据，共%2行。"_s.arg(unit.name).arg(result.rows);
    // Tables absent from the folder do not fail the receive; their names follow the row count in
    // the message.
    if (!result.missing.isEmpty())
        text += u"\n文件夹中没有以下数据表：%1"_s.arg(result.missing.join(u"、"_s));
    inform(text);
    return true;
}

}  // namespace quorin::transfer

#include "moc_Frm_bbjs.cpp"
