#pragma once
// Reading outside input (a file, a pasted text, a picture): whatever a reader
// throws comes back as the error to show. A reader's own refusal (Syötevirhe)
// stands as it is; anything else, running out of memory (std::bad_alloc) or a
// length past what a container holds, becomes `lukukelvoton`, so that one
// broken or hostile input never ends the application and the songs open in it.

#include "SarvuYdin/malli/syotevirhe.h"

#include <exception>
#include <type_traits>
#include <utility>
#include <variant>

// The error for a file named `nimi` whose reader failed other than by
// refusing it (out of memory, say).
Syötevirhe lukukelvotonTiedosto(const QString& nimi);

template <class Lukija>
auto lukusuojattu(Lukija&& lukija, const Syötevirhe& lukukelvoton)
    -> std::variant<std::invoke_result_t<Lukija&>, Syötevirhe>
{
    try {
        return lukija();
    } catch (const Syötevirhe& virhe) {
        return virhe;
    } catch (const std::exception&) {
        return lukukelvoton;
    }
}
