#include "SarvuTuonti/tuonti/xmlpuu.h"

#include "SarvuTuonti/tuonti/xmlpuurajat.h"

#include <QHash>
#include <unordered_set>
#include <QXmlStreamReader>
#include <charconv>
#include <cmath>

namespace {

// Names and white-space runs repeat through a document: one shared string
// each keeps a large tree small.
class Sanasto {
public:
    QString hae(QStringView teksti)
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

// Builds the tree from the reader's events into `lohkot`; false when the
// document is not well formed. Beyond the bounds it throws Virhe at once.
bool rakenna(QXmlStreamReader& lukija, std::vector<std::unique_ptr<XmlElementti[]>>& lohkot,
             const XmlElementti*& juuri)
{
    constexpr qsizetype lohkonKoko = 4096;
    qsizetype elementtejä = 0;
    Sanasto sanasto;
    QList<XmlElementti*> pino;
    lukija.setNamespaceProcessing(false);
    // Declared entities are refused below; external ones would be left
    // unresolved anyway, since no resolver is set.
    lukija.setEntityExpansionLimit(4096);
    while (!lukija.atEnd()) {
        switch (lukija.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (pino.size() >= enimmäissyvyys || elementtejä >= enimmäiselementit)
                throw Virhe{};
            if (elementtejä % lohkonKoko == 0)
                lohkot.push_back(std::make_unique<XmlElementti[]>(lohkonKoko));
            XmlElementti& uusi = lohkot.back()[elementtejä++ % lohkonKoko];
            uusi.nimi = sanasto.hae(lukija.qualifiedName());
            const QXmlStreamAttributes attribuutit = lukija.attributes();
            uusi.attribuutit.reserve(attribuutit.size());
            for (const QXmlStreamAttribute& a : attribuutit)
                uusi.attribuutit.append({sanasto.hae(a.qualifiedName()), a.value().toString()});
            if (pino.isEmpty())
                juuri = &uusi;
            else
                pino.last()->lapset.append(&uusi);
            pino.append(&uusi);
            break;
        }
        case QXmlStreamReader::DTD:
            // A score needs no entity of its own. Declared ones could each
            // expand to kilobytes at every reference, in text and attribute
            // values alike, so a small file would grow to gigabytes: a
            // document that declares any is refused.
            if (!lukija.entityDeclarations().isEmpty() || lukija.text().contains(u"<!ENTITY"))
                throw Virhe{};
            break;
        case QXmlStreamReader::EndElement:
            if (!pino.isEmpty())
                pino.removeLast();
            break;
        case QXmlStreamReader::Characters: {
            if (pino.isEmpty())
                break;
            const QStringView pala = lukija.text();
            QString& teksti = pino.last()->tekstiosat;
            if (teksti.isEmpty() && onTyhjää(pala) && pala.size() <= 64)
                teksti = sanasto.hae(pala);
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

// A document that would read as UTF-8 but for some broken bytes.
bool onRikottuaUtf8aa(const QByteArray& tavut)
{
    if (tavut.startsWith("\xFE\xFF") || tavut.startsWith("\xFF\xFE"))
        return false;
    const QByteArray alku = tavut.left(200).toLower();
    if (alku.startsWith("<?xml") && alku.contains("encoding") && !alku.contains("utf-8"))
        return false;
    return QString::fromUtf8(tavut).toUtf8() != tavut;
}

} // namespace

Dokumentti jäsennä(const QByteArray& tavut)
{
    // The bounds are counted first, before the reader's own checks can take long.
    if (!rajoissa(tavut))
        throw Virhe{};
    Dokumentti dokumentti;
    {
        QXmlStreamReader lukija(tavut);
        if (rakenna(lukija, dokumentti.m_lohkot, dokumentti.m_juuri))
            return dokumentti;
    }
    // Bytes that are not UTF-8 (in a CDATA section, say) read as the
    // replacement character rather than failing the whole document.
    if (!onRikottuaUtf8aa(tavut))
        throw Virhe{};
    dokumentti = Dokumentti();
    QXmlStreamReader lukija(QString::fromUtf8(tavut));
    if (!rakenna(lukija, dokumentti.m_lohkot, dokumentti.m_juuri))
        throw Virhe{};
    return dokumentti;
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
