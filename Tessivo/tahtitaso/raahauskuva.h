#pragma once
// The picture a dragged chord shows under the pointer: its name in the
// application's note naming, bold serif, in the text colour of its root on a
// rounded box of the root's colour. The chord palette's buttons and the
// chord names on the page drag with it.

#include "SarvuYdin/malli/sointu.h"

#include <QPixmap>

QPixmap soinnunRaahauskuva(const Sointu& sointu, qreal pikselisuhde);
