/*
 * Keeps one pending wake-up on a single-shot QTimer: a new one replaces the old, and the callback
 * is released when it fires or is cancelled.
 */
#include "Tessivo/perusta/kopiokello.h"

#include <algorithm>
#include <utility>

Tavallinenkello::Tavallinenkello()
{
    m_ajastin.setSingleShot(true);
    QObject::connect(&m_ajastin, &QTimer::timeout, &m_ajastin, [this] {
        // Taken out first: the wake-up may set the next one.
        std::function<void()> herätys = std::exchange(m_herätys, nullptr);
        if (herätys)
            herätys();
    });
}

void Tavallinenkello::herätä(Aika hetki, std::function<void()> herätys)
{
    m_hetki = hetki;
    m_herätys = std::move(herätys);
    // Rounded up, so 2.3 ms left becomes 3; a moment already past gives 0 and fires from the event
    // loop.
    m_ajastin.start(std::max(std::chrono::ceil<std::chrono::milliseconds>(hetki - nyt()),
                             std::chrono::milliseconds(0)));
}

void Tavallinenkello::peru()
{
    m_ajastin.stop();
    m_herätys = nullptr;
}

std::optional<Kopiokello::Aika> Tavallinenkello::herätys() const
{
    if (!m_ajastin.isActive())
        return std::nullopt;
    return m_hetki;
}
