#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

class BalloonTipWindow;
class QWidget;

// One tip bound to one parent widget: a plain or balloon tip with an optional title and icon, own colours
// and font, that pops up after DelayTime when the pointer enters the parent and goes after VisibleTime;
// or, with PopupOnDemand, a tracked tip that appears only through Show and stays until Destroy.
// Most settings take effect at the next CreateToolTip; Title, Icon, TipFont, the colours and TipText also
// reach a tip that exists.
class CBalloonToolTip : public QObject {
    Q_OBJECT

public:
    enum TipStyle { Standard = 0, Balloon = 1 };

    explicit CBalloonToolTip(QObject *parent = nullptr);
    ~CBalloonToolTip() override;

    int VisibleTime() const { return m_visibleTime; }
    void setVisibleTime(int lData) { m_visibleTime = lData; }
    int DelayTime() const { return m_delayTime; }
    void setDelayTime(int lData) { m_delayTime = lData; }
    // 0 none, 1 information, 2 warning, 3 error.
    int Icon() const { return m_icon; }
    void setIcon(int vData);
    std::optional<QFont> TipFont() const { return m_tipFont; }
    void setTipFont(const QFont &vData);
    // 0 at creation leaves the desktop's colour.
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 vData);
    QString Title() const { return m_title; }
    void setTitle(const QString &vData);
    bool PopupOnDemand() const { return m_popupOnDemand; }
    void setPopupOnDemand(bool vData) { m_popupOnDemand = vData; }
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 vData);
    QString TipText() const { return m_tipText; }
    void setTipText(const QString &vData);
    // 1 balloon, any other value the plain tip.
    int Style() const { return m_style; }
    void setStyle(int vData) { m_style = vData; }
    bool Centered() const { return m_centered; }
    void setCentered(bool vData) { m_centered = vData; }

    // Shows a tracked tip at (X, Y) in hWndClient's coordinates (screen coordinates without a widget).
    void Show(int X = 0, int Y = 0, QWidget *hWndClient = nullptr);
    // Creates the tip for a parent widget, replacing an earlier one; false when there is no parent.
    [[nodiscard]] bool CreateToolTip(QWidget *ParentHwnd);
    void Destroy();

    // The tip's window, nullptr while there is none.
    BalloonTipWindow *tipWindow() const { return m_window; }
    // How the existing tip was created: tracked (pops up only through Show) and centred.
    bool isTracked() const { return m_tracked; }
    bool isCenteredTip() const { return m_centeredTip; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void popUpOverParent();
    void hideTip();
    void sendTitleIfComplete();

    int m_visibleTime = 5000;
    int m_delayTime = 500;
    int m_icon = 0;
    std::optional<QFont> m_tipFont;
    quint32 m_foreColor = 0;
    QString m_title;
    bool m_popupOnDemand = false;
    quint32 m_backColor = 0;
    QString m_tipText;
    int m_style = Standard;
    bool m_centered = false;

    QPointer<QWidget> m_parent;
    QPointer<BalloonTipWindow> m_window;
    bool m_tracked = false;
    bool m_centeredTip = false;
    QTimer m_delayTimer;
    QTimer m_visibleTimer;
};
