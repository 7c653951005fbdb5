#pragma once
// A small heading of a palette: caption-sized text in the secondary colour,
// which screen readers announce as a heading.

#include <QString>

class QLabel;

QLabel* otsikkoteksti(const QString& teksti);
