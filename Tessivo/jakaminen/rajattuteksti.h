#pragma once
// A plain-text box that holds no more than a reader accepts: a paste, a drop,
// typing or an input method's text that would make it longer is refused
// before it is taken in, and the box keeps what it had. A line of megabytes
// once in a text box holds the window on every blink of the cursor.

#include <QPlainTextEdit>

#include <functional>

class Rajattuteksti : public QPlainTextEdit {
public:
    // `ylitys` is called for each refused insertion.
    Rajattuteksti(qsizetype enintäänMerkkejä, std::function<void()> ylitys, QWidget* vanhempi = nullptr);

    // Whether `merkkejä` more characters in place of the selection fit.
    bool mahtuu(qsizetype merkkejä) const;

protected:
    void insertFromMimeData(const QMimeData* lähde) override;
    void keyPressEvent(QKeyEvent* tapahtuma) override;
    void inputMethodEvent(QInputMethodEvent* tapahtuma) override;

private:
    // Whether an insertion of `merkkejä` characters is refused: then `ylitys` has been told.
    bool hylkää(qsizetype merkkejä) const;

    qsizetype m_enintään;
    std::function<void()> m_ylitys;
};
