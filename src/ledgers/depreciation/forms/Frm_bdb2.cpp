#include "ledgers/depreciation/forms/Frm_bdb2.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ledgers/depreciation/logic/DepreciationTable.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

TFrm_bdb2::TFrm_bdb2(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_bdb2"_s);
    setWindowTitle(u"固定资产变动情况表"_s);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *caption = new QLabel(u"固定资产变动情况表"_s, this);
    caption->setObjectName(u"Panel1"_s);
    top->addWidget(caption);
    auto *periodLabel = new QLabel(u"会计期间:"_s, this);
    periodLabel->setObjectName(u"Label5"_s);
    tjsj = ui::NamedChoiceBox("tjsj", this);
    periodLabel->setBuddy(tjsj);
    top->addWidget(periodLabel);
    top->addWidget(tjsj, 1);
    outer->addLayout(top);

    DBGridEh1 = new ui::DataGrid(this);
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    m_model = new ui::SqlGridModel(DBGridEh1);
    const QStringList captions{u"类别"_s,           u"编号"_s,           u"名称"_s,           u"原值|期初余额"_s,
                               u"原值|借方"_s,      u"原值|贷方"_s,      u"原值|期末余额"_s, u"累计折旧|期初余额"_s,
                               u"累计折旧|借方"_s,  u"累计折旧|贷方"_s,  u"累计折旧|期末余额"_s, u"净值|期初净值"_s,
                               u"净值|期末净值"_s};
    const QStringList fields = ChangeTableColumns();
    for (int i = 0; i < fields.size(); ++i)
        m_model->setCaption(fields.at(i), captions.at(i));
    DBGridEh1->setModel(m_model);
    outer->addWidget(DBGridEh1, 1);
    setMainList(DBGridEh1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    BitBtn5 = ui::CommandButton(u"BitBtn5"_s, u"统计(&T)"_s, this);
    BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"打印(&P)"_s, this);
    BitBtn3->setEnabled(false);
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"退出(&X)"_s, this);
    for (QPushButton *b : {BitBtn5, BitBtn3, BitBtn1})
        bottom->addWidget(b);
    outer->addLayout(bottom);

    bindField(u"tjsj"_s, tjsj);
    connect(BitBtn5, &QPushButton::clicked, this, &TFrm_bdb2::BitBtn5Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrm_bdb2::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);

    QStringList periods;
    if (run([&] { periods = DepreciationPeriods(db(), unitScopeOfVisibleUnits()); }))
        ui::FillChooser(tjsj, periods);
    tjsj->setCurrentIndex(-1);
    resize(1200, 640);
}

TFrm_bdb2::~TFrm_bdb2()
{
    DropScratchRun(db(), m_run);
}

bool TFrm_bdb2::BitBtn5Click()
{
    return run([&] {
        m_run = ComputeChangeTable(db(), session(), unitScopeOfVisibleUnits(), tjsj->currentText(), m_run);
        const ListQuery list = RunRowsList(m_run, ChangeTableColumns());
        m_model->setQuery(db(), list.sql, list.params);
        DBGridEh1->setColumnVisible(u"dwbm"_s, false);
        m_period = tjsj->currentText();
        BitBtn3->setEnabled(true);
    });
}

bool TFrm_bdb2::BitBtn3Click()
{
    if (m_run.isEmpty())
        return false;
    return ui::PrintDBGridEhEx(DBGridEh1, u"固定资产变动情况表"_s, u"会计期间:"_s + m_period, 10, 10, {}, u"横打"_s, {},
                               previewHandler());
}

}  // namespace quorin::ledgers

#include "moc_Frm_bdb2.cpp"
