#pragma once
// Panel9 "快报导入": the year and quarter of the quick-report land import of the unit the
// other-asset form's unit list has current (the command's argument "unit").

#include "ui/forms/Form.h"

class QComboBox;
class QPushButton;

namespace quorin::summary {

class QuickReportLandForm : public ui::Form {
    Q_OBJECT
public:
    explicit QuickReportLandForm(const ui::FormContext &context, QWidget *parent = nullptr);

    QComboBox *ndnow = nullptr;   // "年度："
    QComboBox *jdnow = nullptr;   // "季度："
    QPushButton *Button5 = nullptr, *Button6 = nullptr;

    // "确定": runs the import; the form closes either way.
    bool importLand();

    // The folder of the quick-report data (the settings', unless a test gives another).
    QString folder;
};

}  // namespace quorin::summary
