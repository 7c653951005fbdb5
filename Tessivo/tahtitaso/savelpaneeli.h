#pragma once
// The note palette under the page: duration picker, rest button, accidental
// of the next note, the octave buttons with their label, and the colour
// keyboard. It shows the editor state and writes through the editor and the
// document; a length chosen on it also changes the selected event.

#include "Tessivo/tahtitaso/paletinaanet.h"

#include <QWidget>
#include <optional>

class Dokumentti;
class EditoriOhjain;
class Kestovalitsin;
class Koskettimistoalue;
class QAbstractButton;
class QLabel;
class QToolButton;

class Savelpaneeli : public QWidget {
    Q_OBJECT
public:
    struct Asetukset {
        bool tiivis = false; // the small layout: one octave, a lower keyboard
    };

    Savelpaneeli(Dokumentti& dokumentti, EditoriOhjain& ohjain, Paletinäänet äänet, Asetukset asetukset,
                 QWidget* vanhempi = nullptr);

    Kestovalitsin* kestovalitsin() const { return m_kestot; }
    Koskettimistoalue* koskettimisto() const { return m_koskettimisto; }
    QAbstractButton* tauko() const;
    QAbstractButton* oktaaviAlas() const;
    QAbstractButton* oktaaviYlos() const;
    QAbstractButton* etumerkki(int indeksi) const; // ♮ ♯ ♭
    QLabel* oktaavialue() const { return m_oktaavialue; }

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;

private:
    void paivita();
    void painaKosketinta(int midi);

    Dokumentti& m_dokumentti;
    EditoriOhjain& m_ohjain;
    Paletinäänet m_äänet;
    Asetukset m_asetukset;
    Kestovalitsin* m_kestot;
    QToolButton* m_tauko;
    QList<QToolButton*> m_etumerkit;
    QToolButton* m_alas;
    QToolButton* m_ylos;
    QLabel* m_oktaavialue;
    Koskettimistoalue* m_koskettimisto;
};
