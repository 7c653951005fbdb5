#pragma once
// The lyrics field of one bar: a text field over the bar's syllable strip
// that shows the bar's lyrics and writes them back as syllables. Return and
// Tab move on to the next bar (adding one at the end), Escape closes it,
// losing the keyboard closes it, and every way of closing keeps what was
// typed; a text of several lines is spread over the bars from this one on.
// Each of these is one write of the song.

#include <QPlainTextEdit>

class Muokkaussidos;

class Sanakentta : public QPlainTextEdit {
    Q_OBJECT
public:
    // `rivejä`: the rows the field may grow to.
    Sanakentta(Muokkaussidos& sidos, int tahti, double mittakaava, int riveja, QWidget* vanhempi);

    int tahti() const { return m_tahti; }
    // The width that shows the whole placeholder on one row; the layer
    // gives the field at least this much where the bar is narrower.
    int placeholderinLeveys() const;
    // The field is going away: commits its text unless it already went on.
    void sulje();

protected:
    void keyPressEvent(QKeyEvent* tapahtuma) override;
    void focusOutEvent(QFocusEvent* tapahtuma) override;
    bool focusNextPrevChild(bool seuraava) override;

private:
    void tekstiMuuttui();
    // Commits and opens the field of `seuraava` (none closes it) in one write.
    void siirry(std::optional<int> seuraava);
    void sovitaKorkeus();

    Muokkaussidos& m_sidos;
    int m_tahti;
    int m_rivejä;
    bool m_suljettu = false; // committed and on its way out
};
