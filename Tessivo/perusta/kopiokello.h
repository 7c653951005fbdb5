#pragma once
// The time that the recovery copies keep: the steady clock and a Qt timer in
// the program, a clock of their own that the tests step.

#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class Kopiokello {
public:
    using Aika = std::chrono::steady_clock::time_point;
    virtual ~Kopiokello() = default;

    virtual Aika nyt() const = 0;
    // Runs `herätys` once at `hetki` (from the event loop, soon, when the
    // moment has passed); it takes the place of any earlier one.
    virtual void herätä(Aika hetki, std::function<void()> herätys) = 0;
    virtual void peru() = 0;
    // Whether a wake-up is set, and for when.
    virtual std::optional<Aika> herätys() const = 0;
};

class Tavallinenkello : public Kopiokello {
public:
    Tavallinenkello();
    Aika nyt() const override { return std::chrono::steady_clock::now(); }
    void herätä(Aika hetki, std::function<void()> herätys) override;
    void peru() override;
    std::optional<Aika> herätys() const override;

private:
    QTimer m_ajastin;
    Aika m_hetki{};
    std::function<void()> m_herätys;
};
