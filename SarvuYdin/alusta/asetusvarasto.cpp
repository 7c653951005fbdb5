#include "SarvuYdin/alusta/asetusvarasto.h"

#include <QMutexLocker>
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

QSettingsAsetusvarasto::QSettingsAsetusvarasto()
    : m_asetukset(std::make_unique<QSettings>(QStringLiteral("Tessivo"), QStringLiteral("Tessivo")))
{
}

QSettingsAsetusvarasto::QSettingsAsetusvarasto(const QString& tiedosto)
    : m_asetukset(std::make_unique<QSettings>(tiedosto, QSettings::IniFormat))
{
}

QVariant QSettingsAsetusvarasto::arvo(const QString& avain) const
{
    QMutexLocker lukko(&m_lukko);
    return m_asetukset->value(avain);
}

bool QSettingsAsetusvarasto::sisaltaa(const QString& avain) const
{
    QMutexLocker lukko(&m_lukko);
    return m_asetukset->contains(avain);
}

QStringList QSettingsAsetusvarasto::avaimet() const
{
    // The keys of the user's own file only: the defaults an administrator
    // set for the machine (the files of XDG_CONFIG_DIRS) answer arvo() for
    // the keys the user lacks, but they are nobody's stored choice, and the
    // start-up rule must not count them as the user's earlier use.
    QMutexLocker lukko(&m_lukko);
    m_asetukset->setFallbacksEnabled(false);
    const QStringList omat = m_asetukset->allKeys();
    m_asetukset->setFallbacksEnabled(true);
    return omat;
}

void QSettingsAsetusvarasto::synkronoi()
{
    QMutexLocker lukko(&m_lukko);
    m_asetukset->sync();
}

void QSettingsAsetusvarasto::tallenna(const QString& avain, const QVariant& arvo)
{
    QMutexLocker lukko(&m_lukko);
    m_asetukset->setValue(avain, arvo);
}

bool QSettingsAsetusvarasto::poistaArvo(const QString& avain)
{
    QMutexLocker lukko(&m_lukko);
    if (!m_asetukset->contains(avain))
        return false;
    m_asetukset->remove(avain);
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
