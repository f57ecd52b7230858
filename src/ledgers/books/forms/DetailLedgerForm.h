#pragma once
// The frame of the detail-ledger windows: the title, the account-book grid DBGridEh1 over the run
// of zcmx the window shows, the query panel Panel2 (class picker, sort, registration dates,
// department and threshold filters, "确认（&O）" and "取消(&N)"), and the buttons "查询(&F)",
// "打印(&P)" (offered while a ledger is shown) and "退出(&X)". A window derives from it and names
// its generator and its printed page. The dates are set when the window opens, never again.

#include "core/data/ScratchRuns.h"
#include "ledgers/books/logic/ElevenClassLedger.h"
#include "ledgers/books/logic/LedgerPages.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStyledItemDelegate;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::ledgers {

struct DetailLedgerDesign {
    QString objectName;
    QString caption;
    QString title;             // in Panel4
    QString hint;              // Label1
    QString picker;            // the class picker's object name
    QStringList classes;       // its items
    QStringList sortNames;     // the three sort radio buttons' object names
    QString dateCaption;       // CheckBox5
    bool dateChecked = false;
    QString dateSeparator;
    bool filters = true;       // department and threshold filters shown
    DetailBook book = DetailBook::ElevenClass;
};

class DetailLedgerForm : public ui::Form {
    Q_OBJECT
public:
    DetailLedgerForm(const ui::FormContext &context, QWidget *parent, const DetailLedgerDesign &design);
    ~DetailLedgerForm() override;

    QLabel *Panel4 = nullptr;
    ui::DataGrid *DBGridEh1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *BitBtn4 = nullptr;   // 查询(&F)
    QPushButton *BitBtn2 = nullptr;   // 打印(&P)
    QPushButton *BitBtn1 = nullptr;   // 保存(&S), hidden
    QPushButton *BitBtn3 = nullptr;   // 退出(&X)
    QFrame *Panel2 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QComboBox *classPicker = nullptr;
    QList<QRadioButton *> sortButtons;
    QCheckBox *CheckBox5 = nullptr;
    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QComboBox *office = nullptr;
    QCheckBox *CheckBox6 = nullptr;
    QLineEdit *price = nullptr;
    QPushButton *BitBtn5 = nullptr;   // 确认（&O）
    QPushButton *BitBtn6 = nullptr;   // 取消(&N)
    QProgressBar *Ani_search = nullptr;

    // "确认（&O）": true when the grid shows the new ledger.
    bool buildLedger();
    // "打印(&P)": the pages in the preview; false when there is no ledger or they could not be made.
    bool printLedger();
    // The pages of the ledger shown.
    report::LaidOutDocument ledgerDocument();
    const ScratchRun &shownRun() const { return m_run; }

protected:
    // The request of the panel's inputs.
    DetailLedgerRequest request() const;
    // Writes the window's ledger into a new run (replacing `run`).
    virtual void generate(const DetailLedgerRequest &request, ScratchRun &run) = 0;
    // The texts of the page header.
    virtual PageHeading heading() const { return {}; }

    DetailLedgerDesign m_design;

private:
    ScratchRun m_run;
    QString m_covered;   // the units the ledger shown covers, said after its title
    ui::SqlGridModel *m_model = nullptr;
    QStyledItemDelegate *m_amounts = nullptr;
    QStyledItemDelegate *m_quantities = nullptr;

    void build();
    void fillDepartments();
    void showLedger();
};

// "固定资产明细帐": the eleven-class detail ledger.
class TFrm_zcmx : public DetailLedgerForm {
    Q_OBJECT
public:
    explicit TFrm_zcmx(const ui::FormContext &context, QWidget *parent = nullptr);

protected:
    void generate(const DetailLedgerRequest &request, ScratchRun &run) override;
};

// "预算单位资产明细帐": the budget-unit four-class detail ledger.
class TFrm_ysdwmx : public DetailLedgerForm {
    Q_OBJECT
public:
    explicit TFrm_ysdwmx(const ui::FormContext &context, QWidget *parent = nullptr);

protected:
    void generate(const DetailLedgerRequest &request, ScratchRun &run) override;
};

// "固定资产六类明细帐": the six-class detail ledger of the year of the start date.
class TFrm_lrmx : public DetailLedgerForm {
    Q_OBJECT
public:
    explicit TFrm_lrmx(const ui::FormContext &context, QWidget *parent = nullptr);

protected:
    void generate(const DetailLedgerRequest &request, ScratchRun &run) override;
    PageHeading heading() const override;

private:
    QString m_className;   // of the ledger shown
};

}  // namespace quorin::ledgers
