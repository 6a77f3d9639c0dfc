#pragma once

#include <QScrollBar>

// A vertical scroll bar over a range of address octets whose upper arrow counts up and whose top end is
// the highest value, as an up/down control next to a number box.
class OctetBar : public QScrollBar {
    Q_OBJECT

public:
    OctetBar(int lowest, int highest, int initial, QWidget *parent = nullptr);

    [[nodiscard]] int lowest() const { return m_lowest; }
    [[nodiscard]] int highest() const { return m_highest; }
    [[nodiscard]] int octet() const { return -value(); }
    // A value outside the bar's range is ignored.
    void setOctet(int octet);

signals:
    void octetChanged(int octet);

private:
    int m_lowest;
    int m_highest;
};
