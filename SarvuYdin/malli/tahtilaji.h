#pragma once
// A time signature and what derives from it. Lengths are in quarter notes.

#include <QList>
#include <QString>
#include <optional>

struct Tahtilaji {
    int osoittaja = 4; // beats written, the upper number
    int nimittäjä = 4; // the note value, the lower number: 1, 2, 4 or 8

    // The bar length: 4 ÷ nimittäjä × osoittaja.
    double kesto() const;
    // x/8 with a numerator of 6 or more divisible by 3.
    bool onYhdistetty() const;
    // The beat: a dotted quarter in compound metres, else 4 ÷ nimittäjä.
    double isku() const;
    // Beats per bar, never fewer than one.
    int iskuja() const;
    // Whether a second chord can stand at half bar.
    bool sointuPuolivälissä() const;
    // The step of pick-up lengths: min(4 ÷ nimittäjä, 1).
    double kohotahdinYksikkö() const;
    // Every pick-up the notation can write: each multiple of an eighth, its
    // shortest length, shorter than a full bar, ascending. Finer than the
    // step above, so that an imported 3/8 pick-up in 4/4 can be chosen again.
    QList<double> kohotahtivaihtoehdot() const;
    // "3/4", "12/8".
    QString nimi() const;

    // `nimestä(teksti)`: reads "o/n"; empty pieces between slashes are dropped.
    static std::optional<Tahtilaji> nimestä(const QString& teksti);
    static bool onSallittuNimittäjä(qint64 nimittäjä);
    static constexpr int sallitutNimittäjät[] = {1, 2, 4, 8};
    static Tahtilaji neljäNeljäsosaa() { return {4, 4}; }
    // The time signatures offered to the user, in display order.
    static const QList<Tahtilaji>& valittavat();

    friend bool operator==(const Tahtilaji&, const Tahtilaji&) = default;
};

size_t qHash(const Tahtilaji& t, size_t siemen = 0);
