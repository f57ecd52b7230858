/*
 * Offers one check box per entry of ReportCopies() and copies the ticked entries into the chosen
 * folder. The constructor builds the boxes from that list, and copyData walks the same list by
 * index to find the ticked entries, so the two must keep the same order and length. The copy
 * itself runs inside run(), with its progress shown in the panel.
 */
#include "transfer/forms/Frm_copy.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "transfer/forms/ParadoxFolderPanel.h"
#include "transfer/forms/TransferProgress.h"
#include "transfer/logic/ParadoxTransfers.h"
#include "ui/commands/Prompt.h"
#include "ui/forms/Widgets.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

TFrm_copy::TFrm_copy(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_copy"_s);
    setWindowTitle(u"上交报表数据拷贝"_s);
    auto *outer = new QVBoxLayout(this);
    auto *note = new QLabel(u"注意：在拷贝报表之前，请在各统计模块中作相同时间段的统计。"_s, this);
    note->setWordWrap(true);
    outer->addWidget(note);
    outer->addWidget(new QLabel(u"选择目标盘："_s, this));
    folder = new ParadoxFolderPanel(this);
    outer->addWidget(folder, 1);

    auto *chosen = new QGroupBox(u"选择拷贝数据："_s, this);
    auto *grid = new QGridLayout(chosen);
    int i = 0;
    for (const ReportCopy &copy : ReportCopies()) {
        QCheckBox *box = ui::NamedCheckBox(copy.box.toLatin1().constData(), copy.caption, chosen);
        // Three boxes to a row: the fifth, i = 4, goes to row 1, column 1.
        grid->addWidget(box, i / 3, i % 3);
        boxes << box;
        ++i;
    }
    outer->addWidget(chosen);

    Panel1 = new ProgressPanel(this);
    outer->addWidget(Panel1);

    auto *buttons = new QHBoxLayout;
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"拷贝"_s, this);
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"退出"_s, this);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    outer->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { copyData(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFrm_copy::copyData()
{
    if (!confirm(ui::Question::Change, u"注意：此操作,目标盘中相同的文件将被覆盖。\r\r      要进行拷贝吗？"_s))
        return false;
    QList<ReportCopy> chosen;
    const QList<ReportCopy> all = ReportCopies();
    // With no box ticked, chosen stays empty and is passed on as it is.
    for (int i = 0; i < all.size(); ++i)
        if (boxes[i]->isChecked())
            chosen << all[i];
    Panel1->start(u"正在进行数据拷贝，请稍候..."_s);
    const bool done =
        run([&] { AsTransferError([&] { CopyReportTables(db(), unitScope(), folder->folder(), chosen, Panel1->reporter()); }); });
    Panel1->finish();
    // Refreshed after a failure as well, when some tables may already have been written.
    folder->refresh();
    return done;
}

}  // namespace quorin::transfer

#include "moc_Frm_copy.cpp"
