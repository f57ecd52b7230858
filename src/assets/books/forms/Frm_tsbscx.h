#pragma once
// TFrm_tsbscx "图书报损查询": the book disposals of the unit current in the unit list and the units
// below it, narrowed by the ticked criteria, with their totals on the status line; the undo of the
// chosen disposal, the statutory detail table (previewed or printed) and the write-off sheets. While
// the list highlights no unit, "查找" asks for one ("请先选择单位"). The logic is
// logic/BookDisposalQuery.

#include "assets/books/logic/BookDisposalQuery.h"
#include "assets/common/forms/DisposalQueryFormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace quorin::ui {
class UnitListPanel;
}

namespace quorin::books {

class TFrm_tsbscx : public assets::DisposalQueryFormBase {
    Q_OBJECT
public:
    explicit TFrm_tsbscx(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitListPanel *units = nullptr;   // "树型结构"
    QCheckBox *ch_code = nullptr;
    QLineEdit *code = nullptr;
    QCheckBox *ch_name = nullptr;
    QLineEdit *ename = nullptr;
    QCheckBox *ch_total = nullptr;
    QLineEdit *total = nullptr;
    QCheckBox *ch_account = nullptr;
    QComboBox *account = nullptr;
    QCheckBox *ch_classify = nullptr;
    QComboBox *classify = nullptr;
    QCheckBox *ch_optiondate = nullptr;
    QLineEdit *optiondate = nullptr;
    QCheckBox *ch_cztype = nullptr;
    QComboBox *czfs = nullptr;
    QLabel *StatusBar1 = nullptr;

    bool query();          // "查  询"; "预  览", "打  印" and "恢复原状" are the base's
    bool previewSheets() { return previewWriteOffSlips(); }   // "打印核销单"

    // The unit list on the current unit (when first shown) and the receiving departments.
    void loadUnits();

private:
    bool m_unitsOpened = false;

    void build();
    QWidget *buildCriteria();
    BookDisposalConditions conditions() const;
};

}  // namespace quorin::books
