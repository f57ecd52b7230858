#pragma once
// Tfrm_qykb "企业资产管理快报系统": the enterprise quick reports by period (ComboBox1) and by
// enterprise (DBGrid1), the hierarchy walked with "上  级" (Button1) and "下  级" (Button2), the
// cover of the selected enterprise on the page "单位代码信息" and its four sheets on "通用表". The
// tool bar: "撤  消" (ToolButton1), "保  存" (ToolButton2), "新  增" (ToolButton3), "删  除"
// (ToolButton4), "数据导入" (ToolButton5, the package import), "初试化数据" (ToolButton6), "退  出"
// (ToolButton7). The panel and the sheets always show the same cover: the one whose unique code
// the hidden Edit17 holds, under which the sheets are saved.

#include <QComboBox>
#include <QList>

#include "ui/forms/Form.h"
#include "workbench/logic/EnterpriseReports.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStandardItemModel;
class QTableWidget;
class QTabWidget;
class QTreeView;

namespace quorin::workbench {

class EnterpriseSheetGrid;

// A drop-down list whose entries are a tree (the region and industry pickers): choosing a node
// shows its text and reports it.
class TreeComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TreeComboBox(QWidget *parent = nullptr);
    // Fills the tree from the codes, each node "code | name" at the level given.
    void fill(const QList<CodeName> &codes, int (*level)(const QString &));
    void showText(const QString &text);
    QString shownText() const;
    // Chooses the node with this text as the operator does.
    bool choose(const QString &text);
    QStandardItemModel *treeModel() const { return m_model; }
    void showPopup() override;

signals:
    void chosen(const QString &text);

private:
    QStandardItemModel *m_model = nullptr;
    QTreeView *m_view = nullptr;
};

class Tfrm_qykb : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("企业单位国资年报表"); }

    Tfrm_qykb(const ui::FormContext &context, QWidget *parent = nullptr);

    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button1 = nullptr;   // 上级
    QPushButton *Button2 = nullptr;   // 下级
    QTableWidget *DBGrid1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTabWidget *PageControl2 = nullptr;
    QList<QLineEdit *> edits;         // Edit1 .. Edit15, by column of CoverFieldColumns()
    QLineEdit *Edit17 = nullptr;      // the selected cover's unique code (hidden)
    QLineEdit *Edit19 = nullptr;      // the names of the industry report sets
    TreeComboBox *AdvTreeComboBox1 = nullptr;
    TreeComboBox *AdvTreeComboBox2 = nullptr;
    QComboBox *ComboBox3 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QComboBox *ComboBox5 = nullptr;
    QComboBox *ComboBox6 = nullptr;
    QPushButton *Button8 = nullptr;
    QListWidget *CheckListBox1 = nullptr;
    QList<EnterpriseSheetGrid *> grids;   // AdvStringGrid1 .. 4
    QList<QPushButton *> tools;           // ToolButton1 .. 7

    QLineEdit *edit(const QString &column) const;
    // The covers the list shows.
    const QList<EnterpriseCover> &listed() const { return m_listed; }
    QString selectedCode() const;
    // Whether the next cover save inserts (belongs to the program run).
    static bool adding();
    // Forgets the adding state and the industry sets, as a new program run starts (for tests).
    static void forgetRunState();

    void undoChanges();        // 撤消
    void saveChanges();        // 保存
    void startNewEntry();      // 新增
    void deleteShown();        // 删除
    void importData();         // 数据导入
    void initialiseData();     // 初试化数据
    void goUp();               // 上级
    void goDown();             // 下级
    void DBGrid1Click(int row);
    // The check made on a press on the page control.
    void PageControl1Check();

protected:
    void showEvent(QShowEvent *event) override;
    // A press on the window, the cover page or the list hides the industry check list.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<EnterpriseCover> m_listed;
    QList<QComboBox *> m_codeLists;   // ComboBox3 .. 6, for Edit11 .. Edit14
    bool m_shownOnce = false;
    bool m_settingSets = false;

    void buildCoverPage(QWidget *page);
    void fillPeriods(const QString &keep = {});
    QString period() const;
    void showList(const QList<EnterpriseCover> &covers, const QString &current = {});
    void openTopLevel();
    void fillPanel(const EnterpriseCover &cover);
    QHash<QString, QString> panelFields() const;
    void loadSheets();
    void hideSets();
    void setsTicked();
    void setsTyped();
    void setMarksFromFlags();
    void rebuildSetNames();
    void regionTyped();
    void industryTyped();
    void codeTyped(int index);
    void refreshAll();
    int currentRow() const;
    EnterpriseSheetGrid *showingGrid() const;
    bool saveShowingSheet();
};

}  // namespace quorin::workbench
