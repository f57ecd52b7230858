#pragma once
// The frame every card editor shares (equipment, vehicles, buildings, furniture, books ...): the
// three operations chosen by radio buttons ("新增记录" at start, "删除记录", "修改记录"), the
// command column ("清 屏", "保 存", "另存为", "查看日志", "退 出" and the editor's own commands),
// the status bar (operator, today, mode), the hint label Lab_max, the left area that shows the
// editor's catalogue in the new-card mode and the card list DBGrid1 in the other two, and the
// change-log panel.
//
// "保 存" runs the editor's newCards(), deleteCard() or modifyCard() by the mode; "另存为" (only in
// the modify mode) its saveAsCards(). Each returns true when it wrote; the editor asks its
// questions first and then runs one logic call through run(), which shows a refusal. After every
// successful write the frame clears the fields, closes the card list (delete, modify), then reads
// the code list "录入完成窗体状态" and closes the form when its first name is "关闭". The opener
// reads its own list again when the editor returns.
//
// An opener that wants the editor on one of its rows opens the editor's command with the argument
// "card" (kCardArgument); each editor says what it takes there and opens on it when first shown.
//
// The printed cards of an editor are the menu of its "打印卡片" command (addCardPrint).

#include <QVariantList>
#include <functional>
#include <optional>

#include "assets/common/forms/CardFields.h"
#include "assets/common/logic/CardPrint.h"
#include "assets/common/logic/FundingGrid.h"
#include "core/data/ListQuery.h"
#include "ui/forms/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::assets

namespace quorin::assets {

class CardEditorBase : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { New, Delete, Modify };

    // What the change-log view looks for and says: the kind of card in bdk.type ("设备") and the
    // messages without a loaded card ("请选择设备！") and without records ("该设备无修改记录"); and
    // the names and captions an editor gives the frame's parts where its own differ.
    struct CardKind {
        QString bdkType;
        QString chooseCard;
        QString noChanges;
        QString statusBar = QStringLiteral("StB_sbgl");
        QString logCommand = QStringLiteral("SpeedButton10");
        QString logCaption = QStringLiteral("查看日志");
        QString logPanel = QStringLiteral("Panel6");
        QString logExit = QStringLiteral("SpeedButton11");
        QString printCaption = QStringLiteral("打印卡片");
    };

    // The command argument naming the card an opener chose.
    static constexpr const char *kCardArgument = "card";

    CardEditorBase(const ui::FormContext &context, const CardKind &kind, QWidget *parent = nullptr);
    ~CardEditorBase() override;

    Mode mode() const { return m_mode; }
    // Enters a mode as its radio button does: clears the fields and switches the left area.
    void setMode(Mode mode);

    // The commands of the command column.
    void clearScreen();     // "清 屏"
    void save();            // "保 存"
    void saveAs();          // "另存为"
    void showChangeLog();   // "查看日志"
    void hideChangeLog();   // "退出" of the log panel

    // Status bar panels from 0: "录入员", operator, "操作日期", date, "当前状态", mode text.
    QString statusText(int panel) const;
    QString changeLogText() const;
    bool isChangeLogShown() const;
    static QString modeText(Mode mode);

    // The card on the fields, loaded from the card list or the opener's row; id 0 when none.
    const CardValues &loadedCard() const { return m_loaded; }

protected:
    // What each editor provides.
    virtual void clearFields() = 0;
    virtual bool newCards() = 0;
    virtual bool deleteCard() = 0;
    virtual bool modifyCard() = 0;
    virtual bool saveAsCards() = 0;
    // After the frame entered a mode and cleared the fields.
    virtual void modeEntered(Mode mode) { Q_UNUSED(mode); }
    // The text of Lab_max, read at every activation and after every command.
    virtual QString maxNumberHint() const { return {}; }
    // Once, when the form is first shown (the opening on the opener's current row).
    virtual void firstShown() {}
    // The user chose a row of the card list (click or keyboard).
    virtual void cardListRowChosen(int row) { Q_UNUSED(row); }

    // The loaded card as its change records know it: number and unit; an empty number when none.
    // By default the loaded card's own.
    struct CardKey {
        QString code;
        QString dwbm;
    };
    virtual CardKey loadedCardKey() const;

    // The loaded card and the filling of the fields. While fields are filled or cleared,
    // isLoading() is true, so the editor's follow rules (purchaser -> keeper, the value into the
    // funding cells ...) wait.
    bool isLoading() const { return m_loading; }
    // Runs fill with isLoading() true.
    void whileLoading(const std::function<void()> &fill);
    // The card becomes the loaded one and the field list shows it; more (the editor's own cells)
    // runs after it, still loading.
    void loadFields(const CardValues &card, const std::function<void()> &more = {});
    // The field list cleared and the loaded card dropped (the blank one in its place); more runs
    // after it, still loading.
    void clearLoadedCard(const std::function<void()> &more = {}, const CardValues &blank = CardValues());
    // A grid of the card's own cells (the funding grid, a building's other information): the
    // cells the operator fills are emptied with the fields, after every save too, so a card's
    // breakdown never carries over to the next.
    void clearGridWithFields(QTableWidget *grid, const QList<GridCell> &cells);
    // The card the fields now stand for, when the editor fills them itself.
    void setLoadedCard(const CardValues &card) { m_loaded = card; }
    // A card written away or a mode entered: no card is loaded any more.
    void dropLoadedCard() { m_loaded = CardValues(); }
    // The card of the card list's row, read by its id; read's none is refused with goneMessage.
    // None in the new-card mode, where the list offers nothing to load.
    std::optional<CardValues> cardOfListRow(int row, const std::function<std::optional<CardValues>(int id)> &read,
                                            const QString &goneMessage);

    // The card the opener chose (the command's argument "card"); invalid when there is none.
    QVariant chosenCard() const { return args().value(QString::fromLatin1(kCardArgument)); }

    // Building blocks for the editor.

    // The editor's fields as a list over its card table (CardFields.h): built on the page, each
    // bound to its column (a refusal naming the column focuses it).
    void buildFieldList(const CardTable &table, const QList<CardFieldList::Field> &fields, QWidget *page);
    CardFieldList &fieldList() { return m_fieldList; }
    const CardFieldList &fieldList() const { return m_fieldList; }

    void setCataloguePage(QWidget *page);   // left area in the new-card mode
    void setCardPages(QWidget *pages);      // the centre: the editor's pages
    QPushButton *addCommand(const QString &objectName, const QString &caption);
    // The editor's lines of guidance, one label each, above the status bar.
    void addGuidance(const QStringList &lines);
    // The command that shows the change log.
    QPushButton *logCommand() const { return m_logCommand; }

    // The card list: a search replaces its rows (the list does not load a card by itself).
    ui::DataGrid *cardList() const { return m_cardList; }
    ui::SqlGridModel *cardListModel() const { return m_cardListModel; }
    void searchCards(const ListQuery &query);
    void closeCardList();

    // Adds a card print to the "打印卡片" command's menu (the command comes with the first one,
    // which is also its click); the card is read when it is chosen and shown in the preview.
    void addCardPrint(const QString &objectName, const QString &caption, const std::function<CardPrint()> &card);
    // The print command (kind.printCaption) with a drop-down menu of the editor's own prints, each
    // an action named objectName that runs print when chosen.
    struct PrintMenuItem {
        const char *objectName;
        QString caption;
        std::function<void()> print;
    };
    QPushButton *addPrintMenu(const QList<PrintMenuItem> &items);

    void refreshHint();
    // The delete mode's save of the loaded card: refused as an error without one (id 0,
    // "请选择要删除的记录！"), asked "要删除该记录吗？" (default 否), then the logic's deletion run.
    // True when it deleted.
    bool deleteLoadedCard(int id, const std::function<void()> &remove);
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Write { Insert, Delete, Modify };

    CardKind m_kind;
    CardFieldList m_fieldList;
    QList<QPair<QTableWidget *, QList<GridCell>>> m_clearedGrids;
    CardValues m_loaded;
    bool m_loading = false;
    Mode m_mode = Mode::New;
    bool m_shown = false;
    bool m_fillingList = false;
    int m_movedToRow = -1;

    QLabel *m_hint = nullptr;
    QStackedWidget *m_left = nullptr;
    QWidget *m_cataloguePage = nullptr;
    ui::DataGrid *m_cardList = nullptr;
    ui::SqlGridModel *m_cardListModel = nullptr;
    QWidget *m_logPanel = nullptr;
    QPlainTextEdit *m_logMemo = nullptr;
    QVBoxLayout *m_centre = nullptr;
    QVBoxLayout *m_commands = nullptr;
    QRadioButton *m_radios[3] = {nullptr, nullptr, nullptr};
    QPushButton *m_saveAs = nullptr;
    QPushButton *m_printCommand = nullptr;
    QPushButton *m_logCommand = nullptr;
    std::function<CardPrint()> m_defaultPrint;
    QList<QLabel *> m_panels;

    void buildFrame();
    void buildStatusBar(QVBoxLayout *outer);
    void showLeftPage();
    void finishWrite(Write write);
    void applyClosingRule();
};

}  // namespace quorin::assets
