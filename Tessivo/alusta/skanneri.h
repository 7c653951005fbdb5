#pragma once
// Scanners next to the computer, behind a small interface of our own: the
// picture sheets list them and scan one page into a picture. The program uses
// SANE (SaneSkanneri); the tests put a fake in its place.
//
// Both calls block until the scanner has answered: run them on a worker
// thread, never on the main thread.

#include <QImage>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// One scanner found: the name the scanner library opens it by, and the name
// shown to the user.
struct Skannauslaite {
    QString tunnus;
    QString nimi;

    friend bool operator==(const Skannauslaite&, const Skannauslaite&) = default;
};

// How a page is scanned: colour, 300 dpi, the A4 area from the top-left
// corner. A scanner that offers less scans what it can.
struct Skannausasetukset {
    int tarkkuus = 300;        // dots per inch
    double leveysMm = 210.0;
    double korkeusMm = 297.0;
};

class Skanneri {
public:
    using Edistyminen = std::function<void(int prosenttia)>;

    virtual ~Skanneri() = default;

    // The scanners found now, local and on the network; empty when none.
    virtual QList<Skannauslaite> laitteet() = 0;
    // Scans one page with `laite` (its tunnus). `edistyminen` is called from
    // the scanning thread with 0 to 100 as the page comes in, when the
    // scanner tells the page's size. None when `peruttu` was set before the
    // page was complete. Throws Syötevirhe, in the user's language.
    virtual std::optional<QImage> skannaa(const QString& laite, const Skannausasetukset& asetukset,
                                          const Edistyminen& edistyminen, const std::atomic_bool& peruttu) = 0;

    // The scanners in use: SANE unless replaced (the tests replace them).
    static std::shared_ptr<Skanneri> jaettu();
    static void asetaJaettu(std::shared_ptr<Skanneri> skanneri);
};
