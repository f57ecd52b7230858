#pragma once
// TfrmShSelect "申报审核查询(处置流程)": the disposal declaration documents of the units the operator
// picks in the unit pane, on four pages by review state ("等待主管审核", "等待管理局审批",
// "已通过申请", "已驳回申请"), each with its own filters (category, unit name, kind, review dates;
// the approval number on "已通过申请") above one shared document grid (DBGridEh1). Opening runs the
// finance-level pass and lists the first page. A click on a row's "详细" or "审核"/"反审" link, or a
// double click, opens the declaration editor on the document; "新    增" opens it for a new
// document of the unit chosen in the unit pane; the page is listed again when the editor closes.

#include <QList>

#include "ui/forms/Form.h"
#include "workflow/logic/DeclarationLists.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QModelIndex;
class QPushButton;
class QStyledItemDelegate;
class QTabWidget;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::workflow {

class DeclarationUnitPane;

class TfrmShSelect : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("报废审核"); }

    explicit TfrmShSelect(const ui::FormContext &context, QWidget *parent = nullptr);

    // The filters of one page.
    struct PageFilters {
        QComboBox *category = nullptr;      // 设备类别：
        QLineEdit *unitName = nullptr;      // 查询单位：
        QComboBox *kind = nullptr;          // 查询类别：
        QCheckBox *fromChecked = nullptr;   // the first date's tick: the dates count only when set
        ui::DateInput *from = nullptr;
        QCheckBox *toChecked = nullptr;
        ui::DateInput *to = nullptr;
        QLineEdit *approvalNumber = nullptr;   // 批准文号： ("已通过申请" only)
        QPushButton *query = nullptr;
    };

    QMenuBar *MainMenu1 = nullptr;
    DeclarationUnitPane *PageControl1 = nullptr;
    QTabWidget *PageControl2 = nullptr;
    ui::DataGrid *DBGridEh1 = nullptr;
    QPushButton *btnAdd = nullptr;      // "新    增" on the first page
    QPushButton *BitBtnXx = nullptr;    // "详         细" (kept hidden)

    const PageFilters &filters(DeclarationPage page) const { return m_filters[int(page)]; }
    DeclarationPage activePage() const;
    // The document a click on a row remembered.
    const QString &rememberedNumber() const { return m_number; }
    // The documents the finance-level pass marked when the form opened.
    int markedOnOpening() const { return m_marked; }

    // "查    询"/"查询" and a change of page: lists the active page. False when it failed (shown).
    bool queryPage();
    // A click on a row (remembers its document; on "详细" or "审核"/"反审" opens it).
    void gridClicked(const QModelIndex &index);
    // "详细": the editor on the remembered document of its unit, then the page again.
    bool showDetails();
    // "新    增": the editor for a new document of the unit pane's unit, then the page again.
    bool addDocument();

private:
    QList<PageFilters> m_filters;
    ui::SqlGridModel *m_model = nullptr;
    QStyledItemDelegate *m_reported = nullptr;   // the annual report's columns, grey
    QString m_number;
    QString m_unitCode;   // the remembered document's unit (dwbm) and its name
    QString m_unitName;
    int m_marked = 0;

    QWidget *buildPage(DeclarationPage page);
    void buildGrid(QWidget *parent);
    DeclarationFilter filterOf(DeclarationPage page) const;
};

}  // namespace quorin::workflow
