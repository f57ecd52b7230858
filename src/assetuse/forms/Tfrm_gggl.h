#pragma once
// "市场化配置公共资源项目管理": for the year chosen and the units of the operator's selection list,
// the unit's cover page, the implemented and planned public-resource projects, the report
// documents and the summary by host department and main resource, and the seven prints.

#include <memory>

#include <QVariantMap>

#include "assetuse/forms/PaidUseForms.h"
#include "assetuse/logic/PublicResources.h"

class QTableWidget;

namespace quorin::assetuse {

class Tfrm_gggl : public PanelQueryForm {
public:
    Tfrm_gggl(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_gggl() override;

    static QString commandName() { return QStringLiteral("公共资源数据查询"); }

    // A unit of the unit list made current (on opening and on a click): its cover page, the
    // projects and documents of the listed units and the summary.
    void showUnit(const QVariantMap &unit);
    // The same for the unit list's current row; nothing when the list has none.
    void showCurrentUnit();

private:
    QComboBox *com_nd = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet3 = nullptr;   // the implemented projects
    QWidget *TabSheet4 = nullptr;   // the planned projects
    QList<QLineEdit *> m_coverFields;
    // No unit's cover, projects, documents nor summary.
    void clearPages();
    std::unique_ptr<ListedRowsGrid> m_implemented, m_planned, m_documents;
    QTableWidget *AdvStringGrid1 = nullptr;
    QVariantMap m_unit;

    void fillSummary(const QList<ResourceSummaryRow> &rows);
    void printOne(ResourcePrint implementedPrint, ResourcePrint plannedPrint, bool withCover);
    void printImplementedOnly(ResourcePrint print);
};

}  // namespace quorin::assetuse
