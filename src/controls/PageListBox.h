#pragma once

#include <QListWidget>

// A list box of a page, as a screen reader should hear it. Out of sight it tells of no row becoming the
// current or the selected one: a page filled while another one shows (after a read, New or Load) would
// otherwise put a row of its list in the reader's ear; the reader learns the list's rows when the user comes
// to it. In sight, a row's check mark that changes (the user's Space or click, the page's own code) is
// heard as the row's checked state changing.
class PageListBox : public QListWidget {
    Q_OBJECT

public:
    explicit PageListBox(QWidget *parent = nullptr);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    void tellChecks(const QModelIndex &first, const QModelIndex &last, const QList<int> &roles);
};
