#pragma once
// The settings window's section of the sheet-music recognition service: its
// address, stored in the settings, and its access key, stored in the
// desktop's keyring. The key is never shown: the section tells whether one
// is stored and lets the user replace or remove it. Without a keyring the key
// lasts for the session, and the section says so in plain words.

#include "Tessivo/alusta/salaisuusvarasto.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

// What the section says when the keyring is not in use, `tila` telling why
// (`eiPalvelua` or `virhe`): in plain words, with what the user can do.
QString avainnipunHuomautus(Salaisuustulos::Tila tila);

class PalveluAsetukset : public QGroupBox {
    Q_OBJECT
public:
    explicit PalveluAsetukset(QWidget* vanhempi = nullptr);

    // Brings the section into view in the settings window and puts the
    // keyboard focus where the service still lacks something.
    void näytä();

    // Stores the address in the field: an empty one removes the user's (an
    // administrator's, if any, serves again). False, with the reason shown,
    // for an address that is not https (http only on this machine).
    bool tallennaOsoite();
    // Stores the key in the field and empties the field.
    bool tallennaAvain();

    QLineEdit* osoitekenttä() const { return m_osoite; }
    QLineEdit* avainkenttä() const { return m_avain; }
    QPushButton* poistoPainike() const { return m_poista; }
    // The texts the section shows now about the address, the key and the keyring.
    QString osoitteenVirhe() const;
    QString avaimenTila() const;
    QString huomautus() const;

private:
    void näytäOsoite();
    void näytäAvain();

    QLineEdit* m_osoite;
    QLabel* m_osoitevirhe;
    QLabel* m_avaintila;
    QLineEdit* m_avain;
    QPushButton* m_tallenna;
    QPushButton* m_poista;
    QLabel* m_huomautus;
};
