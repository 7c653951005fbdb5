#pragma once
// The receiver of the picture sheets: a picture pasted with Ctrl+V, or a
// picture or PDF dropped anywhere on the sheet, goes to the sheet's handler.

#include "Tessivo/jakaminen/kuvatoimitus.h"

#include <QObject>

class QWidget;

class Kuvavastaanotin : public QObject {
    Q_OBJECT
public:
    using Vastaanotto = std::function<void(const Kuvatoimitus&)>;

    // Listens on `arkki` and every child it has now; the receiver is the
    // sheet's child.
    Kuvavastaanotin(QWidget& arkki, Vastaanotto vastaanota);

    // Pastes the clipboard's picture; false when it holds none.
    bool liitä();

    // The picture file chooser titled `otsikko`: `kuvista` starts in the
    // pictures folder and offers pictures only, otherwise pictures and PDFs
    // from the documents. None when the user cancels.
    static std::optional<Kuvatoimitus> valitseTiedosto(QWidget* isäntä, const QString& otsikko, bool kuvista);

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override;

private:
    void kuuntele(QWidget* w);

    Vastaanotto m_vastaanota;
};
