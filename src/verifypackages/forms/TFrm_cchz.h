#pragma once
// The asset-verification text exchange: the current unit's cards written as the package's text
// lines and read back from them. One form lays itself out for either package (semicolon lines, or
// comma lines each field followed by a comma).

#include "ui/commands/CommandRegistry.h"
#include "ui/forms/Form.h"
#include "verifypackages/logic/VerificationCodes.h"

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
    QWidget *TabSheet3 = nullptr;   // " 数据导入 "

private:
    TextPackage m_package;
};

}  // namespace quorin::verifypackages
