#pragma once
// "代码维护": the code lists and catalogues the other subsystems read.
//
// Pages: "代码表" (pick a named code list of classify and maintain its entries; for "单位"
// the current unit's departments), "资产分类" (the national catalogue classname as a tree by
// code), "行业分类" (classname_dk), "统计起点" (the thresholds of base), "国别" (country) and
// "不统计车辆" (the vehicle names of sbdate that the motor-vehicle statistics leave out).

#include "ui/forms/Form.h"

class QComboBox;
class QTabWidget;

namespace quorin::admin {

class CataloguePage;
class EntryListPage;
class ThresholdPage;

class TFrm_dmwh : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_dmwh(const ui::FormContext &context, QWidget *parent = nullptr);

    // Shows the entries of a code list (one of KnownCodeLists()).
    void chooseList(const QString &list);
    QString currentList() const;

    QTabWidget *pages() const { return m_pages; }
    EntryListPage *codePage() const { return m_codes; }
    CataloguePage *nationalPage() const { return m_national; }
    CataloguePage *industryPage() const { return m_industry; }
    ThresholdPage *thresholdPage() const { return m_thresholds; }
    EntryListPage *countryPage() const { return m_countries; }
    EntryListPage *vehicleNamePage() const { return m_vehicleNames; }

private:
    QTabWidget *m_pages = nullptr;
    QComboBox *m_list = nullptr;
    EntryListPage *m_codes = nullptr;
    CataloguePage *m_national = nullptr;
    CataloguePage *m_industry = nullptr;
    ThresholdPage *m_thresholds = nullptr;
    EntryListPage *m_countries = nullptr;
    EntryListPage *m_vehicleNames = nullptr;

    QWidget *buildCodeListPage();
    EntryListPage *buildCountryPage();
    EntryListPage *buildVehicleNamePage();
};

}  // namespace quorin::admin
