#pragma once
// Scanners through SANE: every scanner its backends find, a page scanned in
// colour at the asked resolution over the asked area, with the options a
// scanner has; one it lacks is left as the scanner has it.

#include "Tessivo/alusta/skanneri.h"

class SaneSkanneri : public Skanneri {
public:
    QList<Skannauslaite> laitteet() override;
    std::optional<QImage> skannaa(const QString& laite, const Skannausasetukset& asetukset,
                                  const Edistyminen& edistyminen, const std::atomic_bool& peruttu) override;

    // The largest page read, in bytes as the scanner sends them: far above an
    // A4 page in colour at 600 dpi.
    static constexpr qint64 enintäänTavuja = qint64(512) * 1024 * 1024;
};
