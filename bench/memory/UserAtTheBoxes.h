#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

class QFileDialog;

// A user who answers the program's real message boxes and file dialogs as they come up, by their buttons:
// a box with the button planned for it (answerNext), else its Yes or OK; a file dialog with the one
// project file typed into its name box and its Save or Open button. Each is shown to `lookedAt` first, as
// the screen reader reads it. A box with the error icon is also written to standard error, as a sign that
// a run went wrong.
class UserAtTheBoxes final : public QObject {
public:
    UserAtTheBoxes(QString projectFile, std::function<void()> lookedAt);

    // The button the next box is answered with.
    void answerNext(QMessageBox::StandardButton button) { m_planned.push_back(button); }
    [[nodiscard]] bool pendingAnswers() const { return !m_planned.empty(); }

private:
    void lookAtTheScreen();
    void answer(QMessageBox &box);
    void answer(QFileDialog &dialog);
    // Each window is answered once; its button is pressed from the event loop, where the event loop the
    // press may open (an overwrite question of the file dialog) runs as under a user's click.
    bool firstLookAt(QWidget &window);

    QString m_projectFile;
    std::function<void()> m_lookedAt;
    std::deque<QMessageBox::StandardButton> m_planned;
    std::vector<QPointer<QWidget>> m_answered;
    QTimer m_look;
};
