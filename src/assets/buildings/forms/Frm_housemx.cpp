/*
 * Draws up a property ledger of buildings, structures or expansions for a period, lists it with a
 * line of sums and prints the list. computeStatistics gathers the choices into a request, has the
 * ledger computed into a scratch run and opens the list on that run; the preview then prints from
 * the same grid. A second scratch run holds the print flags of the columns. Both runs last as long
 * as the window and are dropped when it is destroyed. The columns can be switched by the boxes or
 * through the settings panel.
 */
#include "assets/buildings/forms/Frm_housemx.h"

#include <QCheckBox>
#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assets/buildings/forms/ReportTitle.h"
#include "assets/buildings/logic/PropertyLedger.h"
#include "assets/common/logic/CodeLists.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::buildings {

namespace {

// Heads the window and the printed report alike, while the saved layout goes by its own name
// below. Renaming the layout would make the form look for its settings under a different name.
const QString kHousemxTitle = QStringLiteral("房屋及构筑物财产账");
const QString kHousemxLayout = QStringLiteral("房屋财产账");

// The captions of cb1 ... cb18 and the list column each shows or hides (cb15 and cb16 both
// govern the registration date's column).
const struct {
    // UTF-8 text, decoded with QString::fromUtf8 when the boxes are made.
    const char *caption;
    // Zero-based position in LedgerFields(). Up to cb15 it equals the box's own index; after the
    // shared column it is one less, so cb17, at index 16, governs column 15.
    int column;
} kHousemxBoxes[] = {
    {"分 类 号", 0}, {"编号", 1},     {"名称", 2},     {"建置时间", 3}, {"建筑面积", 4}, {"使用面积", 5},
    {"造价", 6},     {"结构", 7},     {"用途", 8},     {"楼层数", 9},   {"使用单位", 10}, {"经费来源", 11},
    {"房产证号", 12}, {"凭证号", 13}, {"责任人", 14},  {"登记日期", 14}, {"竣工日期", 15}, {"备注", 16},
};

QRadioButton *housemxRadio(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The ledger's columns as its logic lists them; the figures align as numbers.
assets::ListColumns ledgerColumns()
{
    // Fields and captions are paired by position, so both lists must keep the same order and
    // length.
    const QStringList fields = LedgerFields();
    const QStringList captions = LedgerCaptions();
    const QStringList figures{QStringLiteral("buildarea"), QStringLiteral("usearea"), QStringLiteral("total")};
    assets::ListColumns columns;
    for (int i = 0; i < fields.size(); ++i) {
        assets::ListColumn column(fields.at(i), captions.at(i));
        column.figure = figures.contains(column.field);
        columns << column;
    }
    return columns;
}

}  // namespace

// The reach and the layout name are set before build() creates the list. The reset of the print
// flags comes last and matches the column boxes, which build() leaves ticked.
TFrm_housemx::TFrm_housemx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, QStringLiteral("Frm_housemx"), QStringLiteral("建筑物财产帐"))
{
    // the ledger is the current unit's: it names that unit, and the units below it keep their own
    setReach(assets::ListReach::CurrentUnit);
    setSavedLayout(kHousemxLayout);
    build();
    // every opening starts with every column flagged for printing
    run([&] { ResetLedgerPrintFlags(db(), session(), m_flags); });
}

// The ledger run may never have been filled, as when the window is closed without computing, and
// it is still passed on to be dropped.
TFrm_housemx::~TFrm_housemx()
{
    DropScratchRun(db(), m_ledger);
    DropScratchRun(db(), m_flags);
}

// Creates the widgets from top to bottom, with the list and its settings panel on the left and the
// choices and commands on the right, and connects them at the end.
void TFrm_housemx::build()
{
    auto *outer = new QVBoxLayout(this);
    QLabel *header = ReportTitleLabel(kHousemxTitle, this);
    header->setObjectName(QStringLiteral("Label1"));
    outer->addWidget(header);
    outer->addWidget(new QLabel(QStringLiteral("用宽行纸打财产帐，请把打印纸设为自定义尺寸，宽为：3800，长为：2800。"), this));
    outer->addWidget(new QLabel(QStringLiteral("注：如出现预览错误，请退出此界面后重试！"), this));

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    Panel4 = new QGroupBox(QStringLiteral(" 打印字段"), this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *settings = new QVBoxLayout(Panel4);
    // Left empty here; showColumnSettings fills it each time the panel is opened.
    CheckListBox1 = new QListWidget(Panel4);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    settings->addWidget(CheckListBox1);
    auto *settingButtons = new QHBoxLayout;
    QPushButton *save = ui::CommandButton(QStringLiteral("Button3"), QStringLiteral("保存设置"), Panel4);
    QPushButton *cancel = ui::CommandButton(QStringLiteral("Button4"), QStringLiteral("取消"), Panel4);
    settingButtons->addWidget(save);
    settingButtons->addWidget(cancel);
    settings->addLayout(settingButtons);
    Panel4->hide();
    left->addWidget(Panel4);

    // buildList creates DBGrid1, so the grid can be adjusted and placed only after this call.
    buildList(ledgerColumns(), this);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    left->addWidget(DBGrid1, 1);
    body->addLayout(left, 1);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto *right = new QVBoxLayout(panel);
    auto *kinds = new QGroupBox(QStringLiteral("选择打印类别："), panel);
    auto *kindLayout = new QVBoxLayout(kinds);
    RadioButton1 = housemxRadio("RadioButton1", QStringLiteral("房屋"), kinds);
    RadioButton2 = housemxRadio("RadioButton2", QStringLiteral("室外构筑物"), kinds);
    RadioButton3 = housemxRadio("RadioButton3", QStringLiteral("房屋扩建"), kinds);
    RadioButton4 = housemxRadio("RadioButton4", QStringLiteral("所有房屋"), kinds);
    // The four buttons share one parent, so Qt lets only one of them be checked at a time. One is
    // checked from the start, which means there is always a kind to compute.
    RadioButton1->setChecked(true);
    for (QRadioButton *b : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        kindLayout->addWidget(b);
    right->addWidget(kinds);
    right->addWidget(new QLabel(QStringLiteral("按时间段打印："), panel));
    const ui::PeriodRow period =
        ui::PeriodTwoRows(panel, QDate(2000, 2, 28), QDate::currentDate(), QStringLiteral("从："), QStringLiteral("到："),
                          {QStringLiteral("起始日期"), QStringLiteral("终止日期")});
    startdate = period.start;
    enddate = period.end;
    right->addLayout(period.rows);
    cb_office2 = new QCheckBox(QStringLiteral("按二级单位统计"), panel);
    cb_office2->setObjectName(QStringLiteral("cb_office2"));
    right->addWidget(cb_office2);
    QStringList offices;
    // If the list cannot be read, offices stays empty and the box is still created, so the rest of
    // the window works without it.
    run([&] { offices = assets::CodeListNames(db(), QStringLiteral("二级部门")); });
    officeno = ui::NamedChoiceBox("officeno", panel, offices);
    right->addWidget(officeno);
    QPushButton *compute = ui::CommandButton(QStringLiteral("BitBtn5"), QStringLiteral("统计(&T)"), panel);
    QPushButton *previewButton = ui::CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("预览(&V)"), panel);
    QPushButton *setup = ui::CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("设置(&S)"), panel);
    QPushButton *exit = ui::CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("退出(&X)"), panel);
    for (QPushButton *b : {compute, previewButton, setup, exit})
        right->addWidget(b);
    right->addStretch(1);

    // the column boxes lie behind the list, out of view
    for (int i = 0; i < int(std::size(kHousemxBoxes)); ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(kHousemxBoxes[i].caption), this);
        // Names count from 1 and indexes from 0: index 0 becomes cb1 and index 17 becomes cb18.
        box->setObjectName(QStringLiteral("cb%1").arg(i + 1));
        box->setChecked(true);
        box->hide();
        columnBoxes << box;
        // i is captured by value because the loop variable is gone by the time the handler runs.
        // clicked, unlike toggled, is not emitted for setChecked.
        connect(box, &QCheckBox::clicked, this, [this, i](bool checked) { columnBoxClicked(i, checked); });
    }
    body->addWidget(panel);
    outer->addLayout(body, 1);

    StB_fwmx = new QLabel(this);
    StB_fwmx->setObjectName(QStringLiteral("StB_fwmx"));
    // the sums line wraps in the window's width instead of widening the window
    StB_fwmx->setWordWrap(true);
    StB_fwmx->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    outer->addWidget(StB_fwmx);

    bindField(QStringLiteral("startdate"), startdate);
    bindField(QStringLiteral("enddate"), enddate);
    bindField(QStringLiteral("officeno"), officeno);
    connect(compute, &QPushButton::clicked, this, &TFrm_housemx::computeStatistics);
    connect(previewButton, &QPushButton::clicked, this, &TFrm_housemx::previewReport);
    connect(setup, &QPushButton::clicked, this, &TFrm_housemx::showColumnSettings);
    connect(save, &QPushButton::clicked, this, &TFrm_housemx::saveColumnSettings);
    connect(cancel, &QPushButton::clicked, this, &TFrm_housemx::cancelColumnSettings);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

// Computes the ledger and shows it; returns false, with the previous sums still displayed, when
// the list could not be opened.
bool TFrm_housemx::computeStatistics()
{
    LedgerRequest request;
    // Buildings is the fallback of the chain, so RadioButton1 needs no test of its own.
    request.mode = RadioButton2->isChecked()   ? LedgerMode::Structures
                   : RadioButton3->isChecked() ? LedgerMode::Expansions
                   : RadioButton4->isChecked() ? LedgerMode::All
                                               : LedgerMode::Buildings;
    request.startDate = ui::DateText(startdate);
    request.endDate = ui::DateText(enddate);
    // The department name is passed whether or not the box is ticked; this flag carries the tick.
    request.bySecondLevel = cb_office2->isChecked();
    request.secondLevel = officeno->currentText();
    // Lives on the stack, so the notice goes away on either return.
    ui::TjfmNotice notice(QStringLiteral("正在统计房屋/构筑物明细帐"), this);
    LedgerResult result;
    // The computation has to finish before the list is described, because the list reads the rows
    // just put into m_ledger. Both use the same mode. result is filled through the reference
    // capture and is read only after openList has succeeded.
    if (!openList([&](const UnitScope &scope) {
            result = RunPropertyLedger(db(), session(), scope, request, m_ledger);
            return LedgerList(m_ledger, request.mode);
        }))
        return false;
    // Applies the boxes again to the newly opened list. Only hiding is applied, so one unticked
    // box is enough for a shared column: with cb15 off and cb16 on, column 14 stays hidden,
    // whereas showing it for cb16 would undo that.
    for (int i = 0; i < columnBoxes.size(); ++i)
        if (!columnBoxes.at(i)->isChecked())
            DBGrid1->setColumnVisible(LedgerFields().value(kHousemxBoxes[i].column), false);
    StB_fwmx->setText(result.statusText);
    return true;
}

// Prints the list as it stands, so changed choices reach the report only after the ledger is
// computed again.
bool TFrm_housemx::previewReport()
{
    return printListGrid(kHousemxTitle, QString());
}

void TFrm_housemx::showColumnSettings()
{
    Panel4->show();
    // Refilled at each opening, so ticks abandoned with the cancel button do not come back.
    fillColumnChoice(CheckListBox1, LedgerFields());
}

bool TFrm_housemx::saveColumnSettings()
{
    // Three outcomes: no value leaves the panel open for another try, while true or false closes
    // it and becomes the result.
    const std::optional<bool> saved = saveColumnChoice(CheckListBox1);
    if (!saved)
        return false;
    Panel4->hide();
    return *saved;
}

void TFrm_housemx::cancelColumnSettings()
{
    Panel4->hide();
}

// The index leads to two places: directly to the print field, and through the box table to the
// grid column. For index 16 that is print field 16 but grid column 15, so the two must not be
// swapped.
void TFrm_housemx::columnBoxClicked(int index, bool checked)
{
    const QString field = LedgerPrintFields().value(index);
    run([&] { SetLedgerPrintFlag(db(), m_flags, field, checked); });
    DBGrid1->setColumnVisible(LedgerFields().value(kHousemxBoxes[index].column), checked);
}

}  // namespace quorin::buildings

#include "moc_Frm_housemx.cpp"
