#pragma once
// The "Syöttö" picker of the editor window: "Sävelet" shows the note palette
// and note keys, "Soinnut" the chord palette and chord keys. It follows the
// editor state and writes the choice back through the editor, which runs the
// palette change. Tab reaches it; once a choice is made the keys go back to
// the page.

#include <QWidget>

class EditoriOhjain;
class QToolButton;

class Paneelivalitsin : public QWidget {
    Q_OBJECT
public:
    explicit Paneelivalitsin(EditoriOhjain& ohjain, QWidget* vanhempi = nullptr);

private:
    void paivita();

    EditoriOhjain& m_ohjain;
    QToolButton* m_savelet;
    QToolButton* m_soinnut;
};
