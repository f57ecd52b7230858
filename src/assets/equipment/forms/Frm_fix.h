#pragma once
// Tfrm_fix "资产修理情况记录": the repair records (czxl rows) of one asset, named by its class,
// code and name. Records are added, deleted and modified one at a time under a chosen mode;
// every record of the asset carries the asset's repair count (csh) and total cost (total). A
// repair number is unique over the whole table, but the form only ever deletes or modifies a
// record of its own asset. The card "资产修理情况记录卡" lists the asset's repairs by date.

#include <QDialog>
#include <QPrinter>

#include "core/report/LaidOutDocument.h"
#include "core/ui/forms/FormContext.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;

namespace quorin {
class TDataM1;
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::equipment {

class Tfrm_fix : public QDialog {
    Q_OBJECT
public:
    enum class Mode { None, Add, Delete, Modify };

    Tfrm_fix(TDataM1 &data, Session &session, QWidget *parent = nullptr);
    void setPrompts(const ui::FormPrompts &prompts) { m_prompts = prompts; }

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
    QDateEdit *fixdate = nullptr;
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

    // The card of the asset's repairs, by date.
    report::LaidOutDocument cardDocument() const;
    void preview();
    bool print();
    void pageSetup();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TDataM1 &m_data;
    Session &m_session;
    ui::FormPrompts m_prompts;
    Mode m_mode = Mode::None;
    QPrinter m_printer{QPrinter::HighResolution};

    const db::Database &db() const;
    void build();
    QVariantList asset() const;
    void clearFields();
    void fillFields(const QVariantMap &record);
    void listRecords();
    void showSummary(int count, double total);
    bool refuse(const QString &message, QWidget *focus = nullptr);
    bool checkEntries(bool withNumber);
    bool saveAdd();
    bool saveDelete();
    bool saveModify();
    // Sets count and total on every record of the asset; returns them.
    QPair<int, double> recount() const;
};

}  // namespace quorin::equipment
