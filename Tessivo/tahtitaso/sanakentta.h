#pragma once
// The lyrics field of one bar: a text field over the bar's syllable strip
// that shows the bar's lyrics and writes them back as syllables. Return and
// Tab move on to the next bar (adding one at the end), Escape closes it,
// losing the keyboard closes it, and every way of closing keeps what was
// typed; a text of several lines is spread over the bars from this one on.
// Each of these is one write of the song. While it is open, whatever reads
// or leaves the whole song (saving, closing, printing, playing, a recovery
// copy) takes its text first through the document (Dokumentti::viimeistele()).
// A write that the song refuses leaves the field open with its text, and a
// recovery copy then holds the last text of the field that the song could
// take. The field shows what its song holds: when the song's words of its
// bar change under it (an undo or redo), an unchanged field takes them, and
// one with words typed since keeps them as an unsaved change. Undo and redo
// keys act on the field's own typing; with none to undo or redo they reach
// the song, as the menu does. Typing that has become a step of the song is
// no longer the field's to undo.

#include <QPlainTextEdit>
#include <QPointer>
#include <optional>

class Dokumentti;
struct Kappale;
class Muokkaussidos;
class QMenuBar;
struct Muokkaustila;

class Sanakentta : public QPlainTextEdit {
    Q_OBJECT
public:
    // `rivejä`: the rows the field may grow to.
    Sanakentta(Muokkaussidos& sidos, int tahti, double mittakaava, int riveja, QWidget* vanhempi);
    ~Sanakentta() override;

    int tahti() const { return m_tahti; }
    // The width that shows the whole placeholder on one row; where its bar
    // is narrower, the layer shows the placeholder as the field's tooltip.
    int placeholderinLeveys() const;
    // The field is going away: commits its text unless it already went on;
    // false when the song refused the text, which the field still holds.
    bool sulje();
    // The page's zoom changed: the text is set at the new size.
    void asetaMittakaava(double mittakaava);

protected:
    bool event(QEvent* tapahtuma) override;
    void keyPressEvent(QKeyEvent* tapahtuma) override;
    void focusInEvent(QFocusEvent* tapahtuma) override;
    void focusOutEvent(QFocusEvent* tapahtuma) override;
    bool focusNextPrevChild(bool seuraava) override;
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override;

private:
    void tekstiMuuttui();
    // Whether the field holds words that its song does not.
    bool muuttunut() const;
    // The song changed: an unchanged field shows the bar's words as they now are.
    void seuraaKappaletta();
    // What a commit writes: the field's text, or the bar's words as the song
    // holds them when the field has none of its own.
    QString kirjoitettava() const;
    // Commits and opens the field of `seuraava` (none closes it) in one write.
    void siirry(std::optional<int> seuraava);
    void sovitaKorkeus();
    // Commits the text without closing (what an action that reads the song takes).
    bool vie();
    // A text into a song as the field's commit would put it.
    void lisää(Kappale& kappale, const QString& teksti) const;
    // The song could take the text as it now is (Dokumentti::Keskeneräinen::kelpasi).
    void kelpasi();
    // The last text the song could take into a song whose bar still has the
    // words it had then.
    void lisääKelvannut(Kappale& kappale) const;
    // Commits as the field's last write: true, closed, when the song took
    // it; false, still open with its text, when the song refused it.
    bool kirjoitaSulkien(const Kappale& kappale, Muokkaustila tila);
    // Committed and on its way out: the document no longer asks for the text.
    void suljettu();
    // The menu bar took the keys (Escape out of its menu): once it lets them
    // go, they come back here.
    void odotaValikkopalkkia(QWidget* palkki);
    // The menu bar took the keys as its menu closed (Escape): they come back
    // here at once, the field's words and place as they were.
    void palaaValikkopalkista(QWidget* palkki);

    Muokkaussidos& m_sidos;
    QPointer<Dokumentti> m_dokumentti;
    int m_tahti;
    int m_rivejä;
    QString m_viety;    // what the song holds of this field: the bar's lyrics, then each text it took
    QString m_laulussa; // the bar's lyrics in the song when m_viety was set
    bool m_suljettu = false; // committed and on its way out
    QPointer<QMenuBar> m_valikkopalkki; // the menu bar that holds the keys for a while
    bool m_valikkoSuljettiin = false;   // a menu closed in the event now handled
    std::optional<QString> m_kelvannut; // the last text that the song could take
    QString m_kelvannutLaulussa;        // the bar's lyrics in the song when m_kelvannut was kept
};
