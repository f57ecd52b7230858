#pragma once
// "省直厅局单位": the department list that a count of the workbench's status panel selected (the
// list the panel made, named by the argument listArgument()). The operator edits each department's quarter note, user flag, contacts and own remark
// slot, saves them back into the department table, exports the list, and clicks a count to see
// the units behind it in the detail window "单位明细信息表".

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include "ui/forms/Form.h"

class QTableWidget;
class QDialog;

namespace quorin::workbench {

class Tfrm_gljkbqk : public ui::Form {
    Q_OBJECT
public:
    Tfrm_gljkbqk(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString listArgument() { return QStringLiteral("list"); }

    // Reads the list again.
    void reload();
    QTableWidget *grid() const { return m_grid; }
    QTableWidget *detailGrid() const { return m_detailGrid; }
    QDialog *detailWindow() const { return m_detail; }

private:
    QTableWidget *m_grid = nullptr;
    QDialog *m_detail = nullptr;
    QTableWidget *m_detailGrid = nullptr;
    QString m_list;   // the list shown (its run id)
    QList<QVariantMap> m_rows;
    QStringList m_columns;   // the ls_hz116 column of each grid column

    void colourColumns();
    void save();
    void exportList();
    void cellClicked(int row, int column);
    QList<QVariantMap> editedRows() const;
};

}  // namespace quorin::workbench
