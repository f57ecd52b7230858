#pragma once
// TFrm_qtbscx "其他资产报损查询": the disposals of one kind (land, animals and plants, bedding and
// clothing, relics and exhibits) with their count and total, the undo ("恢复原状") of the current
// one, the kind's list report (previewed or printed) and a write-off sheet per listed disposal.
// The logic is logic/OtherDisposalQuery.

#include <QList>
#include <QVariantMap>

#include "assets/other/logic/OtherDisposal.h"
#include "ui/forms/Form.h"

class QLabel;
class QRadioButton;
class QTableWidget;

namespace quorin::other {

class TFrm_qtbscx : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_qtbscx(const ui::FormContext &context, QWidget *parent = nullptr);

    QRadioButton *RadioButton1 = nullptr;   // 查询土地
    QRadioButton *RadioButton2 = nullptr;   // 查询动植物
    QRadioButton *RadioButton3 = nullptr;   // 查询被服
    QRadioButton *RadioButton4 = nullptr;   // 查询文物及陈列品
    QTableWidget *DBGrid1 = nullptr;
    QLabel *StatusBar1 = nullptr;

    OtherAsset kind() const;
    // "查询"
    bool query();
    // "恢复原状" of the current row
    bool undo();
    // "预览" and "打印": the kind's list report over the listed disposals; nothing while no list is open.
    bool previewList();
    bool printList();
    // "打印核销单": the write-off sheets of the listed disposals, previewed.
    bool previewWriteOffSheets();
    int listedCount() const { return int(m_rows.size()); }

private:
    QList<QVariantMap> m_rows;
    bool m_open = false;

    void build();
    void closeList();
};

}  // namespace quorin::other
