#pragma once
// A text reader for tests that answers each image through a script and keeps
// the images and settings it was asked with, and the dark column runs of an
// image, so that a script can answer where the pieces were drawn.

#include "SarvuTuonti/tuonti/tekstinluku.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace Lukijatesti {

class Kasikirjoitettu : public Tekstinluku::Lukija {
public:
    // Answers the n:th request (from 0); without a script every request fails.
    std::function<QList<Tekstinluku::Rivi>(const QImage&, int)> vastaus;
    QList<QImage> kuvat;
    QList<Tekstinluku::Asetukset> asetukset;

    QList<Tekstinluku::Rivi> lue(const QImage& kuva, const Tekstinluku::Asetukset& a) override
    {
        kuvat.append(kuva);
        asetukset.append(a);
        if (!vastaus)
            throw Tekstinluku::Lukuvirhe("ei moottoria");
        return vastaus(kuva, int(kuvat.size()) - 1);
    }
};

// Puts a scripted reader in place for one test and Tesseract back after it.
class Lukijalla : public ::testing::Test {
protected:
    void SetUp() override { Tekstinluku::asetaLukija(lukija); }
    void TearDown() override { Tekstinluku::asetaLukija(nullptr); }

    std::shared_ptr<Kasikirjoitettu> lukija = std::make_shared<Kasikirjoitettu>();
};

// The runs of columns (start, end exclusive) that hold a pixel darker than mid grey.
inline QList<std::pair<int, int>> tummatSarakkeet(const QImage& kuva)
{
    const QImage harmaa = kuva.convertToFormat(QImage::Format_Grayscale8);
    QList<std::pair<int, int>> alueet;
    for (int x = 0; x < harmaa.width(); ++x) {
        bool tumma = false;
        for (int y = 0; y < harmaa.height() && !tumma; ++y)
            tumma = harmaa.constScanLine(y)[x] < 128;
        if (!tumma)
            continue;
        if (!alueet.isEmpty() && alueet.last().second == x)
            alueet.last().second = x + 1;
        else
            alueet.append({x, x + 1});
    }
    return alueet;
}

// A line of one word per (text, centre x) pair, boxes as fractions of `leveys`.
inline Tekstinluku::Rivi rivi(const QList<std::pair<QString, double>>& sanat, double leveys, double vasen = 0)
{
    Tekstinluku::Rivi r{{}, QRectF(vasen, 0.4, 0.1, 0.2), {}};
    for (const auto& [teksti, x] : sanat) {
        r.teksti += (r.teksti.isEmpty() ? QString() : QStringLiteral(" ")) + teksti;
        r.sanat.append({teksti, QRectF(x / leveys - 0.01, 0.4, 0.02, 0.2)});
    }
    return r;
}

} // namespace Lukijatesti
