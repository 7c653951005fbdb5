#pragma once
// What a screen reader finds on a page drawn inside one widget (the karaoke
// rows, an import sheet's live preview): one invisible labelled element per
// spoken area (the title, each bar, a verse), placed where the area is drawn
// and renewed whenever the page changes. The elements take no clicks: the
// drawing under them still does.

#include "SarvuPiirto/piirto/nuotit.h"
#include "SarvuPiirto/piirto/nuottisivu.h"

#include <QList>
#include <QPointF>
#include <optional>

class QWidget;

class Puhealueet {
public:
    // The elements become children of `isäntä`.
    explicit Puhealueet(QWidget& isäntä) : m_isäntä(isäntä) {}

    // The areas in the widget's coordinates, each moved by `siirto`; only
    // the labels that changed are told again.
    void aseta(const QList<Nuotit::Saavutettava>& alueet, QPointF siirto = {});
    // A song page drawn at `siirto` in the widget, as the editor's page tells
    // it: the widget named by the song's title, with the page's title, bars
    // and verses (Nuottisivu::saavutettavat()); nothing without a page.
    void asetaSivu(const std::optional<Nuottisivu>& sivu, QPointF siirto = {});
    const QList<QWidget*>& elementit() const { return m_elementit; }

private:
    QWidget& m_isäntä;
    QList<QWidget*> m_elementit;
};
