#pragma once
// Tfrm_fix "资产修理情况记录": the repair records of one asset, named by its class, code and name
// (logic/Repairs.h). Records are added, deleted and modified one at a time under a chosen mode;
// the summary line shows the asset's repair count and total cost. The card "资产修理情况记录卡"
// lists the asset's repairs by date.

#include <QPrinter>

#include "assets/equipment/logic/Repairs.h"
#include "ui/forms/Form.h"

class QComboBox;
namespace quorin::ui {
class DateInput;
}
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;

namespace quorin::equipment {

class Tfrm_fix : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { None, Add, Delete, Modify };

    explicit Tfrm_fix(const ui::FormContext &context, QWidget *parent = nullptr);

    // The asset whose repairs the form keeps (until set: class "1", code "1", no name); reloads.
    void setAsset(const QString &classify, const QString &code, const QString &name);
    // Lets the operator name the asset: the code field is typed and Enter looks the live
    // equipment card of that number up (class number, number and name).
    void setAssetChoosable(bool choosable);
    bool chooseAsset();

    QLineEdit *Edtclassify = nullptr;   // "资产类别："
    QLineEdit *edtcode = nullptr;       // "资产编号："
    QLineEdit *edtname = nullptr;       // "资产名称："
    QRadioButton *RadioButton_add = nullptr;
    QRadioButton *RadioButton_delete = nullptr;
    QRadioButton *RadioButton_modify = nullptr;
    QLineEdit *fixid = nullptr;
    ui::DateInput *fixdate = nullptr;
    QComboBox *fixfig = nullptr;        // "大", "中", "小" stored as "0", "1", "2"
    QLineEdit *fixm = nullptr;
    QLineEdit *account = nullptr;
    QLineEdit *lic1 = nullptr;
    QLineEdit *sendad = nullptr;
    QLineEdit *sendman = nullptr;
    QPlainTextEdit *reason = nullptr;
    QPlainTextEdit *bz = nullptr;
    QTableWidget *DBGrid1 = nullptr;    // the asset's repair numbers ("修理次号")
    QLabel *Label_sum = nullptr;        // "共修理了 n 次  修理总金额为 t 元"

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    // Loads the asset's last record into the fields and the summary line; no mode afterwards.
    void load();
    // The record of a list row onto the fields.
    void pickRow(int row);
    bool save();
    // "返回（&X）": closes after the operator agrees to leave without saving.
    bool leave();

    // The card of the asset's repairs, by date: previewed (not modal) and printed. After the page
    // setup it prints on the printer chosen there, else through the context's printer.
    report::LaidOutDocument cardDocument() const;
    void previewCard();
    bool printCard();
    void pageSetup();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Mode m_mode = Mode::None;
    // the record picked from the list: its number and stored values, which its change compares with
    QString m_pickedNumber;
    QVariantMap m_pickedValues;
    QPrinter m_printer{QPrinter::HighResolution};
    bool m_printerChosen = false;

    void build();
    RepairAsset asset() const;
    RepairEntry typedEntry() const;
    void clearFields();
    // The picked record's stored values when the number is the picked one's.
    LoadedRepairRow pickedRecord(const QString &number) const;
    void fillFields(const RepairEntry &entry);
    void listRecords();
    void showSummary(const RepairSummary &summary);
    bool saveAdd();
    bool saveDelete();
    bool saveModify();
};

}  // namespace quorin::equipment
