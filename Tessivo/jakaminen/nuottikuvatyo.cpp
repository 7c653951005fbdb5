#include "Tessivo/jakaminen/nuottikuvatyo.h"

#include "SarvuTuonti/tuonti/kuvataydennys.h"
#include "SarvuYdin/muokkaus/lisasakeistot.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/jakaminen/taustatyo.h"
#include "Tessivo/perusta/lukusuoja.h"
#include "Tessivo/perusta/taustapoolit.h"

#include <QMimeDatabase>
#include <QStringList>

namespace {

// What `lukija` read, or nothing when it threw: on a thread of the pool an
// exception would end the application.
template <class Lukija>
std::invoke_result_t<Lukija&> tyhjänäJosKaatuu(Lukija lukija)
{
    try {
        return lukija();
    } catch (const std::exception&) {
        return {};
    }
}

// What the machine reads of the picture while the service works on it.
struct Kuvasta {
    Nuottikuva::KuvanSoinnut soinnut;
    QList<Säkeistöt::Säkeistö> säkeistöt;
};

// The picture decoded once (a PDF by one helper), each page read for its
// chords and syllables and for its extra verses side by side on the
// recognition pool, the next page decoded only once both have read it. A
// reading that fails (out of memory, say) adds nothing, and so does one
// that is cancelled. Waits for pool work: run it on a thread of its own.
Kuvasta lueKuvasta(const Kuvadata& data, const Tekstinluku::Keskeytys& luvut)
{
    auto soinnut = std::make_shared<Nuottikuva::Sointukeräys>();
    auto säkeistöt = std::make_shared<Nuottikuva::Säkeistökeräys>();
    tyhjänäJosKaatuu([&] {
        Nuottikuva::käyLuettavatSivut(data.tavut, data.tyyppi, luvut, [&](const QImage& sivu) {
            QFuture<bool> sointuluku = käynnistä(Taustatyö::tunnistus, [soinnut, sivu, luvut] {
                return tyhjänäJosKaatuu([&] { return (soinnut->lueSivu(sivu, luvut), true); });
            });
            QFuture<bool> säkeistöluku = käynnistä(Taustatyö::tunnistus, [säkeistöt, sivu, luvut] {
                return tyhjänäJosKaatuu([&] { return (säkeistöt->lueSivu(sivu, luvut), true); });
            });
            sointuluku.waitForFinished();
            säkeistöluku.waitForFinished();
            if (luvut.peruttu())
                throw Tekstinluku::Peruttu();
        });
        return true;
    });
    return {soinnut->tulos(), säkeistöt->tulos()};
}

} // namespace

namespace Nuottikuvatyo {

QString lähetysnimi(const QString& tyyppi)
{
    const QString pääte = QMimeDatabase().mimeTypeForName(tyyppi).preferredSuffix();
    return QStringLiteral("nuotti.") + (pääte.isEmpty() ? QStringLiteral("jpg") : pääte);
}

Tulos aja(const Kuvatoimitus& toimitus, std::shared_ptr<const Tunnistuspalvelu> palvelu,
          const std::function<void(const Nuottikuva::Vaihe&)>& vaihe, const std::atomic_bool& peruttu,
          const Tekstinluku::Keskeytys& luvut)
{
    std::variant<Kuvadata, Syötevirhe> luettu = lukusuojattu([&] { return Kuvatoimitukset::lue(toimitus); },
                                                             Syötevirhe(tessivoteksti("Kuvaa ei voitu avata.")));
    if (Syötevirhe* virhe = std::get_if<Syötevirhe>(&luettu))
        return *virhe;
    const Kuvadata data = std::get<Kuvadata>(std::move(luettu));
    // The machine reads the picture while the service works on it.
    QFuture<Kuvasta> kuvasta = käynnistä(Säie::oma(), [data, luvut] { return lueKuvasta(data, luvut); });
    // A job that ends without the service's song stops its readings and waits
    // for them, so that none reads on after the job has ended.
    const auto pysäytäLuvut = [&] {
        luvut.peru();
        kuvasta.waitForFinished();
    };
    Nuottikuva::Tunnistus tunnistus;
    try {
        tunnistus = palvelu->tunnista(data.tavut, data.tyyppi, lähetysnimi(data.tyyppi), vaihe, &peruttu);
    } catch (const Syötevirhe& virhe) {
        pysäytäLuvut();
        if (peruttu)
            return Peruttu{};
        return virhe;
    } catch (const std::exception&) {
        pysäytäLuvut();
        if (peruttu)
            return Peruttu{};
        return Syötevirhe(tessivoteksti("Nuottien tunnistus epäonnistui."));
    }
    if (peruttu) {
        pysäytäLuvut();
        palvelu->poista(tunnistus.työ);
        return Peruttu{};
    }
    const Kuvasta koneelta = kuvasta.result();
    Nuottikuva::täydennäSoinnut(tunnistus.kappale, koneelta.soinnut.soinnut, koneelta.soinnut.tavut);
    Valmis valmis{tunnistus, koneelta.säkeistöt};
    if (peruttu) {
        palvelu->poista(tunnistus.työ);
        return Peruttu{};
    }
    return valmis;
}

Siivous siivous(std::shared_ptr<const Tunnistuspalvelu> palvelu, const QString& työ)
{
    return [palvelu, työ] { taustapooli(Taustatyö::laitteet).start([palvelu, työ] { palvelu->poista(työ); }); };
}

Kappale säkeistöineen(Kappale kappale, const QList<Säkeistöt::Säkeistö>& säkeistöt, Säkeistövalinta valinta)
{
    switch (valinta) {
    case Säkeistövalinta::vainEnsimmäinen:
        break;
    case Säkeistövalinta::tekstinä:
        for (const Säkeistöt::Säkeistö& s : säkeistöt)
            kappale.lisäsäkeistöt.append(QString::number(s.numero) + QStringLiteral(". ") + s.teksti);
        break;
    case Säkeistövalinta::samoillaNuoteilla: {
        QList<Säkeistöteksti> tekstit;
        QStringList numerot;
        for (const Säkeistöt::Säkeistö& s : säkeistöt) {
            tekstit.append({s.numero, s.teksti});
            numerot.append(QString::number(s.numero));
        }
        kappale.epävarmuudet.append(lisääSäkeistötSamoillaNuoteilla(kappale, tekstit));
        kappale.epävarmuudet.append(Epävarmuus{
            std::nullopt,
            tessivoteksti("Säkeistöt %1 luettiin kuvasta ja tavutettiin automaattisesti. Tarkista sanat ja tavutus.",
                          numerot.join(QStringLiteral(", "))),
            Epävarmuus::Lähde::ai});
        break;
    }
    }
    return kappale;
}

} // namespace Nuottikuvatyo
