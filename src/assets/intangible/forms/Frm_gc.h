#pragma once
// TFrm_gc "在建工程管理--(房屋及构筑物)": the construction projects of the unit clicked in the unit
// list, of the current unit with every unit below it ("统计"), or those a search finds ("查询",
// Tfrm_searchgc), with their count and sums in the status bar. "新增" and "修改" (also a double
// click on a row) open the record form ("在建工程登记") through the command registry, for a new
// record or the current one, and list again when it closes; "删除" deletes the current project;
// "预览" and "打印" give the list "在建工程一览表".

#include <functional>

#include "assets/common/forms/QueryFormBase.h"
#include "assets/intangible/logic/ConstructionList.h"

class QLabel;

namespace quorin::ui {
class UnitListPanel;
}

namespace quorin::intangible {

class Tfrm_searchgc;

class TFrm_gc : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit TFrm_gc(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitListPanel *units = nullptr;
    QLabel *StatusBar1 = nullptr;

    // A click on a unit of the list, and "统计".
    bool listUnit(const QString &unitCode);
    bool listUnitTree();
    // "查询": the dialog (its search runs through searchWith); searchWith alone for a test.
    void showSearch();
    bool searchWith(const ProjectSearch &search);
    // "新增", "修改", "删除".
    bool addProject();
    bool modifyProject();
    bool deleteProject();
    // "预览" and "打印".
    bool previewList();
    bool printList();

    // The search dialog while it is open (tests answer it).
    Tfrm_searchgc *searchDialog() const { return m_search; }

private:
    using Source = std::function<ProjectList(const UnitScope &scope)>;
    Source m_source;
    ProjectList m_list;
    Tfrm_searchgc *m_search = nullptr;

    void build();
    bool showProjects(const Source &source);
    void listAgain(int row);
    report::LaidOutDocument listDocument(bool *ok);
};

}  // namespace quorin::intangible
