#pragma once
// The pages of the code maintenance form "代码维护".
//
// EntryListPage: a list of entries in a grid with one edit per field (objectName = the field
// name) and the buttons 增加 / 修改 / 删除 (btnAdd, btnModify, btnDelete); what it lists and
// writes is given as calls of the administration logic. CataloguePage: a class catalogue as a
// tree by code. ThresholdPage: the statistics thresholds. Each page runs its calls, asks and
// tells through the form that holds it.

#include <QList>
#include <QPair>
#include <QWidget>
#include <functional>

#include "admin/logic/Catalogues.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::ui {
class DataGrid;
class RowsGridModel;
class Form;
}  // namespace quorin::ui

namespace quorin::admin {

using ui::RowsGridModel;

struct EntryListSetup {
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
    EntryListPage(EntryListSetup setup, ui::Form &owner, QWidget *parent = nullptr);

    // Lists the entries again and makes the entry with the key current (the first when none).
    void reload(const QString &selectKey = {});
    ui::DataGrid *grid() const { return m_grid; }
    QLineEdit *edit(const QString &field) const;

    bool addEntry();
    bool modifyEntry();
    bool deleteEntry();

private:
    EntryListSetup m_setup;
    ui::Form &m_form;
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
    CataloguePage(Catalogue catalogue, ui::Form &owner, QWidget *parent = nullptr);

    void reload(const QString &selectCode = {});
    QTreeWidget *tree() const { return m_tree; }
    // The item of a code (nullptr when the tree has none).
    QTreeWidgetItem *itemOf(const QString &code) const;

    bool addEntry();
    bool renameEntry();
    bool deleteEntry();

private:
    Catalogue m_catalogue;
    ui::Form &m_form;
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
    ThresholdPage(ui::Form &owner, QWidget *parent = nullptr);
    bool save();

private:
    ui::Form &m_form;
    QLineEdit *m_base = nullptr;
    QLineEdit *m_base1 = nullptr;
};

}  // namespace quorin::admin
