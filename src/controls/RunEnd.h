#pragma once

class QString;
class QWidget;

namespace controls {

// Tells screen readers how a run of the window ended where no box tells it (a whole transfer, a search, a
// read whose failures its boxes told on the way), as a notice of the window, once the events that wait have
// been served. A run cut short tells nothing: a quit needs no word, and a lost port is told once by the
// window.
void tellRunEnd(QWidget &window, const QString &message);

} // namespace controls
