/*
 * Builds the audio package's errors and turns them into what the user reads. An error is a case
 * plus, for two of the cases, details that the static makers fill in: a length, or an errno with a
 * folder. The conversion to Syötevirhe picks the message and hint by case and puts those details
 * into the text. Separately, what() gives a fixed name for the case, and the hash lets errors
 * serve as keys beside the equality in the header.
 */
#include "SarvuAani/aani/aanivirhe.h"

#include "SarvuAani/aani/aaniteksti.h"
#include "SarvuYdin/alusta/ehjakirjoitus.h"
#include "SarvuYdin/malli/hajautus.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

// Defines the logging category; Qt's logging rules can filter its messages under the name "aani".
Q_LOGGING_CATEGORY(aaniLoki, "aani")

namespace {

// "10 min 2 s": the length in whole minutes and seconds, to the nearest
// second but never below 601 s for a length above the limit, so that a length
// just above it never reads as the limit itself.
QString liianPitkänViesti(double sekuntia)
{
    // Lengths beyond any real file (or not finite) are named by the largest one.
    const double rajattu = std::isfinite(sekuntia) ? std::clamp(sekuntia, 0.0, 1e9) : 1e9;
    auto kokonaiset = static_cast<qint64>(std::round(rajattu));
    // Rounding alone would turn 600.2 into 600 and the message would say 10 min is over a limit of
    // 10 min; raised to 601 it reads 10 min 1 s.
    if (rajattu > 600)
        kokonaiset = std::max<qint64>(kokonaiset, 601);
    const qint64 minuutit = kokonaiset / 60;
    const qint64 sekunnit = kokonaiset % 60;
    // Whole minutes leave the seconds out: 660 s reads 11 min, while 602 s reads 10 min 2 s.
    if (sekunnit == 0)
        return aaniteksti("Ääni on %1 min pitkä, ja yläraja on 10 min.", minuutit);
    return aaniteksti("Ääni on %1 min %2 s pitkä, ja yläraja on 10 min.", minuutit, sekunnit);
}

} // namespace

Aanivirhe Aanivirhe::liianPitkä(double sekuntia)
{
    // The length must be set here: an error made with the constructor alone keeps 0 and its
    // message would speak of 0 min.
    Aanivirhe virhe(Tapaus::liianPitkä);
    virhe.m_sekuntia = sekuntia;
    return virhe;
}

// The number is errno as the failed call left it, so the caller has to take it before another call
// can overwrite it. It later decides which hint the user gets.
Aanivirhe Aanivirhe::tallennettaEiLuotu(int numero, const QString& kansio)
{
    Aanivirhe virhe(Tapaus::tallennettaEiLuotu);
    virhe.m_numero = numero;
    virhe.m_kansio = kansio;
    return virhe;
}

Syötevirhe Aanivirhe::syötevirhe() const
{
    // The switch has no default, so that a compiler can warn when a new case lacks its text. The
    // return after it covers a value outside the enumeration.
    switch (m_tapaus) {
    case Tapaus::liianPitkä:
        return Syötevirhe(liianPitkänViesti(m_sekuntia),
                          aaniteksti("Lyhennä tiedostoa tai tallenna osa kerrallaan."));
    case Tapaus::eiLuettavissa:
        return Syötevirhe(aaniteksti("Tiedostoa ei voitu lukea äänenä."),
                          aaniteksti("Tuetut muodot: MP3, M4A ja AAC, WAV, AIFF, FLAC, Ogg Vorbis, Opus ja CAF. Kopiosuojattuja tiedostoja ei voi lukea."));
    case Tapaus::liianLyhyt:
        return Syötevirhe(aaniteksti("Ääni on liian lyhyt."),
                          aaniteksti("Tunnistus tarvitsee vähintään muutaman tahdin, yli 4 sekuntia."));
    case Tapaus::hiljainen:
        return Syötevirhe(aaniteksti("Äänessä ei kuulunut mitään."),
                          aaniteksti("Tarkista äänitaso ja yritä uudelleen."));
    case Tapaus::mikrofoniEstetty:
        return Syötevirhe(aaniteksti("Mikrofonin käyttö on estetty."),
                          aaniteksti("Salli mikrofonin käyttö työpöydän tietosuoja- tai ääniasetuksista (PipeWire tai PulseAudio)."));
    case Tapaus::mikrofoniaEiOle:
        return Syötevirhe(aaniteksti("Mikrofonia ei löytynyt."),
                          aaniteksti("Kytke mikrofoni ja valitse se työpöydän ääniasetuksista (PipeWire tai PulseAudio), tai valitse äänitiedosto."));
    case Tapaus::eiSyötettä:
        return Syötevirhe(aaniteksti("Mikrofonista ei tullut ääntä."),
                          aaniteksti("Tarkista työpöydän ääniasetuksista (PipeWire tai PulseAudio), että oikea mikrofoni on valittu eikä sitä ole mykistetty."));
    case Tapaus::peruttu:
        return Syötevirhe(aaniteksti("Tunnistus peruttiin."));
    case Tapaus::tallennusKatkesi:
        return Syötevirhe(aaniteksti("Tallenteen kirjoitus epäonnistui, ja tallennus pysähtyi."),
                          aaniteksti("Levy voi olla täynnä. Tallenne on tallessa siihen asti, kun kirjoitus onnistui."));
    // The braces give the constants below a scope of their own; without them the jump to the next
    // case label would cross their initialisation, which C++ forbids. The message is the same for
    // every errno, and just the hint varies.
    case Tapaus::tallennettaEiLuotu: {
        const QString kansio = QDir::toNativeSeparators(m_kansio);
        const QString viesti = aaniteksti("Tallennusta ei voitu aloittaa, koska tallenteelle ei voitu luoda tiedostoa.");
        switch (m_numero) {
        // A full disk and a used-up quota call for the same remedy, so they share a hint.
        case ENOSPC:
        case EDQUOT:
            return Syötevirhe(viesti, aaniteksti("Levyllä ei ole tilaa kansiossa %1. Vapauta tilaa ja yritä uudelleen.", kansio));
        case EFBIG: return Syötevirhe(viesti, Ehjäkirjoitus::kokorajanOhje());
        // Missing permission and a read-only file system are told alike: the folder cannot be
        // written to.
        case EACCES:
        case EPERM:
        case EROFS:
            return Syötevirhe(viesti, aaniteksti("Kansioon %1 ei voi kirjoittaa.", kansio));
        case ENOENT:
        case ENOTDIR:
            return Syötevirhe(viesti, aaniteksti("Kansiota %1 ei ole.", kansio));
        default:
            // The system's own text comes in the local 8-bit encoding and is converted from it. A
            // number of 0 is replaced by EIO, because the text for 0 would report success.
            return Syötevirhe(viesti, aaniteksti("Järjestelmän ilmoitus: %1",
                                                 QString::fromLocal8Bit(std::strerror(m_numero ? m_numero : EIO))));
        }
    }
    case Tapaus::eiLukuoikeutta:
        return Syötevirhe(aaniteksti("Tiedostoa ei voitu avata, koska sen lukuoikeus puuttuu."),
                          aaniteksti("Vika ei ole tiedoston muodossa. Salli tiedoston lukeminen sen ominaisuuksista tiedostonhallinnassa, tai kopioi se kansioon, jonka voit lukea."));
    }
    return Syötevirhe(aaniteksti("Tiedostoa ei voitu lukea äänenä."));
}

// Returns string literals, so nothing is allocated, nothing can throw and the pointer stays valid
// after the error is gone. The text is not translated and leaves out the length, errno and folder.
const char* Aanivirhe::what() const noexcept
{
    switch (m_tapaus) {
    case Tapaus::liianPitkä: return "Aanivirhe: liianPitkä";
    case Tapaus::eiLuettavissa: return "Aanivirhe: eiLuettavissa";
    case Tapaus::liianLyhyt: return "Aanivirhe: liianLyhyt";
    case Tapaus::hiljainen: return "Aanivirhe: hiljainen";
    case Tapaus::mikrofoniEstetty: return "Aanivirhe: mikrofoniEstetty";
    case Tapaus::mikrofoniaEiOle: return "Aanivirhe: mikrofoniaEiOle";
    case Tapaus::eiSyötettä: return "Aanivirhe: eiSyötettä";
    case Tapaus::peruttu: return "Aanivirhe: peruttu";
    case Tapaus::tallennusKatkesi: return "Aanivirhe: tallennusKatkesi";
    case Tapaus::eiLukuoikeutta: return "Aanivirhe: eiLukuoikeutta";
    case Tapaus::tallennettaEiLuotu: return "Aanivirhe: tallennettaEiLuotu";
    }
    return "Aanivirhe";
}

// Equal errors must hash alike, which holds because the hash uses a part of what operator==
// compares. The errno and folder are left out: two tallennettaEiLuotu errors with different
// folders get the same hash for the same seed and are told apart by the comparison.
size_t qHash(const Aanivirhe& virhe, size_t siemen)
{
    siemen = hajauta(siemen, virhe.tapaus());
    if (virhe.tapaus() == Aanivirhe::Tapaus::liianPitkä)
        siemen = hajauta(siemen, virhe.sekuntia());
    return siemen;
}
