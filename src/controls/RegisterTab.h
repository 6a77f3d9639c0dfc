#pragma once

#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <array>

class PropertyBag;

// The program's tab strip: a row of up to 25 tab heads above a raised page frame, all painted by the
// control. It holds no pages; the host shows the page of the index that TabClick reports.
class RegisterTab : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int TabCount READ TabCount WRITE setTabCount)
    Q_PROPERTY(int SelectTabIndex READ SelectTabIndex WRITE setSelectTabIndex)
    Q_PROPERTY(int CurrentTabIndex READ CurrentTabIndex WRITE setCurrentTabIndex)
    Q_PROPERTY(int TabBorderStyle READ TabBorderStyle WRITE setTabBorderStyle)

public:
    static constexpr int maxTabs = 25;

    explicit RegisterTab(QWidget *parent = nullptr);

    int TabCount() const { return m_tabCount; }
    void setTabCount(int count);

    int SelectTabIndex() const { return m_selected; }
    // Ignores values outside 1 to TabCount; raises no TabClick.
    void setSelectTabIndex(int index);

    void SetTabCaption(int Index, const QString &sCaption);
    QString GetTabCaption(int Index) const;
    void SetTabToolTipText(int Index, const QString &sCaption);
    QString GetTabToolTipText(int Index) const;

    int CurrentTabIndex() const { return m_selected; }
    // Clamps to 1..25 (not to TabCount), selects, redraws and raises TabClick.
    void setCurrentTabIndex(int index);

    // Lays the strip out again: tab 1 becomes selected, no event.
    void Refresh();

    // 0: raised edge, 1: raised inner border only.
    int TabBorderStyle() const;
    void setTabBorderStyle(int style);

    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    // The font the captions are measured and drawn in.
    const QFont &captionFont() const { return m_font; }
    // Where the head of tab 1..TabCount is drawn, and so where a click selects it; the selected head is
    // drawn larger, over its neighbours' edges. Empty for any other tab.
    QRect headArea(int tab) const;

    QSize sizeHint() const override;

signals:
    void TabClick(int CurrentTabIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void LayoutTabs();
    void DrawTabs(int zeroBasedIndex);
    void DrawTabCorners(QPainter &painter, int left, int right, int top) const;
    void SelectTabAtPoint(int x, int y);
    int tabAt(QPoint at) const;
    void moveSelection(int step);

    int captionWidth(int slot) const;
    int captionHeight() const;
    int headOffset(int tab) const;
    QRect unselectedHead(int tab) const;
    QRect selectedHead(int tab) const;
    QRect focusRect() const;
    void prepareSurface();

    int m_tabCount = 0;
    int m_selected = 0;
    int m_edgeStyle;
    bool m_hasFocus = false;
    std::array<QString, maxTabs + 1> m_captions;
    std::array<QString, maxTabs + 1> m_toolTips;
    QFont m_font;
    QPixmap m_surface;
};
