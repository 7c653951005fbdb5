#include "Tessivo/perusta/palautuskopiot.h"

#include "SarvuYdin/alusta/ehjakirjoitus.h"
#include "SarvuYdin/alusta/jsonkirjoitin.h"
#include "SarvuYdin/alusta/yksityiskansio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString lukkonimi = QStringLiteral("ajo.lukko");
const QString pääte = QStringLiteral(".palautus");
// The copy of the largest song that can be saved, with room for its line of facts.
constexpr qint64 suurinKopio = 64LL * 1024 * 1024;

// The lock of a run's folder: an flock() on a file in it, which the kernel
// lets go when the process ends however it ends. -1 when another holds it.
int lukitse(const QString& kansio)
{
    const int kuvaaja = ::open(QFile::encodeName(QDir(kansio).filePath(lukkonimi)).constData(),
                               O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (kuvaaja < 0)
        return -1;
    if (::flock(kuvaaja, LOCK_EX | LOCK_NB) != 0) {
        ::close(kuvaaja);
        return -1;
    }
    return kuvaaja;
}

std::shared_ptr<Palautuskopiot>& jaetut()
{
    static std::shared_ptr<Palautuskopiot> kopiot;
    return kopiot;
}

} // namespace

QByteArray Palautuskopio::koodattu() const
{
    // The song file's own writer: one line, and every text (a name that
    // starts with U+FEFF too) reads back as it was.
    JsonKirjoitin tiedot(JsonKirjoitin::Muoto::tiivis);
    tiedot.alkaOlio();
    tiedot.avain(u"nimi");
    tiedot.teksti(nimi);
    tiedot.avain(u"aika");
    tiedot.teksti(aika.toUTC().toString(Qt::ISODateWithMs));
    if (polku) {
        tiedot.avain(u"polku");
        tiedot.teksti(*polku);
    }
    if (levyllä) {
        tiedot.avain(u"koko");
        tiedot.kokonaisluku(levyllä->koko);
        tiedot.avain(u"tiiviste");
        tiedot.teksti(QString::fromLatin1(levyllä->tiiviste.toHex()));
    }
    tiedot.lopetaOlio();
    return tiedot.tulos() + kappaletiedosto;
}

std::optional<Palautuskopio> Palautuskopio::koodatusta(const QByteArray& tavut)
{
    const qsizetype rivinloppu = tavut.indexOf('\n');
    if (rivinloppu < 0)
        return std::nullopt;
    const QJsonDocument dokumentti = QJsonDocument::fromJson(tavut.left(rivinloppu));
    const QJsonObject tiedot = dokumentti.object();
    if (!dokumentti.isObject() || !tiedot.value(QStringLiteral("nimi")).isString())
        return std::nullopt;
    Palautuskopio kopio;
    kopio.kappaletiedosto = tavut.mid(rivinloppu + 1);
    kopio.nimi = tiedot.value(QStringLiteral("nimi")).toString();
    kopio.aika = QDateTime::fromString(tiedot.value(QStringLiteral("aika")).toString(), Qt::ISODateWithMs);
    if (const QJsonValue polku = tiedot.value(QStringLiteral("polku")); polku.isString() && QDir::isAbsolutePath(polku.toString()))
        kopio.polku = polku.toString();
    if (tiedot.value(QStringLiteral("tiiviste")).isString())
        kopio.levyllä = Levytila{
            .koko = qint64(tiedot.value(QStringLiteral("koko")).toDouble(-1)),
            .tiiviste = QByteArray::fromHex(tiedot.value(QStringLiteral("tiiviste")).toString().toLatin1())};
    return kopio;
}

QString Palautuskopiot::oletuskansio()
{
    QString tila = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(tila))
        tila = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(tila).filePath(QStringLiteral("tessivo/palautus"));
}

namespace {

const QLoggingCategory& loki()
{
    static const QLoggingCategory kategoria("com.orvastiworks.tessivo.palautus");
    return kategoria;
}

// Why `kansio` could not be made: the first name on its way up that exists
// is a file, another user's folder, or a folder of the user's own where
// nothing can be made (its rights, a read-only disk).
Palautuskopiot::Este ylempiEste(const QString& kansio)
{
    using Laji = Palautuskopiot::Este::Laji;
    for (QString polku = QFileInfo(kansio).absoluteFilePath();;) {
        const QFileInfo tieto(polku);
        if (tieto.exists()) {
            if (!tieto.isDir())
                return {Laji::tiedosto, polku};
            return {tieto.ownerId() == ::geteuid() ? Laji::eiVoitu : Laji::toisen, polku};
        }
        const QString ylempi = tieto.absolutePath();
        if (ylempi == polku)
            return {Laji::eiVoitu, kansio};
        polku = ylempi;
    }
}

// The folders above are the user's own, made when missing; the recovery
// folder is private, made so again when the user's own was opened to
// others, and a name that anything else took is not used.
std::optional<Palautuskopiot::Este> valmisteltu(const QString& kansio)
{
    using Laji = Palautuskopiot::Este::Laji;
    const QString ylempi = QFileInfo(kansio).absolutePath();
    // The program's own folder above it is no more followed through a link
    // than the recovery folder: a link may lead anywhere, another user's too.
    if (QFileInfo(ylempi).isSymLink())
        return Palautuskopiot::Este{Laji::linkki, ylempi};
    if (!QDir().mkpath(ylempi))
        return ylempiEste(ylempi);
    switch (Yksityiskansio::luoOmaksi(kansio)) {
    case Yksityiskansio::Tila::yksityinen: return std::nullopt;
    case Yksityiskansio::Tila::linkki: return Palautuskopiot::Este{Laji::linkki, kansio};
    case Yksityiskansio::Tila::eiKansio: return Palautuskopiot::Este{Laji::tiedosto, kansio};
    case Yksityiskansio::Tila::toisen: return Palautuskopiot::Este{Laji::toisen, kansio};
    case Yksityiskansio::Tila::puuttuu: return ylempiEste(ylempi);
    case Yksityiskansio::Tila::avoin: break;
    }
    return Palautuskopiot::Este{Laji::eiVoitu, kansio};
}

QString lokiteksti(const Palautuskopiot::Este& este)
{
    using Laji = Palautuskopiot::Este::Laji;
    const QString polku = QDir::toNativeSeparators(este.polku);
    switch (este.laji) {
    case Laji::tiedosto: return QStringLiteral("No recovery copies: %1 is a file, not a folder").arg(polku);
    case Laji::linkki: return QStringLiteral("No recovery copies: the folder %1 is a symbolic link").arg(polku);
    case Laji::toisen: return QStringLiteral("No recovery copies: the folder %1 belongs to another user").arg(polku);
    case Laji::eiVoitu: break;
    }
    return QStringLiteral("No recovery copies: the folder %1 cannot be made or used").arg(polku);
}

} // namespace

Palautuskopiot::Palautuskopiot(const QString& kansio) : m_kansio(kansio), m_este(valmisteltu(kansio))
{
    if (!m_este) {
        const QString oma = QDir(kansio).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
        if (Yksityiskansio::luo(oma))
            m_lukko = lukitse(oma);
        if (m_lukko >= 0)
            m_oma = oma;
        else
            m_este = Este{Este::Laji::eiVoitu, kansio};
    }
    if (m_este)
        qCWarning(loki()).noquote() << lokiteksti(*m_este);
}

Palautuskopiot::~Palautuskopiot()
{
    siivoa();
    if (m_oma.isEmpty())
        return;
    // A run that ends cleanly has closed every song, so its folder holds no
    // copy and goes; should one remain, it stays for the next start.
    QDir oma(m_oma);
    if (oma.entryList({QStringLiteral("*") + pääte}, QDir::Files).isEmpty()) {
        oma.remove(lukkonimi);
        QDir(m_kansio).rmdir(oma.dirName());
    }
    ::close(m_lukko);
}

QString Palautuskopiot::uusiTunnus() const
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString Palautuskopiot::polku(const QString& tunnus) const
{
    return QDir(m_oma).filePath(tunnus + pääte);
}

bool Palautuskopiot::kirjoita(const QString& tunnus, const QByteArray& koodattu, int* numero) const
{
    // A copy that cannot be written whole leaves the last good one as it was.
    const std::optional<Ehjäkirjoitus::Virhe> virhe =
        m_oma.isEmpty() ? Ehjäkirjoitus::Virhe{.numero = ENOENT}
                        : Ehjäkirjoitus::kirjoita(polku(tunnus), koodattu, {.seuraaLinkkiä = false, .oikeudet = 0600});
    if (virhe && numero)
        *numero = virhe->numero;
    return !virhe;
}

void Palautuskopiot::poista(const QString& tunnus) const
{
    if (!m_oma.isEmpty())
        QFile::remove(polku(tunnus));
}

QList<Palautuskopiot::Jäänyt> Palautuskopiot::jääneet()
{
    QList<Jäänyt> jääneet;
    m_vahingoittuneet.clear();
    if (m_oma.isEmpty())
        return jääneet;
    const QDir kansio(m_kansio);
    for (const QString& ajo : kansio.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString ajonKansio = kansio.filePath(ajo);
        // A run's folder that a chmod -R opened is the user's own still.
        if (ajonKansio == m_oma || Yksityiskansio::luoOmaksi(ajonKansio) != Yksityiskansio::Tila::yksityinen
            || std::any_of(m_otetut.cbegin(), m_otetut.cend(), [&](const auto& o) { return o.first == ajonKansio; }))
            continue;
        // A live run holds its folder: its copies are its own.
        const int lukko = lukitse(ajonKansio);
        if (lukko < 0)
            continue;
        m_otetut.append({ajonKansio, lukko});
        const QDir ajonHakemisto(ajonKansio);
        for (const QFileInfo& tieto : ajonHakemisto.entryInfoList({QStringLiteral("*") + pääte}, QDir::Files | QDir::NoSymLinks)) {
            QFile tiedosto(tieto.filePath());
            // One that cannot be opened now (its permissions changed) is
            // left where it is for a later start.
            if (tieto.size() <= suurinKopio && !tiedosto.open(QIODevice::ReadOnly))
                continue;
            std::optional<Palautuskopio> kopio;
            if (tieto.size() <= suurinKopio)
                kopio = Palautuskopio::koodatusta(tiedosto.readAll());
            if (kopio)
                jääneet.append({tieto.filePath(), std::move(*kopio)});
            else
                m_vahingoittuneet.append(siirräSivuun(tieto.filePath()));
        }
    }
    std::sort(jääneet.begin(), jääneet.end(), [](const Jäänyt& a, const Jäänyt& b) { return a.kopio.aika < b.kopio.aika; });
    return jääneet;
}

QString Palautuskopiot::sivuunKansio() const
{
    return QFileInfo(m_kansio).dir().filePath(QStringLiteral("vahingoittuneet-kopiot"));
}

QString Palautuskopiot::siirräSivuun(const QString& tiedosto) const
{
    // The user may still want what is in it: it goes where no start offers
    // it again, and stays there; where it cannot go, it stays as it is.
    const QString kansio = sivuunKansio();
    if (!Yksityiskansio::luo(kansio))
        return tiedosto;
    const QString uusi = QDir(kansio).filePath(QFileInfo(tiedosto).fileName());
    return !QFileInfo::exists(uusi) && QFile::rename(tiedosto, uusi) ? uusi : tiedosto;
}

std::optional<QString> Palautuskopiot::otaHaltuun(const Jäänyt& jäänyt) const
{
    if (m_oma.isEmpty())
        return std::nullopt;
    const QString tunnus = uusiTunnus();
    if (!QFile::rename(jäänyt.tiedosto, polku(tunnus)))
        return std::nullopt;
    return tunnus;
}

void Palautuskopiot::hylkää(const Jäänyt& jäänyt)
{
    QFile::remove(jäänyt.tiedosto);
}

void Palautuskopiot::siivoa()
{
    for (const auto& [ajonKansio, lukko] : std::as_const(m_otetut)) {
        QDir ajo(ajonKansio);
        const bool tyhjä = ajo.entryList({QStringLiteral("*") + pääte}, QDir::Files).isEmpty();
        if (tyhjä) {
            // Removed while held: no other start can take it meanwhile.
            for (const QString& jäte : ajo.entryList(QDir::Files | QDir::Hidden | QDir::System))
                ajo.remove(jäte);
            QDir(m_kansio).rmdir(ajo.dirName());
        }
        ::close(lukko);
    }
    m_otetut.clear();
}

Palautuskopiot& Palautuskopiot::jaettu()
{
    if (!jaetut())
        jaetut() = std::make_shared<Palautuskopiot>();
    return *jaetut();
}

void Palautuskopiot::asetaJaettu(std::shared_ptr<Palautuskopiot> kopiot)
{
    jaetut() = std::move(kopiot);
}
