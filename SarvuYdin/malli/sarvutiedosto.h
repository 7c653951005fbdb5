#pragma once
// The document file: one UTF-8 JSON text holding the format version, the song
// and an optional free lyrics text.

#include "SarvuYdin/alusta/jsonkirjoitin.h"
#include "SarvuYdin/malli/kappale.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <optional>

struct Sarvutiedosto {
    int versio = 1; // 2 when the song has a track list, else 1
    Kappale kappale;
    std::optional<QString> sanateksti;

    static constexpr int nykyinenVersio = 2;
    // The largest document file that is opened. The longest real songs take
    // a few hundred kilobytes; a song whose file would be larger is refused
    // when saved, so that no saved song is one that cannot be opened again.
    static constexpr qint64 enintäänTavuja = 32 * 1024 * 1024;
    static const QString& pääte(); // "sarvut.json", without the leading dot
    // The hints of the alerts about a file over enintäänTavuja and about a
    // file that is no song file: every package that refuses one says the same.
    static QString kokoraja();    // "Kappaletiedosto voi olla enintään 32 Mt."
    static QString valintaohje(); // "Valitse .sarvut.json-tiedosto."

    // `Sarvutiedosto(kappale, sanateksti)`: normalises the tracks and sets the version.
    explicit Sarvutiedosto(Kappale kappale = {}, std::optional<QString> sanateksti = std::nullopt);

    // Reads and checks a document file; throws Syötevirhe and nothing else,
    // also for a file above enintäänTavuja or a song beyond Lukurajat. The
    // text must be standard JSON; a lone UTF-16 surrogate escape is kept.
    static Sarvutiedosto lue(const QByteArray& tavut);
    // Reads a file for a preview: each list keeps only its first
    // `alkioitaListassa` elements, the rest is checked as JSON and skipped,
    // so that the cost follows what is shown rather than the file's size.
    static Sarvutiedosto lueAlku(const QByteArray& tavut, qsizetype alkioitaListassa);
    // The file's bytes, indented, or on one line when the indented text
    // would be above enintäänTavuja. Throws JsonKirjoitusvirhe for a real that
    // is not finite, and Syötevirhe for a song beyond Lukurajat (which would
    // not open again).
    QByteArray kirjoita() const;
    // The bytes of the file on one line, the smallest form kirjoita()
    // writes, counted from what it writes: the song can be saved when they
    // are at most enintäänTavuja. Throws JsonKirjoitusvirhe as kirjoita().
    qint64 tiiviinKoko() const;
    // A file name with hyphens between the title's words.
    QString tiedostonimi() const;

private:
    static Sarvutiedosto lueArvosta(const QJsonValue& juuri);

public:
    friend bool operator==(const Sarvutiedosto& a, const Sarvutiedosto& b);
};

size_t qHash(const Sarvutiedosto& t, size_t siemen = 0);
