/*
 * Disposes of a building card or adjusts it, on top of the shared disposal form. A search lists
 * candidates, picking one loads its stored card into m_card, and showCard() spreads that card over
 * the inputs of both modes. From then on m_card, not the text shown in the card fields, tells the
 * logic which house is meant. mannerEntered() switches between the disposal fields and the
 * adjustment pages; dispose() and adjust() then check and write through the HouseCards functions
 * inside run(), and clear or reload the form afterwards.
 */
#include "assets/buildings/forms/Frm_fwbs.h"

#include <QButtonGroup>
#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>

#include "assets/buildings/logic/HouseCards.h"
#include "assets/common/forms/RowGrid.h"
#include "core/data/Session.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"
#include "core/util/Text.h"

namespace quorin::buildings {

namespace {

// The list's columns: field and caption.
const QList<QPair<QString, QString>> &fwbsListColumns()
{
    static const QList<QPair<QString, QString>> columns{
        {QStringLiteral("classifyno"), QStringLiteral("分类号")},
        {QStringLiteral("code"), QStringLiteral("编号")},
        {QStringLiteral("name"), QStringLiteral("名称")},
    };
    return columns;
}

// Passing false for enabled makes a field that displays a stored value and takes no typing.
QLineEdit *fwbsShownEdit(const char *objectName, QWidget *parent, bool enabled = true)
{
    QLineEdit *edit = ui::NamedLineEdit(objectName, parent);
    edit->setEnabled(enabled);
    return edit;
}

// Puts each caption in column 0 and its input in column 1, one pair per row: with firstRow 0 the
// third pair lands in row 2.
void fwbsAddRows(QGridLayout *grid, QWidget *parent, int firstRow, const QList<QPair<QString, QWidget *>> &fields)
{
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields.at(i).first, parent), firstRow + i, 0);
        grid->addWidget(fields.at(i).second, firstRow + i, 1);
    }
}

QString fwbsNumber(double value)
{
    return NumberText(value);
}

}  // namespace

TFrm_fwbs::TFrm_fwbs(const ui::FormContext &context, QWidget *parent)
    : assets::DisposalFormBase(context, parent, QStringLiteral("Frm_fwbs"), QStringLiteral("房屋及构筑物处置"), HouseCardTable())
{
    build();
    // the lists of departments follow what other windows changed meanwhile
    ui::RefreshWhenShownOrActivated(this, [this] { ui::FillChooser(account, DepartmentNames(db(), session())); });
}

// The order matters: the card box, the adjustment pages and the list create widgets that the
// layouts, connections and field bindings further down use.
void TFrm_fwbs::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(buildCardBox());

    // the disposal fields, and over them the adjustment page in mode 调整
    auto *lower = new QWidget(this);
    auto *grid = new QGridLayout(lower);
    grid->setContentsMargins(0, 0, 0, 0);
    voucher = fwbsShownEdit("voucher", lower);
    account = ui::NamedComboBox("account", lower);
    pgje = fwbsShownEdit("pgje", lower);
    czje = fwbsShownEdit("czje", lower);
    fileno = fwbsShownEdit("fileno", lower);
    optiondate = ui::NamedDateInput("optiondate", lower, QStringLiteral("处置日期"));
    Eabstract = fwbsShownEdit("Eabstract", lower);
    // A ready-made summary the operator may overwrite. clearDisposalFields() leaves it alone, so
    // the text carries over to the next disposal.
    Eabstract->setText(QStringLiteral("房屋处置"));
    dutyman = ui::NamedComboBox("dutyman", lower, KeeperNames(db()));
    // Empties the box after it is filled with keepers, so that the first name is not taken as the
    // responsible person unnoticed.
    dutyman->setCurrentText(QString());
    fwbsAddRows(grid, lower, 0,
                {{QStringLiteral("凭 证 号："), voucher},
                 {QStringLiteral("回收部门："), account},
                 {QStringLiteral("评估金额："), pgje},
                 {QStringLiteral("处置金额："), czje},
                 {QStringLiteral("批 文 号："), fileno},
                 {QStringLiteral("处置日期:"), optiondate},
                 {QStringLiteral("摘    要："), Eabstract},
                 {QStringLiteral("责 任 人："), dutyman}});
    left->addWidget(lower);
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // Adds its pages to PageControl2, so the tab widget has to be created first. It stays hidden
    // until mannerEntered() shows it.
    buildAdjustmentPages();
    PageControl2->hide();
    left->addWidget(PageControl2);
    // Kept so that mannerEntered() can hide or show all the disposal inputs at once.
    m_lowerFields = lower;

    // Must come before DBGrid1 is put into the layout below.
    buildCardList(fwbsListColumns(), this);

    body->addWidget(DBGrid1, 1);
    body->addLayout(left, 1);
    body->addWidget(buildOperations());
    outer->addLayout(body, 1);

    auto *guide = new QLabel(QStringLiteral("操作指南：\n"
                                            "1.首先请选择您要进行的操作：报损报废、调拔、变卖、出售；窗体打开，即为报损状态。\n"
                                            "2.(1)先定位要处置的房屋；(2)在左列表中单击选择要处置的记录；(3)保存结果。"),
                             this);
    guide->setWordWrap(true);
    outer->addWidget(guide);
    StB_fwbs = buildStatusLine(QStringLiteral("StB_fwbs"), this);
    outer->addWidget(StB_fwbs);

    connect(code, &QLineEdit::returnPressed, this, [this] { search(DisposalSearch::Code); });
    connect(name, &QLineEdit::returnPressed, this, [this] { search(DisposalSearch::Name); });
    connect(classifyno, &QLineEdit::returnPressed, this, [this] { search(DisposalSearch::Classifyno); });
    // Enter moves on in the other fields
    for (QLineEdit *e : {voucher, fileno, Eabstract, pgje, czje, account->lineEdit()})
        connect(e, &QLineEdit::returnPressed, this, [this] { ui::FocusNextInput(focusWidget()); });

    // These fields are found by object name, so a widget's name must equal its field name.
    // Renaming one without the other makes findChild() return null. The summary edit has a name of
    // its own and is bound separately below.
    for (const char *field : {"code", "account", "fileno", "pgje", "czje", "optiondate", "voucher", "dutyman"})
        bindField(QString::fromLatin1(field), findChild<QWidget *>(QString::fromLatin1(field)));
    bindField(QStringLiteral("abstract"), Eabstract);
    for (QWidget *w : std::initializer_list<QWidget *>{tz_newtotal, tz_newbuildarea, DateTimePicker1, bd_newoffice, bd_newman})
        bindField(w->objectName(), w);
    // The same department box answers to three names: its own, office and newoffice. The new
    // keeper's box likewise answers to its own name and newman.
    bindField(QStringLiteral("office"), bd_newoffice);
    bindField(QStringLiteral("newoffice"), bd_newoffice);
    bindField(QStringLiteral("newman"), bd_newman);
}

// Classification number, code and name accept typing because they start searches; the amounts,
// areas and year are disabled and filled from the picked card.
QWidget *TFrm_fwbs::buildCardBox()
{
    auto *box = new QGroupBox(QStringLiteral("请输入要处置的房屋："), this);
    auto *grid = new QGridLayout(box);
    classifyno = fwbsShownEdit("classifyno", box);
    code = fwbsShownEdit("code", box);
    name = fwbsShownEdit("name", box);
    total = fwbsShownEdit("total", box, false);
    engrossarea = fwbsShownEdit("engrossarea", box, false);
    buildarea = fwbsShownEdit("buildarea", box, false);
    buildyear = fwbsShownEdit("buildyear", box, false);
    use = fwbsShownEdit("use", box);
    // Hidden but still created, since showCard() writes the card's use and field1 into these two
    // edits.
    use->hide();
    office_2 = fwbsShownEdit("office_2", box);
    office_2->hide();
    fwbsAddRows(grid, box, 0,
                {{QStringLiteral("分 类 号:"), classifyno},
                 {QStringLiteral("编    号："), code},
                 {QStringLiteral("名    称："), name},
                 {QStringLiteral("造    价："), total},
                 {QStringLiteral("占地面积："), engrossarea},
                 {QStringLiteral("建筑面积："), buildarea},
                 {QStringLiteral("建置时间："), buildyear}});
    return box;
}

void TFrm_fwbs::buildAdjustmentPages()
{
    // Both pages are made without a parent; addTab() at the end hands them to PageControl2, which
    // then owns them.
    auto *value = new QWidget;
    value->setObjectName(QStringLiteral("TabSheet3"));
    auto *valueGrid = new QGridLayout(value);
    tz_oldtotal = fwbsShownEdit("tz_oldtotal", value, false);
    tz_oldbuildarea = fwbsShownEdit("tz_oldbuildarea", value, false);
    tz_newtotal = fwbsShownEdit("tz_newtotal", value);
    tz_newbuildarea = fwbsShownEdit("tz_newbuildarea", value);
    tz_case = fwbsShownEdit("tz_case", value);
    // This date serves both pages: changeDepartment() sends it with a change of department, just
    // as adjustValue() does with a change of value.
    DateTimePicker1 = ui::NamedDateInput("DateTimePicker1", value, QStringLiteral("调整时间"));
    fwbsAddRows(valueGrid, value, 0,
                {{QStringLiteral("资产原值"), tz_oldtotal},
                 {QStringLiteral("原建筑面积"), tz_oldbuildarea},
                 {QStringLiteral("原值调整为"), tz_newtotal},
                 {QStringLiteral("建筑面积调整为"), tz_newbuildarea},
                 {QStringLiteral("调整原因"), tz_case},
                 {QStringLiteral("调整时间"), DateTimePicker1}});

    auto *office = new QWidget;
    office->setObjectName(QStringLiteral("TabSheet4"));
    auto *officeGrid = new QGridLayout(office);
    bd_oldoffice = fwbsShownEdit("bd_oldoffice", office, false);
    bd_oldman = fwbsShownEdit("bd_oldman", office, false);
    bd_newoffice = ui::NamedComboBox("bd_newoffice", office, DepartmentItems(db(), session()));
    bd_newoffice->setCurrentText(QString());
    bd_newman = ui::NamedComboBox("bd_newman", office, KeeperNames(db()));
    bd_newman->setCurrentText(QString());
    fwbsAddRows(officeGrid, office, 0,
                {{QStringLiteral("原使用单位"), bd_oldoffice},
                 {QStringLiteral("原主管人"), bd_oldman},
                 {QStringLiteral("现使用单位"), bd_newoffice},
                 {QStringLiteral("现主管人"), bd_newman}});
    // adjust() tells the pages apart by position, so the value page must stay at index 0.
    PageControl2->addTab(value, QStringLiteral("价值调整"));
    PageControl2->addTab(office, QStringLiteral("使用单位变更"));
}

QWidget *TFrm_fwbs::buildOperations()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *column = new QVBoxLayout(panel);
    addManners(column, panel);
    column->addSpacing(12);
    addCommandButtons(column, panel);
    column->addStretch(1);
    return panel;
}

// Exactly one of the two input groups is visible at a time. Entering the adjustment mode also sets
// the adjustment date back to today, replacing a date chosen earlier.
void TFrm_fwbs::mannerEntered(bool disposal)
{
    if (!disposal)
        DateTimePicker1->setDate(QDate::currentDate());
    PageControl2->setVisible(!disposal);
    m_lowerFields->setVisible(disposal);
}

bool TFrm_fwbs::search(DisposalSearch by)
{
    // Each search reads its own field: Enter in the name field searches by the name and ignores
    // whatever stands in the code field.
    const QString text = by == DisposalSearch::Code ? code->text() : by == DisposalSearch::Name ? name->text() : classifyno->text();
    QList<QVariantMap> rows;
    // If the read fails the list on screen stays as it was, because showListed() is not reached.
    if (!run([&] { rows = DisposalCandidates(db(), unitScope(), by, text); }))
        return false;
    showListed(rows);
    return true;
}

void TFrm_fwbs::pick(int row)
{
    // A row outside the list, such as -1 for no selection, is ignored and the card shown stays.
    if (row >= 0 && row < listedCount())
        pickRow(listedRow(row));
}

void TFrm_fwbs::pickRow(const QVariantMap &row)
{
    // the card as stored now, not as listed: a change saved since the search shows
    std::optional<DisposalCard> stored;
    // Only the id is taken from the listed row. An empty result means the card can no longer be
    // loaded within the unit scope; m_card and the fields then keep their former content.
    if (!run([&] { stored = LoadPickedHouse(db(), unitScope(), row.value(QStringLiteral("id")).toInt()); }))
        return;
    if (!stored) {
        inform(QStringLiteral("该房屋已不存在，请重新定位！"));
        return;
    }
    m_card = *stored;
    showCard();
}

void TFrm_fwbs::showCard()
{
    code->setText(m_card.code);
    // Code and name are locked while a card is shown, so they cannot drift from the card that will
    // be written. clearDisposalFields() unlocks them for the next search.
    code->setEnabled(false);
    name->setText(m_card.name);
    name->setEnabled(false);
    classifyno->setText(m_card.classifyno);
    buildyear->setText(m_card.buildyear);
    total->setText(fwbsNumber(m_card.total));
    engrossarea->setText(fwbsNumber(m_card.engrossarea));
    buildarea->setText(fwbsNumber(m_card.buildarea));
    use->setText(m_card.uses);
    voucher->setText(m_card.voucher);
    dutyman->setCurrentText(m_card.dutyman);
    office_2->setText(m_card.field1);
    // The old values on the adjustment pages are filled in both modes, so switching the mode after
    // picking needs no new read. Total and building area thus appear twice, from the same card.
    tz_oldtotal->setText(fwbsNumber(m_card.total));
    tz_oldbuildarea->setText(fwbsNumber(m_card.buildarea));
    bd_oldoffice->setText(m_card.office);
    bd_oldman->setText(m_card.dutyman);
}

void TFrm_fwbs::clearDisposalFields()
{
    for (QLineEdit *e : {classifyno, code, name, buildyear, total, engrossarea, buildarea, voucher, fileno, pgje, czje})
        e->clear();
    account->setCurrentText(QString());
    dutyman->setCurrentText(QString());
    code->setEnabled(true);
    name->setEnabled(true);
    // An empty card replaces the disposed one, so a second press of the command does not act on it
    // again. The disposal date and the summary are not reset.
    m_card = DisposalCard();
}

bool TFrm_fwbs::adjust()
{
    // Index 0 is the value page; the other page changes department and keeper.
    return PageControl2->currentIndex() == 0 ? adjustValue() : changeDepartment();
}

bool TFrm_fwbs::dispose()
{
    HouseDisposal disposal;
    // The chosen manner of disposal comes from the base class's operation name. Amounts are handed
    // over as typed text, and the checks run on that text along with the card.
    disposal.manner = operationName();
    disposal.account = account->currentText();
    disposal.fileno = fileno->text();
    disposal.optiondate = ui::DateText(optiondate);
    disposal.pgjeText = pgje->text();
    disposal.czjeText = czje->text();
    disposal.voucher = voucher->text();
    disposal.dutyman = dutyman->currentText();
    disposal.abstract = Eabstract->text();
    // Checked before the question, so the operator is not asked to confirm input that would be
    // refused. After a failure or a refusal everything typed stays for correction.
    if (!run([&] { CheckHouseDisposal(m_card, disposal); }))
        return false;
    if (!confirm(ui::Question::Remove, QStringLiteral("要处置该记录吗？")))
        return false;
    if (!run([&] { DisposeHouse(db(), session(), unitScope(), m_card, disposal); }))
        return false;
    clearDisposalFields();
    // The list was read before the disposal and may still show the house, so it is closed; a new
    // search is needed to pick the next one.
    closeList();
    return true;
}

bool TFrm_fwbs::adjustValue()
{
    QString notice;
    const HouseAdjustment adjustment{tz_newtotal->text(), tz_newbuildarea->text(), tz_case->text(), ui::DateText(DateTimePicker1)};
    // m_card is the card as last loaded, and AdjustHouse returns the message for the operator. On
    // failure the typed values stay.
    if (!run([&] { notice = AdjustHouse(db(), session(), unitScope(), m_card, adjustment); }))
        return false;
    // Reloaded before the message, so the old total and area already show the stored result when
    // it appears, and a further adjustment starts from the new figures.
    reloadCard();
    inform(notice);
    return true;
}

bool TFrm_fwbs::changeDepartment()
{
    QString notice;
    const HouseDepartmentChange change{bd_newoffice->currentText(), bd_newman->currentText(), ui::DateText(DateTimePicker1)};
    // Works like adjustValue(), with the new department and keeper taken from the boxes as text;
    // the reload then shows them as the old ones.
    if (!run([&] { notice = ChangeHouseDepartment(db(), session(), unitScope(), m_card, change); }))
        return false;
    reloadCard();
    inform(notice);
    return true;
}

void TFrm_fwbs::reloadCard()
{
    std::optional<DisposalCard> stored;
    // If run() fails, stored is not looked at. When the read fails or the card is gone, the form
    // keeps the card it has and, unlike pickRow(), adds no notice of its own about a missing card.
    if (!run([&] { stored = LoadPickedHouse(db(), unitScope(), m_card.id); }) || !stored)
        return;
    m_card = *stored;
    showCard();
}

}  // namespace quorin::buildings

#include "moc_Frm_fwbs.cpp"
