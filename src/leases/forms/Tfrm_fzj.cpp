/*
 * Keeps the operating-use contracts of one asset: typed fields on the left, a list of stored
 * contracts on the right. The opening arguments fill the asset boxes, Enter in hdh fills the list,
 * and a picked row is copied into the fields and kept whole in m_loaded. The hidden id box and
 * m_loaded together name the row that a change or deletion is aimed at, so they are set and
 * emptied together. Database calls run inside run(), and a false result ends the action with the
 * fields untouched. A search shuts btnAdd and opens btnDelete and btnChange; clearScreen() turns
 * that round again.
 */
#include "leases/forms/Tfrm_fzj.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/util/Text.h"
#include "leases/forms/RowList.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

// Enter, End, Home and the arrows in the list load the row they land on, as a click does.
class ListKeys : public QObject {
public:
    // The parent deletes the filter, so the caller can create it with new and keep no pointer.
    ListKeys(QObject *parent, std::function<void()> load) : QObject(parent), m_load(std::move(load)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The grid moves its current row on the key press, and a filter sees an event before the
        // grid does. Loading on the release therefore reads the row landed on; on the press it
        // would still read the row being left.
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_End || key == Qt::Key_Home ||
                key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)
                m_load();
        }
        // The base returns false, so the grid still gets the key itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_load;
};

QString AmountText(const QVariant &value)
{
    return value.isNull() ? QString() : NumberText(value.toDouble());
}

}  // namespace

Tfrm_fzj::Tfrm_fzj(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_fzj"_s);
    setWindowTitle(u"非经营性转经营资产管理"_s);
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    outer->addLayout(left, 1);

    auto *asset = new QGroupBox(u"转经营资产："_s, this);
    auto *assetGrid = new QGridLayout(asset);
    classify = ui::NamedLineEdit("classify", asset);
    edtname = ui::NamedLineEdit("edtname", asset);
    code = ui::NamedLineEdit("code", asset);
    assetGrid->addWidget(new QLabel(u"分 类 号"_s, asset), 0, 0);
    assetGrid->addWidget(classify, 0, 1);
    assetGrid->addWidget(new QLabel(u"名    称"_s, asset), 0, 2);
    assetGrid->addWidget(edtname, 0, 3);
    assetGrid->addWidget(new QLabel(u"编    号"_s, asset), 0, 4);
    assetGrid->addWidget(code, 0, 5);
    left->addWidget(asset);

    auto *kinds = new QGroupBox(this);
    auto *kindRow = new QHBoxLayout(kinds);
    // Pointers to the member pointers, so that the loop can fill the members. The order must match
    // captions here and OperatingUseKinds() in kindOfUse() and loadCurrentRow(), since the
    // position alone links a radio to its stored kind.
    QRadioButton **radios[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4, &RadioButton5, &RadioButton6};
    const QStringList captions{u"投资"_s, u"入股"_s, u"合资"_s, u"合作"_s, u"联营"_s, u"出租、出借"_s};
    for (int i = 0; i < 6; ++i) {
        *radios[i] = new QRadioButton(captions.at(i), kinds);
        (*radios[i])->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        kindRow->addWidget(*radios[i]);
    }
    // One radio is checked from the start, so a contract typed straight away has a kind.
    RadioButton1->setChecked(true);
    left->addWidget(kinds);

    auto *fields = new QGridLayout;
    hdh = ui::NamedLineEdit("hdh", this);
    optiondate = ui::NamedDateInput("optiondate", this, u"登记时间"_s);
    startdate = ui::NamedDateInput("startdate", this, u"起始时间"_s);
    enddate = ui::NamedDateInput("enddate", this, u"终止时间"_s);
    mysy = ui::NamedLineEdit("mysy", this);
    zsy = ui::NamedLineEdit("zsy", this);
    pgje = ui::NamedLineEdit("pgje", this);
    zlf = ui::NamedLineEdit("zlf", this);
    jbr = ui::NamedLineEdit("jbr", this);
    lxwh = ui::NamedLineEdit("lxwh", this);
    abstract1 = ui::NamedLineEdit("abstract1", this);
    id = ui::NamedLineEdit("id", this);
    // Holds the key of the picked row for changeContract() and deleteContract(); empty means that
    // no row is picked.
    id->hide();
    const QDate today = QDate::currentDate();
    for (ui::DateInput *date : {optiondate, startdate, enddate})
        date->setDate(today);
    const QList<QPair<QString, QWidget *>> placed = {
        {u"合 同 号"_s, hdh},   {u"登记时间"_s, optiondate}, {u"起始时间"_s, startdate}, {u"终止时间"_s, enddate},
        {u"每月收益"_s, mysy},  {u"总 收 益"_s, zsy},        {u"合同金额"_s, pgje},      {u"转 让 方"_s, zlf},
        {u"经 办 人"_s, jbr},   {u"立项批准文号"_s, lxwh}};
    for (int i = 0; i < placed.size(); ++i) {
        auto *label = new QLabel(placed.at(i).first, this);
        label->setBuddy(placed.at(i).second);
        // Two pairs of label and field to a grid row: 终止时间 has i = 3, so row 1, label in column 2,
        // field in column 3. The ten pairs take rows 0 to 4, which is why 摘要 is placed in row 5;
        // an eleventh pair would collide with it.
        fields->addWidget(label, i / 2, (i % 2) * 2);
        fields->addWidget(placed.at(i).second, i / 2, (i % 2) * 2 + 1);
    }
    fields->addWidget(new QLabel(u"摘    要"_s, this), 5, 0);
    fields->addWidget(abstract1, 5, 1, 1, 3);
    left->addLayout(fields);

    auto *buttons = new QHBoxLayout;
    btnClear = ui::CommandButton(u"btnClear"_s, u"清屏"_s, this);
    btnDelete = ui::CommandButton(u"btnDelete"_s, u"删除"_s, this);
    btnChange = ui::CommandButton(u"btnChange"_s, u"修改"_s, this);
    btnAdd = ui::CommandButton(u"btnAdd"_s, u"添加"_s, this);
    btnExit = ui::CommandButton(u"btnExit"_s, u"退出(&X)"_s, this);
    for (QPushButton *button : {btnClear, btnDelete, btnChange, btnAdd, btnExit})
        buttons->addWidget(button);
    // Both need a picked row, and rows can be picked only after a search.
    btnDelete->setEnabled(false);
    btnChange->setEnabled(false);
    left->addLayout(buttons);
    left->addStretch(1);

    m_list = new RowList("DBGrid1", {{u"hdh"_s, u"合同号"_s}}, this);
    DBGrid1 = m_list->grid();
    outer->addWidget(DBGrid1);
    setMainList(DBGrid1);

    // the asset comes from the card form that opened this one
    classify->setText(args().value(classifyArg()).toString());
    edtname->setText(args().value(nameArg()).toString());
    code->setText(args().value(codeArg()).toString());
    // Has no box on the form; typedContract() puts it into each contract.
    m_assetKind = args().value(kindArg()).toString();

    // leaving with a contract typed and not saved asks first
    trackTypedData();

    connect(hdh, &QLineEdit::returnPressed, this, [this] { searchNumber(); });
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { loadCurrentRow(); });
    // The click signal covers the mouse only, so the keys need this filter to load a row.
    DBGrid1->installEventFilter(new ListKeys(this, [this] { loadCurrentRow(); }));
    connect(btnClear, &QPushButton::clicked, this, [this] { clearScreen(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { addContract(); });
    connect(btnChange, &QPushButton::clicked, this, [this] { changeContract(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { deleteContract(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the header only declares RowList, and delete needs the complete type. The
// form frees the list object itself.
Tfrm_fzj::~Tfrm_fzj()
{
    delete m_list;
}

// Maps the checked radio to the stored text by position: RadioButton3 is index 2 and gives
// OperatingUseKinds().at(2). The list must hold at least six kinds, or at() goes out of range.
QString Tfrm_fzj::kindOfUse() const
{
    const QList<QRadioButton *> radios{RadioButton1, RadioButton2, RadioButton3,
                                       RadioButton4, RadioButton5, RadioButton6};
    for (int i = 0; i < radios.size(); ++i)
        if (radios.at(i)->isChecked())
            return OperatingUseKinds().at(i);
    // Reached only when no radio is checked.
    return OperatingUseKinds().first();
}

// Takes a snapshot of the fields, with the amounts still as typed text. Callers take it once, so
// the contract that was checked is the one that is written after the question.
OperatingContract Tfrm_fzj::typedContract() const
{
    OperatingContract c;
    c.classify = classify->text();
    c.name = edtname->text();
    c.code = code->text();
    c.hdh = hdh->text();
    c.optiondate = optiondate->dateText();
    c.startdate = startdate->dateText();
    c.enddate = enddate->dateText();
    c.zlf = zlf->text();
    c.jbr = jbr->text();
    c.mysy = mysy->text();
    c.zsy = zsy->text();
    c.pgje = pgje->text();
    c.lxwh = lxwh->text();
    c.abstract1 = abstract1->text();
    c.state = kindOfUse();
    c.assetKind = m_assetKind;
    return c;
}

// Lists by the number typed and the unit scope; the asset in the boxes is not part of the search.
// When the query fails, the list and the buttons stay as they were.
void Tfrm_fzj::searchNumber()
{
    QList<QVariantMap> rows;
    if (!run([&] { rows = OperatingContractRows(db(), unitScope(), hdh->text()); }))
        return;
    m_list->show(rows);
    // Locked until clearScreen(), so the number of a picked row cannot be retyped before a change.
    // The switch also happens when nothing was found; the id tests in changeContract() and
    // deleteContract() cover that case.
    hdh->setEnabled(false);
    btnAdd->setEnabled(false);
    btnDelete->setEnabled(true);
    btnChange->setEnabled(true);
}

// Passes no number, so after a change or deletion the list is no longer limited to the earlier
// search. A failed query leaves the old rows standing.
void Tfrm_fzj::listEveryContract()
{
    QList<QVariantMap> rows;
    if (run([&] { rows = OperatingContractRows(db(), unitScope()); }))
        m_list->show(rows);
}

// Copies the current row into the fields, the asset boxes included, so they then show the asset of
// the picked contract.
void Tfrm_fzj::loadCurrentRow()
{
    const QVariantMap row = m_list->currentRow();
    if (row.isEmpty())
        return;
    // The row as it was read goes to the logic beside the id when the contract is changed or
    // deleted; later typing does not touch it.
    m_loaded = row;
    id->setText(row.value(u"id"_s).toString());
    classify->setText(row.value(u"classify"_s).toString());
    code->setText(row.value(u"code"_s).toString());
    edtname->setText(row.value(u"name"_s).toString());
    hdh->setText(row.value(u"hdh"_s).toString());
    optiondate->setDateText(row.value(u"optiondate"_s).toString());
    startdate->setDateText(row.value(u"startdate"_s).toString());
    enddate->setDateText(row.value(u"enddate"_s).toString());
    zlf->setText(row.value(u"zlf"_s).toString());
    jbr->setText(row.value(u"jbr"_s).toString());
    mysy->setText(AmountText(row.value(u"mysy"_s)));
    zsy->setText(AmountText(row.value(u"zsy"_s)));
    pgje->setText(AmountText(row.value(u"pgje"_s)));
    lxwh->setText(row.value(u"lxwh"_s).toString());
    abstract1->setText(row.value(u"abstract1"_s).toString());
    // any other kind leaves the radios as they are
    const qsizetype kind = OperatingUseKinds().indexOf(row.value(u"state"_s).toString());
    // The reverse of kindOfUse(): index 3 checks RadioButton4, and -1 for an unknown kind is
    // skipped below.
    const QList<QRadioButton *> radios{RadioButton1, RadioButton2, RadioButton3,
                                       RadioButton4, RadioButton5, RadioButton6};
    if (kind >= 0)
        radios.at(kind)->setChecked(true);
    // The texts set above come from the database and are not the clerk's typing, so they must not
    // count as unsaved.
    typedDataSaved();
}

// Leaves the asset boxes, the dates and the kind of use alone, so that another contract of the
// same asset can follow.
void Tfrm_fzj::clearContractFields()
{
    for (QLineEdit *edit : {id, hdh, zlf, jbr, mysy, zsy, pgje, lxwh, abstract1})
        edit->clear();
    m_loaded.clear();
    typedDataSaved();
}

// Undoes the state set by searchNumber(): the number can be typed again and adding is open.
void Tfrm_fzj::clearScreen()
{
    clearContractFields();
    m_list->close();
    hdh->setEnabled(true);
    btnAdd->setEnabled(true);
    btnDelete->setEnabled(false);
    btnChange->setEnabled(false);
}

// The check comes before the question, so the clerk is not asked to confirm a contract that is
// then refused.
void Tfrm_fzj::addContract()
{
    const OperatingContract contract = typedContract();
    if (!run([&] { CheckOperatingContract(contract); }))
        return;
    if (!confirm(ui::Question::Change, u"要增加该记录吗？"_s))
        return;
    if (!run([&] { AddOperatingContract(db(), unitScope(), contract); }))
        return;
    // Only after the write succeeded; a failed or declined one keeps everything typed.
    clearContractFields();
    inform(u"添加成功！"_s);
}

void Tfrm_fzj::changeContract()
{
    // Empty before a row is picked and again after each change or deletion, so a second click
    // cannot repeat the action on the same row.
    if (id->text().trimmed().isEmpty()) {
        inform(u"请选择要修改的记录！"_s);
        return;
    }
    const OperatingContract contract = typedContract();
    if (!run([&] { CheckOperatingContract(contract); }))
        return;
    if (!confirm(ui::Question::Change, u"要修改记录吗？"_s))
        return;
    // id and m_loaded describe the stored row, contract the new values.
    if (!run([&] { ChangeOperatingContract(db(), unitScope(), id->text(), m_loaded, contract); }))
        return;
    clearContractFields();
    listEveryContract();
    btnDelete->setEnabled(true);
    btnChange->setEnabled(true);
    inform(u"修改成功！"_s);
}

// Works from id and m_loaded alone, so edits typed into the fields need no check and have no
// effect.
void Tfrm_fzj::deleteContract()
{
    if (id->text().trimmed().isEmpty()) {
        inform(u"请选择要删除的记录！"_s);
        return;
    }
    if (!confirm(ui::Question::Remove, u"要删除记录吗？"_s))
        return;
    if (!run([&] { DeleteOperatingContract(db(), unitScope(), id->text(), m_loaded); }))
        return;
    clearContractFields();
    inform(u"删除成功！"_s);
    listEveryContract();
    btnDelete->setEnabled(true);
    btnChange->setEnabled(true);
}

}  // namespace quorin::leases

#include "moc_Tfrm_fzj.cpp"
