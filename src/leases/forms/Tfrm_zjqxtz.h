#pragma once
// "缴款期限调整": the clerk picks the owning unit in the unit tree (shown by the button of
// 产权单位), one of its lease documents, and types the new deadline of each open rent item to move,
// ticking it; "保  存" moves the ticked items' deadlines.

#include <QList>
#include <QVariantMap>

#include "ui/forms/Form.h"

class QComboBox;
class QLineEdit;
class QTreeWidgetItem;
class QWidget;

namespace quorin::ui {
class TickGrid;
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::leases {

class Tfrm_zjqxtz : public ui::Form {
    Q_OBJECT
public:
    Tfrm_zjqxtz(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString commandName() { return QStringLiteral("缴款期限调整"); }

private:
    QLineEdit *cqbm = nullptr;              // 产权单位
    QComboBox *djh = nullptr;               // 单据号
    QWidget *Panel1 = nullptr;              // the unit tree, shown by the button of cqbm
    ui::UnitCheckTree *TreeView1 = nullptr;
    ui::TickGrid *SGrid1 = nullptr;
    QString m_document;                     // the document whose items the grid shows
    QList<QVariantMap> m_loaded;            // its open items as loaded

    void chooseUnit(QTreeWidgetItem *item);
    void chooseDocument(const QString &number);
    void save();
};

}  // namespace quorin::leases
