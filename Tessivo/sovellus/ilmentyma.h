#pragma once
// One Tessivo per user: a program started while another runs (a song opened
// from the file manager, say) hands its files to the running one and ends, so
// that every open song has exactly one window. The two talk over a local
// socket in a folder that only the user can enter, and each checks that the
// other end runs as the same user before it trusts a word. Where no such
// folder exists, every start runs on its own: the paths a user opens never
// pass through a place that another user could listen at.

#include <QLocalServer>
#include <QObject>
#include <QStringList>

#include <sys/types.h>
#include <unistd.h>

class Ilmentyma : public QObject {
    Q_OBJECT
public:
    // The socket of the current user: in $XDG_RUNTIME_DIR when that is the
    // user's private folder, else in the user's private folder of the
    // temporary folder; empty when neither is private.
    static QString oletusosoite();

    struct Asetukset {
        QString osoite = oletusosoite(); // empty: no hand-over
        // The only user whose program may be talked to; tests name another.
        uid_t kayttaja = ::geteuid();
    };

    // The current user's socket.
    explicit Ilmentyma(QObject* vanhempi = nullptr);
    explicit Ilmentyma(Asetukset asetukset, QObject* vanhempi = nullptr);

    // Hands the files (made absolute here) to a running Tessivo of the same
    // user; true when it took them. No files asks it for a new song.
    bool valitaKaynnissaolevalle(const QStringList& tiedostot);
    // Starts taking files from later starts; false when the socket cannot be
    // made (or there is no private place for it).
    bool kuuntele();

    // Whether the peer of a connected local socket runs as `kayttaja`
    // (SO_PEERCRED); false when it cannot be told.
    static bool onKayttajan(const QLocalSocket& yhteys, uid_t kayttaja);

Q_SIGNALS:
    void avausPyydetty(const QStringList& tiedostot);

private:
    void vastaanota(QLocalSocket* yhteys);

    Asetukset m_asetukset;
    QLocalServer m_palvelin;
};
