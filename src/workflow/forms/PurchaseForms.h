#pragma once
// The purchase applications' forms: the review form "配置审核" (one document, its decisions, cancel
// review, deletion and the offline files), the approval list "配置流程审批(购置流程)" (four pages of
// documents by state for the units of the operator's selection) and the query "资产购置审批查询"
// (every item of those units). The commands' enabled states are rules re-evaluated whenever the
// document shown changes.

#include <QDate>

#include "report/GridTemplate.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Form.h"
#include "workflow/logic/PurchaseApplications.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QCheckBox;
class QSplitter;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
class TemplateGrid;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::workflow {

class DeclarationUnitPane;
class TfrmInsertSh;

class TfrmPzsh : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("配置审核"); }
    // args "code": the document to show.
    TfrmPzsh(const ui::FormContext &context, QWidget *parent = nullptr);

    // Shows the document (nothing when it is gone; the commands follow its states).
    void loadDocument(const QString &code);
    // "同意" / "不同意": the decision panel opens for that decision.
    void chooseDecision(bool agree);
    // "确定" of the decision panel.
    void confirmDecision();
    void cancelReview();
    void deleteDocument();
    // "审核下发" to the file chosen (asked when empty).
    void handDown(const QString &chosenPath = {});
    // "接   收" of the file chosen (asked when empty).
    void receive(const QString &chosenPath = {});
    // "申报状态" of the document list ("单据号", "申报单位").
    void filterDocuments(const QString &state);
    // "新  增": the entry of a new application in place of the document (args "new", with
    // "unitName" and "unitCode" of the applying unit, opens the form so).
    void startApplication(const QString &unitName = {}, const QString &unitCode = {});
    // "   保  存    ": the entry's save; the form closes once saved.
    void saveApplication();
    // "取   消": abandons the entry after the question and closes the form.
    void abandonApplication();
    TfrmInsertSh *entry() const { return m_entry; }

private:
    QPushButton *btnReceive = nullptr;
    QToolButton *btnDecide = nullptr;
    QAction *actAgree = nullptr;
    QAction *actDisagree = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnHandDown = nullptr;
    QPushButton *btnCancelReview = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnNew = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnAbandon = nullptr;
    QPushButton *btnAddRow = nullptr;
    QPushButton *btnExit = nullptr;
    QComboBox *cbState = nullptr;
    QTableWidget *lstDocuments = nullptr;
    QLabel *lblSupervisor = nullptr;
    QLabel *lblStateAssets = nullptr;
    ui::TemplateGrid *gridItems = nullptr;
    QTableWidget *gridOpinions = nullptr;
    QGroupBox *pnlDecision = nullptr;
    QLineEdit *edApprover = nullptr;
    ui::DateInput *dtDecision = nullptr;
    QLineEdit *edNumber = nullptr;
    QPlainTextEdit *edOpinion = nullptr;
    QPushButton *btnConfirm = nullptr;
    QPushButton *btnCancelDecision = nullptr;

    QSplitter *m_splitter = nullptr;
    QWidget *m_right = nullptr;
    TfrmInsertSh *m_entry = nullptr;
    report::GridTemplate m_layout;
    PurchaseDocument m_document;
    bool m_agree = true;

    void showDocument();
    // The document list read again by its filter, after a write shown or received.
    void refreshDocuments();
    // Which commands the shown document offers.
    void updateCommands();
};

class TfrmPzlcsp : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("资产购置审批"); }
    TfrmPzlcsp(const ui::FormContext &context, QWidget *parent = nullptr);

    // Each time the list becomes active: large documents go up, then the page is read again with
    // its filters emptied.
    void activate();
    // Another page chosen: its filters emptied and the page read again.
    void showPage();
    // "查询" of the current page.
    void query();
    // A click on the action cell of the list's row: the review form on that document.
    void openDocument(int row);
    // "新   增": the review form for a new application of the unit list's current unit.
    void newApplication();
    DeclarationUnitPane *units() const { return pnlUnits; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    DeclarationUnitPane *pnlUnits = nullptr;
    QTabWidget *pcPages = nullptr;
    QLineEdit *edCode = nullptr;
    QLineEdit *edUnit = nullptr;
    QCheckBox *chkDated = nullptr;
    ui::DateInput *dtFrom = nullptr;
    ui::DateInput *dtTo = nullptr;
    QPushButton *btnQuery = nullptr;
    QPushButton *btnNew = nullptr;
    ui::DataGrid *gridDocuments = nullptr;
    ui::SqlGridModel *m_documents = nullptr;
};

class Tfrm_zcgzspcx : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("资产购置审批查询"); }
    Tfrm_zcgzspcx(const ui::FormContext &context, QWidget *parent = nullptr);

    // "统  计".
    void count();
    DeclarationUnitPane *units() const { return pnlUnits; }

private:
    DeclarationUnitPane *pnlUnits = nullptr;
    QPushButton *btnCount = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnExit = nullptr;
    ui::DataGrid *gridItems = nullptr;
    ui::SqlGridModel *m_items = nullptr;
};

// The command "接收离线数据": the review form's receive, without showing the form.
void ReceivePurchaseFileCommand(QWidget *parent);

}  // namespace quorin::workflow
