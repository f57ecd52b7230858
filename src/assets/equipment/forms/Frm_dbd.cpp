#include "assets/equipment/forms/Frm_dbd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assets/equipment/logic/Lookups.h"
#include "core/ui/forms/Widgets.h"
#include "core/data/DataModule.h"
#include "core/report/LayoutEngine.h"
#include "core/report/ReportData.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/grid/SqlGridModel.h"
#include "core/ui/preview/Frmmypreview.h"

namespace quorin::equipment {

namespace {

const QString kDbdTitle = QStringLiteral("固定资产调拨单");
const QDate kFirstDate(1998, 1, 1);
constexpr double kCell = 8;        // mm, one ruled line of a slip
constexpr double kCaption = 25;    // mm
constexpr double kValue = 70;      // mm
constexpr double kSlipHeight = 88; // mm, three slips to an A4 page

report::Element caption(double x, double y, double width, double height, const QString &text)
{
    return report::Element::label(QRectF(x, y, width, height), text).ruled().aligned(Qt::AlignCenter).withFont(10);
}

report::Element value(double x, double y, double width, const QString &field)
{
    return report::Element::dbField(QRectF(x, y, width, kCell), field).ruled().shrunk().withFont(10);
}

// The department code a chooser's text starts with, as a prefix pattern.
QString departmentPattern(const QComboBox *box)
{
    return box->currentText().left(5) + QLatin1Char('%');
}

}  // namespace

report::ReportLayout TransferSlipLayout(const QString &title)
{
    using report::Element;
    report::ReportLayout layout;
    layout.name = kDbdTitle;
    const double width = layout.paper.contentWidth();
    report::Band &slip = layout.detail;
    slip.height = kSlipHeight;
    slip.add(Element::label(QRectF(0, 0, width, 10), title).withFont(16, true).aligned(Qt::AlignCenter));
    slip.add(Element::computed(QRectF(0, 11, width / 2, 7), [](const report::RowContext &row) {
        return QVariant(QStringLiteral("时间：") + report::formatValue(row.value(QStringLiteral("sj"))));
    }));
    slip.add(Element::label(QRectF(width / 2, 11, width / 2, 7), QStringLiteral("打印时间：{date}"))
                 .aligned(Qt::AlignRight | Qt::AlignVCenter));

    // captions and fields two to a line
    const QList<QPair<QString, QString>> pairs{
        {QStringLiteral("调出单位"), QStringLiteral("outoffice")}, {QStringLiteral("调入单位"), QStringLiteral("inoffice")},
        {QStringLiteral("设备编号"), QStringLiteral("code")},      {QStringLiteral("分类号"), QStringLiteral("classifyno")},
        {QStringLiteral("设备名称"), QStringLiteral("name")},      {QStringLiteral("规格型号"), QStringLiteral("specify")},
    };
    double y = 19;
    for (int i = 0; i < pairs.size(); ++i) {
        const double x = (i % 2) * (kCaption + kValue);
        slip.add(caption(x, y, kCaption, kCell, pairs.at(i).first));
        slip.add(value(x + kCaption, y, kValue, pairs.at(i).second));
        if (i % 2 == 1)
            y += kCell;
    }
    // quantity, unit, unit price and amount on one line
    const QList<QPair<QString, QString>> amounts{
        {QStringLiteral("数量"), QStringLiteral("num")},   {QStringLiteral("单位"), QStringLiteral("units")},
        {QStringLiteral("单价"), QStringLiteral("price")}, {QStringLiteral("金额"), QStringLiteral("total")},
    };
    const double quarter = width / 4;
    for (int i = 0; i < amounts.size(); ++i) {
        slip.add(caption(i * quarter, y, 20, kCell, amounts.at(i).first));
        slip.add(value(i * quarter + 20, y, quarter - 20, amounts.at(i).second));
    }
    y += kCell;
    // the empty boxes for accessories and remarks
    const double box = 2 * kCell;
    const QList<QPair<QString, QString>> boxes{{QStringLiteral("附"), QStringLiteral("件")},
                                               {QStringLiteral("备"), QStringLiteral("注")}};
    for (int i = 0; i < boxes.size(); ++i) {
        const double x = i * (kCaption + kValue);
        slip.add(Element::label(QRectF(x, y, kCaption, box), QString()).ruled());
        slip.add(Element::label(QRectF(x, y, kCaption, kCell), boxes.at(i).first).aligned(Qt::AlignCenter).withFont(10));
        slip.add(Element::label(QRectF(x, y + kCell, kCaption, kCell), boxes.at(i).second).aligned(Qt::AlignCenter).withFont(10));
        slip.add(Element::label(QRectF(x + kCaption, y, kValue, box), QString()).ruled());
    }
    y += box + 2;
    const QStringList signatures{QStringLiteral("主管："), QStringLiteral("经办："), QStringLiteral("调入经办人："),
                                 QStringLiteral("调出经办人：")};
    for (int i = 0; i < signatures.size(); ++i)
        slip.add(Element::label(QRectF(i * quarter, y, quarter, 7), signatures.at(i)).withFont(10));
    return layout;
}

TFrm_dbd::TFrm_dbd(TDataM1 &data, Session &, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("Frm_dbd"));
    setWindowTitle(kDbdTitle);
    m_prompts = ui::FormPrompts::standard();
    m_preview = [this](const report::LaidOutDocument &d) { ui::TFrmmypreview::execPreview(d, this); };
    m_print = [this](const report::LaidOutDocument &d) {
        ui::TFrmmypreview printer(d, this);
        QString error;
        if (!printer.printDocument(&error) && !error.isEmpty())
            inform(error);
    };
    build();
}

void TFrm_dbd::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *filters = new QGridLayout;
    RadioButton1 = new QRadioButton(QStringLiteral("仪器设备类"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("家具类"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton1->setChecked(true);
    auto check = [this](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    CheckBox1 = check("CheckBox1", QStringLiteral("设备编号："));
    code = ui::NamedLineEdit("code", this);
    CheckBox2 = check("CheckBox2", QStringLiteral("调出单位："));
    dcdw = ui::NamedComboBox("dcdw", this);
    CheckBox3 = check("CheckBox3", QStringLiteral("调入单位："));
    drdw = ui::NamedComboBox("drdw", this);
    CheckBox4 = check("CheckBox4", QStringLiteral("调拨时间："));
    startdate = ui::NamedDateEdit("startdate", this);
    enddate = ui::NamedDateEdit("enddate", this);
    startdate->setDate(kFirstDate);
    enddate->setDate(kFirstDate);
    filters->addWidget(RadioButton1, 0, 0);
    filters->addWidget(RadioButton2, 0, 1);
    filters->addWidget(CheckBox1, 1, 0);
    filters->addWidget(code, 1, 1);
    filters->addWidget(CheckBox2, 2, 0);
    filters->addWidget(dcdw, 2, 1);
    filters->addWidget(CheckBox3, 3, 0);
    filters->addWidget(drdw, 3, 1);
    filters->addWidget(CheckBox4, 4, 0);
    auto *dates = new QHBoxLayout;
    dates->addWidget(startdate);
    dates->addWidget(new QLabel(QStringLiteral("至"), this));
    dates->addWidget(enddate);
    filters->addLayout(dates, 4, 1);
    filters->addWidget(new QLabel(QStringLiteral("--可查询,在组合查询中经过划转的数据。"), this), 5, 0, 1, 2);
    outer->addLayout(filters);

    QRLabel_title = new QLabel(kDbdTitle, this);
    QRLabel_title->setObjectName(QStringLiteral("QRLabel_title"));
    QRLabel_title->hide();

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ui::SqlGridModel(DBGrid1);
    m_model->setCaptions({{QStringLiteral("outoffice"), QStringLiteral("调出单位")},
                          {QStringLiteral("inoffice"), QStringLiteral("调入单位")},
                          {QStringLiteral("classifyno"), QStringLiteral("分类号")},
                          {QStringLiteral("code"), QStringLiteral("编号")},
                          {QStringLiteral("name"), QStringLiteral("名称")},
                          {QStringLiteral("specify"), QStringLiteral("规格")},
                          {QStringLiteral("num"), QStringLiteral("数量")},
                          {QStringLiteral("units"), QStringLiteral("单位")},
                          {QStringLiteral("price"), QStringLiteral("单价")},
                          {QStringLiteral("total"), QStringLiteral("金额")},
                          {QStringLiteral("sj"), QStringLiteral("调拨时间")}});
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->installEventFilter(this);
    outer->addWidget(DBGrid1, 1);

    auto *buttons = new QHBoxLayout;
    QPushButton *find = ui::CommandButton(QStringLiteral("Button_query"), QStringLiteral("查询 [&S]"), this);
    QPushButton *show = ui::CommandButton(QStringLiteral("Button_preview"), QStringLiteral("预览[&V]"), this);
    QPushButton *out = ui::CommandButton(QStringLiteral("Button_print"), QStringLiteral("打印 [&P]"), this);
    QPushButton *exit = ui::CommandButton(QStringLiteral("Button_exit"), QStringLiteral("退出 [&X]"), this);
    for (QPushButton *b : {find, show, out, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    connect(find, &QPushButton::clicked, this, &TFrm_dbd::query);
    connect(show, &QPushButton::clicked, this, &TFrm_dbd::preview);
    connect(out, &QPushButton::clicked, this, &TFrm_dbd::print);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

void TFrm_dbd::inform(const QString &text) const
{
    if (m_prompts.inform)
        m_prompts.inform(const_cast<TFrm_dbd *>(this), text);
}

void TFrm_dbd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    loadDepartments();
}

void TFrm_dbd::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        loadDepartments();
}

void TFrm_dbd::loadDepartments()
{
    QStringList entries;
    try {
        const auto rows = m_data.main().rows(
            QStringLiteral("select code, name from classify where classify='单位' and isnull(name,'')<>'' order by code"));
        for (const QVariantMap &r : rows)
            entries << r.value(QStringLiteral("code")).toString() + QStringLiteral("、") + r.value(QStringLiteral("name")).toString();
    } catch (const db::DbError &e) {
        inform(e.message());
    }
    for (QComboBox *box : {dcdw, drdw}) {
        box->clear();
        box->addItems(entries);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

bool TFrm_dbd::query()
{
    QString sql = QStringLiteral("select id, outoffice, inoffice, classifyno, code, name, specify, num, units, price, "
                                 "total, sj from bdk where 1=1 ");
    QVariantList params;
    if (CheckBox1->isChecked()) {
        sql += QStringLiteral(" and code=? ");
        params << code->text();
    }
    if (CheckBox2->isChecked()) {
        sql += QStringLiteral(" and outoffice like ? ");
        params << departmentPattern(dcdw);
    }
    if (CheckBox3->isChecked()) {
        sql += QStringLiteral(" and inoffice like ? ");
        params << departmentPattern(drdw);
    }
    if (CheckBox4->isChecked()) {
        sql += QStringLiteral(" and sj>=? and sj<=? ");
        params << ui::DateText(startdate) << ui::DateText(enddate);
    }
    sql += QStringLiteral(" and type=? ");
    params << (RadioButton2->isChecked() ? QStringLiteral("家具") : QStringLiteral("设备"));
    m_sql = sql + QStringLiteral("order by id");
    m_params = params;
    return runQuery();
}

bool TFrm_dbd::runQuery()
{
    try {
        m_model->setQuery(m_data.main(), m_sql, m_params);
    } catch (const db::DbError &e) {
        m_model->close();
        inform(e.message());
        return false;
    }
    DBGrid1->setColumnVisible(QStringLiteral("id"), false);
    return true;
}

int TFrm_dbd::rowCount() const
{
    return m_model->isOpen() ? m_model->totalRowCount() : 0;
}

bool TFrm_dbd::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        deleteCurrent();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TFrm_dbd::deleteCurrent()
{
    const int row = DBGrid1->currentRow();
    if (rowCount() == 0 || row < 0 || row >= m_model->rowCount())
        return false;
    if (!m_prompts.confirm(this, QStringLiteral("确定要删除这条调拨记录吗？")))
        return false;
    try {
        m_data.main().execute(QStringLiteral("delete from bdk where id=?"), {m_model->rawValue(row, QStringLiteral("id")).toInt()});
    } catch (const db::DbError &e) {
        inform(e.message());
        return false;
    }
    return runQuery();
}

report::LaidOutDocument TFrm_dbd::slips()
{
    QString unitName;
    QList<QVariantMap> rows;
    try {
        unitName = m_data.main().row(QStringLiteral("select name from department")).value(QStringLiteral("name")).toString();
        if (m_model->isOpen())
            rows = m_data.main().rows(m_sql, m_params);
    } catch (const db::DbError &e) {
        inform(e.message());
    }
    QRLabel_title->setText(unitName + kDbdTitle);
    return report::layoutReport(TransferSlipLayout(QRLabel_title->text()), report::ReportTable::fromMaps(rows));
}

bool TFrm_dbd::preview()
{
    const report::LaidOutDocument doc = slips();
    if (m_preview)
        m_preview(doc);
    loadDepartments();
    return true;
}

bool TFrm_dbd::print()
{
    const report::LaidOutDocument doc = slips();
    if (m_print)
        m_print(doc);
    return true;
}

}  // namespace quorin::equipment
