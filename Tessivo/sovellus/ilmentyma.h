#pragma once
// One Tessivo per user: a program started while another runs (a song opened
// from the file manager, say) hands its files to the running one and ends, so
// that every open song has exactly one window. The two talk over a local
// socket in a folder that only the user can enter, and each checks that the
// other end runs as the same user before it trusts a word. Where no such
// folder exists, every start runs on its own: the paths a user opens never
// pass through a place that another user could listen at.
//
// A running program may be busy for a while (a large song opening, a dialog
// being built): a start that has handed its files over waits for the answer
// far longer than any load takes, and a socket that a live program listens
// on is never taken from it, so one busy moment cannot split the user's
// songs between two programs. The wait runs the event loop, so the start
// can show that it waits; a start whose user stops waiting takes its
// request back with a second line, and the program opens nothing of it.

#include <QLocalServer>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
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
        // How long a start waits for a running program that has its files
        // but has not answered yet: far above any load.
        std::chrono::milliseconds vastausraja{std::chrono::minutes(1)};
        // Told about once a second while a start waits for that answer, with
        // the time waited so far.
        std::function<void(std::chrono::milliseconds)> odottaa;
    };

    // The current user's socket.
    explicit Ilmentyma(QObject* vanhempi = nullptr);
    explicit Ilmentyma(Asetukset asetukset, QObject* vanhempi = nullptr);

    enum class Luovutus {
        luovutettu,  // a running Tessivo took the files
        eiKaynnissa, // nobody listens at the socket (none, or one left behind)
        eiVastannut, // a running Tessivo has the request but did not answer within the limit
        hylatty,     // the peer is not this user's program, or it refused the request
        peruttu,     // peru() came first: the request was taken back, nothing opens
    };
    // Hands the files (made absolute here) to a running Tessivo of the same
    // user. No files asks it for a new song. Runs the event loop while it
    // waits for the answer.
    Luovutus valitaKaynnissaolevalle(const QStringList& tiedostot);
    // Stops a hand-over under way: the user does not wait for the running
    // Tessivo. The request is taken back, so that it opens nothing when it
    // is free, unless it has taken the files already.
    void peru();
    // Starts taking files from later starts; false when the socket cannot be
    // made (or there is no private place for it), and when a live program
    // listens there already: only a socket that nobody answers is replaced.
    bool kuuntele();

    enum class Alku {
        luovutettu,  // the files went to the running Tessivo: this start ends
        eiVastannut, // the running Tessivo has them but is still busy: this start ends, saying so
        peruttu,     // the user stopped waiting for the running Tessivo: this start ends
        oma,         // this start runs on its own (and listens, when it can)
    };
    // A start: hands the files over when a Tessivo runs, else becomes the one
    // that later starts reach. Two starts at the same moment agree on one.
    Alku aloita(const QStringList& tiedostot);

    // Whether the peer of a connected local socket runs as `kayttaja`
    // (SO_PEERCRED); false when it cannot be told.
    static bool onKayttajan(const QLocalSocket& yhteys, uid_t kayttaja);

Q_SIGNALS:
    void avausPyydetty(const QStringList& tiedostot);

private:
    void vastaanota(QLocalSocket* yhteys);

    Asetukset m_asetukset;
    QLocalServer m_palvelin;
    std::function<void()> m_peru; // while a hand-over waits
};
