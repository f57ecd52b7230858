#include "assets/equipment/forms/Frm_yqk.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assets/equipment/logic/Lookups.h"
#include "core/ui/forms/Widgets.h"
#include "assets/equipment/forms/YqkPrints.h"
#include "core/data/DataModule.h"
#include "core/data/Units.h"
#include "core/report/LayoutEngine.h"
#include "core/report/ReportData.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/grid/GridPrinting.h"
#include "core/ui/grid/SqlGridModel.h"
#include "core/ui/preview/Frmmypreview.h"

namespace quorin::equipment {

namespace {

const QString kYqkTitle = QStringLiteral("设备验收清单和卡片");
const QDate kAcceptanceFrom(1998, 1, 1);
// Every criterion lists only cards in use worth at least the threshold.
const QString kInUseFilter = QStringLiteral(" and sign='0' and price>=?");

// The grid's columns in order; the rest of the card's columns stay hidden.
const QList<QPair<QString, QString>> &gridColumns()
{
    static const QList<QPair<QString, QString>> columns{
        {QStringLiteral("fixtureno"), QStringLiteral("设备编号")}, {QStringLiteral("classifyno"), QStringLiteral("分类号")},
        {QStringLiteral("name"), QStringLiteral("设备名称")},      {QStringLiteral("office"), QStringLiteral("使用部门")},
        {QStringLiteral("num"), QStringLiteral("数量")},           {QStringLiteral("units"), QStringLiteral("计量单位")},
        {QStringLiteral("price"), QStringLiteral("单价")},         {QStringLiteral("optiondate"), QStringLiteral("登记日期")},
        {QStringLiteral("voucher"), QStringLiteral("凭证号")},     {QStringLiteral("invoice"), QStringLiteral("发票号")},
        {QStringLiteral("usedirection"), QStringLiteral("使用方向")}, {QStringLiteral("factory"), QStringLiteral("厂家")},
        {QStringLiteral("buydate"), QStringLiteral("购买日期")},   {QStringLiteral("state"), QStringLiteral("现状")},
        {QStringLiteral("username"), QStringLiteral("购置人")},    {QStringLiteral("account"), QStringLiteral("验收人")},
        {QStringLiteral("dutyman"), QStringLiteral("保管人")},     {QStringLiteral("optioner"), QStringLiteral("录入人")},
        {QStringLiteral("abstract"), QStringLiteral("摘要")},      {QStringLiteral("specify"), QStringLiteral("型号")},
        {QStringLiteral("specs"), QStringLiteral("规格")},         {QStringLiteral("class6"), QStringLiteral("对应6类")},
        {QStringLiteral("accountdate"), QStringLiteral("启用日期")},
    };
    return columns;
}

const QHash<QString, QString> &hiddenCaptions()
{
    static const QHash<QString, QString> captions{{QStringLiteral("code"), QStringLiteral("名称代号")},
                                                  {QStringLiteral("glclass"), QStringLiteral("管理级别")},
                                                  {QStringLiteral("officeno"), QStringLiteral("使用单位")},
                                                  {QStringLiteral("depotno"), QStringLiteral("仓库名称")}};
    return captions;
}

// The department code of the chooser's text as a prefix pattern: the text before the first ".",
// the unit's own code ("00000", or "0000" as typed) meaning every department.
QString departmentPattern(const QString &text)
{
    QString code = text.section(QLatin1Char('.'), 0, 0);
    if (code == QStringLiteral("0000") || code == QStringLiteral("00000"))
        code.clear();
    return code + QLatin1Char('%');
}

// The result's rows as the layouts read them, every row read first.
class ResultRows : public report::ReportData {
public:
    explicit ResultRows(ui::SqlGridModel *model) : m_model(model) { m_model->fetchAll(); }
    int rowCount() const override { return m_model->rowCount(); }
    QStringList columns() const override { return m_model->fields(); }
    QVariant value(int row, int column) const override { return m_model->rawValue(row, column); }
    using report::ReportData::value;

private:
    ui::SqlGridModel *m_model;
};

}  // namespace

TFrm_yqk::TFrm_yqk(TDataM1 &data, Session &session, QWidget *parent)
    : QDialog(parent), m_data(data), m_session(session)
{
    setObjectName(QStringLiteral("Frm_yqk"));
    setWindowTitle(kYqkTitle);
    m_prompts = ui::FormPrompts::standard();
    m_preview = [this](const report::LaidOutDocument &d) { ui::TFrmmypreview::showPreview(d, this); };
    build();
    setResultOpen(false);
}

void TFrm_yqk::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *criteria = new QGridLayout;
    auto radio = [this](const char *name, const QString &text) {
        auto *button = new QRadioButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("按登记时间"));
    RadioButton2 = radio("RadioButton2", QStringLiteral("按部门"));
    RadioButton3 = radio("RadioButton3", QStringLiteral("按分类号"));
    RadioButton4 = radio("RadioButton4", QStringLiteral("按设备编号"));
    RadioButton1->setChecked(true);
    startdate = ui::NamedDateEdit("startdate", this);
    enddate = ui::NamedDateEdit("enddate", this);
    startdate->setDate(kAcceptanceFrom);
    enddate->setDate(QDate::currentDate());
    office = ui::NamedComboBox("office", this);
    classifyno = ui::NamedLineEdit("classifyno", this);
    startfixno = ui::NamedLineEdit("startfixno", this);
    endfixno = ui::NamedLineEdit("endfixno", this);
    auto range = [this](QWidget *from, QWidget *to) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("从"), this));
        row->addWidget(from);
        row->addWidget(new QLabel(QStringLiteral("到"), this));
        row->addWidget(to);
        return row;
    };
    criteria->addWidget(RadioButton1, 0, 0);
    criteria->addLayout(range(startdate, enddate), 0, 1);
    criteria->addWidget(RadioButton2, 1, 0);
    criteria->addWidget(office, 1, 1);
    criteria->addWidget(RadioButton3, 2, 0);
    criteria->addWidget(classifyno, 2, 1);
    criteria->addWidget(RadioButton4, 3, 0);
    criteria->addLayout(range(startfixno, endfixno), 3, 1);
    outer->addLayout(criteria);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ui::SqlGridModel(DBGrid1);
    QHash<QString, QString> captions = hiddenCaptions();
    for (const auto &c : gridColumns())
        captions.insert(c.first, c.second);
    m_model->setCaptions(captions);
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    outer->addWidget(DBGrid1, 1);

    auto *buttons = new QHBoxLayout;
    Button_query = ui::CommandButton(QStringLiteral("Button_query"), QStringLiteral("查询(&S)"), this);
    Button_list = ui::CommandButton(QStringLiteral("Button_list"), QStringLiteral("打印验收单"), this);
    Button_label = ui::CommandButton(QStringLiteral("Button_label"), QStringLiteral("打印(标签)"), this);
    Button_card1 = ui::CommandButton(QStringLiteral("Button_card1"), QStringLiteral("打印(卡1)"), this);
    Button_card2 = ui::CommandButton(QStringLiteral("Button_card2"), QStringLiteral("打印(卡2)"), this);
    QPushButton *exit = ui::CommandButton(QStringLiteral("Button_exit"), QStringLiteral("退出(&X)"), this);
    for (QPushButton *b : {Button_query, Button_list, Button_label, Button_card1, Button_card2, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    connect(Button_query, &QPushButton::clicked, this, &TFrm_yqk::query);
    connect(Button_list, &QPushButton::clicked, this, &TFrm_yqk::printAcceptanceList);
    connect(Button_label, &QPushButton::clicked, this, &TFrm_yqk::printLabels);
    connect(Button_card1, &QPushButton::clicked, this, &TFrm_yqk::printCard1);
    connect(Button_card2, &QPushButton::clicked, this, &TFrm_yqk::printCard2);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

void TFrm_yqk::inform(const QString &text) const
{
    if (m_prompts.inform)
        m_prompts.inform(const_cast<TFrm_yqk *>(this), text);
}

void TFrm_yqk::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    loadDepartments();
}

void TFrm_yqk::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        loadDepartments();
}

void TFrm_yqk::loadDepartments()
{
    QStringList entries;
    try {
        const auto rows = m_data.main().rows(
            QStringLiteral("select code, name from classify where classify='单位' and isnull(name,'')<>'' order by code"));
        for (const QVariantMap &r : rows)
            entries << r.value(QStringLiteral("code")).toString() + QLatin1Char('.') + r.value(QStringLiteral("name")).toString();
    } catch (const db::DbError &e) {
        inform(e.message());
    }
    office->clear();
    office->addItems(entries);
    office->setCurrentIndex(-1);
    office->setEditText(QString());
}

double TFrm_yqk::threshold() const
{
    return m_data.main().row(QStringLiteral("select base from base")).value(QStringLiteral("base")).toDouble();
}

// The chosen criterion's condition, its values appended to `params`.
QString TFrm_yqk::selection(QVariantList &params) const
{
    if (RadioButton2->isChecked()) {
        params << departmentPattern(office->currentText());
        return QStringLiteral("office like ?");
    }
    if (RadioButton3->isChecked()) {
        params << classifyno->text() + QLatin1Char('%');
        return QStringLiteral("classifyno like ?");
    }
    if (RadioButton4->isChecked()) {
        params << startfixno->text() << endfixno->text();
        return QStringLiteral("fixtureno>=? and fixtureno<=?");
    }
    params << ui::DateText(startdate) << ui::DateText(enddate);
    return QStringLiteral("optiondate>=? and optiondate<=?");
}

bool TFrm_yqk::query()
{
    setResultOpen(false);
    try {
        QVariantList params;
        const QString where = selection(params);
        params << threshold();
        // "Every unit" is every unit the operator may see: barred units stay out.
        const SqlCondition barred = BarredUnitFilter(m_session, QStringLiteral("dwbm"));
        params << barred.params;
        m_model->setQuery(m_data.main(), QStringLiteral("select * from apparatus where ") + where + kInUseFilter + barred.text,
                          params);
    } catch (const db::DbError &e) {
        m_model->close();
        inform(e.message());
        return false;
    }
    QStringList shown;
    for (const auto &c : gridColumns())
        shown << c.first;
    DBGrid1->showOnlyFields(shown);
    setResultOpen(true);
    return true;
}

void TFrm_yqk::setResultOpen(bool open)
{
    if (!open)
        m_model->close();
    Button_label->setEnabled(open);
    Button_list->setEnabled(open && hasRows());
}

bool TFrm_yqk::isResultOpen() const
{
    return m_model->isOpen();
}

int TFrm_yqk::rowCount() const
{
    return isResultOpen() ? m_model->totalRowCount() : 0;
}

bool TFrm_yqk::hasRows() const
{
    return rowCount() > 0;
}

void TFrm_yqk::refreshUnitLabel()
{
    const QString name = ui::PrintedUnitName(m_data.main());
    if (!name.isEmpty())
        m_unitLabel = QStringLiteral("单位：") + name;
}

bool TFrm_yqk::preview(const report::ReportLayout &layout)
{
    const ResultRows rows(m_model);
    if (m_preview)
        m_preview(report::layoutReport(layout, rows));
    return true;
}

bool TFrm_yqk::printAcceptanceList()
{
    if (!Button_list->isEnabled())
        return false;
    refreshUnitLabel();
    return preview(AcceptanceListLayout(m_unitLabel));
}

bool TFrm_yqk::printLabels()
{
    if (!Button_label->isEnabled())
        return false;
    return preview(LabelSheetLayout());
}

bool TFrm_yqk::printCard1()
{
    if (!hasRows())
        return false;
    refreshUnitLabel();
    return preview(EquipmentCardLayout1(m_unitLabel));
}

bool TFrm_yqk::printCard2()
{
    if (!hasRows())
        return false;
    refreshUnitLabel();
    // every card's accessories are read before the layout, so a failure shows no half-made cards
    QHash<QString, AccessorySums> sums;
    try {
        const ResultRows rows(m_model);
        for (int row = 0; row < rows.rowCount(); ++row) {
            const QString number = rows.value(row, QStringLiteral("fixtureno")).toString();
            if (!sums.contains(number))
                sums.insert(number, ReadAccessorySums(m_data.main(), number));
        }
    } catch (const db::DbError &e) {
        inform(e.message());
        return false;
    }
    return preview(EquipmentCardLayout2(m_unitLabel, [sums](const QString &number) { return sums.value(number); }));
}

}  // namespace quorin::equipment
