#pragma once
// The views of the outside asset-verification system's declarations: "事业单位资产核实"
// (Tfrm_hssy, institutions) and "行政单位资产合适" (Tfrm_zc_hsxz, administrative units), one form
// over the two layouts. The operator opens the unit tree node by node, double-clicks a unit to
// see its declaration lines and declared items, sums a unit with its subtree ("统  计"), exports
// the declaration grid as CSV and, for institutions, previews it. Nothing in it is editable.

#include <QList>
#include <QStringList>
#include <optional>

#include "assetuse/logic/VerificationViews.h"
#include "ui/forms/Form.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::assetuse {

class VerificationViewForm : public ui::Form {
    Q_OBJECT
public:
    VerificationViewForm(const ui::FormContext &context, const VerificationLayout &layout, QWidget *parent = nullptr);

    // The names of the main-window handlers that open the two views (N370Click, N368Click).
    static QString institutionCommandName() { return QStringLiteral("N370"); }
    static QString administrativeCommandName() { return QStringLiteral("N368"); }

    // The CSV file "导Excel" writes to, for a caller that chose it already (tests); empty: ask.
    void setExportPath(const QString &path) { m_exportPath = path; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    const VerificationLayout &m_layout;
    std::optional<VerificationSource> m_source;
    QString m_exportPath;
    bool m_opened = false;

    QTreeWidget *TreeView1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableWidget *AdvStringGrid1 = nullptr;
    QTableWidget *AdvStringGrid2 = nullptr;
    QLabel *Label1 = nullptr;   // title: the active page's caption
    QLabel *Label3 = nullptr;   // the chosen unit's name
    QLabel *Label4 = nullptr;   // the chosen unit's code (hidden)

    void openTree();
    void chooseUnit(QTreeWidgetItem *node);
    void sumSubtree();
    void showDeclaration(const VerificationDeclaration &declaration);
    void exportCsv();
    void previewGrid();
    static void fill(QTableWidget *grid, const QList<QStringList> &texts);
    QList<QStringList> gridTexts() const;
};

}  // namespace quorin::assetuse
