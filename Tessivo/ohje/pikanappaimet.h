#pragma once
// The keyboard-shortcut window: the sections of pikanäppäinosiot() as a form
// of rows, each a label and its key caps. It follows the stored feature level
// live, so switching to all features shows their keys at once.

#include "Tessivo/ohje/pikanappainrivit.h"

#include <QWidget>

class QVBoxLayout;

class QScrollArea;

class Pikanappaimet : public QWidget {
    Q_OBJECT
public:
    explicit Pikanappaimet(QWidget* vanhempi = nullptr);

    // The sections shown now.
    const QList<Pikanäppäinosio>& osiot() const { return m_osiot; }

private:
    void rakenna();

    QList<Pikanäppäinosio> m_osiot;
    QScrollArea* m_alue = nullptr;
    QWidget* m_sisältö = nullptr;
    QVBoxLayout* m_asettelu = nullptr;
};
