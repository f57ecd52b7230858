#pragma once
// A grid of lines the operator enters one at a time through the fields beside it (the stretches of
// other rent standards, the particular amounts, the part payments of a rent item): the captions
// in the header, the lines entered so far, and always one empty last line that the next entry
// fills. The cells are read-only; the form's "添加" fills the empty line and opens a new one, its
// "删除" takes out the current line. A column the form hides (a note kept with its line) stays
// with its line when lines move up.

#include <QList>
#include <QStringList>
#include <QTableWidget>

namespace quorin::ui {

class EntryLinesGrid : public QTableWidget {
    Q_OBJECT
public:
    // The grid with the captions as its header and the one empty line; whole lines are selected.
    explicit EntryLinesGrid(const QStringList &captions, QWidget *parent = nullptr);

    // The entered lines, in order, each with a text per column (hidden columns included); the
    // empty last line is not one of them.
    QList<QStringList> lines() const;
    int lineCount() const { return rowCount() - 1; }
    // Replaces every line by these (a line shorter than the columns is filled with empty texts).
    void setLines(const QList<QStringList> &lines);
    // Only the empty line left.
    void clearLines() { setLines({}); }

    // Fills the empty last line with the texts and adds a new empty line below it.
    void appendLine(const QStringList &texts);
    // Takes out the current line; the lines below move up. On the empty last line, or with no
    // current line, nothing happens and false is returned.
    bool removeCurrent();
    // True when the current line is the empty last line (or there is none).
    bool onEmptyLine() const { return currentRow() < 0 || currentRow() >= lineCount(); }

    // Wide enough for every shown column, so the form opens showing whole lines.
    QSize sizeHint() const override;

signals:
    // After a line was appended or removed, or the lines were replaced.
    void linesChanged();

private:
    void setLineTexts(int row, const QStringList &texts);
};

}  // namespace quorin::ui
