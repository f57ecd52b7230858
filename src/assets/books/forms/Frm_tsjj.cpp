#include "assets/books/forms/Frm_tsjj.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "assets/books/forms/BookTableForm.h"
#include "assets/books/logic/BookChangeTable.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

QStringList changeCaptions()
{
    QStringList captions{u"期初数\n数量"_s, u"期初数\n金额"_s};
    for (const QString &part : {u"增加小计"_s, u"新购"_s, u"增加其他"_s, u"减少小计"_s, u"报废"_s, u"报损(丢失)"_s,
                                u"减少其他"_s, u"期末数"_s})
        captions << part + u"\n数量"_s << part + u"\n金额"_s;
    return captions;
}

// The cells as the table shows them: quantities whole, the amounts read from the cards in their
// shortest form, the subtotals, closing figures and the totals row with two decimals.
QStringList cellTexts(const BookChangeRow &row, bool totalsRow)
{
    static const QList<int> derivedAmounts{3, 9, 17};
    const QList<double> figures = row.figures();
    QStringList texts;
    for (int i = 0; i < figures.size(); ++i) {
        if (i % 2 == 0)
            texts << QString::number(qRound64(figures.at(i)));
        else if (totalsRow || derivedAmounts.contains(i))
            texts << QString::number(figures.at(i), 'f', 2);
        else
            texts << NumberText(figures.at(i));
    }
    return texts;
}

}  // namespace

TFrm_tsjj::TFrm_tsjj(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_tsjj"_s);
    setWindowTitle(u"图书资料增减统计"_s);
    build();
}

TFrm_tsjj::~TFrm_tsjj()
{
    DropScratchRun(db(), m_table);
}

void TFrm_tsjj::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(BookTableBanner(u"图 书 资 料 增 减 情 况 表"_s, this));

    auto *top = new QHBoxLayout;
    startdate = ui::NamedDateInput("startdate", this, u"起始时间"_s);
    enddate = ui::NamedDateInput("enddate", this, u"终止时间"_s);
    // the year so far
    const QDate today = QDate::currentDate();
    startdate->setDate(QDate(today.year(), 1, 1));
    enddate->setDate(today);
    top->addWidget(new QLabel(u"起始时间:"_s, this));
    top->addWidget(startdate);
    top->addWidget(new QLabel(u"终止时间："_s, this));
    top->addWidget(enddate);
    top->addStretch(1);
    Ed_user = AddTabulatorField(top, session().CurUserName, this);
    outer->addLayout(top);

    SGrid1 = BookFiguresGrid(BookChangeRowLabels(), changeCaptions(), this);
    outer->addWidget(SGrid1, 1);

    auto *bottom = new QHBoxLayout;
    const BookTableButtons buttons = AddBookTableButtons(bottom, this);
    outer->addLayout(bottom);

    bindField(u"startdate"_s, startdate);
    bindField(u"enddate"_s, enddate);
    connect(buttons.clear, &QPushButton::clicked, this, &TFrm_tsjj::clearGrid);
    connect(buttons.compute, &QPushButton::clicked, this, &TFrm_tsjj::compute);
    connect(buttons.previewButton, &QPushButton::clicked, this, &TFrm_tsjj::previewTable);
    connect(buttons.printButton, &QPushButton::clicked, this, &TFrm_tsjj::printTable);
    connect(buttons.exit, &QPushButton::clicked, this, &QDialog::close);
    resize(1200, 560);
}

void TFrm_tsjj::changeEvent(QEvent *event)
{
    ui::Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Ed_user->setText(session().CurUserName);
}

void TFrm_tsjj::clearGrid()
{
    ClearFiguresGrid(SGrid1);
}

bool TFrm_tsjj::compute()
{
    const QString start = ui::DateText(startdate);
    const QString end = ui::DateText(enddate);
    QList<BookChangeRow> rows;
    {
        ui::TjfmNotice notice(u"正在生成图书资料增减表"_s, this);
        // the table covers every unit the operator may see
        if (!run([&] { rows = RunBookChangeTable(db(), session(), unitScopeOfVisibleUnits(), start, end, m_table); }))
            return false;
    }
    for (int r = 0; r < rows.size() && r < SGrid1->rowCount(); ++r)
        SetGridRow(SGrid1, r, cellTexts(rows.at(r), r == rows.size() - 1));
    m_start = start;
    m_end = end;
    return true;
}

bool TFrm_tsjj::previewTable()
{
    if (m_table.isEmpty())
        return false;
    bool shown = false;
    run([&] {
        const report::LaidOutDocument document = BookChangeDocument(db(), m_table, m_start, m_end);
        if (document.pageCount() > 0) {
            preview(document);
            shown = true;
        }
    });
    return shown;
}

bool TFrm_tsjj::printTable()
{
    if (m_table.isEmpty())
        return false;
    bool printed = false;
    run([&] {
        const report::LaidOutDocument document = BookChangeDocument(db(), m_table, m_start, m_end);
        if (document.pageCount() > 0)
            printed = print(document);
    });
    return printed;
}

}  // namespace quorin::books
