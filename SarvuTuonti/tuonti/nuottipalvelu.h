#pragma once
// The client of the remote sheet-music recognition service: a photo or a PDF
// of printed music is uploaded, the job is followed until the service has
// read it, and the MusicXML it returns becomes a song.
//
// The service's address and access key are deployment configuration that an
// administrator provides (the settings keys "OMRPalvelu" and
// "OMRPalveluAvain", also read from the system-wide Tessivo.conf); nothing of
// them is built into the program, logged or shown.
//
// Calls block until the service answers: run them in a worker thread. Each
// call makes its own network access in the calling thread.

#include "SarvuYdin/malli/kappale.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

namespace Nuottikuva {

// The progress reported while a job runs.
struct Vaihe {
    enum class Laji { lähetetään, tunnistetaan };
    Laji laji = Laji::lähetetään;
    int prosenttia = 0; // as the service reports it, with `tunnistetaan`

    friend bool operator==(const Vaihe&, const Vaihe&) = default;
};

struct Tunnistus {
    Kappale kappale;
    QString työ; // the service's job, for poista() once the result is taken
};

// The largest answer body read from the service; counted as the bytes
// arrive, so an answer without a length is cut there too.
inline constexpr qint64 enintäänVastausta = 10 * 1024 * 1024;

// A job's status as the service answers it: the state ("valmis", "virhe",
// or any other text while it runs) and the optional members.
struct Tila {
    QString tila;
    std::optional<int> edistyminen;
    std::optional<QString> musicxml;
    std::optional<QString> viesti;
    std::optional<QString> ohje;
};

// The status in an answer body; none when the body is no such JSON object
// (a member of another type, a progress that is no whole number).
std::optional<Tila> tilaVastauksesta(const QByteArray& runko);
// The song of a finished job's score: read as MusicXML under the title made
// from `nimi`, held to the bounds of every import, with the recognition
// remark first. Throws Syötevirhe.
Kappale tunnistettuKappale(const QString& musicxml, const QString& nimi);

class Palvelu {
public:
    // Refuses (returns none for) an address that is not https, except on
    // the loopback interface, and an empty key.
    static std::optional<Palvelu> luo(const QUrl& osoite, const QString& avain);
    // The configured service, or none when the settings name none.
    static std::optional<Palvelu> asetuksista();

    std::chrono::milliseconds aikaraja{600'000};
    std::chrono::milliseconds kyselyväli{1'000};
    // Each request, its whole answer included, ends within its limit
    // however slowly the answer arrives.
    std::chrono::milliseconds lähetyksenAikaraja{120'000};
    std::chrono::milliseconds kyselynAikaraja{60'000};
    qint64 vastauksenRaja = Nuottikuva::enintäänVastausta;

    // The song of a photographed page. `mimeTyyppi` is the file's type (empty
    // for none), `nimi` its file name. Throws Syötevirhe. A job that fails,
    // runs out of time or is cancelled through `peruttu` is deleted from the
    // service before the error is thrown.
    Tunnistus tunnista(const QByteArray& tavut, const QString& mimeTyyppi, const QString& nimi,
                       const std::function<void(const Vaihe&)>& vaihe,
                       const std::atomic_bool* peruttu = nullptr) const;
    // Deletes a job; best effort, reports nothing.
    void poista(const QString& työ) const;

    // A job identifier the client accepts from the service: 1 to 128 letters,
    // digits, ".", "_" or "-", and not "." or "..".
    static bool kelpaaTyöksi(const QString& työ);

private:
    Palvelu(QUrl osoite, QString avain) : m_osoite(std::move(osoite)), m_avain(std::move(avain)) {}

    QUrl m_osoite;
    QString m_avain;
};

} // namespace Nuottikuva
