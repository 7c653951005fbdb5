#pragma once
// Numbered extra verses on a photographed page: blocks of text headed 2., 3.
// and so on, in one or more columns, read row by row down their own column.

#include "SarvuTuonti/tuonti/tekstintunnistus.h"

#include <QList>
#include <QString>
#include <optional>

namespace Säkeistöt {

struct Säkeistö {
    int numero = 0; // 2 to 30
    QString teksti; // rows joined by line breaks

    friend bool operator==(const Säkeistö&, const Säkeistö&) = default;
};

// The verses of one page's words, by number. A page without headings gives none.
QList<Säkeistö> erota(const QList<Tekstintunnistus::Sana>& sanat);

// The number of a verse heading ("2." or "12.") at the start of a text; no range is checked.
std::optional<int> numero(const QString& teksti);

} // namespace Säkeistöt
