#include "assets/books/forms/Frm_tsqc.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "assets/books/forms/BookTableForm.h"
#include "assets/books/logic/BookCheckTable.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

QStringList checkCaptions()
{
    return {u"清查结果数\n数量"_s, u"清查结果数\n金额"_s, u"帐面数合计\n数量"_s, u"帐面数合计\n金额"_s,
            u"有帐有物数\n数量"_s, u"有帐有物数\n金额"_s, u"有帐无物数\n数量"_s, u"有帐无物数\n金额"_s,
            u"有物无帐数\n数量"_s, u"有物无帐数\n金额"_s, u"财务决算\n金额"_s,   u"差额\n增加"_s,
            u"差额\n减少"_s};
}

}  // namespace

TFrm_tsqc::TFrm_tsqc(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_tsqc"_s);
    setWindowTitle(u"图书资料清查统计"_s);
    build();
}

TFrm_tsqc::~TFrm_tsqc()
{
    DropScratchRun(db(), m_table);
}

void TFrm_tsqc::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(BookTableBanner(u"图 书 资 料 清 查 情 况 表"_s, this));

    auto *top = new QHBoxLayout;
    startdate = ui::NamedDateInput("startdate", this, u"清查时间"_s);
    startdate->setDate(QDate::currentDate());
    top->addWidget(new QLabel(u"清查时间："_s, this));
    top->addWidget(startdate);
    top->addStretch(1);
    Ed_user = AddTabulatorField(top, session().CurUserName, this);
    outer->addLayout(top);

    SGrid1 = BookFiguresGrid(BookCheckRowLabels(), checkCaptions(), this);
    outer->addWidget(SGrid1, 1);

    auto *bottom = new QHBoxLayout;
    const BookTableButtons buttons = AddBookTableButtons(bottom, this);
    outer->addLayout(bottom);

    bindField(u"startdate"_s, startdate);
    connect(buttons.clear, &QPushButton::clicked, this, &TFrm_tsqc::clearGrid);
    connect(buttons.compute, &QPushButton::clicked, this, &TFrm_tsqc::compute);
    connect(buttons.previewButton, &QPushButton::clicked, this, &TFrm_tsqc::previewTable);
    connect(buttons.printButton, &QPushButton::clicked, this, &TFrm_tsqc::printTable);
    connect(buttons.exit, &QPushButton::clicked, this, &QDialog::close);
    resize(1150, 560);
}

void TFrm_tsqc::changeEvent(QEvent *event)
{
    ui::Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Ed_user->setText(session().CurUserName);
}

void TFrm_tsqc::clearGrid()
{
    ClearFiguresGrid(SGrid1);
}

bool TFrm_tsqc::compute()
{
    const QString date = ui::DateText(startdate);
    QList<BookCheckRow> rows;
    {
        ui::TjfmNotice notice(u"正在生成图书资料清查表"_s, this);
        // the table covers every unit the operator may see
        if (!run([&] { rows = RunBookCheckTable(db(), session(), unitScopeOfVisibleUnits(), date, m_table); }))
            return false;
    }
    // the rows as stored, from the grid's first row on (the categories of the check, then the totals)
    ClearFiguresGrid(SGrid1);
    for (int r = 0; r < rows.size() && r < SGrid1->rowCount(); ++r) {
        QStringList texts;
        for (double figure : rows.at(r).figures())
            texts << NumberText(figure);
        SetGridRow(SGrid1, r, texts);
    }
    m_date = date;
    return true;
}

bool TFrm_tsqc::previewTable()
{
    if (m_table.isEmpty())
        return false;
    bool shown = false;
    run([&] {
        const report::LaidOutDocument document = BookCheckDocument(db(), m_table, m_date);
        if (document.pageCount() > 0) {
            preview(document);
            shown = true;
        }
    });
    return shown;
}

bool TFrm_tsqc::printTable()
{
    if (m_table.isEmpty())
        return false;
    bool printed = false;
    run([&] {
        const report::LaidOutDocument document = BookCheckDocument(db(), m_table, m_date);
        if (document.pageCount() > 0)
            printed = print(document);
    });
    return printed;
}

}  // namespace quorin::books
