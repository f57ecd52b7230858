#include "assets/buildings/forms/Frm_fwdxcx.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "assets/buildings/forms/QueryFormSupport.h"
#include "core/data/Units.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::buildings {

namespace {

const QString kFwdxcxTitle = QStringLiteral("房屋及构筑物单项查询");

}  // namespace

TFrm_fwdxcx::TFrm_fwdxcx(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_fwdxcx"));
    setWindowTitle(kFwdxcxTitle);
    build();
    ui::RefreshWhenShownOrActivated(this, [this] { refillLists(); });
}

void TFrm_fwdxcx::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *criteria = new QGridLayout;
    code = ui::NamedLineEdit("code", this);
    ename = ui::NamedLineEdit("ename", this);
    use = ui::NamedChoiceBox("use", this);
    office = ui::NamedChoiceBox("office", this);
    voucher = ui::NamedLineEdit("voucher", this);
    optiondate = ui::NamedLineEdit("optiondate", this);
    m_inputs = {code, ename, use, office, voucher, optiondate};
    const QStringList captions{QStringLiteral("编  号："),   QStringLiteral("名  称："), QStringLiteral("用  途："),
                               QStringLiteral("使用部门："), QStringLiteral("凭 证 号："), QStringLiteral("登记日期：")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new QRadioButton(captions.at(i), this);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        radio->installEventFilter(this);
        radios << radio;
        // two criteria to a line
        criteria->addWidget(radio, i / 2, (i % 2) * 2);
        criteria->addWidget(m_inputs.at(i), i / 2, (i % 2) * 2 + 1);
        connect(radio, &QRadioButton::clicked, this, [this, i] { chooseCriterion(i); });
    }
    outer->addLayout(criteria);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ui::SqlGridModel(DBGrid1);
    SetHouseListCaptions(m_model);
    m_model->setCaptions({{QStringLiteral("code"), QStringLiteral("编号")},
                          {QStringLiteral("name"), QStringLiteral("名称")},
                          {QStringLiteral("structure"), QStringLiteral("结构")},
                          {QStringLiteral("housecard"), QStringLiteral("房产证号/建置宗地")},
                          {QStringLiteral("total"), QStringLiteral("总造价")},
                          {QStringLiteral("field1"), QStringLiteral("二级单位")}});
    DBGrid1->setModel(m_model);
    outer->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *previewButton = ui::CommandButton(QStringLiteral("SpeedButton1"), QStringLiteral("预览"), this);
    QPushButton *printButton = ui::CommandButton(QStringLiteral("SpeedButton2"), QStringLiteral("打印"), this);
    QPushButton *exitButton = ui::CommandButton(QStringLiteral("SpeedButton3"), QStringLiteral("退出"), this);
    for (QPushButton *b : {previewButton, printButton, exitButton})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    StB_sbgl = new QStatusBar(this);
    StB_sbgl->setObjectName(QStringLiteral("StB_sbgl"));
    StB_sbgl->setSizeGripEnabled(false);
    outer->addWidget(StB_sbgl);

    for (QLineEdit *edit : {code, ename, voucher, optiondate})
        connect(edit, &QLineEdit::returnPressed, this, &TFrm_fwdxcx::search);
    for (QComboBox *box : {use, office}) {
        connect(box, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (!m_refilling && index >= 0)
                search();
        });
    }
    connect(previewButton, &QPushButton::clicked, this, &TFrm_fwdxcx::previewList);
    connect(printButton, &QPushButton::clicked, this, &TFrm_fwdxcx::printList);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::close);

    radios.first()->setChecked(true);
    for (int i = 1; i < m_inputs.size(); ++i)
        m_inputs.at(i)->setEnabled(false);
}

void TFrm_fwdxcx::refillLists()
{
    // refilling clears the choice shown; it starts no search
    m_refilling = true;
    run([this] {
        ui::FillChooser(office, QueryDepartmentEntries(data()));
        ui::FillChooser(use, QueryCodeListNames(data(), QStringLiteral("Q_s_fwyc")));
    });
    office->setCurrentIndex(-1);
    use->setCurrentIndex(-1);
    m_refilling = false;
}

void TFrm_fwdxcx::chooseCriterion(int index)
{
    for (int i = 0; i < m_inputs.size(); ++i)
        m_inputs.at(i)->setEnabled(i == index);
    m_inputs.at(index)->setFocus();
}

bool TFrm_fwdxcx::eventFilter(QObject *watched, QEvent *event)
{
    // entering a criterion empties the list; the status bar keeps the last totals
    if (event->type() == QEvent::FocusIn && radios.contains(qobject_cast<QRadioButton *>(watched)))
        m_model->close();
    return ui::Form::eventFilter(watched, event);
}

HouseCriterion TFrm_fwdxcx::criterion() const
{
    for (int i = 0; i < radios.size(); ++i) {
        if (radios.at(i)->isChecked())
            return HouseCriterion(i);
    }
    return HouseCriterion::Code;
}

QString TFrm_fwdxcx::inputText(int index) const
{
    QWidget *input = m_inputs.at(index);
    if (auto *edit = qobject_cast<QLineEdit *>(input))
        return edit->text();
    return static_cast<QComboBox *>(input)->currentText();
}

HouseQuerySelection TFrm_fwdxcx::selection() const
{
    const HouseCriterion chosen = criterion();
    return {chosen, inputText(int(chosen))};
}

bool TFrm_fwdxcx::search()
{
    const HouseQuerySelection chosen = selection();
    return run([&] {
        const ListQuery cards = HouseSingleQueryCards(session(), unitScopeOfVisibleUnits(), chosen);
        m_model->setQuery(db(), cards.sql, cards.params);
        m_listed = chosen;
        StB_sbgl->showMessage(HouseQueryStatusText(HouseSingleQueryTotals(db(), session(), unitScopeOfVisibleUnits(), chosen)));
    });
}

bool TFrm_fwdxcx::isListOpen() const
{
    return m_model->isOpen();
}

int TFrm_fwdxcx::rowCount() const
{
    return isListOpen() ? m_model->totalRowCount() : 0;
}

bool TFrm_fwdxcx::listHasRows() const
{
    return rowCount() > 0;
}

void TFrm_fwdxcx::refreshUnitLabel()
{
    // an unnamed unit keeps the label read before
    const QString label = PrintedUnitLine(db());
    if (!label.isEmpty())
        m_unitLabel = label;
}

bool TFrm_fwdxcx::previewList()
{
    refreshUnitLabel();
    if (!listHasRows())
        return false;
    return run([&] { preview(HouseSingleQueryDocument(db(), session(), unitScopeOfVisibleUnits(), m_listed, {}, m_unitLabel)); });
}

bool TFrm_fwdxcx::printList()
{
    refreshUnitLabel();
    if (!listHasRows())
        return false;
    // the rows are the listed ones; the condition line reads the input as it stands now
    report::LaidOutDocument document;
    if (!run([&] {
            document =
                HouseSingleQueryDocument(db(), session(), unitScopeOfVisibleUnits(), m_listed, HouseQueryConditionLine(selection()), m_unitLabel);
        }))
        return false;
    return print(document);
}

}  // namespace quorin::buildings
