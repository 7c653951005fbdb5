#include "SarvuYdin/alusta/asetusvarasto.h"

#include "SarvuYdin/alusta/ehjakirjoitus.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutexLocker>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <variant>
#include <cmath>

namespace {
std::shared_ptr<Asetusvarasto>& nykyinenVarasto()
{
    static std::shared_ptr<Asetusvarasto> varasto;
    return varasto;
}
QMutex& varastonLukko()
{
    static QMutex lukko;
    return lukko;
}
} // namespace

void Asetusvarasto::aseta(const QString& avain, const QVariant& arvo)
{
    tallenna(avain, arvo);
    Q_EMIT muuttui(avain);
}

void Asetusvarasto::poista(const QString& avain)
{
    if (poistaArvo(avain))
        Q_EMIT muuttui(avain);
}

Asetusvarasto& Asetusvarasto::nykyinen()
{
    QMutexLocker lukko(&varastonLukko());
    auto& varasto = nykyinenVarasto();
    if (!varasto)
        varasto = std::make_shared<QSettingsAsetusvarasto>();
    return *varasto;
}

void Asetusvarasto::asetaNykyinen(std::shared_ptr<Asetusvarasto> varasto)
{
    QMutexLocker lukko(&varastonLukko());
    nykyinenVarasto() = std::move(varasto);
}

namespace {

// The values of the user's own file. The machine's defaults answer arvo()
// for the keys the user lacks, but they are nobody's stored choice, and the
// start-up rule must not count them as the user's earlier use.
QHash<QString, QVariant> omatArvot(QSettings& asetukset)
{
    asetukset.setFallbacksEnabled(false);
    QHash<QString, QVariant> arvot;
    for (const QString& avain : asetukset.allKeys())
        arvot.insert(avain, asetukset.value(avain));
    return arvot;
}

// The name an unreadable settings file is kept under, beside it: its own
// name, what it is and when it was found, never one already taken.
QString talteenNimi(const QString& tiedosto)
{
    const QString alku = tiedosto + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString nimi = alku;
    for (int n = 2; QFileInfo::exists(nimi); ++n)
        nimi = alku + u'-' + QString::number(n);
    return nimi;
}

// QSettings reads what it can of a file with a line it does not take and
// tells so in status(); it would then write nothing.
std::optional<QSettingsAsetusvarasto::Lukuvirhe> lukuvirheTilasta(const QSettings& asetukset)
{
    if (asetukset.status() != QSettings::FormatError)
        return std::nullopt;
    return QSettingsAsetusvarasto::Lukuvirhe{.tiedosto = asetukset.fileName(), .talteen = talteenNimi(asetukset.fileName())};
}

} // namespace

QSettingsAsetusvarasto::QSettingsAsetusvarasto()
    : m_koneen(std::make_unique<QSettings>(QSettings::SystemScope, QStringLiteral("Tessivo"), QStringLiteral("Tessivo")))
{
    QSettings omat(QStringLiteral("Tessivo"), QStringLiteral("Tessivo"));
    m_tiedosto = omat.fileName();
    m_omat = omatArvot(omat);
    m_lukuvirhe = lukuvirheTilasta(omat);
}

QSettingsAsetusvarasto::QSettingsAsetusvarasto(const QString& tiedosto)
{
    QSettings omat(tiedosto, QSettings::IniFormat);
    m_tiedosto = omat.fileName();
    m_omat = omatArvot(omat);
    m_lukuvirhe = lukuvirheTilasta(omat);
}

QSettingsAsetusvarasto::~QSettingsAsetusvarasto()
{
    synkronoi();
}

QString QSettingsAsetusvarasto::tiedosto() const
{
    return m_tiedosto;
}

std::optional<QSettingsAsetusvarasto::Lukuvirhe> QSettingsAsetusvarasto::lukuvirhe() const
{
    QMutexLocker lukko(&m_lukko);
    return m_lukuvirhe;
}

bool QSettingsAsetusvarasto::uudista()
{
    {
        QMutexLocker lukko(&m_lukko);
        if (!m_lukuvirhe || m_lukuvirhe->talletettu)
            return true;
        m_uudista = true;
    }
    return synkronoi();
}

QVariant QSettingsAsetusvarasto::arvo(const QString& avain) const
{
    QMutexLocker lukko(&m_lukko);
    if (const auto muutos = m_muutokset.constFind(avain); muutos != m_muutokset.cend())
        return muutos->value_or(QVariant());
    if (const auto oma = m_omat.constFind(avain); oma != m_omat.cend())
        return *oma;
    return m_koneen ? m_koneen->value(avain) : QVariant();
}

bool QSettingsAsetusvarasto::sisaltaa(const QString& avain) const
{
    QMutexLocker lukko(&m_lukko);
    if (const auto muutos = m_muutokset.constFind(avain); muutos != m_muutokset.cend())
        return muutos->has_value();
    return m_omat.contains(avain) || (m_koneen && m_koneen->contains(avain));
}

QStringList QSettingsAsetusvarasto::avaimet() const
{
    QMutexLocker lukko(&m_lukko);
    QStringList omat = m_omat.keys();
    for (auto muutos = m_muutokset.cbegin(); muutos != m_muutokset.cend(); ++muutos) {
        omat.removeAll(muutos.key());
        if (muutos->has_value())
            omat.append(muutos.key());
    }
    return omat;
}

namespace {

// Whether a value read back from an INI file is the one written: the file
// keeps numbers and Booleans as text, and a list of one as its one text.
bool samat(const QVariant& kirjoitettu, const QVariant& luettu)
{
    if (kirjoitettu.typeId() == QMetaType::QStringList || luettu.typeId() == QMetaType::QStringList)
        return kirjoitettu.toStringList() == luettu.toStringList();
    return kirjoitettu.toString() == luettu.toString();
}

struct Koodattu {
    QByteArray tavut;
    QHash<QString, QVariant> arvot; // as the file holds them now
};

// The file as it stands is one that QSettings cannot read whole: the
// values it could read from it.
struct Lukukelvoton {
    QHash<QString, QVariant> arvot;
};

Ehjäkirjoitus::Virhe järjestelmän(int numero)
{
    return {.numero = numero, .järjestelmältä = QString::fromLocal8Bit(std::strerror(numero))};
}

// Why a draft failed when the system did not say: a file that QSettings cut
// short without a word, most likely for want of room.
Ehjäkirjoitus::Virhe vajaaLuonnos()
{
    return järjestelmän(ENOSPC);
}

// A private folder for the drafts: in the temporary folder, or, where that
// cannot be used (TMPDIR gone or full), beside the settings file, whose
// folder has to take a new file anyway. Removed with the value.
class Luonnoskansio {
public:
    explicit Luonnoskansio(const QString& asetuskansio)
    {
        for (const QString& kansio : {QDir::tempPath() + QStringLiteral("/tessivo-asetukset-XXXXXX"),
                                      asetuskansio + QStringLiteral("/.tessivo-asetukset-XXXXXX")}) {
            QByteArray malli = QFile::encodeName(kansio);
            if (::mkdtemp(malli.data())) {
                m_polku = QFile::decodeName(malli);
                return;
            }
            m_numero = errno;
        }
    }
    ~Luonnoskansio()
    {
        if (!m_polku.isEmpty())
            QDir(m_polku).removeRecursively();
    }
    Luonnoskansio(const Luonnoskansio&) = delete;
    Luonnoskansio& operator=(const Luonnoskansio&) = delete;

    // errno of the folder beside the settings when neither could be made.
    std::optional<int> virhe() const { return m_polku.isEmpty() ? std::optional<int>(m_numero) : std::nullopt; }
    QString tiedosto(const QString& nimi) const { return m_polku + u'/' + nimi; }

private:
    QString m_polku;
    int m_numero = 0;
};

using Koodaus = std::variant<Koodattu, Ehjäkirjoitus::Virhe, Lukukelvoton>;

// The INI file of `vanha` with `muutokset` in it, coded by QSettings itself
// in a private folder and read back there, so that a file cut short on the
// way is never taken for the whole.
Koodaus koodaa(const QByteArray& vanha, const QHash<QString, std::optional<QVariant>>& muutokset,
               const QString& asetuskansio)
{
    const Luonnoskansio kansio(asetuskansio);
    if (const std::optional<int> numero = kansio.virhe())
        return järjestelmän(*numero);
    const QString luonnos = kansio.tiedosto(QStringLiteral("luonnos.ini"));
    const QString tarkistus = kansio.tiedosto(QStringLiteral("tarkistus.ini"));
    if (std::optional<Ehjäkirjoitus::Virhe> virhe = Ehjäkirjoitus::kirjoita(luonnos, vanha))
        return *virhe;
    Koodattu tulos;
    {
        QSettings kirjoittaja(luonnos, QSettings::IniFormat);
        const QStringList luetut = kirjoittaja.allKeys();
        if (kirjoittaja.status() == QSettings::FormatError) {
            Lukukelvoton lukukelvoton;
            for (const QString& avain : luetut)
                lukukelvoton.arvot.insert(avain, kirjoittaja.value(avain));
            return lukukelvoton;
        }
        for (auto muutos = muutokset.cbegin(); muutos != muutokset.cend(); ++muutos) {
            if (muutos->has_value())
                kirjoittaja.setValue(muutos.key(), **muutos);
            else
                kirjoittaja.remove(muutos.key());
        }
        kirjoittaja.sync();
        if (kirjoittaja.status() != QSettings::NoError)
            return vajaaLuonnos();
        for (const QString& avain : kirjoittaja.allKeys())
            tulos.arvot.insert(avain, kirjoittaja.value(avain));
    }
    QFile koodattu(luonnos);
    if (!koodattu.open(QIODevice::ReadOnly))
        return vajaaLuonnos();
    tulos.tavut = koodattu.readAll();
    // Read back under a name of its own: QSettings keeps the files it has
    // read, and would answer from its memory of the draft.
    if (std::optional<Ehjäkirjoitus::Virhe> virhe = Ehjäkirjoitus::kirjoita(tarkistus, tulos.tavut))
        return *virhe;
    const QSettings luettu(tarkistus, QSettings::IniFormat);
    const QStringList avaimet = luettu.allKeys();
    if (luettu.status() != QSettings::NoError || avaimet.size() != tulos.arvot.size())
        return vajaaLuonnos();
    for (const QString& avain : avaimet)
        if (!tulos.arvot.contains(avain) || !samat(tulos.arvot.value(avain), luettu.value(avain)))
            return vajaaLuonnos();
    return tulos;
}

} // namespace

bool QSettingsAsetusvarasto::synkronoi()
{
    std::optional<Ehjäkirjoitus::Virhe> virhe;
    QString polku;
    {
        QMutexLocker lukko(&m_lukko);
        m_jonossa = false;
        if (m_muutokset.isEmpty() && !std::exchange(m_uudista, false))
            return true;
        polku = m_tiedosto;
        const QString kansio = QFileInfo(polku).absolutePath();
        QDir().mkpath(kansio);
        // The lock QSettings itself takes: another Tessivo's writes wait.
        QLockFile tiedostolukko(polku + QStringLiteral(".lock"));
        tiedostolukko.lock();
        QByteArray vanha;
        if (QFile tiedosto(polku); tiedosto.open(QIODevice::ReadOnly))
            vanha = tiedosto.readAll();
        Koodaus uusi = koodaa(vanha, m_muutokset, kansio);
        std::optional<QString> talteen;
        if (const Lukukelvoton* lukukelvoton = std::get_if<Lukukelvoton>(&uusi)) {
            // The file as it stands cannot be read whole: a copy of it is
            // kept aside for the user, and a fresh file holds what could be
            // read of it with this run's changes.
            if (!m_lukuvirhe)
                m_lukuvirhe = Lukuvirhe{.tiedosto = polku, .talteen = talteenNimi(polku)};
            talteen = m_lukuvirhe->talteen;
            QHash<QString, std::optional<QVariant>> kaikki;
            for (auto arvo = lukukelvoton->arvot.cbegin(); arvo != lukukelvoton->arvot.cend(); ++arvo)
                kaikki.insert(arvo.key(), *arvo);
            kaikki.insert(m_muutokset);
            if (std::optional<Ehjäkirjoitus::Virhe> kopio =
                    Ehjäkirjoitus::kirjoita(*talteen, vanha, {.seuraaLinkkiä = false, .oikeudet = 0600}))
                uusi = *kopio;
            else
                uusi = koodaa(QByteArray(), kaikki, kansio);
        }
        if (Koodattu* koodattu = std::get_if<Koodattu>(&uusi))
            virhe = Ehjäkirjoitus::kirjoita(polku, koodattu->tavut);
        else if (const Ehjäkirjoitus::Virhe* v = std::get_if<Ehjäkirjoitus::Virhe>(&uusi))
            virhe = *v;
        else
            virhe = vajaaLuonnos();
        if (!virhe) {
            if (talteen)
                m_lukuvirhe->talletettu = true;
            // Another run's changes come in; this run's own keep their types.
            m_omat = std::move(std::get<Koodattu>(uusi).arvot);
            for (auto muutos = m_muutokset.cbegin(); muutos != m_muutokset.cend(); ++muutos)
                if (muutos->has_value())
                    m_omat.insert(muutos.key(), **muutos);
            m_muutokset.clear();
            return true;
        }
        // The old file stays where it was; so need not its copy.
        if (talteen && QFileInfo::exists(*talteen) && !m_lukuvirhe->talletettu)
            QFile::remove(*talteen);
    }
    Q_EMIT kirjoitusEpaonnistui(polku, virhe->numero, virhe->järjestelmältä);
    return false;
}

void QSettingsAsetusvarasto::synkronoiMyohemmin()
{
    // Many changes at once (a window's settings) are written together, when
    // the event loop comes round; without one, at the latest when the store goes.
    if (std::exchange(m_jonossa, true))
        return;
    QMetaObject::invokeMethod(this, [this] { synkronoi(); }, Qt::QueuedConnection);
}

void QSettingsAsetusvarasto::tallenna(const QString& avain, const QVariant& arvo)
{
    QMutexLocker lukko(&m_lukko);
    m_muutokset.insert(avain, arvo);
    synkronoiMyohemmin();
}

bool QSettingsAsetusvarasto::poistaArvo(const QString& avain)
{
    QMutexLocker lukko(&m_lukko);
    const bool oli = m_muutokset.contains(avain) ? m_muutokset.value(avain).has_value()
                                                 : m_omat.contains(avain) || (m_koneen && m_koneen->contains(avain));
    if (!oli)
        return false;
    m_muutokset.insert(avain, std::nullopt);
    synkronoiMyohemmin();
    return true;
}

QVariant MuistiAsetusvarasto::arvo(const QString& avain) const
{
    QMutexLocker lukko(&m_lukko);
    return m_arvot.value(avain);
}

bool MuistiAsetusvarasto::sisaltaa(const QString& avain) const
{
    QMutexLocker lukko(&m_lukko);
    return m_arvot.contains(avain);
}

QStringList MuistiAsetusvarasto::avaimet() const
{
    QMutexLocker lukko(&m_lukko);
    return m_arvot.keys();
}

void MuistiAsetusvarasto::tallenna(const QString& avain, const QVariant& arvo)
{
    QMutexLocker lukko(&m_lukko);
    m_arvot.insert(avain, arvo);
}

bool MuistiAsetusvarasto::poistaArvo(const QString& avain)
{
    QMutexLocker lukko(&m_lukko);
    return m_arvot.remove(avain) > 0;
}

namespace Asetus {

namespace {
QVariant lue(const QString& avain)
{
    return Asetusvarasto::nykyinen().arvo(avain);
}
} // namespace

bool totuusarvo(const QString& avain, bool oletus)
{
    const QVariant v = lue(avain);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // QSettings files keep Booleans as text.
    if (v.typeId() == QMetaType::QString) {
        if (v.toString() == QLatin1String("true"))
            return true;
        if (v.toString() == QLatin1String("false"))
            return false;
    }
    return oletus;
}

std::optional<qint64> kokonaisluku(const QString& avain)
{
    const QVariant v = lue(avain);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return v.toLongLong();
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e15)
            return qint64(d);
        return std::nullopt;
    }
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

qint64 kokonaisluku(const QString& avain, qint64 oletus)
{
    return kokonaisluku(avain).value_or(oletus);
}

std::optional<double> luku(const QString& avain)
{
    const QVariant v = lue(avain);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

double luku(const QString& avain, double oletus)
{
    return luku(avain).value_or(oletus);
}

std::optional<QString> teksti(const QString& avain)
{
    const QVariant v = lue(avain);
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return std::nullopt;
}

QString teksti(const QString& avain, const QString& oletus)
{
    return teksti(avain).value_or(oletus);
}

std::optional<QStringList> tekstilista(const QString& avain)
{
    const QVariant v = lue(avain);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    // A one-element list comes back from an INI file as a plain text.
    if (v.typeId() == QMetaType::QString)
        return QStringList{v.toString()};
    if (v.typeId() == QMetaType::QVariantList) {
        QStringList lista;
        for (const QVariant& osa : v.toList()) {
            if (osa.typeId() != QMetaType::QString)
                return std::nullopt;
            lista.append(osa.toString());
        }
        return lista;
    }
    return std::nullopt;
}

void aseta(const QString& avain, const QVariant& arvo)
{
    Asetusvarasto::nykyinen().aseta(avain, arvo);
}

void poista(const QString& avain)
{
    Asetusvarasto::nykyinen().poista(avain);
}

bool onAsetettu(const QString& avain)
{
    return Asetusvarasto::nykyinen().sisaltaa(avain);
}

} // namespace Asetus
