#pragma once
// Tfrm_fjcx "房间综合查询": the not-disposed rooms, of every unit the operator may see, that meet
// the conditions composed in the condition panel over the room fields, previewed or printed as
// the room list "房间清单". A run re-reads the rooms whenever the conditions changed since the last
// successful one (parentheses included).

#include "assets/common/forms/QueryFormBase.h"

namespace quorin::assets {
class QueryConditionPanel;
}

namespace quorin::buildings {

class Tfrm_fjcx : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit Tfrm_fjcx(const ui::FormContext &context, QWidget *parent = nullptr);

    assets::QueryConditionPanel *conditionPanel = nullptr;

    // "查询 [&S]", "预览 [&V]", "打印 [&P]".
    bool runQuery();
    bool previewList();
    bool printList();

private:
    QString m_conditionLabel;
};

}  // namespace quorin::buildings
