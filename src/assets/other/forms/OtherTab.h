#pragma once
// One tab of the other-asset register (TFrm_qtgl): the frame the four tabs share. On the left the
// tab's class tree in the add mode and its card list (编号, 名称) in the delete and modify modes;
// in the middle the tab's fields; on the right the three mode buttons "新增记录" (checked at the
// start), "删除记录", "修改记录" and the commands "清屏", "保存", "另存为" (modify mode only) and
// "退出", with the guide text below them.
//
// Entering a mode button clears the fields of every tab (TFrm_qtgl::clearCardFields) and then
// prepares the tab for the mode (modeEntered: the number proposal, the quantity). "保存" runs the
// tab's addCards, deleteCard or modifyCard by the mode, "另存为" its saveAsCards; each asks its
// question and runs one logic call, returning true when it wrote. After a write the frame clears
// the fields, reloads the tab's list, lets the tab go on (written), and closes the form when the
// code list "录入完成窗体状态" says "关闭".
//
// The card list stays open over the tab's live cards; a click on a row, or Enter, End, Home or an
// arrow key in the list, loads the row in the delete and modify modes (loadRow) and does nothing
// in the add mode.
//
// Component names carry the tab's key (`td` land, `dzw` animals and plants, `bf` bedding and
// clothing, `ww` relics): RB_add_<key>, RB_del_<key>, RB_mod_<key>, Btn_clear_<key>,
// Btn_save_<key>, Btn_saveas_<key>, Btn_exit_<key>, TreeView_<key>, DBGrid_<key>.

#include <QWidget>
#include <functional>

#include <optional>

#include "assets/common/forms/CardFields.h"
#include "assets/common/logic/CardTable.h"
#include "assets/common/logic/ClassTree.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"

class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QVBoxLayout;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::other {

class TFrm_qtgl;

class OtherTab : public QWidget {
    Q_OBJECT
public:
    enum class Mode { New, Delete, Modify };

    // The tab on the register's page; key names its components.
    OtherTab(TFrm_qtgl &form, const QString &key, QWidget *parent = nullptr);
    ~OtherTab() override;

    TFrm_qtgl &form() const { return m_form; }
    QString key() const { return m_key; }
    Mode mode() const { return m_mode; }
    // The card loaded for deletion or modification; id 0 when none.
    const assets::CardValues &loadedCard() const { return m_loaded; }

    // Entering a mode button: clears the fields of every tab, checks the button and prepares the
    // tab for the mode.
    void enterMode(Mode mode);
    // Prepares the tab for the mode it is in without clearing (a tab chosen by hand).
    void prepareMode();
    void save();     // "保存"
    void saveAs();   // "另存为"

    // Reopens the card list over the tab's live cards (the form's list scope); the current row
    // is not loaded again.
    void reloadList();

    // This tab's part of clearing (ClearCardFields clears all four tabs at once).
    virtual void clearFields() = 0;
    // When the form becomes active again: the operator's name, the choosers of code lists (their
    // texts kept). The dates are left as they are.
    virtual void activated() {}

    QRadioButton *modeButton(Mode mode) const { return m_radios[static_cast<int>(mode)]; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *saveAsButton() const { return m_saveAs; }
    QTreeWidget *classTree() const { return m_tree; }
    ui::DataGrid *cardList() const { return m_list; }
    ui::SqlGridModel *cardListModel() const { return m_listModel; }

protected:
    // What each tab provides: the table whose cards it lists, the saves (true when written),
    // loading a listed card by its id, choosing a class of the tree.
    virtual QString cardTable() const = 0;
    virtual bool addCards() = 0;
    virtual bool deleteCard() = 0;
    virtual bool modifyCard() = 0;
    virtual bool saveAsCards() = 0;
    virtual void loadRow(int id) = 0;
    virtual void classChosen(const QString &code, const QString &name) = 0;
    // The tab's column of the mode table, after the fields were cleared (or on a tab chosen by
    // hand): the number proposal, the quantity input.
    virtual void modeEntered(Mode mode) { Q_UNUSED(mode); }
    // After a successful write in the mode (the fields cleared and the list reloaded); a save-as
    // comes as Modify, the mode it is made in.
    virtual void written(Mode mode) { Q_UNUSED(mode); }

    // Building: the tab's class tree and its fields in the middle.
    void setClassTree(const QList<assets::ClassNode> &roots);
    void setFieldsPage(QWidget *page);
    // Enter in any of these inputs (a chooser's line included) moves to the next input.
    void moveOnEnter(const QList<QWidget *> &inputs);

    // Binds the tab's fields as the widgets a refusal naming them focuses (before every call).
    virtual void bindFields() = 0;
    // Runs a call of the logic with the tab's fields bound: true when it returned.
    bool runHere(const std::function<void()> &call);
    // A save: the checks, the question (an add or a change: "是" by default), the write; true when
    // written.
    bool checkThenWrite(const std::function<void()> &check, const QString &question, const std::function<void()> &write);
    // The deletion of the loaded card (its id; "请选择要删除的记录！" without one) after "要删除该记录吗？"
    // ("否" by default); true when deleted.
    bool deleteLoaded(int loadedId, const std::function<void()> &remove);

    // The tab's fields over its card table, and the card loaded into them.
    assets::CardFieldList &cardFields() { return m_fields; }
    const assets::CardFieldList &cardFields() const { return m_fields; }
    void setLoadedCard(const assets::CardValues &card) { m_loaded = card; }
    // The fields cleared and the loaded card let go; the operator's name stays.
    void clearCardFields();
    // The fields filled from a card; the operator's name stays.
    void showCard(const assets::CardValues &card);
    // The card of a chosen row read by read inside runHere; its absence refused with goneMessage.
    std::optional<assets::CardValues> readRow(const std::function<std::optional<assets::CardValues>()> &read,
                                              const QString &goneMessage);
    // The next free number of the tab's table, proposed in the number field.
    void proposeNumber();

private:
    TFrm_qtgl &m_form;
    QString m_key;
    Mode m_mode = Mode::New;
    bool m_fillingList = false;
    QStackedWidget *m_left = nullptr;
    QTreeWidget *m_tree = nullptr;
    ui::DataGrid *m_list = nullptr;
    ui::SqlGridModel *m_listModel = nullptr;
    QVBoxLayout *m_middle = nullptr;
    QRadioButton *m_radios[3] = {nullptr, nullptr, nullptr};
    QPushButton *m_save = nullptr;
    QPushButton *m_saveAs = nullptr;
    QList<QWidget *> m_enterInputs;
    assets::CardFieldList m_fields;
    assets::CardValues m_loaded;

    void build();
    void applyMode();
    void afterWrite(Mode wrote);
    void rowChosen(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace quorin::other
