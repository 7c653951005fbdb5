#include "SarvuTuonti/tuonti/xmlpuukoodaus.h"

#include "SarvuTuonti/tuonti/xmlpuu.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>

namespace XmlPuu {

namespace {

// The XML declaration at the start of a UTF-8 document: its length in
// bytes and the encoding it names.
struct Esittely {
    qsizetype pituus = 0;
    std::optional<QByteArray> merkistö;
};

bool onVäli(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool onNimenMerkki(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
           || c == '-' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

// Reads the declaration by the XML grammar, strictly: the version, then the
// optional encoding and standalone, each once and in that order. The reader
// takes looser forms (a repeated encoding, the last one winning), so a form
// this does not read is refused rather than guessed at.
class Esittelynluku {
public:
    explicit Esittelynluku(QByteArrayView tavut) : m_t(tavut) {}

    std::optional<Esittely> lue()
    {
        // "<?xml-stylesheet" and the like are other instructions.
        if (!m_t.startsWith("<?xml") || (m_t.size() > 5 && onNimenMerkki(m_t[5])))
            return std::nullopt;
        m_i = 5;
        Esittely esittely;
        const std::optional<QByteArrayView> versio = jäsen("version");
        if (!versio || versio->isEmpty())
            throw Virhe{};
        if (const std::optional<QByteArrayView> nimi = jäsen("encoding")) {
            if (!onMerkistönNimi(*nimi))
                throw Virhe{};
            esittely.merkistö = nimi->toByteArray();
        }
        if (const std::optional<QByteArrayView> erillinen = jäsen("standalone"); erillinen && *erillinen != "yes" && *erillinen != "no")
            throw Virhe{};
        ohitaVälit();
        if (!m_t.sliced(m_i).startsWith("?>"))
            throw Virhe{};
        esittely.pituus = m_i + 2;
        return esittely;
    }

private:
    // ` nimi = "arvo"` when it comes next; none when another name (or the end) does.
    std::optional<QByteArrayView> jäsen(QByteArrayView nimi)
    {
        const qsizetype alku = m_i;
        if (ohitaVälit() == 0 || !m_t.sliced(m_i).startsWith(nimi)) {
            m_i = alku;
            return std::nullopt;
        }
        m_i += nimi.size();
        ohitaVälit();
        if (m_i >= m_t.size() || m_t[m_i] != '=')
            throw Virhe{};
        ++m_i;
        ohitaVälit();
        if (m_i >= m_t.size() || (m_t[m_i] != '"' && m_t[m_i] != '\''))
            throw Virhe{};
        const char lainaus = m_t[m_i++];
        const qsizetype loppu = m_t.indexOf(lainaus, m_i);
        if (loppu < 0)
            throw Virhe{};
        const QByteArrayView arvo = m_t.sliced(m_i, loppu - m_i);
        m_i = loppu + 1;
        return arvo;
    }

    qsizetype ohitaVälit()
    {
        const qsizetype alku = m_i;
        while (m_i < m_t.size() && onVäli(m_t[m_i]))
            ++m_i;
        return m_i - alku;
    }

    static bool onMerkistönNimi(QByteArrayView nimi)
    {
        if (nimi.isEmpty() || !((nimi[0] >= 'a' && nimi[0] <= 'z') || (nimi[0] >= 'A' && nimi[0] <= 'Z')))
            return false;
        for (const char c : nimi)
            if (!onNimenMerkki(c) || c == ':' || static_cast<unsigned char>(c) >= 0x80)
                return false;
        return true;
    }

    QByteArrayView m_t;
    qsizetype m_i = 0;
};

QString dekoodattuNyt(QStringDecoder& dekooderi, QByteArrayView tavut)
{
    QString teksti = dekooderi(tavut);
    if (dekooderi.hasError())
        throw Virhe{};
    return teksti;
}

} // namespace

std::optional<QString> dekoodattu(const QByteArray& tavut)
{
    // The reader's own first guess: a byte order mark, or the first '<' in
    // two or four bytes.
    const std::optional<QStringConverter::Encoding> alku = QStringConverter::encodingForData(tavut, u'<');
    if (alku && *alku != QStringConverter::Utf8) {
        // The bytes show their width and order; a declaration can only
        // contradict them, and the reader would then read garbage.
        QStringDecoder dekooderi(*alku);
        return dekoodattuNyt(dekooderi, tavut);
    }
    const QByteArrayView tiedosto(tavut);
    const qsizetype tunnus = tiedosto.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const std::optional<Esittely> esittely = Esittelynluku(tiedosto.sliced(tunnus)).lue();
    if (!esittely || !esittely->merkistö
        || QStringConverter::encodingForName(esittely->merkistö->constData()) == QStringConverter::Utf8)
        return std::nullopt;
    // No encoding has a name near this long: such a name is refused before
    // the platform looks it up, and the message quotes only its start.
    constexpr qsizetype pisinNimi = 64;
    auto tuntematon = [&] {
        return Virhe{.syy = Virhe::Syy::merkistö,
                     .merkistö = QString::fromLatin1(esittely->merkistö->left(pisinNimi + 1))};
    };
    if (esittely->merkistö->size() > pisinNimi)
        throw tuntematon();
    QStringDecoder dekooderi(esittely->merkistö->constData());
    if (!dekooderi.isValid())
        throw tuntematon();
    // The declaration as it was read, ASCII; the rest in its own encoding,
    // decoded straight after it, so that a large document is held once
    // rather than once more for the joining.
    const QString esittelyteksti = QString::fromUtf8(tiedosto.sliced(tunnus, esittely->pituus));
    const QByteArrayView loput = tiedosto.sliced(tunnus + esittely->pituus);
    QString teksti(esittelyteksti.size() + dekooderi.requiredSpace(loput.size()), Qt::Uninitialized);
    QChar* const jatko = std::copy(esittelyteksti.cbegin(), esittelyteksti.cend(), teksti.data());
    const QChar* const loppu = dekooderi.appendToBuffer(jatko, loput);
    if (dekooderi.hasError())
        throw Virhe{};
    teksti.truncate(loppu - teksti.constData());
    return teksti;
}

} // namespace XmlPuu
