#pragma once
// Tfrm_fjcx "房间综合查询": the not-disposed rooms, of every unit the operator may see, that meet
// the conditions composed in the condition panel over the room fields, previewed or printed as
// the room list "房间清单". A run re-reads the rooms whenever the conditions changed since the last
// successful one (parentheses included).

#include "core/data/ListQuery.h"
#include "ui/forms/Form.h"

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::assets {
class QueryConditionPanel;
}

namespace quorin::buildings {

class Tfrm_fjcx : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_fjcx(const ui::FormContext &context, QWidget *parent = nullptr);

    assets::QueryConditionPanel *conditionPanel = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;

    // "查询 [&S]", "预览 [&V]", "打印 [&P]".
    bool runQuery();
    bool previewList();
    bool printList();

private:
    ui::SqlGridModel *m_model = nullptr;
    ListQuery m_lastRun;
    QString m_conditionLabel;
};

}  // namespace quorin::buildings
