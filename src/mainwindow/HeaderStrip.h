#pragma once

#include <QPoint>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

// The strip above the pages: the logo on the welcome page, or the stretched banner with the two header
// lines on the other pages; the help button at the top right, and the separator line FrameTop, whose
// position the page sets. Positions are in pixels, as the pages' own code gives them; the strip ends
// where the separator line ends.
class HeaderStrip : public QWidget {
    Q_OBJECT

public:
    explicit HeaderStrip(QWidget *parent = nullptr);

    void moveSeparator(QPoint topLeft);
    void showLogoPicture(const QString &file);

    [[nodiscard]] QLabel *logo() const { return m_logo; }
    [[nodiscard]] QLabel *banner() const { return m_banner; }
    [[nodiscard]] QLabel *caption1() const { return m_caption1; }
    [[nodiscard]] QLabel *caption2() const { return m_caption2; }
    [[nodiscard]] QPushButton *helpButton() const { return m_help; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeControls();
    int bannerHeight() const;
    static int captionHeight(const QLabel &caption);

    QLabel *m_logo;
    QLabel *m_banner;
    QLabel *m_caption1;
    QLabel *m_caption2;
    QPushButton *m_help;
    QGroupBox *m_separator;
    QPoint m_separatorPlace;
};
