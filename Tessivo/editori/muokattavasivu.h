#pragma once
// The song page as the editor shows it: the title fields over the page's
// title rows (the title, the composer and the lyricist, typed straight into
// the song), the page laid out in the view the palette asks for, and one
// notice line under the notation. Typing in one field for a while is one undo
// step; a click on the notation, Return or Escape ends the typing and gives
// the keys back to the page.

#include "SarvuYdin/asettelu/mitat.h"
#include "Tessivo/editori/muokkaustila.h"
#include "Tessivo/editori/sivuilmoitus.h"
#include "Tessivo/perusta/kappalesivu.h"

#include <QObject>
#include <QWidget>
#include <array>

class Dokumentti;
class EditoriOhjain;
class QLabel;
class QLineEdit;

enum class Otsikkokenttä { nimi, tekijä, sanoittaja };

// What a title field shows of the song (an absent composer as an empty field).
QString otsikkokentänTeksti(const Kappale& kappale, Otsikkokenttä kenttä);
// The song with a field's text: an empty title stays empty, an empty composer
// or lyricist is none, and any other text is stored as typed.
Kappale otsikkoKirjoitettuna(Kappale kappale, Otsikkokenttä kenttä, const QString& teksti);
// How the page is laid out for the palette: the window's view with the chord
// palette; with the note palette the melody view, a chord sheet with its
// melody lane. The title is always left to the fields.
Kappalesivu::Tapa sivunTapa(Paneeli paneeli, Näkymä ikkunanNäkymä);
// The laid-out bar under a point of the notation (unscaled layout points).
std::optional<int> tahtiPisteessä(const Sivuasettelu& asettelu, QPointF piste);

// The notice line: an information circle or an orange warning sign and the text.
class Sivuilmoitusrivi : public QWidget {
    Q_OBJECT
public:
    explicit Sivuilmoitusrivi(QWidget* vanhempi = nullptr);
    void paivita(const std::optional<Sivuilmoitus>& ilmoitus);
    QString teksti() const;

private:
    QLabel* m_merkki;
    QLabel* m_teksti;
    std::optional<Sivuilmoitus> m_ilmoitus;
};

class MuokattavaSivu : public QObject {
    Q_OBJECT
public:
    // Lives as long as the page, whose child it becomes.
    MuokattavaSivu(Dokumentti& dokumentti, EditoriOhjain& ohjain, Kappalesivu& sivu);

    QLineEdit* kentta(Otsikkokenttä kenttä) const;
    Sivuilmoitusrivi* ilmoitusrivi() const { return m_ilmoitus; }
    // Ends typing in a title field: the keys go to the page again.
    void lopetaOtsikonMuokkaus();

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override;

private:
    void asetteluVaihtui();
    void kappaleMuuttui();
    void tilaMuuttui();
    void fokusMuuttui();
    void kirjoitettu(Otsikkokenttä kenttä, const QString& teksti);
    bool näytäValikko(QPoint paperilla, QPoint ruudulla);

    Dokumentti& m_dokumentti;
    EditoriOhjain& m_ohjain;
    Kappalesivu& m_sivu;
    std::array<QLineEdit*, 3> m_kentät{};
    Sivuilmoitusrivi* m_ilmoitus;
    // Each stretch of typing in a field writes with a key of its own, so that
    // its keystrokes join into one undo step and the next stretch does not.
    int m_kirjoitusjakso = 0;
    bool m_päivitetään = false; // the fields are being set from the song
};
