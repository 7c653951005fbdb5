#include "Tessivo/jakaminen/rajattuteksti.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

Rajattuteksti::Rajattuteksti(qsizetype enintäänMerkkejä, std::function<void()> ylitys, QWidget* vanhempi)
    : QPlainTextEdit(vanhempi), m_enintään(enintäänMerkkejä), m_ylitys(std::move(ylitys))
{
}

bool Rajattuteksti::mahtuu(qsizetype merkkejä) const
{
    const QTextCursor valinta = textCursor();
    // The document counts the separator after its last line too.
    const qsizetype nyt = document()->characterCount() - 1;
    return nyt - (valinta.selectionEnd() - valinta.selectionStart()) + merkkejä <= m_enintään;
}

bool Rajattuteksti::hylkää(qsizetype merkkejä) const
{
    if (mahtuu(merkkejä))
        return false;
    if (m_ylitys)
        m_ylitys();
    return true;
}

void Rajattuteksti::insertFromMimeData(const QMimeData* lähde)
{
    // The text as the box would take it in: a line break of two characters becomes one.
    if (lähde && lähde->hasText()
        && hylkää(QString(lähde->text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).size()))
        return;
    QPlainTextEdit::insertFromMimeData(lähde);
}

void Rajattuteksti::keyPressEvent(QKeyEvent* tapahtuma)
{
    // Typed characters, a line break and a tab; not deletions or shortcuts,
    // whose texts are control characters.
    const QString teksti = tapahtuma->text();
    const bool kirjoittaa = !teksti.isEmpty()
                            && (teksti.front().isPrint() || teksti.front() == u'\r' || teksti.front() == u'\t');
    if (kirjoittaa && !isReadOnly() && hylkää(teksti.size())) {
        tapahtuma->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(tapahtuma);
}

void Rajattuteksti::inputMethodEvent(QInputMethodEvent* tapahtuma)
{
    if (!tapahtuma->commitString().isEmpty() && hylkää(tapahtuma->commitString().size())) {
        tapahtuma->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(tapahtuma);
}
