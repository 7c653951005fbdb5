/*
 * Shows the sheet with open(), which returns at once; the pointer handed back dangles once the
 * sheet has closed and deleted itself.
 */
#include "Tessivo/aanisoinnut/soinnutaanesta.h"


AaniArkki* SoinnutAanesta::avaa(QWidget* ikkuna, AaniArkki::Tuo tuo)
{
    auto* arkki = new AaniArkki(std::move(tuo), ikkuna);
    arkki->setAttribute(Qt::WA_DeleteOnClose);
    arkki->setWindowModality(Qt::WindowModal);
    arkki->open();
    return arkki;
}
