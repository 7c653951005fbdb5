#pragma once
// The JSON form of every model value in the document file. A value is coded
// the same way wherever it stands, so bars alone (the bar clipboard) use the
// same bar object as the file.

#include "SarvuYdin/alusta/jsonkirjoitin.h"
#include "SarvuYdin/malli/kappale.h"

#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <optional>

// A value that cannot be decoded; the description is for diagnostics only.
struct Dekoodausvirhe {
    QString kuvaus;
};

// A song beyond the reading limits (Lukurajat): too many bars or events, or
// a syllable too long. The song file reader tells the user which.
struct Rajavirhe : Dekoodausvirhe {
    enum class Laji { koko, tavu };
    Laji laji = Laji::koko;
};

namespace Jsonkoodaus {

void kirjoita(JsonKirjoitin& k, const Kappale& kappale);
void kirjoita(JsonKirjoitin& k, const Tahti& tahti);
void kirjoita(JsonKirjoitin& k, const Tapahtuma& tapahtuma);
void kirjoita(JsonKirjoitin& k, const Tahdinsointu& sointu);
void kirjoita(JsonKirjoitin& k, const Tavuankkuri& ankkuri);
void kirjoita(JsonKirjoitin& k, const Sointu& sointu);
void kirjoita(JsonKirjoitin& k, const Poikkeussävel& sävel);
void kirjoita(JsonKirjoitin& k, const Sävellaji& sävellaji);
void kirjoita(JsonKirjoitin& k, const Tahtilaji& tahtilaji);
void kirjoita(JsonKirjoitin& k, const Epävarmuus& huomautus);
void kirjoita(JsonKirjoitin& k, const Raitatieto& raita);
inline void kirjoita(JsonKirjoitin& k, const QString& teksti) { k.teksti(teksti); }
inline void kirjoita(JsonKirjoitin& k, bool arvo) { k.totuusarvo(arvo); }
inline void kirjoita(JsonKirjoitin& k, int arvo) { k.kokonaisluku(arvo); }
inline void kirjoita(JsonKirjoitin& k, double arvo) { k.luku(arvo); }

// An optional field: its key and value when the value is present. The file
// leaves an absent field out (it never writes null for one).
template <class T>
void kirjoitaJosOn(JsonKirjoitin& k, QStringView avain, const std::optional<T>& arvo)
{
    if (!arvo)
        return;
    k.avain(avain);
    kirjoita(k, *arvo);
}

// Each reader throws Dekoodausvirhe, also for values beyond the reading limits.
Kappale lueKappale(const QJsonValue& arvo);
Tahti lueTahti(const QJsonValue& arvo);
Tapahtuma lueTapahtuma(const QJsonValue& arvo);
Tahdinsointu lueTahdinsointu(const QJsonValue& arvo);
Tavuankkuri lueTavuankkuri(const QJsonValue& arvo);
Sointu lueSointu(const QJsonValue& arvo);
Poikkeussävel luePoikkeussävel(const QJsonValue& arvo);
Sävellaji lueSävellaji(const QJsonValue& arvo);
Tahtilaji lueTahtilaji(const QJsonValue& arvo);
Epävarmuus lueEpävarmuus(const QJsonValue& arvo);
Raitatieto lueRaitatieto(const QJsonValue& arvo);

// Helpers for other readers of the same objects.
QJsonValue jäsen(const QJsonObject& olio, QStringView avain); // undefined when missing
QJsonObject olio(const QJsonValue& arvo);
QJsonArray lista(const QJsonValue& arvo);
qint64 kokonaisluku(const QJsonValue& arvo, qint64 pienin, qint64 suurin);
double reaaliluku(const QJsonValue& arvo);
QString teksti(const QJsonValue& arvo);

} // namespace Jsonkoodaus
