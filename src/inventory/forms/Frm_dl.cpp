/*
 * Collects what an import of an inventory sheet needs: a department, a kind of sheet and a
 * workbook path. The constructor builds the fields and reads the departments; importSheet checks
 * the choice, asks for the file and passes a request to ImportInventorySheet. That call reports
 * its row count back through a callback, which keeps the label current while the import occupies
 * the window's thread.
 */
#include "inventory/forms/Frm_dl.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "inventory/logic/SheetImport.h"
#include "ui/common/FileDialog.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

TFrm_dl::TFrm_dl(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_dl"_s);
    setWindowTitle(u"清查表数据导入本系统"_s);

    auto *layout = new QVBoxLayout(this);
    auto *unitRow = new QHBoxLayout;
    unitRow->addWidget(new QLabel(u"单位："_s, this));
    m_department = new QComboBox(this);
    m_department->setObjectName(u"ComboBox3"_s);
    m_department->setMinimumContentsLength(24);
    unitRow->addWidget(m_department, 1);
    layout->addLayout(unitRow);
    // The same key is passed to refuse in importSheet, so the two names must stay equal.
    bindField(u"ComboBox3"_s, m_department);

    auto *kinds = new QGroupBox(u"清查表类别"_s, this);
    auto *kindRow = new QHBoxLayout(kinds);
    m_equipment = new QRadioButton(u"通用及专用设备"_s, kinds);
    m_equipment->setObjectName(u"RadioButton1"_s);
    // The three buttons share one parent and so exclude each other; checking one here means that a
    // kind is chosen from the start.
    m_equipment->setChecked(true);
    m_furniture = new QRadioButton(u"家具"_s, kinds);
    m_furniture->setObjectName(u"RadioButton2"_s);
    m_building = new QRadioButton(u"房屋及建筑物"_s, kinds);
    m_building->setObjectName(u"RadioButton3"_s);
    kindRow->addWidget(m_equipment);
    kindRow->addWidget(m_furniture);
    kindRow->addWidget(m_building);
    layout->addWidget(kinds);

    auto *button = new QPushButton(u"打开导入"_s, this);
    button->setObjectName(u"Button1"_s);
    connect(button, &QPushButton::clicked, this, [this] { importSheet(); });
    layout->addWidget(button);

    m_progress = new QLabel(this);
    m_progress->setObjectName(u"Label1"_s);
    layout->addWidget(m_progress);
    auto *hint = new QLabel(u"注：日期格式必须为：'YYYY-MM-DD'，且不能为空."_s, this);
    hint->setObjectName(u"Label2"_s);
    layout->addWidget(hint);
    layout->addStretch(1);

    // Set in the constructor, so importSheet has a function to call even if nobody replaces it.
    askOpenFile = [this] {
        return ui::AskOpenFileName(this, {ui::FileKind::Spreadsheet, u"打开清查表"_s,
                                          u"Excel 文件 (*.xls *.xlsx);;所有文件 (*.*)"_s});
    };

    run([this] {
        m_department->addItems(ImportDepartments(db(), session()));
        // Adding items selects the first one; clearing the selection makes the user choose, and
        // importSheet refuses while the text is empty.
        m_department->setCurrentIndex(-1);
    });
}

// The department is checked before the file dialog opens, so nobody picks a workbook in vain. A
// cancelled dialog returns false and leaves the progress label as it was.
bool TFrm_dl::importSheet()
{
    if (m_department->currentText().trimmed().isEmpty()) {
        refuse(u"请选择单位！"_s, u"ComboBox3"_s);
        return false;
    }
    const QString path = askOpenFile();
    if (path.isEmpty())
        return false;
    SheetImportRequest request;
    // Equipment is the fallback of the chain, matching the button checked at the start.
    request.kind = m_furniture->isChecked() ? SheetKind::Furniture
                   : m_building->isChecked() ? SheetKind::Building
                                             : SheetKind::Equipment;
    request.department = m_department->currentText();
    request.path = path;
    SheetImportResult result;
    const bool done = run([&] {
        result = ImportInventorySheet(db(), session(), request, [this](int rows) {
            m_progress->setText(u"已检查%1条数据"_s.arg(rows));
            // The import runs inside this click, so the label repaints only if events are
            // processed here. User input is held back, or a second click could start another
            // import in the middle of this one.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    if (!done) {
        // Replaces the last count of checked rows, which could be taken for imported ones.
        m_progress->setText(u"未导入任何数据"_s);
        return false;
    }
    m_progress->setText(u"已完成%1条数据的导入"_s.arg(result.rows));
    inform(u"完成！共导入%1条数据，生成%2张卡片。"_s.arg(result.rows).arg(result.cards));
    return true;
}

}  // namespace quorin::inventory

#include "moc_Frm_dl.cpp"
