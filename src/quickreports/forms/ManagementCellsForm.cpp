#include "quickreports/forms/ManagementCellsForm.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/util/CurrentPeriod.h"
#include "quickreports/logic/ManagementStatistics.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

ManagementCellsForm::ManagementCellsForm(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent) {}

ManagementCellsForm::~ManagementCellsForm()
{
    // the cells lose the focus while the window goes: no sum then
    for (QLineEdit *edit : Edits)
        edit->removeEventFilter(this);
}

QBoxLayout *ManagementCellsForm::buildCells()
{
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(ui::HeadingLabel(u"国有资产管理信息统计表"_s, this));
    auto *period = new QHBoxLayout;
    stratdate = ui::NamedDateInput("stratdate", this, u"开始日期"_s);
    enddate = ui::NamedDateInput("enddate", this, u"截止日期"_s);
    stratdate->setDate(YearStart());
    enddate->setDate(YearEnd());
    bindField(u"stratdate"_s, stratdate);
    bindField(u"enddate"_s, enddate);
    period->addStretch(1);
    period->addWidget(new QLabel(u"从"_s, this));
    period->addWidget(stratdate);
    period->addWidget(new QLabel(u"至"_s, this));
    period->addWidget(enddate);
    period->addStretch(1);
    outer->addLayout(period);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"ScrollBox1"_s);
    scroll->setWidgetResizable(true);
    auto *sheet = new QWidget(scroll);
    auto *blocks = new QHBoxLayout(sheet);
    // digits, a sign and a decimal point only
    auto *keys = new QRegularExpressionValidator(QRegularExpression(u"[-0-9.]*"_s), this);
    for (int n = 1; n <= kManagementCells; ++n) {
        auto *edit = new QLineEdit(u"0"_s, sheet);
        edit->setObjectName(u"Edit%1"_s.arg(n));
        edit->setValidator(keys);
        edit->setAlignment(Qt::AlignRight);
        edit->installEventFilter(this);
        bindField(u"Edit%1"_s.arg(n), edit);
        Edits << edit;
    }
    const auto block = [&](const QString &title, const QStringList &heads, const QList<ManagementRow> &rows,
                           bool grouped, const QString &note) {
        auto *box = new QVBoxLayout;
        auto *caption = new QLabel(title, sheet);
        caption->setAlignment(Qt::AlignCenter);
        QFont font = caption->font();
        font.setBold(true);
        caption->setFont(font);
        box->addWidget(caption);
        auto *grid = new QGridLayout;
        grid->setSpacing(1);
        const int first = grouped ? 2 : 1;
        grid->addWidget(new QLabel(u"项目"_s, sheet), 0, 0, 1, first);
        grid->addWidget(new QLabel(heads.at(0), sheet), 0, first);
        grid->addWidget(new QLabel(heads.at(1), sheet), 0, first + 1);
        int row = 1;
        for (const ManagementRow &r : rows) {
            if (grouped)
                grid->addWidget(new QLabel(r.group, sheet), row, 0);
            grid->addWidget(new QLabel(r.caption, sheet), row, first - 1);
            grid->addWidget(Edits.at(r.first - 1), row, first);
            grid->addWidget(Edits.at(r.second - 1), row, first + 1);
            ++row;
        }
        box->addLayout(grid);
        if (!note.isEmpty()) {
            auto *label = new QLabel(note, sheet);
            label->setWordWrap(true);
            box->addWidget(label);
        }
        box->addStretch(1);
        blocks->addLayout(box, 1);
    };
    const QList<ManagementRow> disposals = ManagementDisposalRows();
    block(u"国有资产存量情况"_s, {u"年初数（万元）"_s, u"年末数（万元）"_s}, ManagementStockRows(), false,
          u"备注:根据《国有资产年度统计报告制度》和《岭东省直行政事业单位国有资产管理暂行办法》有关规定,"
          "省直行政事业单位国有资产统计报告工作每年进行一次,故国有资产存量以年度数反映。"_s);
    block(u"资产处置工作情况"_s, {u"本月数"_s, u"累计数"_s}, disposals.mid(0, 14), true, {});
    block(u" "_s, {u"本月数"_s, u"累计数"_s}, disposals.mid(14), true, {});
    scroll->setWidget(sheet);
    outer->addWidget(scroll, 1);
    return outer;
}

QStringList ManagementCellsForm::cellTexts() const
{
    QStringList texts;
    for (const QLineEdit *e : Edits)
        texts << e->text();
    return texts;
}

void ManagementCellsForm::setCellTexts(const QStringList &texts)
{
    for (int i = 0; i < Edits.size(); ++i)
        Edits.at(i)->setText(texts.value(i));
}

void ManagementCellsForm::ClearCells()
{
    setCellTexts(ClearedManagementCells());
}

bool ManagementCellsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const int index = Edits.indexOf(qobject_cast<QLineEdit *>(watched));
        if (index >= 0)
            cellLeft(index + 1);
    }
    return ui::Form::eventFilter(watched, event);
}

void ManagementCellsForm::cellLeft(int cell)
{
    QStringList texts = cellTexts();
    if (SumManagementCells(texts, cell))
        setCellTexts(texts);
}

bool ManagementCellsForm::previewCells(const QString &unitName)
{
    const report::LaidOutDocument page =
        ManagementDocument(cellTexts(), ui::DateText(stratdate), ui::DateText(enddate), unitName);
    preview(page, true);
    return true;
}

}  // namespace quorin::quickreports

#include "moc_ManagementCellsForm.cpp"
