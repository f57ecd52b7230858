#pragma once
// The paid-use and income query forms: "资产有偿使用情况综合管理" in its five modes,
// "资产有偿使用业务登记查询", "资产收益上缴统计查询" in its two modes and the layout of
// "资产收益情况汇总表". Each lists the rows of the units of the operator's selection list when its
// statistics button is pressed.

#include <functional>

#include "assetuse/forms/UnitSelectionPanel.h"
#include "assetuse/logic/PaidUse.h"
#include "ui/forms/Form.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace quorin::ui {
class UnitFigures;
}

namespace quorin::assetuse {

class ListedRowsGrid;

// The frame the forms share: the unit panel on the left (in the form's variant), a tool bar with
// the statistics button and "退  出" over the lists on the right. The rows listed are those of the
// unit the panel highlighted for the statistics: another unit highlighted empties the lists.
class PanelQueryForm : public ui::Form {
public:
    PanelQueryForm(const ui::FormContext &context, QWidget *parent, const QString &name, const QString &title,
                   const UnitPanelVariant &variant = UnitPanelVariant::queryForms());
    ~PanelQueryForm() override;

    UnitSelectionPanel *unitPanel() const { return m_unitPanel; }
    ui::UnitFigures *figures = nullptr;   // the unit whose rows the lists show

protected:
    // The lists that show the rows of the unit counted (`cleared` empties what else tells of them).
    void listsRowsOf(const QList<ListedRowsGrid *> &lists, std::function<void()> cleared = {});
    // The lists show the rows of the unit the panel highlights now.
    void rowsListed();
    QToolBar *ToolBar1 = nullptr;
    QWidget *m_panel = nullptr;        // the left side, the unit panel at its foot
    UnitSelectionPanel *m_unitPanel = nullptr;
    QWidget *m_lists = nullptr;        // the lists' room
    QToolButton *addBarButton(const char *name, const QString &caption);
    void addQuitButton(const char *name);
};

class Tfrm_wbsy_sy : public PanelQueryForm {
public:
    // args "sel_ntype": the mode text ("出租出借", ...; PaidUseModes).
    Tfrm_wbsy_sy(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_wbsy_sy() override;

private:
    PaidUseMode m_mode = PaidUseMode::LeaseLend;
    QLineEdit *sel_ntype = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QWidget *Panel6 = nullptr;
    QComboBox *npage = nullptr;
    QComboBox *nle = nullptr;
    std::unique_ptr<ListedRowsGrid> m_contracts, m_declarations, m_assets;
    void runStatistics();
};

class Tfrm_dwsy_ywcx : public PanelQueryForm {
public:
    Tfrm_dwsy_ywcx(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_dwsy_ywcx() override;

private:
    std::unique_ptr<ListedRowsGrid> m_contracts;
};

class Tfrm_zcsy_sjcx : public PanelQueryForm {
public:
    // args "sel_ntype": "使用" or "处置".
    Tfrm_zcsy_sjcx(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_zcsy_sjcx() override;

private:
    QLineEdit *sel_ntype = nullptr;
    std::unique_ptr<ListedRowsGrid> m_incomes;
};

class Tfrm_zcsy_hztj : public PanelQueryForm {
public:
    Tfrm_zcsy_hztj(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_zcsy_hztj() override;

private:
    std::unique_ptr<ListedRowsGrid> m_layout;
};

}  // namespace quorin::assetuse
