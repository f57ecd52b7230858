#pragma once
// TFrm_qtgl ("其他资产管理"): the register of the four other-asset kinds of the current unit, one
// tab each on PageControl1: TabSheet1 " 土地管理 " (earth), TabSheet2 " 动植物管理 " (things),
// TabSheet3 " 被服装具管理 " (clothing), TabSheet4 "文物及陈列品" (relic). Each tab is an OtherTab
// with its own modes, class tree, card list and fields; clearing clears all four at once.
//
// Opening: the land tab enters the add mode (its next number). The command's argument "marker"
// (kMarkerArgument) "td" shows the land tab in the modify mode (no card loaded, its list open);
// any other marker, or none, the animals-and-plants tab in the add mode.
//
// Every activation (the first after showing, and each time a message box, a preview or another
// form opened over it closes) puts the operator's name into each tab, reopens the four card lists
// and refills the unit and department choosers, keeping what they hold. It leaves the dates and
// every other typed field alone, so a refused save can be mended and saved again as typed.

#include <QList>
#include <QPointer>

#include "assets/other/forms/OtherTab.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/Form.h"

class QTabWidget;

namespace quorin::other {

class OtherItemTab;

class TFrm_qtgl : public ui::Form {
    Q_OBJECT
public:
    // The command argument that says which tab the form opens on: "td" the land tab in the
    // modify mode, "qt" (or none) the animals-and-plants tab.
    static constexpr const char *kMarkerArgument = "marker";
    // The command factory of the form opened with the marker.
    static ui::FormFactory factoryOn(const QString &marker);

    explicit TFrm_qtgl(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_qtgl() override;

    QTabWidget *PageControl1 = nullptr;
    // The land tab's page: the land tab (an OtherTab of its own) is laid into it by setLandTab.
    QWidget *TabSheet1 = nullptr;
    OtherItemTab *TabSheet2 = nullptr;   // animals and plants
    OtherItemTab *TabSheet3 = nullptr;   // bedding and clothing
    OtherItemTab *TabSheet4 = nullptr;   // relics and exhibits

    // Lays the land tab into its page; the form then treats it as one of its tabs.
    void setLandTab(OtherTab *tab);
    OtherTab *landTab() const { return m_land; }
    // The tabs present, in page order.
    QList<OtherTab *> tabs() const;
    OtherTab *currentTab() const;

    // ClearCardFields: the fields of all four tabs.
    void clearCardFields();
    // What every activation does (see above).
    void activate();
    // The units the card lists cover: the current unit, or, while no default unit is chosen, every
    // unit the operator may see.
    UnitScope listScope() const;
    // Closes the form when the code list "录入完成窗体状态" says "关闭" (after a save).
    void applyClosingRule();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QPointer<OtherTab> m_land;
    bool m_opened = false;

    void enterOpeningPage();   // the tab and mode the form opens on
};

}  // namespace quorin::other
