#pragma once
// Text recognition with Tesseract 5: the Finnish and English language data of
// Debian's tesseract-ocr-fin and tesseract-ocr-eng. Each thread keeps one
// engine per language set and reuses it, since starting an engine costs far
// more than reading a page.

#include "SarvuTuonti/tuonti/tekstinluku.h"

class TesseractLukija : public Tekstinluku::Lukija {
public:
    QList<Tekstinluku::Rivi> lue(const QImage& kuva, const Tekstinluku::Asetukset& asetukset) override;

    // Tesseract's language names for language tags: "fi-FI" → "fin",
    // "en-US" → "eng", joined with "+"; "eng" when none is given. Tags of
    // languages without data are dropped.
    static QString kielet(const std::optional<QStringList>& tunnisteet);
};
