#pragma once
// The pages of the code maintenance form "代码维护".
//
// EntryListPage: a list of entries in a grid with one edit per field (objectName = the field
// name) and the buttons 增加 / 修改 / 删除 (btnAdd, btnModify, btnDelete); what it lists and
// writes is given as calls of the administration logic. CataloguePage: a class catalogue as a
// tree by code. ThresholdPage: the statistics thresholds.

#include <QList>
#include <QPair>
#include <QWidget>
#include <functional>

#include "admin/forms/FormPrompts.h"
#include "admin/logic/Catalogues.h"
#include "core/db/Database.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::ui {
class DataGrid;
}

namespace quorin::admin {

class RowsGridModel;

struct EntryListSpec {
    // The fields shown and edited, with their captions; the first identifies an entry.
    QList<QPair<QString, QString>> fields;
    // The entries, one value per field.
    std::function<QList<QStringList>()> load;
    std::function<void(const QStringList &values)> add;
    // Rewrites the entry whose key was `key`; none: the page has no 修改.
    std::function<void(const QString &key, const QStringList &values)> modify;
    std::function<void(const QString &key)> remove;
};

class EntryListPage : public QWidget {
    Q_OBJECT
public:
    EntryListPage(EntryListSpec spec, const FormPrompts &prompts, QWidget *parent = nullptr);

    // Lists the entries again and makes the entry with the key current (the first when none).
    void reload(const QString &selectKey = {});
    ui::DataGrid *grid() const { return m_grid; }
    QLineEdit *edit(const QString &field) const;

    bool addEntry();
    bool modifyEntry();
    bool deleteEntry();

private:
    EntryListSpec m_spec;
    const FormPrompts &m_prompts;
    RowsGridModel *m_model = nullptr;
    ui::DataGrid *m_grid = nullptr;
    QList<QLineEdit *> m_edits;
    QString m_selectedKey;

    QStringList typedValues() const;
    void onRowChanged(int row);
    bool requireSelection();
};

class CataloguePage : public QWidget {
    Q_OBJECT
public:
    CataloguePage(const db::Database &db, Catalogue catalogue, const FormPrompts &prompts, QWidget *parent = nullptr);

    void reload(const QString &selectCode = {});
    QTreeWidget *tree() const { return m_tree; }
    // The item of a code (nullptr when the tree has none).
    QTreeWidgetItem *itemOf(const QString &code) const;

    bool addEntry();
    bool renameEntry();
    bool deleteEntry();

private:
    const db::Database &m_db;
    Catalogue m_catalogue;
    const FormPrompts &m_prompts;
    QTreeWidget *m_tree = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_nationalCode = nullptr;   // Industry only

    CatalogueEntry typedEntry() const;
    QString selectedCode() const;
    void onCurrentChanged(QTreeWidgetItem *item);
};

class ThresholdPage : public QWidget {
    Q_OBJECT
public:
    ThresholdPage(const db::Database &db, const FormPrompts &prompts, QWidget *parent = nullptr);
    bool save();

private:
    const db::Database &m_db;
    const FormPrompts &m_prompts;
    QLineEdit *m_base = nullptr;
    QLineEdit *m_base1 = nullptr;
};

}  // namespace quorin::admin
