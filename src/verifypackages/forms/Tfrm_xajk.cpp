/*
 * Exchanges asset cards with a FoxPro package folder, one tab for each direction. The import tab
 * works in steps: folderChosen checks a folder and puts its path in edtpath, settingsDone reads
 * the units found there and shows them, and unitChosen supplies the key, code and name that
 * importCards requires. The export takes its folder from the same edtpath, so that path has to be
 * set on the import tab first. m_mainCodes runs parallel to the rows of cbqcode, and the two must
 * be refilled together.
 */
#include "verifypackages/forms/Tfrm_xajk.h"
#include "ui/forms/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/data/Refusal.h"
#include "office/OfficeError.h"
#include "ui/common/FolderFiles.h"
#include "verifypackages/logic/FoxProExport.h"
#include "verifypackages/logic/FoxProImport.h"
#include "verifypackages/logic/PackageFolder.h"

namespace quorin::verifypackages {

using namespace Qt::StringLiterals;

namespace {

// The box has no parent yet; the layout it is added to gives it one. Starting ticked means that
// all blocks are transferred unless the user takes some out.
QCheckBox *tick(const QString &name, const QString &caption)
{
    auto *box = named(new QCheckBox(caption), name);
    box->setChecked(true);
    return box;
}

}  // namespace

Tfrm_xajk::Tfrm_xajk(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"Tfrm_xajk"_s);
    setWindowTitle(u"预算单位清产核资2000接口"_s);
    auto *outer = new QVBoxLayout(this);
    PageControl1 = named(new QTabWidget(this), u"PageControl1"_s);
    outer->addWidget(PageControl1, 1);

    const auto page = [this](const QString &name, const QString &caption) {
        auto *w = new QWidget(PageControl1);
        w->setObjectName(name);
        new QVBoxLayout(w);
        PageControl1->addTab(w, caption);
        return w;
    };
    TabSheet1 = page(u"TabSheet1"_s, u"数据导出"_s);
    TabSheet2 = page(u"TabSheet2"_s, u"数据导入"_s);
    buildExportPage();
    buildImportPage();
    PageControl1->setCurrentWidget(TabSheet1);
}

void Tfrm_xajk::buildExportPage()
{
    auto *layout = static_cast<QVBoxLayout *>(TabSheet1->layout());
    auto *basics = new QGroupBox(u"基本信息:"_s, TabSheet1);
    auto *form = new QFormLayout(basics);
    edtcode = named(new QLineEdit(basics), u"edtcode"_s);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(edtcode);
    codeRow->addWidget(new QLabel(u"(各级技术监督局核发)"_s, basics));
    form->addRow(u"单位统一代码："_s, codeRow);
    cblx = named(new QComboBox(basics), u"cblx"_s);
    // The request carries the whole text of this box, such as "0  单户报表", and not a code cut from
    // it. As the box can be edited, the text may also be one that is not in the list.
    cblx->setEditable(true);
    cblx->addItems({u"0  单户报表"_s, u"1  差额表"_s, u"7  叠加汇总表"_s, u"H  选择汇总表"_s});
    form->addRow(u"报表类型："_s, cblx);
    bindField(u"edtcode"_s, edtcode);
    bindField(u"cblx"_s, cblx);
    layout->addWidget(basics);

    auto *blocks = new QGroupBox(u"选择要导出的资产数据类别："_s, TabSheet1);
    auto *blockLayout = new QVBoxLayout(blocks);
    CheckBox1 = tick(u"CheckBox1"_s, u"通用及专用设备类"_s);
    CheckBox2 = tick(u"CheckBox2"_s, u"交通运输工具类"_s);
    CheckBox3 = tick(u"CheckBox3"_s, u"房屋及构筑物类"_s);
    CheckBox4 = tick(u"CheckBox4"_s, u"以上所有数据"_s);
    for (QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        blockLayout->addWidget(box);
    // clicked comes from the user only, and the link works one way: CheckBox4 sets the three
    // blocks, while changing a block leaves CheckBox4 as it was. exportCards reads just the three
    // blocks, so turning one off is enough to leave it out.
    connect(CheckBox4, &QCheckBox::clicked, this, [this] { allBlocksTicked(CheckBox4, {CheckBox1, CheckBox2, CheckBox3}); });
    layout->addWidget(blocks);
    layout->addStretch();   // the progress and the buttons stay at the foot of the page

    Panel2 = named(new QLabel(u"准备导出..."_s, TabSheet1), u"Panel2"_s);
    ProgressBar1 = ui::NamedPercentBar(u"ProgressBar1"_s, TabSheet1);
    layout->addWidget(Panel2);
    layout->addWidget(ProgressBar1);
    const ui::DialogButtons exportButtons =
        ui::AddButtonRow(TabSheet1, layout, u"导出(&E)"_s, u"BitBtn3"_s, u"BitBtn4"_s, u"退出(&X)"_s);
    BitBtn3 = exportButtons.accept;
    BitBtn4 = exportButtons.cancel;
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrm_xajk::exportCards);
    connect(BitBtn4, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrm_xajk::buildImportPage()
{
    auto *layout = static_cast<QVBoxLayout *>(TabSheet2->layout());
    auto *group = new QGroupBox(u"选择要导入的资产数据类别："_s, TabSheet2);
    auto *inner = new QVBoxLayout(group);
    CheckBox7 = tick(u"CheckBox7"_s, u"通用及专用设备类"_s);
    CheckBox8 = tick(u"CheckBox8"_s, u"交通运输工具类"_s);
    CheckBox9 = tick(u"CheckBox9"_s, u"房屋及构筑物类"_s);
    CheckBox10 = tick(u"CheckBox10"_s, u"以上所有数据"_s);
    for (QCheckBox *box : {CheckBox7, CheckBox8, CheckBox9, CheckBox10})
        inner->addWidget(box);
    connect(CheckBox10, &QCheckBox::clicked, this, [this] { allBlocksTicked(CheckBox10, {CheckBox7, CheckBox8, CheckBox9}); });

    auto *unitRow = new QHBoxLayout;
    Label14 = named(new QLabel(u"清产核资单位列表:"_s, group), u"Label14"_s);
    cbqcode = named(new QComboBox(group), u"cbqcode"_s);
    unitRow->addWidget(Label14);
    unitRow->addWidget(cbqcode, 1);
    inner->addLayout(unitRow);
    // The label and the list stay hidden until settingsDone has filled the list.
    Label14->hide();
    cbqcode->hide();
    edtqcode = named(new QLineEdit(group), u"edtqcode"_s);
    // This field is never shown. It holds the key of the chosen unit, written by unitChosen and
    // read by importCards.
    edtqcode->hide();
    auto *unitForm = new QFormLayout;
    edtcode1 = named(new QLineEdit(group), u"edtcode1"_s);
    edtname1 = named(new QLineEdit(group), u"edtname1"_s);
    // The user cannot type in these two fields: settingsDone first enters the own department, and
    // unitChosen replaces it with the unit picked from the list.
    edtcode1->setEnabled(false);
    edtname1->setEnabled(false);
    unitForm->addRow(u"单位代码:"_s, edtcode1);
    unitForm->addRow(u"单位名称:"_s, edtname1);
    inner->addLayout(unitForm);
    connect(cbqcode, &QComboBox::currentIndexChanged, this, &Tfrm_xajk::unitChosen);
    // The name edtqcode is bound to the visible list, not to the hidden field that has it as
    // object name. importCards uses this name in its refusals.
    bindField(u"edtqcode"_s, cbqcode);
    for (const QString &line : {u"说  明："_s, u"1、数据必须审核后方能导入！"_s, u"2、此接口只导入资产管理标准版"_s,
                                u"3、此接口只导入一个单位数据"_s})
        inner->addWidget(new QLabel(line, group));

    // step 1: the folder; step 2: the settings (Panel3, under Panel5 until step 1 is done)
    Panel5 = named(new QFrame(group), u"Panel5"_s);
    auto *folderLayout = new QVBoxLayout(Panel5);
    folderLayout->addWidget(new QLabel(u"数据库设置："_s, Panel5));
    m_folders = new ui::FolderFiles({}, Panel5);
    DriveComboBox1 = m_folders->drives();
    DirectoryListBox1 = m_folders->folders();
    // the package program's usual place, when it is there
    const QString usual = u"C:/清产核资/预算单位清产核资"_s;
    // The test looks for a table inside the folder, so a folder that merely has the usual name is
    // not preselected. A preselected folder still goes through folderChosen.
    if (QFileInfo::exists(usual + u"/数据库1/200100/FM_0.dbf"_s))
        m_folders->setFolder(usual);
    // broken by hand: a wrapped label's second line is not counted when the page is laid out,
    // and the folder list then runs under the note
    auto *how = new QLabel(u"请在下面的文件夹中选择清产核资数据库（如数据库1，双击\n文件夹“数据库1”），然后按“下一步”。"_s, Panel5);
    auto *note = new QLabel(u"注意：请先关闭清产核资报表2000,同时设置\n数据库,方可数据导入导出。"_s, Panel5);
    note->setStyleSheet(u"color: red"_s);
    SpeedButton3 = named(new QPushButton(u"下一步"_s, Panel5), u"SpeedButton3"_s);
    folderLayout->addWidget(how);
    folderLayout->addWidget(m_folders, 1);
    folderLayout->addWidget(note);
    folderLayout->addWidget(SpeedButton3);
    connect(SpeedButton3, &QPushButton::clicked, this, &Tfrm_xajk::folderChosen);

    Panel3 = named(new QFrame(group), u"Panel3"_s);
    auto *settings = new QFormLayout(Panel3);
    settings->addRow(new QLabel(u"信息设置:"_s, Panel3));
    edtpath = named(new QLineEdit(Panel3), u"edtpath"_s);
    settings->addRow(u"数据库路径："_s, edtpath);
    bindField(u"edtpath"_s, edtpath);
    edtwds = named(new QComboBox(Panel3), u"edtwds"_s);
    edtwds->setEditable(true);
    edtwds->addItems({u"Windows 95"_s, u"Windows 98"_s, u"Windows 2000"_s, u"Windows Xp"_s});
    edtwds->setCurrentText(u"Windows 98"_s);
    settings->addRow(u"操作系统类型："_s, edtwds);
    auto *steps = new QHBoxLayout;
    SpeedButton1 = named(new QPushButton(u"上一步"_s, Panel3), u"SpeedButton1"_s);
    SpeedButton2 = named(new QPushButton(u"完成"_s, Panel3), u"SpeedButton2"_s);
    steps->addWidget(SpeedButton1);
    steps->addWidget(SpeedButton2);
    settings->addRow(steps);
    Panel3->hide();
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        // Going back leaves edtpath as it is; the next folder accepted by folderChosen overwrites
        // it.
        Panel3->hide();
        Panel5->show();
    });
    connect(SpeedButton2, &QPushButton::clicked, this, &Tfrm_xajk::settingsDone);
    inner->addWidget(Panel5, 1);
    inner->addWidget(Panel3);
    inner->addStretch(0);   // takes the room the folder list leaves once it is hidden
    layout->addWidget(group, 1);

    Panel4 = named(new QLabel(u"准备导入..."_s, TabSheet2), u"Panel4"_s);
    ProgressBar2 = ui::NamedPercentBar(u"ProgressBar2"_s, TabSheet2);
    layout->addWidget(Panel4);
    layout->addWidget(ProgressBar2);
    const ui::DialogButtons importButtons =
        ui::AddButtonRow(TabSheet2, layout, u"导入(&I)"_s, u"BitBtn1"_s, u"BitBtn2"_s, u"退出(&X)"_s);
    BitBtn1 = importButtons.accept;
    BitBtn2 = importButtons.cancel;
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_xajk::importCards);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrm_xajk::allBlocksTicked(QCheckBox *all, const QList<QCheckBox *> &blocks)
{
    for (QCheckBox *box : blocks)
        box->setChecked(all->isChecked());
}

void Tfrm_xajk::showProgress(QLabel *panel, QProgressBar *bar, int percent)
{
    // Only %1 is a place marker in this text and the last % is kept, so 40 gives "已完成40%".
    panel->setText(u"已完成%1%"_s.arg(percent));
    bar->setValue(percent);
}

void Tfrm_xajk::folderChosen()
{
    const QString folder = m_folders->folder();
    run([&] {
        // The call serves as a check, its result being dropped. If it throws, the lines after it
        // are skipped, so edtpath keeps its text and Panel5 stays up for another choice.
        OpenPackageFolder(folder);
        edtpath->setText(QDir::toNativeSeparators(folder));
        Panel5->hide();
        Panel3->show();
    });
}

void Tfrm_xajk::settingsDone()
{
    QList<PackageUnit> units;
    bool read = false;
    // Caught here and not left to run(), so that the connection message stands before the reason.
    // Exceptions of other types pass on to the caller.
    try {
        // The folder is opened again from edtpath because its text can be edited after
        // folderChosen has checked it. It is shown with native separators, so it is converted back
        // before use.
        units = PackageUnits(OpenPackageFolder(QDir::fromNativeSeparators(edtpath->text())));
        read = true;
    } catch (const Refusal &r) {
        showError(u"数据连接失败，请检查是否接通！\n"_s + r.message());
    } catch (const office::OfficeError &e) {
        showError(u"数据连接失败，请检查是否接通！\n"_s + e.message());
    }
    if (!read)
        return;   // the form stays open for another folder
    // The old list is dropped only after a successful read, so a failed one leaves cbqcode and
    // m_mainCodes matching each other.
    m_mainCodes.clear();
    // Adding the first item to an empty list makes it current, which would call unitChosen and
    // enter a unit nobody picked. The signals stay blocked until this method returns, so the reset
    // to -1 is silent too.
    const QSignalBlocker quiet(cbqcode);
    cbqcode->clear();
    for (const PackageUnit &unit : units) {
        // The entry is the visible text and the name travels as the row's data; unitChosen takes
        // both back by index.
        cbqcode->addItem(unit.entry, unit.name);
        m_mainCodes << unit.mainCode;
    }
    // With no current row currentText is empty, so importCards refuses until the user picks a
    // unit.
    cbqcode->setCurrentIndex(-1);
    run([this] {
        const OwnDepartment own = ReadOwnDepartment(db());
        edtcode1->setText(own.code);
        edtname1->setText(own.name);
    });
    Panel3->hide();   // the unit list is the last step
    Label14->show();
    cbqcode->show();
}

void Tfrm_xajk::unitChosen(int index)
{
    // The index is -1 when the list has no current row, and m_mainCodes has no element for that.
    if (index < 0 || index >= m_mainCodes.size())
        return;
    edtqcode->setText(m_mainCodes[index]);
    edtname1->setText(cbqcode->itemData(index).toString());
    // The code is the first five characters of the entry; a shorter entry is taken whole.
    edtcode1->setText(cbqcode->itemText(index).left(5));
}

void Tfrm_xajk::exportCards()
{
    FoxProExportRequest request;
    request.folder = QDir::fromNativeSeparators(edtpath->text());
    request.unitCode = edtcode->text();
    request.reportType = cblx->currentText();
    request.equipment = CheckBox1->isChecked();
    request.vehicles = CheckBox2->isChecked();
    request.buildings = CheckBox3->isChecked();
    request.today = QDate::currentDate();
    request.progress = [this](int percent) { showProgress(Panel2, ProgressBar1, percent); };
    if (!confirm(ui::Question::Change, u"要进行数据导出操作吗？"_s))
        return;
    // The result of run() would not be enough: the lambda also ends normally when the user
    // declines to add to existing rows. Only this flag tells that the export took place.
    bool exported = false;
    run([&] {
        // The result is dropped here and asked for again in the question below. The call comes
        // first so that anything it throws ends the export before the package is read or written.
        PackageMainCode(request.unitCode, request.reportType);
        if (request.folder.trimmed().isEmpty()) {
            // the package folder is chosen in the import page's first step
            PageControl1->setCurrentWidget(TabSheet2);
            throw Refusal(u"数据设置错误！"_s);
        }
        const QStringList existing = RowsAlreadyUnderKey(request);
        if (!existing.isEmpty()) {
            // Declining leaves just the lambda: no error is raised, exported stays false and no
            // success message follows. Agreeing sets appendToExisting before the export starts.
            if (!confirm(ui::Question::Change, u"清产核资数据中已有单位%1的数据（%2），继续导出将再次添加，要继续吗？"_s.arg(
                                              PackageMainCode(request.unitCode, request.reportType),
                                              existing.join(u"，"_s))))
                return;
            request.appendToExisting = true;
        }
        ExportToFoxPro(db(), session(), request);
        exported = true;
    });
    if (exported)
        inform(u"导入成功！"_s);
}

void Tfrm_xajk::importCards()
{
    // the unit list is filled only once the package was read, and a unit's key comes with its entry
    if (cbqcode->currentText().isEmpty()) {
        refuse(u"请清产核资单位！"_s, u"edtqcode"_s);
        return;
    }
    if (edtcode1->text().trimmed().isEmpty()) {
        refuse(u"请单位代码！"_s, u"edtqcode"_s);
        return;
    }
    if (edtname1->text().trimmed().isEmpty()) {
        refuse(u"请选择单位名称！"_s, u"edtqcode"_s);
        return;
    }
    if (!confirm(ui::Question::Remove, u"要进行数据导入操作吗？"_s))
        return;
    // The values are given by position: CheckBox9 is buildings, CheckBox8 vehicles and CheckBox7
    // equipment, the reverse of their order on the page. All three are plain booleans, so swapping
    // two would still compile and import the wrong blocks.
    FoxProImportRequest request{QDir::fromNativeSeparators(edtpath->text()), edtqcode->text(), CheckBox9->isChecked(),
                                CheckBox8->isChecked(), CheckBox7->isChecked(), QDate::currentDate(),
                                [this](int percent) { showProgress(Panel4, ProgressBar2, percent); }};
    bool imported = false;
    run([&] {
        ImportFromFoxPro(db(), session(), request);
        // Reached only when the import returned without an exception, so a failed import shows no
        // success message.
        imported = true;
    });
    if (imported)
        inform(u"导入成功！"_s);
}

}  // namespace quorin::verifypackages

#include "moc_Tfrm_xajk.cpp"
