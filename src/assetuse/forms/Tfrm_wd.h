#pragma once
// "单位资产统计报告管理": the report documents of the units chosen in the unit panel, listed by the
// category clicked in the document tree; a document is opened (document and picture types only),
// downloaded or deleted, and a new one is stored through the entry dialog for the current unit.

#include <QList>
#include <QVariantMap>

#include "ui/forms/Form.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::ui {
class UnitFigures;
class DataGrid;
class RowsGridModel;
}  // namespace quorin::ui

namespace quorin::assetuse {

class UnitSelectionPanel;

class Tfrm_wd : public ui::Form {
    Q_OBJECT
public:
    Tfrm_wd(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString commandName() { return QStringLiteral("资产报告文件管理"); }

    // "     下  载   " to a file name already chosen (the save dialog's answer).
    void downloadTo(const QString &chosen);

private:
    UnitSelectionPanel *m_units = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose documents are listed
    QTreeWidget *TreeView1 = nullptr;
    ui::DataGrid *DBGridEh1 = nullptr;
    ui::RowsGridModel *m_model = nullptr;
    QList<QVariantMap> m_documents;
    QString m_category;

    void listCategory(QTreeWidgetItem *item);
    void reloadList();
    // The row of the list's current document; null when the list is empty.
    const QVariantMap *currentDocument() const;
    void newDocument();
    void deleteDocument();
    void openDocument();
    void downloadDocument();
};

}  // namespace quorin::assetuse
