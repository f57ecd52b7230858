/*
 * Lets the clerk choose a department and one of three asset classes and writes the matching cards
 * to a workbook. The constructor builds the controls and fills the department list. The export
 * then goes through three steps in a fixed order: the rows are read, the path is asked for, and
 * the file is written. Reading and writing both go through run(), and a false result from it ends
 * the export before the closing message.
 */
#include "ledgers/exports/forms/Frm_flexcel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assets/common/logic/Departments.h"
#include "core/data/Session.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/GridExport.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

TFrm_flexcel::TFrm_flexcel(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"TFrm_flexcel"_s);
    setWindowTitle(u"资产分类导出Excel"_s);
    auto *outer = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(u"部门："_s, this);
    office = new QComboBox(this);
    office->setObjectName(u"office"_s);
    office->setMinimumWidth(240);
    label->setBuddy(office);
    row->addWidget(label);
    row->addWidget(office, 1);
    outer->addLayout(row);
    auto *kinds = new QGroupBox(u"资产类别"_s, this);
    auto *kindLayout = new QVBoxLayout(kinds);
    auto radio = [&](const char *name, const QString &caption) {
        auto *b = new QRadioButton(caption, kinds);
        b->setObjectName(QString::fromLatin1(name));
        kindLayout->addWidget(b);
        return b;
    };
    RadioButton1 = radio("RadioButton1", u"通用及专用设备类"_s);
    RadioButton2 = radio("RadioButton2", u"交通运输工具类"_s);
    RadioButton3 = radio("RadioButton3", u"土地及房屋建筑物类"_s);
    // A missing "kind" counts as 0, and a value other than 1 or 2 falls back to the first button,
    // so the window opens with a class already checked.
    const int kind = args().value(u"kind"_s, 0).toInt();
    (kind == 1 ? RadioButton2 : kind == 2 ? RadioButton3 : RadioButton1)->setChecked(true);
    outer->addWidget(kinds);
    Panel2 = new QLabel(this);
    Panel2->setObjectName(u"Panel2"_s);
    Panel2->hide();
    outer->addWidget(Panel2);
    auto *buttons = new QHBoxLayout;
    Button1 = ui::CommandButton(u"Button1"_s, u"确定"_s, this);
    Button2 = ui::CommandButton(u"Button2"_s, u"退出"_s, this);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    outer->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TFrm_flexcel::exportClassSheet);
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);

    // every department, the empty choice first
    office->addItem(QString());
    // The blank entry is added before this read and outside run(), so the choice of all
    // departments is there even when the list cannot be loaded.
    run([&] { office->addItems(assets::DepartmentTexts(db(), session().CurUnitCode)); });
    // Kept in a member so that the export asks for its path through a replaceable function; the
    // proposed file name is the window title with ".xlsx" added.
    askPath = [this] { return ui::AskExcelSavePath(this, windowTitle() + u".xlsx"_s); };
}

ClassExportKind TFrm_flexcel::checkedKind() const
{
    return RadioButton2->isChecked()   ? ClassExportKind::Vehicles
           : RadioButton3->isChecked() ? ClassExportKind::Buildings
                                       : ClassExportKind::Equipment;
}

// True means the workbook was written; a failed read, an empty path or a failed write gives false.
bool TFrm_flexcel::exportClassSheet()
{
    ClassExportSheet sheet;
    // Reading comes before the path question, so a department without cards is refused before the
    // clerk has to name a file.
    if (!run([&] { sheet = ClassExportRows(db(), unitScope(), checkedKind(), office->currentText()); }))
        return false;
    const QString path = askPath ? askPath() : QString();
    if (path.isEmpty())
        return false;
    // the progress line goes away however the export ends
    struct Hide {
        QLabel *panel;
        ~Hide() { panel->hide(); }
    } hide{Panel2};
    // The text is set before the label is shown, otherwise a second export would briefly show the
    // last count of the one before.
    Panel2->setText(u"正在生成请稍等......"_s);
    Panel2->show();
    if (!run([&] {
            WriteClassExport(sheet, path, [this](int n) {
                Panel2->setText(ClassExportProgressText(n));
                // The rows are written in the window's own thread, so the label repaints only if
                // events are handled here. User input is held back, because a second click on
                // Button1 would otherwise start another export inside this one.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        }))
        return false;
    inform(u"数据导出完成！"_s);
    return true;
}

}  // namespace quorin::ledgers

#include "moc_Frm_flexcel.cpp"
