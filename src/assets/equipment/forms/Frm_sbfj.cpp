#include "assets/equipment/forms/Frm_sbfj.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "assets/equipment/logic/Lookups.h"
#include "core/ui/forms/Widgets.h"
#include "assets/equipment/logic/CardStore.h"
#include "assets/equipment/logic/ChangeRecord.h"
#include "assets/equipment/logic/Depreciation.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/grid/SqlGridModel.h"
#include "core/util/Text.h"

namespace quorin::equipment {

namespace {

const QString kDisposed = QStringLiteral("1");

// The columns the operator types, in the order of values().
const QStringList &typedColumns()
{
    static const QStringList columns{
        QStringLiteral("accessoryno"), QStringLiteral("name"),    QStringLiteral("specify"),  QStringLiteral("specs"),
        QStringLiteral("num"),         QStringLiteral("units"),   QStringLiteral("price"),    QStringLiteral("total"),
        QStringLiteral("factory"),     QStringLiteral("buydate"), QStringLiteral("optiondate"), QStringLiteral("voucher"),
        QStringLiteral("invoice"),     QStringLiteral("state"),   QStringLiteral("dutyman"),  QStringLiteral("abstract"),
    };
    return columns;
}

QString marks(int count)
{
    return QStringList(count, QStringLiteral("?")).join(QLatin1Char(','));
}

}  // namespace

TFrm_sbfj::TFrm_sbfj(TDataM1 &data, Session &session, QWidget *parent)
    : QDialog(parent), m_data(data), m_session(session)
{
    setObjectName(QStringLiteral("Frm_sbfj"));
    setWindowTitle(QStringLiteral("设备附件管理"));
    m_prompts = ui::FormPrompts::standard();
    build();
    clearFields();
}

const db::Database &TFrm_sbfj::db() const
{
    return m_data.main();
}

void TFrm_sbfj::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *cardRow = new QHBoxLayout;
    fixtureno = ui::NamedLineEdit("fixtureno", this);
    fixname = new QLabel(this);
    fixname->setObjectName(QStringLiteral("fixname"));
    QPushButton *find = ui::CommandButton(QStringLiteral("Button_query"), QStringLiteral("查 询"), this);
    cardRow->addWidget(new QLabel(QStringLiteral("设备编号："), this));
    cardRow->addWidget(fixtureno, 1);
    cardRow->addWidget(find);
    cardRow->addWidget(fixname, 2);
    outer->addLayout(cardRow);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_list = new ui::SqlGridModel(DBGrid1);
    m_list->setCaptions({{QStringLiteral("accessoryno"), QStringLiteral("附件编号")},
                         {QStringLiteral("name"), QStringLiteral("附件名称")},
                         {QStringLiteral("specify"), QStringLiteral("型号")},
                         {QStringLiteral("specs"), QStringLiteral("规格")},
                         {QStringLiteral("num"), QStringLiteral("数量")},
                         {QStringLiteral("units"), QStringLiteral("计量单位")},
                         {QStringLiteral("price"), QStringLiteral("单价")},
                         {QStringLiteral("total"), QStringLiteral("金额")},
                         {QStringLiteral("optiondate"), QStringLiteral("登记日期")},
                         {QStringLiteral("state"), QStringLiteral("现状")},
                         {QStringLiteral("dutyman"), QStringLiteral("保管人")},
                         {QStringLiteral("sign"), QStringLiteral("处置标志")}});
    DBGrid1->setModel(m_list);
    DBGrid1->setColumnVisible(QStringLiteral("id"), false);
    outer->addWidget(DBGrid1, 1);

    accessoryno = ui::NamedLineEdit("accessoryno", this);
    name = ui::NamedLineEdit("name", this);
    specify = ui::NamedLineEdit("specify", this);
    specs = ui::NamedLineEdit("specs", this);
    num = new QSpinBox(this);
    num->setObjectName(QStringLiteral("num"));
    num->setRange(1, 100000);
    units = ui::NamedComboBox("units", this,
                          {QStringLiteral("台"), QStringLiteral("件"), QStringLiteral("个"), QStringLiteral("套"),
                           QStringLiteral("只"), QStringLiteral("条"), QStringLiteral("把"), QStringLiteral("根"),
                           QStringLiteral("米"), QStringLiteral("公斤"), QString()});
    price = ui::NamedLineEdit("price", this);
    price->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), price));
    total = ui::NamedLineEdit("total", this);
    total->setReadOnly(true);
    factory = ui::NamedLineEdit("factory", this);
    buydate = ui::NamedDateEdit("buydate", this);
    optiondate = ui::NamedDateEdit("optiondate", this);
    voucher = ui::NamedLineEdit("voucher", this);
    invoice = ui::NamedLineEdit("invoice", this);
    state = ui::NamedComboBox("state", this, CodeListNames(m_data, QStringLiteral("Q_s_yqxz")));
    dutyman = ui::NamedComboBox("dutyman", this, CodeListNames(m_data, QStringLiteral("Q_s_user")));
    abstract = new QPlainTextEdit(this);
    abstract->setObjectName(QStringLiteral("abstract"));
    abstract->setTabChangesFocus(true);
    abstract->setMaximumHeight(60);

    const QList<QPair<QString, QWidget *>> fields{
        {QStringLiteral("附件编号："), accessoryno}, {QStringLiteral("附件名称："), name},
        {QStringLiteral("型    号："), specify},     {QStringLiteral("规    格："), specs},
        {QStringLiteral("数    量："), num},         {QStringLiteral("计量单位："), units},
        {QStringLiteral("单    价："), price},       {QStringLiteral("金    额："), total},
        {QStringLiteral("厂    家："), factory},     {QStringLiteral("现    状："), state},
        {QStringLiteral("购置日期："), buydate},     {QStringLiteral("登记日期："), optiondate},
        {QStringLiteral("凭 证 号："), voucher},     {QStringLiteral("发 票 号："), invoice},
        {QStringLiteral("保 管 人："), dutyman},
    };
    auto *grid = new QGridLayout;
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields.at(i).first, this), i / 2, (i % 2) * 2);
        grid->addWidget(fields.at(i).second, i / 2, (i % 2) * 2 + 1);
    }
    const int last = int(fields.size() + 1) / 2;
    grid->addWidget(new QLabel(QStringLiteral("摘    要："), this), last, 0);
    grid->addWidget(abstract, last, 1, 1, 3);
    outer->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    QPushButton *add = ui::CommandButton(QStringLiteral("Button_add"), QStringLiteral("新 增"), this);
    m_modify = ui::CommandButton(QStringLiteral("Button_modify"), QStringLiteral("修 改"), this);
    m_delete = ui::CommandButton(QStringLiteral("Button_delete"), QStringLiteral("删 除"), this);
    QPushButton *clear = ui::CommandButton(QStringLiteral("Button_clear"), QStringLiteral("清 屏"), this);
    QPushButton *exit = ui::CommandButton(QStringLiteral("Button_exit"), QStringLiteral("退 出"), this);
    for (QPushButton *b : {add, m_modify, m_delete, clear, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    connect(fixtureno, &QLineEdit::returnPressed, this, &TFrm_sbfj::chooseCard);
    connect(find, &QPushButton::clicked, this, &TFrm_sbfj::chooseCard);
    connect(add, &QPushButton::clicked, this, &TFrm_sbfj::addAccessory);
    connect(m_modify, &QPushButton::clicked, this, &TFrm_sbfj::modifyAccessory);
    connect(m_delete, &QPushButton::clicked, this, &TFrm_sbfj::deleteAccessory);
    connect(clear, &QPushButton::clicked, this, &TFrm_sbfj::clearFields);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    connect(num, &QSpinBox::valueChanged, this, &TFrm_sbfj::updateTotal);
    connect(price, &QLineEdit::textChanged, this, &TFrm_sbfj::updateTotal);
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { loadRow(index.row()); });
}

bool TFrm_sbfj::refuse(const QString &message, QWidget *focus)
{
    if (m_prompts.inform)
        m_prompts.inform(this, message);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFrm_sbfj::updateTotal()
{
    if (!IsNumberStr(price->text())) {
        total->clear();
        return;
    }
    total->setText(NumberText(RoundTo(num->value() * price->text().trimmed().toDouble(), 2)));
}

void TFrm_sbfj::clearFields()
{
    for (QLineEdit *e : {accessoryno, name, specify, specs, price, factory, voucher, invoice})
        e->clear();
    num->setValue(1);
    units->setCurrentIndex(0);
    state->setCurrentText(QStringLiteral("在用"));
    dutyman->setCurrentText(QString());
    abstract->clear();
    updateTotal();
    m_accessoryId = 0;
    m_accessoryDisposed = false;
    m_modify->setEnabled(true);
    m_delete->setEnabled(true);
}

bool TFrm_sbfj::chooseCard()
{
    std::optional<EquipmentCard> found;
    try {
        found = FindLiveCard(db(), m_session, fixtureno->text());
    } catch (const db::DbError &e) {
        return refuse(e.message());
    }
    if (!found) {
        m_card = EquipmentCard();
        fixname->clear();
        m_list->close();
        return refuse(QStringLiteral("没有找到该设备，请输入在用设备的编号！"), fixtureno);
    }
    m_card = *found;
    fixname->setText(m_card.name);
    clearFields();
    listAccessories();
    return true;
}

void TFrm_sbfj::listAccessories()
{
    try {
        m_list->setQuery(db(),
                         QStringLiteral("select id, accessoryno, name, specify, specs, num, units, price, total, "
                                        "optiondate, state, dutyman, sign from accessory where fixtureno=? "
                                        "and isnull(dwbm,'')=? order by accessoryno, id"),
                         {m_card.fixtureno, SqlText(m_card.dwbm)});
    } catch (const db::DbError &e) {
        refuse(e.message());
    }
}

void TFrm_sbfj::loadRow(int row)
{
    if (!m_list->isOpen() || row < 0 || row >= m_list->rowCount())
        return;
    QVariantMap stored;
    try {
        stored = db().row(QStringLiteral("select * from accessory where id=?"), {m_list->rawValue(row, QStringLiteral("id"))});
    } catch (const db::DbError &e) {
        refuse(e.message());
        return;
    }
    if (stored.isEmpty())
        return;
    auto text = [&stored](const char *column) { return stored.value(QString::fromLatin1(column)).toString(); };
    accessoryno->setText(text("accessoryno"));
    name->setText(text("name"));
    specify->setText(text("specify"));
    specs->setText(text("specs"));
    num->setValue(qMax(1, stored.value(QStringLiteral("num")).toInt()));
    units->setCurrentText(text("units"));
    price->setText(NumberText(stored.value(QStringLiteral("price")).toDouble()));
    factory->setText(text("factory"));
    ui::SetDateText(buydate, text("buydate"));
    ui::SetDateText(optiondate, text("optiondate"));
    voucher->setText(text("voucher"));
    invoice->setText(text("invoice"));
    state->setCurrentText(text("state"));
    dutyman->setCurrentText(text("dutyman"));
    abstract->setPlainText(text("abstract"));
    m_accessoryId = stored.value(QStringLiteral("id")).toInt();
    m_accessoryDisposed = text("sign") == kDisposed;
    m_modify->setEnabled(!m_accessoryDisposed);
    m_delete->setEnabled(!m_accessoryDisposed);
}

bool TFrm_sbfj::checkInput()
{
    if (m_card.id == 0)
        return refuse(QStringLiteral("请先输入设备编号并查询！"), fixtureno);
    if (name->text().trimmed().isEmpty())
        return refuse(QStringLiteral("请输入附件名称！"), name);
    if (price->text().trimmed().isEmpty())
        return refuse(QStringLiteral("请输入单价！"), price);
    if (!IsNumberStr(price->text()))
        return refuse(QStringLiteral("输入的单价无效！"), price);
    try {
        if (accessoryNumberTaken())
            return refuse(QStringLiteral("该附件编号已经存在，请重新输入！"), accessoryno);
    } catch (const db::DbError &e) {
        return refuse(e.message());
    }
    return true;
}

// Accessory numbers are told apart within their card.
bool TFrm_sbfj::accessoryNumberTaken() const
{
    const QString number = accessoryno->text().trimmed();
    if (number.isEmpty())
        return false;
    return db().scalar(QStringLiteral("select count(*) from accessory where fixtureno=? and isnull(dwbm,'')=? "
                                      "and accessoryno=? and id<>?"),
                       {m_card.fixtureno, SqlText(m_card.dwbm), number, m_accessoryId})
               .toInt()
           > 0;
}

QVariantList TFrm_sbfj::values() const
{
    const double unitPrice = price->text().trimmed().toDouble();
    return {accessoryno->text().trimmed(), name->text(),      specify->text(),    specs->text(),
            num->value(),                  units->currentText(), unitPrice,       RoundTo(num->value() * unitPrice, 2),
            factory->text(),               ui::DateText(buydate), ui::DateText(optiondate), voucher->text(),
            invoice->text(),               state->currentText(), dutyman->currentText(), abstract->toPlainText()};
}

bool TFrm_sbfj::write(const QString &sql, const QVariantList &params, const QString &goneMessage)
{
    try {
        db::Transaction tx(db());
        if (db().execute(sql, params) != 1)
            return refuse(goneMessage);
        tx.commit();
    } catch (const db::DbError &e) {
        return refuse(QStringLiteral("数据存储错误，请重试\n") + e.message());
    }
    clearFields();
    listAccessories();
    return true;
}

bool TFrm_sbfj::addAccessory()
{
    if (!checkInput())
        return false;
    if (!m_prompts.confirm(this, QStringLiteral("要增加该记录吗？")))
        return false;
    // the accessory follows its card: number, name, classes, department and unit
    const QStringList cardColumns{QStringLiteral("fixtureno"), QStringLiteral("fixname"), QStringLiteral("classifyno"),
                                  QStringLiteral("class11"),   QStringLiteral("class6"),  QStringLiteral("usedirection"),
                                  QStringLiteral("office"),    QStringLiteral("office_2"), QStringLiteral("optioner"),
                                  QStringLiteral("sign"),      QStringLiteral("dwbm"),    QStringLiteral("dwname")};
    QVariantList params = values();
    params << SqlText(m_card.fixtureno) << SqlText(m_card.name) << SqlText(m_card.classifyno) << SqlText(m_card.class11)
           << SqlText(m_card.class6) << SqlText(m_card.usedirection) << SqlText(m_card.office) << SqlText(m_card.field1)
           << SqlText(m_session.CurUserName) << QStringLiteral("0") << SqlText(m_card.dwbm)
           << UnitNameFor(m_session, m_card.dwbm);
    const QStringList columns = typedColumns() + cardColumns;
    return write(QStringLiteral("insert into accessory (%1) values (%2)").arg(columns.join(QLatin1Char(',')), marks(int(columns.size()))),
                 params, QStringLiteral("数据存储错误，请重试"));
}

bool TFrm_sbfj::modifyAccessory()
{
    if (m_accessoryId == 0)
        return refuse(QStringLiteral("请选择要修改的附件！"));
    if (m_accessoryDisposed)
        return refuse(QStringLiteral("该附件已经处置，不能修改！"));
    if (!checkInput() || !m_prompts.confirm(this, QStringLiteral("要修改该记录吗？")))
        return false;
    QStringList sets;
    for (const QString &c : typedColumns())
        sets << c + QStringLiteral("=?");
    QVariantList params = values();
    params << m_accessoryId << SqlText(m_card.dwbm);
    return write(QStringLiteral("update accessory set ") + sets.join(QLatin1Char(','))
                     + QStringLiteral(" where id=? and isnull(dwbm,'')=? and isnull(sign,'')<>'1'"),
                 params, QStringLiteral("该附件已不存在或已经处置，请重新查询！"));
}

bool TFrm_sbfj::deleteAccessory()
{
    if (m_accessoryId == 0)
        return refuse(QStringLiteral("请选择要删除的附件！"));
    if (m_accessoryDisposed)
        return refuse(QStringLiteral("该附件已经处置，不能删除！"));
    if (!m_prompts.confirm(this, QStringLiteral("要删除该记录吗？")))
        return false;
    return write(QStringLiteral("delete from accessory where id=? and isnull(dwbm,'')=? and isnull(sign,'')<>'1'"),
                 {m_accessoryId, SqlText(m_card.dwbm)}, QStringLiteral("该附件已不存在或已经处置，请重新查询！"));
}

}  // namespace quorin::equipment
