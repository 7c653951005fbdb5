#pragma once
// What this program was built from: the project's version and the commit,
// both fixed by the build (cmake/koontitunnus.cmake), so that the About
// section and --version name the program that runs.

#include <QString>
#include <optional>

// The project's version, "0.1.0".
QString koontiversio();
// The short commit the build was made from; none outside a git checkout.
std::optional<QString> koontitunnus();
