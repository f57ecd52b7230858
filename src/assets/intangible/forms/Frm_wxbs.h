#pragma once
// TFrm_wxbs ("无形资产处置"): the disposal of an intangible asset. The kind is chosen first (投入,
// 摊销, 捐赠, 转让; choosing one clears the form), the asset found by the beginning of its number or
// name and located from the list, the disposal typed and saved after its question.

#include "assets/intangible/logic/IntangibleDisposal.h"
#include "ui/forms/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::intangible {

class TFrm_wxbs : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_wxbs(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_wxbs() override;

    QList<QRadioButton *> kinds;          // RadioButton1 .. RadioButton4
    QTabWidget *PageControl1 = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;      // the live assets found
    QLineEdit *code = nullptr;            // 编号
    QLineEdit *name = nullptr;            // 名称
    QLineEdit *wxname = nullptr;          // 资产类型
    QComboBox *office = nullptr;          // 回收部门
    QLineEdit *voucher = nullptr;
    QLineEdit *total = nullptr;           // 金额
    QLineEdit *fileno = nullptr;          // 批文号
    QLineEdit *pgje = nullptr;            // 评估金额
    QLineEdit *czje = nullptr;            // 处置金额
    QLineEdit *dutyman = nullptr;
    ui::DateInput *optiondate = nullptr;  // 处置日期
    QPlainTextEdit *bz = nullptr;         // 摘要

    int locatedAsset() const { return m_asset; }
    QString kindText() const { return m_kind; }
    // Status bar panels from 0: "录入员", operator, "操作日期", date, "当前状态", the kind.
    QString statusText(int panel) const;

    void chooseKind(int index);
    void clearFields();   // "清 屏"
    bool save();          // "保 存"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ui::SqlGridModel *m_model = nullptr;
    QList<QLabel *> m_panels;
    QString m_kind;
    int m_asset = 0;

    void build();
    void refresh();
    void search(DisposalSearch by, const QString &text);
    void locate(int row);
};

}  // namespace quorin::intangible
