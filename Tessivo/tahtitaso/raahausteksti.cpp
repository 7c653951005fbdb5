// The drag texts of notes and chords: writers and strict parsers.
#include "Tessivo/tahtitaso/raahausteksti.h"

#include "SarvuYdin/malli/lukurajat.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

const QString sävelenEtuliite = QStringLiteral("sarvut-sävel:");
const QString soinnunEtuliite = QStringLiteral("sarvut-siirto:");

// No real drag text comes near this; a longer one is not ours.
constexpr qsizetype enimmäispituus = 1000;

// The text after the prefix, in canonical composition so that a decomposed
// "ä" from another program still matches; none without the prefix.
std::optional<QString> etuliitteenJälkeen(const QString& teksti, const QString& etuliite)
{
    if (teksti.size() > enimmäispituus)
        return std::nullopt;
    const QString nfc = teksti.normalized(QString::NormalizationForm_C);
    if (!nfc.startsWith(etuliite))
        return std::nullopt;
    return nfc.mid(etuliite.size());
}

// An optional sign and one or more ASCII digits, within 64 bits.
std::optional<std::int64_t> kokonaisluku(const QString& kenttä)
{
    const QByteArray t = kenttä.toLatin1();
    if (kenttä.size() != t.size())
        return std::nullopt;
    const char* alku = t.constData();
    const char* loppu = alku + t.size();
    const char* numerot = (alku != loppu && (*alku == '+' || *alku == '-')) ? alku + 1 : alku;
    if (numerot == loppu || !std::all_of(numerot, loppu, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t arvo = 0;
    const auto [loppukohta, virhe] = std::from_chars(*alku == '+' ? numerot : alku, loppu, arvo);
    if (virhe != std::errc() || loppukohta != loppu)
        return std::nullopt;
    return arvo;
}

// A finite decimal number with an optional sign, whole text only, within
// the song file's limit on beats.
std::optional<double> liukuluku(const QString& kenttä)
{
    const QByteArray t = kenttä.toLatin1();
    if (kenttä.size() != t.size() || t.isEmpty())
        return std::nullopt;
    const char* alku = t.constData();
    const char* loppu = alku + t.size();
    if (*alku == '+' && alku + 1 != loppu && alku[1] != '-')
        ++alku;
    double arvo = 0;
    const auto [loppukohta, virhe] = std::from_chars(alku, loppu, arvo);
    if (virhe != std::errc() || loppukohta != loppu || !std::isfinite(arvo)
        || std::abs(arvo) > Lukurajat::neljäsosia)
        return std::nullopt;
    return arvo;
}

} // namespace

QString iskuTekstinä(double isku)
{
    char puskuri[64];
    const auto [loppu, virhe] = std::to_chars(puskuri, puskuri + sizeof puskuri, isku);
    if (virhe != std::errc())
        return QString::number(isku);
    QString teksti = QString::fromLatin1(puskuri, loppu - puskuri);
    if (std::isfinite(isku) && !teksti.contains(u'.') && !teksti.contains(u'e'))
        teksti += QStringLiteral(".0");
    return teksti;
}

QString sävelenRaahausteksti(std::int64_t tahti, std::int64_t indeksi)
{
    return sävelenEtuliite + QString::number(tahti) + u':' + QString::number(indeksi);
}

QString soinnunRaahausteksti(std::int64_t tahti, double isku, const QString& teksti)
{
    return soinnunEtuliite + QString::number(tahti) + u':' + iskuTekstinä(isku) + u':' + teksti;
}

std::optional<Raahattusävel> sävelRaahaustekstistä(const QString& teksti)
{
    const auto loput = etuliitteenJälkeen(teksti, sävelenEtuliite);
    if (!loput)
        return std::nullopt;
    const QStringList kentät = loput->split(u':', Qt::SkipEmptyParts);
    if (kentät.size() != 2)
        return std::nullopt;
    const auto tahti = kokonaisluku(kentät[0]);
    const auto indeksi = kokonaisluku(kentät[1]);
    if (!tahti || !indeksi)
        return std::nullopt;
    return Raahattusävel{*tahti, *indeksi};
}

std::optional<Raahattusointu> sointuRaahaustekstistä(const QString& teksti)
{
    const auto loput = etuliitteenJälkeen(teksti, soinnunEtuliite);
    if (!loput)
        return std::nullopt;
    // At most two splits, empty fields dropped without counting: the chord
    // name keeps any further ":".
    QStringList kentät;
    qsizetype alku = 0;
    while (kentät.size() < 2) {
        const qsizetype kohta = loput->indexOf(u':', alku);
        if (kohta < 0)
            break;
        if (kohta > alku)
            kentät << loput->mid(alku, kohta - alku);
        alku = kohta + 1;
    }
    if (alku < loput->size())
        kentät << loput->mid(alku);
    if (kentät.size() != 3)
        return std::nullopt;
    const auto tahti = kokonaisluku(kentät[0]);
    const auto isku = liukuluku(kentät[1]);
    if (!tahti || !isku)
        return std::nullopt;
    return Raahattusointu{*tahti, *isku};
}
