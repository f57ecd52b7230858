#pragma once
// Tfrm_fzjbb "效益追踪管理": the operating-use contracts registered up to a date (截止时间, today
// whenever the form becomes active), optionally of one kind, listed by "统计" and previewed or
// printed as "非转经资产统计表".

#include <QList>
#include <QVariantMap>

#include "ui/forms/Form.h"

class QComboBox;
class QPushButton;

namespace quorin::ui {
class DataGrid;
class DateInput;
}  // namespace quorin::ui

namespace quorin::leases {

class RowList;

class Tfrm_fzjbb : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("效益追踪管理"); }

    explicit Tfrm_fzjbb(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_fzjbb() override;

    QComboBox *cbstate = nullptr;
    ui::DateInput *enddate = nullptr;
    QPushButton *btnCount = nullptr;     // "统计"
    QPushButton *btnPreview = nullptr;   // "预览"
    QPushButton *btnPrint = nullptr;     // "打印"
    QPushButton *btnExit = nullptr;      // "退出(&X)"
    ui::DataGrid *DBGrid1 = nullptr;

    // "统计": false when it failed (shown).
    bool count();

private:
    RowList *m_list = nullptr;
    QString m_countedDate;

    void previewReport();
    void printReport();
};

}  // namespace quorin::leases
