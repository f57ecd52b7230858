#pragma once
// The page "折旧资料" of a card editor: the depreciation base of the card on screen. The figures
// follow one another as the operator types them, by the kit's rules (Recompute) and in the kind's
// decimals: by default the book value follows the card's price, a residual rate gives the residual
// value when the field is left, a residual value or a number of years gives the annual rate and the
// monthly amount, the months accrued give the accrued amount and the net value. Which inputs
// recompute, and the captions of the card's number and name, are the kind's (DepreciationPageSetup).

#include <QList>
#include <QWidget>
#include <optional>

#include "assets/common/logic/Depreciation.h"
#include "assets/common/logic/DepreciationCard.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quorin::assets {

struct DepreciationPageSetup {
    QString kind;   // the kind of card ("设备"): the captions "设备编号：", "设备名称："
    DepreciationFormats formats;
    // The inputs whose change recomputes the figures (BookValue: the book value follows the price).
    QList<DepreciationInput> recomputeOn{DepreciationInput::BookValue, DepreciationInput::ResidualRate,
                                         DepreciationInput::ResidualValue, DepreciationInput::Years,
                                         DepreciationInput::Months};
    // A residual rate recomputes when its field is left (else as it is typed).
    bool residualRateOnLeave = true;
    // The page offers "是否进入科室核算" (T_KSHS); without it the base leaves the stored mark alone.
    bool departmentAccounting = true;
};

class DepreciationPage : public QWidget {
    Q_OBJECT
public:
    explicit DepreciationPage(const DepreciationPageSetup &setup = {}, QWidget *parent = nullptr);

    QLineEdit *code1 = nullptr;            // the card's number (display)
    QLineEdit *name1 = nullptr;            // the card's name (display)
    QComboBox *zjfs_combobox = nullptr;    // 增减方式 (addtype)
    QLineEdit *rzyz_edit = nullptr;        // 入帐原值 (source), follows the price
    QLineEdit *jz_edit = nullptr;          // 净值
    QLineEdit *ytzj_Edit = nullptr;        // 已提折旧额
    QLineEdit *yjjczl_edit = nullptr;      // 预计净残值率 %
    QLineEdit *yjjcz_edit = nullptr;       // 预计净残值
    QComboBox *zjff_combobox = nullptr;    // 折旧方法
    QSpinBox *yjsynf_spinedit = nullptr;   // 预计使用年限
    QSpinBox *ytyf_SpinEdit = nullptr;     // 已提折旧月份
    QLineEdit *nzjl_edit = nullptr;        // 年折旧率 %
    QLineEdit *yzje_edit = nullptr;        // 月折旧额
    QLineEdit *lastdate = nullptr;         // 最后提取时间
    QLineEdit *yjzgzl_edit = nullptr;      // 预计总工作量 (workload method)
    QLineEdit *yjmygzl_Edit = nullptr;     // 预计每月工作量
    QLineEdit *gzldw_edit = nullptr;       // 工作量单位
    QCheckBox *T_KSHS = nullptr;           // 是否进入科室核算
    QPushButton *BitBtn3 = nullptr;        // "保存"

    // The number and name of the card on screen.
    void showCard(const QString &number, const QString &name);
    // The card's price text: the book value and the net value take it (an empty text changes nothing).
    void followPrice(const QString &priceText);
    // The stored base of a loaded card, or the figures of a card without one (method "不提折旧").
    void load(const std::optional<DepreciationBase> &base);

    // True when the method stores nothing ("不提折旧").
    bool storesNothing() const;
    DepreciationTexts texts() const;
    // The base as typed (qydate and office are the card's: the editor sets them).
    DepreciationBase base() const;
    // The field of a zjbase column named by a refusal.
    QWidget *fieldFor(const QString &column) const;
    const DepreciationPageSetup &setup() const { return m_setup; }

    // The printed card's header as the page shows it, dated today.
    DepreciationCardHeader cardHeader(const QString &title, const QString &number, const QString &name,
                                      const QString &operatorName) const;

signals:
    void saveRequested();

private:
    DepreciationPageSetup m_setup;
    bool m_setting = false;   // figures written by the page itself derive nothing

    void build();
    void recompute(DepreciationInput changed);
    void showFigures(const DepreciationBase &b, DepreciationInput changed);
    void enableWorkload();
    void setText(QLineEdit *edit, const QString &text);
    // The last accrual as typed; empty while the mask holds no digit.
    QString lastDateText() const;
    bool recomputes(DepreciationInput input) const;
};

}  // namespace quorin::assets
