/*
 * Lists operating-use contracts by kind and closing date and turns the listed rows into a report.
 * count() is what fills the list; it also keeps the date it used in m_countedDate. Preview and
 * print build the same document from those two, without asking the database again. Both buttons
 * are open only while the last count succeeded and found rows.
 */
#include "leases/forms/Tfrm_fzjbb.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "leases/forms/RowList.h"
#include "leases/logic/OperatingContracts.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

Tfrm_fzjbb::Tfrm_fzjbb(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_fzjbb"_s);
    setWindowTitle(u"效益追踪管理"_s);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(ui::HeadingLabel(u"非转经资产统计表"_s, this));

    auto *criteria = new QHBoxLayout;
    // The extra entry in front lets the clerk count without picking a kind. As the box cannot be
    // edited, no other text can reach the statistics.
    cbstate = ui::NamedComboBox("cbstate", this, QStringList{QString()} + OperatingUseKinds());
    cbstate->setEditable(false);
    enddate = ui::NamedDateInput("enddate", this, u"截止时间"_s);
    btnCount = ui::CommandButton(u"btnCount"_s, u"统计"_s, this);
    btnPreview = ui::CommandButton(u"btnPreview"_s, u"预览"_s, this);
    btnPrint = ui::CommandButton(u"btnPrint"_s, u"打印"_s, this);
    btnExit = ui::CommandButton(u"btnExit"_s, u"退出(&X)"_s, this);
    criteria->addWidget(new QLabel(u"类型"_s, this));
    criteria->addWidget(cbstate);
    criteria->addWidget(new QLabel(u"截止时间"_s, this));
    criteria->addWidget(enddate);
    for (QPushButton *button : {btnCount, btnPreview, btnPrint, btnExit})
        criteria->addWidget(button);
    criteria->addStretch(1);
    outer->addLayout(criteria);
    btnPreview->setEnabled(false);
    btnPrint->setEnabled(false);

    m_list = new RowList("DBGrid1",
                         {{u"name"_s, u"资产名称"_s},      {u"code"_s, u"资产编号"_s},      {u"hdh"_s, u"合同号"_s},
                          {u"zlf"_s, u"转让方"_s},         {u"optiondate"_s, u"登记时间"_s}, {u"jbr"_s, u"经管人"_s},
                          {u"startdate"_s, u"起始时间"_s}, {u"enddate"_s, u"终止时间"_s},   {u"state"_s, u"类型"_s},
                          {u"mysy"_s, u"每月收益"_s},      {u"zsy"_s, u"总收益"_s},         {u"pgje"_s, u"合同金额"_s},
                          {u"lxwh"_s, u"立项批准文号"_s},  {u"abstract1"_s, u"摘要"_s}},
                         this);
    DBGrid1 = m_list->grid();
    outer->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);

    // Replaces a date chosen earlier each time the form comes up again; the listed rows and
    // m_countedDate are not touched.
    ui::RefreshWhenShownOrActivated(this, [this] { enddate->setDate(QDate::currentDate()); });
    connect(btnCount, &QPushButton::clicked, this, [this] { count(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { previewReport(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { printReport(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

// Stands here because RowList is only declared in the header and delete needs its full definition.
Tfrm_fzjbb::~Tfrm_fzjbb()
{
    delete m_list;
}

bool Tfrm_fzjbb::count()
{
    QList<QVariantMap> rows;
    // Read once, so the date queried and the date kept for the report are the same text.
    const QString date = enddate->dateText();
    const bool done =
        run([&] { rows = OperatingContractStatistics(db(), unitScope(), cbstate->currentText(), date); });
    // List and date change together. After a failure both keep the values of the previous count
    // and still belong to each other.
    if (done) {
        m_list->show(rows);
        m_countedDate = date;
    }
    // A count that succeeds with 0 rows returns true, yet leaves both buttons shut as there is
    // nothing to print.
    btnPreview->setEnabled(done && !rows.isEmpty());
    btnPrint->setEnabled(done && !rows.isEmpty());
    return done;
}

// Uses the counted date and not the date box: if the box moves on a day after counting, the report
// still carries the date its rows were selected by.
void Tfrm_fzjbb::previewReport()
{
    preview(OperatingContractsDocument(m_list->listed(), m_countedDate));
}

void Tfrm_fzjbb::printReport()
{
    print(OperatingContractsDocument(m_list->listed(), m_countedDate));
}

}  // namespace quorin::leases

#include "moc_Tfrm_fzjbb.cpp"
