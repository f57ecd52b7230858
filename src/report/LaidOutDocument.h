#pragma once
// A report after layout: pages of positioned texts, lines and pictures, in millimetres from the
// page's top-left corner. Tests read it directly; the painter draws it; the preview saves it.

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace quorin::report {

struct LaidOutItem {
    enum class Kind : quint8 { Text, Line, Image };
    Kind kind = Kind::Text;
    QRectF rect;                  // Text, Image
    QLineF line;                  // Line
    QString text;
    QString family;               // preferred family; empty = the report families
    double fontSize = 9;          // points
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool autoShrink = false;
    QColor color = Qt::black;     // text or line colour
    double lineWidth = 0.2;       // mm
    QImage image;
};

struct LaidOutPage {
    QList<LaidOutItem> items;
};

class LaidOutDocument {
public:
    QString title;
    QSizeF pageSizeMm{210, 297};  // as oriented
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<LaidOutPage> pages;
    // What the layout could not print as asked (an amount too large for its digit cells), one
    // line each, for the caller to tell the operator. Not saved with the pages.
    QStringList notices;

    int pageCount() const { return int(pages.size()); }
    // The texts of a page in the order they were laid out.
    QStringList texts(int page) const;
    // Every text of the document, page after page.
    QStringList allTexts() const;
    // A page as plain text: one line per row of texts (top to bottom, left to right).
    QString pageText(int page) const;
    // The document as plain text, pages separated by a form feed.
    QString toPlainText() const;

    // The preview's own file format ("*.qrp"): saved pages that open again unchanged.
    bool save(const QString &path, QString *error = nullptr) const;
    static bool load(const QString &path, LaidOutDocument *document, QString *error = nullptr);
    // Writes toPlainText() as UTF-8.
    bool saveText(const QString &path, QString *error = nullptr) const;
};

}  // namespace quorin::report
