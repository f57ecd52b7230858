/*
 * Builds a dialog with an export and an import page and runs the transfer each one sets up. Both
 * pages follow one path: after the operator confirms, the widgets are read into a request, and the
 * transfer runs inside run() while the shared progress panel is showing. The page's file list is
 * then read again, and success is reported. Check boxes and asset groups are matched by position
 * alone, so the boxes must be created in the order of the group list.
 */
#include "transfer/forms/Frm_zcbf.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "transfer/forms/ParadoxFolderPanel.h"
#include "transfer/forms/TransferProgress.h"
#include "transfer/logic/SecondLevelTransfer.h"
#include "ui/commands/Prompt.h"
#include "ui/forms/Widgets.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

namespace {

// The order matters beyond the layout: it numbers the check boxes' object names and lets Ticked
// turn a box's position back into its group. The third entry, Buildings, therefore belongs to
// outCheckBox3 and inCheckBox3.
const QList<AssetGroup> kGroups{AssetGroup::Equipment, AssetGroup::Furniture, AssetGroup::Buildings,
                                AssetGroup::Books, AssetGroup::Construction, AssetGroup::Other};

// Expects boxes filled by the constructor's groupBoxes, one per entry of kGroups and in the same
// order; a longer list would read past the end of kGroups. With boxes 1 and 4 ticked it returns
// Equipment and Books, and with none ticked an empty list, which goes into the request as it is.
QList<AssetGroup> Ticked(const QList<QCheckBox *> &boxes)
{
    QList<AssetGroup> groups;
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked())
            groups << kGroups[i];
    return groups;
}

// A page's choice between all second-level units and one of them: two radio buttons in a group
// of their own (the first checked) and the list of units, in one row of the page.
struct UnitChoice {
    QRadioButton *all = nullptr;
    QRadioButton *one = nullptr;
    QComboBox *units = nullptr;
};

// The widgets belong to the page through Qt's parent ownership, so the returned struct holds plain
// pointers that the caller copies into its fields and never deletes.
UnitChoice AddUnitChoice(QWidget *page, QVBoxLayout *layout, const QString &allName, const QString &allCaption,
                         const QString &oneName, const QString &unitsName, bool unitsEnabled)
{
    UnitChoice c;
    c.all = new QRadioButton(allCaption, page);
    c.all->setObjectName(allName);
    c.all->setChecked(true);
    c.one = new QRadioButton(u"指定二级单位"_s, page);
    c.one->setObjectName(oneName);
    c.units = new QComboBox(page);
    c.units->setObjectName(unitsName);
    c.units->setMinimumWidth(180);
    c.units->setEnabled(unitsEnabled);
    auto *row = new QHBoxLayout;
    row->addWidget(c.all);
    row->addWidget(c.one);
    row->addWidget(c.units, 1);
    layout->addLayout(row);
    auto *radios = new QButtonGroup(page);
    radios->addButton(c.all);
    radios->addButton(c.one);
    return c;
}

}  // namespace

TFrm_zcbf::TFrm_zcbf(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_zcbf"_s);
    setWindowTitle(u"资产数据传出和传入"_s);
    auto *outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    outer->addWidget(PageControl1, 1);

    // Appends to the caller's list while walking kGroups, which keeps the positions Ticked relies
    // on. The grid has three columns: the fifth group has i = 4, so it lands in row 1, column 1,
    // and its name ends in 5.
    const auto groupBoxes = [](QWidget *page, const QString &prefix, QList<QCheckBox *> &boxes) {
        auto *box = new QGroupBox(u"选择数据："_s, page);
        auto *grid = new QGridLayout(box);
        int i = 0;
        for (AssetGroup g : kGroups) {
            QCheckBox *check = ui::NamedCheckBox((prefix + QString::number(i + 1)).toLatin1().constData(), AssetGroupCaption(g), box);
            check->setChecked(true);
            grid->addWidget(check, i / 3, i % 3);
            boxes << check;
            ++i;
        }
        return box;
    };

    // export
    auto *outPage = new QWidget(PageControl1);
    outPage->setObjectName(u"TabSheet1"_s);
    auto *outLayout = new QVBoxLayout(outPage);
    outFolder = new ParadoxFolderPanel(outPage, u"out_"_s);
    outLayout->addWidget(outFolder, 1);
    outLayout->addWidget(groupBoxes(outPage, u"outCheckBox"_s, outGroups));
    const UnitChoice outUnits = AddUnitChoice(outPage, outLayout, u"rb_outall"_s, u"全部传出"_s, u"rb_out2"_s, u"office"_s, true);
    rb_outall = outUnits.all;
    rb_out2 = outUnits.one;
    office = outUnits.units;
    auto *outButtons = new QHBoxLayout;
    outButtons->addStretch(1);
    BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"开始传出"_s, outPage);
    auto *outExit = ui::CommandButton(u"BitBtn2"_s, u"退出"_s, outPage);
    outButtons->addWidget(BitBtn3);
    outButtons->addWidget(outExit);
    outLayout->addLayout(outButtons);
    PageControl1->addTab(outPage, u"数据传出"_s);

    // import
    auto *inPage = new QWidget(PageControl1);
    inPage->setObjectName(u"TabSheet2"_s);
    auto *inLayout = new QVBoxLayout(inPage);
    inFolder = new ParadoxFolderPanel(inPage, u"in_"_s);
    inLayout->addWidget(inFolder, 1);
    inLayout->addWidget(groupBoxes(inPage, u"inCheckBox"_s, inGroups));
    const UnitChoice inUnits = AddUnitChoice(inPage, inLayout, u"RadioButton5"_s, u"全部传入"_s, u"RadioButton6"_s, u"cboffice"_s, false);
    RadioButton5 = inUnits.all;
    RadioButton6 = inUnits.one;
    cboffice = inUnits.units;
    auto *options = new QHBoxLayout;
    CheckBox11 = ui::NamedCheckBox("CheckBox11", u"传入前删除原有数据"_s, inPage);
    CheckBox11->setChecked(true);
    CheckBox12 = ui::NamedCheckBox("CheckBox12", u"传入参数表"_s, inPage);
    CheckBox12->setChecked(true);
    options->addWidget(CheckBox11);
    options->addWidget(CheckBox12);
    options->addStretch(1);
    inLayout->addLayout(options);
    auto *inButtons = new QHBoxLayout;
    inButtons->addStretch(1);
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"开始传入"_s, inPage);
    auto *inExit = ui::CommandButton(u"BitBtn2_2"_s, u"退出"_s, inPage);
    inButtons->addWidget(BitBtn1);
    inButtons->addWidget(inExit);
    inLayout->addLayout(inButtons);
    PageControl1->addTab(inPage, u"数据传入"_s);

    Panel1 = new ProgressPanel(this);
    outer->addWidget(Panel1);

    // clicked comes from the operator's click and not from setChecked, so the initial states set
    // above do not run these handlers.
    for (QRadioButton *all : {rb_outall, RadioButton5})
        connect(all, &QRadioButton::clicked, this, [this] { chooseAllOffices(); });
    for (QRadioButton *one : {rb_out2, RadioButton6})
        connect(one, &QRadioButton::clicked, this, [this] { chooseOneOffice(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { exportData(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { importData(); });
    connect(outExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(inExit, &QPushButton::clicked, this, &QDialog::reject);
    bindField(u"office"_s, office);
    bindField(u"cboffice"_s, cboffice);
    ui::RefreshWhenShownOrActivated(this, [this] { FormActivate(); });
}

// Refills both unit lists but keeps each page's choice, as it can run again while the window is in
// use. If the query fails, units stays empty and both lists end up empty.
void TFrm_zcbf::FormActivate()
{
    QStringList units;
    run([&] { units = SecondLevelUnits(db(), unitScope()); });
    for (QComboBox *box : {office, cboffice}) {
        // Read before clear(), which would otherwise lose the chosen text.
        const QString chosen = box->currentText();
        box->clear();
        box->addItems(units);
        // Adding items to an empty combo box selects the first one. A unit that is gone, or no
        // earlier choice, gives index -1 here, which clears that selection so that no unit is
        // picked unasked.
        box->setCurrentIndex(units.indexOf(chosen));
    }
}

// The list keeps its selection while disabled; importData looks at the radio button and leaves the
// unit empty when all units are chosen.
void TFrm_zcbf::chooseAllOffices() { cboffice->setEnabled(false); }

void TFrm_zcbf::chooseOneOffice()
{
    cboffice->setEnabled(true);
    // Unticking this sets codeList to false in the next import request. It is only a preset: the
    // operator can tick the box again, and going back to all units does not restore it.
    CheckBox12->setChecked(false);
}

// Returns false when the operator declines or run() reports failure, and true otherwise, even if
// no table was written.
bool TFrm_zcbf::exportData()
{
    if (!confirm(ui::Question::Change, u"注意：此操作目标盘中相同的文件将被覆盖。\r\r      要进行数据备份吗？"_s))
        return false;
    SecondLevelExport request;
    request.folder = outFolder->folder();
    request.groups = Ticked(outGroups);
    request.oneUnit = rb_out2->isChecked();
    // With one unit chosen but nothing selected in the list, this is an empty text while oneUnit
    // stays true.
    request.unit = request.oneUnit ? office->currentText() : QString();
    request.progress = Panel1->reporter();
    Panel1->start(u"正在进行数据备份，请稍候..."_s);
    QStringList written;
    const bool done = run([&] { AsTransferError([&] { written = ExportSecondLevel(db(), unitScope(), request); }); });
    // Reached whether or not run() succeeded, so the progress display is also ended after a failed
    // export.
    Panel1->finish();
    // Done after a failure too, so the list shows what is in the folder now.
    outFolder->refresh();
    if (done)
        inform(u"数据传出完成，已写入%1个数据表到：%2"_s.arg(written.size()).arg(request.folder));
    return done;
}

// Works like exportData, with two more settings taken from the check boxes: deleting the old rows
// first and bringing in the code list.
bool TFrm_zcbf::importData()
{
    // deleting the old rows first makes the question one that removes
    if (!confirm(CheckBox11->isChecked() ? ui::Question::Remove : ui::Question::Change, u"要进行数据传入吗？"_s))
        return false;
    SecondLevelImport request;
    request.folder = inFolder->folder();
    request.groups = Ticked(inGroups);
    request.oneUnit = RadioButton6->isChecked();
    request.unit = request.oneUnit ? cboffice->currentText() : QString();
    request.deleteFirst = CheckBox11->isChecked();
    request.codeList = CheckBox12->isChecked();
    request.progress = Panel1->reporter();
    Panel1->start(u"正在进行数据恢复，请稍候..."_s);
    // Stays 0 unless the import returns, and is shown only when run() succeeded.
    int rows = 0;
    // the folder of a unit below the current one (a school's, taken in by its bureau) puts its rows
    // back under that unit
    const bool done = run([&] { AsTransferError([&] { rows = ImportSecondLevel(db(), unitScopeWithSubunits(), request); }); });
    Panel1->finish();
    inFolder->refresh();
    if (done)
        inform(u"数据传入完成，共传入%1条记录。"_s.arg(rows));
    return done;
}

}  // namespace quorin::transfer

#include "moc_Frm_zcbf.cpp"
