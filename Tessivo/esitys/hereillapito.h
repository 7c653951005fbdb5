#pragma once
// Keeping the display awake while a presentation plays: the desktop's screen
// saver is asked not to blank the screen, and told again when that is over.
// `NaytonHereillapito` speaks `org.freedesktop.ScreenSaver` on the session
// bus; tests use a fake. Where no session bus or no screen-saver service
// answers, nothing happens and nothing fails.

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <optional>

class Hereilläpito {
public:
    virtual ~Hereilläpito() = default;
    // `aloita(syy)`: begins keeping the display awake; returns a token for lopeta().
    virtual int aloita(const QString& syy) = 0;
    // `lopeta(token)`: ends what aloita() began; an unknown token changes nothing.
    virtual void lopeta(int merkki) = 0;

    // The application's own, over D-Bus.
    static Hereilläpito& jaettu();
};

class NaytonHereillapito final : public Hereilläpito {
public:
    NaytonHereillapito();
    int aloita(const QString& syy) override;
    void lopeta(int merkki) override;

private:
    // The cookie arrives asynchronously; a token ended before it arrives is
    // released as soon as it does.
    struct Esto {
        std::optional<uint> eväste;
        bool lopetettu = false;
    };
    void vapauta(uint eväste);

    QObject konteksti; // ends the pending replies' handlers with the object
    int seuraava = 1;
    std::map<int, std::shared_ptr<Esto>> estot;
};
