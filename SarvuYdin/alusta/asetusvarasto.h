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
    // The settings file could not be written: `virhenumero` is errno of the
    // call that failed. The changes stay in the store and are tried again.
    void kirjoitusEpaonnistui(const QString& tiedosto, int virhenumero, const QString& jarjestelmalta);

protected:
    virtual void tallenna(const QString& avain, const QVariant& arvo) = 0;
    virtual bool poistaArvo(const QString& avain) = 0;
};

// QSettings behind the store: organisation and application "Tessivo".
// QSettings only reads the file here. Qt's own writer renames its temporary
// file over the old one although the last write failed (a full disk), and
// leaves an empty or cut file; so the changes are written by synkronoi():
// merged into the file as it stands (another Tessivo may have changed it),
// coded by Qt's INI writer in a private temporary folder, read back there,
// and only then put in place, whole, by Ehjäkirjoitus::kirjoita().
class QSettingsAsetusvarasto : public Asetusvarasto {
    Q_OBJECT
public:
    QSettingsAsetusvarasto();
    explicit QSettingsAsetusvarasto(const QString& tiedosto); // an INI file of its own
    ~QSettingsAsetusvarasto() override;                     // writes what is pending
    QVariant arvo(const QString& avain) const override;
    bool sisaltaa(const QString& avain) const override;
    QStringList avaimet() const override;
    // Writes pending changes to disk, whole or not at all. False when they
    // could not be written: they stay pending, and kirjoitusEpaonnistui tells why.
    bool synkronoi();
    QString tiedosto() const;

    // The user's file that QSettings could not read whole (a line it does
    // not take, a byte-order mark, a section left open): the values it could
    // read are in use, but QSettings would write none. Such a file is kept
    // aside under the name `talteen`, and the settings go to a fresh file,
    // when settings are next written or uudista() is called.
    struct Lukuvirhe {
        QString tiedosto;
        QString talteen;
        bool talletettu = false; // the copy is there and the fresh file written
    };
    std::optional<Lukuvirhe> lukuvirhe() const;
    // Keeps an unreadable file aside and writes the settings read from it to
    // a fresh one now; true when there was nothing to do or it was done.
    bool uudista();

protected:
    void tallenna(const QString& avain, const QVariant& arvo) override;
    bool poistaArvo(const QString& avain) override;

private:
    void synkronoiMyohemmin();

    mutable QMutex m_lukko;
    QString m_tiedosto;
    // The defaults an administrator set for the machine (the files of
    // XDG_CONFIG_DIRS), for the keys the user lacks; none for a file of its
    // own. Never given a value, so it never writes.
    std::unique_ptr<QSettings> m_koneen;
    QHash<QString, QVariant> m_omat; // the user's file as last read or written
    QHash<QString, std::optional<QVariant>> m_muutokset; // not yet written; none: removed
    bool m_jonossa = false;
    std::optional<Lukuvirhe> m_lukuvirhe;
    bool m_uudista = false;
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
