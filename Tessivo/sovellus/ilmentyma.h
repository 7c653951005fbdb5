#pragma once
// One Tessivo per user: a program started while another runs (a song opened
// from the file manager, say) hands its files to the running one and ends, so
// that every open song has exactly one window. The two talk over a local
// socket in the user's own runtime folder, which only the user can reach.

#include <QLocalServer>
#include <QObject>
#include <QStringList>

class Ilmentyma : public QObject {
    Q_OBJECT
public:
    // The socket of the current user.
    static QString oletusosoite();

    explicit Ilmentyma(QString osoite = oletusosoite(), QObject* vanhempi = nullptr);

    // Hands the files (made absolute here) to a running Tessivo; true when it
    // took them. No files asks it for a new song.
    bool valitaKaynnissaolevalle(const QStringList& tiedostot);
    // Starts taking files from later starts; false when the socket cannot be made.
    bool kuuntele();

Q_SIGNALS:
    void avausPyydetty(const QStringList& tiedostot);

private:
    void vastaanota(QLocalSocket* yhteys);

    QString m_osoite;
    QLocalServer m_palvelin;
};
