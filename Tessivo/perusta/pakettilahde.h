#pragma once
// What the updater asks of the system's package manager: which installed
// package holds a file, and whether that package has an update. The answers
// come later, on the main thread. PackageKitLahde asks PackageKit over D-Bus;
// tests use a fake.

#include <QString>
#include <functional>
#include <optional>

// A package as the package manager names it: "nimi;versio;arkkitehtuuri;lähde".
struct Paketti {
    QString tunnus;

    // None for a text that is not such a name (empty fields, too long).
    static std::optional<Paketti> tunnuksesta(const QString& tunnus);
    QString nimi() const { return osa(0); }
    QString versio() const { return osa(1); }
    QString arkkitehtuuri() const { return osa(2); }
    // The same program for the same machine: name and architecture agree.
    bool samaOhjelma(const Paketti& toinen) const
    {
        return nimi() == toinen.nimi() && arkkitehtuuri() == toinen.arkkitehtuuri();
    }
    friend bool operator==(const Paketti&, const Paketti&) = default;

private:
    QString osa(int i) const { return tunnus.section(u';', i, i); }
};

struct Pakettivastaus {
    enum class Tila {
        valmis,     // answered: `paketti` is what was found, or none
        eiPalvelua, // no package manager answers on this system, or it gave no answer in time
        virhe,      // it answered with an error
    };
    Tila tila = Tila::valmis;
    std::optional<Paketti> paketti;
    // What the bus or the package manager said of a failure, in its own
    // words and language: for the log, never for the user.
    QString virhe;
};

// What the updater knows of the program's package.
enum class Päivitystila {
    selvittämättä,        // not asked yet
    selvitetään,          // asked, no answer yet
    eiPakettienhallintaa, // no package manager service answers
    eiPaketista,          // no installed package holds the program
    selvitysEpäonnistui,  // the package manager answered with an error
    paketista,            // installed from a package: updates can be checked
};

class Pakettilähde {
public:
    using Vastaus = std::function<void(const Pakettivastaus&)>;
    virtual ~Pakettilähde() = default;

    // The installed package that holds the file (an absolute path).
    virtual void pakettiTiedostolle(const QString& polku, Vastaus vastaus) = 0;
    // The update available for the installed package; none when it is the newest.
    virtual void päivitys(const Paketti& asennettu, Vastaus vastaus) = 0;
};
