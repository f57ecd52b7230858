#pragma once
// The department shares of the card on screen, on the depreciation page of a card editor (the
// vehicle and dedicated-equipment editors): the check box "是否资产多部门使用" opens the panel with the card's
// stored shares; the department list, the ratio and the amount add a share to the grid, the
// grid's pop-up removes one, "保  存(&S)" replaces the card's stored shares by the grid and
// "取  消(&C)" empties the grid. The grid keeps what it shows while the editor loads or saves
// cards: only closing and opening the panel again reads the stored shares anew. A save of the shares
// the panel read is refused when another operator changed them since.
//
// The panel belongs to a form: it reads and writes through the form's database and talks to the
// operator through the form's prompts.

#include <QWidget>
#include <functional>
#include <optional>

#include "assets/common/logic/DepartmentShares.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quorin::ui {
class EntryLinesGrid;
class Form;
}

namespace quorin::assets {

class DepartmentSharesPanel : public QWidget {
    Q_OBJECT
public:
    explicit DepartmentSharesPanel(ui::Form &owner, QWidget *parent = nullptr);

    QCheckBox *CheckBox2 = nullptr;     // "是否资产多部门使用"
    QWidget *Panel5 = nullptr;          // the panel the check box opens
    // "部门编号", "部门名称", "占用比率", "占用金额" (the header is the title row); the data rows,
    // then always one empty input row
    ui::EntryLinesGrid *Sgrid1 = nullptr;
    QComboBox *cboffice1 = nullptr;     // departments "code、name"
    QLineEdit *edtzybl = nullptr;       // ratio, per cent
    QLineEdit *edtzyzj = nullptr;       // amount
    QPushButton *Button4 = nullptr;     // "添加(&A)"
    QPushButton *Button3 = nullptr;     // "保  存(&S)"
    QPushButton *Button2 = nullptr;     // "取  消(&C)"
    QAction *N4 = nullptr;              // the grid's pop-up "删除"

    // The card on screen and the text of the page's book value (入帐原值), read when a command
    // needs them.
    void setSources(std::function<SharedCard()> card, std::function<QString()> bookValueText);
    void setDepartments(const QStringList &entries);

    // The check box's click: opens the panel with the stored shares, or closes and empties it.
    // Without a card number the panel counts as open (ticked) but is not shown, after the message.
    void toggle();
    void addShare();             // "添加(&A)"
    void removeSelectedShare();  // pop-up "删除": the selected data row (the input row stays)
    void emptyGrid();            // "取  消(&C)": the titles and the input row; nothing stored changes
    void saveShares();           // "保  存(&S)"
    void computeAmount();        // Enter in, or leaving, the ratio
    void computeRatio();         // Enter in, or leaving, the amount
    // The panel's flag: ticked and not closed since.
    bool isOpen() const { return m_open; }

    // The data rows of the grid, in order.
    QList<DepartmentShare> shares() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ui::Form &m_owner;
    std::function<SharedCard()> m_card;
    std::function<QString()> m_bookValue;
    bool m_open = false;
    // The shares read when the panel opened (then as last saved): a save writes over them only
    // while they are still what is stored.
    std::optional<LoadedShares> m_loaded;

    void build();
    void inform(const QString &text) const;
    void showShares(const QList<DepartmentShare> &shares);
    static QStringList lineOf(const DepartmentShare &share);
    void convert(QLineEdit *target, const ShareConversion &conversion);
    SharedCard card() const;
};

}  // namespace quorin::assets
