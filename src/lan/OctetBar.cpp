#include "lan/OctetBar.h"

// The bar runs over the negated values: its top is then the highest octet and its upper arrow, which
// lowers a scroll bar's value, raises the octet.
OctetBar::OctetBar(int lowest, int highest, int initial, QWidget *parent)
    : QScrollBar(Qt::Vertical, parent), m_lowest(lowest), m_highest(highest) {
    setRange(-highest, -lowest);
    setSingleStep(1);
    setPageStep(10);
    setValue(-initial);
    connect(this, &QScrollBar::valueChanged, this, [this](int negated) { emit octetChanged(-negated); });
}

void OctetBar::setOctet(int octet) {
    if (octet >= m_lowest && octet <= m_highest)
        setValue(-octet);
}
