/*
 * Shows the book check table of one date in a grid of fixed rows and supplies it as a printable
 * document. compute() has the table worked out in the database, keeps it in m_table and its date
 * in m_date, and fills the grid. tableDocument() reads those two and not the date input, so
 * changing the input after computing does not put a wrong date on the print.
 */
#include "assets/books/forms/Frm_tsqc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>

#include "assets/books/logic/BookCheckTable.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

TFrm_tsqc::TFrm_tsqc(const ui::FormContext &context, QWidget *parent) : assets::CheckTableForm(context, parent)
{
    setObjectName(u"Frm_tsqc"_s);
    setWindowTitle(u"图书资料清查统计"_s);
    startdate = ui::NamedDateInput("startdate", this, u"清查时间"_s);
    startdate->setDate(QDate::currentDate());
    // The thirteen column captions have to follow the order of BookCheckRow::figures(), since
    // compute() writes the figures by position.
    buildTable(u"图 书 资 料 清 查 情 况 表"_s,
               [this](QHBoxLayout *row) {
                   row->addWidget(new QLabel(u"清查时间："_s, this));
                   row->addWidget(startdate);
               },
               BookCheckRowLabels(),
               {u"清查结果数\n数量"_s, u"清查结果数\n金额"_s, u"帐面数合计\n数量"_s, u"帐面数合计\n金额"_s,
                u"有帐有物数\n数量"_s, u"有帐有物数\n金额"_s, u"有帐无物数\n数量"_s, u"有帐无物数\n金额"_s,
                u"有物无帐数\n数量"_s, u"有物无帐数\n金额"_s, u"财务决算\n金额"_s, u"差额\n增加"_s, u"差额\n减少"_s});
    bindField(u"startdate"_s, startdate);
    resize(1150, 560);
}

bool TFrm_tsqc::compute()
{
    const QString date = ui::DateText(startdate);
    QList<BookCheckRow> rows;
    {
        // A failed run returns before the grid and m_date are touched.
        ui::TjfmNotice notice(u"正在生成图书资料清查表"_s, this);
        // the table covers every unit the operator may see
        if (!run([&] { rows = RunBookCheckTable(db(), session(), unitScopeOfVisibleUnits(), date, m_table); }))
            return false;
    }
    // the rows as stored, from the grid's first row on (the categories of the check, then the totals)
    clearGrid();
    // Both bounds matter: with 10 results and 12 grid rows, rows 0 to 9 are filled and two stay
    // cleared, while results beyond the last grid row are not shown.
    for (int r = 0; r < rows.size() && r < SGrid1->rowCount(); ++r) {
        QStringList texts;
        for (double figure : rows.at(r).figures())
            texts << NumberText(figure);
        setGridRow(r, texts);
    }
    m_date = date;
    return true;
}

report::LaidOutDocument TFrm_tsqc::tableDocument() const
{
    return BookCheckDocument(db(), m_table, m_date, session().CurUnitCode);
}

}  // namespace quorin::books

#include "moc_Frm_tsqc.cpp"
