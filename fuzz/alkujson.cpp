// The song file's JSON reader against QJsonDocument: the reader is the
// stricter of the two (it refuses unescaped control characters, unknown
// escapes and numbers the standard does not spell), so every text it takes
// QJsonDocument takes too, and with room for every element both read the
// same value as the song file reads it: numbers as doubles (Qt keeps an
// integer beyond 2^53 whole, which no reader of the song uses), and texts as
// they are, unless Qt drops a U+FEFF at the start of one, for which the song
// file uses this reader alone. A text that holds none of those is taken by
// both or by neither.

#include "SarvuYdin/malli/alkujson.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstdlib>

namespace {

// QJsonDocument refuses nesting deeper than this (DeepNesting). Read to the
// same depth, the two never differ on nesting alone, and the reader's
// recursion stays far within the stack however deep the input goes.
constexpr int qtSyvyys = 1024;

// Whether the two may differ on the text: only where it holds a control
// character (inside a string or between tokens), an escape or a fraction.
bool voiErota(const QByteArray& tavut)
{
    for (const char c : tavut)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == '.')
            return true;
    return false;
}

// Equal as the song file's decoding sees them.
bool samat(const QJsonValue& a, const QJsonValue& b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case QJsonValue::Double: return a.toDouble() == b.toDouble();
    case QJsonValue::Array: {
        const QJsonArray x = a.toArray();
        const QJsonArray y = b.toArray();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!samat(x.at(i), y.at(i)))
                return false;
        return true;
    }
    case QJsonValue::Object: {
        const QJsonObject x = a.toObject();
        const QJsonObject y = b.toObject();
        if (x.size() != y.size())
            return false;
        for (auto i = x.constBegin(); i != x.constEnd(); ++i)
            if (!y.contains(i.key()) || !samat(i.value(), y.value(i.key())))
                return false;
        return true;
    }
    default: return a == b;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko)
{
    const QByteArray tavut(reinterpret_cast<const char*>(data), qsizetype(koko));
    QJsonParseError virhe;
    const QJsonDocument dokumentti = QJsonDocument::fromJson(tavut, &virhe);
    const std::optional<QJsonValue> luettu = Alkujson::lue(tavut, {.alkioitaListassa = 1 << 30, .syvyys = qtSyvyys});
    // Deeper than Qt's limit the reader refuses as Qt does.
    if (virhe.error == QJsonParseError::DeepNesting) {
        if (luettu)
            std::abort();
        return 0;
    }
    const bool qtLuki = virhe.error == QJsonParseError::NoError;
    if (luettu && !qtLuki)
        std::abort();
    if (!luettu && qtLuki && !voiErota(tavut))
        std::abort();
    if (luettu && !Alkujson::qtPudottaaMerkin(tavut)) {
        const QJsonValue odotettu =
            dokumentti.isObject() ? QJsonValue(dokumentti.object()) : QJsonValue(dokumentti.array());
        if (!samat(odotettu, *luettu))
            std::abort();
    }
    // Nor does checking without building anything.
    if (Alkujson::pisinLista(tavut, qtSyvyys).has_value() != luettu.has_value())
        std::abort();
    // A short limit never changes whether a text is accepted.
    if (Alkujson::lue(tavut, {.alkioitaListassa = 1, .syvyys = qtSyvyys}).has_value() != luettu.has_value())
        std::abort();
    // The song file's own limits take no text that these refuse.
    if (Alkujson::lue(tavut).has_value() && !luettu)
        std::abort();
    return 0;
}
