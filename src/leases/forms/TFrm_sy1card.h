#pragma once
// TFrm_sy1card "事业单位对外投资情况登记": the current unit's outside investments. The mode radios
// choose what "保 存" does: add the typed investment, delete or change the one picked in the list
// (shown in those two modes only).

#include <QHash>
#include <QVariantMap>

#include "ui/forms/Form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorin::ui {
class DataGrid;
}

namespace quorin::leases {

class RowList;

class TFrm_sy1card : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("对外投资登记"); }

    explicit TFrm_sy1card(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_sy1card() override;

    QRadioButton *RadioButton1 = nullptr;   // 新增记录
    QRadioButton *RadioButton2 = nullptr;   // 删除记录
    QRadioButton *RadioButton3 = nullptr;   // 修改记录
    ui::DataGrid *DBGrid1 = nullptr;
    // One edit per column (InvestmentColumns()), named as its column; qcs and cstzxj hidden.
    QHash<QString, QLineEdit *> edits;
    QLineEdit *id = nullptr;   // hidden
    QPushButton *btnClear = nullptr;   // "清 屏"
    QPushButton *btnSave = nullptr;    // "保 存"
    QPushButton *btnExit = nullptr;    // "退 出"

private:
    RowList *m_list = nullptr;
    QVariantMap m_loaded;

    void modeChosen();
    void reopenList();
    void pickRow();
    void clearEdits();
    void clearScreen();
    void save();
};

}  // namespace quorin::leases
