#pragma once
// TFrm_tsbs "图书资料处置": a book card of the current unit is looked up by number or title (Enter
// in the field), picked from the list and disposed of, some copies or all of them (报损, 报废,
// 调拨, 出售/变卖), with the value the form proposes or the clerk types. The logic is
// logic/BookDisposal.

#include <QVariantMap>

#include "assets/common/forms/DisposalFormBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace quorin::ui {
class DateInput;
}

namespace quorin::books {

class TFrm_tsbs : public assets::DisposalFormBase {
    Q_OBJECT
public:
    explicit TFrm_tsbs(const ui::FormContext &context, QWidget *parent = nullptr);

    // "请输入要处置的图书资料："
    QLineEdit *code = nullptr;
    QLineEdit *name = nullptr;
    // the disposal
    QLineEdit *office = nullptr;       // 领用单位
    QLineEdit *voucher = nullptr;
    QComboBox *account = nullptr;      // 回收部门
    QLineEdit *fileno = nullptr;       // 批文号
    QLineEdit *kcnum = nullptr;        // 库存数量
    QSpinBox *num = nullptr;           // 处置数量
    QLineEdit *pgje = nullptr;         // 评估金额
    QLineEdit *total = nullptr;        // 金额
    QComboBox *dutyman = nullptr;      // 责任人
    QLineEdit *czje = nullptr;         // 处置金额
    ui::DateInput *optiondate = nullptr;
    QLineEdit *Eabstract = nullptr;
    QLabel *StB_tsbs = nullptr;

    // Enter in the number or title field: the cards whose field begins with its text.
    bool searchByNumber();
    bool searchByTitle();
    bool cardPicked() const override { return !m_card.isEmpty(); }
    const QVariantMap &pickedCard() const { return m_card; }
    void clearDisposalFields() override;

protected:
    void pickRow(const QVariantMap &row) override;
    void mannerEntered(bool disposal) override;
    bool dispose() override;
    bool adjust() override { return false; }

private:
    QVariantMap m_card;

    void build();
    bool search(int by, const QString &text);
    void quantityChanged(int value);
};

}  // namespace quorin::books
