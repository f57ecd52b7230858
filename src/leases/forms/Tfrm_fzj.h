#pragma once
// Tfrm_fzj "非经营性转经营资产管理": the operating-use contracts of one asset, handed over by the
// card form that opens it (its classification number, name and number, and the asset kind stored
// with each contract). Enter in 合同号 lists the contracts whose number begins with the text; a
// picked row fills the fields; "添加", "修改" and "删除" write through the logic, "清屏" empties the
// contract's fields and closes the list.

#include <QVariantMap>

#include "leases/logic/OperatingContracts.h"
#include "ui/forms/Form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorin::ui {
class DataGrid;
class DateInput;
}  // namespace quorin::ui

namespace quorin::leases {

class RowList;

class Tfrm_fzj : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("非转经资产管理"); }
    // The opening arguments: the asset and its kind (yl1).
    static QString classifyArg() { return QStringLiteral("classify"); }
    static QString nameArg() { return QStringLiteral("name"); }
    static QString codeArg() { return QStringLiteral("code"); }
    static QString kindArg() { return QStringLiteral("kind"); }

    explicit Tfrm_fzj(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_fzj() override;

    QLineEdit *classify = nullptr;
    QLineEdit *edtname = nullptr;
    QLineEdit *code = nullptr;
    QRadioButton *RadioButton1 = nullptr;   // 投资
    QRadioButton *RadioButton2 = nullptr;   // 入股
    QRadioButton *RadioButton3 = nullptr;   // 合资
    QRadioButton *RadioButton4 = nullptr;   // 合作
    QRadioButton *RadioButton5 = nullptr;   // 联营
    QRadioButton *RadioButton6 = nullptr;   // 出租、出借
    QLineEdit *hdh = nullptr;
    ui::DateInput *optiondate = nullptr;
    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    QLineEdit *mysy = nullptr;
    QLineEdit *zsy = nullptr;
    QLineEdit *pgje = nullptr;
    QLineEdit *zlf = nullptr;
    QLineEdit *jbr = nullptr;
    QLineEdit *lxwh = nullptr;
    QLineEdit *abstract1 = nullptr;
    QLineEdit *id = nullptr;   // hidden
    ui::DataGrid *DBGrid1 = nullptr;
    QPushButton *btnClear = nullptr;    // "清屏"
    QPushButton *btnDelete = nullptr;   // "删除"
    QPushButton *btnChange = nullptr;   // "修改"
    QPushButton *btnAdd = nullptr;      // "添加"
    QPushButton *btnExit = nullptr;     // "退出(&X)"

    // The kind of use the radios say ('出租' for "出租、出借").
    QString kindOfUse() const;

private:
    RowList *m_list = nullptr;
    QVariantMap m_loaded;
    QString m_assetKind;

    void searchNumber();
    void loadCurrentRow();
    void clearScreen();
    void clearContractFields();
    void addContract();
    void changeContract();
    void deleteContract();
    void listEveryContract();
    OperatingContract typedContract() const;
};

}  // namespace quorin::leases
