#pragma once
// The time-signature picker of the song settings and of the new-song
// defaults: the time signatures offered at the feature level, each by its
// name (3/4, 6/8). At the basic level a rarer time signature is offered only
// while it is the one chosen; one that is never offered leaves the picker
// without a selection.

#include "SarvuYdin/malli/ominaisuustaso.h"

#include <QComboBox>

class TahtilajiValinta : public QComboBox {
    Q_OBJECT
public:
    explicit TahtilajiValinta(QWidget* vanhempi = nullptr);

    Tahtilaji tahtilaji() const { return m_tahtilaji; }
    void asetaTahtilaji(const Tahtilaji& tahtilaji);
    void asetaTaso(Ominaisuustaso taso);
    // The time signatures offered now, in their order.
    const QList<Tahtilaji>& valinnat() const { return m_valinnat; }

Q_SIGNALS:
    // The user chose a time signature.
    void valittu(const Tahtilaji& arvo);

private:
    void täytä();

    Tahtilaji m_tahtilaji;
    Ominaisuustaso m_taso = Ominaisuustaso::perus;
    QList<Tahtilaji> m_valinnat;
};
