#pragma once
// Tfrm_sysbb "事业单位核实管理" and, over the administrative units' line layout, "行政单位核实管理":
// the asset-verification declaration of the unit chosen in the unit list (上  级 / 下  级). Page 1
// shows the declaration lines (recomputed by "表间计算" and on every key release in the grid),
// page 2 the declared items (filtered by 处置类型 and 损益类型; a key release on an amount cell
// suggests the item's handling). "预  览" and "打  印" write the showing page as "临时.xlsx" in the
// program folder and preview it; "  导EXCEL  " writes it where the clerk chooses. Nothing stored
// changes: figures typed for a computation are asked about before 退出, Escape or another unit
// chosen drops them. The list opens on the operator's unit; the unit highlighted is the unit shown.

#include "assetuse/logic/Declarations.h"
#include "ui/forms/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace quorin::ui {
class UnitFigures;
class UnitListPanel;
}

namespace quorin::assetuse {

class Tfrm_sysbb : public ui::Form {
    Q_OBJECT
public:
    static QString institutionCommand() { return QStringLiteral("事业核实查询分析"); }
    static QString administrativeCommand() { return QStringLiteral("行政核实查询分析"); }

    Tfrm_sysbb(const ui::FormContext &context, ReportType type, QWidget *parent = nullptr);

    const DeclarationLayout &layout() const { return m_layout; }
    // The showing page's sheet, as preview and export write it.
    DeclarationSheet shownSheet() const;
    // The export to a file chosen already; false when it failed (the failure shown).
    bool exportTo(const QString &path);

    ui::UnitListPanel *units = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose declaration shows
    QLabel *Label4 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableWidget *AdvStringGrid1 = nullptr;
    QTableWidget *AdvStringGrid2 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QStatusBar *StatusBar2 = nullptr;
    QLineEdit *AdvStringGrid2text = nullptr;
    QToolButton *printButton = nullptr;
    QToolButton *previewButton = nullptr;
    QToolButton *exportButton = nullptr;
    QToolButton *recomputeButton = nullptr;
    QToolButton *calculatorButton = nullptr;
    QToolButton *closeButton = nullptr;

    // The state of a page's status panels: the column heading, column, row and text last clicked.
    struct Clicked {
        int column = -1;
        int row = -1;
        QString text;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const DeclarationLayout &m_layout;
    QString m_unitCode;
    QString m_unitName;
    TextGrid m_grid;
    TextGrid m_items;
    Clicked m_clickedItem;
    QString m_toldStop;   // the recomputation's stop message last shown
    bool m_showing = false;   // the grid is being filled from m_grid, not typed into
    QList<QLabel *> m_declarationPanels;
    QList<QLabel *> m_itemPanels;

    void buildDeclarationGrid();
    void showDeclarationGrid();
    void showItems(const QList<DeclaredItem> &items);
    void loadUnit();
    // A stop already told is not told again on a key release (the Enter that closed the message
    // would bring it back); "表间计算" tells it each time.
    void recompute(bool onKey = false);
    // Why a cell of the declaration takes no typing (empty: it is an input cell).
    QString declarationCellRefusal(int row, int column) const;
    void declarationCellTyped(int row, int column);
    void filterItems();
    void suggestHandling();
    void cellClicked(QTableWidget *grid, const QList<QLabel *> &panels, int row, int column);
    void previewPage();
    void exportPage();
    void startCalculator();
};

}  // namespace quorin::assetuse
