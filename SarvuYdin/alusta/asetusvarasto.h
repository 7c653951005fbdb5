#pragma once
// The user's settings: one process-wide store of keyed values. The application
// keeps them in QSettings; tests swap in a store held in memory. Every change
// is announced with the key, so views can follow the settings they show.

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class Asetusvarasto : public QObject {
    Q_OBJECT
public:
    ~Asetusvarasto() override = default;

    virtual QVariant arvo(const QString& avain) const = 0;
    virtual bool sisaltaa(const QString& avain) const = 0;
    virtual QStringList avaimet() const = 0;
    void aseta(const QString& avain, const QVariant& arvo);
    void poista(const QString& avain);

    // The store in use; the QSettings store of the application unless
    // replaced (tests replace it with a MuistiAsetusvarasto).
    static Asetusvarasto& nykyinen();
    static void asetaNykyinen(std::shared_ptr<Asetusvarasto> varasto);

Q_SIGNALS:
    void muuttui(const QString& avain);

protected:
    virtual void tallenna(const QString& avain, const QVariant& arvo) = 0;
    virtual bool poistaArvo(const QString& avain) = 0;
};

// QSettings behind the store: organisation and application "Tessivo".
class QSettingsAsetusvarasto : public Asetusvarasto {
    Q_OBJECT
public:
    QSettingsAsetusvarasto();
    explicit QSettingsAsetusvarasto(const QString& tiedosto); // an INI file of its own
    QVariant arvo(const QString& avain) const override;
    bool sisaltaa(const QString& avain) const override;
    QStringList avaimet() const override;
    // Writes pending changes to disk.
    void synkronoi();

protected:
    void tallenna(const QString& avain, const QVariant& arvo) override;
    bool poistaArvo(const QString& avain) override;

private:
    mutable QMutex m_lukko;
    std::unique_ptr<QSettings> m_asetukset;
};

class MuistiAsetusvarasto : public Asetusvarasto {
    Q_OBJECT
public:
    QVariant arvo(const QString& avain) const override;
    bool sisaltaa(const QString& avain) const override;
    QStringList avaimet() const override;

protected:
    void tallenna(const QString& avain, const QVariant& arvo) override;
    bool poistaArvo(const QString& avain) override;

private:
    mutable QMutex m_lukko;
    QHash<QString, QVariant> m_arvot;
};

// Typed reading of the current store. A missing value, or one that is not of
// the asked kind, gives the default; so does one outside the allowed values.
namespace Asetus {

bool totuusarvo(const QString& avain, bool oletus);
std::optional<qint64> kokonaisluku(const QString& avain);
qint64 kokonaisluku(const QString& avain, qint64 oletus);
std::optional<double> luku(const QString& avain);
double luku(const QString& avain, double oletus);
std::optional<QString> teksti(const QString& avain);
QString teksti(const QString& avain, const QString& oletus);
std::optional<QStringList> tekstilista(const QString& avain);
// The text of an enumerated setting, read back with `lukija` (returns an
// optional case); the default when absent or not one of the cases.
template <class E, class Lukija>
E valinta(const QString& avain, E oletus, Lukija lukija)
{
    if (const auto t = teksti(avain))
        if (const std::optional<E> arvo = lukija(*t))
            return *arvo;
    return oletus;
}

void aseta(const QString& avain, const QVariant& arvo);
void poista(const QString& avain);
bool onAsetettu(const QString& avain);

} // namespace Asetus
