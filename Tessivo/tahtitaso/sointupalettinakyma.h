#pragma once
// The chord palette under the page: the common chords of the song's key, a
// chord builder (accidental, root buttons, quality), the placement settings,
// the delete button of the chord at the selected place and the chord symbol
// being typed. A chord button puts its chord at the selected chord place,
// sounds it and moves the place on, as one edit.

#include "Tessivo/tahtitaso/paletinaanet.h"

#include <QWidget>

class Dokumentti;
class EditoriOhjain;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class Sointunappi;
class Kirjoitusruutu;

class Sointupaletti : public QWidget {
    Q_OBJECT
public:
    Sointupaletti(Dokumentti& dokumentti, EditoriOhjain& ohjain, Paletinäänet äänet, QWidget* vanhempi = nullptr);

    QList<Sointunappi*> sävellajinSoinnut() const { return m_sävellajin; }
    QList<Sointunappi*> juuret() const { return m_juuret; }
    QToolButton* etumerkki(int indeksi) const { return m_etumerkit.value(indeksi); }
    QComboBox* laatu() const { return m_laatu; }
    QComboBox* sijoittelu() const { return m_sijoittelu; }
    QComboBox* ruudukko() const { return m_ruudukko; }
    QToolButton* poista() const { return m_poista; }
    QWidget* kirjoitus() const;
    // The builder runs in two rows when one does not fit.
    bool kaksiRivia() const { return m_kaksiRivia; }

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;
    void resizeEvent(QResizeEvent* tapahtuma) override;

private:
    void paivita();
    void sijoita(const Sointu& sointu);
    void asetteleRakentaja();
    // The spoken hint says whether a press places the chord.
    void paivitaVihjeet(const QList<Sointunappi*>& napit);

    Dokumentti& m_dokumentti;
    EditoriOhjain& m_ohjain;
    Paletinäänet m_äänet;
    Kirjoitusruutu* m_kirjoitus;
    QHBoxLayout* m_sävellajirivi;
    QHBoxLayout* m_juuririvi;
    QWidget* m_asetusryhmä;
    QHBoxLayout* m_rakentajanRivi;
    QHBoxLayout* m_toinenRivi;
    QList<Sointunappi*> m_sävellajin;
    QList<Sointunappi*> m_juuret;
    QList<QToolButton*> m_etumerkit;
    QComboBox* m_laatu;
    QComboBox* m_sijoittelu;
    QComboBox* m_ruudukko;
    QToolButton* m_poista;
    bool m_kaksiRivia = false;
};
