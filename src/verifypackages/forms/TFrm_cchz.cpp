/*
 * Builds one dialog for two text packages and turns its controls into requests for the export and
 * import functions. The constructor fixes m_package, and the page builders create just the
 * controls that package has, so RadioButton4, RadioButton8, CheckBox14 and dateForms can be null
 * and options can be empty; the request methods allow for that. exportCards and importCards each
 * combine such a request with a chosen file and a progress callback, carry out the transfer under
 * run(), and report the outcome afterwards.
 */
#include "verifypackages/forms/TFrm_cchz.h"
#include "ui/forms/Widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assets/common/logic/Departments.h"
#include "core/data/Session.h"
#include "ui/common/FileDialog.h"

namespace quorin::verifypackages {

using namespace Qt::StringLiterals;

// The package is captured by value, so the factory can be kept after this call and each form it
// opens has the same layout.
ui::FormFactory TFrm_cchz::factoryOn(TextPackage package)
{
    return [package](QWidget *parent) -> QDialog * {
        return new TFrm_cchz(ui::FormContext::program(), parent, package);
    };
}

TFrm_cchz::TFrm_cchz(const ui::FormContext &context, QWidget *parent, TextPackage package)
    : Form(context, parent), m_package(package)
{
    // The window title is the same for both packages, so the object name is what tells the two
    // layouts apart by name.
    setObjectName(package == TextPackage::Jiuqi ? u"TFrm_cchz"_s : u"TFrm_xacchz"_s);
    setWindowTitle(u"与财政部清产核资报表软件接口"_s);
    auto *outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    outer->addWidget(PageControl1, 1);

    const auto page = [this](const QString &name, const QString &caption) {
        auto *w = new QWidget(PageControl1);
        w->setObjectName(name);
        // The layout installs itself on the page. The page builders fetch it with layout() and
        // cast it to QVBoxLayout without a check, so a page must keep a layout of this type.
        new QVBoxLayout(w);
        PageControl1->addTab(w, caption);
        return w;
    };
    TabSheet1 = page(u"TabSheet1"_s, u"数据导出"_s);
    // For the comma package TabSheet2 stays null, buildOptionsPage is skipped and options stays
    // empty, so exportRequest adds no further classes or prefixes.
    if (package == TextPackage::Jiuqi)
        TabSheet2 = page(u"TabSheet2"_s, u"接口选项"_s);
    TabSheet3 = page(u"TabSheet3"_s, package == TextPackage::Jiuqi ? u" 数据导入 "_s : u"数据导入"_s);
    buildExportPage();
    if (TabSheet2)
        buildOptionsPage();
    buildImportPage();
    // the import page is the one shown first
    PageControl1->setCurrentWidget(TabSheet3);
}

namespace {

// instructionColumn finds the heading by comparing whole lines with this text, so a heading
// written out differently in one of the lists would lose its red style.
const QString kNoteHeading = u" 注："_s;

// What the export page tells the operator about the package's files, one label a line.
QStringList exportInstructions(TextPackage package)
{
    if (package == TextPackage::Jiuqi)
        return {u"数据可选择地从本系统导入到财政部预算单"_s,
                u"位清产核资报表久其软件中，可在清产核资系统"_s,
                u"中直接使用。"_s,
                kNoteHeading,
                u"1.导出以'；'分隔的文本文件。"_s,
                u"2.在清产核资中，用导入工具，把文本文件导入到："_s,
                u"(1)、房屋构筑物库(TTFWZC_0.DBF)"_s,
                u"(2)、交通运输工具库(TTJTZC_0.DBF)"_s,
                u"(3)、其他通用及专用设备库(TTQTZC_0.DBF)"_s,
                u"(4)、通讯设备类(TTTXZC_0.DBF)"_s,
                u"可产生："_s,
                u"(1)、房屋构筑物明细表(财清预附03-1表)；"_s,
                u"(2)、交通运输工具明细表(财清预附03-2表)；"_s,
                u"(3)、通讯设备明细表(财清预附03-3表)；"_s,
                u"(4)、其他通用及专用设备明细表(财清预附03-4表)。"_s};
    return {u"数据可选择地从本系统导入到财政部预算单"_s,
            u"位清产核资弦安报表软件中，可在清产核资系统"_s,
            u"中直接使用。"_s,
            kNoteHeading,
            u"1.导出以','分隔的文本文件。"_s,
            u"2.在清产核资中，用导入工具，把文本文件导入到："_s,
            u"(1)、房屋构筑物库(FJZC_0.DBF)"_s,
            u"(2)、交通运输工具库(GJZC_0.DBF)"_s,
            u"(3)、通用及专用设备库(SBZC_0.DBF)"_s,
            u"可产生："_s,
            u"(1)、房屋构筑物明细表(财清预附03-3表)；"_s,
            u"(2)、交通运输工具明细表(财清预附03-2表)；"_s,
            u"(3)、通用及专用设备明细表(财清预附03-1表)。"_s};
}

// What the import page tells the operator about the files it takes.
QStringList importInstructions(TextPackage package)
{
    // The two texts differ in the program named, the separator and the fourth file: the semicolon
    // package gets 11 lines, the comma package 10.
    const bool semicolon = package == TextPackage::Jiuqi;
    QStringList lines{u"数据可选择地从财政部预算单位清产核资报"_s,
                      semicolon ? u"表久其软件导入到本系统中，可在本资产管理软"_s
                                : u"表弦安软件导入到本系统中，可在本资产管理软"_s,
                      u"件中使用。"_s,
                      kNoteHeading,
                      semicolon ? u"1.导入以'；'分隔的文本文件。"_s : u"1.导入以','分隔的文本文件。"_s,
                      u"2.在清产核资中，用导出工具，把数据导成文本文件；"_s,
                      u"(1)、房屋构筑物文件"_s,
                      u"(2)、交通运输工具文件"_s,
                      u"(3)、其他通用及专用设备文件"_s};
    if (semicolon)
        lines << u"(4)、通讯设备文件"_s;
    lines << u"在此页面，可以把以上文件导入到本资产管理软件中。"_s;
    return lines;
}

// The instructions as a column of labels, the note's heading in red bold.
QVBoxLayout *instructionColumn(QWidget *page, const QStringList &lines)
{
    // The layout has no owner until the caller adds it to another layout; the labels belong to the
    // page from the start.
    auto *column = new QVBoxLayout;
    for (const QString &line : lines) {
        auto *label = new QLabel(line, page);
        if (line == kNoteHeading)
            label->setStyleSheet(u"color: red; font-weight: bold"_s);
        column->addWidget(label);
    }
    // The stretch takes the spare height, so the labels stay packed at the top beside a taller
    // column of controls.
    column->addStretch();
    return column;
}

}  // namespace

void TFrm_cchz::buildExportPage()
{
    auto *page = static_cast<QVBoxLayout *>(TabSheet1->layout());
    auto *columns = new QHBoxLayout;
    page->addLayout(columns, 1);
    columns->addLayout(instructionColumn(TabSheet1, exportInstructions(m_package)));
    auto *layout = new QVBoxLayout;
    columns->addLayout(layout);
    if (m_package == TextPackage::Xian)
        layout->addWidget(new QLabel(u"请选择要导出的数据："_s, TabSheet1));
    // The group makes the radio buttons exclusive. With RadioButton1 checked below, exactly one
    // kind is chosen whenever exportRequest reads them.
    auto *kinds = new QButtonGroup(TabSheet1);
    const auto radio = [&](const QString &name, const QString &caption) {
        auto *r = named(new QRadioButton(caption, TabSheet1), name);
        kinds->addButton(r);
        layout->addWidget(r);
        return r;
    };
    RadioButton1 = radio(u"RadioButton1"_s, u"通用及专用设备类"_s);
    if (m_package == TextPackage::Jiuqi)
        RadioButton4 = radio(u"RadioButton4"_s, u"通讯设备类"_s);
    RadioButton2 = radio(u"RadioButton2"_s, u"交通运输工具类"_s);
    RadioButton3 = radio(u"RadioButton3"_s, u"房屋及构筑物类"_s);
    if (m_package == TextPackage::Xian)
        RadioButton8 = radio(u"RadioButton8"_s, u"土地类"_s);
    RadioButton1->setChecked(true);

    auto *filters = new QFormLayout;
    CheckBox11 = named(new QCheckBox(u"按选定单位导出："_s, TabSheet1), u"CheckBox11"_s);
    office = named(new QComboBox(TabSheet1), u"office"_s);
    // office and price start disabled because their boxes start unticked; the toggled connections
    // below then keep each field in step with its box.
    office->setEnabled(false);
    // The departments are read once, while the form is built, for the unit current at that moment;
    // nothing refills the list later.
    office->addItems(assets::DepartmentTexts(db(), session().CurUnitCode));
    filters->addRow(CheckBox11, office);
    CheckBox12 = named(new QCheckBox(u"单价大于等于："_s, TabSheet1), u"CheckBox12"_s);
    price = named(new QLineEdit(u"500"_s, TabSheet1), u"price"_s);
    price->setEnabled(false);
    filters->addRow(CheckBox12, price);
    layout->addLayout(filters);
    bindField(u"price"_s, price);
    connect(CheckBox11, &QCheckBox::toggled, office, &QWidget::setEnabled);
    connect(CheckBox12, &QCheckBox::toggled, price, &QWidget::setEnabled);

    layout->addStretch();
    Panel1 = named(new QLabel(u"已完成0%"_s, TabSheet1), u"Panel1"_s);
    ProgressBar1 = ui::NamedPercentBar(u"ProgressBar1"_s, TabSheet1);
    page->addWidget(Panel1);
    page->addWidget(ProgressBar1);
    const ui::DialogButtons exportButtons =
        ui::AddButtonRow(TabSheet1, page, u"导出"_s, u"BitBtn3"_s, u"BitBtn4"_s, u"关闭"_s);
    BitBtn3 = exportButtons.accept;
    BitBtn4 = exportButtons.cancel;
    connect(BitBtn3, &QPushButton::clicked, this, &TFrm_cchz::exportCards);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_cchz::buildOptionsPage()
{
    auto *layout = static_cast<QVBoxLayout *>(TabSheet2->layout());
    struct Option {
        const char16_t *name;
        const char16_t *caption;
        bool enabled;
    };
    // The order of the rows matters: options is filled in this order and exportRequest reads it by
    // position. CheckBox1 is at index 0, CheckBox10 at 9 and CheckBox13 at 10, so a row inserted
    // or moved would attach the wrong class or prefix to a box.
    static const Option kOptions[] = {
        {u"CheckBox1", u"导出十一类资产中：", false},      {u"CheckBox2", u"导出电气设备", true},
        {u"CheckBox3", u"导出电子产品", true},             {u"CheckBox4", u"导出仪器仪表及量具衡器设备", true},
        {u"CheckBox5", u"导出文化体育设备", true},         {u"CheckBox6", u"导出工矿车辆", true},
        {u"CheckBox7", u"导出交通运输车辆", false},        {u"CheckBox8", u"导出铁路交通设备", true},
        {u"CheckBox9", u"导出水上交通运输车辆", true},     {u"CheckBox10", u"导出飞机及其配套设备", true},
        {u"CheckBox13", u"导出通迅设备", false},
    };
    auto *communication = new QGroupBox(u"通讯设备："_s, TabSheet2);
    auto *communicationLayout = new QVBoxLayout(communication);
    for (const Option &o : kOptions) {
        auto *box = named(new QCheckBox(QString::fromUtf16(o.caption), TabSheet2), QString::fromUtf16(o.name));
        // Every box starts ticked. Those the table disables, CheckBox1, CheckBox7 and CheckBox13,
        // cannot be changed by the user, and exportRequest does not read them.
        box->setChecked(true);
        box->setEnabled(o.enabled);
        options << box;
        if (box->objectName() == u"CheckBox13") {
            // This box goes into its own group box, which joins the page only now and so stands
            // below the others. The continue keeps the box from being added to the page's layout
            // as well.
            box->setParent(communication);
            communicationLayout->addWidget(box);
            layout->addWidget(communication);
            continue;
        }
        layout->addWidget(box);
        // the two classes every equipment export takes, under their heading
        if (box->objectName() == u"CheckBox1")
            for (const QString &always : {u"（1）通用设备"_s, u"（2）专用设备"_s})
                layout->addWidget(new QLabel(always, TabSheet2));
    }
    BitBtn1 = named(new QPushButton(u"关闭"_s, TabSheet2), u"BitBtn1"_s);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_cchz::buildImportPage()
{
    auto *page = static_cast<QVBoxLayout *>(TabSheet3->layout());
    auto *columns = new QHBoxLayout;
    page->addLayout(columns, 1);
    columns->addLayout(instructionColumn(TabSheet3, importInstructions(m_package)));
    auto *layout = new QVBoxLayout;
    columns->addLayout(layout);
    layout->addWidget(new QLabel(u"请选择要导入的数据："_s, TabSheet3));
    auto *kinds = new QButtonGroup(TabSheet3);
    const auto radio = [&](const QString &name, const QString &caption) {
        auto *r = named(new QRadioButton(caption, TabSheet3), name);
        kinds->addButton(r);
        layout->addWidget(r);
        return r;
    };
    const bool semicolon = m_package == TextPackage::Jiuqi;
    // The fourth button takes whichever of the names RadioButton4 and RadioButton8 the export page
    // leaves free in this package, so no name occurs twice in one form. The kinds are therefore
    // swapped between the pages: RadioButton8 is communication here but land on the export page.
    RadioButton5 = radio(u"RadioButton5"_s, u"通用及专用设备类"_s);
    if (semicolon)
        importFourthGroup = radio(u"RadioButton8"_s, u"通讯设备类"_s);
    RadioButton6 = radio(u"RadioButton6"_s, u"交通运输工具类"_s);
    RadioButton7 = radio(u"RadioButton7"_s, u"房屋及构筑物类"_s);
    if (!semicolon)
        importFourthGroup = radio(u"RadioButton4"_s, u"土地类"_s);
    RadioButton5->setChecked(true);
    // CheckBox14 and dateForms are created only here. importRequest tests both for null, so for
    // the comma package convertDates is false and dateForm keeps its initial value.
    if (semicolon) {
        auto *dates = new QHBoxLayout;
        CheckBox14 = named(new QCheckBox(u"按此日期格式："_s, TabSheet3), u"CheckBox14"_s);
        CheckBox14->setChecked(true);
        dateForms = named(new QComboBox(TabSheet3), u"yearspecs"_s);
        // The three date forms are suggestions: the box can be edited, so importRequest may pass
        // on whatever was typed, even an empty text.
        dateForms->setEditable(true);
        dateForms->addItems({u"YYYY年MM月DD日"_s, u"YYYY.MM.DD"_s, u"YYYY/MM/DD"_s});
        dateForms->setCurrentIndex(0);
        dates->addWidget(CheckBox14);
        dates->addWidget(dateForms, 1);
        layout->addLayout(dates);
    }
    layout->addStretch();
    const ui::DialogButtons importButtons =
        ui::AddButtonRow(TabSheet3, page, u"导入文本文件"_s, u"BitBtn6"_s, u"BitBtn5"_s, u"关闭"_s);
    BitBtn6 = importButtons.accept;
    BitBtn5 = importButtons.cancel;
    StB_marc = named(new QStatusBar(TabSheet3), u"StB_marc"_s);
    page->addWidget(StB_marc);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrm_cchz::importCards);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
}

// Leaves path and progress unset; exportCards fills them once a file has been chosen.
TextExportRequest TFrm_cchz::exportRequest() const
{
    TextExportRequest r;
    r.package = m_package;
    // RadioButton1 is never asked: equipment is what remains when no other kind is checked.
    // RadioButton4 and RadioButton8 are tested for null first because each exists in one package
    // only. With land chosen in the comma layout, the first two tests fail, RadioButton4 is null,
    // and RadioButton8 gives Land.
    r.kind = RadioButton2->isChecked()                   ? TextKind::Vehicles
             : RadioButton3->isChecked()                 ? TextKind::Buildings
             : RadioButton4 && RadioButton4->isChecked() ? TextKind::Communication
             : RadioButton8 && RadioButton8->isChecked() ? TextKind::Land
                                                         : TextKind::Equipment;
    if (CheckBox11->isChecked())
        r.departmentEntry = office->currentText();
    // The tick is passed along with the text, so a text that is no number does not stop the export
    // while the filter is off.
    r.minimumValue = MinimumValueOf(CheckBox12->isChecked(), price->text());
    // An empty list means the comma package. Otherwise both sets are filled whatever kind was
    // chosen above.
    if (!options.isEmpty()) {
        // CheckBox2..5 the eleven classes 06..09; CheckBox6, 8, 9, 10 the vehicle prefixes
        static const char16_t *const kClasses[] = {u"06", u"07", u"08", u"09"};
        // The + 1 steps over CheckBox1 at index 0: i = 0 reads CheckBox2 and adds 06, i = 3 reads
        // CheckBox5 and adds 09.
        for (int i = 0; i < 4; ++i)
            if (options.at(i + 1)->isChecked())
                r.extraEquipmentClasses.insert(QString::fromUtf16(kClasses[i]));
        // Each pair is an index in options and its prefix: 5 is CheckBox6 with 56, 7 is CheckBox8
        // with 52, 8 is CheckBox9 with 54 and 9 is CheckBox10 with 55. Index 6 is the disabled
        // CheckBox7 and has no entry.
        static const std::pair<int, const char16_t *> kPrefixes[] = {{5, u"56"}, {7, u"52"}, {8, u"54"}, {9, u"55"}};
        for (const auto &prefix : kPrefixes)
            if (options.at(prefix.first)->isChecked())
                r.extraVehiclePrefixes.insert(QString::fromUtf16(prefix.second));
    }
    r.today = QDate::currentDate();
    return r;
}

TextImportRequest TFrm_cchz::importRequest() const
{
    TextImportRequest r;
    r.package = m_package;
    // importFourthGroup needs no null test, since both packages create it, but its meaning depends
    // on m_package: communication for semicolon files, land for comma files.
    r.kind = RadioButton7->isChecked()           ? TextKind::Buildings
             : RadioButton6->isChecked()         ? TextKind::Vehicles
             : importFourthGroup->isChecked()  ? (m_package == TextPackage::Jiuqi ? TextKind::Communication
                                                                                  : TextKind::Land)
                                                 : TextKind::Equipment;
    r.convertDates = CheckBox14 && CheckBox14->isChecked();
    if (dateForms)
        r.dateForm = dateForms->currentText();
    r.today = QDate::currentDate();
    return r;
}

void TFrm_cchz::showProgress(int percent)
{
    Panel1->setText(u"已完成"_s + QString::number(percent) + u'%');
    // setText only schedules a paint. repaint draws the percentage at once, even while the export
    // keeps the event loop from running.
    Panel1->repaint();
    ProgressBar1->setValue(percent);
}

void TFrm_cchz::exportCards()
{
    TextExportRequest request;
    // the value typed is checked before any file is chosen or made
    if (!run([&] { request = exportRequest(); }))
        return;
    if (!confirm(ui::Question::Change, u"要进行数据导出操作吗？"_s))
        return;
    const QString path = ui::AskSaveFileName(
        this, {ui::FileKind::VerificationData,
               m_package == TextPackage::Jiuqi ? u"数据传送"_s : u"教学科研仪器设备数据"_s, u"文本文件 (*.txt)"_s,
               {}, {}, u"txt"_s});
    // An empty path ends the export here, before the progress label has changed or a card has been
    // written.
    if (path.isEmpty())
        return;
    request.path = path;
    // The callback captures this, which is sound because the request lives no longer than this
    // call.
    request.progress = [this](int percent) { showProgress(percent); };
    const bool done = run([&] { ExportVerificationText(db(), session(), request); });
    Panel1->setText(u"已完成导出"_s);
    ProgressBar1->setValue(0);
    if (done)
        inform(ui::SavedFileText(path));
}

void TFrm_cchz::importCards()
{
    const QString path =
        ui::AskOpenFileName(this, {ui::FileKind::VerificationData, u"外部文本数据装入"_s, u"文本文件 (*.txt)"_s});
    if (path.isEmpty())
        return;
    // importRequest only copies the state of the controls and parses no number, so unlike
    // exportRequest it is called outside run().
    TextImportRequest request = importRequest();
    request.path = path;
    // The import reports a number of records stored, not a percentage as the export does, so it
    // goes to the status bar and not through showProgress.
    request.progress = [this](int count) {
        StB_marc->showMessage(u"已经完成了："_s + QString::number(count) + u"条数据的存入，"_s + u"请稍候..."_s);
    };
    TextImportResult result;
    const bool done = run([&] {
        // the progress goes before any refusal is shown: a refused file stored nothing
        const struct ProgressCleared {
            // The destructor runs whenever the lambda is left, by return or by exception, so the
            // bar is already clear when the error reaches run().
            QStatusBar *bar;
            ~ProgressCleared() { bar->clearMessage(); }
        } cleared{StB_marc};
        result = ImportVerificationText(db(), session(), request);
    });
    // result is assigned only by an import that completed, so its counts must not be read after a
    // failure.
    if (!done)
        return;
    // a file whose lines all fall outside the chosen layout stores nothing: saying it was stored would mislead
    if (result.cards == 0 && result.disposals == 0)
        inform(u"文件中没有符合所选数据格式的记录，未存入任何数据。"_s);
    else
        inform(u"完成数据存入！"_s);
}

}  // namespace quorin::verifypackages

#include "moc_TFrm_cchz.cpp"
