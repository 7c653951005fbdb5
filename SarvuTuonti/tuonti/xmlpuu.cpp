#include "SarvuTuonti/tuonti/xmlpuu.h"

#include "SarvuTuonti/tuonti/xmlpuukoodaus.h"
#include "SarvuTuonti/tuonti/xmlpuurajat.h"

#include <QHash>
#include <QXmlStreamReader>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <unordered_set>

#include <sys/mman.h>

namespace {

// Names and white-space runs repeat through a document: one shared string
// each keeps a large tree small.
class Sanasto {
public:
    // The one shared text equal to `teksti`; it stays in place while the Sanasto lives.
    const QString& hae(QStringView teksti)
    {
        const auto löytö = m_sanat.find(teksti);
        if (löytö != m_sanat.end())
            return *löytö;
        return *m_sanat.insert(teksti.toString()).first;
    }

private:
    // Looked up by view, so a name met again costs no allocation.
    struct Hajautus {
        using is_transparent = void;
        size_t operator()(QStringView s) const { return qHash(s); }
    };
    struct Vertailu {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a == b; }
    };
    std::unordered_set<QString, Hajautus, Vertailu> m_sanat;
};

bool onTyhjää(QStringView teksti)
{
    for (const QChar c : teksti)
        if (!c.isSpace())
            return false;
    return true;
}

// What the C locale's number syntax may hold, without the words and hex forms.
bool onLukumerkit(QStringView teksti)
{
    for (const QChar c : teksti) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u == u'.' || u == u'e' || u == u'E'))
            return false;
    }
    return true;
}

} // namespace

std::optional<QString> XmlElementti::attribuutti(QStringView nimi) const
{
    for (const auto& [avain, arvo] : attribuutit)
        if (avain == nimi)
            return arvo;
    return std::nullopt;
}

const XmlElementti* XmlElementti::lapsi(QStringView haettu) const
{
    for (const XmlElementti* l : lapset)
        if (l->nimi == haettu)
            return l;
    return nullptr;
}

const XmlElementti* XmlElementti::etsi(QStringView haettu) const
{
    // Depth first in document order: a child before its descendants, a whole
    // subtree before the next child. The stack holds positions in child lists.
    QList<std::pair<const XmlElementti*, qsizetype>> pino{{this, 0}};
    while (!pino.isEmpty()) {
        auto& [elementti, seuraava] = pino.last();
        if (seuraava >= elementti->lapset.size()) {
            pino.removeLast();
            continue;
        }
        const XmlElementti* lapsi = elementti->lapset.at(seuraava++);
        if (lapsi->nimi == haettu)
            return lapsi;
        if (!lapsi->lapset.isEmpty())
            pino.append({lapsi, 0});
    }
    return nullptr;
}

QList<const XmlElementti*> XmlElementti::kaikki(QStringView haettu) const
{
    QList<const XmlElementti*> tulos;
    QList<std::pair<const XmlElementti*, qsizetype>> pino{{this, 0}};
    while (!pino.isEmpty()) {
        auto& [elementti, seuraava] = pino.last();
        if (seuraava >= elementti->lapset.size()) {
            pino.removeLast();
            continue;
        }
        const XmlElementti* lapsi = elementti->lapset.at(seuraava++);
        if (lapsi->nimi == haettu)
            tulos.append(lapsi);
        if (!lapsi->lapset.isEmpty())
            pino.append({lapsi, 0});
    }
    return tulos;
}

QString XmlElementti::teksti() const
{
    // QChar::isSpace covers category Z, tab, U+000A to U+000D and U+0085.
    return tekstiosat.trimmed();
}

namespace XmlPuu {

namespace {

constexpr size_t sivu = 2 * 1024 * 1024; // a huge page

// Blocks of memory that never move, each twice as large as the one before,
// up to a few huge pages: a small document takes little memory, a large one
// few allocations. Large blocks ask for huge pages, since a document of
// millions of elements would otherwise spend most of its time in the
// kernel's page faults.
template <class T>
class Lohkot {
public:
    Lohkot() = default;
    Lohkot(const Lohkot&) = delete;
    Lohkot& operator=(const Lohkot&) = delete;
    ~Lohkot()
    {
        for (const Lohko& l : m_lohkot) {
            std::destroy_n(l.alku, l.käytetty);
            std::free(l.alku);
        }
    }

    // A new T made of `arvot`, in place.
    template <class... A>
    T* luo(A&&... arvot)
    {
        Lohko& l = tilaa(1);
        T* uusi = new (l.alku + l.käytetty) T{std::forward<A>(arvot)...};
        ++l.käytetty;
        return uusi;
    }

    // A copy of `määrä` values from `lähde`, side by side.
    T* kopioi(const T* lähde, qsizetype määrä)
    {
        Lohko& l = tilaa(määrä);
        T* alku = l.alku + l.käytetty;
        std::uninitialized_copy_n(lähde, määrä, alku);
        l.käytetty += määrä;
        return alku;
    }

private:
    struct Lohko {
        T* alku;
        qsizetype koko;
        qsizetype käytetty;
    };

    // The block with room for `määrä` more.
    Lohko& tilaa(qsizetype määrä)
    {
        if (!m_lohkot.empty() && m_lohkot.back().koko - m_lohkot.back().käytetty >= määrä)
            return m_lohkot.back();
        constexpr qsizetype ensimmäinen = 256;
        constexpr qsizetype suurin = qsizetype(4 * sivu / sizeof(T));
        const qsizetype seuraava = m_lohkot.empty() ? ensimmäinen : std::min(2 * m_lohkot.back().koko, suurin);
        const qsizetype koko = std::max(määrä, seuraava);
        const size_t tavuja = size_t(koko) * sizeof(T);
        m_lohkot.reserve(m_lohkot.size() + 1); // so that a block once had is never lost
        void* muisti = nullptr;
        if (tavuja >= sivu) {
            const size_t varattu = (tavuja + sivu - 1) / sivu * sivu;
            muisti = std::aligned_alloc(sivu, varattu);
            if (muisti)
                madvise(muisti, varattu, MADV_HUGEPAGE);
        } else {
            muisti = std::malloc(tavuja);
        }
        if (!muisti)
            throw std::bad_alloc();
        m_lohkot.push_back({static_cast<T*>(muisti), koko, 0});
        return m_lohkot.back();
    }

    std::vector<Lohko> m_lohkot;
};

} // namespace

// Everything a document's tree points into.
class Varasto {
public:
    Sanasto sanasto;
    Lohkot<XmlElementti> elementit;
    Lohkot<const XmlElementti*> lapset;
};

Dokumentti::Dokumentti() : m_varasto(std::make_unique<Varasto>()) {}
Dokumentti::~Dokumentti() = default;
Dokumentti::Dokumentti(Dokumentti&&) noexcept = default;
Dokumentti& Dokumentti::operator=(Dokumentti&&) noexcept = default;

// Builds the tree from the reader's events into the document's store;
// false when the document is not well formed. Beyond the bounds it throws
// Virhe at once.
bool rakenna(QXmlStreamReader& lukija, Dokumentti& dokumentti)
{
    Varasto& varasto = *dokumentti.m_varasto;
    const XmlElementti*& juuri = dokumentti.m_juuri;
    qsizetype elementtejä = 0;
    int tyyppejä = 0;
    // The open elements, outermost first, each with the place in `kesken`
    // where its children start; an element's children move into the store
    // side by side when it ends.
    QList<std::pair<XmlElementti*, qsizetype>> pino;
    std::vector<const XmlElementti*> kesken;
    lukija.setNamespaceProcessing(false);
    // Declared entities are refused below; external ones would be left
    // unresolved anyway, since no resolver is set.
    lukija.setEntityExpansionLimit(4096);
    while (!lukija.atEnd()) {
        switch (lukija.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (pino.size() >= enimmäissyvyys || elementtejä >= enimmäiselementit)
                throw Virhe{};
            XmlElementti* uusi = varasto.elementit.luo(varasto.sanasto.hae(lukija.qualifiedName()));
            ++elementtejä;
            const QXmlStreamAttributes attribuutit = lukija.attributes();
            if (!attribuutit.isEmpty()) {
                uusi->attribuutit.reserve(attribuutit.size());
                for (const QXmlStreamAttribute& a : attribuutit)
                    uusi->attribuutit.append({varasto.sanasto.hae(a.qualifiedName()), a.value().toString()});
            }
            if (pino.isEmpty())
                juuri = uusi;
            else
                kesken.push_back(uusi);
            pino.append({uusi, qsizetype(kesken.size())});
            break;
        }
        case QXmlStreamReader::DTD:
            // A score needs no entity of its own. Declared ones could each
            // expand to kilobytes at every reference, in text and attribute
            // values alike, so a small file would grow to gigabytes: a
            // document that declares any is refused, and so is a second
            // document type; the count before the reader has refused both
            // already, this holds should it ever miss one.
            if (++tyyppejä > 1 || !lukija.entityDeclarations().isEmpty() || lukija.text().contains(u"<!ENTITY"))
                throw Virhe{.syy = Virhe::Syy::määrittelyt};
            break;
        case QXmlStreamReader::EndElement:
            if (!pino.isEmpty()) {
                const auto [elementti, alku] = pino.takeLast();
                if (const qsizetype lapsia = qsizetype(kesken.size()) - alku; lapsia > 0) {
                    elementti->lapset = XmlLapset(varasto.lapset.kopioi(kesken.data() + alku, lapsia), lapsia);
                    kesken.resize(size_t(alku));
                }
            }
            break;
        case QXmlStreamReader::Characters: {
            if (pino.isEmpty())
                break;
            const QStringView pala = lukija.text();
            QString& teksti = pino.last().first->tekstiosat;
            if (teksti.isEmpty() && onTyhjää(pala) && pala.size() <= 64)
                teksti = varasto.sanasto.hae(pala);
            else
                teksti += pala;
            break;
        }
        default:
            break;
        }
    }
    return !lukija.hasError() && juuri;
}

namespace {

void tarkistaRajat(Ylitys ylitys)
{
    switch (ylitys) {
    case Ylitys::ei: return;
    case Ylitys::määrittelyt: throw Virhe{.syy = Virhe::Syy::määrittelyt};
    case Ylitys::merkinnät: break;
    }
    throw Virhe{};
}

// The reader over a text takes it as it is: the encoding that its
// declaration names is not followed. The reader keeps its own UTF-8 copy of
// the text, so the text is let go before the tree is built beside it.
Dokumentti tekstistä(QString teksti)
{
    tarkistaRajat(ylitys(QStringView(teksti)));
    Dokumentti dokumentti;
    QXmlStreamReader lukija(teksti);
    teksti = QString();
    if (!rakenna(lukija, dokumentti))
        throw Virhe{};
    return dokumentti;
}

} // namespace

Dokumentti jäsennä(const QByteArray& tavut, Koodaus koodaus)
{
    if (koodaus == Koodaus::utf8)
        return tekstistä(QString::fromUtf8(tavut));
    if (std::optional<QString> teksti = dekoodattu(tavut))
        return tekstistä(std::move(*teksti));
    // UTF-8, read as it is. The bounds are counted first, before the
    // reader's own checks can take long.
    tarkistaRajat(ylitys(QByteArrayView(tavut)));
    {
        Dokumentti dokumentti;
        QXmlStreamReader lukija(tavut);
        if (rakenna(lukija, dokumentti))
            return dokumentti;
    }
    // Bytes that are not UTF-8 (in a CDATA section, say) read as the
    // replacement character rather than failing the whole document.
    QString korvattu = QString::fromUtf8(tavut);
    if (korvattu.toUtf8() == tavut)
        throw Virhe{};
    return tekstistä(std::move(korvattu));
}

std::optional<qint64> kokonaisluku(QStringView teksti)
{
    if (teksti.startsWith(u'+')) {
        teksti = teksti.mid(1);
        if (teksti.startsWith(u'-'))
            return std::nullopt;
    }
    const bool negatiivinen = teksti.startsWith(u'-');
    const QStringView numerot = negatiivinen ? teksti.mid(1) : teksti;
    if (numerot.isEmpty())
        return std::nullopt;
    for (const QChar c : numerot)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return std::nullopt;
    const QByteArray ascii = teksti.toLatin1();
    qint64 arvo = 0;
    const auto [loppu, virhe] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), arvo);
    if (virhe != std::errc{} || loppu != ascii.constData() + ascii.size())
        return std::nullopt;
    return arvo;
}

std::optional<double> desimaaliluku(QStringView teksti)
{
    if (teksti.isEmpty() || !onLukumerkit(teksti))
        return std::nullopt;
    // from_chars takes no leading "+", which the C syntax allows.
    if (teksti.startsWith(u'+')) {
        teksti = teksti.mid(1);
        if (teksti.startsWith(u'-') || teksti.startsWith(u'+'))
            return std::nullopt;
    }
    const QByteArray ascii = teksti.toLatin1();
    double arvo = 0;
    const auto [loppu, virhe] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), arvo);
    if (virhe != std::errc{} || loppu != ascii.constData() + ascii.size() || !std::isfinite(arvo))
        return std::nullopt;
    return arvo;
}

} // namespace XmlPuu
