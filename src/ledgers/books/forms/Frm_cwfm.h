#pragma once
// TFrm_cwfm ("帐簿启用表"): the account-book opening sheet laid out like the printed page, one text
// box per stored column (logic/OpeningSheet.h). "保存(&S)" stores the boxes, "打印(&P)" previews
// the sheet as stored. The boxes show the stored sheet when the window opens and after a save;
// coming back from the preview or a message keeps what was typed.

#include <QHash>

#include "ui/forms/Form.h"

class QLineEdit;
class QPushButton;

namespace quorin::ledgers {

class TFrm_cwfm : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_cwfm(const ui::FormContext &context, QWidget *parent = nullptr);

    QHash<QString, QLineEdit *> boxes;   // by column: dwmc, zbmc, zbz ... memo3
    QPushButton *BitBtn1 = nullptr;      // 保存(&S)
    QPushButton *BitBtn2 = nullptr;      // 打印(&P)
    QPushButton *BitBtn3 = nullptr;      // 退出(&X)

    bool saveSheet();
    bool printSheet();

private:
    void build();
    bool loadSheet();
};

}  // namespace quorin::ledgers
