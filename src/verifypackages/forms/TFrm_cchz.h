#pragma once
// The asset-verification text exchange: the current unit's cards written as the package's text
// lines and read back from them. One form lays itself out for either package (semicolon lines, or
// comma lines each field followed by a comma).

#include "ui/commands/CommandRegistry.h"
#include "ui/forms/Form.h"
#include "verifypackages/logic/TextExports.h"
#include "verifypackages/logic/TextImports.h"
#include "verifypackages/logic/VerificationCodes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QWidget;

namespace quorin::verifypackages {

class TFrm_cchz : public ui::Form {
    Q_OBJECT
public:
    TFrm_cchz(const ui::FormContext &context, QWidget *parent = nullptr, TextPackage package = TextPackage::Jiuqi);

    // The command's form for the package.
    static ui::FormFactory factoryOn(TextPackage package);

    TextPackage package() const { return m_package; }

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;   // "数据导出"
    QWidget *TabSheet2 = nullptr;   // "接口选项" (semicolon package only)
    QWidget *TabSheet3 = nullptr;   // " 数据导入 " (comma package: "数据导入")

    // the export page
    QRadioButton *RadioButton1 = nullptr;   // 通用及专用设备类
    QRadioButton *RadioButton2 = nullptr;   // 交通运输工具类
    QRadioButton *RadioButton3 = nullptr;   // 房屋及构筑物类
    QRadioButton *RadioButton4 = nullptr;   // 通讯设备类 (semicolon package)
    QRadioButton *RadioButton8 = nullptr;   // 土地类 (comma package)
    QCheckBox *CheckBox11 = nullptr;
    QComboBox *office = nullptr;
    QCheckBox *CheckBox12 = nullptr;
    QLineEdit *price = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QLabel *Panel1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    // the options page (semicolon package): the further equipment classes and vehicle classes
    QList<QCheckBox *> options;   // CheckBox1 .. CheckBox10, CheckBox13
    QPushButton *BitBtn1 = nullptr;
    // the import page
    QRadioButton *RadioButton5 = nullptr;
    QRadioButton *RadioButton6 = nullptr;
    QRadioButton *RadioButton7 = nullptr;
    QRadioButton *importFourthGroup = nullptr;   // RadioButton8 通讯设备类 (semicolon) / RadioButton4 土地类 (comma)
    QCheckBox *CheckBox14 = nullptr;
    QComboBox *dateForms = nullptr;   // object name: the component name of the date forms
    QPushButton *BitBtn6 = nullptr;
    QPushButton *BitBtn5 = nullptr;
    QStatusBar *StB_marc = nullptr;

    // What the export page asks for, read from its controls; refuses a value that is no number
    // when its filter is ticked. Throws Refusal.
    TextExportRequest exportRequest() const;
    TextImportRequest importRequest() const;

private:
    void buildExportPage();
    void buildOptionsPage();
    void buildImportPage();
    void exportCards();
    void importCards();
    void showProgress(int percent);

    TextPackage m_package;
};

}  // namespace quorin::verifypackages
