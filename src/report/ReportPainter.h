#pragma once
// Draws laid-out pages on any paint device: the preview's page view, a printer or a PDF file.

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QStringList>

#include "report/LaidOutDocument.h"

class QPrinter;

namespace quorin::report {

// Latin text in DejaVu (so copied and extracted digits stay right), Chinese in WenQuanYi Micro Hei
// (so extracted text reads as the ordinary characters), else in Noto Sans CJK SC.
QStringList reportFontFamilies(const QString &preferred = {});

// Draws one page so that its top-left corner lands on `origin` (device pixels) at `pixelsPerMm`.
void paintPage(QPainter &painter, const LaidOutDocument &document, int page, const QPointF &origin,
               double pixelsPerMm);

// Writes every page to a PDF file.
bool printToPdf(const LaidOutDocument &document, const QString &path, QString *error = nullptr);
// Prints every page (or the printer's chosen page range) on a printer, using the document's paper.
bool print(const LaidOutDocument &document, QPrinter *printer, QString *error = nullptr);

}  // namespace quorin::report
