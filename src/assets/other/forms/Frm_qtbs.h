#pragma once
// TFrm_qtbs "其他资产处置": a card of the current unit of one of the four kinds (land, animals
// and plants, bedding and clothing, relics and exhibits; one tab each) is looked up by the first
// characters of its number, picked from the list and disposed of (报损, 报废, 调拔, 出售/变卖),
// some items of the two batch kinds or the whole card; a plot's area and value may be adjusted
// (调整) instead. The logic is logic/OtherDisposal.

#include <QVariantMap>

#include "assets/common/forms/DisposalFormBase.h"
#include "assets/other/logic/OtherDisposal.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabBar;
class QTextEdit;

namespace quorin::ui {
class DateInput;
}

namespace quorin::other {

class TFrm_qtbs : public assets::DisposalFormBase {
    Q_OBJECT
public:
    explicit TFrm_qtbs(const ui::FormContext &context, QWidget *parent = nullptr);

    QTabBar *PageControl1 = nullptr;   // " 土地处置 ", " 动植物处置 ", " 被服装具处置 ", "文物及陈列品处置 "
    QLineEdit *code = nullptr;         // 编号: typing lists the matching cards
    QLineEdit *name = nullptr;
    QLineEdit *area = nullptr;         // land
    QLineEdit *total = nullptr;        // 金额 (land, animals and plants)
    QLineEdit *earthcard = nullptr;    // land
    QLineEdit *address = nullptr;      // land
    QLineEdit *num = nullptr;          // 数量 / 现存数量
    QLineEdit *price = nullptr;        // 单价 (batch kinds)
    QSpinBox *disnum = nullptr;        // 处置数量 (batch kinds)
    QLineEdit *distotal = nullptr;     // 处置金额 (batch kinds)
    QLineEdit *voucher = nullptr;
    QLineEdit *invoice = nullptr;
    QComboBox *account = nullptr;      // 回收
    QLineEdit *fileno = nullptr;       // 批文号
    QTextEdit *abstract = nullptr;     // 摘要
    QLineEdit *optioner = nullptr;     // 录入员
    ui::DateInput *optiondate = nullptr;
    QGroupBox *GroupBox3 = nullptr;    // "调整后信息"
    QLineEdit *newarea = nullptr;
    QLineEdit *newtotal = nullptr;

    OtherAsset kind() const;
    bool cardPicked() const override { return !m_card.isEmpty(); }
    void clearDisposalFields() override;

protected:
    QString noCardMessage() const override { return NoPickedOtherMessage(kind()); }
    void pickRow(const QVariantMap &row) override;
    void mannerEntered(bool disposal) override;
    bool dispose() override;
    bool adjust() override;

private:
    QVariantMap m_card;
    QList<QWidget *> m_landOnly, m_itemOnly, m_batchOnly, m_wholeOnly;

    void build();
    void showKind();
    void lookUp();
    void quantityChanged(int value);
};

}  // namespace quorin::other
