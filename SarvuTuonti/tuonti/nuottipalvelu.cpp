#include "SarvuTuonti/tuonti/nuottipalvelu.h"

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <cmath>
#include <ctime>

namespace Nuottikuva {

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// A clock that keeps counting while the computer sleeps, so a suspended
// laptop does not stretch the service's time limit.
milliseconds nyt()
{
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return milliseconds(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000);
}

bool peruttiin(const std::atomic_bool* peruttu)
{
    return peruttu && peruttu->load();
}

// One answer of the service: no HTTP status when the connection failed.
struct Vastaus {
    std::optional<int> tila;
    QByteArray runko;
    bool liianSuuri = false;
};

struct Pyyntö {
    QByteArray metodi;
    QUrl osoite;
    QList<std::pair<QByteArray, QByteArray>> otsakkeet;
    QByteArray runko;
    milliseconds aikaraja;  // for the whole request, answer included
    qint64 enintäänVastausta;
};

Vastaus lähetä(QNetworkAccessManager& verkko, const Pyyntö& pyyntö, const std::atomic_bool* peruttu)
{
    QNetworkRequest pyyntöQt(pyyntö.osoite);
    for (const auto& [nimi, arvo] : pyyntö.otsakkeet)
        pyyntöQt.setRawHeader(nimi, arvo);
    // A redirect would carry the access key to another address: never follow one.
    pyyntöQt.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    pyyntöQt.setTransferTimeout(int(pyyntö.aikaraja.count()));

    QNetworkReply* vastaus = verkko.sendCustomRequest(pyyntöQt, pyyntö.metodi, pyyntö.runko);
    // Qt buffers no more than this of the answer; the rest waits in the
    // socket until it is read below.
    vastaus->setReadBufferSize(64 * 1024);
    Vastaus tulos;
    bool aikaLoppui = false;
    QEventLoop silmukka;
    QObject::connect(vastaus, &QNetworkReply::finished, &silmukka, &QEventLoop::quit);
    // The body is counted as it arrives, whatever the answer says of its
    // length: a chunked or lying answer is cut at the limit.
    const auto lueSaatu = [&] {
        while (!tulos.liianSuuri && vastaus->bytesAvailable() > 0) {
            tulos.runko += vastaus->read(pyyntö.enintäänVastausta + 1 - tulos.runko.size());
            if (tulos.runko.size() > pyyntö.enintäänVastausta) {
                tulos.liianSuuri = true;
                tulos.runko.clear();
                vastaus->abort();
            }
        }
    };
    QObject::connect(vastaus, &QIODevice::readyRead, vastaus, lueSaatu);
    QObject::connect(vastaus, &QNetworkReply::downloadProgress, vastaus, [&](qint64, qint64 kaikki) {
        if (kaikki > pyyntö.enintäänVastausta && !tulos.liianSuuri) {
            tulos.liianSuuri = true;
            vastaus->abort();
        }
    });
    // The transfer time-out starts again with every byte; this one does not,
    // so an answer dripping a byte at a time still ends in time.
    QTimer määräaika;
    määräaika.setSingleShot(true);
    QObject::connect(&määräaika, &QTimer::timeout, vastaus, [&] {
        aikaLoppui = true;
        vastaus->abort();
    });
    määräaika.start(pyyntö.aikaraja);
    QTimer vahti;
    QObject::connect(&vahti, &QTimer::timeout, vastaus, [&] {
        if (peruttiin(peruttu))
            vastaus->abort();
    });
    vahti.start(50);
    if (!vastaus->isFinished())
        silmukka.exec();
    lueSaatu();

    const QVariant tila = vastaus->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A request cut off by its deadline or by the user is a failed
    // connection, whatever had arrived of it.
    if (tila.isValid() && !aikaLoppui && !peruttiin(peruttu))
        tulos.tila = tila.toInt();
    else
        tulos = {};
    vastaus->deleteLater();
    return tulos;
}

// The members of the service's JSON answers: a member given as null counts as absent.
std::optional<QJsonValue> jäsen(const QJsonObject& olio, const char* avain)
{
    const QJsonValue arvo = olio.value(QLatin1String(avain));
    if (arvo.isUndefined() || arvo.isNull())
        return std::nullopt;
    return arvo;
}

std::optional<QJsonObject> olio(const QByteArray& runko)
{
    QJsonParseError virhe{};
    const QJsonDocument asiakirja = QJsonDocument::fromJson(runko, &virhe);
    if (virhe.error != QJsonParseError::NoError || !asiakirja.isObject())
        return std::nullopt;
    return asiakirja.object();
}

// A text member: absent is fine, another JSON type is not.
bool tekstijäsen(const QJsonObject& o, const char* avain, std::optional<QString>& kohde)
{
    const std::optional<QJsonValue> arvo = jäsen(o, avain);
    if (!arvo)
        return true;
    if (!arvo->isString())
        return false;
    kohde = arvo->toString();
    return true;
}

} // namespace

std::optional<Tila> tilaVastauksesta(const QByteArray& runko)
{
    const std::optional<QJsonObject> o = olio(runko);
    if (!o)
        return std::nullopt;
    Tila tulos;
    const std::optional<QJsonValue> tila = jäsen(*o, "tila");
    if (!tila || !tila->isString())
        return std::nullopt;
    tulos.tila = tila->toString();
    if (const std::optional<QJsonValue> e = jäsen(*o, "edistyminen")) {
        const double luku = e->toDouble(std::nan(""));
        if (!e->isDouble() || !std::isfinite(luku) || luku != std::trunc(luku) || std::fabs(luku) > 1e9)
            return std::nullopt;
        tulos.edistyminen = int(luku);
    }
    if (!tekstijäsen(*o, "musicxml", tulos.musicxml) || !tekstijäsen(*o, "viesti", tulos.viesti)
        || !tekstijäsen(*o, "ohje", tulos.ohje))
        return std::nullopt;
    return tulos;
}

Kappale tunnistettuKappale(const QString& musicxml, const QString& nimi)
{
    // The same bounded reader and the same bounds on the song as a file's
    // import. The answer is text already: the encoding its declaration names
    // was the service's, before the text went into the JSON.
    Kappale kappale = MusicXmlTiedosto::lue(musicxml.toUtf8(), Tuonti::oletusnimi(nimi), XmlPuu::Koodaus::utf8);
    Tuonti::tarkistaTulos(kappale);
    kappale.epävarmuudet.prepend(Epävarmuus{
        std::nullopt,
        tuontiteksti("Nuotit tunnistettiin kuvasta. Tunnistus ei ole koskaan täydellinen: vertaa kuvaan ja korjaa."),
        Epävarmuus::Lähde::ai});
    return kappale;
}

namespace {

std::optional<QString> aloitusRungosta(const QByteArray& runko)
{
    const std::optional<QJsonObject> o = olio(runko);
    if (!o)
        return std::nullopt;
    const std::optional<QJsonValue> id = jäsen(*o, "id");
    if (!id || !id->isString())
        return std::nullopt;
    return id->toString();
}

QString myöhemmin()
{
    return tuontiteksti("Yritä uudelleen hetken päästä.");
}

// The answer rule shared by the upload and the status request.
template <class Lukija>
auto tulkitse(const Vastaus& vastaus, Lukija lue) -> typename std::invoke_result_t<Lukija, QByteArray>::value_type
{
    if (!vastaus.tila)
        throw Syötevirhe(tuontiteksti("Palveluun ei saatu yhteyttä."),
                         tuontiteksti("Tarkista verkkoyhteys ja yritä uudelleen."));
    if (*vastaus.tila >= 200 && *vastaus.tila <= 299) {
        if (!vastaus.liianSuuri)
            if (auto tulos = lue(vastaus.runko))
                return *tulos;
        throw Syötevirhe(tuontiteksti("Palvelu vastasi odottamattomasti."), myöhemmin());
    }
    if (!vastaus.liianSuuri)
        if (const std::optional<Tila> tila = tilaVastauksesta(vastaus.runko); tila && tila->viesti)
            throw Syötevirhe(*tila->viesti, tila->ohje.value_or(myöhemmin()));
    throw Syötevirhe(tuontiteksti("Nuottien tunnistus epäonnistui."), myöhemmin());
}

// Waits on the calling thread's event loop, so its sockets stay served; a
// cancellation ends the wait early.
void odota(milliseconds kesto, const std::atomic_bool* peruttu)
{
    QEventLoop silmukka;
    QTimer::singleShot(kesto, &silmukka, &QEventLoop::quit);
    QTimer vahti;
    QObject::connect(&vahti, &QTimer::timeout, &silmukka, [&] {
        if (peruttiin(peruttu))
            silmukka.quit();
    });
    vahti.start(20);
    silmukka.exec();
}

bool onLähiosoite(const QString& isäntä)
{
    if (isäntä.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress osoite(isäntä);
    return !osoite.isNull() && osoite.isLoopback();
}

QUrl työnOsoite(const QUrl& palvelu, const QString& työ = QString())
{
    QUrl osoite = palvelu;
    QString polku = osoite.path(QUrl::FullyEncoded);
    if (!polku.endsWith(u'/'))
        polku += u'/';
    polku += QStringLiteral("omr");
    if (!työ.isEmpty())
        polku += u'/' + QString::fromLatin1(QUrl::toPercentEncoding(työ));
    osoite.setPath(polku, QUrl::StrictMode);
    return osoite;
}

} // namespace

bool Palvelu::kelpaaOsoitteeksi(const QUrl& osoite)
{
    if (!osoite.isValid() || osoite.host().isEmpty())
        return false;
    const QString kaava = osoite.scheme().toLower();
    return kaava == u"https" || (kaava == u"http" && onLähiosoite(osoite.host()));
}

std::optional<Palvelu> Palvelu::luo(const QUrl& osoite, const QString& avain)
{
    if (!kelpaaOsoitteeksi(osoite) || avain.isEmpty())
        return std::nullopt;
    return Palvelu(osoite, avain);
}

std::optional<Palvelu> Palvelu::asetuksista()
{
    const std::optional<QString> osoite = Asetus::teksti(QStringLiteral("OMRPalvelu"));
    const std::optional<QString> avain = Asetus::teksti(QStringLiteral("OMRPalveluAvain"));
    if (!osoite || !avain)
        return std::nullopt;
    return luo(QUrl(*osoite, QUrl::StrictMode), *avain);
}

bool Palvelu::kelpaaTyöksi(const QString& työ)
{
    if (työ.isEmpty() || työ.size() > 128 || työ == u"." || työ == u"..")
        return false;
    return std::all_of(työ.cbegin(), työ.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.'
               || c == u'_' || c == u'-';
    });
}

Tunnistus Palvelu::tunnista(const QByteArray& tavut, const QString& mimeTyyppi, const QString& nimi,
                            const std::function<void(const Vaihe&)>& vaihe, const std::atomic_bool* peruttu) const
{
    QNetworkAccessManager verkko;
    const QByteArray avain = m_avain.toUtf8();
    vaihe({Vaihe::Laji::lähetetään});
    const Vastaus aloitus = lähetä(verkko,
                                   {"POST",
                                    työnOsoite(m_osoite),
                                    {{"Content-Type", mimeTyyppi.isEmpty() ? QByteArray("application/octet-stream")
                                                                           : mimeTyyppi.toLatin1()},
                                     {"X-Tiedostonimi", otsakenimi(nimi).toLatin1()},
                                     {"x-functions-key", avain}},
                                    tavut,
                                    lähetyksenAikaraja,
                                    vastauksenRaja},
                                   peruttu);
    const QString työ = tulkitse(aloitus, aloitusRungosta);
    if (!kelpaaTyöksi(työ))
        throw Syötevirhe(tuontiteksti("Palvelu vastasi odottamattomasti."), myöhemmin());

    // From here on a job lies on the service: whatever ends the recognition
    // without a result deletes it, so the user's photo does not stay there.
    try {
        const milliseconds alku = nyt();
        Tila tila;
        for (;;) {
            if (nyt() - alku >= aikaraja)
                throw Syötevirhe(tuontiteksti("Tunnistus kesti liian kauan."), myöhemmin());
            const milliseconds kyselynAlku = nyt();
            tila = tulkitse(lähetä(verkko, {"GET", työnOsoite(m_osoite, työ), {{"x-functions-key", avain}}, {}, kyselynAikaraja, vastauksenRaja},
                                   peruttu),
                            tilaVastauksesta);
            if (tila.tila == u"valmis")
                break;
            if (tila.tila == u"virhe") {
                if (tila.viesti)
                    throw Syötevirhe(*tila.viesti, tila.ohje);
                throw Syötevirhe(tuontiteksti("Nuotteja ei voitu tunnistaa."));
            }
            vaihe({Vaihe::Laji::tunnistetaan, tila.edistyminen.value_or(0)});
            const milliseconds odotus = kyselyväli - (nyt() - kyselynAlku);
            if (odotus > 0ms)
                odota(odotus, peruttu);
            if (peruttiin(peruttu))
                throw Syötevirhe(tuontiteksti("Palveluun ei saatu yhteyttä."),
                                 tuontiteksti("Tarkista verkkoyhteys ja yritä uudelleen."));
        }
        if (!tila.musicxml)
            throw Syötevirhe(tuontiteksti("Palvelu ei palauttanut nuotteja."), myöhemmin());
        return {tunnistettuKappale(*tila.musicxml, nimi), työ};
    } catch (...) {
        // Running out of memory on a hostile answer, too.
        poista(työ);
        throw;
    }
}

void Palvelu::poista(const QString& työ) const
{
    if (!kelpaaTyöksi(työ))
        return;
    QNetworkAccessManager verkko;
    lähetä(verkko, {"DELETE", työnOsoite(m_osoite, työ), {{"x-functions-key", m_avain.toUtf8()}}, {}, kyselynAikaraja, vastauksenRaja}, nullptr);
}

} // namespace Nuottikuva
