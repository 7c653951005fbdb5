#pragma once
// What the user is told of an XML document that the tree refuses for a
// reason of its own, rather than as damaged: declarations of its document
// type that no score needs, or an encoding that cannot be decoded. Each
// reader says itself what any other refusal means.

#include "SarvuTuonti/tuonti/xmlpuu.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <optional>

namespace XmlPuu {

// None for a document that is only not well formed.
std::optional<Syötevirhe> selitys(const Virhe& virhe);

} // namespace XmlPuu
