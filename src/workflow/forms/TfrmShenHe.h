#pragma once
// TfrmShenHe "处置审核", the disposal declaration editor: one declaration document at a time, with
// the side list of the unit's documents by state (cbFilter, gridDocuments), the state line
// (lbState; lbLevel hidden, the level mark's text), the header grid (advHead), the detail grid
// (advDetail: one declared asset a row from row 2) and the approval grid (advApproval).
//
// Opened by the command "处置审核" with arguments: "yl1" a document to show with "dwbm" and "dwname"
// of its unit (the lists' details; the side list then holds that document alone), or "mode" "new"
// with "dwbm" and "dwname" (the lists' "新    增"), which starts a new document at once. Entering ("新增" .. "保  存" / "取  消") edits the header's cells, the detail rows and the
// reason; totals of the four amount columns cover every row and follow each change.
//
// The receive, review, card check and result commands ("接   收", "审核" ▸ "同意"/"不同意",
// "卡片检测", "审核下发", "取消审核") are slots of the form that the review and file commands fill;
// their enabled state follows the document (AwaitsReview, MaySendResult) on each change.

#include <QList>
#include <QVariantMap>

#include "ui/forms/Form.h"
#include "workflow/logic/Declarations.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QFrame;
class QLineEdit;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::ui {
class TemplateGrid;
}

namespace quorin::workflow {

class DeclarationReviewPanel;

class TfrmShenHe : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("处置审核"); }

    TfrmShenHe(const ui::FormContext &context, QWidget *parent = nullptr);

    // The detail grid's first asset row and its columns.
    static constexpr int kFirstRow = 2;
    enum DetailColumn { Number = 0, Class = 1, Name = 2, Model = 3, Measure = 4, Quantity = 5, Bought = 6, Price = 7,
                        NetValue = 8, Appraised = 9, DisposalAmount = 10, Kind = 11, Delete = 13 };

    ui::TemplateGrid *advHead = nullptr;
    ui::TemplateGrid *advDetail = nullptr;
    ui::TemplateGrid *advApproval = nullptr;
    QComboBox *cbFilter = nullptr;
    QTableWidget *gridDocuments = nullptr;
    QLabel *lbState = nullptr;
    QLabel *lbLevel = nullptr;
    QComboBox *cbCategory = nullptr;
    QPushButton *btnReceive = nullptr;
    QPushButton *btnCardCheck = nullptr;
    QPushButton *btnReview = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnSend = nullptr;
    QPushButton *btnCancelReview = nullptr;
    QPushButton *btnNew = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnAddRow = nullptr;
    QPushButton *btnExit = nullptr;
    QMenu *reviewMenu = nullptr;
    // The asset lookup (a double click on a row's asset number while entering) and the national
    // classification (on its class code or name).
    QFrame *pnlLookup = nullptr;
    QLineEdit *edSearch = nullptr;
    QPushButton *btnSearch = nullptr;
    QTableWidget *gridAssets = nullptr;
    QPushButton *btnLookupOk = nullptr;
    QPushButton *btnLookupCancel = nullptr;
    QFrame *pnlClass = nullptr;
    QTreeWidget *treeClass = nullptr;
    // the review panel "单据审核" over the grids
    DeclarationReviewPanel *pnlReview = nullptr;

    // What the review and file commands read: the document shown, as loaded.
    const DeclarationDocument &document() const { return m_document; }
    QString documentNumber() const;
    QString unitCode() const { return m_unitCode; }
    // The approval grid's bureau opinion (czspyj of a supervisor's agreement).
    QString bureauOpinion() const;
    bool entering() const { return m_entering; }

    // Loads the document of the number (get_data) and recomputes the totals; empty shows nothing.
    void loadDocument(const QString &number);
    // Shows a document as a command left it (after a review or an import).
    void showDocument(const DeclarationDocument &document);
    // The side list for the chosen state filter.
    void fillSideList();
    // The side list holding only the document of the number (opened on it, saved, reviewed).
    void listDocument(const QString &number);
    // The totals of the four amount columns over every detail row, into the header's row 6.
    void updateTotals();
    // The enabled state of the commands for the document shown.
    void updateCommands();

    // "新增", "保  存", "取  消", "增  行".
    void startNewDocument();
    void saveNewDocument();
    void dropNewDocument();
    void addDetailRow();
    // Asset rows of the detail grid (rows from kFirstRow with any cell of columns 0-2 typed).
    int assetRowCount() const;

    // The lookup: opened for a detail row, narrowed by the search text, a row clicked, "确定".
    void openLookup(int row);
    void searchAssets();
    void pickAsset(int listRow);
    void acceptAsset();
    // The classification panel for a detail row; a double click on a class without classes below.
    void openClassTree(int row);
    void pickClass(QTreeWidgetItem *item);
    // True when an asset number is already in a detail row (RepeatRecord).
    bool hasAssetNumber(const QString &number) const;

public slots:
    // Filled by the file and review commands.
    void receiveFile();
    void checkCards();
    void review(quorin::workflow::ReviewDecision decision);
    void sendResult();
    void cancelReview();
    // "确定" of the review panel: writes the pending decision.
    void confirmReview();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void loadLayouts();
    void setEntering(bool on);
    void removeDetailRow(int row);
    void pickSideListRow(int row);
    void showSideRows(const QList<QVariantMap> &rows);
    QList<DeclarationLine> typedLines() const;
    void printDocument();
    void buildPanels();
    void showAssets(const QList<DeclarableAsset> &assets);

    DeclarationDocument m_document;
    QList<QVariantMap> m_sideRows;
    QString m_unitCode;
    QString m_unitName;
    QString m_newNumber;
    QDateTime m_started;
    bool m_entering = false;
    int m_lookupRow = -1;
    QList<DeclarableAsset> m_assets;
    QString m_pickedAsset;
    int m_found = 0;
    bool m_classesLoaded = false;
};

}  // namespace quorin::workflow
