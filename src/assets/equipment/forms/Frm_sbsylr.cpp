#include "assets/equipment/forms/Frm_sbsylr.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>

#include "assets/equipment/logic/Lookups.h"
#include "core/ui/forms/Widgets.h"
#include "core/data/DataModule.h"
#include "core/report/LayoutEngine.h"
#include "core/report/TableReport.h"
#include "core/ui/preview/Frmmypreview.h"

namespace quorin::equipment {

namespace {

const QStringList &entryColumns()
{
    static const QStringList columns{
        QStringLiteral("classifyno"), QStringLiteral("fixtureno"), QStringLiteral("name"),
        QStringLiteral("startdate"),  QStringLiteral("syje"),      QStringLiteral("usedirection"),
        QStringLiteral("dutyman"),    QStringLiteral("office"),    QStringLiteral("abstract1"),
    };
    return columns;
}

QTableWidget *listGrid(const char *objectName, QWidget *parent)
{
    auto *grid = new QTableWidget(0, 2, parent);
    grid->setObjectName(QString::fromLatin1(objectName));
    grid->setHorizontalHeaderLabels({QStringLiteral("分类号"), QStringLiteral("设备编号")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

}  // namespace

TForm4::TForm4(TDataM1 &data, Session &, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("设备使用数据录入"));
    m_prompts = ui::FormPrompts::standard();
    build();
    fillLists();
    setMode(Mode::Add);
}

const db::Database &TForm4::db() const
{
    return m_data.main();
}

void TForm4::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *modes = new QHBoxLayout;
    RadioButton1 = new QRadioButton(QStringLiteral("新增"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("删除"), this);
    RadioButton3 = new QRadioButton(QStringLiteral("修改"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    for (QRadioButton *b : {RadioButton1, RadioButton2, RadioButton3})
        modes->addWidget(b);
    modes->addStretch(1);
    outer->addLayout(modes);

    classifyno = ui::NamedLineEdit("classifyno", this);
    fixtureno = ui::NamedLineEdit("fixtureno", this);
    name = ui::NamedLineEdit("name", this);
    startdate = ui::NamedDateEdit("startdate", this);
    usedirection = ui::NamedComboBox("usedirection", this);
    syje = ui::NamedLineEdit("syje", this);
    dutyman = ui::NamedComboBox("dutyman", this);
    office = ui::NamedComboBox("office", this);
    abstract1 = ui::NamedLineEdit("abstract1", this);

    const QList<QPair<QString, QWidget *>> fields{
        {QStringLiteral("分类号："), classifyno},     {QStringLiteral("设备编号："), fixtureno},
        {QStringLiteral("设备名称："), name},         {QStringLiteral("登记时间："), startdate},
        {QStringLiteral("使用方向："), usedirection}, {QStringLiteral("收益金额："), syje},
        {QStringLiteral("负责人："), dutyman},        {QStringLiteral("使用部门："), office},
        {QStringLiteral("备注："), abstract1},
    };
    auto *grid = new QGridLayout;
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields.at(i).first, this), i, 0);
        grid->addWidget(fields.at(i).second, i, 1);
    }
    DBGrid1 = listGrid("DBGrid1", this);
    DBGrid2 = listGrid("DBGrid2", this);
    auto *middle = new QHBoxLayout;
    middle->addLayout(grid, 1);
    middle->addWidget(DBGrid1, 1);
    middle->addWidget(DBGrid2, 1);
    outer->addLayout(middle, 1);

    auto *buttons = new QHBoxLayout;
    QPushButton *previewButton = ui::CommandButton(QStringLiteral("Button_preview"), QStringLiteral("预览"), this);
    QPushButton *saveButton = ui::CommandButton(QStringLiteral("Button_save"), QStringLiteral("保存"), this);
    QPushButton *exitButton = ui::CommandButton(QStringLiteral("Button_exit"), QStringLiteral("退出"), this);
    for (QPushButton *b : {previewButton, saveButton, exitButton})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    outer->addWidget(StatusBar1);

    connect(RadioButton1, &QRadioButton::clicked, this, [this] { setMode(Mode::Add); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { setMode(Mode::Delete); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { setMode(Mode::Modify); });
    for (QLineEdit *field : {classifyno, fixtureno, name})
        connect(field, &QLineEdit::returnPressed, this, [this, field] { search(field); });
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row) { pickCard(row); });
    connect(DBGrid2, &QTableWidget::cellClicked, this, [this](int row) { pickEntry(row); });
    connect(previewButton, &QPushButton::clicked, this, &TForm4::preview);
    connect(saveButton, &QPushButton::clicked, this, &TForm4::save);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::close);
}

void TForm4::fillLists()
{
    ui::FillChooser(usedirection, CodeListNames(m_data, QStringLiteral("Q_s_syfx")));
    ui::FillChooser(dutyman, CodeListNames(m_data, QStringLiteral("Q_s_user")));
    QStringList departments;
    try {
        // the departments of every unit: entries are kept for the whole database
        for (const QVariantMap &row : db().rows(QStringLiteral("select code, name from classify where classify='单位' "
                                                               "and isnull(name,'')<>'' order by code")))
            departments << row.value(QStringLiteral("code")).toString() + QStringLiteral("、")
                               + row.value(QStringLiteral("name")).toString();
    } catch (const db::DbError &) {
        // the chooser then only takes typed text
    }
    ui::FillChooser(office, departments);
    usedirection->setCurrentText(QString());
    dutyman->setCurrentText(QString());
    office->setCurrentText(QString());
}

bool TForm4::refuse(const QString &message, QWidget *focus)
{
    if (m_prompts.inform)
        m_prompts.inform(this, message);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    return false;
}

void TForm4::lockIdentity(bool locked)
{
    for (QLineEdit *e : {classifyno, fixtureno, name})
        e->setReadOnly(locked);
}

void TForm4::setMode(Mode mode)
{
    m_mode = mode;
    QRadioButton *button = mode == Mode::Add ? RadioButton1 : mode == Mode::Delete ? RadioButton2 : RadioButton3;
    button->setChecked(true);
    DBGrid1->setVisible(mode == Mode::Add);
    DBGrid2->setVisible(mode != Mode::Add);
    lockIdentity(false);
    for (QLineEdit *e : {classifyno, fixtureno, name, syje, abstract1})
        e->clear();
    usedirection->setCurrentText(QString());
    StatusBar1->showMessage(mode == Mode::Add      ? QStringLiteral("正在新增数据")
                            : mode == Mode::Delete ? QStringLiteral("正在删除数据")
                                                   : QStringLiteral("正在修改数据"));
}

void TForm4::search(QLineEdit *field)
{
    if (field->isReadOnly())
        return;
    // the column is the field's own name: one of three fixed columns
    const QString column = field->objectName();
    const bool cards = m_mode == Mode::Add;
    const QString sql = cards ? QStringLiteral("select classifyno, fixtureno, name from apparatus where %1 like ? "
                                               "and isnull(sign,'')<>'1' order by fixtureno")
                              : QStringLiteral("select * from sbsylr where %1 like ? order by fixtureno");
    try {
        fillGrid(cards ? DBGrid1 : DBGrid2, db().rows(sql.arg(column), {field->text() + QLatin1Char('%')}));
    } catch (const db::DbError &e) {
        refuse(e.message());
    }
}

void TForm4::fillGrid(QTableWidget *grid, const QList<QVariantMap> &rows)
{
    grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantMap &row = rows.at(i);
        grid->setItem(i, 0, new QTableWidgetItem(row.value(QStringLiteral("classifyno")).toString()));
        auto *number = new QTableWidgetItem(row.value(QStringLiteral("fixtureno")).toString());
        number->setData(Qt::UserRole, row);
        grid->setItem(i, 1, number);
    }
}

void TForm4::pickCard(int row)
{
    if (row < 0 || row >= DBGrid1->rowCount())
        return;
    const QVariantMap card = DBGrid1->item(row, 1)->data(Qt::UserRole).toMap();
    classifyno->setText(card.value(QStringLiteral("classifyno")).toString());
    fixtureno->setText(card.value(QStringLiteral("fixtureno")).toString());
    name->setText(card.value(QStringLiteral("name")).toString());
    lockIdentity(true);
}

void TForm4::pickEntry(int row)
{
    if (row < 0 || row >= DBGrid2->rowCount())
        return;
    const QVariantMap entry = DBGrid2->item(row, 1)->data(Qt::UserRole).toMap();
    auto text = [&entry](const char *column) { return entry.value(QString::fromLatin1(column)).toString(); };
    classifyno->setText(text("classifyno"));
    fixtureno->setText(text("fixtureno"));
    name->setText(text("name"));
    ui::SetDateText(startdate, text("startdate"));
    syje->setText(text("syje"));
    usedirection->setCurrentText(text("usedirection"));
    dutyman->setCurrentText(text("dutyman"));
    office->setCurrentText(text("office"));
    abstract1->setText(text("abstract1"));
    lockIdentity(true);
}

QVariantList TForm4::values() const
{
    return {classifyno->text(),         fixtureno->text(),     name->text(),
            ui::DateText(startdate),        syje->text(),          usedirection->currentText(),
            dutyman->currentText(),     office->currentText(), abstract1->text()};
}

bool TForm4::save()
{
    if (classifyno->text().trimmed().isEmpty() || name->text().trimmed().isEmpty())
        return refuse(QStringLiteral("请选择使用收益的设备！"));
    if (office->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("请输入使用部门！"), office);
    if (syje->text().trimmed().isEmpty())
        return refuse(QStringLiteral("请输入收益金额时间！"), syje);
    const QString question = m_mode == Mode::Add      ? QStringLiteral("要增加该记录吗？")
                             : m_mode == Mode::Delete ? QStringLiteral("要删除该记录吗？")
                                                      : QStringLiteral("要修改该记录吗？");
    if (!m_prompts.confirm(this, question))
        return false;
    const QString number = fixtureno->text();
    try {
        db::Transaction tx(db());
        switch (m_mode) {
        case Mode::Add: {
            if (db().scalar(QStringLiteral("select count(*) from sbsylr where fixtureno=?"), {number}).toInt() > 0)
                return refuse(QStringLiteral("该设备以存在"));
            db().execute(QStringLiteral("insert into sbsylr (%1) values (?,?,?,?,?,?,?,?,?)")
                             .arg(entryColumns().join(QLatin1Char(','))),
                         values());
            break;
        }
        case Mode::Delete:
            db().execute(QStringLiteral("delete from sbsylr where fixtureno=?"), {number});
            break;
        case Mode::Modify:
            db().execute(QStringLiteral("update sbsylr set %1=? where fixtureno=?")
                             .arg(entryColumns().join(QStringLiteral("=?,"))),
                         values() << number);
            break;
        }
        tx.commit();
    } catch (const db::DbError &e) {
        return refuse(e.message());
    }
    return true;
}

report::LaidOutDocument TForm4::reportDocument() const
{
    report::TableDesign design;
    design.title = QStringLiteral("设备使用登记报表");
    auto column = [](const char *caption, const char *field, double width) {
        report::TableColumn c;
        c.caption = QString::fromUtf8(caption);
        c.field = QString::fromLatin1(field);
        c.width = width;
        return c;
    };
    design.columns = {column("分类号", "classifyno", 20),  column("设备编号", "fixtureno", 22),
                      column("设备名称", "name", 30),      column("登记时间", "startdate", 22),
                      column("使用方向", "usedirection", 20), column("收益金额", "syje", 20),
                      column("使用部门", "office", 28),    column("备注", "abstract1", 28)};
    QList<QVariantMap> rows;
    try {
        rows = db().rows(QStringLiteral("select * from sbsylr order by id"));
    } catch (const db::DbError &) {
        // an unreadable table previews the headings alone
    }
    return report::layoutReport(report::tableReport(design), report::ReportTable::fromMaps(rows));
}

void TForm4::preview()
{
    ui::TFrmmypreview::showPreview(reportDocument(), this);
}

}  // namespace quorin::equipment
