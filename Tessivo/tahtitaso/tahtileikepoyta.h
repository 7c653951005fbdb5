#pragma once
// Where the bar commands keep copied bars: the system clipboard under the
// bar clipboard's own type, behind a small interface so that the commands
// can be tested with a clipboard of their own.

#include <QByteArray>
#include <optional>

class Tahtileikepöytä {
public:
    virtual ~Tahtileikepöytä() = default;
    // The bar payload on the clipboard; none when it holds none, or holds more
    // than a song file may (anything there may come from another program).
    virtual std::optional<QByteArray> lue() const = 0;
    // Replaces the clipboard's whole contents with the payload.
    virtual void kirjoita(const QByteArray& tavut) = 0;
};

// The system clipboard (QClipboard) of the running application.
class Järjestelmänleikepöytä : public Tahtileikepöytä {
public:
    std::optional<QByteArray> lue() const override;
    void kirjoita(const QByteArray& tavut) override;

    static Järjestelmänleikepöytä& jaettu();
};
