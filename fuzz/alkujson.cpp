// The preview reader against QJsonDocument: both accept the same texts, and
// with room for every element they read the same value.

#include "SarvuYdin/malli/alkujson.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko)
{
    const QByteArray tavut(reinterpret_cast<const char*>(data), qsizetype(koko));
    QJsonParseError virhe;
    const QJsonDocument dokumentti = QJsonDocument::fromJson(tavut, &virhe);
    const std::optional<QJsonValue> luettu = Alkujson::lue(tavut, {.alkioitaListassa = 1 << 30, .syvyys = 1 << 20});
    // Qt refuses nesting beyond its own limit; that difference is expected.
    if (virhe.error == QJsonParseError::DeepNesting)
        return 0;
    if ((virhe.error == QJsonParseError::NoError) != luettu.has_value())
        std::abort();
    if (luettu) {
        const QJsonValue odotettu =
            dokumentti.isObject() ? QJsonValue(dokumentti.object()) : QJsonValue(dokumentti.array());
        if (odotettu != *luettu)
            std::abort();
    }
    // A short limit never changes whether a text is accepted.
    if (Alkujson::lue(tavut, {.alkioitaListassa = 1, .syvyys = 1 << 20}).has_value() != luettu.has_value())
        std::abort();
    return 0;
}
